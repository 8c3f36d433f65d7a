/*
 * Builds a photo from an upload answer, copying three members and leaving Path null.
 */
#include "core/models/JobvanePhoto.h"

namespace Jobvane::Core {

JobvanePhoto JobvanePhoto::FromUploadResult(const UploadResult& result) {
    JobvanePhoto photo;
    photo.Id = result.Id;
    photo.Name = result.Name;
    photo.Address = result.Address;
    return photo;
}

} // namespace Jobvane::Core

/*
 * Builds the same three-member request entry from either an upload result or a JobvanePhoto, so
 * both travel alike; the list form applies the single-photo conversion to each element.
 */
#include "core/models/PhotoReference.h"

namespace Jobvane::Core {

PhotoReference PhotoReference::FromUploadResult(const UploadResult& result) {
    PhotoReference reference;
    reference.Id = result.Id;
    reference.Name = result.Name;
    reference.Address = result.Address;
    return reference;
}

PhotoReference PhotoReference::FromJobvanePhoto(const JobvanePhoto& photo) {
    PhotoReference reference;
    reference.Id = photo.Id;
    reference.Name = photo.Name;
    reference.Address = photo.Path;
    return reference;
}

// Order and duplicates are kept, and an empty list gives an empty one.
QList<PhotoReference> PhotoReference::FromJobvanePhotos(const QList<JobvanePhoto>& photos) {
    QList<PhotoReference> references;
    references.reserve(photos.size());
    for (const auto& photo : photos)
        references.push_back(FromJobvanePhoto(photo));
    return references;
}

} // namespace Jobvane::Core

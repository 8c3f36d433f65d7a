#pragma once
// The app's own fixed images, found by name: the delete and close icon, the placeholder of remote
// images and the file-type icons of attachments. They are drawn once, at twice the point size, and
// kept for the rest of the run.
#include "platform/Image.h"

#include <QString>

namespace Jobvane::iOS::Helpers {

class ImageResources {
public:
    ImageResources() = delete;

    // A null image for a name the app has no image for.
    static Platform::Image Named(const QString& name);
};

} // namespace Jobvane::iOS::Helpers

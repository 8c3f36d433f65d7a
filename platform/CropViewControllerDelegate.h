#pragma once
// What the crop view controller tells the object that opened it.
#include "platform/Image.h"

#include <QRect>

namespace Jobvane::Platform {

class CropViewController;

class CropViewControllerDelegate {
public:
    CropViewControllerDelegate() = default;
    CropViewControllerDelegate(const CropViewControllerDelegate&) = delete;
    CropViewControllerDelegate& operator=(const CropViewControllerDelegate&) = delete;
    virtual ~CropViewControllerDelegate() = default;

    // The user confirmed: the cut-out, the rectangle cut (in the upright photo's pixels) and the
    // turn applied before cutting (degrees, a multiple of 90).
    virtual void DidCropToImage(CropViewController* /*controller*/, const Image& /*image*/, const QRect& /*cropRect*/,
                                int /*angle*/) {}
    // The user left without cropping.
    virtual void DidFinishCancelled(CropViewController* /*controller*/, bool /*cancelled*/) {}
};

} // namespace Jobvane::Platform

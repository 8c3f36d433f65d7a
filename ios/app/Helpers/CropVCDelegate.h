#pragma once
// Turns the platform crop screen's "cropped" call into an event with the cut-out. Handlers may be
// added and removed from any thread.
#include "platform/CropViewControllerDelegate.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Jobvane::iOS::Helpers {

class CropVCDelegate : public Platform::CropViewControllerDelegate {
public:
    using Handler = std::function<void(CropVCDelegate* sender, const Platform::Image& image)>;

    CropVCDelegate();

    // A key for RemoveImageCropped.
    int AddImageCropped(Handler handler);
    void RemoveImageCropped(int key);

    void DidCropToImage(Platform::CropViewController* controller, const Platform::Image& image, const QRect& cropRect,
                        int angle) override;

private:
    struct Entry {
        int Key;
        Handler Call;
    };
    using HandlerList = std::vector<Entry>;
    std::atomic<std::shared_ptr<const HandlerList>> Handlers_;
    std::atomic<int> NextKey_{1};
};

} // namespace Jobvane::iOS::Helpers

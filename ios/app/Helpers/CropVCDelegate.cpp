/*
 * Passes each crop result on to a list of handlers. The list is immutable and swapped atomically
 * as a whole, so adding, removing and calling need no lock.
 */
#include "ios/app/Helpers/CropVCDelegate.h"

namespace Jobvane::iOS::Helpers {

CropVCDelegate::CropVCDelegate() : Handlers_(std::make_shared<const HandlerList>()) {}

int CropVCDelegate::AddImageCropped(Handler handler) {
    const int key = NextKey_.fetch_add(1);
    std::shared_ptr<const HandlerList> current = Handlers_.load();
    std::shared_ptr<const HandlerList> next;
    // A new list replaces the old one only when nobody changed it in between.
    do {
        auto copy = std::make_shared<HandlerList>(*current);
        // Copied, not moved: a failed exchange reloads current and runs the loop again, which
        // needs the handler intact.
        copy->push_back({key, handler});
        next = std::move(copy);
    } while (!Handlers_.compare_exchange_weak(current, next));
    return key;
}

// An unknown key leaves the entries as they were.
void CropVCDelegate::RemoveImageCropped(int key) {
    std::shared_ptr<const HandlerList> current = Handlers_.load();
    std::shared_ptr<const HandlerList> next;
    do {
        auto copy = std::make_shared<HandlerList>();
        for (const Entry& entry : *current)
            if (entry.Key != key) copy->push_back(entry);
        next = std::move(copy);
    } while (!Handlers_.compare_exchange_weak(current, next));
}

// Works on a snapshot, so handlers may add or remove entries during the call. One removed
// meanwhile can still be called this once.
void CropVCDelegate::DidCropToImage(Platform::CropViewController*, const Platform::Image& image, const QRect&, int) {
    const std::shared_ptr<const HandlerList> handlers = Handlers_.load();
    for (const Entry& entry : *handlers)
        if (entry.Call) entry.Call(this, image);
}

} // namespace Jobvane::iOS::Helpers

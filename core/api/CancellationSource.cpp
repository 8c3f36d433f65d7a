/*
 * Keeps callbacks under integer keys and runs them when cancelled; the registration object ties
 * one callback's stay in the map to its own lifetime.
 */
#include "core/api/CancellationSource.h"

namespace Jobvane::Core {

void CancellationSource::Cancel() {
    if (Cancelled_) return;
    // Set before the callbacks run, so a callback that cancels again returns at once and one that
    // registers runs its new callback immediately.
    Cancelled_ = true;
    // A callback may unregister others; run from a copy.
    auto callbacks = std::move(Callbacks_);
    Callbacks_.clear();
    for (auto& [key, callback] : callbacks) callback();
}

int CancellationSource::Register(Callback callback) {
    if (Cancelled_) {
        callback();
        return 0;
    }
    // Keys start at 1, which leaves 0 to mean there is nothing to unregister.
    const int key = NextKey_++;
    Callbacks_.emplace(key, std::move(callback));
    return key;
}

void CancellationSource::Unregister(int key) { Callbacks_.erase(key); }

CancellationRegistration::CancellationRegistration(CancellationSourcePtr source, CancellationSource::Callback callback)
    : Source_(std::move(source)) {
    if (Source_) Key_ = Source_->Register(std::move(callback));
}

CancellationRegistration::~CancellationRegistration() {
    if (Source_ && Key_ != 0) Source_->Unregister(Key_);
}

} // namespace Jobvane::Core

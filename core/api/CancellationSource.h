#pragma once
// Cancellation of running requests. A screen owns one source at a time and hands it to every
// service call; cancelling it aborts every request started with it. Flows hold it by shared
// pointer so that a screen replacing its source never leaves a running request with a dangling one.
#include <functional>
#include <map>
#include <memory>

namespace Jobvane::Core {

class CancellationSource {
public:
    using Callback = std::function<void()>;

    CancellationSource() = default;
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    // Runs every registered callback once; later calls do nothing.
    void Cancel();
    bool IsCancellationRequested() const { return Cancelled_; }

    // Registers a callback run on Cancel(); runs it at once when already cancelled.
    // Returns a key for Unregister, or 0 when the callback already ran.
    int Register(Callback callback);
    void Unregister(int key);

private:
    bool Cancelled_ = false;
    int NextKey_ = 1;
    std::map<int, Callback> Callbacks_;
};

using CancellationSourcePtr = std::shared_ptr<CancellationSource>;

inline CancellationSourcePtr MakeCancellationSource() { return std::make_shared<CancellationSource>(); }

// Unregisters its callback when it goes out of scope.
class CancellationRegistration {
public:
    CancellationRegistration(CancellationSourcePtr source, CancellationSource::Callback callback);
    ~CancellationRegistration();
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;

private:
    CancellationSourcePtr Source_;
    int Key_ = 0;
};

} // namespace Jobvane::Core

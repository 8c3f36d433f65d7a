#pragma once
// A task that someone else completes later: an alert answered by a tap, a picker closed by the
// user. The awaiting flow resumes on the next turn of the event loop, never inside the handler
// that set the result, so a handler can finish tearing its view down before the flow goes on.
#include <QCoreApplication>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

namespace Jobvane::Platform {

template <class T> class TaskCompletionSource {
public:
    TaskCompletionSource() : State_(std::make_shared<SharedState>()) {}

    // The first result wins; later ones are ignored and answer false.
    bool TrySetResult(T value) const {
        if (State_->Value) return false;
        State_->Value = std::move(value);
        if (auto waiter = std::exchange(State_->Waiter, {})) {
            QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
        }
        return true;
    }
    bool IsCompleted() const { return State_->Value.has_value(); }

    QCoro::Task<T> Task() const { return Wait(State_); }

private:
    struct SharedState {
        std::optional<T> Value;
        std::coroutine_handle<> Waiter;
    };
    struct Awaiter {
        std::shared_ptr<SharedState> State;
        bool await_ready() const noexcept { return State->Value.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) noexcept { State->Waiter = waiter; }
        T await_resume() { return *State->Value; }
    };
    static QCoro::Task<T> Wait(std::shared_ptr<SharedState> state) {
        // A named awaiter: GCC 12 destroys some temporaries of a co_await expression twice.
        Awaiter awaiter{std::move(state)};
        co_return co_await awaiter;
    }

    std::shared_ptr<SharedState> State_;
};

} // namespace Jobvane::Platform

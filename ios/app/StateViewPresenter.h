#pragma once
#include "ios/app/DetachedTask.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

namespace Jobvane::iOS {

// Shows a screen's error or no-internet view: made once and kept in the screen's field, placed over
// the screen's view and pinned 5 points inside its four edges.
class StateViewPresenter {
public:
    StateViewPresenter() = delete;

    enum class Kind { Error, NoInternet };

    // Makes the view on first use (with the retry handler) and shows it on top of the host.
    static void Show(QPointer<QWidget>& slot, Kind kind, QWidget* host, std::function<void()> retry);
    // As Show, with a retry that runs the screen's own retry flow while the screen still exists.
    template <class Screen>
    static void Show(QPointer<QWidget>& slot, Kind kind, Screen* screen, QCoro::Task<> (Screen::*retry)()) {
        QPointer<Screen> self(screen);
        Show(slot, kind, screen->View(), [self, retry] {
            if (self) DetachedTask::Start(((*self).*retry)());
        });
    }
    // Takes the view off the screen; it is kept for the next time.
    static void Remove(QWidget* view);
};

} // namespace Jobvane::iOS

#pragma once
#include "ios/app/DetachedTask.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>

namespace Jobvane::iOS {

// Shows a screen's error or no-internet view: made once and kept in the screen's field, placed over
// the screen's view and pinned 5 points inside its four edges, clear of the controls the screen
// keeps reachable (its bar with Back, so a failed screen can always be left).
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

    // A control the screen's state views never cover: the way back (the Back of the screen's bar,
    // or the Cancel that leaves a screen without one) and the profile's Sign Out. A control in the
    // upper half of the screen keeps its row (its bar, when it sits in one) above the state view;
    // one in the lower half keeps its row below it. Hidden controls take no room.
    static void KeepClear(QWidget* control);
    static bool IsKeptClear(const QWidget* control);
};

} // namespace Jobvane::iOS

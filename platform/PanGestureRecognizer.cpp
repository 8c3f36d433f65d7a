/*
 * Turns a widget's mouse events into a pan gesture, reported to Action_ through State_. A press
 * arms it, enough movement reports Began, further moves report Changed, and releasing the last
 * button reports Ended; hiding the view or deactivating its window cancels a pan under way. Press,
 * drag and release events are consumed, so the view's own handlers do not see them.
 */
#include "platform/PanGestureRecognizer.h"

#include "platform/PlatformSettings.h"

#include <QMouseEvent>
#include <QWidget>

namespace Jobvane::Platform {

PanGestureRecognizer::PanGestureRecognizer(QWidget* view, Action action)
    : QObject(view), View_(view), Action_(std::move(action)) {
    view->installEventFilter(this);
}

// Converts by way of global coordinates; without a target view the location stays in the
// recognizer's own view.
QPointF PanGestureRecognizer::LocationInView(const QWidget* view) const {
    if (!View_ || !view || view == View_) return Location_;
    return view->mapFromGlobal(View_->mapToGlobal(Location_));
}

// Action_ sees the final state during its call; State_ then falls back to Possible, ready for the
// next pan.
void PanGestureRecognizer::Report(GestureRecognizerState state) {
    State_ = state;
    if (Action_) Action_(this);
    if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled ||
        state == GestureRecognizerState::Failed)
        State_ = GestureRecognizerState::Possible;
}

bool PanGestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != View_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        Pressed_ = true;
        Start_ = Location_ = mouse->position();
        // The left button alone counts as one touch, any other combination as two.
        Touches_ = mouse->buttons() == Qt::LeftButton ? 1 : 2;
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!Pressed_ || mouse->buttons() == Qt::NoButton) return false;
        Location_ = mouse->position();
        Touches_ = mouse->buttons() == Qt::LeftButton ? 1 : 2;
        if (State_ == GestureRecognizerState::Possible) {
            // A pan begins once the touch has moved a little, as a finger's would.
            const QPointF moved = Location_ - Start_;
            // Horizontal and vertical distance are added: 3 right and 4 up make 7.
            if (qAbs(moved.x()) + qAbs(moved.y()) < Settings::PanStartDistance) return true;
            Report(GestureRecognizerState::Began);
        } else {
            Report(GestureRecognizerState::Changed);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!Pressed_) return false;
        Location_ = mouse->position();
        if (mouse->buttons() != Qt::NoButton) return true; // a finger of several lifted
        Pressed_ = false;
        if (State_ != GestureRecognizerState::Possible) Report(GestureRecognizerState::Ended);
        // Cleared after the report, during which Touches_ still holds the last count.
        Touches_ = 0;
        return true;
    }
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        if (Pressed_ && State_ != GestureRecognizerState::Possible) Report(GestureRecognizerState::Cancelled);
        // Moves that follow are ignored until a new press.
        Pressed_ = false;
        Touches_ = 0;
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace Jobvane::Platform

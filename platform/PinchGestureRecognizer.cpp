/*
 * Turns Control with the wheel, and native zoom gestures, into one running scale reported through
 * the action. The event filter makes a factor of each event; Update folds it into the scale,
 * reports Began or Changed and restarts the rest timer. The timer or a native end gesture,
 * whichever comes first, reports Ended, after which the next factor begins a new pinch.
 */
#include "platform/PinchGestureRecognizer.h"

#include "platform/PlatformSettings.h"

#include <QNativeGestureEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace Jobvane::Platform {

PinchGestureRecognizer::PinchGestureRecognizer(QWidget* view, Action action)
    : QObject(view), View_(view), Action_(std::move(action)), Rest_(new QTimer(this)) {
    Rest_->setSingleShot(true);
    Rest_->setInterval(Settings::PinchRestInterval);
    connect(Rest_, &QTimer::timeout, this, [this] {
        if (State_ != GestureRecognizerState::Possible) Report(GestureRecognizerState::Ended);
    });
    view->installEventFilter(this);
}

// The action reads the state during the call, so Ended must stand until it returns; the scale
// keeps its last value.
void PinchGestureRecognizer::Report(GestureRecognizerState state) {
    State_ = state;
    if (Action_) Action_(this);
    if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled)
        State_ = GestureRecognizerState::Possible;
}

void PinchGestureRecognizer::Update(double factor) {
    if (State_ == GestureRecognizerState::Possible) {
        // The first factor already counts: one notch up begins at 1.1, a second makes it 1.21.
        Scale_ = factor;
        Report(GestureRecognizerState::Began);
    } else {
        Scale_ *= factor;
        Report(GestureRecognizerState::Changed);
    }
    Rest_->start();
}

bool PinchGestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != View_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier)) return false;
        // Kept fractional for fine wheels: a delta of 60 is half a notch, a factor of about 1.049.
        const double notches = wheel->angleDelta().y() / 120.0;
        if (notches != 0) Update(std::pow(Settings::PinchWheelStep, notches));
        return true;
    }
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            Update(1 + gesture->value());
            return true;
        }
        // An end that arrives after the timer has closed the pinch is not reported twice.
        if (gesture->gestureType() == Qt::EndNativeGesture && State_ != GestureRecognizerState::Possible) {
            Rest_->stop();
            Report(GestureRecognizerState::Ended);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Jobvane::Platform

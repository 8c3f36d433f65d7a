#pragma once
// A drag across a view, reported as it begins, moves and ends. On the desktop a drag with the left
// mouse button is a one-finger pan; a drag with any other button (or several) counts as two fingers.
#include "platform/GestureRecognizerState.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>

class QWidget;

namespace Jobvane::Platform {

class PanGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(PanGestureRecognizer* recognizer)>;

    // The recognizer belongs to the view and goes with it.
    PanGestureRecognizer(QWidget* view, Action action);

    QWidget* View() const { return View_; }
    GestureRecognizerState State() const { return State_; }
    int NumberOfTouches() const { return Touches_; }
    // The current touch point in the given view's coordinates (the recognizer's view when null).
    QPointF LocationInView(const QWidget* view) const;
    // How far the touch moved since the pan began, in the recognizer's view.
    QPointF Translation() const { return Location_ - Start_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Report(GestureRecognizerState state);

    QPointer<QWidget> View_;
    Action Action_;
    GestureRecognizerState State_ = GestureRecognizerState::Possible;
    int Touches_ = 0;
    bool Pressed_ = false;
    QPointF Start_;
    QPointF Location_; // in the view's coordinates
};

} // namespace Jobvane::Platform

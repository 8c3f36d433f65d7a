#pragma once
// A pinch on a view, reported with its scale (1 when it began). On the desktop the mouse wheel with
// the Control key held pinches (each notch 10 percent), as does a touchpad's pinch; the pinch ends
// when the wheel has rested for a moment.
#include "platform/GestureRecognizerState.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;
class QWidget;

namespace Jobvane::Platform {

class PinchGestureRecognizer : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(PinchGestureRecognizer* recognizer)>;

    PinchGestureRecognizer(QWidget* view, Action action);

    QWidget* View() const { return View_; }
    GestureRecognizerState State() const { return State_; }
    double Scale() const { return Scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update(double factor);
    void Report(GestureRecognizerState state);

    QPointer<QWidget> View_;
    Action Action_;
    QTimer* Rest_;
    GestureRecognizerState State_ = GestureRecognizerState::Possible;
    double Scale_ = 1;
};

} // namespace Jobvane::Platform

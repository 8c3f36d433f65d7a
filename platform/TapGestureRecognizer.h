#pragma once
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace Jobvane::Platform {

// A tap anywhere on a view (its subviews included) runs an action. Touches are not taken away from
// the view underneath: a tapped button still works, and a tapped text field still takes the focus.
// The action runs before the touched control reacts, as a phone delivers gestures first.
// The recognizer belongs to the view and goes with it.
class TapGestureRecognizer : public QObject {
    Q_OBJECT
public:
    TapGestureRecognizer(QWidget* view, std::function<void()> action);
    ~TapGestureRecognizer() override;

    QWidget* View() const { return View_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> View_;
    std::function<void()> Action_;
    // The press last acted on, to act on each press once.
    const QEvent* LastPress_ = nullptr;
    quint64 LastPressTime_ = 0;
};

} // namespace Jobvane::Platform

#include "platform/TapGestureRecognizer.h"

#include "platform/Keyboard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace Jobvane::Platform {

TapGestureRecognizer::TapGestureRecognizer(QWidget* view, std::function<void()> action)
    : QObject(view), View_(view), Action_(std::move(action)) {
    QCoreApplication::instance()->installEventFilter(this);
}

TapGestureRecognizer::~TapGestureRecognizer() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool TapGestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !View_ || !Action_) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || (target != View_ && !View_->isAncestorOf(target))) return false;
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    // An application filter installed while the action runs goes in front of this one, and Qt then
    // hands this same press to this filter a second time.
    if (event == LastPress_ && press->timestamp() == LastPressTime_) return false;
    // A text input about to take the focus keeps the keyboard: the focus moves straight to it.
    if (Keyboard::IsTextInput(target) || (target->focusProxy() && Keyboard::IsTextInput(target->focusProxy())))
        return false;
    LastPress_ = event;
    LastPressTime_ = press->timestamp();
    Action_();
    return false;
}

} // namespace Jobvane::Platform

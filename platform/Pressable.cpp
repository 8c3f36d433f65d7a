/*
 * Makes an ordinary widget act as a button by giving the same action to a tap recognizer and to a
 * key filter on the widget.
 */
#include "platform/Pressable.h"

#include "platform/TapGestureRecognizer.h"

#include <QKeyEvent>
#include <QWidget>

namespace Jobvane::Platform {

Pressable::Pressable(QWidget* view, std::function<void()> action)
    : QObject(view), View_(view), Action_(std::move(action)) {
    // Reached by Tab, never focused by a click: the click is the tap.
    view->setFocusPolicy(Qt::TabFocus);
    view->installEventFilter(this);
}

Pressable* Pressable::Install(QWidget* view, std::function<void()> action) {
    if (!view) return nullptr;
    // The recognizer gets a copy first; only then may the action be moved away.
    new TapGestureRecognizer(view, action);
    return new Pressable(view, std::move(action));
}

bool Pressable::eventFilter(QObject* watched, QEvent* event) {
    if (watched != View_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Auto-repeat is passed on, so holding Space down runs the action once.
    if (!press || key->isAutoRepeat() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    if (View_->isEnabled() && Action_) {
        // The action may delete the view and this object with it; the local copy stays alive until
        // the call returns.
        const auto action = Action_;
        action();
    }
    return true;
}

} // namespace Jobvane::Platform

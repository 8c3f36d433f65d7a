/*
 * Maps first-responder requests onto Qt's focus widget and reports what the focus is after a
 * change instead of assuming it worked. The two queries answer with the keyboard's field while it
 * is resigning and with the focus widget otherwise. The calls that give focus up look at the focus
 * widget alone.
 */
#include "platform/Responder.h"

#include "platform/Keyboard.h"

#include <QApplication>
#include <QWidget>

namespace Jobvane::Platform {

bool Responder::BecomeFirstResponder(QWidget* widget) {
    if (!widget || !widget->isVisible() || !widget->isEnabled()) return false;
    Keyboard::Instance();
    QWidget* window = widget->window();
    // Focus set inside an inactive window is only remembered there and focusWidget() would not
    // report it, so the window has to become active before setFocus().
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    widget->setFocus(Qt::OtherFocusReason);
    // Already focused with its panel held back (reached by Tab, or picked by the window coming up):
    // becoming first responder is beginning to edit, so the panel opens.
    if (Keyboard::Instance().IsHeldBack(widget)) Keyboard::Instance().Open(widget);
    return IsFirstResponder(widget);
}

bool Responder::ResignFirstResponder(QWidget* widget) {
    if (!widget) return true;
    if (QApplication::focusWidget() == widget) widget->clearFocus();
    return QApplication::focusWidget() != widget;
}

bool Responder::IsFirstResponder(const QWidget* widget) {
    if (!widget) return false;
    const Keyboard& keyboard = Keyboard::Instance();
    if (keyboard.IsResigning()) return keyboard.Field() == widget;
    return QApplication::focusWidget() == widget;
}

QWidget* Responder::FirstResponder() {
    const Keyboard& keyboard = Keyboard::Instance();
    if (keyboard.IsResigning()) return keyboard.Field();
    return QApplication::focusWidget();
}

bool Responder::EndEditing(QWidget* view, bool force) {
    Q_UNUSED(force);
    QWidget* focused = QApplication::focusWidget();
    // With no view, no focus widget, or the focus outside the view there is nothing to end, which
    // counts as success.
    if (!view || !focused || (focused != view && !view->isAncestorOf(focused))) return true;
    focused->clearFocus();
    return QApplication::focusWidget() != focused;
}

} // namespace Jobvane::Platform

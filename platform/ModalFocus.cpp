#include "platform/ModalFocus.h"

#include "platform/Keyboard.h"
#include "platform/KeyboardNavigation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace Jobvane::Platform {

namespace {
constexpr const char* CancelProperty = "ModalCancel";

// The layers shown, oldest first.
QList<QPointer<ModalFocus>>& Shown() {
    static QList<QPointer<ModalFocus>> layers;
    return layers;
}

bool Inside(const QWidget* widget, const QWidget* layer) {
    return widget && layer && (widget == layer || layer->isAncestorOf(widget));
}

bool Usable(const QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); }

// The top layer on screen in the window. A layer whose screen went out of view (its host hidden,
// the screen popped) keeps nothing.
ModalFocus* TopIn(const QWidget* window) {
    const auto& layers = Shown();
    for (auto it = layers.crbegin(); it != layers.crend(); ++it)
        if (*it && (*it)->Layer() && (*it)->Layer()->window() == window && (*it)->Layer()->isVisible()) return *it;
    return nullptr;
}
} // namespace

// One filter on the application serves every layer: keys go to the focused control, and Qt passes
// an unhandled key on to the control's parents, so a layer cannot see them from its own widget.
class ModalKeys : public QObject {
public:
    static void Ensure() {
        static ModalKeys* keys = nullptr;
        if (keys || !QCoreApplication::instance()) return;
        // The application's filters see an event in the reverse order of their installing: a layer's
        // keys reach this one before the rest of the keyboard's handling.
        KeyboardNavigation::Instance();
        keys = new ModalKeys(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keys);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (Shown().isEmpty() || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            for (const auto& modal : Shown())
                if (modal && Inside(widget, modal->Layer())) modal->LastInside_ = widget;
            return false;
        }
        if (event->type() == QEvent::Hide && widget->isHidden()) {
            // A part of a layer that goes with the focus in it: the layer holds the focus, so Qt does
            // not pass it on to a control behind (which would begin editing there) before the layer
            // gives it back.
            QWidget* focused = QApplication::focusWidget();
            if (!Inside(focused, widget)) return false;
            const auto& layers = Shown();
            for (auto it = layers.crbegin(); it != layers.crend(); ++it)
                if (*it && (*it)->Layer() != widget && Inside(widget, (*it)->Layer())) {
                    (*it)->Layer()->setFocus(Qt::PopupFocusReason);
                    break;
                }
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        int code = key->key();
        if (code == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)) code = Qt::Key_Backtab;
        // A key this filter takes never reaches the ring's own watch: a pop-up opened by a click and
        // then walked with Tab would show no ring.
        KeyboardNavigation::Instance().KeyPressed(key->key());
        return ModalFocus::HandleKey(widget, code);
    }

private:
    using QObject::QObject;
};

ModalFocus::ModalFocus(QWidget* layer) : QObject(layer), Layer_(layer) {
    setObjectName(QStringLiteral("ModalFocus"));
    layer->installEventFilter(this);
    ModalKeys::Ensure();
    if (layer->isVisible()) Activate();
}

ModalFocus::~ModalFocus() {
    // The layer is being destroyed: its widgets are no place for the focus any more. Nothing is
    // focused from here (the window may be going too); a layer above returns where this one would.
    Shown().removeAll(QPointer<ModalFocus>(this));
    Shown().removeAll(QPointer<ModalFocus>());
    for (const auto& other : Shown())
        if (other && (!other->Previous_ || Inside(other->Previous_, Layer_))) other->Previous_ = Previous_;
}

ModalFocus* ModalFocus::Install(QWidget* layer) {
    if (!layer) return nullptr;
    if (ModalFocus* existing = Of(layer)) return existing;
    return new ModalFocus(layer);
}

ModalFocus* ModalFocus::Of(const QWidget* layer) {
    return layer ? layer->findChild<ModalFocus*>(QStringLiteral("ModalFocus"), Qt::FindDirectChildrenOnly) : nullptr;
}

void ModalFocus::MarkCancel(QAbstractButton* button) {
    if (button) button->setProperty(CancelProperty, true);
}

void ModalFocus::FocusBehindLayers(QWidget* control, Qt::FocusReason reason) {
    if (!Usable(control)) return;
    ModalFocus* top = TopIn(control->window());
    if (!top || Inside(control, top->Layer_)) {
        control->setFocus(reason);
        return;
    }
    const auto returnsIntoLayer = [](const ModalFocus* layer) {
        for (const auto& other : Shown())
            if (other && other != layer && Inside(layer->Previous_, other->Layer_)) return true;
        return false;
    };
    for (const auto& layer : Shown()) {
        if (!layer || !layer->Layer_ || !layer->Layer_->isVisible() || layer->Layer_->window() != control->window())
            continue;
        if (Inside(control, layer->Layer_))
            layer->LastInside_ = control;
        else if (!returnsIntoLayer(layer))
            layer->Previous_ = control;
    }
}

QList<QWidget*> ModalFocus::Controls() const { return KeyboardNavigation::TabStops(Layer_); }

bool ModalFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Layer_) {
        if (event->type() == QEvent::Show)
            Activate();
        else if (event->type() == QEvent::Hide && Layer_->isHidden())
            Deactivate(); // hidden itself, not merely with its window
    }
    return QObject::eventFilter(watched, event);
}

void ModalFocus::Activate() {
    if (Active_ || !Layer_) return;
    Active_ = true;
    QWidget* focused = QApplication::focusWidget();
    // The opener may have taken the focus away just before (ending editing): it goes back there.
    QWidget* last = KeyboardNavigation::Instance().LastFocused();
    if (!focused && Usable(last) && last->window() == Layer_->window()) focused = last;
    if (!Inside(focused, Layer_)) Previous_ = focused;
    Shown().removeAll(QPointer<ModalFocus>(this));
    Shown().append(this);

    QWidget* target = Usable(Initial_) && Inside(Initial_, Layer_) ? Initial_.data() : nullptr;
    if (!target) target = KeyboardNavigation::TypingStart(Layer_);
    if (!target && FirstControlByKey_ && KeyboardNavigation::Instance().KeyPressedLast()) target = Controls().value(0);
    if (target && !Keyboard::IsTextInput(target)) KeyboardNavigation::Instance().RingOnFocus(target);
    FocusInside(target ? target : Layer_.data(), Qt::PopupFocusReason);
}

void ModalFocus::FocusInside(QWidget* target, Qt::FocusReason reason) {
    if (!target) return;
    // Typing into a text input begins editing there, as a tap on it would.
    if (reason == Qt::PopupFocusReason && Keyboard::IsTextInput(target)) reason = Qt::OtherFocusReason;
    target->setFocus(reason);
}

QWidget* ModalFocus::ReturnTarget() const {
    if (Usable(LastInside_) && Inside(LastInside_, Layer_)) return LastInside_;
    if (Usable(Initial_) && Inside(Initial_, Layer_)) return Initial_;
    return Layer_;
}

void ModalFocus::Deactivate() {
    if (!Active_) return;
    Active_ = false;
    QWidget* window = Layer_ ? Layer_->window() : nullptr;
    // Top unless a layer shown later is still on screen in the same window (this one is hidden by now).
    bool wasTop = true;
    for (auto it = Shown().crbegin(); it != Shown().crend() && *it != this; ++it)
        if (*it && (*it)->Layer() && (*it)->Layer()->window() == window && (*it)->Layer()->isVisible()) wasTop = false;
    Shown().removeAll(QPointer<ModalFocus>(this));
    Shown().removeAll(QPointer<ModalFocus>());
    // A layer above that came up from inside this one gives the focus back where this one would.
    for (const auto& other : Shown())
        if (other && Inside(other->Previous_, Layer_)) other->Previous_ = Previous_;
    if (!wasTop) return;

    ModalFocus* below = TopIn(window);
    QWidget* target = Previous_;
    if (below && !Inside(target, below->Layer())) target = below->ReturnTarget();
    if (Usable(target) && !Inside(target, Layer_)) {
        target->setFocus(Qt::PopupFocusReason);
        return;
    }
    // Nothing had the keyboard before: none has it after, rather than the first control of the
    // window that Qt would pass it to (a tab that is not selected).
    if (QWidget* focused = QApplication::focusWidget(); Inside(focused, Layer_)) focused->clearFocus();
}

void ModalFocus::MoveFocus(bool forward) {
    const QList<QWidget*> controls = Controls();
    QWidget* focused = QApplication::focusWidget();
    if (controls.isEmpty()) {
        if (!Inside(focused, Layer_)) FocusInside(Layer_, Qt::PopupFocusReason);
        return;
    }
    const qsizetype count = controls.size();
    const qsizetype at = controls.indexOf(focused);
    const qsizetype next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    // The control is scrolled into view where it lies in a scrolled area, as any Tab stop is.
    controls[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ModalFocus::PressEscape() {
    if (Escape_) {
        const auto action = Escape_;
        action();
        return;
    }
    if (!Layer_) return;
    for (QAbstractButton* button : Layer_->findChildren<QAbstractButton*>())
        if (button->property(CancelProperty).toBool() && Usable(button)) {
            button->click();
            return;
        }
}

bool ModalFocus::HandleKey(QWidget* receiver, int key) {
    ModalFocus* top = TopIn(receiver->window());
    if (!top || !top->Layer_) return false;
    // An input view up in the keyboard's place (a picker over the layer) answers its own keys.
    const Keyboard& keyboard = Keyboard::Instance();
    if (keyboard.IsVisible() &&
        (receiver == keyboard.Field() || (keyboard.Layer() && keyboard.Layer()->isAncestorOf(receiver))))
        return false;
    switch (key) {
    case Qt::Key_Tab:
        top->MoveFocus(true);
        return true;
    case Qt::Key_Backtab:
        top->MoveFocus(false);
        return true;
    case Qt::Key_Escape:
        top->PressEscape();
        return true;
    default:
        // Nothing behind the layer reacts to a key.
        return !Inside(receiver, top->Layer_);
    }
}

} // namespace Jobvane::Platform

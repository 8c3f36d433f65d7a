#include "platform/KeyboardNavigation.h"

#include "platform/InputViews.h"
#include "platform/Keyboard.h"
#include "platform/PlatformSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <QTimer>

namespace Jobvane::Platform {

namespace {
// Drawn over its control, inside its edges, taking no touches.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("FocusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double width = Settings::FocusRingWidth;
        painter.setPen(QPen(QColor(Settings::FocusRingColor), width));
        const QRectF frame = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
        const double radius =
            std::min({Settings::FocusRingRadius + Settings::FocusRingGap, frame.height() / 2, frame.width() / 2});
        painter.drawRoundedRect(frame, radius, radius);
    }
};

// A control the keyboard reached inside a scrolled area is scrolled into view, as Qt's own Tab does
// only when it comes from inside the same area. Once more after the layouts still pending have run:
// a control shown just now (its screen's content back after a reload) has its place only then.
void ShowInScrollAreas(QWidget* widget) {
    const auto show = [widget] {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(up)) area->ensureWidgetVisible(widget);
    };
    show();
    QTimer::singleShot(0, widget, [widget, show] {
        if (widget->hasFocus()) show();
    });
}

bool InTabOrderLast(const QWidget* widget) {
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(KeyboardNavigation::TabOrderLastProperty).toBool()) return true;
    return false;
}

// Where the Tab order of the window starts: its first stop outside the parts that come last.
QWidget* FirstStop(const QWidget* window) {
    for (QWidget* stop : KeyboardNavigation::TabStops(window))
        if (!InTabOrderLast(stop)) return stop;
    return nullptr;
}

// A caret marks where typing goes; a field filled from a panel shows none and gets the ring.
bool ShowsCaret(const QWidget* widget) { return Keyboard::IsTextInput(widget) && !InputViews::InputView(widget); }
} // namespace

KeyboardNavigation& KeyboardNavigation::Instance() {
    static KeyboardNavigation* navigation = new KeyboardNavigation;
    return *navigation;
}

KeyboardNavigation::KeyboardNavigation() {
    if (auto* app = QCoreApplication::instance()) {
        setParent(app);
        app->installEventFilter(this);
    }
}

QWidget* KeyboardNavigation::CreateRing(QWidget* parent) { return new FocusRing(parent); }

QWidget* KeyboardNavigation::KeyboardIn(const QWidget* area) {
    QWidget* focused = QApplication::focusWidget();
    QWidget* keyboard = focused ? focused : Instance().LastFocused();
    return area && keyboard && area->isAncestorOf(keyboard) ? keyboard : nullptr;
}

QList<QWidget*> KeyboardNavigation::TabStops(const QWidget* area) {
    QList<QWidget*> stops;
    if (!area) return stops;
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (!area->isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) stops.append(w);
    }
    return stops;
}

// A field handed the keyboard by the app (a screen's first field, the keyboard given back after a
// pop-up or an overlay) with its caret still at the start, where a field not being edited keeps
// it, has it moved after the text: typing goes on from what the field holds (a stored title)
// instead of going in before it. A Tab selects the text and a click places the caret themselves.
void KeyboardNavigation::CaretAfterText(QWidget* field) {
    if (Keyboard::ShowsPanel(field)) return;
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        if (!line->isReadOnly() && line->cursorPosition() == 0 && !line->hasSelectedText()) line->end(false);
        return;
    }
    const auto toEnd = [](auto* text) {
        if (!text->isReadOnly() && text->textCursor().position() == 0 && !text->textCursor().hasSelection())
            text->moveCursor(QTextCursor::End);
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        toEnd(plain);
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        toEnd(rich);
}

QWidget* KeyboardNavigation::TypingStart(const QWidget* area) {
    for (QWidget* stop : TabStops(area))
        if (Keyboard::IsTextInput(stop) && !Keyboard::ShowsPanel(stop)) return stop;
    return nullptr;
}

QWidget* KeyboardNavigation::RingedWidget() const {
    return Ring_ && Ring_->isVisible() && Ringed_ && Ringed_->hasFocus() ? Ringed_.data() : nullptr;
}

bool KeyboardNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Polish:
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->focusPolicy() != Qt::NoFocus && button->focusPolicy() != Qt::TabFocus)
                button->setFocusPolicy(Qt::TabFocus);
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (!line->property("ShowsStart").toBool()) {
                line->setProperty("ShowsStart", true);
                connect(line, &QLineEdit::textChanged, line, [line] {
                    if (!line->hasFocus()) line->setCursorPosition(0);
                });
                // Filled before it was first shown: the text was set with the caret at its end.
                if (!line->hasFocus()) line->setCursorPosition(0);
            }
        } else if (auto* area = qobject_cast<QScrollArea*>(widget)) {
            if (area->focusPolicy() == Qt::StrongFocus) area->setFocusPolicy(Qt::NoFocus);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
            text->setTabChangesFocus(true);
        } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
            rich->setTabChangesFocus(true);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        KeyPressedLast_ = false;
        TabPressedLast_ = false;
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        KeyPressed(key->key());
        // No control has the keyboard (the key went to the window): Tab starts on the screen.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && widget->isWindow() &&
            !QApplication::focusWidget())
            if (QWidget* first = FirstStop(widget)) {
                first->setFocus(Qt::TabFocusReason);
                return true;
            }
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button || !button->hasFocus() || key->isAutoRepeat() ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if (button->isEnabled()) button->click();
        return true;
    }
    case QEvent::FocusIn:
        FocusIn(widget, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (widget == Ringed_ && Ring_ && reason != Qt::ActiveWindowFocusReason) Ring_->hide();
        // Editing is over (not merely paused by a pop-up or another window).
        if (auto* line = qobject_cast<QLineEdit*>(widget);
            line && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            line->setCursorPosition(0);
        return false;
    }
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (widget == Ringed_ && Ring_) FitRing();
        return false;
    default:
        return false;
    }
}

void KeyboardNavigation::KeyPressed(int key) {
    KeyPressedLast_ = true;
    TabPressedLast_ = key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

void KeyboardNavigation::FocusIn(QWidget* widget, Qt::FocusReason reason) {
    // A window that becomes active with no control of its own holding the keyboard gives it to its
    // first stop, which Qt takes from the start of the chain (a tab of the bar): the screen's comes
    // first.
    if (reason == Qt::ActiveWindowFocusReason && widget != LastFocused_ && InTabOrderLast(widget))
        if (QWidget* first = FirstStop(widget->window()); first && first != widget) {
            first->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    // Qt passes the keyboard of a control that went (its screen replaced) on to the next control of
    // the chain, which may be a tab of the bar, where a typed space would switch tabs: no control
    // keeps it then, and the first Tab starts on the screen.
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !TabPressedLast_ &&
        InTabOrderLast(widget)) {
        widget->clearFocus();
        return;
    }
    LastFocused_ = widget;
    if (reason == Qt::OtherFocusReason || reason == Qt::PopupFocusReason) CaretAfterText(widget);
    if (reason == Qt::ActiveWindowFocusReason) {
        // The window came back: the focus is where it was, marked as it was.
        if (widget == Ringed_ && Ring_ && KeyboardFocus_) FitRing();
        return;
    }
    // Focus Qt passes on by itself (its control hidden or gone after a click) comes with a Tab
    // reason too: only a key the user pressed marks the focus as the keyboard's.
    const bool marked = widget == RingOnFocus_;
    RingOnFocus_ = nullptr;
    KeyboardFocus_ = reason != Qt::MouseFocusReason && (KeyPressedLast_ || marked);
    if (KeyboardFocus_) ShowInScrollAreas(widget);
    // Qt marks its window for keyboard focus on any Tab reason, and the style then draws its own
    // focus frame (a pale box behind a button's caption, under the ring): the ring alone marks it.
    if (QWidget* window = widget->window(); window->testAttribute(Qt::WA_KeyboardFocusChange)) {
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        widget->update();
    }
    const bool ringed = KeyboardFocus_ && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                        !ShowsCaret(widget) && !widget->property(DrawsOwnFocusProperty).toBool() &&
                        widget->parentWidget() && !widget->isWindow();
    if (!ringed) {
        if (Ring_) Ring_->hide();
        Ringed_ = nullptr;
        return;
    }
    PlaceRing(widget);
}

void KeyboardNavigation::PlaceRing(QWidget* target) {
    Ringed_ = target;
    if (!Ring_) Ring_ = CreateRing(target->parentWidget());
    FitRing();
}

void KeyboardNavigation::FitRing() {
    // Around the control, just outside it, so it shows on a filled button as on a plain one; it
    // lives beside the control and follows it.
    QWidget* parent = Ringed_ ? Ringed_->parentWidget() : nullptr;
    if (!parent || !Ringed_->isVisible() || !Ringed_->hasFocus()) {
        Ring_->hide();
        return;
    }
    if (Ring_->parentWidget() != parent) Ring_->setParent(parent);
    // A control that fills its parent (a tab of the bar) is ringed along its own edges.
    const int gap = Settings::FocusRingGap;
    Ring_->setGeometry(Ringed_->geometry().adjusted(-gap, -gap, gap, gap).intersected(parent->rect()));
    Ring_->show();
    Ring_->raise();
}

} // namespace Jobvane::Platform

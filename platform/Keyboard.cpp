#include "platform/Keyboard.h"

#include "platform/InputViews.h"
#include "platform/NotificationCenter.h"
#include "platform/PlatformSettings.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace Jobvane::Platform {

const QString Keyboard::WillShowNotification = QStringLiteral("KeyboardWillShowNotification");
const QString Keyboard::DidShowNotification = QStringLiteral("KeyboardDidShowNotification");
const QString Keyboard::WillHideNotification = QStringLiteral("KeyboardWillHideNotification");
const QString Keyboard::DidHideNotification = QStringLiteral("KeyboardDidHideNotification");
const QString Keyboard::FrameBeginUserInfoKey = QStringLiteral("KeyboardFrameBegin");
const QString Keyboard::FrameEndUserInfoKey = QStringLiteral("KeyboardFrameEnd");
const QString Keyboard::AnimationDurationUserInfoKey = QStringLiteral("KeyboardAnimationDuration");
const QString Keyboard::AnimationCurveUserInfoKey = QStringLiteral("KeyboardAnimationCurve");

namespace {
Notification MakeNotification(const QString& name, const QRectF& begin, const QRectF& end) {
    return Notification{name,
                        {{Keyboard::FrameBeginUserInfoKey, begin},
                         {Keyboard::FrameEndUserInfoKey, end},
                         {Keyboard::AnimationDurationUserInfoKey, Settings::KeyboardAnimationDuration},
                         {Keyboard::AnimationCurveUserInfoKey, Settings::KeyboardAnimationCurve}}};
}

// A view keeps the height it was given or fixed to; otherwise an input view takes the keyboard's
// height and an accessory its own preferred height.
int PreferredHeight(const QWidget* view, int fallback, bool useHint) {
    if (!view) return 0;
    if (view->testAttribute(Qt::WA_Resized)) return view->height();
    if (view->minimumHeight() == view->maximumHeight()) return view->maximumHeight();
    const int hint = view->sizeHint().height();
    return useHint && hint > 0 ? hint : fallback;
}
} // namespace

Keyboard& Keyboard::Instance() {
    static Keyboard* keyboard = new Keyboard;
    return *keyboard;
}

Keyboard::Keyboard() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        setParent(app);
        connect(app, &QApplication::focusChanged, this, &Keyboard::OnFocusChanged);
        // Focus reasons and keys reach the application's filter before any widget's own.
        app->installEventFilter(this);
    }
}

bool Keyboard::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        NoteFocusIn(widget, static_cast<QFocusEvent*>(event)->reason());
        return false;
    case QEvent::FocusOut:
        if (widget == Field_ && Visible_ && static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            Suspended_ = widget;
        return false;
    case QEvent::MouseButtonPress:
        if (widget == HeldBack_ && widget->hasFocus()) Open(widget);
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
        return widget->hasFocus() && HandleKey(widget, key);
    }
    default:
        return false;
    }
}

void Keyboard::NoteFocusIn(QWidget* widget, Qt::FocusReason reason) {
    if (!InputViews::InputView(widget)) return;
    const bool keyboardReached = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    const bool givenBack = reason == Qt::PopupFocusReason && widget != Suspended_;
    // A window coming back gives the focus where it was: an open panel stays open (the keyboard
    // kept it), a field that only had the focus, or the first one a new window picks, stays closed.
    const bool activated = reason == Qt::ActiveWindowFocusReason && !(Visible_ && widget == Field_);
    if (reason != Qt::ActiveWindowFocusReason || activated)
        HeldBack_ = keyboardReached || givenBack || activated ? widget : nullptr;
    if (reason == Qt::PopupFocusReason) Suspended_ = nullptr;
}

bool Keyboard::HandleKey(QWidget* receiver, QKeyEvent* event) {
    const int key = event->key();
    if (receiver == HeldBack_) {
        if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Down) return false;
        Open(receiver);
        return true;
    }
    if (!Visible_ || receiver != Field_) return false;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        Finish(receiver);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        QWidget* panel = InputViews::InputView(receiver);
        if (!panel) return false;
        QKeyEvent copy(event->type(), key, event->modifiers(), event->text());
        copy.ignore();
        QCoreApplication::sendEvent(panel, &copy);
        return copy.isAccepted();
    }
    default:
        return false;
    }
}

void Keyboard::Open(QWidget* field) {
    if (!field || field != HeldBack_) return;
    HeldBack_ = nullptr;
    // Taking the focus again begins editing as a tap would: the panel comes up and editing
    // observers hear it begin.
    field->clearFocus();
    field->setFocus(Qt::OtherFocusReason);
}

void Keyboard::Finish(QWidget* field) {
    QPointer<QWidget> target(field);
    QAbstractButton* done = nullptr;
    if (QWidget* accessory = InputViews::InputAccessoryView(field))
        for (QAbstractButton* button : accessory->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled()) done = button;
    if (done) done->click();
    // Editing ends whether or not the bar's button ended it; the keyboard stays where it was, on
    // the field, with the panel down.
    if (target && target->hasFocus()) target->clearFocus();
    if (target && target->isVisible() && target->isEnabled() && !QApplication::focusWidget()) {
        HeldBack_ = target;
        target->setFocus(Qt::PopupFocusReason);
    }
}

bool Keyboard::IsTextInput(const QWidget* widget) {
    if (!widget) return false;
    if (InputViews::InputView(widget)) return true;
    if (auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget)) return !text->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
    return false;
}

void Keyboard::OnFocusChanged(QWidget* old, QWidget* now) {
    Q_UNUSED(old);
    // Touches on the keyboard's own layer (a picker wheel, the Done button) keep it up.
    if (now && Layer_ && Layer_->isAncestorOf(now)) return;
    if (now && IsTextInput(now)) {
        // A plain field is typed into on the physical keyboard: Show takes a panel down.
        if (now == HeldBack_)
            Hide();
        else
            Show(now);
        return;
    }
    // A window that merely lost activation keeps its keyboard, as a phone screen would.
    if (!now && !QApplication::activeWindow()) return;
    Hide();
}

void Keyboard::DetachViews() {
    for (QWidget* view : {ShownInput_.data(), ShownAccessory_.data()}) {
        if (!view) continue;
        view->hide();
        view->setParent(nullptr);
    }
    ShownInput_ = nullptr;
    ShownAccessory_ = nullptr;
}

QRectF Keyboard::LayOut(QWidget* field, bool place) {
    QWidget* top = field->window();
    QWidget* accessory = InputViews::InputAccessoryView(field);
    QWidget* input = InputViews::InputView(field);
    const int accessoryHeight = PreferredHeight(accessory, Settings::ToolbarHeight, true);
    const int inputHeight = PreferredHeight(input, Settings::KeyboardHeight, false);
    const double width = top->width();
    const double height = accessoryHeight + inputHeight;
    const QRectF frame(0, top->height() - height, width, height);
    if (!place) return frame;

    auto* window = qobject_cast<Window*>(top);
    if (!window) return frame;
    QWidget* layer = window->KeyboardLayer();
    if (!layer) {
        layer = new QWidget(window);
        layer->setObjectName(QStringLiteral("KeyboardLayer"));
        window->SetKeyboardLayer(layer);
    }
    connect(window, &Window::SizeChanged, this, &Keyboard::FollowWindow, Qt::UniqueConnection);
    if (ShownInput_ != input || ShownAccessory_ != accessory) DetachViews();
    Layer_ = layer;
    layer->setGeometry(frame.toRect());
    if (accessory) {
        accessory->setParent(layer);
        accessory->setGeometry(0, 0, int(width), accessoryHeight);
        accessory->show();
    }
    input->setParent(layer);
    input->setGeometry(0, accessoryHeight, int(width), inputHeight);
    input->show();
    ShownInput_ = input;
    ShownAccessory_ = accessory;
    layer->show();
    layer->raise();
    return frame;
}

bool Keyboard::ShowsPanel(const QWidget* field) { return InputViews::InputView(field) != nullptr; }

void Keyboard::Show(QWidget* field) {
    if (!field) return;
    // Nothing covers the window for a plain field, so nothing is announced for it either: screens
    // keep their layout, and a click that takes the focus from it lands where it was aimed.
    if (!ShowsPanel(field)) {
        Hide();
        return;
    }
    const QRectF target = LayOut(field, false);
    const QRectF begin = Visible_ ? Frame_ : target.translated(0, target.height());
    auto& center = NotificationCenter::Default();
    center.Post(MakeNotification(WillShowNotification, begin, target));
    Field_ = field;
    Visible_ = true;
    Frame_ = LayOut(field, true);
    center.Post(MakeNotification(DidShowNotification, begin, Frame_));
}

void Keyboard::FollowWindow() {
    if (Visible_ && Field_ && Layer_ && Layer_->window() == sender()) Show(Field_);
}

void Keyboard::ReloadInputViews(QWidget* field) {
    if (!field) return;
    if ((Visible_ && field == Field_) || (QApplication::focusWidget() == field && IsTextInput(field))) Show(field);
}

void Keyboard::Hide() {
    if (!Visible_) return;
    const QRectF begin = Frame_;
    const QRectF end = begin.translated(0, begin.height());
    auto& center = NotificationCenter::Default();
    // The field still counts as first responder while the keyboard announces it goes down, so
    // observers can find what they moved for it.
    Resigning_ = true;

    center.Post(MakeNotification(WillHideNotification, begin, end));
    Resigning_ = false;
    Visible_ = false;
    Field_ = nullptr;
    DetachViews();
    if (Layer_) Layer_->hide();
    Layer_ = nullptr;
    center.Post(MakeNotification(DidHideNotification, begin, end));
}

} // namespace Jobvane::Platform

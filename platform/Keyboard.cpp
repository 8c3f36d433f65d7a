#include "platform/Keyboard.h"

#include "platform/InputViews.h"
#include "platform/NotificationCenter.h"
#include "platform/PlatformSettings.h"
#include "platform/Window.h"

#include <QAbstractSpinBox>
#include <QApplication>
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

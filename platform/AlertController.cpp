/*
 * Builds a modal alert from a title, a message and a list of actions, and reports which button was
 * tapped. The actions come first, because loading the view makes one button for each. A click,
 * Escape and TapAction all end in OnButton, which closes the alert, runs the handler and completes
 * the task that PresentAsync handed out. A list shared by the alerts records those on screen, for
 * Presented and Topmost.
 */
#include "platform/AlertController.h"

#include "platform/Font.h"
#include "platform/ModalFocus.h"
#include "platform/PlatformSettings.h"
#include "platform/PopUpOverlay.h"
#include "platform/Window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::Platform {

Q_LOGGING_CATEGORY(LogAlert, "jobvane.platform.alert")

namespace {
// Guarded pointers, so an entry whose alert has been destroyed turns null instead of dangling. The
// order is the order of appearance, on which Topmost relies.
QList<QPointer<AlertController>>& PresentedAlerts() {
    static QList<QPointer<AlertController>> alerts;
    return alerts;
}
} // namespace

AlertController::AlertController(QString title, QString message, QObject* parent)
    : ViewController(parent), Message_(std::move(message)) {
    SetTitle(std::move(title));
    SetModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

AlertController::~AlertController() {
    PresentedAlerts().removeAll(QPointer<AlertController>(this));
    PresentedAlerts().removeAll(QPointer<AlertController>());
    // A flow awaiting this alert learns that no button was tapped.
    Completion_.TrySetResult(-1);
}

// Call this before the view loads: LoadView makes the buttons once, and an action added later
// would have none.
void AlertController::AddAction(AlertAction action) { Actions_.append(std::move(action)); }

QStringList AlertController::ActionTitles() const {
    QStringList titles;
    for (const auto& action : Actions_)
        titles.append(action.Title);
    return titles;
}

// Loads the view first, since the buttons don't exist before that. An index out of range, such as
// the -1 of a failed search, gives null.
QPushButton* AlertController::ActionButton(int index) {
    LoadViewIfNeeded();
    if (index < 0 || index >= Buttons_.size()) return nullptr;
    return Buttons_[index];
}

void AlertController::LoadView() {
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("AlertBox"));
    box->setStyleSheet(QStringLiteral("#AlertBox { background: %1; border-radius: 13px; }"
                                      "#AlertBox QPushButton { border: none; border-top: 1px solid %3;"
                                      " color: %2; background: transparent; }")
                           .arg(QString::fromLatin1(Settings::AlertBackgroundColor),
                                QString::fromLatin1(Settings::AlertButtonColor),
                                QString::fromLatin1(Settings::AlertSeparatorColor)));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 18, 0, 0);
    layout->setSpacing(4);
    // Title and message may carry the back-end's text: shown as written, never as markup.
    auto* title = new QLabel(Title(), box);
    title->setObjectName(QStringLiteral("AlertTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont titleFont = Font::Sized(title->font(), Settings::AlertTitleFontSize);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    // A hidden label takes no room in the layout, so an alert without a title starts with its
    // message.
    title->setVisible(!Title().isEmpty());
    title->setContentsMargins(16, 0, 16, 0);
    auto* message = new QLabel(Message_, box);
    message->setObjectName(QStringLiteral("AlertMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setFont(Font::Sized(message->font(), Settings::AlertMessageFontSize));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setVisible(!Message_.isEmpty());
    message->setContentsMargins(16, 0, 16, 0);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addSpacing(14);

    // Two buttons sit side by side, any other number one above the other.
    QBoxLayout* buttons =
        Actions_.size() == 2 ? static_cast<QBoxLayout*>(new QHBoxLayout) : static_cast<QBoxLayout*>(new QVBoxLayout);
    buttons->setSpacing(0);
    for (int i = 0; i < Actions_.size(); ++i) {
        auto* button = new QPushButton(Actions_[i].Title, box);
        // Takes the focus by Tab but not by a mouse click.
        button->setFocusPolicy(Qt::TabFocus);
        button->setFixedHeight(Settings::AlertButtonHeight);
        QFont font = Font::Sized(button->font(), Settings::AlertButtonFontSize);
        font.setBold(Actions_[i].Style == AlertActionStyle::Cancel);
        button->setFont(font);
        if (Actions_[i].Style == AlertActionStyle::Destructive)
            button->setStyleSheet(
                QStringLiteral("color: %1;").arg(QString::fromLatin1(Settings::AlertDestructiveButtonColor)));
        // The index is captured by value and ties the button to the action at the same place in
        // Actions_, so the two lists must keep the same order.
        connect(button, &QPushButton::clicked, this, [this, i] { OnButton(i); });
        buttons->addWidget(button);
        Buttons_.append(button);
    }
    layout->addLayout(buttons);
    box->setFixedWidth(Settings::AlertWidth);
    // As tall as the wrapped message needs at that width: the layout's own hint wraps it at a width
    // of its choosing, which left a long message fewer lines than it takes (cut and under the title).
    box->resize(Settings::AlertWidth, box->heightForWidth(Settings::AlertWidth));

    auto* overlay = new PopUpOverlay(nullptr, box);
    overlay->setObjectName(QStringLiteral("AlertOverlay"));
    overlay->setProperty("IsAlert", true);
    // Modal for the keyboard: the preferred button has the focus (Return presses it, Tab moves
    // between the buttons), Escape taps the cancel button, and the focus goes back when it closes.
    ModalFocus* keys = ModalFocus::Install(overlay);
    // The preferred index is read once, here. When it is -1, value() gives a null pointer instead
    // of reading outside the list.
    keys->SetInitialFocus(Buttons_.value(PreferredActionIndex()));
    // The cancel index is worked out at each press. When it is -1, TapAction finds no button and
    // Escape does nothing.
    keys->SetEscapeAction([this] { TapAction(CancelActionIndex()); });
    SetView(overlay);
}

void AlertController::SetPreferredAction(int index) { Preferred_ = index; }

void AlertController::SetCancelAction(int index) { Cancel_ = index; }

// An index that was set counts only while it is in range. Otherwise the first Default action is
// taken, then a lone button of another style. A Cancel and a Destructive action together give -1,
// so no button is preferred.
int AlertController::PreferredActionIndex() const {
    if (Preferred_ >= 0 && Preferred_ < Actions_.size()) return Preferred_;
    for (int i = 0; i < Actions_.size(); ++i)
        if (Actions_[i].Style == AlertActionStyle::Default) return i;
    return Actions_.size() == 1 ? 0 : -1;
}

// Same order of choice, but looking for the Cancel style. Two Default actions with no index set
// give -1, as neither can be taken to mean cancel.
int AlertController::CancelActionIndex() const {
    if (Cancel_ >= 0 && Cancel_ < Actions_.size()) return Cancel_;
    for (int i = 0; i < Actions_.size(); ++i)
        if (Actions_[i].Style == AlertActionStyle::Cancel) return i;
    // A lone button is how the alert closes.
    return Actions_.size() == 1 ? 0 : -1;
}

void AlertController::ViewDidAppear(bool animated) {
    ViewController::ViewDidAppear(animated);
    if (auto* overlay = qobject_cast<PopUpOverlay*>(View())) {
        overlay->LayOut();
        overlay->activateWindow();
    }
    // Removing before appending keeps one entry for each alert and moves one that appears again to
    // the end, as the newest.
    PresentedAlerts().removeAll(QPointer<AlertController>(this));
    PresentedAlerts().append(this);
}

void AlertController::ViewDidDisappear(bool animated) {
    ViewController::ViewDidDisappear(animated);
    PresentedAlerts().removeAll(QPointer<AlertController>(this));
}

// The flag is set before anything else runs, so a second click while the alert is closing can't
// answer it twice.
void AlertController::OnButton(int index) {
    if (Answered_ || index < 0 || index >= Actions_.size()) return;
    Answered_ = true;
    // A copy, because the dismissal or the handler may destroy the alert, and Actions_ with it.
    const auto handler = Actions_[index].Handler;
    QPointer<AlertController> self(this);
    DismissViewController(true);
    if (handler) handler();
    // From here on members are used, so the alert must still exist.
    if (!self) return;
    emit ActionTapped(index);
    Completion_.TrySetResult(index);
}

QCoro::Task<int> AlertController::PresentAsync(ViewController* presenter) {
    // Taken before anything can complete or delete the alert, so the caller gets a task on the
    // failure path too.
    auto result = Completion_.Task();
    if (!presenter) {
        Window* window = Window::KeyWindow();
        presenter = window ? window->RootViewController() : nullptr;
    }
    // A presenter that is in no window will still do while there is a key window.
    if (!presenter || (!presenter->GetWindow() && !Window::KeyWindow())) {
        qCWarning(LogAlert) << "No window to show the alert on:" << Title();
        Completion_.TrySetResult(-1);
        // An alert that can't be shown deletes itself once control is back in the event loop;
        // don't use it after a result of -1 from here.
        deleteLater();
        return result;
    }
    presenter->PresentViewController(this, true);
    return result;
}

bool AlertController::TapAction(int index) {
    QPushButton* button = ActionButton(index);
    // A button that isn't visible belongs to an alert not yet on screen, which a user couldn't tap
    // either.
    if (!button || Answered_ || !button->isVisible()) return false;
    // Goes through the clicked signal and so through OnButton. The handler may destroy the alert,
    // so no member is read after this.
    button->click();
    return true;
}

// With equal titles the first button is tapped. An unknown title becomes index -1 and returns
// false.
bool AlertController::TapAction(const QString& title) { return TapAction(ActionTitles().indexOf(title)); }

QList<AlertController*> AlertController::Presented() {
    QList<AlertController*> alerts;
    // An answered alert may still be listed until it has disappeared; it is left out, so Topmost
    // gives one that can still be tapped.
    for (const auto& alert : PresentedAlerts())
        if (alert && !alert->Answered_) alerts.append(alert);
    return alerts;
}

AlertController* AlertController::Topmost() {
    const auto alerts = Presented();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

} // namespace Jobvane::Platform

/*
 * Builds the change-password form in code and carries one submission from press to answer. The
 * button handler drops repeat presses and stops when CheckReachable says no, then hands
 * SaveChangesAsync to DetachedTask. That coroutine validates the fields, opens a named write,
 * sends the request, and then pops the screen, shows an alert or shows the error view. The retry
 * overrides run the same coroutine, so a retry reads and validates the fields afresh. LoadView has
 * to come before ViewDidLoad and the handlers, because it creates the widgets they use.
 */
#include "ios/app/ChangePasswordViewController.h"

#include "core/helpers/Validator.h"
#include "core/services/AccountService.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// The last argument to StyleField turns on the password echo mode, so typed text is masked.
QLineEdit* PasswordField(const char* placeholder, const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    FormStyle::StyleField(field, Text(placeholder), name, true);
    return field;
}
} // namespace

ChangePasswordViewController::ChangePasswordViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = true, .DismissKeyboardOnTap = true});
}

void ChangePasswordViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    BackButton_ = FormStyle::MakeBackButton(QStringLiteral("BackButton"), content);
    auto* heading =
        FormStyle::MakeHeading(Text(Settings::ChangePasswordHeading), QStringLiteral("TitleLabel"), content);
    CurrentPasswordTextField_ =
        PasswordField(Settings::CurrentPasswordPlaceholder, QStringLiteral("CurrentPasswordTextField"), content);
    NewPasswordTextField_ =
        PasswordField(Settings::NewPasswordPlaceholder, QStringLiteral("NewPasswordTextField"), content);
    ConfirmPasswordTextField_ =
        PasswordField(Settings::ConfirmNewPasswordPlaceholder, QStringLiteral("ConfirmPasswordTextField"), content);
    SaveChangesButton_ = FormStyle::MakePrimaryButton(Text(Settings::SaveChangesButtonTitle),
                                                      QStringLiteral("SaveChangesButton"), content);

    auto* layout = new QVBoxLayout(content);
    // The left margin is 10 short and the body layout adds that 10 back, so the fields keep the
    // full side margin while the back button sits 10 further left.
    layout->setContentsMargins(Settings::ScreenSideMargin - 10, 20, Settings::ScreenSideMargin, 30);
    layout->setSpacing(0);
    layout->addWidget(BackButton_, 0, Qt::AlignLeft);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 40, 0, 0);
    body->setSpacing(0);
    body->addWidget(heading);
    body->addSpacing(36);
    int row = 0;
    for (QLineEdit* field :
         {CurrentPasswordTextField_.data(), NewPasswordTextField_.data(), ConfirmPasswordTextField_.data()}) {
        // The gap goes above every field but the first: row is 0 for the current password, which
        // already has the 36 under the heading.
        if (row++ > 0) body->addSpacing(22);
        body->addWidget(field);
        // The underline's name comes from its field, for example NewPasswordTextFieldUnderline.
        body->addWidget(FormStyle::MakeUnderline(field->objectName() + QStringLiteral("Underline"), content));
    }
    body->addSpacing(44);
    body->addWidget(SaveChangesButton_);
    // The stretch takes up spare height, so the form stays at the top of a tall screen.
    body->addStretch(1);
    layout->addLayout(body, 1);

    connect(BackButton_, &QPushButton::clicked, this, &ChangePasswordViewController::BackButton_TouchUpInside);
    connect(SaveChangesButton_, &QPushButton::clicked, this,
            &ChangePasswordViewController::SaveChangesButton_TouchUpInside);
    SetView(view);
}

void ChangePasswordViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // Passing this as the context ends the connection with the controller, so the lambda cannot
    // run on a deleted object.
    connect(CurrentPasswordTextField_, &QLineEdit::returnPressed, this,
            [this] { Platform::Responder::BecomeFirstResponder(NewPasswordTextField_); });
    connect(NewPasswordTextField_, &QLineEdit::returnPressed, this,
            [this] { Platform::Responder::BecomeFirstResponder(ConfirmPasswordTextField_); });
    // At a desk, Return in the last field sends the form, as a click on Save Changes would.
    connect(ConfirmPasswordTextField_, &QLineEdit::returnPressed, this, [this] {
        Platform::Responder::ResignFirstResponder(ConfirmPasswordTextField_);
        SaveChangesButton_TouchUpInside();
    });
}

void ChangePasswordViewController::BackButton_TouchUpInside() {
    // Without a navigation controller the press does nothing.
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void ChangePasswordViewController::SaveChangesButton_TouchUpInside() {
    // A press while the change is on its way starts nothing, not even the reachability check.
    if (IsWriting(Text(Settings::SubmitWriteName))) return;
    if (CheckReachable()) DetachedTask::Start(SaveChangesAsync());
}

QCoro::Task<> ChangePasswordViewController::SaveChangesAsync() {
    const QString current = CurrentPasswordTextField_->text().trimmed();
    // The trimmed text goes back into this field only; the two below are trimmed just in their
    // local copies.
    CurrentPasswordTextField_->setText(current);
    const QString password = NewPasswordTextField_->text().trimmed();
    const QString confirmation = ConfirmPasswordTextField_->text().trimmed();
    QString message;
    // The checks run top to bottom and stop at the first failure, so the one alert is about the
    // first field that fails.
    if (!Core::Validator::ValidatePassword(current, message) || !Core::Validator::ValidatePassword(password, message) ||
        !Core::Validator::ValidateConfirmPassword(confirmation, message)) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }
    // The trimmed values are compared, so a trailing space in one of the two fields is no
    // mismatch.
    if (password != confirmation) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::PasswordMismatchMessage), this);
        co_return;
    }
    // One change per intent, whatever started it, until its answer is in or a Cancel aborts it (a
    // retry is then a new intent).
    auto write = BeginAbortableWrite(Text(Settings::SubmitWriteName));
    // Retries call this coroutine without the handler's IsWriting check, so an empty write has to
    // end the flow here too.
    if (!write) co_return;
    // Capturing by reference works because current and password live in this coroutine's frame,
    // which stays alive while the request is awaited.
    auto result = co_await RequestAsync(
        [&](auto source) { return AppDelegate::AccountService().ChangePasswordAsync(current, password, source); });
    // Released before the outcome is handled; otherwise the write would stay open while the
    // rejection alert waits, and a new press would be ignored.
    write.reset();
    if (!result) co_return;
    // The saved profile that comes back is not needed here: any success leaves the screen.
    if (result->IsSuccess()) {
        if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
    } else if (result->StatusCode() == 400) {
        // The form stays as it was, so the user can correct it and press again. Other failures go
        // to the error view instead.
        co_await UiHelper::ShowAlertAsync(Text(Settings::ChangePasswordRejectedMessage), this);
    } else {
        ShowErrorView();
    }
}

QCoro::Task<> ChangePasswordViewController::RetryAfterError() { co_await SaveChangesAsync(); }

QCoro::Task<> ChangePasswordViewController::RetryAfterNoInternet() { co_await SaveChangesAsync(); }

} // namespace Jobvane::iOS::ViewControllers

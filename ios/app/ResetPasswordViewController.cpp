#include "ios/app/ResetPasswordViewController.h"

#include "core/api/TokenStore.h"

#include "core/helpers/Validator.h"
#include "core/services/AccountService.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/Reachability.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

using Helpers::Reachability;
using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

QHBoxLayout* FieldRow(QLabel* icon, QLineEdit* field) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    row->addWidget(field, 1);
    return row;
}
} // namespace

ResetPasswordViewController::ResetPasswordViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = true, .DismissKeyboardOnTap = true});
}

void ResetPasswordViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    resetPasswordLabel_ =
        FormStyle::MakeHeading(Text(Settings::ResetPasswordHeading), QStringLiteral("resetPasswordLabel"), content);
    passwordIconImage_ = FormStyle::MakeImageView(Text(Settings::PasswordImageName), Settings::IconSize,
                                                  QStringLiteral("passwordIconImage"), content);
    newPasswordTextField_ = new QLineEdit(content);
    FormStyle::StyleField(newPasswordTextField_, Text(Settings::NewPasswordPlaceholder),
                          QStringLiteral("newPasswordTextField"), true);
    passwordUnderlineView_ = FormStyle::MakeUnderline(QStringLiteral("passwordUnderlineView"), content);
    resetPasswordIconImage_ = FormStyle::MakeImageView(Text(Settings::PasswordImageName), Settings::IconSize,
                                                       QStringLiteral("resetPasswordIconImage"), content);
    confirmPasswordTextField_ = new QLineEdit(content);
    FormStyle::StyleField(confirmPasswordTextField_, Text(Settings::ConfirmPasswordPlaceholder),
                          QStringLiteral("confirmPasswordTextField"), true);
    resetPasswordUnderlineView_ = FormStyle::MakeUnderline(QStringLiteral("resetPasswordUnderlineView"), content);

    resetPasswordSuccessImage_ = FormStyle::MakeImageView(Text(Settings::SuccessImageName), Settings::SuccessImageSize,
                                                          QStringLiteral("resetPasswordSuccessImage"), content);
    resetPasswordSuccessLabel_ =
        FormStyle::MakeHeading(Text(Settings::ResetDoneHeading), QStringLiteral("resetPasswordSuccessLabel"), content);
    passwordChangedLabel_ =
        FormStyle::MakeBodyLabel(Text(Settings::PasswordChangedText), QStringLiteral("passwordChangedLabel"), content);
    submitButton_ =
        FormStyle::MakePrimaryButton(Text(Settings::ResetSubmitButtonTitle), QStringLiteral("submitButton"), content);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(Settings::ScreenSideMargin, 90, Settings::ScreenSideMargin, 30);
    layout->setSpacing(0);
    layout->addWidget(resetPasswordLabel_);
    layout->addWidget(resetPasswordSuccessImage_, 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(resetPasswordSuccessLabel_);
    layout->addSpacing(10);
    layout->addWidget(passwordChangedLabel_);
    layout->addSpacing(36);
    layout->addLayout(FieldRow(passwordIconImage_, newPasswordTextField_));
    layout->addWidget(passwordUnderlineView_);
    layout->addSpacing(24);
    layout->addLayout(FieldRow(resetPasswordIconImage_, confirmPasswordTextField_));
    layout->addWidget(resetPasswordUnderlineView_);
    layout->addSpacing(44);
    layout->addWidget(submitButton_);
    layout->addStretch(1);

    // The screen opens on its form.
    resetPasswordSuccessImage_->setHidden(true);
    resetPasswordSuccessLabel_->setHidden(true);
    passwordChangedLabel_->setHidden(true);

    connect(submitButton_, &QPushButton::clicked, this, &ResetPasswordViewController::SubmitButton_TouchUpInside);
    SetView(view);
}

void ResetPasswordViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    connect(newPasswordTextField_, &QLineEdit::returnPressed, this,
            [this] { Platform::Responder::BecomeFirstResponder(confirmPasswordTextField_); });
    // At a desk, Return in the last field sends the form, as a click on its button would.
    connect(confirmPasswordTextField_, &QLineEdit::returnPressed, this, [this] {
        Platform::Responder::ResignFirstResponder(confirmPasswordTextField_);
        SubmitButton_TouchUpInside();
    });
}

void ResetPasswordViewController::SubmitButton_TouchUpInside() {
    // Once the password is reset the button only leaves for sign-in: that needs no connection,
    // and a no-internet retry from here would send the used link again.
    if (submitButton_->text() == Text(Settings::ResetDoneButtonTitle)) {
        GoToSignIn();
        return;
    }
    // A press while the password is on its way starts nothing, not even the reachability check.
    if (IsWriting(Text(Settings::SubmitWriteName)) || !CheckReachable()) return;
    DetachedTask::Start(SubmitForModeAsync());
}

void ResetPasswordViewController::GoToSignIn() {
    auto* login = Platform::Storyboard::FromName(Text(Settings::SignInStoryboard)).InstantiateInitialViewController();
    auto* navigation = new Platform::NavigationController(login);
    navigation->SetNavigationBarHidden(true);
    SetRootViewController(navigation);
}

QCoro::Task<> ResetPasswordViewController::SubmitForModeAsync() {
    if (IsFirstSignIn_) return SubmitFirstSignInAsync();
    return SubmitAsync();
}

QCoro::Task<bool> ResetPasswordViewController::ValidateAsync(QString mismatchMessage) {
    QPointer<ResetPasswordViewController> self(this);
    const QString password = newPasswordTextField_->text().trimmed();
    QString message;
    if (!Core::Validator::ValidatePassword(password, message)) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return false;
    }
    // The confirmation is only compared, never checked on its own.
    if (password != confirmPasswordTextField_->text().trimmed()) {
        co_await UiHelper::ShowAlertAsync(mismatchMessage, this);
        co_return false;
    }
    co_return bool(self);
}

QCoro::Task<> ResetPasswordViewController::SubmitAsync() {
    QPointer<ResetPasswordViewController> self(this);
    // Awaited into a variable, not inside the condition: GCC 12 can free the awaited frame early there.
    const bool valid = co_await ValidateAsync(Text(Settings::PasswordMismatchMessage));
    if (!valid) co_return;
    if (!self) co_return;
    const QString password = newPasswordTextField_->text().trimmed();
    // One reset per intent, whatever started it, until its answer is in or a Cancel aborts it (a retry
    // is then a new intent).
    auto write = BeginAbortableWrite(Text(Settings::SubmitWriteName));
    if (!write) co_return;
    ShowLoader(true);
    auto result = co_await AppDelegate::AccountService().ResetPasswordAsync(LinkValue1_, LinkValue2_, password,
                                                                            CancellationSource());
    if (!self) co_return;
    write.reset();
    ShowLoader(false);
    if (IsOperationCancelled()) {
        SetCancellationSource(Core::MakeCancellationSource());
        SetIsOperationCancelled(false);
        co_return;
    }
    if (result.IsSuccess()) {
        ShowResetDoneState(true);
    } else if (result.StatusCode() == 400) {
        // A used or expired link cannot be sent again: the way on is a new link from sign-in.
        co_await UiHelper::ShowAlertAsync(Text(Settings::ResetRejectedMessage), this);
        if (self) self->GoToSignIn();
    } else if (result.StatusCode() == 500) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::ResetFailedMessage), this);
    } else {
        ShowErrorView();
    }
}

QCoro::Task<> ResetPasswordViewController::SubmitFirstSignInAsync() {
    QPointer<ResetPasswordViewController> self(this);
    // Awaited into a variable, not inside the condition: GCC 12 can free the awaited frame early there.
    const bool valid = co_await ValidateAsync(Text(Settings::FirstPasswordMismatchMessage));
    if (!valid) co_return;
    if (!self) co_return;
    const QString password = newPasswordTextField_->text().trimmed();
    // One password per intent, whatever started it, until its answer is in.
    auto write = BeginWrite(Text(Settings::SubmitWriteName));
    if (!write) co_return;
    ShowLoader(true);
    // Not cancellable from the overlay: the overlay stays until the answer comes.
    auto result = co_await AppDelegate::AccountService().SetFirstPasswordAsync(password, nullptr);
    if (!self) co_return;
    write.reset();
    ShowLoader(false);
    if (IsOperationCancelled()) {
        SetCancellationSource(Core::MakeCancellationSource());
        SetIsOperationCancelled(false);
        // The request itself could not be cancelled: a password the back-end has already taken
        // stands, and the user goes on into the app rather than being asked to set it again.
        if (!result.IsSuccess()) co_return;
    }
    if (result.IsSuccess()) {
        // A remembered session is kept only now that no password change is outstanding.
        auto& settings = AppDelegate::Settings();
        if (settings.RememberMe()) settings.SetAccessToken(Core::TokenStore::SessionToken());
        auto* tabs = qobject_cast<Platform::TabBarController*>(
            Platform::Storyboard::FromName(Text(Settings::HomeStoryboard)).InstantiateInitialViewController());
        if (!tabs) co_return;
        tabs->SetSelectedIndex(Settings::HomeTabIndex);
        auto* navigation = new Platform::NavigationController(tabs);
        navigation->SetNavigationBarHidden(true);
        SetRootViewController(navigation);
    } else if (result.StatusCode() == 400) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::FirstPasswordRejectedMessage), this);
    } else if (result.StatusCode() == 500) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::FirstPasswordFailedMessage), this);
    } else {
        ShowErrorView();
    }
}

void ResetPasswordViewController::ShowResetDoneState(bool done) {
    const QList<QWidget*> form{resetPasswordLabel_.data(),        newPasswordTextField_.data(),
                               passwordIconImage_.data(),         passwordUnderlineView_.data(),
                               confirmPasswordTextField_.data(),  resetPasswordIconImage_.data(),
                               resetPasswordUnderlineView_.data()};
    for (QWidget* control : form)
        control->setHidden(done);
    const QList<QWidget*> doneState{resetPasswordSuccessImage_.data(), resetPasswordSuccessLabel_.data(),
                                    passwordChangedLabel_.data()};
    for (QWidget* control : doneState)
        control->setHidden(!done);
    submitButton_->setText(Text(Settings::ResetDoneButtonTitle));
}

QCoro::Task<> ResetPasswordViewController::RetryAfterError() { co_await SubmitForModeAsync(); }

QCoro::Task<> ResetPasswordViewController::RetryAfterNoInternet() { co_await SubmitForModeAsync(); }

} // namespace Jobvane::iOS::ViewControllers

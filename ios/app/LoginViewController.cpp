#include "ios/app/LoginViewController.h"

#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"
#include "core/helpers/TokenReader.h"
#include "core/helpers/Validator.h"
#include "core/services/AccountService.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/AppImages.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/Reachability.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "ios/app/Views/SelectableButton.h"
#include "platform/CredentialStore.h"
#include "platform/Font.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace Jobvane::iOS::ViewControllers {

using Helpers::Reachability;
using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// The five claims the session keeps, in the order they are stored.
const std::array<const char*, 5> ClaimTypes = {Core::Settings::OrganizationIdClaimType,
                                               Core::Settings::DisplayNameClaimType, Core::Settings::ThirdClaimType,
                                               Core::Settings::UserIdClaimType, Core::Settings::FifthClaimType};
} // namespace

LoginViewController::LoginViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = true, .DismissKeyboardOnTap = true});
}

void LoginViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    auto* logo = FormStyle::MakeImageView(Text(Settings::LogoImageName), Settings::LogoImageSize,
                                          QStringLiteral("logoImage"), content);
    jobvaneLabel_ = FormStyle::MakeHeading(Text(Settings::AppName), QStringLiteral("jobvaneLabel"), content);
    jobvaneLabel_->setFont(Platform::Font::Sized(jobvaneLabel_->font(), Settings::TitleFontSize));
    QPalette titlePalette = jobvaneLabel_->palette();
    titlePalette.setColor(QPalette::WindowText, UiHelper::BrandRedColor());
    jobvaneLabel_->setPalette(titlePalette);
    auto* subtitle = FormStyle::MakeBodyLabel(Text(Settings::SignInSubtitle), QStringLiteral("subtitleLabel"), content);

    emailAddressTextField_ = new Views::FloatLabeledTextField(content);
    FormStyle::StyleField(emailAddressTextField_, QString(), QStringLiteral("emailAddressTextField"), false);
    emailAddressTextField_->SetPlaceholder(Text(Settings::EmailPlaceholder));
    emailAddressTextField_->setFixedHeight(Settings::FieldHeight);
    passwordTextField_ = new Views::FloatLabeledTextField(content);
    FormStyle::StyleField(passwordTextField_, QString(), QStringLiteral("passwordTextField"), true);
    passwordTextField_->SetPlaceholder(Text(Settings::PasswordPlaceholder));
    passwordTextField_->setFixedHeight(Settings::FieldHeight);

    rememberMeButton_ = new Views::SelectableButton(content);
    rememberMeButton_->setObjectName(QStringLiteral("rememberMeButton"));
    rememberMeButton_->setFlat(true);
    rememberMeButton_->setFixedSize(Settings::CheckBoxSize, Settings::CheckBoxSize);
    rememberMeButton_->setIconSize(QSize(Settings::CheckBoxSize, Settings::CheckBoxSize));
    rememberMeButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    rememberMeButton_->setCursor(Qt::PointingHandCursor);
    ShowRememberMe(false);
    rememberMeLabel_ = new QLabel(Text(Settings::RememberMeText), content);
    rememberMeLabel_->setObjectName(QStringLiteral("rememberMeLabel"));
    rememberMeLabel_->setFont(Platform::Font::Sized(rememberMeLabel_->font(), Settings::BodyFontSize));
    QPalette bodyPalette = rememberMeLabel_->palette();
    bodyPalette.setColor(QPalette::WindowText, QColor(Settings::TextColor));
    rememberMeLabel_->setPalette(bodyPalette);
    forgotPasswordButton_ = FormStyle::MakeLinkButton(Text(Settings::ForgotPasswordButtonTitle),
                                                      QStringLiteral("forgotPasswordButton"), content);
    signInButton_ =
        FormStyle::MakePrimaryButton(Text(Settings::SignInButtonTitle), QStringLiteral("signInButton"), content);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(Settings::ScreenSideMargin, 70, Settings::ScreenSideMargin, 30);
    layout->setSpacing(0);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    layout->addWidget(jobvaneLabel_);
    layout->addSpacing(6);
    layout->addWidget(subtitle);
    layout->addSpacing(40);
    layout->addWidget(emailAddressTextField_);
    layout->addWidget(FormStyle::MakeUnderline(QStringLiteral("emailUnderline"), content));
    layout->addSpacing(16);
    layout->addWidget(passwordTextField_);
    layout->addWidget(FormStyle::MakeUnderline(QStringLiteral("passwordUnderline"), content));
    layout->addSpacing(18);
    auto* options = new QHBoxLayout;
    options->setSpacing(8);
    options->addWidget(rememberMeButton_);
    options->addWidget(rememberMeLabel_);
    options->addStretch(1);
    options->addWidget(forgotPasswordButton_);
    layout->addLayout(options);
    layout->addSpacing(36);
    layout->addWidget(signInButton_);
    layout->addStretch(1);

    connect(signInButton_, &QPushButton::clicked, this, &LoginViewController::SignInButton_TouchUpInside);
    connect(forgotPasswordButton_, &QPushButton::clicked, this,
            &LoginViewController::ForgotPasswordButton_TouchUpInside);
    connect(rememberMeButton_, &QPushButton::clicked, this, &LoginViewController::RememberMeButton_TouchUpInside);
    SetView(view);
}

void LoginViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    SetUpView();
}

void LoginViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    // Typing starts with the e-mail address.
    if (!Platform::Responder::FirstResponder() || !View()->isAncestorOf(Platform::Responder::FirstResponder()))
        Platform::Responder::BecomeFirstResponder(emailAddressTextField_);
    if (!std::exchange(SessionEnded_, false)) return;
    // A flow of its own, which the end of the program waits for like any other: the alert's answer
    // (or its going with the window) ends it.
    DetachedTask::Start(TellSessionEndedAsync());
}

QCoro::Task<> LoginViewController::TellSessionEndedAsync() {
    co_await UiHelper::ShowAlertAsync(Text(Settings::SessionEndedMessage), this);
}

void LoginViewController::SetUpView() {
    emailAddressTextField_->SetFloatingLabelActiveTextColor(UiHelper::NeutralGrayColor());
    passwordTextField_->SetFloatingLabelActiveTextColor(UiHelper::NeutralGrayColor());
    connect(emailAddressTextField_, &QLineEdit::returnPressed, this,
            [this] { Platform::Responder::BecomeFirstResponder(passwordTextField_); });
    // On a phone Return only puts the keyboard away; at a desk, Return in the last field signs in,
    // as a click on Sign In would.
    connect(passwordTextField_, &QLineEdit::returnPressed, this, [this] {
        Platform::Responder::ResignFirstResponder(passwordTextField_);
        SignInButton_TouchUpInside();
    });
}

void LoginViewController::SignInButton_TouchUpInside() {
    // A press while the sign-in is on its way starts nothing, not even the reachability check.
    if (IsWriting(Text(Settings::SubmitWriteName))) return;
    if (CheckReachable()) DetachedTask::Start(SignInAsync());
}

void LoginViewController::ForgotPasswordButton_TouchUpInside() {
    auto* screen = Platform::Storyboard::FromName(Text(Settings::SignInStoryboard))
                       .InstantiateViewController(Text(Settings::ForgotPasswordViewControllerId));
    if (auto* navigation = GetNavigationController(); navigation && screen)
        navigation->PushViewController(screen, false);
    else
        delete screen;
}

void LoginViewController::RememberMeButton_TouchUpInside() { ShowRememberMe(!rememberMeButton_->IsSelected()); }

void LoginViewController::ShowRememberMe(bool selected) {
    const char* image = selected ? Settings::CheckedImageName : Settings::UncheckedImageName;
    rememberMeButton_->setIcon(QIcon(AppImages::Named(Text(image), Settings::CheckBoxSize)));
    rememberMeButton_->SetSelected(selected);
}

QCoro::Task<> LoginViewController::SignInAsync() {
    QPointer<LoginViewController> self(this);
    Helpers::UserSettings& settings = AppDelegate::Settings();
    // Any attempt forgets a remembered session first, so a failed one is not restored next launch,
    // and goes out without an earlier session's token: a refused password is not an ended session.
    settings.SetAccessToken(QStringLiteral(""));
    Core::TokenStore::SetSessionToken(QStringLiteral(""));

    const QString email = emailAddressTextField_->text();
    const QString password = passwordTextField_->text();
    QString message;
    if (!Core::Validator::ValidateEmail(email.trimmed(), message)) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }
    if (password.isEmpty()) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::PasswordEmptyMessage), this);
        co_return;
    }
    if (!Core::Validator::ValidatePassword(password.trimmed(), message)) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }

    // One sign-in per intent (with its password-change check), whatever started it: the button, or
    // Return in the password field. A Cancel of the sign-in aborts it and ends the hold (a retry is
    // then a new intent); the check after it cannot be cancelled, so the hold lasts until it answers.
    auto write = BeginAbortableWrite(Text(Settings::SubmitWriteName));
    if (!write) co_return;
    ShowLoader(true);
    // Sent as typed: the service, not the app, decides what a password may hold.
    auto result = co_await AppDelegate::AccountService().SignInAsync(email, password, CancellationSource());
    if (!self) co_return;
    write->KeepThroughCancel();
    ShowLoader(false);
    if (IsOperationCancelled()) {
        SetCancellationSource(Core::MakeCancellationSource());
        SetIsOperationCancelled(false);
        co_return;
    }
    if (!result.IsSuccess()) {
        // The user may try again as soon as the answer is in.
        write.reset();
        if (result.StatusCode() == 400)
            co_await UiHelper::ShowAlertAsync(Text(Settings::SignInRejectedMessage), this);
        else
            ShowErrorView();
        co_return;
    }

    // The token and every claim the app needs are checked before anything is stored, so an
    // unreadable token leaves no half-made session behind.
    const QString token = result.DataOrDefault();
    const auto claims = Core::TokenReader::ReadClaims(token);
    std::array<QString, 5> values;
    bool complete = claims.has_value();
    for (size_t k = 0; complete && k < ClaimTypes.size(); ++k) {
        const auto value = Core::TokenReader::FindClaim(*claims, Text(ClaimTypes[k]));
        if (value)
            values[k] = *value;
        else
            complete = false;
    }
    if (!complete) {
        write.reset();
        co_await UiHelper::ShowAlertAsync(Text(Settings::SignInUnreadableTokenMessage), this);
        co_return;
    }

    const bool remember = rememberMeButton_->IsSelected();
    // The check needs the session; nothing else of it is kept until the check has answered.
    Core::TokenStore::SetSessionToken(token);

    ShowLoader(true);
    // Not cancellable from the overlay.
    auto required = co_await AppDelegate::AccountService().IsPasswordChangeRequiredAsync(nullptr);
    if (!self) co_return;
    ShowLoader(false);
    if (IsOperationCancelled()) {
        SetCancellationSource(Core::MakeCancellationSource());
        SetIsOperationCancelled(false);
    }
    // A check that did not answer is a failure: an account that must change its password never
    // gets in because that one request failed, and nothing of the session is stored.
    if (!required.IsSuccess() || !required.Data()) {
        Core::TokenStore::SetSessionToken(QString());
        ShowErrorView();
        co_return;
    }

    settings.SetRememberMe(remember);
    settings.SetOrganizationId(values[0]);
    settings.SetUserDisplayName(values[1]);
    settings.SetThirdClaim(values[2]);
    settings.SetUserId(values[3]);
    settings.SetFifthClaim(values[4]);

    if (required.DataOrDefault()) {
        auto* reset =
            Platform::Storyboard::FromName(Text(Settings::SignInStoryboard))
                .InstantiateViewController<ResetPasswordViewController>(Text(Settings::ResetPasswordViewControllerId));
        if (!reset) co_return;
        reset->SetIsFirstSignIn(true);
        if (auto* navigation = GetNavigationController())
            navigation->PushViewController(reset, false);
        else
            delete reset;
        co_return;
    }
    // Without remember-me the session lives in memory only. With it, the token is stored only
    // once no password change is outstanding, so quitting at the first-password screen cannot
    // skip the change at the next launch.
    if (remember) {
        settings.SetAccessToken(token);
        // The keyring answers (or is given up on) within its own bound; only then is it known
        // whether the session outlives the app, and the user hears it once if it does not.
        auto& credentials = Platform::CredentialStore::Shared();
        ShowLoader(true);
        co_await credentials.FlushAsync();
        if (!self) co_return;
        ShowLoader(false);
        if (Platform::CredentialStore::Shared().IsMemoryOnly()) {
            co_await UiHelper::ShowAlertAsync(Text(Settings::RememberMeNotKeptMessage), this);
            if (!self) co_return;
        }
    }
    OpenHome();
}

void LoginViewController::OpenHome() {
    auto* tabs = qobject_cast<Platform::TabBarController*>(
        Platform::Storyboard::FromName(Text(Settings::HomeStoryboard)).InstantiateInitialViewController());
    if (!tabs) return;
    tabs->SetSelectedIndex(Settings::HomeTabIndex);
    auto* navigation = new Platform::NavigationController(tabs);
    navigation->SetNavigationBarHidden(true);
    SetRootViewController(navigation);
}

QCoro::Task<> LoginViewController::RetryAfterError() { co_await SignInAsync(); }

QCoro::Task<> LoginViewController::RetryAfterNoInternet() { co_await SignInAsync(); }

} // namespace Jobvane::iOS::ViewControllers

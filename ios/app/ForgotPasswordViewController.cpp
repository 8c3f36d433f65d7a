/*
 * Shows one screen with two faces, the e-mail form and the link-sent message, by building both
 * sets of widgets at once and switching their visibility. A press goes through
 * SubmitButton_TouchUpInside to SubmitAsync, which validates the address, asks for the e-mail and
 * on success calls ShowLinkSentState. The submit button's title is the only record of which face
 * is showing, and the handler reads it to choose between sending and leaving. A failed answer
 * leads to the error view, and both retries run SubmitAsync without passing through the handler.
 */
#include "ios/app/ForgotPasswordViewController.h"

#include "core/helpers/BusyGuard.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

ForgotPasswordViewController::ForgotPasswordViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = true, .DismissKeyboardOnTap = true});
}

void ForgotPasswordViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    // The widgets get content as their parent, which owns them; the members are QPointers and turn
    // null once the widgets are destroyed.
    backButton_ = FormStyle::MakeBackButton(QStringLiteral("backButton"), content);
    forgotPasswordLabel_ =
        FormStyle::MakeHeading(Text(Settings::ForgotPasswordHeading), QStringLiteral("forgotPasswordLabel"), content);
    emailAddressImage_ = FormStyle::MakeImageView(Text(Settings::EmailImageName), Settings::IconSize,
                                                  QStringLiteral("emailAddressImage"), content);
    emailAddressTextField_ = new QLineEdit(content);
    FormStyle::StyleField(emailAddressTextField_, Text(Settings::EmailPlaceholder),
                          QStringLiteral("emailAddressTextField"), false);
    EmailUnderline_ = FormStyle::MakeUnderline(QStringLiteral("emailAddressUnderline"), content);
    successImage_ = FormStyle::MakeImageView(Text(Settings::SuccessImageName), Settings::SuccessImageSize,
                                             QStringLiteral("successImage"), content);
    resetPasswordLabel_ =
        FormStyle::MakeHeading(Text(Settings::LinkSentHeading), QStringLiteral("resetPasswordLabel"), content);
    verificationLinkSentLabel_ = FormStyle::MakeBodyLabel(Text(Settings::VerificationLinkSentText),
                                                          QStringLiteral("verificationLinkSentLabel"), content);
    resetPasswordDescriptionLabel_ = FormStyle::MakeBodyLabel(Text(Settings::ResetPasswordDescriptionText),
                                                              QStringLiteral("resetPasswordDescriptionLabel"), content);
    submitButton_ =
        FormStyle::MakePrimaryButton(Text(Settings::SendLinkButtonTitle), QStringLiteral("submitButton"), content);

    auto* layout = new QVBoxLayout(content);
    // The body's own left margin of 10 makes up what is taken off here, so only the back button
    // sits further left than the form.
    layout->setContentsMargins(Settings::ScreenSideMargin - 10, 20, Settings::ScreenSideMargin, 30);
    layout->setSpacing(0);
    layout->addWidget(backButton_, 0, Qt::AlignLeft);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 60, 0, 0);
    body->setSpacing(0);
    // Both faces share this column. Hidden widgets take no room but the fixed spacings stay: on
    // the form, the heading and the e-mail row are 20 + 10 + 6 + 30 = 66 apart, and once the link
    // is sent 30 + 44 = 74 lies between the description and the button.
    body->addWidget(forgotPasswordLabel_);
    body->addWidget(successImage_, 0, Qt::AlignHCenter);
    body->addSpacing(20);
    body->addWidget(resetPasswordLabel_);
    body->addSpacing(10);
    body->addWidget(verificationLinkSentLabel_);
    body->addSpacing(6);
    body->addWidget(resetPasswordDescriptionLabel_);
    body->addSpacing(30);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(emailAddressImage_, 0, Qt::AlignVCenter);
    // The stretch gives the field all the width the icon leaves.
    row->addWidget(emailAddressTextField_, 1);
    body->addLayout(row);
    body->addWidget(EmailUnderline_);
    body->addSpacing(44);
    body->addWidget(submitButton_);
    body->addStretch(1);
    layout->addLayout(body, 1);

    // The screen opens on its form.
    for (QWidget* sent : QList<QWidget*>{successImage_.data(), resetPasswordLabel_.data(),
                                         verificationLinkSentLabel_.data(), resetPasswordDescriptionLabel_.data()})
        sent->setHidden(true);

    connect(backButton_, &QPushButton::clicked, this, &ForgotPasswordViewController::BackButton_TouchUpInside);
    connect(submitButton_, &QPushButton::clicked, this, &ForgotPasswordViewController::SubmitButton_TouchUpInside);
    SetView(view);
}

void ForgotPasswordViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // At a desk, Return in the form's only field sends it, as a click on its button would.
    connect(emailAddressTextField_, &QLineEdit::returnPressed, this, [this] {
        // Focus is given up before the submit, so the field is no longer the active input when an
        // alert or the other face appears.
        Platform::Responder::ResignFirstResponder(emailAddressTextField_);
        SubmitButton_TouchUpInside();
    });
}

void ForgotPasswordViewController::BackButton_TouchUpInside() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void ForgotPasswordViewController::SubmitButton_TouchUpInside() {
    // Once the link is sent the button only leaves the screen: that needs no connection, and a
    // no-internet retry from here would send a second e-mail.
    if (submitButton_->text() == Text(Settings::LinkSentButtonTitle)) {
        if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
        return;
    }
    // A press while the link is asked for starts nothing, not even the reachability check.
    if (IsWriting(Text(Settings::SubmitWriteName)) || !CheckReachable()) return;
    // Started detached because a button's slot cannot await the coroutine.
    DetachedTask::Start(SubmitAsync());
}

QCoro::Task<> ForgotPasswordViewController::SubmitAsync() {
    // A call within the busy window ends without a message. This holds for retries as well, since
    // they come straight here.
    if (Core::BusyGuard::IsBusy(Settings::SubmitGuardMs)) co_return;
    // Only the local copy is trimmed; the field keeps what was typed.
    const QString email = emailAddressTextField_->text().trimmed();
    QString message;
    if (!Core::Validator::ValidateEmail(email, message)) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }
    // The handler's CheckReachable does not cover a retry, and the connection can drop after it,
    // so the host is tested again before a write is opened.
    if (!IsHostReachable()) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::ForgotNoConnectionMessage), this);
        co_return;
    }
    // One e-mail per intent, however long its request takes (the busy window above is shorter), until
    // its answer is in or a Cancel aborts it (a retry is then a new intent).
    auto write = BeginAbortableWrite(Text(Settings::SubmitWriteName));
    // An empty write means none could be opened, so no request is sent.
    if (!write) co_return;
    // The lambda may hold email by reference, because the coroutine's frame outlives the awaited
    // request.
    auto result = co_await RequestAsync(
        [&](auto source) { return AppDelegate::AccountService().ForgotPasswordAsync(email, source); });
    // No result means there is no answer to show, so the form stays as it is. The write is held
    // until the coroutine returns, which follows at once because nothing below awaits.
    if (!result) co_return;
    if (result->IsSuccess())
        ShowLinkSentState(true);
    else
        ShowErrorView();
}

// One flag drives both groups in opposite directions, so form and message cannot show together.
// The submit button is in neither group, because both faces use it.
void ForgotPasswordViewController::ShowLinkSentState(bool sent) {
    for (QWidget* form :
         QList<QWidget*>{forgotPasswordLabel_.data(), emailAddressTextField_.data(), emailAddressImage_.data()})
        form->setHidden(sent);
    // The field's underline goes with the field.
    EmailUnderline_->setHidden(sent);
    for (QWidget* done : QList<QWidget*>{successImage_.data(), resetPasswordLabel_.data(),
                                         verificationLinkSentLabel_.data(), resetPasswordDescriptionLabel_.data()})
        done->setHidden(!sent);
    // This title also changes what the button does: the handler compares it on the next press and
    // pops the screen instead of sending again.
    submitButton_->setText(Text(Settings::LinkSentButtonTitle));
}

// The address is read from the field again, so an edit made since the failure counts.
QCoro::Task<> ForgotPasswordViewController::RetryAfterError() { co_await SubmitAsync(); }

QCoro::Task<> ForgotPasswordViewController::RetryAfterNoInternet() { co_await SubmitAsync(); }

} // namespace Jobvane::iOS::ViewControllers

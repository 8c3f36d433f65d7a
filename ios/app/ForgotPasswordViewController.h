#pragma once
#include "ios/app/BaseViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The screen on which a user who forgot the password asks for a reset link by e-mail. On success
// it shows that the link was sent, and its button leads back to sign-in.
class ForgotPasswordViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ForgotPasswordViewController(QObject* parent = nullptr);

    // Outlets.
    QPushButton* backButton() const { return backButton_; }
    QLabel* emailAddressImage() const { return emailAddressImage_; }
    QLineEdit* emailAddressTextField() const { return emailAddressTextField_; }
    QLabel* forgotPasswordLabel() const { return forgotPasswordLabel_; }
    QLabel* resetPasswordDescriptionLabel() const { return resetPasswordDescriptionLabel_; }
    QLabel* resetPasswordLabel() const { return resetPasswordLabel_; }
    QPushButton* submitButton() const { return submitButton_; }
    QLabel* successImage() const { return successImage_; }
    QLabel* verificationLinkSentLabel() const { return verificationLinkSentLabel_; }

    void BackButton_TouchUpInside();
    void SubmitButton_TouchUpInside();
    QCoro::Task<> SubmitAsync();
    void ShowLinkSentState(bool sent);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    // Both send the link again.
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    QPointer<QPushButton> backButton_;
    QPointer<QLabel> emailAddressImage_;
    QPointer<QLineEdit> emailAddressTextField_;
    QPointer<QLabel> forgotPasswordLabel_;
    QPointer<QLabel> resetPasswordDescriptionLabel_;
    QPointer<QLabel> resetPasswordLabel_;
    QPointer<QPushButton> submitButton_;
    QPointer<QLabel> successImage_;
    QPointer<QLabel> verificationLinkSentLabel_;
    QPointer<QWidget> EmailUnderline_;
};

} // namespace Jobvane::iOS::ViewControllers

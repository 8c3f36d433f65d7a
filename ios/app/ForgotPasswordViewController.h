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

    QWidget* NoInternetView() const { return NoInternetView_; }
    QWidget* ErrorView() const { return ErrorView_; }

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
    void ShowErrorView();
    void ShowNoInternetView();
    QCoro::Task<> RetryAfterError();
    QCoro::Task<> RetryAfterNoInternet();
    void OnOperationCancelled(QObject* sender);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;

private:
    QPointer<QWidget> NoInternetView_;
    QPointer<QWidget> ErrorView_;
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
    bool DismissTapAdded_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

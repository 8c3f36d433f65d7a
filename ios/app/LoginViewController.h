#pragma once
#include "ios/app/BaseViewController.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "ios/app/Views/SelectableButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The sign-in screen: e-mail, password and remember-me. A sign-in checks the input, asks the
// account service for a token, keeps the session, and opens either the first-password screen or
// the tab interface.
class LoginViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit LoginViewController(QObject* parent = nullptr);

    // Outlets.
    Views::FloatLabeledTextField* emailAddressTextField() const { return emailAddressTextField_; }
    QPushButton* forgotPasswordButton() const { return forgotPasswordButton_; }
    QLabel* jobvaneLabel() const { return jobvaneLabel_; }
    Views::FloatLabeledTextField* passwordTextField() const { return passwordTextField_; }
    Views::SelectableButton* rememberMeButton() const { return rememberMeButton_; }
    QLabel* rememberMeLabel() const { return rememberMeLabel_; }
    QPushButton* signInButton() const { return signInButton_; }

    // Actions.
    void SignInButton_TouchUpInside();
    void ForgotPasswordButton_TouchUpInside();
    void RememberMeButton_TouchUpInside();

    // Set before the screen appears when the back-end ended the session: the screen says so once
    // as it comes into view.
    bool SessionEnded() const { return SessionEnded_; }
    void SetSessionEnded(bool ended) { SessionEnded_ = ended; }

    void SetUpView();
    QCoro::Task<> SignInAsync();
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;

private:
    QCoro::Task<> TellSessionEndedAsync();
    void ShowRememberMe(bool selected);
    void OpenHome();

    QPointer<Views::FloatLabeledTextField> emailAddressTextField_;
    QPointer<QPushButton> forgotPasswordButton_;
    QPointer<QLabel> jobvaneLabel_;
    QPointer<Views::FloatLabeledTextField> passwordTextField_;
    QPointer<Views::SelectableButton> rememberMeButton_;
    QPointer<QLabel> rememberMeLabel_;
    QPointer<QPushButton> signInButton_;
    bool SessionEnded_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

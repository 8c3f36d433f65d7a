#pragma once
#include "ios/app/BaseViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The screen on which a user chooses a new password, in one of two modes fixed by its opener:
// after a reset link (the link's two values go with the password; success shows a done state
// that leads to sign-in), or at a first sign-in (the password alone; success opens the app).
class ResetPasswordViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ResetPasswordViewController(QObject* parent = nullptr);
    QString LinkValue1() const { return LinkValue1_; }
    void SetLinkValue1(QString value) { LinkValue1_ = std::move(value); }
    QString LinkValue2() const { return LinkValue2_; }
    void SetLinkValue2(QString value) { LinkValue2_ = std::move(value); }
    bool IsFirstSignIn() const { return IsFirstSignIn_; }
    void SetIsFirstSignIn(bool firstSignIn) { IsFirstSignIn_ = firstSignIn; }

    // Outlets.
    QLineEdit* confirmPasswordTextField() const { return confirmPasswordTextField_; }
    QLineEdit* newPasswordTextField() const { return newPasswordTextField_; }
    QLabel* passwordChangedLabel() const { return passwordChangedLabel_; }
    QLabel* passwordIconImage() const { return passwordIconImage_; }
    QWidget* passwordUnderlineView() const { return passwordUnderlineView_; }
    QLabel* resetPasswordIconImage() const { return resetPasswordIconImage_; }
    QLabel* resetPasswordLabel() const { return resetPasswordLabel_; }
    QLabel* resetPasswordSuccessImage() const { return resetPasswordSuccessImage_; }
    QLabel* resetPasswordSuccessLabel() const { return resetPasswordSuccessLabel_; }
    QWidget* resetPasswordUnderlineView() const { return resetPasswordUnderlineView_; }
    QPushButton* submitButton() const { return submitButton_; }

    void SubmitButton_TouchUpInside();
    QCoro::Task<> SubmitAsync();
    QCoro::Task<> SubmitFirstSignInAsync();
    void ShowResetDoneState(bool done);
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

protected:
    void LoadView() override;
    void ViewDidLoad() override;

private:
    // Steps shared by both flows: the new password's check and the match with its confirmation.
    QCoro::Task<bool> ValidateAsync(QString mismatchMessage);
    QCoro::Task<> SubmitForModeAsync();
    // The sign-in screen becomes the window's root in place of this one.
    void GoToSignIn();

    QString LinkValue1_;
    QString LinkValue2_;
    bool IsFirstSignIn_ = false;
    QPointer<QLineEdit> confirmPasswordTextField_;
    QPointer<QLineEdit> newPasswordTextField_;
    QPointer<QLabel> passwordChangedLabel_;
    QPointer<QLabel> passwordIconImage_;
    QPointer<QWidget> passwordUnderlineView_;
    QPointer<QLabel> resetPasswordIconImage_;
    QPointer<QLabel> resetPasswordLabel_;
    QPointer<QLabel> resetPasswordSuccessImage_;
    QPointer<QLabel> resetPasswordSuccessLabel_;
    QPointer<QWidget> resetPasswordUnderlineView_;
    QPointer<QPushButton> submitButton_;
};

} // namespace Jobvane::iOS::ViewControllers

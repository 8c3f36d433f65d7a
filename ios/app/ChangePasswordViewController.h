#pragma once
#include "ios/app/BaseViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The screen on which a signed-in user replaces the password: the current one, the new one and the
// new one again. A successful save goes back to the profile.
class ChangePasswordViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ChangePasswordViewController(QObject* parent = nullptr);

    QWidget* NoInternetView() const { return NoInternetView_; }
    QWidget* ErrorView() const { return ErrorView_; }

    // Outlets.
    QPushButton* BackButton() const { return BackButton_; }
    QLineEdit* ConfirmPasswordTextField() const { return ConfirmPasswordTextField_; }
    QLineEdit* CurrentPasswordTextField() const { return CurrentPasswordTextField_; }
    QLineEdit* NewPasswordTextField() const { return NewPasswordTextField_; }
    QPushButton* SaveChangesButton() const { return SaveChangesButton_; }

    void BackButton_TouchUpInside();
    void SaveChangesButton_TouchUpInside();
    QCoro::Task<> SaveChangesAsync();
    void ShowErrorView();
    void ShowNoInternetView();
    QCoro::Task<> RetryAfterError();
    QCoro::Task<> RetryAfterNoInternet();
    void OnOperationCancelled(QObject* sender);

protected:
    void LoadView() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;

private:
    QPointer<QWidget> NoInternetView_;
    QPointer<QWidget> ErrorView_;
    QPointer<QPushButton> BackButton_;
    QPointer<QLineEdit> ConfirmPasswordTextField_;
    QPointer<QLineEdit> CurrentPasswordTextField_;
    QPointer<QLineEdit> NewPasswordTextField_;
    QPointer<QPushButton> SaveChangesButton_;
    bool AppearedBefore_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

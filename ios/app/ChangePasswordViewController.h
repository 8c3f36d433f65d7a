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

    // Outlets.
    QPushButton* BackButton() const { return BackButton_; }
    QLineEdit* ConfirmPasswordTextField() const { return ConfirmPasswordTextField_; }
    QLineEdit* CurrentPasswordTextField() const { return CurrentPasswordTextField_; }
    QLineEdit* NewPasswordTextField() const { return NewPasswordTextField_; }
    QPushButton* SaveChangesButton() const { return SaveChangesButton_; }

    void BackButton_TouchUpInside();
    void SaveChangesButton_TouchUpInside();
    QCoro::Task<> SaveChangesAsync();

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    // Both save again.
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    QPointer<QPushButton> BackButton_;
    QPointer<QLineEdit> ConfirmPasswordTextField_;
    QPointer<QLineEdit> CurrentPasswordTextField_;
    QPointer<QLineEdit> NewPasswordTextField_;
    QPointer<QPushButton> SaveChangesButton_;
};

} // namespace Jobvane::iOS::ViewControllers

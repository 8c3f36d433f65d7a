#pragma once
// The signed-in user changes their name, contact number, preferred time zone and the two
// notification preferences. The profile screen hands over the profile it loaded (the two check
// boxes edit that record in place); this screen loads only the time zones. A save sends the new
// profile, then asks for a fresh access token; only when both succeed do the session token, the
// stored token and the display name change, and the screen goes back.
#include "core/models/TimeZoneItem.h"
#include "core/models/UserProfile.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Helpers/PickerItem.h"
#include "platform/ImageView.h"
#include "platform/PickerView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Jobvane::iOS::ViewControllers {

class ProfileEditViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit ProfileEditViewController(QObject* parent = nullptr);

    // Set before the screen loads.
    const std::shared_ptr<Core::UserProfile>& Profile() const { return Profile_; }
    void SetProfile(std::shared_ptr<Core::UserProfile> profile) { Profile_ = std::move(profile); }

    Platform::PickerView* TimeZonePicker() const { return TimeZonePicker_; }
    const std::shared_ptr<QList<Helpers::PickerItem>>& TimeZoneItems() const { return TimeZoneItems_; }
    // The zone a save sends: the profile's own until the user picks one.
    QString ChosenTimeZoneId() const { return ChosenTimeZoneId_; }

    // Outlets.
    QPushButton* BackButton() const { return BackButton_; }
    QLineEdit* ContactTextField() const { return ContactTextField_; }
    QLabel* DateLabel() const { return DateLabel_; }
    Platform::ImageView* MyProfile() const { return MyProfile_; }
    QLineEdit* NameTextField() const { return NameTextField_; }
    QLabel* preferredTimezoneErrorLabel() const { return preferredTimezoneErrorLabel_; }
    QPushButton* SaveButton() const { return SaveButton_; }
    QPushButton* sendEmailNotificationCheckboxButton() const { return sendEmailNotificationCheckboxButton_; }
    QLabel* sendEmailNotificationLabel() const { return sendEmailNotificationLabel_; }
    QPushButton* sendInAppNotificationCheckboxButton() const { return sendInAppNotificationCheckboxButton_; }
    QLabel* sendInAppNotificationLabel() const { return sendInAppNotificationLabel_; }
    QLineEdit* timezoneTextField() const { return timezoneTextField_; }

    void BackBtn_TouchedUp();
    void SaveBtn_TouchedUp();
    void SendEmailNotificationButton_TouchUpInside();
    void SendInAppNotificationButton_TouchUpInside();

    QCoro::Task<> LoadTimeZonesAsync();
    void BindTimeZones(const QList<Core::TimeZoneItem>& items);
    void SelectTimeZone(const QString& id);
    void TimeZoneDoneTapped();
    void TimeZoneEditingEnded();
    QCoro::Task<> SaveProfileAsync();
    void SetEmailNotificationCheck(bool on);
    void SetInAppNotificationCheck(bool on);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // What the error view's retry repeats: the action that failed or was cancelled last.
    enum class RetryAction { None, LoadTimeZones, Save };

    void SetCheck(QPushButton* box, QLabel* label, bool on);

    std::shared_ptr<Core::UserProfile> Profile_;
    std::shared_ptr<QList<Helpers::PickerItem>> TimeZoneItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    QString ChosenTimeZoneId_;
    RetryAction Retry_ = RetryAction::None;

    QPointer<Platform::PickerView> TimeZonePicker_;
    QPointer<QPushButton> BackButton_;
    QPointer<QLineEdit> ContactTextField_;
    QPointer<QLabel> DateLabel_;
    QPointer<Platform::ImageView> MyProfile_;
    QPointer<QLineEdit> NameTextField_;
    QPointer<QLabel> preferredTimezoneErrorLabel_;
    QPointer<QPushButton> SaveButton_;
    QPointer<QPushButton> sendEmailNotificationCheckboxButton_;
    QPointer<QLabel> sendEmailNotificationLabel_;
    QPointer<QPushButton> sendInAppNotificationCheckboxButton_;
    QPointer<QLabel> sendInAppNotificationLabel_;
    QPointer<QLineEdit> timezoneTextField_;
};

} // namespace Jobvane::iOS::ViewControllers

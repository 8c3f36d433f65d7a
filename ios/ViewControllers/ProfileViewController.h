#pragma once
// A user's profile: picture, name, e-mail, contact number, date, time zone and notification
// preference. As the Profile tab it shows the signed-in user with buttons to change the password,
// edit the profile, change the picture and sign out; opened for another person (IsOtherUser and
// UserId set before the push, by identifier through setProperty) it shows the same content read-only
// with a back button. Every appearance reloads the profile and the notifications badge.
#include "core/models/UserProfile.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Views/AddMediaView.h"
#include "ios/app/Views/CardView.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/LayoutConstraint.h"
#include "platform/PopUpOverlay.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>

class QLabel;
class QPushButton;

namespace Jobvane::iOS::ViewControllers {

class ProfileViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString UserId READ UserId WRITE SetUserId)
    Q_PROPERTY(bool IsOtherUser READ IsOtherUser WRITE SetIsOtherUser)
public:
    explicit ProfileViewController(QObject* parent = nullptr);

    // Whose profile is loaded: the signed-in user's unless an opener replaces it before the push.
    QString UserId() const { return UserId_; }
    void SetUserId(QString userId) { UserId_ = std::move(userId); }
    // Another person's profile; read when the view loads.
    bool IsOtherUser() const { return IsOtherUser_; }
    void SetIsOtherUser(bool other) { IsOtherUser_ = other; }
    // The profile of the last successful load; the edit screen is handed this object.
    const std::shared_ptr<Core::UserProfile>& Profile() const { return Profile_; }
    QString PictureOwnerId() const { return PictureOwnerId_; }
    bool LoadPictureOnBind() const { return LoadPictureOnBind_; }
    bool UploadStarted() const { return UploadStarted_; }
    Views::AddMediaView* MediaPopUp() const { return MediaPopUp_; }
    Platform::PopUpOverlay* PopUpOverlay() const { return PopUpOverlay_; }

    // Outlets.
    QPushButton* BackButton() const { return BackButton_; }
    Platform::LayoutConstraint* BackButtonWidthConstraint() const { return BackButtonWidthConstraint_; }
    QPushButton* ChangePasswordButton() const { return ChangePasswordButton_; }
    QLabel* ContactLabel() const { return ContactLabel_; }
    QWidget* container() const { return container_; }
    QLabel* DateLabel() const { return DateLabel_; }
    // The picture's button (EditProfileImageBtnClick).
    QPushButton* EditProfileButton() const { return EditProfileButton_; }
    QLabel* EmailLabel() const { return EmailLabel_; }
    QPushButton* LogoutButton() const { return LogoutButton_; }
    Views::CardView* MyCardView() const { return MyCardView_; }
    Platform::ImageView* MyprfileImage() const { return MyprfileImage_; }
    QLabel* NameLabel() const { return NameLabel_; }
    QLabel* notificationPrefrenceTextField() const { return notificationPrefrenceTextField_; }
    // The edit screen's button (EditProfileBtn_TouchedUp).
    QPushButton* ProfileEditButton() const { return ProfileEditButton_; }
    QLabel* profileLabel() const { return profileLabel_; }
    QLabel* timeZoneTextField() const { return timeZoneTextField_; }
    QLabel* TitleLabel() const { return TitleLabel_; }
    Platform::LayoutConstraint* TitleLabelLeadingConstraint() const { return TitleLabelLeadingConstraint_; }

    void BackButton_TouchUpInside();
    void ChangePasswordButton_TouchUpInside();
    void EditProfileBtn_TouchedUp();
    void LogoutBtn_TouchedUp();
    void EditProfileImageBtnClick();

    QCoro::Task<> LoadProfileAsync();
    QCoro::Task<> LoadUnreadCountAsync();
    void BindProfile();
    void ReloadProfile();

    // The picture change.
    void CloseMediaPopUp();
    void OnImagePicked(const Platform::Image& image);
    void OnImageCropped(const Platform::Image& image);
    QCoro::Task<> UploadProfilePictureAsync(Platform::Image image);
    QCoro::Task<> ShowPictureFromUrlAsync(QString address);

    // The centred square of the image, at the image's own scale.
    static Platform::Image CropToSquare(const Platform::Image& image);
    // The picture at an absolute http(s) address, fetched in one plain request without a cache or
    // a token; a null image when it cannot be fetched or decoded, or for any other text.
    static QCoro::Task<Platform::Image> ImageFromUrlAsync(QString address);
    // One of the four preference texts for the two flags.
    static QString NotificationPreferenceText(bool email, bool inApp);

    void OnOperationCancelled(QObject* sender);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    void ShowProfileErrorView();
    void SetContentVisible(bool visible);

    QString UserId_;
    bool IsOtherUser_ = false;
    std::shared_ptr<Core::UserProfile> Profile_;
    bool ErrorShown_ = false;
    bool ProfileLoading_ = false;
    QString PictureOwnerId_;
    bool LoadPictureOnBind_ = true;
    bool UploadStarted_ = false;
    // Each picture fetch has a number; an older fetch that answers late does not replace a newer one.
    quint64 PictureTicket_ = 0;
    QPointer<Views::AddMediaView> MediaPopUp_;
    QPointer<Platform::PopUpOverlay> PopUpOverlay_;

    QPointer<QPushButton> BackButton_;
    QPointer<Platform::LayoutConstraint> BackButtonWidthConstraint_;
    QPointer<QPushButton> ChangePasswordButton_;
    QPointer<QLabel> ContactLabel_;
    QPointer<QWidget> container_;
    // The control of the content that had the keyboard when the content went away for a reload.
    QPointer<QWidget> KeyboardInContent_;
    QPointer<QLabel> DateLabel_;
    QPointer<QPushButton> EditProfileButton_;
    QPointer<QLabel> EmailLabel_;
    QPointer<QPushButton> LogoutButton_;
    QPointer<Views::CardView> MyCardView_;
    QPointer<Platform::ImageView> MyprfileImage_;
    QPointer<QLabel> NameLabel_;
    QPointer<QLabel> notificationPrefrenceTextField_;
    QPointer<QPushButton> ProfileEditButton_;
    QPointer<QLabel> profileLabel_;
    QPointer<QLabel> timeZoneTextField_;
    QPointer<QLabel> TitleLabel_;
    QPointer<Platform::LayoutConstraint> TitleLabelLeadingConstraint_;
};

} // namespace Jobvane::iOS::ViewControllers

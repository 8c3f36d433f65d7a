/*
 * Shows one user's profile and, on the signed-in user's own, leads to editing, password change,
 * picture upload and sign-out. An appearance with the host reachable starts two independent tasks,
 * one for the profile and one for the unread count; the profile goes into Profile_ and from there
 * through BindProfile to the labels. A picked image passes a crop screen, a square cut, a size
 * check and a resize before it is uploaded, and is then loaded back from the address in the
 * answer. Load and upload share one overlay, and ProfileLoading_, UploadStarted_ and ErrorShown_
 * settle which of them takes it down.
 */
#include "ios/ViewControllers/ProfileViewController.h"

#include "core/CoreSettings.h"
#include "core/api/ApiClientFactory.h"
#include "core/api/TokenStore.h"
#include "core/helpers/TextFormat.h"
#include "core/services/AccountService.h"
#include "core/services/JobvaneService.h"
#include "core/services/NotificationService.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/Views/ElidedLabel.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/CropImageController.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/ImageResources.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/AddMediaView.h"
#include "ios/app/Views/CardView.h"
#include "platform/ImageView.h"
#include "platform/LayoutConstraint.h"
#include "platform/NavigationController.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/RemoteImageLoader.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TabBarItem.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::ViewControllers {

using Helpers::ImageFileHelpers;
using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

QLabel* Caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(Text(text), parent);
    label->setFont(UiHelper::FontFace1(Settings::ProfileCaptionFontSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(UiHelper::SecondaryTextColor().name()));
    return label;
}

QLabel* Value(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Profile texts are shown as they are; with the label's automatic format a name containing
    // tags could be rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(UiHelper::FontFace1(Settings::ProfileValueFontSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::TextColor)));
    label->setWordWrap(true);
    // A long unbroken text (an e-mail address) is cut at the card's edge instead of widening the
    // screen past the window.
    label->setMinimumWidth(1);
    return label;
}

// A value of one line that, when the screen is narrower than it, ends in an ellipsis with the
// whole of it in the tooltip; never cut at the edge, nor scrolled to its end as a field would.
Views::ElidedLabel* OneLineValue(const QString& name, QWidget* parent) {
    auto* label = new Views::ElidedLabel(parent);
    label->setObjectName(name);
    label->setFont(UiHelper::FontFace1(Settings::ProfileValueFontSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::TextColor)));
    return label;
}

QPushButton* OutlineButton(const char* title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(Text(title), parent);
    button->setObjectName(name);
    button->setMinimumHeight(Settings::PlainFieldHeight);
    button->setFont(UiHelper::FontFace1(Settings::ButtonFontSize));
    const QString blue = UiHelper::LinkBlueColor().name();
    // One argument fills both places of %1, so title and border share the same blue.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid %1; border-radius: 6px; }")
            .arg(blue));
    return button;
}
} // namespace

ProfileViewController::ProfileViewController(QObject* parent)
    : BaseViewController(parent), UserId_(AppDelegate::Settings().UserId()) {
    // A cancel does not bring up the base class's error view here; OnOperationCancelled shows this
    // screen's own variant, which sits lower.
    SetScreenTraits({.AvoidsKeyboard = false, .DismissKeyboardOnTap = false, .ErrorViewOnCancel = false});
    SetTitle(Text(Settings::ProfileTabTitle));
    GetTabBarItem()->SetTitle(Text(Settings::ProfileTabTitle));
}

// Lays the screen out for the own profile. ViewDidLoad then widens the back button and hides the
// account buttons when it shows somebody else.
void ProfileViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    // The bar: a back button (0 points wide on the own profile) and the title after a leading space.
    auto* bar = new QWidget(content);
    bar->setObjectName(QStringLiteral("ProfileBar"));
    BackButton_ = FormStyle::MakeBackButton(QStringLiteral("BackButton"), bar, Text(Settings::ProfileBackButtonTitle));
    BackButton_->setFont(UiHelper::FontFace1(Settings::HeadingFontSize));
    // Kept in a member because ViewDidLoad sets another width for another user's profile.
    BackButtonWidthConstraint_ = Platform::LayoutConstraint::Size(BackButton_, Platform::LayoutAttribute::Width,
                                                                  Settings::ProfileOwnBackButtonWidth);
    // The gap before the title is an empty widget rather than layout spacing, so that a constraint
    // can change its width later.
    auto* leading = new QWidget(bar);
    leading->setObjectName(QStringLiteral("TitleLeadingSpace"));
    TitleLabelLeadingConstraint_ =
        Platform::LayoutConstraint::Size(leading, Platform::LayoutAttribute::Width, Settings::ProfileOwnTitleLeading);
    TitleLabel_ = new QLabel(Text(Settings::ProfileTitle), bar);
    TitleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel_->setFont(UiHelper::FontFace2(Settings::ProfileTitleFontSize));
    TitleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::TextColor)));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->setSpacing(0);
    barLayout->addWidget(BackButton_);
    barLayout->addWidget(leading);
    barLayout->addWidget(TitleLabel_, 1);

    // The card: picture, its button, name and e-mail.
    MyCardView_ = new Views::CardView(content);
    MyCardView_->setObjectName(QStringLiteral("MyCardView"));
    MyprfileImage_ = new Platform::ImageView(MyCardView_);
    MyprfileImage_->setObjectName(QStringLiteral("MyprfileImage"));
    MyprfileImage_->setFixedSize(Settings::ProfilePictureSide, Settings::ProfilePictureSide);
    MyprfileImage_->SetContentMode(Platform::ImageView::ContentMode::ScaleAspectFill);
    // Stays until a download succeeds; a failed one leaves the image view as it is.
    MyprfileImage_->SetImage(Helpers::ImageResources::Named(Text(Settings::RemoteImagePlaceholderName)));
    EditProfileButton_ = FormStyle::MakeLinkButton(Text(Settings::ProfilePictureButtonTitle),
                                                   QStringLiteral("EditProfileButton"), MyCardView_);
    NameLabel_ = Value(QStringLiteral("NameLabel"), MyCardView_);
    NameLabel_->setFont(UiHelper::FontFace2(Settings::ProfileNameFontSize));
    // An address too long for the card ends in an ellipsis; the whole of it is in the tooltip.
    EmailLabel_ = new Views::ElidedLabel(MyCardView_);
    EmailLabel_->setObjectName(QStringLiteral("EmailLabel"));
    EmailLabel_->setFont(UiHelper::FontFace1(Settings::ProfileValueFontSize));
    EmailLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::TextColor)));
    profileLabel_ = new QLabel(MyCardView_);
    profileLabel_->setObjectName(QStringLiteral("profileLabel"));
    auto* cardLayout = new QHBoxLayout(MyCardView_);
    cardLayout->setContentsMargins(14, 14, 14, 14);
    cardLayout->setSpacing(14);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(MyprfileImage_, 0, Qt::AlignHCenter);
    pictureColumn->addWidget(EditProfileButton_, 0, Qt::AlignHCenter);
    cardLayout->addLayout(pictureColumn);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->addStretch(1);
    nameColumn->addWidget(NameLabel_);
    nameColumn->addWidget(EmailLabel_);
    nameColumn->addWidget(profileLabel_);
    nameColumn->addStretch(1);
    cardLayout->addLayout(nameColumn, 1);

    // The rows and the own profile's buttons.
    container_ = new QWidget(content);
    container_->setObjectName(QStringLiteral("container"));
    ContactLabel_ = Value(QStringLiteral("ContactLabel"), container_);
    DateLabel_ = Value(QStringLiteral("DateLabel"), container_);
    timeZoneTextField_ = OneLineValue(QStringLiteral("timeZoneTextField"), container_);
    notificationPrefrenceTextField_ = OneLineValue(QStringLiteral("notificationPrefrenceTextField"), container_);
    ProfileEditButton_ = FormStyle::MakePrimaryButton(Text(Settings::ProfileEditButtonTitle),
                                                      QStringLiteral("ProfileEditButton"), container_);
    ChangePasswordButton_ =
        OutlineButton(Settings::ProfileChangePasswordButtonTitle, QStringLiteral("ChangePasswordButton"), container_);
    // Sign Out is outside the rows, which hide while no profile is loaded: signing out needs none,
    // and the error and no-internet views leave it free.
    LogoutButton_ =
        FormStyle::MakeLinkButton(Text(Settings::ProfileLogoutButtonTitle), QStringLiteral("LogoutButton"), content);
    StateViewPresenter::KeepClear(LogoutButton_);
    auto* rows = new QVBoxLayout(container_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // The order here is the order on the screen. Plain and eliding labels are both held as
    // QWidget, and each line below a value is named after it: "ContactLabel" gives
    // "ContactLabelUnderline".
    const std::pair<const char*, QWidget*> pairs[] = {
        {Settings::ProfileContactCaption, ContactLabel_.data()},
        {Settings::ProfileDateCaption, DateLabel_.data()},
        {Settings::ProfileTimeZoneCaption, timeZoneTextField_.data()},
        {Settings::ProfileNotificationCaption, notificationPrefrenceTextField_.data()}};
    for (const auto& [caption, value] : pairs) {
        rows->addWidget(Caption(caption, container_));
        rows->addWidget(value);
        rows->addWidget(FormStyle::MakeUnderline(value->objectName() + QStringLiteral("Underline"), container_));
        rows->addSpacing(10);
    }
    rows->addSpacing(10);
    rows->addWidget(ProfileEditButton_);
    rows->addSpacing(10);
    rows->addWidget(ChangePasswordButton_);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(Settings::ScreenSideMargin - 10, 16, Settings::ScreenSideMargin - 10, 20);
    layout->setSpacing(14);
    layout->addWidget(bar);
    layout->addWidget(MyCardView_);
    layout->addWidget(container_);
    layout->addWidget(LogoutButton_, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(BackButton_, &QPushButton::clicked, this, &ProfileViewController::BackButton_TouchUpInside);
    connect(ChangePasswordButton_, &QPushButton::clicked, this,
            &ProfileViewController::ChangePasswordButton_TouchUpInside);
    connect(ProfileEditButton_, &QPushButton::clicked, this, &ProfileViewController::EditProfileBtn_TouchedUp);
    connect(EditProfileButton_, &QPushButton::clicked, this, &ProfileViewController::EditProfileImageBtnClick);
    connect(LogoutButton_, &QPushButton::clicked, this, &ProfileViewController::LogoutBtn_TouchedUp);
    SetView(view);
}

void ProfileViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // IsOtherUser_ has to be settled before the view loads, since the bar's widths, the title and
    // the hidden buttons are decided once, here.
    if (IsOtherUser_) {
        BackButtonWidthConstraint_->SetConstant(Settings::ProfileOtherBackButtonWidth);
        TitleLabelLeadingConstraint_->SetConstant(Settings::ProfileOtherTitleLeading);
        TitleLabel_->setText(Text(Settings::OtherProfileTitle));
        // These buttons act on the signed-in account, so they have no place on another user's
        // profile; the rows themselves stay.
        for (QPushButton* button :
             {LogoutButton_.data(), ChangePasswordButton_.data(), EditProfileButton_.data(), ProfileEditButton_.data()})
            button->hide();
    } else {
        // The tab's root has nothing to go back to.
        BackButton_->hide();
    }
    // Hidden until the first load binds a profile.
    SetContentVisible(false);
}

void ProfileViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    // Appearing happens repeatedly. Without the unique connection each appearance would add
    // another one, and a single cancel would run the slot several times. Qt can check uniqueness
    // because the slot is a member function, which it could not do for a lambda.
    connect(this, &BaseViewController::OperationCancelled, this, &ProfileViewController::OnOperationCancelled,
            Qt::UniqueConnection);
    // An error left from an earlier visit goes first; the reload below decides anew whether there
    // is one.
    if (ErrorView()) HideStateViews();
    if (IsHostReachable()) {
        // Old values are hidden while the new ones are on their way, so a changed profile is not
        // first seen in its former state.
        SetContentVisible(false);
        ReloadProfile();
    } else {
        ShowNoInternetView();
    }
}

void ProfileViewController::ViewWillDisappear(bool animated) {
    BaseViewController::ViewWillDisappear(animated);
    // A load or upload may still be running when the screen goes, and its own call that takes the
    // overlay down comes late, or not at all once the controller is destroyed.
    ShowLoader(false);
}

void ProfileViewController::SetContentVisible(bool visible) {
    // The keyboard on a control of the content (the button whose screen just closed) waits on the
    // screen while the content is away for a reload, and is back on that control when it shows
    // again; Qt would pass it on to the next control that stays (Sign Out).
    const QList<QWidget*> parts{MyCardView_.data(), container_.data()};
    QWidget* focused = QApplication::focusWidget();
    // When the content is hidden twice in a row, the second pass finds the focus on the view and
    // not inside a part, so the control remembered by the first pass is kept.
    if (!visible && focused && std::any_of(parts.begin(), parts.end(), [focused](QWidget* part) {
            return part && part->isAncestorOf(focused);
        })) {
        // The focus is moved before the parts are hidden, because Qt picks another control itself
        // as soon as a focused widget disappears.
        KeyboardInContent_ = focused;
        View()->setFocus(Qt::OtherFocusReason);
    }
    for (QWidget* part : parts)
        if (part) part->setVisible(visible);
    // The focus goes back only if it still rests on the view, meaning the user has not moved it
    // meanwhile, and if the remembered control can be seen.
    if (visible && KeyboardInContent_ && View()->hasFocus() && KeyboardInContent_->isVisible())
        KeyboardInContent_->setFocus(Qt::OtherFocusReason);
    // Forgotten even when the focus was not given back, so that a later showing does not pull it
    // to an outdated control.
    if (visible) KeyboardInContent_ = nullptr;
}

// Neither task waits for the other: a failed count leaves the profile alone, and a failed profile
// still lets the badge be updated.
void ProfileViewController::ReloadProfile() {
    DetachedTask::Start(LoadProfileAsync());
    DetachedTask::Start(LoadUnreadCountAsync());
}

// A cancel leads to the same view as a failed load, so the user can ask for the profile again. The
// cancelled load itself ends quietly in LoadProfileAsync.
void ProfileViewController::OnOperationCancelled(QObject* sender) {
    Q_UNUSED(sender);
    ShowProfileErrorView();
}

void ProfileViewController::ShowProfileErrorView() {
    ShowLoader(false);
    // Tells the next successful BindProfile to take the overlay down even while an upload is
    // running.
    ErrorShown_ = true;
    ShowErrorView();
    // The error view leaves the top of the screen free, and below it whatever it keeps clear.
    if (QWidget* error = ErrorView())
        for (auto* constraint : error->findChildren<Platform::LayoutConstraint*>(Qt::FindDirectChildrenOnly))
            if (constraint->Attribute() == Platform::LayoutAttribute::Top &&
                constraint->Constant() < Settings::ProfileErrorViewTop) {
                // The top margin is only ever raised: a smaller constant becomes
                // ProfileErrorViewTop, a larger one stays. The search is limited to direct
                // children, which leaves constraints deeper inside the error view untouched.
                constraint->SetConstant(Settings::ProfileErrorViewTop);
                Platform::LayoutConstraint::Apply(error);
            }
}

QCoro::Task<> ProfileViewController::RetryAfterError() {
    // Starts the tasks and returns at once, without waiting for their answers. The co_return below
    // is what makes this body the coroutine that the return type asks for.
    ReloadProfile();
    co_return;
}

QCoro::Task<> ProfileViewController::RetryAfterNoInternet() {
    // An appearance without a reachable host leaves the content as it was, so values from an
    // earlier load may still be showing and are hidden here.
    SetContentVisible(false);
    ReloadProfile();
    co_return;
}

// Reads the profile of UserId_ into Profile_ and binds it. Overlay, cancel and failure are all
// handled in this method, and each of its ends settles the overlay itself or leaves that to
// BindProfile or ShowProfileErrorView.
QCoro::Task<> ProfileViewController::LoadProfileAsync() {
    QPointer<ProfileViewController> self(this);
    // While this is set, an upload that finishes leaves the overlay to the load.
    ProfileLoading_ = true;
    ShowLoader(true);
    auto result = co_await AppDelegate::AccountService().GetProfileAsync(UserId_, CancellationSource());
    // Tested before any member is touched, since the controller can be destroyed while the request
    // is out.
    if (!self) co_return;
    ProfileLoading_ = false;
    // A cancelled load shows nothing of its own, because the cancel signal has its own slot for
    // the error view. Asking here also keeps a cancelled answer from being bound or reported as a
    // failure.
    if (ConsumeCancellation()) {
        ShowLoader(false);
        co_return;
    }
    if (Succeeded(result)) {
        // The values are copied into the existing record instead of replacing it, so that a holder
        // of the shared pointer, such as the edit screen, keeps the same object as this screen.
        if (Profile_)
            *Profile_ = *result.Data();
        else
            Profile_ = std::make_shared<Core::UserProfile>(*result.Data());
        BindProfile();
        co_return;
    }
    // Profile_ is not cleared on a failure; it keeps the values of the last successful load.
    ShowProfileErrorView();
}

void ProfileViewController::BindProfile() {
    // Needs both a record and the widgets; with either missing it returns without touching the
    // overlay.
    if (!Profile_ || !IsViewLoaded()) return;
    const Core::UserProfile& profile = *Profile_;
    // The picture comes in a task of its own so that the texts do not wait for it. The flag is off
    // while an upload runs and after one has succeeded, so a reload does not put the record's
    // address over the new picture.
    if (LoadPictureOnBind_) DetachedTask::Start(ShowPictureFromUrlAsync(profile.ImageUrl));
    NameLabel_->setText(profile.FirstName + QLatin1Char(Core::Settings::ProfileNameSeparator) + profile.LastName);
    EmailLabel_->setText(profile.Email);
    EmailLabel_->setToolTip(profile.Email);
    ContactLabel_->setText(profile.ContactNumber);
    timeZoneTextField_->setText(profile.TimeZoneDisplay());
    // A later upload is sent for the profile bound last, the one on the screen.
    PictureOwnerId_ = profile.Id;
    Helpers::UserSettings& settings = AppDelegate::Settings();
    DateLabel_->setText(
        Core::TextFormat::FormatDate(Core::TextFormat::ToUserTimeZone(profile.Date, settings.TimeZone())));
    // During an upload the overlay also stands for that, and the end of the upload takes it down.
    if (!UploadStarted_) ShowLoader(false);
    if (ErrorShown_) {
        ShowLoader(false);
        ErrorShown_ = false;
    }
    SetContentVisible(true);
    notificationPrefrenceTextField_->setText(
        NotificationPreferenceText(profile.EmailNotifications, profile.InAppNotifications));
    // Another user's offset must not replace the signed-in user's own setting, which dates are
    // converted with.
    if (!IsOtherUser_) settings.SetTimeZone(profile.TimeZoneOffset);
}

QString ProfileViewController::NotificationPreferenceText(bool email, bool inApp) {
    // The test for both must come first, since a check of email alone would also catch that case.
    // With email off and in-app on, the first two tests fail and the third gives the in-app text.
    if (email && inApp) return Text(Settings::ProfileNotificationsBoth);
    if (email) return Text(Settings::ProfileNotificationsEmailOnly);
    if (inApp) return Text(Settings::ProfileNotificationsInAppOnly);
    return Text(Settings::ProfileNotificationsNone);
}

QCoro::Task<> ProfileViewController::LoadUnreadCountAsync() {
    auto result = co_await AwaitAsync(
        [](auto source) { return AppDelegate::NotificationService().GetUnreadCountAsync(std::move(source)); });
    // The badge is a side matter: without a count it stays as it was, and no error view appears.
    if (!result || !result->IsSuccess()) co_return;
    SetNotificationBadge(result->DataOrDefault());
}

// ---- Navigation and sign-out ------------------------------------------------------------------

void ProfileViewController::BackButton_TouchUpInside() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void ProfileViewController::ChangePasswordButton_TouchUpInside() {
    auto* navigation = GetNavigationController();
    auto* screen = Platform::Storyboard::FromName(Text(Settings::HomeStoryboard))
                       .InstantiateViewController(Text(Settings::ChangePasswordViewControllerId));
    if (!screen) return;
    // Without a navigation controller nobody takes over the screen just created, so it is deleted
    // here.
    if (!navigation) {
        delete screen;
        return;
    }
    navigation->PushViewController(screen, false);
}

void ProfileViewController::EditProfileBtn_TouchedUp() {
    // With no profile loaded yet there is nothing to hand over, and the edit screen would begin
    // with an empty record.
    if (!Profile_) return;
    auto* navigation = GetNavigationController();
    auto* edit = Platform::Storyboard::FromName(Text(Settings::HomeStoryboard))
                     .InstantiateViewController<ProfileEditViewController>(Text(Settings::ProfileEditViewControllerId));
    if (!edit) return;
    if (!navigation) {
        delete edit;
        return;
    }
    // The edit screen works on this screen's record; coming back, the appearance reloads it.
    edit->SetProfile(Profile_);
    navigation->PushViewController(edit, false);
}

// Clears the stored settings and the session token first and then swaps the root screen, so the
// sign-in screen starts with no trace of the former user in these values.
void ProfileViewController::LogoutBtn_TouchedUp() {
    Helpers::UserSettings& settings = AppDelegate::Settings();
    settings.SetOrganizationId(QStringLiteral(""));
    settings.SetUserDisplayName(QStringLiteral(""));
    // The empty token also removes the stored credential, so the next launch shows sign-in.
    settings.SetAccessToken(QStringLiteral(""));
    settings.SetUserId(QStringLiteral(""));
    settings.SetRememberMe(false);
    // Nothing goes out with the old bearer token from here on.
    Core::TokenStore::SetSessionToken(QStringLiteral(""));

    // Sign-in gets a fresh navigation controller as the root instead of being pushed, so going
    // back cannot lead into the signed-out screens.
    auto* signIn = Platform::Storyboard::FromName(Text(Settings::SignInStoryboard)).InstantiateInitialViewController();
    auto* navigation = new Platform::NavigationController(signIn);
    navigation->SetNavigationBarHidden(true);
    SetRootViewController(navigation);
}

// ---- The picture ----------------------------------------------------------------------------

void ProfileViewController::EditProfileImageBtnClick() {
    // A set overlay pointer means the pop-up is already open, so a second press does not open
    // another.
    if (PopUpOverlay_) return;
    MediaPopUp_ = Views::AddMediaView::Create();
    MediaPopUp_->resize(Settings::AddMediaWidth, Settings::AddMediaHeight);
    QPointer<ProfileViewController> self(this);
    // Both callbacks belong to the pop-up and not to the controller, so each checks through the
    // guarded pointer whether the controller still exists.
    MediaPopUp_->ImagePicked = [self](Views::AddMediaView*, const Platform::Image& image) {
        if (self) self->OnImagePicked(image);
    };
    MediaPopUp_->Closed = [self](Views::AddMediaView*) {
        if (self) self->CloseMediaPopUp();
    };
    PopUpOverlay_ = Platform::PopUpPresenter::Show(MediaPopUp_);
}

// Clears both pointers, which lets the picture button open the pop-up again. With none open the
// call has no effect.
void ProfileViewController::CloseMediaPopUp() {
    if (PopUpOverlay_) PopUpOverlay_->Dismiss();
    PopUpOverlay_ = nullptr;
    MediaPopUp_ = nullptr;
}

// The pop-up goes away before the crop screen is presented. The crop's result arrives later
// through the callback, which is again guarded.
void ProfileViewController::OnImagePicked(const Platform::Image& image) {
    CloseMediaPopUp();
    auto* crop = new Helpers::CropImageController(image);
    QPointer<ProfileViewController> self(this);
    crop->ImageCropped = [self](QObject*, const Platform::Image& cropped) {
        if (self) self->OnImageCropped(cropped);
    };
    PresentViewController(crop, false);
}

void ProfileViewController::OnImageCropped(const Platform::Image& image) {
    // A null image means the crop produced nothing; no upload starts and the flags stay as they
    // are.
    if (image.IsNull()) return;
    DetachedTask::Start(UploadProfilePictureAsync(CropToSquare(image)));
}

// Cuts the largest centred square. For 400 x 300 points at scale 2, side is 300 and the offset
// (50, 0), so the result has 600 x 600 pixels and the 800 x 600 bitmap is drawn from (-100, 0),
// losing 100 pixels left and right. A null image gives a null image.
Platform::Image ProfileViewController::CropToSquare(const Platform::Image& image) {
    if (image.IsNull()) return {};
    const QSizeF size = image.Size();
    const double side = std::min(size.width(), size.height());
    const QPointF offset((size.width() - side) / 2, (size.height() - side) / 2);
    // Size and offset are in points while the bitmap is in pixels, hence the factor. A scale of
    // zero or less counts as 1.
    const qreal scale = image.Scale() > 0 ? image.Scale() : 1.0;
    // The cast drops the fraction: a side of 100.5 at scale 1 gives 100 pixels.
    const int pixels = static_cast<int>(side * scale);
    QImage square(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before drawing.
    square.fill(Qt::transparent);
    {
        // The block ends the painter before the image is moved out below; a QImage must not be
        // handed on while a painter is active on it.
        QPainter painter(&square);
        painter.drawImage(QPointF(-offset.x() * scale, -offset.y() * scale), image.UprightBitmap());
    }
    // Just the pixels and the scale go into the new image, not the source's identifier, which is
    // why the upload has to find or make a file for it.
    return Platform::Image(std::move(square), scale);
}

// Brings the image into a file, checks and shrinks its bytes, uploads them and shows the stored
// result. Every way out after the flags are set goes through finish, except when the controller is
// gone.
QCoro::Task<> ProfileViewController::UploadProfilePictureAsync(Platform::Image image) {
    QPointer<ProfileViewController> self(this);
    // From here on a reload binds the texts but does not fetch the stored picture.
    LoadPictureOnBind_ = false;
    UploadStarted_ = true;
    // However the upload ends, its flag goes and a reload may take the overlay away again; a
    // picture that was not uploaded leaves later reloads showing the stored one.
    const auto finish = [this](bool uploaded) {
        // Works on this, so after a wait it may be called only once self has been tested.
        UploadStarted_ = false;
        // After a success the flag stays off, and later reloads leave the uploaded picture on the
        // screen.
        if (!uploaded) LoadPictureOnBind_ = true;
        // When a load is still running it takes the overlay down itself, which BindProfile does
        // because UploadStarted_ is already false by then.
        if (!ProfileLoading_) ShowLoader(false);
    };
    if (!IsHostReachable()) {
        finish(false);
        ShowNoInternetView();
        co_return;
    }
    // The identifier serves as the path of the image's file. An image without one is written to
    // the documents under a name made from the current time, and an empty path after that means
    // the write failed.
    QString path = image.AccessibilityIdentifier();
    if (path.isEmpty()) {
        path = ImageFileHelpers::SaveImageToDocuments(image,
                                                      Views::AddMediaView::PhotoFileName(QDateTime::currentDateTime()));
        if (path.isEmpty()) {
            finish(false);
            co_return;
        }
        image.SetAccessibilityIdentifier(path);
    }
    const std::optional<QByteArray> bytes = ImageFileHelpers::ReadAllBytes(path);
    if (!bytes) {
        finish(false);
        co_return;
    }
    // The limit applies to the file as saved, before it is scaled down; a file of exactly the
    // limit passes.
    if (bytes->size() > Settings::ProfilePictureMaxBytes) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::ProfilePictureTooLargeAlert), this);
        // The alert waits for the user, and the screen may be gone by the time it closes.
        if (!self) co_return;
        finish(false);
        co_return;
    }
    const QSizeF size = image.Size();
    // Height over width, so that scaling to a fixed width keeps the shape: a square gives 1, an
    // image of 400 x 300 gives 0.75. A width of zero falls back to 1 instead of dividing by it.
    const float ratio = size.width() > 0 ? static_cast<float>(size.height()) / static_cast<float>(size.width()) : 1.0f;
    const QByteArray scaled = ImageFileHelpers::ResizeImageData(*bytes, Settings::ProfilePictureUploadWidth,
                                                                Settings::ProfilePictureUploadWidth * ratio);
    if (scaled.isEmpty()) {
        finish(false);
        co_return;
    }
    // The bytes are held by reference; they live in this coroutine's frame until the answer is in.
    auto result = co_await AwaitAsync([&](auto source) {
        return AppDelegate::JobvaneService().UploadProfilePhotoAsync(PictureOwnerId_, scaled, std::move(source));
    });
    if (!self) co_return;
    // A missing answer counts as a failed upload, just like an unsuccessful one.
    const bool uploaded = result && Succeeded(*result);
    finish(uploaded);
    // The picture is fetched from the address the service returned, so the screen shows what is
    // stored and not the local copy. The overlay is already settled by then and does not wait for
    // this download.
    if (uploaded) co_await ShowPictureFromUrlAsync(result->Data()->Address);
}

QCoro::Task<> ProfileViewController::ShowPictureFromUrlAsync(QString address) {
    // An empty address returns before a ticket is taken, so a download already under way remains
    // the current one.
    if (address.isEmpty()) co_return;
    QPointer<ProfileViewController> self(this);
    // The last request wins. If one with ticket 1 is still loading when another takes ticket 2,
    // the first finds 1 unequal to 2 on its return and is dropped, however late it arrives.
    const quint64 ticket = ++PictureTicket_;
    const Platform::Image image = co_await ImageFromUrlAsync(address);
    // On a failed download the picture shown so far stays; no message appears.
    if (!self || ticket != PictureTicket_ || image.IsNull() || !MyprfileImage_) co_return;
    MyprfileImage_->SetImage(CropToSquare(image));
}

// Uses no controller state, which lets the edit screen call it without a profile screen; callers
// test for themselves whether their view still exists. The address is taken by value because a
// reference might not outlast the wait. An unloadable address, an HTTP failure or another status
// all end in a null image.
QCoro::Task<Platform::Image> ProfileViewController::ImageFromUrlAsync(QString address) {
    const QUrl url(address);
    if (address.isEmpty() || !Platform::RemoteImageLoader::IsLoadable(url)) co_return Platform::Image();
    // A client of its own without the session's token: picture hosts never see it.
    Core::HttpClient client(Core::Settings::MaxResponseBytes, Core::Settings::RequestTimeout, std::nullopt);
    // An HTTP failure becomes a null image here, so the callers have one test for every missing
    // picture and need no handler in their detached tasks.
    try {
        const Core::HttpAnswer answer = co_await client.SendAsync("GET", url, {}, {}, nullptr);
        // Exactly 200 is required; any other status, including the remaining success codes, counts
        // as no picture.
        if (answer.Status != 200) co_return Platform::Image();
        co_return ImageFileHelpers::ImageFromData(answer.Body);
    } catch (const Core::HttpException&) {
        co_return Platform::Image();
    }
}

} // namespace Jobvane::iOS::ViewControllers

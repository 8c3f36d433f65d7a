/*
 * Runs the form that edits one shared profile record and sends it to the account service. LoadView
 * creates the widgets, ViewDidLoad fills them from the record and requests the time zones, and
 * BindTimeZones then hangs a picker on the zone field. Names and contact number stay in their
 * fields until a save reads them, the check boxes write to the record at once, and the zone is
 * kept as an id that a committed picker row replaces. A save passes validation, a write guard, the
 * update and a token refresh, and leaves the screen once both answers have succeeded. Retry_
 * remembers which request the error view repeats.
 */
#include "ios/ViewControllers/ProfileEditViewController.h"

#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"
#include "core/helpers/TextFormat.h"
#include "core/helpers/Validator.h"
#include "core/services/AccountService.h"
#include "core/services/LookupService.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/Views/CheckBoxLook.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/AppImages.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/ImageResources.h"
#include "ios/app/Helpers/PickerViewWithIdModel.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// The parent widget owns the field; the controller keeps just a guarded pointer to it.
QLineEdit* PlainField(const char* placeholder, const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    FormStyle::StyleField(field, Text(placeholder), name, false);
    return field;
}

// A focus-out of the watched field runs the action (the end of editing, as on a phone). A field
// being destroyed (its window closed with the picker up) still sends one; it is no field by then
// and must not be read.
class EditingEndFilter : public QObject {
public:
    EditingEndFilter(QObject* parent, std::function<void()> action) : QObject(parent), Action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Once the QLineEdit part of a dying field is destroyed, its meta-object is a plain
        // widget's, so the cast gives null and the action is skipped.
        if (event->type() == QEvent::FocusOut && Action_ && qobject_cast<QLineEdit*>(watched)) Action_();
        // The base filter returns false, so the field still handles its own focus-out after the
        // action has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> Action_;
};
} // namespace

ProfileEditViewController::ProfileEditViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = true, .DismissKeyboardOnTap = true, .ErrorViewOnCancel = true});
    SetTitle(Text(Settings::ProfileEditTitle));
}

// Builds the widgets, arranges them, connects them and hands the finished tree to SetView last. No
// profile data is read here; that waits for ViewDidLoad.
void ProfileEditViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    BackButton_ = FormStyle::MakeBackButton(QStringLiteral("BackButton"), content);
    auto* heading = new QLabel(Text(Settings::ProfileEditTitle), content);
    heading->setObjectName(QStringLiteral("TitleLabel"));
    heading->setFont(UiHelper::FontFace2(Settings::ProfileTitleFontSize));
    SaveButton_ =
        FormStyle::MakeLinkButton(Text(Settings::ProfileSaveButtonTitle), QStringLiteral("SaveButton"), content);

    MyProfile_ = new Platform::ImageView(content);
    MyProfile_->setObjectName(QStringLiteral("MyProfile"));
    MyProfile_->setFixedSize(Settings::ProfilePictureSide, Settings::ProfilePictureSide);
    MyProfile_->SetContentMode(Platform::ImageView::ContentMode::ScaleAspectFill);
    // The placeholder stays for good when the profile has no picture address or the download gives
    // no image.
    MyProfile_->SetImage(Helpers::ImageResources::Named(Text(Settings::RemoteImagePlaceholderName)));
    DateLabel_ = new QLabel(content);
    DateLabel_->setObjectName(QStringLiteral("DateLabel"));
    DateLabel_->setFont(UiHelper::FontFace1(Settings::ProfileCaptionFontSize));

    NameTextField_ = PlainField(Settings::ProfileNamePlaceholder, QStringLiteral("NameTextField"), content);
    ContactTextField_ = PlainField(Settings::ProfileContactPlaceholder, QStringLiteral("ContactTextField"), content);
    timezoneTextField_ = PlainField(Settings::ProfileTimeZonePlaceholder, QStringLiteral("timezoneTextField"), content);
    // Starts empty and gets its text from TimeZoneEditingEnded, whereas the name and contact
    // checks report through alerts at the save.
    preferredTimezoneErrorLabel_ = new QLabel(content);
    preferredTimezoneErrorLabel_->setObjectName(QStringLiteral("preferredTimezoneErrorLabel"));
    preferredTimezoneErrorLabel_->setFont(UiHelper::FontFace1(Settings::ProfileCaptionFontSize));
    preferredTimezoneErrorLabel_->setStyleSheet(
        QStringLiteral("color: %1;").arg(Text(Settings::ProfileErrorTextColor)));

    // Makes one box with its label, stores both through the reference parameters in the
    // controller's members and returns the row for the caller to place. The object names come from
    // one prefix: "sendEmailNotification" gives "sendEmailNotificationCheckboxButton" and
    // "sendEmailNotificationLabel".
    const auto checkRow = [content](QPointer<QPushButton>& box, QPointer<QLabel>& label, const char* text,
                                    const QString& name) {
        box = new QPushButton(content);
        box->setObjectName(name + QStringLiteral("CheckboxButton"));
        box->setCheckable(true);
        box->setFlat(true);
        Views::CheckBoxLook::StyleBox(box);
        // The button is 6 larger than its icon in both directions, which leaves 3 around the icon
        // on each side.
        box->setFixedSize(Settings::CheckBoxSize + 6, Settings::CheckBoxSize + 6);
        box->setIconSize(QSize(Settings::CheckBoxSize, Settings::CheckBoxSize));
        label = new QLabel(Text(text), content);
        label->setObjectName(name + QStringLiteral("Label"));
        label->setFont(UiHelper::FontFace1(Settings::ProfileValueFontSize));
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(box);
        row->addWidget(label, 1);
        return row;
    };
    auto* emailRow = checkRow(sendEmailNotificationCheckboxButton_, sendEmailNotificationLabel_,
                              Settings::ProfileEmailNotificationText, QStringLiteral("sendEmailNotification"));
    auto* inAppRow = checkRow(sendInAppNotificationCheckboxButton_, sendInAppNotificationLabel_,
                              Settings::ProfileInAppNotificationText, QStringLiteral("sendInAppNotification"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(BackButton_);
    bar->addStretch(1);
    bar->addWidget(SaveButton_);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->setSpacing(14);
    pictureRow->addWidget(MyProfile_);
    auto* pictureText = new QVBoxLayout;
    pictureText->addStretch(1);
    pictureText->addWidget(heading);
    pictureText->addWidget(DateLabel_);
    pictureText->addStretch(1);
    pictureRow->addLayout(pictureText, 1);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(Settings::ScreenSideMargin - 10, 16, Settings::ScreenSideMargin - 10, 20);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addSpacing(16);
    layout->addLayout(pictureRow);
    layout->addSpacing(24);
    for (QLineEdit* field : {NameTextField_.data(), ContactTextField_.data(), timezoneTextField_.data()}) {
        layout->addWidget(field);
        layout->addWidget(FormStyle::MakeUnderline(field->objectName() + QStringLiteral("Underline"), content));
        // The zone field gets 4 instead of 18 below its line because its error label follows
        // directly; the usual 18 comes after that label.
        layout->addSpacing(field == timezoneTextField_ ? 4 : 18);
    }
    layout->addWidget(preferredTimezoneErrorLabel_);
    layout->addSpacing(18);
    layout->addLayout(emailRow);
    layout->addSpacing(12);
    layout->addLayout(inAppRow);
    layout->addStretch(1);

    connect(BackButton_, &QPushButton::clicked, this, &ProfileEditViewController::BackBtn_TouchedUp);
    connect(SaveButton_, &QPushButton::clicked, this, &ProfileEditViewController::SaveBtn_TouchedUp);
    // The slots hang on clicked, not toggled: setChecked in SetCheck emits toggled as well, so
    // with that signal merely showing a state would flip the record again.
    connect(sendEmailNotificationCheckboxButton_, &QPushButton::clicked, this,
            &ProfileEditViewController::SendEmailNotificationButton_TouchUpInside);
    connect(sendInAppNotificationCheckboxButton_, &QPushButton::clicked, this,
            &ProfileEditViewController::SendInAppNotificationButton_TouchUpInside);
    SetView(view);
}

// Puts the record into the widgets, then leaves the picture and the time zones to tasks of their
// own, so the form does not wait for either.
void ProfileEditViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // Hidden until the field shows it in the keyboard's place.
    TimeZonePicker_ = new Platform::PickerView(View());
    TimeZonePicker_->hide();
    TimeZonePicker_->setObjectName(QStringLiteral("TimeZonePicker"));
    // Without a profile handed over, an empty record stands in, because the check box slots,
    // BindTimeZones and the save use Profile_ without testing it.
    if (!Profile_) Profile_ = std::make_shared<Core::UserProfile>();
    const Core::UserProfile& profile = *Profile_;
    // The save sends this id and not the field's text, so the profile's zone goes back unchanged
    // even when the zone list could not be loaded.
    ChosenTimeZoneId_ = profile.TimeZoneId;
    // First and last name are edited as one text, which the save later passes on whole to
    // ForUpdate.
    NameTextField_->setText(profile.FirstName + QLatin1Char(Core::Settings::ProfileNameSeparator) + profile.LastName);
    ContactTextField_->setText(profile.ContactNumber);
    // The zone for the date comes from the app's settings, not from the record's TimeZoneId or
    // from a pick on this form.
    DateLabel_->setText(Core::TextFormat::FormatDate(
        Core::TextFormat::ToUserTimeZone(profile.Date, AppDelegate::Settings().TimeZone())));
    if (!profile.ImageUrl.isEmpty()) {
        QPointer<Platform::ImageView> picture = MyProfile_;
        // The lambda captures nothing and takes the pointer and the address by value: a coroutine
        // keeps its parameters while it waits, but captures would go with the temporary lambda
        // object.
        DetachedTask::Start([](QPointer<Platform::ImageView> view, QString address) -> QCoro::Task<> {
            const Platform::Image image = co_await ProfileViewController::ImageFromUrlAsync(address);
            // The pointer is null when the screen went away during the download, and a null image
            // leaves the placeholder standing.
            if (view && !image.IsNull()) view->SetImage(ProfileViewController::CropToSquare(image));
        }(picture, profile.ImageUrl));
    }
    connect(NameTextField_, &QLineEdit::returnPressed, this,
            [this] { Platform::Responder::BecomeFirstResponder(ContactTextField_); });
    SetEmailNotificationCheck(profile.EmailNotifications);
    SetInAppNotificationCheck(profile.InAppNotifications);
    // The controller owns the filter, and Qt drops a destroyed filter from the object it watches.
    // Field and picker thus need no clean-up of their own.
    timezoneTextField_->installEventFilter(new EditingEndFilter(this, [this] { TimeZoneEditingEnded(); }));
    // Comes last because binding the answer needs the picker, the field and a non-null Profile_,
    // all set up above.
    DetachedTask::Start(LoadTimeZonesAsync());
}

// ---- Time zones -------------------------------------------------------------------------------

QCoro::Task<> ProfileEditViewController::LoadTimeZonesAsync() {
    // The controller can be gone when the answer comes, so no member is touched after the wait
    // before self has been tested.
    QPointer<ProfileEditViewController> self(this);
    // A cancel or failure of this load offers this load again, never a save.
    Retry_ = RetryAction::LoadTimeZones;
    auto result = co_await RequestAsync(
        [](auto source) { return AppDelegate::LookupService().GetTimeZonesAsync(std::move(source)); });
    // With no result there is nothing to bind, and Retry_ keeps its value, so a later retry
    // repeats this load.
    if (!self || !result) co_return;
    if (!Succeeded(*result)) {
        ShowErrorView();
        co_return;
    }
    // Cleared only on success; a failed load leaves it set for the error view's retry.
    Retry_ = RetryAction::None;
    BindTimeZones(*result->Data());
}

// Refills the list, gives the wheel a new model and shows the profile's zone. It can run
// repeatedly: the list is emptied first, and the input panel is attached only if the field has
// none yet.
void ProfileEditViewController::BindTimeZones(const QList<Core::TimeZoneItem>& items) {
    // Bound whatever the app-wide submit guard says: a save must never read an unbound list.
    TimeZoneItems_->clear();
    // The order matters: a row of the wheel is later read as an index into this list, so row 2
    // stands for the third item added here.
    for (const Core::TimeZoneItem& item : items)
        TimeZoneItems_->append(Helpers::PickerItem{item.Id, item.DisplayName()});
    TimeZonePicker_->SetModel(std::make_shared<Helpers::PickerViewWithIdModel>(timezoneTextField_, TimeZoneItems_));
    QPointer<ProfileEditViewController> self(this);
    auto* toolbar = UiHelper::CreateDoneToolbar(Text(Settings::ProfileDoneTitle), timezoneTextField_, View(), [self] {
        if (self) self->TimeZoneDoneTapped();
    });
    // A field that already has its panel keeps it together with that panel's toolbar, so the
    // toolbar just made is surplus and is deleted.
    if (!Platform::PickerInputPanel::Of(timezoneTextField_))
        Platform::PickerInputPanel::Attach(timezoneTextField_, TimeZonePicker_, toolbar);
    else
        delete toolbar;
    SelectTimeZone(Profile_->TimeZoneId);
}

// Turns the wheel to the first item with this id and shows its name. For ids A, B, C and the id B
// that is row 1. An unknown id changes neither wheel nor field. ChosenTimeZoneId_ is left alone,
// because showing a zone is not yet choosing it.
void ProfileEditViewController::SelectTimeZone(const QString& id) {
    for (qsizetype row = 0; row < TimeZoneItems_->size(); ++row) {
        if (TimeZoneItems_->at(row).Id != id) continue;
        TimeZonePicker_->Select(static_cast<int>(row), 0, false);
        timezoneTextField_->setText(TimeZoneItems_->at(row).Name);
        // A name wider than the field shows its beginning, the offset, not its end.
        timezoneTextField_->setCursorPosition(0);
        return;
    }
}

// Commits the wheel's row to the field and to ChosenTimeZoneId_. The toolbar's Done calls it, and
// so does TimeZoneEditingEnded when the focus leaves the field another way.
void ProfileEditViewController::TimeZoneDoneTapped() {
    // A missing picker yields -1, which the range check below treats like a row outside the list.
    // With an empty list row 0 is outside too, so the field merely closes and the earlier choice
    // stands.
    const int row = TimeZonePicker_ ? TimeZonePicker_->SelectedRowInComponent(0) : -1;
    if (row < 0 || row >= TimeZoneItems_->size()) {
        Platform::Responder::ResignFirstResponder(timezoneTextField_);
        return;
    }
    const Helpers::PickerItem item = TimeZoneItems_->at(row);
    timezoneTextField_->setText(item.Name);
    timezoneTextField_->setCursorPosition(0);
    // The user closed the picker on this row: from now on it is their choice.
    ChosenTimeZoneId_ = item.Id;
    // Taking the focus away can send the focus-out that runs TimeZoneEditingEnded, which may come
    // back here for the same row. Text and id are therefore already in place.
    Platform::Responder::ResignFirstResponder(timezoneTextField_);
    // Goes by id, so among items that share an id the wheel and the field end on the first.
    SelectTimeZone(item.Id);
}

void ProfileEditViewController::TimeZoneEditingEnded() {
    // Only a field that has its picker was being edited with it, and leaving it commits only a row
    // the user turned to (turning writes that row's name into the field): left untouched, the zone
    // stays what it was, also when the profile's zone is not in the list and the wheel rests on
    // its first row.
    const int row = TimeZonePicker_ ? TimeZonePicker_->SelectedRowInComponent(0) : -1;
    // Comparing names tells a turned wheel from a resting one. With the wheel on row 1 and that
    // row's name in the field, the row is committed; with the wheel on row 0 and the field still
    // empty, a named row does not match and the chosen id stays.
    const bool fieldShowsRow =
        row >= 0 && row < TimeZoneItems_->size() && timezoneTextField_->text() == TimeZoneItems_->at(row).Name;
    if (Platform::PickerInputPanel::Of(timezoneTextField_) && fieldShowsRow) TimeZoneDoneTapped();
    // Runs after a possible commit and so judges the text that finally stands in the field, where
    // mere spaces count as empty. The message is for display; the save does not consult it.
    preferredTimezoneErrorLabel_->setText(Core::Validator::ValidateNotEmpty(timezoneTextField_->text().trimmed()));
}

// ---- Check boxes ------------------------------------------------------------------------------

void ProfileEditViewController::SetCheck(QPushButton* box, QLabel* label, bool on) {
    // Box, icon and label colour are set together so that they agree. After a click Qt has already
    // toggled the box, and the value given here, taken from the record, decides.
    box->setChecked(on);
    box->setIcon(QIcon(AppImages::Named(Text(on ? Settings::CheckedImageName : Settings::UncheckedImageName),
                                        Settings::CheckBoxSize)));
    label->setStyleSheet(QStringLiteral("color: %1;")
                             .arg(Text(on ? Settings::ProfileCheckedTextColor : Settings::ProfileUncheckedTextColor)));
}

void ProfileEditViewController::SetEmailNotificationCheck(bool on) {
    SetCheck(sendEmailNotificationCheckboxButton_, sendEmailNotificationLabel_, on);
}

void ProfileEditViewController::SetInAppNotificationCheck(bool on) {
    SetCheck(sendInAppNotificationCheckboxButton_, sendInAppNotificationLabel_, on);
}

// The record changes first and the widgets then show what it holds. Without a save the flip stays
// in the shared record until the profile screen's next successful load overwrites it.
void ProfileEditViewController::SendEmailNotificationButton_TouchUpInside() {
    Profile_->EmailNotifications = !Profile_->EmailNotifications;
    SetEmailNotificationCheck(Profile_->EmailNotifications);
}

void ProfileEditViewController::SendInAppNotificationButton_TouchUpInside() {
    Profile_->InAppNotifications = !Profile_->InAppNotifications;
    SetInAppNotificationCheck(Profile_->InAppNotifications);
}

// ---- Back and save ------------------------------------------------------------------------------

void ProfileEditViewController::BackBtn_TouchedUp() {
    // Text and zone choice are dropped with the screen; nothing is sent.
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void ProfileEditViewController::SaveBtn_TouchedUp() {
    // A press while the save is on its way starts nothing, not even the reachability check.
    if (WaitForRunningWrite(Text(Settings::SubmitWriteName))) return;
    // The network is checked before the input: with the host out of reach, the field checks in
    // SaveProfileAsync do not run.
    if (CheckReachable()) DetachedTask::Start(SaveProfileAsync());
}

QCoro::Task<> ProfileEditViewController::RetryAfterError() {
    // Both loads set Retry_ again on their way, so a second failure can be retried like the first.
    // A repeated save reads the fields as they stand at that moment and validates them again.
    switch (Retry_) {
    case RetryAction::LoadTimeZones:
        co_await LoadTimeZonesAsync();
        break;
    case RetryAction::Save:
        co_await SaveProfileAsync();
        break;
    case RetryAction::None:
        break;
    }
}

// Goes to the save whatever Retry_ holds, because the reachability check of this class stands in
// front of a save.
QCoro::Task<> ProfileEditViewController::RetryAfterNoInternet() { co_await SaveProfileAsync(); }

QCoro::Task<> ProfileEditViewController::SaveProfileAsync() {
    QPointer<ProfileEditViewController> self(this);
    // The name is sent trimmed, the contact number as typed; trimming the number serves only the
    // test for emptiness.
    const QString name = NameTextField_->text().trimmed();
    const QString contactAsTyped = ContactTextField_->text();
    if (name.isEmpty() || contactAsTyped.trimmed().isEmpty()) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::ProfileRequiredInputMessage), this);
        co_return;
    }
    // An empty message means the number is accepted. The validator sees the untrimmed text, the
    // same one that is sent.
    if (const QString message = Core::Validator::ValidatePhone(contactAsTyped); !message.isEmpty()) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }
    // One update per intent, whatever started it, until its answer is in.
    auto write = BeginWrite(Text(Settings::SubmitWriteName));
    // No write handle means a save under this name is already running; this one ends without a
    // message.
    if (!write) co_return;
    // Set after the input checks and the guard, so a refused save leaves an earlier failed zone
    // load as the action to retry.
    Retry_ = RetryAction::Save;
    // The update is fixed before the first request, so typing or pressing a box while it is on its
    // way does not alter what is sent. It lives in the coroutine's frame, which is why the lambda
    // below may hold it by reference.
    const Core::UserProfile update = Core::UserProfile::ForUpdate(
        *Profile_, name, contactAsTyped, Profile_->EmailNotifications, Profile_->InAppNotifications, ChosenTimeZoneId_);

    auto updated = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::AccountService().UpdateProfileAsync(update, std::move(source));
    });
    if (!self || !updated) co_return;
    // The token that carries the new name and zone; only reading it is left, which a Cancel may stop
    // (the retry then saves again, which changes nothing more).
    auto refreshed = co_await RequestAsync(
        [](auto source) { return AppDelegate::AccountService().RefreshTokenAsync(std::move(source)); });
    if (!self || !refreshed) co_return;

    const QString token = refreshed->DataOrDefault();
    // Both answers are judged here together, since the refresh is requested even when the update
    // came back unsuccessful. An empty token counts as a failure, because storing it would remove
    // the remembered credential.
    if (!updated->IsSuccess() || !refreshed->IsSuccess() || token.isEmpty()) {
        ShowErrorView();
        co_return;
    }
    Retry_ = RetryAction::None;
    // The refreshed token goes where sign-in put the old one: the credential store for a remembered
    // session, memory only otherwise.
    Core::TokenStore::SetSessionToken(token);
    Helpers::UserSettings& settings = AppDelegate::Settings();
    if (settings.RememberMe()) settings.SetAccessToken(token);
    settings.SetUserDisplayName(name);
    // Leaving is the last step; nothing of this object is used once it is off the navigation
    // stack.
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

} // namespace Jobvane::iOS::ViewControllers

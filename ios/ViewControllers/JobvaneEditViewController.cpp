#include "ios/ViewControllers/JobvaneEditViewController.h"

#include "core/CoreSettings.h"
#include "core/helpers/Lookups.h"
#include "core/helpers/TextFormat.h"
#include "core/helpers/Validator.h"
#include "core/models/PhotoReference.h"
#include "core/services/JobvaneService.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneAddEditNotificationsView.h"
#include "ios/Views/PhotoStripView.h"
#include "ios/Views/PlaceholderTextView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/PickerViewDefaultModel.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/DropDownTextField.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "platform/DatePicker.h"
#include "platform/EditingEvents.h"
#include "platform/NavigationController.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"
#include "platform/WindowOverlay.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::ViewControllers {

using Helpers::PickerItem;
using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
const char* PhotoNameProperty = "PhotoName";
} // namespace

JobvaneEditViewController::JobvaneEditViewController(QObject* parent) : JobvaneFormViewController(parent) {
    SelectedWatcherIds_ = std::make_shared<QStringList>();
}

JobvaneEditViewController::~JobvaneEditViewController() {
    if (NoteOverlay_) NoteOverlay_->Dismiss();
}

void JobvaneEditViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    headingLabel_ = BuildHeader(content, Settings::EditFormHeading, QStringLiteral("headingLabel"));
    BuildTextFields(content);
    statusTextField_ = FormWidgets::Field<Views::DropDownTextField>(QStringLiteral("statusTextField"),
                                                                    Settings::StatusFieldPlaceholder, content);
    statusValidationErrorLabel_ = FormWidgets::MessageLabel(QStringLiteral("statusValidationErrorLabel"), content);
    BuildLookupFields(content);
    BuildWatchersRow(content);
    BuildPhotoLabels(content);
    photosStackView_ = new Views::PhotoStripView(content);
    photosStackView_->setObjectName(QStringLiteral("photosStackView"));
    photosStackView_->setFixedHeight(Settings::PhotoStripHeight);
    saveButton_ = FormWidgets::FilledButton(Text(Settings::SaveButtonTitle), QStringLiteral("saveButton"), content);

    QVBoxLayout* layout = LayOutFields(content, headingLabel_, {statusTextField_, statusValidationErrorLabel_});
    auto* photosRow = new QHBoxLayout;
    photosRow->addWidget(photosLabel_);
    photosRow->addWidget(photosCountLabel_);
    photosRow->addStretch(1);
    layout->addLayout(photosRow);
    layout->addWidget(photosStackView_);
    layout->addSpacing(16);
    layout->addWidget(saveButton_);
    layout->addStretch(1);

    BindDropDowns();
    StatusPicker_ = FormDropDown(statusTextField_);

    connect(backButton_, &QPushButton::clicked, this, &JobvaneEditViewController::BackButton_TouchedUp);
    connect(saveButton_, &QPushButton::clicked, this, &JobvaneEditViewController::SaveButton_TouchedUp);
    SetView(view);
}

void JobvaneEditViewController::ViewDidLoad() {
    JobvaneFormViewController::ViewDidLoad();
    // A form opened without a work order has nothing to edit.
    if (!Jobvane_) Jobvane_ = std::make_shared<Core::JobvaneDetail>();

    DisableLookupFields();

    // The due date: a date-only wheel from today on. A due date already past shows in the field while
    // the wheel starts today; the count is in whole days, truncated towards zero. The field and the
    // wheel show the same calendar day, the one the back-end stored (its UTC date), whatever the
    // zone of this computer: Done without turning keeps the day.
    SetUpDueDatePicker();
    if (Jobvane_->DueDate && Jobvane_->DueDate->isValid()) {
        const QDateTime due = Jobvane_->DueDate->toUTC();
        const qint64 days = QDateTime::currentDateTimeUtc().msecsTo(due) / (24LL * 3600 * 1000);
        if (days >= 0) DueDatePicker_->SetDate(due.date());
        dueDateTextField_->setText(JobvaneFormSupport::FormatDueDate(due));
    }

    SetUpRecurrencePicker();

    ConnectFieldEvents();
    auto onEnd = [this](QWidget* field, std::function<void()> handler) {
        connect(Platform::EditingEvents::Of(field), &Platform::EditingEvents::DidEndEditing, this, handler);
    };
    onEnd(facilityTextField_, [this] { DetachedTask::Start(FacilityEditingEnded()); });
    onEnd(statusTextField_, [this] { StatusDone(); });
    ConnectPopUpRows();

    // The follow-up instruction: the placeholder until the filling finds a follow-up assignee.
    SetUpInstruction();

    // The watchers are the work order's own list: the pick list edits it in place.
    SelectedWatcherIds_ = std::shared_ptr<QStringList>(Jobvane_, &Jobvane_->WatcherIds);
    DeletedPhotoNames_.clear();
    // The notification row stays away until the set-up knows who may use it.
    SetNotificationsDisabled(true);
    notificationsTextField_->hide();
    if (notificationsUnderline_) notificationsUnderline_->hide();
    DetachedTask::Start(SetUpAsync());
}

QCoro::Task<> JobvaneEditViewController::SetUpAsync() {
    QPointer<JobvaneEditViewController> self(this);
    if (!IsHostReachable()) {
        // The retry runs the loads and then the rest of the set-up.
        ShowLookupFailure(StateView::NoInternet);
        co_return;
    }
    ShowPhotos();
    co_await LoadFacilitiesAsync();
    if (!self) co_return;
    FinishSetUp();
}

void JobvaneEditViewController::FinishSetUp() {
    if (SetUpFinished_) return;
    SetUpFinished_ = true;
    ShowPhotos();
    SetUpNotificationSettings();
}

// ---- Lookups ------------------------------------------------------------------------------------

QCoro::Task<> JobvaneEditViewController::LoadFacilitiesAsync() {
    QPointer<JobvaneEditViewController> self(this);
    LoadingFacilities_ = true;
    RetrySubmit_ = false;
    const bool loaded = co_await FetchFacilitiesAsync();
    if (!loaded) co_return;
    co_await LoadCategoriesAsync();
    if (!self) co_return;
    SetUpPriorityPicker();
    DetachedTask::Start(SetUpStatusPicker());
    LoadingFacilities_ = false;
}

QCoro::Task<> JobvaneEditViewController::LoadCategoriesAsync() {
    LoadingCategories_ = true;
    if (!IsHostReachable()) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::EditOfflineAlert), this);
        co_return;
    }
    auto categories = co_await FetchCategoriesAsync();
    if (!categories) co_return;
    // The work order's own category stays on offer even when it is of the kind no form offers.
    Categories_ = std::move(*categories);
    const std::optional<qint32> own = Jobvane_->CategoryId;
    Categories_.removeIf([&](const Core::Category& category) { return category.Kind == 4 && category.Id != own; });
    LoadedCategories_ = Categories_;
    FillCategoryPicker();
    LoadingCategories_ = false;
}

QCoro::Task<> JobvaneEditViewController::SetUpStatusPicker() {
    *StatusItems_ = Core::Lookups::StatusNames();
    statusTextField_->clear();
    SetStatusDisabled(true);
    IsStatusValid_ = false;
    if (!StatusItems_->isEmpty()) {
        StatusPicker_.Install(std::make_shared<Helpers::PickerViewDefaultModel>(statusTextField_, StatusItems_), View(),
                              [this] { StatusDone(); });
        StatusPicker_.Select(0);
        SetStatusDisabled(false);
    }
    if (StatusNameResolved_) {
        // A second facilities load (a retry) rebuilds the drop-downs but does not fill the form again.
        statusTextField_->clear();
        IsStatusValid_ = false;
        Platform::Responder::ResignFirstResponder(statusTextField_);
        StatusPicker_.Select(0);
        co_return;
    }
    co_await FillFromJobvaneAsync();
}

QCoro::Task<> JobvaneEditViewController::FillFromJobvaneAsync() {
    QPointer<JobvaneEditViewController> self(this);
    OriginalStatus_ = Jobvane_->Status;
    SetUpRecurrenceFromJobvane(Jobvane_->IsRecurring);
    SelectFacilityById(QString::number(Jobvane_->FacilityId));
    titleTextField_->setText(Jobvane_->Title);
    descriptionTextField_->setText(Jobvane_->Description);
    // A loaded text too long for its field shows its beginning, not its end.
    titleTextField_->setCursorPosition(0);
    descriptionTextField_->setCursorPosition(0);
    IsTitleValid_ = IsDescriptionValid_ = true;
    if (!IsLoading()) ShowLoader(true);
    co_await LoadUnitsAsync();
    if (!self) co_return;
    SelectUnitById(Jobvane_->UnitId ? QString::number(*Jobvane_->UnitId) : QString());
    SelectAssigneeById(Jobvane_->AssigneeId);
    SelectStoredFollowUp();
    SetPriority(Jobvane_->Priority);
    SetStatus(OriginalStatus_);
    if (Jobvane_->CategoryId) SelectCategoryById(QString::number(*Jobvane_->CategoryId));
    ApplyLocks();
    Filled_ = true;
}

bool JobvaneEditViewController::ShowsStoredFacility() const {
    return FacilityItems_->value(FacilityPicker_.SelectedRow()).Id == QString::number(Jobvane_->FacilityId);
}

void JobvaneEditViewController::RestoreUnitAndPeople() {
    // Before the filling there is nothing to restore; a facility picked since has its own choices.
    if (!Filled_ || !ShowsStoredFacility()) return;
    SelectUnitById(Jobvane_->UnitId ? QString::number(*Jobvane_->UnitId) : QString());
    SelectAssigneeById(Jobvane_->AssigneeId);
    SelectStoredFollowUp();
    // The rebuilt unit drop-down is enabled: the locks that held it hold it again.
    if (const Core::Category* own = StoredCategory(); own && own->Kind == 4) SetUnitDisabled(true);
    ApplyLocks();
}

void JobvaneEditViewController::RestoreCategory() {
    if (!Filled_) return;
    if (Jobvane_->CategoryId) SelectCategoryById(QString::number(*Jobvane_->CategoryId));
    ApplyLocks();
}

const Core::Category* JobvaneEditViewController::StoredCategory() const {
    if (!Jobvane_->CategoryId) return nullptr;
    for (const Core::Category& category : Categories_)
        if (category.Id == Jobvane_->CategoryId) return &category;
    return nullptr;
}

void JobvaneEditViewController::SelectStoredFollowUp() {
    SelectFollowUpById(Jobvane_->FollowUpAssigneeId);
    // The stored instruction comes with its follow-up assignee, never without one.
    if (followUpAssigneeInstructionTextView_->isEnabled() && !Jobvane_->FollowUpInstruction.isEmpty())
        ShowInstructionText(Jobvane_->FollowUpInstruction);
}

QCoro::Task<> JobvaneEditViewController::LoadUnitsAsync(bool guarded) {
    LoadingUnits_ = true;
    if (!IsHostReachable()) {
        ShowLoader(false);
        ShowLookupFailure(StateView::NoInternet);
        RetryUnits_ = true;
        co_return;
    }
    // Only a pick of the user asks the guard: both facility handlers run for one pick.
    if (guarded && UiHelper::PreventDoubleTap(Settings::DoubleTapInterval)) {
        FacilityPickRefused();
        co_return;
    }
    FacilityLoadBegins();
    if (!IsLoading()) ShowLoader(true);
    const bool loaded = co_await FetchUnitsAsync();
    if (!loaded) co_return;
    LoadingUnits_ = false;
    co_await LoadUsersAsync();
}

QCoro::Task<> JobvaneEditViewController::LoadUsersAsync() {
    LoadingUsers_ = true;
    const bool loaded = co_await FetchUsersAsync();
    if (!loaded) co_return;
    LoadingUsers_ = false;
    SetFollowUpAssigneeItems(*AssignToItems_);
}

void JobvaneEditViewController::UsersLoaded() {
    // The creator is never a watcher of their own work order.
    WatcherCandidates_ = *Users_;
    const auto creator =
        std::find_if(WatcherCandidates_.begin(), WatcherCandidates_.end(),
                     [&](const Core::AssigneeItem& user) { return user.UserId == Jobvane_->CreatedById; });
    if (creator != WatcherCandidates_.end()) WatcherCandidates_.erase(creator);
    SetWatchersText(Core::TextFormat::JoinSelectedNames(WatcherCandidates_, *SelectedWatcherIds_));
}

void JobvaneEditViewController::SetFollowUpAssigneeItems(QList<PickerItem> items) {
    // The stored instruction shows once the stored follow-up assignee is selected again.
    FillFollowUpPicker(std::move(items), AssigneePlaceholderRow::First);
}

void JobvaneEditViewController::ShowInstructionText(const QString& text) {
    auto* view = followUpAssigneeInstructionTextView_.data();
    view->SetTextColor(QColor(Text(Settings::FormEnabledColor)));
    followUpAssigneeTextViewHeaderLabel_->setText(Text(Settings::InstructionPlaceholder));
    view->SetText(text);
    AdjustInstructionHeight();
}

// ---- Selecting stored values ----------------------------------------------------------------------

void JobvaneEditViewController::SelectFacilityById(const QString& id) {
    DetachedTask::Start(SelectFacilityByIdAsync(id));
}

QCoro::Task<> JobvaneEditViewController::SelectFacilityByIdAsync(QString id) {
    QPointer<JobvaneEditViewController> self(this);
    if (PickFacilityById(id)) co_return;
    // The work order's facility is gone from the organisation's list: the form cannot place it.
    const bool ok = co_await UiHelper::ShowAlertAsync(Text(Settings::FacilityMissingAlert), this);
    if (!self || !ok) co_return;
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void JobvaneEditViewController::SelectAssigneeById(const QString& userId) {
    const auto index = [&]() -> qsizetype {
        if (userId.isEmpty() || !Users_) return -1;
        for (qsizetype i = 0; i < Users_->size(); ++i)
            if ((*Users_)[i].UserId == userId) return i;
        return -1;
    }();
    if (index < 0) {
        // Someone who is not among the facility's users: the field stays empty, never the placeholder.
        AssignToPicker_.Select(0);
        assignToTextField_->clear();
        return;
    }
    AssignToPicker_.Select(int(index) + 1, true);
    assignToTextField_->setText(AssignToItems_->value(index + 1).Name);
}

void JobvaneEditViewController::SetStatus(int status) {
    if (status <= 0) return;
    QString name;
    if (StatusNameResolved_) {
        name = StatusItems_->value(status);
    } else {
        name = Core::Lookups::StatusNames().value(status);
        StatusNameResolved_ = true;
    }
    const qsizetype row = name.isEmpty() ? -1 : StatusItems_->indexOf(name);
    if (row < 0) return;
    StatusPicker_.Select(int(row), true);
    statusTextField_->setText(StatusItems_->value(StatusPicker_.SelectedRow()));
    IsStatusValid_ = true;
}

void JobvaneEditViewController::SelectCategoryById(const QString& categoryId) {
    if (categoryId.isEmpty()) return;
    for (int row = 0; row < CategoryItems_->size(); ++row)
        if (CategoryItems_->at(row).Id == categoryId) {
            CategoryPicker_.Select(row);
            CategoryTextFiled_->setText(CategoryItems_->at(row).Name);
            break;
        }
    bool isNumber = false;
    const qint32 id = categoryId.toInt(&isNumber);
    if (!isNumber) return;
    const auto found = std::find_if(Categories_.cbegin(), Categories_.cend(),
                                    [&](const Core::Category& category) { return category.Id == id; });
    if (found == Categories_.cend()) return;
    if (found->Kind == 4) {
        SetFacilityDisabled(true);
        SetUnitDisabled(true);
        SetCategoryDisabled(true);
    }
    SetIsUnitRequired(found->HasType);
}

void JobvaneEditViewController::SetUpRecurrenceFromJobvane(bool isRecurring) {
    if (!isRecurring) return;
    if (Jobvane_->Recurrence && Jobvane_->Recurrence->IsLocked) SetRecurrenceDisabled(true);
    RecurrencePicker_.Select(1);
    setAsRecurringTextField_->setText(RecurrenceOptions_->value(RecurrencePicker_.SelectedRow()));
}

void JobvaneEditViewController::ApplyLocks() {
    if (Jobvane_->IsSetupLocked) {
        SetRecurrenceDisabled(true);
        SetCategoryDisabled(true);
        SetFacilityDisabled(true);
        // A missing name differs from every name.
        if (Jobvane_->CategoryName.isNull() ||
            Jobvane_->CategoryName.toCaseFolded() != Text(Settings::UnitUnlockedCategoryName).toCaseFolded())
            SetUnitDisabled(true);
    } else if (Jobvane_->IsRecurring && Jobvane_->Recurrence && Jobvane_->Recurrence->IsLocked) {
        // A recurring work order that came without its recurrence has nothing locked.
        SetRecurrenceDisabled(true);
    }
}

// ---- Notification settings and photos ---------------------------------------------------------

bool JobvaneEditViewController::IsCreator() const { return Jobvane_->CreatedById == AppDelegate::Settings().UserId(); }

void JobvaneEditViewController::SetUpNotificationSettings() {
    const QString me = AppDelegate::Settings().UserId();
    const bool watcher = !Jobvane_->WatcherIds.isEmpty() && Jobvane_->WatcherIds.contains(me);
    if (!IsCreator() && !watcher) {
        SetNotificationFieldVisible(false);
        return;
    }
    SetNotificationFieldVisible(true);
    NotificationsPopUp_->Configure(IsCreator());
    if (IsCreator()) {
        NotificationsPopUp_->SetReadReceiptsSendEmailNotification(Jobvane_->ReadReceiptSendEmail.value_or(false));
        NotificationsPopUp_->SetReadReceiptsSendInAppNotification(Jobvane_->ReadReceiptSendInApp.value_or(false));
    }
    NotificationsPopUp_->SetWatchersSendEmailNotification(Jobvane_->WatchersSendEmail.value_or(false));
    NotificationsPopUp_->SetWatchersSendInAppNotification(Jobvane_->WatchersSendInApp.value_or(false));
}

void JobvaneEditViewController::SetNotificationFieldVisible(bool visible) {
    SetNotificationsDisabled(!visible);
    notificationsTextField_->setVisible(visible);
    if (notificationsUnderline_) notificationsUnderline_->setVisible(visible);
    delete NotificationsOverlay_;
    NotificationsOverlay_ = nullptr;
    NotificationsPopUp_ = nullptr;
    if (!visible) return;
    NotificationsPopUp_ = Views::JobvaneAddEditNotificationsView::Create();
    NotificationsPopUp_->Configure(false);
    NotificationsPopUp_->SetWatchersSendEmailNotification(true);
    NotificationsPopUp_->SetWatchersSendInAppNotification(true);
    NotificationsOverlay_ = new Platform::WindowOverlay(NotificationsPopUp_, QColor(Text(Settings::FormOverlayColor)));
    connect(NotificationsPopUp_, &Views::JobvaneAddEditNotificationsView::Closed, this,
            &JobvaneEditViewController::RemoveOverlay, Qt::UniqueConnection);
}

int JobvaneEditViewController::NotificationRowHeight() const {
    return notificationsTextField_->isHidden() ? 0 : notificationsTextField_->height();
}

void JobvaneEditViewController::ShowPhotos() {
    if (PhotosShown_) return;
    PhotosShown_ = true;
    const QList<Core::JobvanePhoto>& photos = Jobvane_->Photos;
    RefreshPhotoCount();
    QPointer<JobvaneEditViewController> self(this);
    // Each image arrives with the photo it was asked for: the order of arrival decides nothing.
    for (const Core::JobvanePhoto& photo : photos)
        Helpers::ImageFileHelpers::LoadRemoteImage(photo.Address, [self, photo](const Platform::Image& image) {
            if (self) self->PhotoLoaded(photo, image);
        });
}

void JobvaneEditViewController::PhotoLoaded(const Core::JobvanePhoto& photo, const Platform::Image& image) {
    if (image.IsNull()) return;
    QPointer<JobvaneEditViewController> self(this);
    QWidget* thumbnail = photosStackView_->AddDeletable(image, [self](const Platform::Image&, QWidget* thumbnail) {
        if (self) self->PhotoRemoved(thumbnail);
    });
    thumbnail->setProperty(PhotoNameProperty, photo.Name);
}

void JobvaneEditViewController::PhotoRemoved(QWidget* thumbnail) {
    const QString name = thumbnail->property(PhotoNameProperty).toString();
    DeletedPhotoNames_.append(name);
    QList<Core::JobvanePhoto>& photos = Jobvane_->Photos;
    const auto found =
        std::find_if(photos.begin(), photos.end(), [&](const Core::JobvanePhoto& photo) { return photo.Name == name; });
    if (found != photos.end()) photos.erase(found);
    RefreshPhotoCount();
    photosStackView_->Remove(thumbnail);
}

void JobvaneEditViewController::RefreshPhotoCount() {
    const qsizetype count = Jobvane_->Photos.size();
    photosLabel_->setVisible(count > 0);
    photosCountLabel_->setVisible(count > 0);
    photosCountLabel_->setText(JobvaneFormSupport::PhotoCountText(count));
    photosStackView_->setFixedHeight(count > 0 ? Settings::PhotoStripHeight : 0);
}

int JobvaneEditViewController::PhotoRowHeight() const { return photosStackView_->height(); }

// ---- Done handlers ------------------------------------------------------------------------------

void JobvaneEditViewController::RecurrenceCleared() {
    Jobvane_->Recurrence.reset();
    Jobvane_->IsRecurring = false;
}

void JobvaneEditViewController::FacilityCleared() { facilityTextField_->clear(); }

QCoro::Task<> JobvaneEditViewController::LoadPickedUnitsAsync() {
    // The units load raises its own overlay once the tap guard let it through: a load the guard
    // refuses leaves no overlay behind.
    co_await LoadUnitsAsync(true);
}

void JobvaneEditViewController::StatusDone() {
    const int row = StatusPicker_.SelectedRow();
    statusTextField_->setText(row != 0 ? StatusItems_->value(row) : QString());
    Platform::Responder::ResignFirstResponder(statusTextField_);
    SetStatus(row);
    IsStatusValid_ =
        FieldCheck::Run(&Core::Validator::ValidateNotEmpty, statusTextField_->text(), statusValidationErrorLabel_);
}

// ---- Looks --------------------------------------------------------------------------------------

void JobvaneEditViewController::SetRecurrenceDisabled(bool disabled) { RecurrencePicker_.SetDisabled(disabled); }
void JobvaneEditViewController::SetCategoryDisabled(bool disabled) { CategoryPicker_.SetDisabled(disabled); }

namespace {
void SetTouchesOnly(QWidget* field, bool disabled) {
    field->setEnabled(!disabled);
    field->setAttribute(Qt::WA_TransparentForMouseEvents, disabled);
}
} // namespace

void JobvaneEditViewController::SetStatusDisabled(bool disabled) { SetTouchesOnly(statusTextField_, disabled); }
void JobvaneEditViewController::SetNotificationsDisabled(bool disabled) {
    SetTouchesOnly(notificationsTextField_, disabled);
}

bool JobvaneEditViewController::IsRecurrenceDisabled() const { return !setAsRecurringTextField_->isEnabled(); }
bool JobvaneEditViewController::IsFacilityDisabled() const { return !facilityTextField_->isEnabled(); }
bool JobvaneEditViewController::IsUnitDisabled() const { return !unitTextField_->isEnabled(); }
bool JobvaneEditViewController::IsCategoryDisabled() const { return !CategoryTextFiled_->isEnabled(); }
bool JobvaneEditViewController::IsNotificationsDisabled() const { return !notificationsTextField_->isEnabled(); }

// ---- Pop-ups ------------------------------------------------------------------------------------

void JobvaneEditViewController::ShowRecurrencePopUp() {
    if (!RecurrenceOverlay_) {
        // The pop-up edits the stored recurrence itself when there is one.
        const bool weekly = !Jobvane_->Recurrence || Jobvane_->Recurrence->RecurrenceType == 2;
        RecurrencePopUp_ = Views::SetCustomRecurrenceView::Create();
        RecurrencePopUp_->SetWeeklySelected(weekly);
        RecurrenceOverlay_ = new Platform::WindowOverlay(RecurrencePopUp_, QColor(Text(Settings::FormOverlayColor)));
        connect(RecurrencePopUp_, &Views::SetCustomRecurrenceView::Closed, this,
                &JobvaneEditViewController::RecurrenceClosed, Qt::UniqueConnection);
        connect(RecurrencePopUp_, &Views::SetCustomRecurrenceView::Submitted, this,
                &JobvaneEditViewController::RemoveOverlay, Qt::UniqueConnection);
    }
    const bool weekly = RecurrencePopUp_->WeeklySelected();
    RecurrencePopUp_->Configure(weekly, !weekly, Jobvane_->Recurrence ? &*Jobvane_->Recurrence : nullptr);
    // As high as its sections ask, within the window less its margin.
    ShowPopUp(RecurrenceOverlay_, Platform::PopUpSide::Own().AtMost(1, Settings::RecurrenceScreenMargin));
    RecurrencePopUp_->RecurrenceScrollView()->verticalScrollBar()->setValue(0);
}

void JobvaneEditViewController::ShowWatchersPopUp() {
    if (!Users_) return;
    OpenWatchersPopUp();
}

void JobvaneEditViewController::WatchersClosed() {
    JobvaneFormViewController::WatchersClosed();
    if (!IsCreator()) SetNotificationFieldVisible(SelectedWatcherIds_->contains(AppDelegate::Settings().UserId()));
}

// ---- Leaving and saving -------------------------------------------------------------------------

void JobvaneEditViewController::BackButton_TouchedUp() { DetachedTask::Start(ConfirmBackAsync()); }

QString JobvaneEditViewController::LeaveQuestion() const { return Text(Settings::LeaveEditConfirm); }

QCoro::Task<> JobvaneEditViewController::ConfirmBackAsync() {
    QPointer<JobvaneEditViewController> self(this);
    const bool leave = co_await ConfirmLeavingAsync();
    if (!self || !leave) co_return;
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void JobvaneEditViewController::SaveButton_TouchedUp() {
    // A press while the save (its note included) is on its way starts nothing, its checks included.
    if (WaitForRunningWrite(Text(Settings::SubmitWriteName)) || !StartSubmit()) return;
    const int status = int(Core::Lookups::StatusNames().indexOf(StatusItems_->value(StatusPicker_.SelectedRow())));
    if (status == 3 && OriginalStatus_ != 3 && !NoteSent_) {
        ShowNotePrompt();
        return;
    }
    DetachedTask::Start(SaveAsync());
}

void JobvaneEditViewController::ShowNotePrompt() {
    if (!NotePopUp_) NotePopUp_ = Views::AddNotePopUpView::Create();
    // One layer for the prompt, however often a retry asks again.
    NoteOverlay_ = Platform::PopUpPresenter::Show(NotePopUp_, View(),
                                                  {Platform::PopUpSide::OfHost(Settings::EditNotePopUpWidthRatio)});
    if (NoteOverlay_) {
        NoteOverlay_->SetDimColor(QColor(Text(Settings::FormOverlayColor)));
        NoteOverlay_->raise();
    }
    OverlayView_ = NoteOverlay_.data();
    disconnect(NotePopUp_.data(), nullptr, this, nullptr);
    connect(NotePopUp_, &Views::AddNotePopUpView::Closed, this, [this] {
        // Nothing is saved without the note.
        RetrySubmit_ = false;
        if (NoteOverlay_) NoteOverlay_->Dismiss();
        NotePopUp_ = nullptr;
    });
    connect(NotePopUp_, &Views::AddNotePopUpView::NoteAdded, this,
            [this](const QString& note) { DetachedTask::Start(AddNoteAndSaveAsync(note)); });
}

QCoro::Task<> JobvaneEditViewController::AddNoteAndSaveAsync(QString note) {
    // The note is part of the save: one of them per intent, until its answer is in.
    auto write = BeginWrite(Text(Settings::SubmitWriteName));
    if (!write) co_return;
    QPointer<JobvaneEditViewController> self(this);
    const qint32 id = Jobvane_->Id;
    // The prompt has its answer: it leaves the screen (its layer with it) and waits, with what was
    // typed, for a later prompt: the retry of a failed or cancelled note asks again.
    if (NotePopUp_) {
        NotePopUp_->hide();
        NotePopUp_->setParent(View());
    }
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::JobvaneService().AddNoteAsync(id, note.trimmed(), source);
    });
    if (!self || !result) co_return;
    if (!result->IsSuccess()) {
        // The error view's retry saves without sending the note again only once it was sent.
        ShowErrorView();
        co_return;
    }
    NoteSent_ = true;
    if (AnsweredAfterCancel()) {
        // The user stopped waiting before the save went out: it is not sent now, but is what the
        // error view's retry sends, without the note.
        ShowErrorView();
        co_return;
    }
    // The save takes the hold over at once: nothing can start in between.
    co_await SaveAsync();
}

QCoro::Task<bool> JobvaneEditViewController::DeletePhotoAsync(QString name) {
    QPointer<JobvaneEditViewController> self(this);
    if (!IsHostReachable()) {
        ShowLoader(false);
        co_await UiHelper::ShowAlertAsync(Text(Settings::EditOfflineAlert), this);
        co_return bool(self);
    }
    // The answer is not read: the save goes on, and the photo at worst stays on the back-end.
    auto result =
        co_await AwaitAsync([&](auto source) { return AppDelegate::JobvaneService().PostTextAsync(name, source); });
    co_return self&& result.has_value();
}

Core::UpdateJobvaneRequest JobvaneEditViewController::BuildRequest() {
    const Core::JobvaneDetail& stored = *Jobvane_;
    Core::UpdateJobvaneRequest request;
    request.Id = stored.Id;
    FillRequestBasics(request);
    request.Status = int(Core::Lookups::StatusNames().indexOf(StatusItems_->value(StatusPicker_.SelectedRow())));

    const auto assignee = UserAt(*AssignToItems_, AssignToPicker_.SelectedRow());
    request.AssigneeId = assignee ? assignee->UserId : QString();
    request.AssigneeName = assignee ? JobvaneFormSupport::FullName(*assignee).trimmed() : QString(QStringLiteral(""));
    if (request.AssigneeName.isNull()) request.AssigneeName = QStringLiteral("");

    // The category: a picked row is that category; the placeholder row or an empty field is none; a
    // form whose categories never loaded keeps the stored one.
    if (LoadedCategories_) {
        const int row = CategoryPicker_.SelectedRow();
        if (!CategoryTextFiled_->text().isEmpty() && row >= 1 && row - 1 < Categories_.size()) {
            request.CategoryId = Categories_[row - 1].Id;
            request.CategoryName = Categories_[row - 1].Name;
        }
    } else {
        request.CategoryId = stored.CategoryId;
        request.CategoryName = stored.CategoryName;
    }
    if (request.CategoryName.isNull()) request.CategoryName = QStringLiteral("");

    request.DueDate = JobvaneFormSupport::ParseDueDate(dueDateTextField_->text());

    // Flags the user may not change go back as stored; only what the pop-up shows is the user's.
    request.ReadReceiptSendEmail = stored.ReadReceiptSendEmail.value_or(false);
    request.ReadReceiptSendInApp = stored.ReadReceiptSendInApp.value_or(false);
    request.WatchersSendEmail = stored.WatchersSendEmail.value_or(false);
    request.WatchersSendInApp = stored.WatchersSendInApp.value_or(false);
    if (NotificationsPopUp_) {
        if (IsCreator()) {
            request.ReadReceiptSendEmail = NotificationsPopUp_->ReadReceiptsSendEmailNotification();
            request.ReadReceiptSendInApp = NotificationsPopUp_->ReadReceiptsSendInAppNotification();
        }
        request.WatchersSendEmail = NotificationsPopUp_->WatchersSendEmailNotification();
        request.WatchersSendInApp = NotificationsPopUp_->WatchersSendInAppNotification();
    }
    request.WatcherIds = *SelectedWatcherIds_;
    request.Photos = Core::PhotoReference::FromJobvanePhotos(stored.Photos);

    request.IsRecurring = RecurrencePicker_.SelectedRow() >= 1;
    std::optional<Core::RecurrenceChoice> choice;
    if (RecurrencePopUp_ && RecurrenceOverlay_) choice = RecurrencePopUp_->SubmittedChoice();
    request.Recurrence = Core::UpdateJobvaneRequest::BuildRecurrence(request.IsRecurring, stored, choice);

    const auto followUp = UserAt(*FollowUpItems_, FollowUpPicker_.SelectedRow());
    request.FollowUpAssigneeId = followUp ? followUp->UserId : QString();
    request.FollowUpInstruction = followUpAssigneeInstructionTextView_->Value();
    if (request.FollowUpInstruction.isNull()) request.FollowUpInstruction = QStringLiteral("");
    return request;
}

std::optional<Core::AssigneeItem> JobvaneEditViewController::UserAt(const QList<PickerItem>& items, int row) const {
    if (!Users_ || row < 1 || row >= items.size()) return std::nullopt;
    const QString id = items[row].Id;
    for (const auto& user : *Users_)
        if (user.UserId == id) return user;
    return std::nullopt;
}

QCoro::Task<> JobvaneEditViewController::SaveAsync() {
    // One update per intent, whatever started it, until its answer is in. A Cancel while photos are
    // removed first ends the run unsent; once the update is out, it only stops the wait.
    auto write = BeginWrite(Text(Settings::SubmitWriteName));
    if (!write) co_return;
    QPointer<JobvaneEditViewController> self(this);
    if (!IsLoading()) ShowLoader(true);
    RetrySubmit_ = true;
    for (const QString& name : QStringList(DeletedPhotoNames_)) {
        // A cancel stops the save; its error view's retry saves again.
        // Awaited into a variable, not inside the condition: GCC 12 can free the awaited frame early there.
        const bool deleted = co_await DeletePhotoAsync(name);
        if (!deleted) co_return;
        if (!IsLoading()) ShowLoader(true);
    }
    const Core::UpdateJobvaneRequest request = BuildRequest();
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::JobvaneService().UpdateJobvaneAsync(request, source);
    });
    if (!self || !result) co_return;
    if (result->IsSuccess()) {
        RetrySubmit_ = false;
        if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
        co_return;
    }
    if (result->Message().isEmpty()) {
        // The error view's retry saves again.
        ShowErrorView();
        co_return;
    }
    RetrySubmit_ = false;
    co_await UiHelper::ShowAlertAsync(JobvaneFormSupport::RefusalText(result->Message()), this);
}

// ---- Retries ------------------------------------------------------------------------------------

QCoro::Task<> JobvaneEditViewController::RetryAfterError() {
    QPointer<JobvaneEditViewController> self(this);
    if (RetrySubmit_) {
        // A retried save runs the checks again.
        SaveButton_TouchedUp();
    } else if (LoadingFacilities_) {
        co_await LoadFacilitiesAsync();
        if (self) FinishSetUp();
    } else if (LoadingUnits_) {
        co_await LoadUnitsAsync();
        if (!self) co_return;
        if (!LoadingUnits_ && !LoadingUsers_) RestoreUnitAndPeople();
    } else if (LoadingUsers_) {
        co_await LoadUsersAsync();
        if (!self) co_return;
        if (!LoadingUsers_) RestoreUnitAndPeople();
    } else if (LoadingCategories_) {
        co_await LoadCategoriesAsync();
        if (!self) co_return;
        if (!LoadingCategories_) RestoreCategory();
    }
}

QCoro::Task<> JobvaneEditViewController::RetryAfterNoInternet() {
    QPointer<JobvaneEditViewController> self(this);
    if (RetrySubmit_) {
        SaveButton_TouchedUp();
    } else if (RetryUnits_) {
        RetryUnits_ = false;
        co_await LoadUnitsAsync();
        if (!self) co_return;
        if (!LoadingUnits_ && !LoadingUsers_) RestoreUnitAndPeople();
    } else {
        co_await LoadFacilitiesAsync();
        // An offline start runs the rest of its set-up now.
        if (self) FinishSetUp();
    }
}

} // namespace Jobvane::iOS::ViewControllers

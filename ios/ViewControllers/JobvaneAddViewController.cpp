/*
 * Runs the form that creates a work order: it builds the fields, fills their pickers from chained
 * lookups, and turns the choices into one request for either Create or Preview. Set-up loads
 * facilities, then categories, then priorities; LoadUnitsAsync later brings the units and then the
 * users, who serve as assignees, follow-up assignees and watchers. Create uploads the photos
 * before it sends the request, while Preview passes local photo references and sends nothing.
 * RetrySubmit_ and RetryUnits_ tell the retry methods which step to repeat. Screen-owned callbacks
 * and several coroutines hold a QPointer to the screen, because it can be destroyed while they
 * wait.
 */
#include "ios/ViewControllers/JobvaneAddViewController.h"

#include "core/CoreSettings.h"
#include "core/services/JobvaneService.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/Views/JobvaneAddEditNotificationsView.h"
#include "ios/Views/PhotoStripView.h"
#include "ios/Views/PlaceholderTextView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/AddMediaView.h"
#include "ios/app/Views/DropDownTextField.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "platform/DatePicker.h"
#include "platform/EditingEvents.h"
#include "platform/NavigationController.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/WindowOverlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

JobvaneAddViewController::JobvaneAddViewController(QObject* parent) : JobvaneFormViewController(parent) {}

// The add-photo pop-up is shown through PopUpPresenter, apart from the screen's own view, so it is
// dismissed here. Its callbacks check for the screen and would do nothing once it is gone.
JobvaneAddViewController::~JobvaneAddViewController() {
    if (AddMediaOverlay_) AddMediaOverlay_->Dismiss();
}

void JobvaneAddViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    titleLabel_ = BuildHeader(content, Settings::AddFormHeading, QStringLiteral("titleLabel"));
    BuildTextFields(content);
    BuildLookupFields(content);
    BuildWatchersRow(content);
    BuildPhotoLabels(content);
    addPhotoButton_ =
        FormStyle::MakeLinkButton(Text(Settings::AddPhotoTitle), QStringLiteral("addPhotoButton"), content);
    addPhotoStackView_ = new Views::PhotoStripView(content);
    // A fixed height keeps the buttons below in place as photos are added and removed.
    addPhotoStackView_->setFixedHeight(Settings::PhotoStripHeight);

    cancelButton_ =
        FormWidgets::OutlineButton(Text(Settings::FormCancelTitle), QStringLiteral("cancelButton"), content);
    previewButton_ =
        FormWidgets::OutlineButton(Text(Settings::PreviewButtonTitle), QStringLiteral("previewButton"), content);
    createButton_ =
        FormWidgets::FilledButton(Text(Settings::CreateButtonTitle), QStringLiteral("createButton"), content);

    // The shared form lays out its own fields and hands back the layout, so the photo row, the
    // strip and the buttons are appended beneath them.
    QVBoxLayout* layout = LayOutFields(content, titleLabel_, {});
    auto* photosRow = new QHBoxLayout;
    photosRow->addWidget(photosLabel_);
    photosRow->addWidget(photosCountLabel_);
    photosRow->addStretch(1);
    photosRow->addWidget(addPhotoButton_);
    layout->addLayout(photosRow);
    layout->addWidget(addPhotoStackView_);
    layout->addSpacing(16);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Equal stretch factors share the row's width evenly between the three buttons.
    buttons->addWidget(cancelButton_, 1);
    buttons->addWidget(previewButton_, 1);
    buttons->addWidget(createButton_, 1);
    layout->addLayout(buttons);
    // Spare height goes to this last stretch, which keeps the form at the top of a tall screen.
    layout->addStretch(1);

    BindDropDowns();

    connect(backButton_, &QPushButton::clicked, this, &JobvaneAddViewController::BackButton_TouchedUp);
    connect(cancelButton_, &QPushButton::clicked, this, &JobvaneAddViewController::CancelButton_TouchUpInside);
    connect(createButton_, &QPushButton::clicked, this, &JobvaneAddViewController::CreateButton_TouchUpInside);
    connect(previewButton_, &QPushButton::clicked, this, &JobvaneAddViewController::PreviewButton_TouchedUp);
    connect(addPhotoButton_, &QPushButton::clicked, this, &JobvaneAddViewController::AddPhotoButton_TouchUpInside);
    SetView(view);
}

void JobvaneAddViewController::ViewDidLoad() {
    JobvaneFormViewController::ViewDidLoad();

    // Every drop-down starts disabled and empty; its lookup enables it.
    DisableLookupFields();
    SetUpRecurrencePicker();
    SetUpDueDatePicker();

    ConnectFieldEvents();
    connect(Platform::EditingEvents::Of(facilityTextField_), &Platform::EditingEvents::DidEndEditing, this,
            [this] { DetachedTask::Start(FacilityEditingEnded()); });
    ConnectPopUpRows();

    // BuildRequest dereferences this list without a null check, so it has to exist before the
    // first create or preview.
    SelectedWatcherIds_ = std::make_shared<QStringList>();
    DetachedTask::Start(SetUpAsync());
}

void JobvaneAddViewController::ViewDidAppear(bool animated) {
    JobvaneFormViewController::ViewDidAppear(animated);
    // A new work order is typed starting with its title, once; coming back from the preview leaves
    // the focus where it was.
    if (!TitleFocused_) TitleFocused_ = Platform::Responder::BecomeFirstResponder(titleTextField_);
}

// Fonts and FinishSetUp are applied with or without a connection. LoadFacilitiesAsync reports no
// result, so FinishSetUp also runs after a failed lookup, provided the screen still exists.
QCoro::Task<> JobvaneAddViewController::SetUpAsync() {
    QPointer<JobvaneAddViewController> self(this);
    if (!IsHostReachable()) {
        ShowLookupFailure(StateView::NoInternet);
        ApplyFonts();
        FinishSetUp();
        co_return;
    }
    ApplyFonts();
    co_await LoadFacilitiesAsync();
    if (!self) co_return;
    FinishSetUp();
}

// Both SetUpAsync and the retry end here, so the flag makes it run once. A second run would
// replace the notifications pop-up and lose the switches the user had changed. All four switches
// start on, and BuildRequest reads them from the pop-up.
void JobvaneAddViewController::FinishSetUp() {
    if (SetUpFinished_) return;
    SetUpFinished_ = true;
    NotificationsPopUp_ = Views::JobvaneAddEditNotificationsView::Create();
    NotificationsPopUp_->SetReadReceiptsSendEmailNotification(true);
    NotificationsPopUp_->SetReadReceiptsSendInAppNotification(true);
    NotificationsPopUp_->SetWatchersSendEmailNotification(true);
    NotificationsPopUp_->SetWatchersSendInAppNotification(true);
    NotificationsOverlay_ = new Platform::WindowOverlay(NotificationsPopUp_, QColor(Text(Settings::FormOverlayColor)));

    SetUpInstruction();
}

// ---- Lookups --------------------------------------------------------------------------------------

QCoro::Task<> JobvaneAddViewController::LoadFacilitiesAsync() {
    QPointer<JobvaneAddViewController> self(this);
    const bool loaded = co_await FetchFacilitiesAsync();
    // Without facilities the chain stops, and neither categories nor priorities are set up; a
    // retry starts again from the facilities.
    if (!loaded) co_return;
    co_await LoadCategoriesAsync();
    // LoadCategoriesAsync does not report a failure, so the priorities are set up whether or not
    // the categories came in; only a destroyed screen stops them.
    if (!self) co_return;
    SetUpPriorityPicker();
}

QCoro::Task<> JobvaneAddViewController::LoadCategoriesAsync() {
    auto categories = co_await FetchCategoriesAsync();
    if (!categories) co_return;
    Categories_ = std::move(*categories);
    // Filtering comes before the picker is filled, because BuildRequest maps picker row r to
    // Categories_[r - 1]. With five categories, one of them of kind 4, four remain and row 4 is
    // the last of them.
    Categories_.removeIf([](const Core::Category& category) { return category.Kind == 4; });
    FillCategoryPicker();
}

// ---- Facility-dependent fields -----------------------------------------------------------------

void JobvaneAddViewController::FacilityCleared() {
    // Watchers are chosen from Users_, which is fetched after the units of a picked facility, so
    // without a facility the row is emptied and disabled.
    SetWatchersText(QString());
    SetWatchersDisabled(true);
}

QCoro::Task<> JobvaneAddViewController::LoadPickedUnitsAsync() { co_await LoadUnitsAsync(); }

void JobvaneAddViewController::SelectFacilityById(const QString& id) { PickFacilityById(id); }

// RetryUnits_ makes the retry repeat this step; without it the retry would start over from the
// facilities.
QCoro::Task<> JobvaneAddViewController::LoadUnitsAsync() {
    if (!IsHostReachable()) {
        ShowLookupFailure(StateView::NoInternet);
        RetryUnits_ = true;
        co_return;
    }
    // A pick that comes too soon after another tap is handed to FacilityPickRefused and requests
    // nothing.
    if (UiHelper::PreventDoubleTap(Settings::DoubleTapInterval)) {
        FacilityPickRefused();
        co_return;
    }
    FacilityLoadBegins();
    ShowLoader(true);
    const bool loaded = co_await FetchUnitsAsync();
    // The users are asked for only once the units have arrived, so a failed unit lookup ends the
    // chain here.
    if (!loaded) co_return;
    co_await LoadUsersAsync();
}

QCoro::Task<> JobvaneAddViewController::LoadUsersAsync() {
    const bool loaded = co_await FetchUsersAsync();
    if (!loaded) co_return;
    // The follow-up picker offers the same rows as the assignee picker. The parameter is taken by
    // value, so it works on its own copy and AssignToItems_ stays intact.
    SetFollowUpAssigneeItems(*AssignToItems_);
}

void JobvaneAddViewController::SetFollowUpAssigneeItems(QList<Helpers::PickerItem> items) {
    FillFollowUpPicker(std::move(items), AssigneePlaceholderRow::Named);
}

// Picker row 0 is the placeholder, so the user at index 2 of Users_ sits in row 3, and
// AssignToItems_ is read with the same shifted index. An empty id, users not yet loaded or an id
// that matches nobody leaves the current choice alone.
void JobvaneAddViewController::SelectAssigneeById(const QString& userId) {
    if (userId.isEmpty() || !Users_) return;
    const auto found = std::find_if(Users_->cbegin(), Users_->cend(),
                                    [&](const Core::AssigneeItem& user) { return user.UserId == userId; });
    if (found == Users_->cend()) return;
    const int index = int(found - Users_->cbegin());
    AssignToPicker_.Select(index + 1, true);
    assignToTextField_->setText(AssignToItems_->value(index + 1).Name);
}

// ---- Looks ---------------------------------------------------------------------------------------

void JobvaneAddViewController::ApplyFonts() {
    // Each control keeps its size (fonts here are sized in pixels, one per point) and takes the face.
    const auto size = [](QWidget* widget) {
        const QFont& font = widget->font();
        // Qt reports a pixel size of -1 for a font that was set in points, so the point size is
        // used in that case.
        return font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF();
    };
    titleLabel_->setFont(UiHelper::FontFace2(size(titleLabel_)));
    for (QPushButton* button : {previewButton_.data(), createButton_.data()})
        button->setFont(UiHelper::FontFace4(size(button)));
    for (QWidget* widget : std::initializer_list<QWidget*>{cancelButton_, titleTextField_, descriptionTextField_,
                                                           facilityTextField_, unitTextField_, assignToTextField_,
                                                           priorityTextField_, CategoryTextFiled_, photosLabel_})
        widget->setFont(UiHelper::FontFace1(size(widget)));
}

// ---- Retries ------------------------------------------------------------------------------------

// Both retry what failed last; a submit stopped for want of a connection also takes its overlay
// down first.
QCoro::Task<> JobvaneAddViewController::RetryAfterNoInternet() {
    if (RetrySubmit_) ShowLoader(false);
    // Naming the class calls this version directly, past any override in a subclass.
    co_await JobvaneAddViewController::RetryAfterError();
}

QCoro::Task<> JobvaneAddViewController::RetryAfterError() {
    // RetrySubmit_ is left set here; CreateJobvaneAsync clears it once the server accepts the work
    // order or refuses it with a message.
    if (RetrySubmit_) {
        CreateButton_TouchUpInside();
    } else if (RetryUnits_) {
        // Cleared before the call, because LoadUnitsAsync raises it again when the host is still
        // unreachable; clearing it afterwards would lose that.
        RetryUnits_ = false;
        co_await LoadUnitsAsync();
    } else {
        QPointer<JobvaneAddViewController> self(this);
        co_await LoadFacilitiesAsync();
        // Does nothing if the first set-up already got this far.
        if (self) FinishSetUp();
    }
}

// ---- Pop-ups ------------------------------------------------------------------------------------

void JobvaneAddViewController::ShowRecurrencePopUp() {
    // The pop-up is made once and then reused, so the choice submitted in it is still there when
    // BuildRequest asks for it.
    if (!RecurrenceOverlay_) {
        RecurrencePopUp_ = Views::SetCustomRecurrenceView::Create();
        RecurrenceOverlay_ = new Platform::WindowOverlay(RecurrencePopUp_, QColor(Text(Settings::FormOverlayColor)));
        connect(RecurrencePopUp_, &Views::SetCustomRecurrenceView::Closed, this,
                &JobvaneAddViewController::RecurrenceClosed, Qt::UniqueConnection);
        connect(RecurrencePopUp_, &Views::SetCustomRecurrenceView::Submitted, this,
                &JobvaneAddViewController::RecurrenceSubmitted, Qt::UniqueConnection);
    }
    // The second argument is the opposite of the first, so exactly one of the two is true, and
    // reopening keeps the weekly choice as it was.
    RecurrencePopUp_->Configure(RecurrencePopUp_->WeeklySelected(), !RecurrencePopUp_->WeeklySelected());
    // As high as its sections ask, within the window less its margin.
    ShowPopUp(RecurrenceOverlay_, Platform::PopUpSide::Own().AtMost(1, Settings::RecurrenceScreenMargin));
    // The pop-up is reused, so its scroll position is put back to the top on each showing.
    RecurrencePopUp_->RecurrenceScrollView()->verticalScrollBar()->setValue(0);
}

// The choice stays in the pop-up, and BuildRequest reads it from there, so submitting only has to
// close the overlay.
void JobvaneAddViewController::RecurrenceSubmitted() { RemoveOverlay(); }

void JobvaneAddViewController::NotificationsClosed() { RemoveOverlay(); }

// Works on a copy and removes the signed-in user from it. Users_ itself must stay whole, since
// BuildRequest finds the assignee by row in that list. With no users loaded, the pop-up opens on
// an empty list.
void JobvaneAddViewController::ShowWatchersPopUp() {
    WatcherCandidates_ = Users_.value_or(QList<Core::AssigneeItem>());
    const QString me = AppDelegate::Settings().UserId();
    const auto mine = std::find_if(WatcherCandidates_.begin(), WatcherCandidates_.end(),
                                   [&](const Core::AssigneeItem& user) { return user.UserId == me; });
    // The end check is required: the user may not be in the list, and erasing the end iterator is
    // undefined.
    if (mine != WatcherCandidates_.end()) WatcherCandidates_.erase(mine);
    OpenWatchersPopUp();
}

void JobvaneAddViewController::AddPhotoButton_TouchUpInside() { ShowAddMediaPopUp(); }

// Unlike the recurrence pop-up, this one is made anew each time. Its callbacks are plain functions
// that Qt does not disconnect when the screen is destroyed, so each one tests the QPointer first.
void JobvaneAddViewController::ShowAddMediaPopUp() {
    AddMediaPopUp_ = Views::AddMediaView::Create();
    AddMediaPopUp_->resize(Settings::AddMediaWidth, Settings::AddMediaHeight);
    QPointer<JobvaneAddViewController> self(this);
    AddMediaPopUp_->ImagePicked = [self](Views::AddMediaView*, const Platform::Image& image) {
        if (self) self->PhotoPicked(image);
    };
    AddMediaPopUp_->Closed = [self](Views::AddMediaView*) {
        if (self) self->AddMediaClosed();
    };
    AddMediaOverlay_ = Platform::PopUpPresenter::Show(AddMediaPopUp_);
    if (AddMediaOverlay_) AddMediaOverlay_->SetDimColor(QColor(Text(Settings::FormOverlayColor)));
    // Recorded as the current overlay, because PhotoPicked and AddMediaClosed both close the
    // pop-up through RemoveOverlay.
    OverlayView_ = AddMediaOverlay_.data();
}

// A photo goes into the strip for display and into Photos_ for upload and preview; the two must
// change together. A null image adds nothing and only closes the pop-up.
void JobvaneAddViewController::PhotoPicked(const Platform::Image& photo) {
    if (!photo.IsNull()) {
        QPointer<JobvaneAddViewController> self(this);
        addPhotoStackView_->AddDeletable(photo, [self](const Platform::Image& image, QWidget* thumbnail) {
            if (self) self->PhotoRemoved(image, thumbnail);
        });
        Photos_->append(photo);
        RefreshPhotoCount();
    }
    RemoveOverlay();
}

void JobvaneAddViewController::AddMediaClosed() { RemoveOverlay(); }

// The strip finds its entry by thumbnail, while Photos_ is searched by image. One entry goes per
// removal, so a photo added twice is still listed once afterwards.
void JobvaneAddViewController::PhotoRemoved(const Platform::Image& photo, QWidget* thumbnail) {
    addPhotoStackView_->Remove(thumbnail);
    const qsizetype index = Photos_->indexOf(photo);
    if (index >= 0) Photos_->removeAt(index);
    RefreshPhotoCount();
}

void JobvaneAddViewController::RefreshPhotoCount() {
    photosCountLabel_->setText(JobvaneFormSupport::PhotoCountText(Photos_->size()));
}

// ---- Navigation, create and preview -------------------------------------------------------------

void JobvaneAddViewController::BackButton_TouchedUp() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void JobvaneAddViewController::CancelButton_TouchUpInside() { BackButton_TouchedUp(); }

void JobvaneAddViewController::CreateButton_TouchUpInside() {
    // A press while the create is on its way starts nothing, its checks included.
    if (WaitForRunningWrite(Text(Settings::SubmitWriteName)) || !StartSubmit()) return;
    DetachedTask::Start(CreateJobvaneAsync());
}

QCoro::Task<> JobvaneAddViewController::CreateJobvaneAsync() {
    // One create per intent, whatever started it, until its answer is in. A Cancel while the photos
    // go up ends the run unsent; once the create is out, it only stops the wait (see SendWriteAsync).
    auto write = BeginWrite(Text(Settings::SubmitWriteName));
    // An empty result means this run was not granted the write, so it ends before the loader or
    // any upload state is touched.
    if (!write) co_return;
    QPointer<JobvaneAddViewController> self(this);
    ShowLoader(true);
    PhotoUploadFailed_ = false;
    // Results of an earlier run are dropped, and the whole of Photos_ is uploaded again, so a
    // retry does not mix old references with new ones.
    UploadedPhotos_.clear();
    // The photos go up first because the request carries the references that the upload returns.
    const PhotoUploads uploads = co_await JobvaneFormSupport::UploadPhotosAsync(this, *Photos_, false);
    if (!self || uploads.Outcome == PhotoUploads::End::ScreenGone) co_return;
    // A cancel (its error view is up) or a lost host ends the create unsent; either view's retry runs it anew.
    if (uploads.Outcome == PhotoUploads::End::Cancelled) co_return;
    if (uploads.Outcome == PhotoUploads::End::Unreachable) {
        ShowLoader(false);
        ShowNoInternetView();
        co_return;
    }
    UploadedPhotos_ = uploads.Uploaded;
    // A failed photo does not stop the create: the request goes out with the photos that made it,
    // and the user is told after it succeeds.
    PhotoUploadFailed_ = uploads.AnyFailed;

    // Built after the uploads, from the form as it stands at that moment, and kept in a local
    // because the lambda below refers to it while the write is awaited.
    const Core::CreateJobvaneRequest request = BuildRequest(UploadedPhotos_, false);
    auto result = co_await SendWriteAsync(
        std::move(*write), [&](auto source) { return AppDelegate::JobvaneService().AddJobvaneAsync(request, source); });
    if (!self || !result) co_return;
    if (result->IsSuccess()) {
        // The work order exists from here on, so the flag is cleared before any alert; a later
        // retry must not create it a second time.
        RetrySubmit_ = false;
        const auto id = JobvaneFormSupport::ParseNewId(result->Data());
        // An answer whose id cannot be read shows an alert and stays on the form, as there is no
        // id to open.
        if (!id) {
            co_await UiHelper::ShowAlertAsync(Text(Settings::BadNewIdAlert), this);
            co_return;
        }
        if (PhotoUploadFailed_) {
            co_await UiHelper::ShowAlertAsync(Text(Settings::PhotoUploadFailedAlert), this);
            if (!self) co_return;
        }
        JobvaneFormSupport::ShowCreatedJobvane(GetNavigationController(), 1, *id);
        co_return;
    }
    // A 400 with a message is a refusal the user can act on, so its text is shown over the form
    // and the submit is no longer marked for retry. A 400 without a message falls through to the
    // error view like other failures.
    if (result->StatusCode() == 400 && !result->Message().isEmpty()) {
        RetrySubmit_ = false;
        co_await UiHelper::ShowAlertAsync(JobvaneFormSupport::RefusalText(result->Message()), this);
        co_return;
    }
    ShowErrorView();
}

// Create and Preview share this method, so both show the same choices. The preview flag only adds
// display text: an empty facility name when none is picked, and the follow-up assignee's name.
Core::CreateJobvaneRequest JobvaneAddViewController::BuildRequest(QList<Core::PhotoReference> photos, bool forPreview) {
    Core::CreateJobvaneRequest request;
    const bool facilityPicked = FillRequestBasics(request);
    if (!facilityPicked && forPreview) request.FacilityName = QStringLiteral("");
    request.Status = 1;
    request.AssigneeId = QStringLiteral("");
    request.AssigneeName = QStringLiteral("");
    const int assigneeRow = AssignToPicker_.SelectedRow();
    // Row 0 is the placeholder, so with three users rows 1 to 3 are valid and row 2 means the user
    // at index 1. Other rows leave the assignee blank.
    if (Users_ && !Users_->isEmpty() && assigneeRow > 0 && assigneeRow - 1 < Users_->size()) {
        request.AssigneeId = (*Users_)[assigneeRow - 1].UserId;
        request.AssigneeName = JobvaneFormSupport::FullName((*Users_)[assigneeRow - 1]);
    }
    // The method runs again for each preview and create, so the category of an earlier run is
    // dropped first. The field must also hold text, so a row still selected behind an emptied
    // field does not count.
    SelectedCategory_.reset();
    const int categoryRow = CategoryPicker_.SelectedRow();
    if (!CategoryTextFiled_->text().isEmpty() && categoryRow > 0 && categoryRow - 1 < Categories_.size())
        SelectedCategory_ = Categories_[categoryRow - 1];
    request.CategoryName = QStringLiteral("");
    if (SelectedCategory_) {
        // A category without an id is still sent by name, with its id left empty.
        request.CategoryId =
            SelectedCategory_->Id ? QString::number(*SelectedCategory_->Id) : QString(QStringLiteral(""));
        request.CategoryName = SelectedCategory_->Name;
    }
    request.DueDate = JobvaneFormSupport::ParseDueDate(dueDateTextField_->text());
    // The pop-up is made in FinishSetUp; a request built before that keeps its own notification
    // defaults.
    if (NotificationsPopUp_) {
        request.ReadReceiptSendEmail = NotificationsPopUp_->ReadReceiptsSendEmailNotification();
        request.ReadReceiptSendInApp = NotificationsPopUp_->ReadReceiptsSendInAppNotification();
        request.WatchersSendEmail = NotificationsPopUp_->WatchersSendEmailNotification();
        request.WatchersSendInApp = NotificationsPopUp_->WatchersSendInAppNotification();
    }
    request.WatcherIds = *SelectedWatcherIds_;
    request.Photos = std::move(photos);
    // The recurrence the user last submitted, never inputs left without a submit.
    if (RecurrencePicker_.SelectedRow() > 0 && RecurrencePopUp_) {
        // When nothing was submitted there is no choice, and the recurrence fields are left
        // untouched.
        if (const auto choice = RecurrencePopUp_->SubmittedChoice()) {
            request.IsRecurring = true;
            request.Recurrence = Core::CreateRecurrenceSettings::FromChoice(*choice);
        }
    }
    // For a row outside the list, value() returns a default item and does not fail. The id is then
    // looked up in Users_, so one that matches no loaded user sets no follow-up assignee.
    const QString followUpId = FollowUpItems_->value(FollowUpPicker_.SelectedRow()).Id;
    if (Users_)
        for (const auto& user : *Users_)
            if (user.UserId == followUpId) {
                request.FollowUpAssigneeId = user.UserId;
                break;
            }
    request.FollowUpInstruction = followUpAssigneeInstructionTextView_->Value();
    if (forPreview) request.FollowUpAssigneeName = followUpAssigneeTextField_->text().trimmed();
    return request;
}

void JobvaneAddViewController::PreviewButton_TouchedUp() {
    if (!CheckFields()) {
        ShowLoader(false);
        return;
    }
    auto* preview =
        Platform::Storyboard::FromName(Text(Settings::JobvaneStoryboard))
            .InstantiateViewController<JobvanePreviewViewController>(Text(Settings::JobvanePreviewViewControllerId));
    if (!preview) return;
    // The list is filled with local references for the preview only; CreateJobvaneAsync clears it
    // and stores the uploaded ones before it builds its own request.
    UploadedPhotos_.clear();
    for (const Platform::Image& photo : *Photos_) {
        Core::PhotoReference local;
        local.Name = QString();
        local.Address = photo.AccessibilityIdentifier();
        local.Id = 0;
        UploadedPhotos_.append(local);
    }
    preview->SetRequest(BuildRequest(UploadedPhotos_, true));
    preview->SetPhotos(Photos_);
    // Without a navigation controller the preview is never pushed, so it is deleted here and does
    // not leak.
    if (auto* navigation = GetNavigationController())
        navigation->PushViewController(preview, false);
    else
        delete preview;
}

} // namespace Jobvane::iOS::ViewControllers

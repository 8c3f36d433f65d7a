/*
 * Loads a work order with its sub-tasks and the units of its facility, builds the screen from them
 * and sends the user's changes. A load fills Detail_, Subtasks_ and Units_, then BindJobvaneDetail
 * makes a new header and footer. Apart from photo uploads, a change sets its flag in Pending_,
 * runs under a named write and clears the flag on success; a flag left standing is what RetryAsync
 * repeats. Status, priority and reopening load again afterwards, while sub-tasks and photos are
 * patched into the data held here.
 */
#include "ios/ViewControllers/JobvaneDetailViewController.h"

#include "core/helpers/Lookups.h"
#include "core/helpers/RecurrenceTextBuilder.h"
#include "core/helpers/TextFormat.h"
#include "core/models/JobvanePhoto.h"
#include "core/services/JobvaneService.h"
#include "ios/TableSource/SubTaskTableSource.h"
#include "ios/Views/AddEditSubtaskPopUpView.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/BadgeLabel.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/JobvaneDetailNotificationsView.h"
#include "ios/Views/RoundedPanelView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/PhotoThumbnailBuilders.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/AddMediaView.h"
#include "platform/KeyboardNavigation.h"
#include "platform/LayoutConstraint.h"
#include "platform/ModalFocus.h"
#include "platform/NavigationController.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Pressable.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "platform/UrlOpener.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using Views::JobvaneDetailFooterView;
using Views::JobvaneDetailHeaderView;

namespace {
// The Settings texts are plain char strings; decoding them as UTF-8 keeps characters outside ASCII
// intact.
QString Text(const char* text) { return QString::fromUtf8(text); }

// An unknown status gives a default QColor, which is invalid. BindJobvaneDetail tests isValid()
// and then leaves out the badge colours and the switching of the bar's buttons.
QColor StatusColour(int status) {
    switch (status) {
    case 1:
        return UiHelper::HighPriorityColor();
    case 2:
        return QColor(QString::fromUtf8(Settings::Status2Color));
    case 3:
        return UiHelper::MediumPriorityColor();
    case 4:
        return UiHelper::LowPriorityColor();
    default:
        return {};
    }
}

// Priorities are numbered the other way round from statuses: priority 1 gets the low colour and 3
// the high one, while status 1 gets the high colour and 4 the low one. The two functions cannot
// stand in for each other.
QColor PriorityColour(int priority) {
    switch (priority) {
    case 1:
        return UiHelper::LowPriorityColor();
    case 2:
        return UiHelper::MediumPriorityColor();
    case 3:
        return UiHelper::HighPriorityColor();
    default:
        return {};
    }
}

// Has to know the same values as PriorityColour: the binding tests just the text colour before it
// sets both, so a priority added to one function alone would give a badge half its colours.
QColor PriorityBackColour(int priority) {
    switch (priority) {
    case 1:
        return UiHelper::LowPriorityBackColor();
    case 2:
        return UiHelper::MediumPriorityBackColor();
    case 3:
        return UiHelper::HighPriorityBackColor();
    default:
        return {};
    }
}

// The names a write holds while its request is on its way (BeginWrite); a sub-task's are per row.
constexpr const char* EditSubtaskAction = "subtask-edit";
constexpr const char* TickSubtaskAction = "subtask-tick";
constexpr const char* DeleteSubtaskAction = "subtask-delete";
// Puts the row into the name, so sub-tasks do not block one another: a tick on sub-task 12 runs as
// "subtask-tick:12", and one on sub-task 13 as "subtask-tick:13". Editing sub-task 12 has a third
// name, "subtask-edit:12".
QString SubtaskWrite(const char* action, int subtaskId) {
    return QString::fromUtf8(action) + u':' + QString::number(subtaskId);
}
// Status and reopen have separate names although both end in ChangeStatusAsync; holding one does
// not hold the other.
const QString StatusWrite = QStringLiteral("status");
const QString PriorityWrite = QStringLiteral("priority");
const QString ReopenWrite = QStringLiteral("reopen");
const QString OnHoldNoteWrite = QStringLiteral("on-hold-note");
const QString AddSubtaskWrite = QStringLiteral("subtask-add");
const QString AddPhotoWrite = QStringLiteral("photo-add");

// The style text uses %1 twice, and one arg() call fills both places, so the text and the border
// share the link colour. The second arg() then fills %2, the corner radius. The parent owns the
// button.
QPushButton* MakeBarButton(const char* title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(Text(title), parent);
    button->setObjectName(name);
    button->setFixedHeight(Settings::DetailButtonHeight);
    button->setFont(UiHelper::FontFace1(13));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: %2px; "
                                         "padding: 0 8px; background: white; }")
                              .arg(UiHelper::LinkBlueColor().name())
                              .arg(Settings::DetailButtonCornerRadius));
    return button;
}

// A pop-up the screen keeps between showings is taken out of its overlay before the overlay goes.
void DismissKeeping(Platform::PopUpOverlay* overlay, QWidget* keep, QWidget* home) {
    // Deleting a Qt widget deletes its children, so the pop-up has to move to its home before the
    // overlay is dismissed. One that already sits elsewhere is left as it is, neither hidden nor
    // moved. Either pointer may be null.
    if (keep && overlay && keep->parentWidget() == overlay) {
        keep->hide();
        keep->setParent(home);
    }
    if (overlay) overlay->Dismiss();
}
} // namespace

JobvaneDetailViewController::JobvaneDetailViewController(QObject* parent) : BaseViewController(parent) {
    // Designated initialisers have to follow the order in which the struct declares its members; a
    // trait not named here would keep its default.
    SetScreenTraits({.AvoidsKeyboard = true,
                     .DismissKeyboardOnTap = false,
                     .ErrorViewOnCancel = true,
                     .LeavingDropsAnswers = true});
}

JobvaneDetailViewController::~JobvaneDetailViewController() = default;

// ---- View and life cycle ---------------------------------------------------------------------------

void JobvaneDetailViewController::LoadView() {
    // Builds the bar, a line below it and the table, and hands the finished tree to SetView at the
    // end. No work order data is needed here; texts and button states are filled in by
    // BindJobvaneDetail.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("JobvaneDetailView"));
    UiHelper::FillBackground(view, QColor(QString::fromUtf8(Settings::DetailScreenBackground)));

    auto* bar = new QWidget(view);
    bar->setObjectName(QStringLiteral("DetailBar"));
    bar->setFixedHeight(Settings::DetailBarHeight);
    BackButton_ = new QPushButton(Text(Settings::BackButtonTitle), bar);
    BackButton_->setObjectName(QStringLiteral("BackButton"));
    BackButton_->setFlat(true);
    BackButton_->setFont(UiHelper::FontFace1(15));
    BackButton_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; }").arg(UiHelper::LinkBlueColor().name()));
    // Keeps Back uncovered when a state view lies over the screen, so the user can still leave
    // after a failed load.
    StateViewPresenter::KeepClear(BackButton_);
    TitleLabel_ = new QLabel(bar);
    TitleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel_->setFont(UiHelper::FontFace2(17));
    SendEmailBtn_ = MakeBarButton(Settings::DetailEmailTitle, QStringLiteral("SendEmailBtn"), bar);
    EditButton_ = MakeBarButton(Settings::DetailEditTitle, QStringLiteral("EditButton"), bar);
    ReopenButton_ = MakeBarButton(Settings::DetailReopenTitle, QStringLiteral("reopenButton"), bar);
    // The width starts at 0 and grows only when a closed work order is bound, so the button takes
    // no room in the bar until then. The constraint is kept in a member because each binding sets
    // its constant again.
    ReopenWidth_ = Platform::LayoutConstraint::Size(ReopenButton_, Platform::LayoutAttribute::Width, 0);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 6, 10, 6);
    barLayout->setSpacing(6);
    barLayout->addWidget(BackButton_);
    // The title takes the stretch, which pushes the action buttons to the right edge, however many
    // of them are visible.
    barLayout->addWidget(TitleLabel_, 1);
    barLayout->addWidget(SendEmailBtn_);
    barLayout->addWidget(EditButton_);
    barLayout->addWidget(ReopenButton_);
    auto* underline = new QWidget(view);
    underline->setObjectName(QStringLiteral("UnderLine"));
    underline->setFixedHeight(1);
    underline->setStyleSheet(QStringLiteral("background: %1;").arg(QString::fromUtf8(Settings::UnderlineColor)));

    Table_ = new Platform::TableView(view);
    Table_->setObjectName(QStringLiteral("jobvaneSubtaskTableView"));
    Table_->SetSeparatorStyle(Platform::TableView::SeparatorStyle::None);
    Table_->SetAllowsSelection(false);

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Alone on the screen while nothing is loaded, the bar stays at its top.
    layout->addWidget(bar, 0, Qt::AlignTop);
    layout->addWidget(underline);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 0);
    body->addWidget(Table_);
    layout->addLayout(body, 1);
    // These are the views that ViewDidLoad hides and BindJobvaneDetail shows. A new view that
    // should stay out of sight until a work order is there belongs in this list.
    ContentViews_ = {underline, Table_.data()};

    connect(BackButton_, &QPushButton::clicked, this, &JobvaneDetailViewController::BackButton_TouchedUp);
    connect(EditButton_, &QPushButton::clicked, this, &JobvaneDetailViewController::EditButton_TouchedUp);
    connect(SendEmailBtn_, &QPushButton::clicked, this, &JobvaneDetailViewController::SendEmailBtn_TouchedUp);
    connect(ReopenButton_, &QPushButton::clicked, this, &JobvaneDetailViewController::ReOpenButton_TouchedUpInside);
    SetView(view);
}

void JobvaneDetailViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // Nothing of the work order shows until a load bound one: a failed load shows only its state
    // view, under the bar's Back, which always leaves.
    for (const QPointer<QWidget>& widget : ContentViews_)
        widget->hide();
    // The action buttons are not in ContentViews_, because showing the content must not show them
    // too: which of them appear depends on the status and is settled in BindJobvaneDetail.
    for (QWidget* action : {SendEmailBtn_.data(), EditButton_.data(), ReopenButton_.data()})
        action->hide();
}

void JobvaneDetailViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    // Coming back from the photo picker is the one appearance that does not load: the picked photo
    // is on its way up. Any later appearance loads again, so what another screen changed shows;
    // that holds too when the picker came back while the host did not answer.
    const bool fromPicker = std::exchange(PhotoPicked_, false);
    // CheckReachable stands first, so it also runs on the way back from the photo picker; with the
    // operands swapped, that return would skip the check.
    if (!CheckReachable() || fromPicker) return;
    DetachedTask::Start(LoadJobvaneDetailAsync());
}

void JobvaneDetailViewController::ViewDidDisappear(bool animated) {
    BaseViewController::ViewDidDisappear(animated);
    UnregisterKeyboardNotifications();
}

// ---- Loading -----------------------------------------------------------------------------------

QCoro::Task<> JobvaneDetailViewController::LoadJobvaneDetailAsync() {
    // A write on its way changes what there is to load: the load comes after its answer.
    if (DeferWhileWriting([this] { return LoadJobvaneDetailAsync(); })) co_return;
    QPointer<JobvaneDetailViewController> self(this);
    const auto& service = AppDelegate::JobvaneService();
    // The id is copied before the first wait, so the requests below ask for the same work order
    // even if JobvaneId_ is set anew meanwhile.
    const int id = JobvaneId_;
    // The newest load is the one shown: whatever an earlier one still waits for is dropped.
    BeginLoad();
    // The loader stays up across the three requests that follow and comes down once the units have
    // arrived.
    ShowLoader(true);
    // The lambda captures by reference, which works across the wait because the locals live in the
    // coroutine's frame. An empty result ends the load at once, without touching a member.
    auto detail = co_await AwaitAsync([&](auto source) { return service.GetJobvaneDetailAsync(id, source); });
    if (!detail) co_return;
    auto subtasks = co_await AwaitAsync([&](auto source) { return service.GetSubTasksAsync(id, source); });
    if (!subtasks) co_return;
    // A success without readable data is a failure like any other: nothing absent is ever bound.
    // A work order without its number is no work order: nothing of it is bound.
    if (!Succeeded(*detail) || !Succeeded(*subtasks) || detail->Data()->Id == 0) {
        co_await ShowLoadFailureAsync(detail->StatusCode(), Text(Settings::DetailNotFoundMessage));
        co_return;
    }
    // Nothing is stored until both answers have passed the test above, and there is no wait
    // between these two assignments, so the work order and its sub-tasks change together. A new
    // object is made for Detail_; a screen that was given the earlier one keeps that.
    Detail_ = std::make_shared<Core::JobvaneDetail>(*detail->Data());
    // The table source shares the list object: its contents are replaced, never the list.
    *Subtasks_ = *subtasks->Data();

    // The units depend on the work order's facility, so this request cannot start before the first
    // answer is in.
    const QString facility = QString::number(Detail_->FacilityId);
    auto units = co_await AwaitAsync([&](auto source) { return service.GetUnitsAsync(facility, source); });
    if (!units) co_return;
    ShowLoader(false);
    if (!Succeeded(*units)) {
        ShowErrorView();
        co_return;
    }
    Units_ = *units->Data();
    // The placeholder unit is taken out because Units_ is the list that the sub-task pop-up offers
    // to choose from.
    Units_.removeIf([](const Core::Unit& unit) { return unit.Name == Text(Settings::PlaceholderUnitName); });
    BindJobvaneDetail();
}

// Both ways into a retry, after an error and after a lost connection, take the same path.
QCoro::Task<> JobvaneDetailViewController::RetryAfterError() { return RetryAsync(); }
QCoro::Task<> JobvaneDetailViewController::RetryAfterNoInternet() { return RetryAsync(); }

QCoro::Task<> JobvaneDetailViewController::RetryAsync() {
    // The screen may be destroyed while a repeated action is awaited; this pointer is then null
    // and is tested before the load is started on it. If AddSubtask and Reopen are both set, the
    // sub-task is added now and Reopen stays set for a later retry. With no flag set the method
    // goes straight to the load.
    QPointer<JobvaneDetailViewController> self(this);
    // At most one pending action is repeated, the first in this order, with the values it kept.
    if (Pending_.AddSubtask)
        co_await AddSubtaskAsync();
    else if (Pending_.EditSubtask)
        co_await EditSubtaskAsync();
    else if (Pending_.ToggleSubtask)
        co_await ChangeSubtaskStateAsync();
    else if (Pending_.DeleteSubtask)
        co_await DeleteSubtaskAsync();
    else if (Pending_.Reopen)
        co_await ReopenJobvaneAsync();
    else if (Pending_.StatusChange)
        co_await ChangeJobvaneStatusAsync();
    else if (Pending_.PriorityChange)
        co_await ChangeJobvanePriorityAsync();
    else if (Pending_.NoteAndStatus)
        co_await AddNoteAndChangeStatusAsync();
    if (!self) co_return;
    co_await LoadJobvaneDetailAsync();
}

// ---- Binding ---------------------------------------------------------------------------------

void JobvaneDetailViewController::BindJobvaneDetail() {
    // Needs Detail_ to be set, which the load sees to before it calls this. The reference points
    // into the shared object, so nothing below may replace Detail_ while it is in use.
    const Core::JobvaneDetail& detail = *Detail_;
    const QString zone = AppDelegate::Settings().TimeZone();
    TitleLabel_->setText(Text(Settings::DetailTitlePrefix) + QString::number(detail.Id));

    // The screen is built anew: no pop-up or options card of the work order shown before outlives it.
    TakeDownPopUps();
    // The work order's views show from here on, laid out at once: the header and footer are
    // measured for the table's width, and a table that was hidden still has its default one.
    for (const QPointer<QWidget>& widget : ContentViews_)
        if (widget) widget->show();
    View()->layout()->activate();

    // The control of the header or footer that has the keyboard (a badge whose card has just changed
    // the work order, the notes button whose screen has just closed) hands it to its namesake on the
    // new ones. Meanwhile it waits on the screen: Qt would pass it on to a control further down the
    // page and scroll there.
    QString keyboardOn;
    bool keyboardInFooter = false;
    for (QWidget* part : {static_cast<QWidget*>(HeaderView_.data()), static_cast<QWidget*>(FooterView_.data())})
        if (QWidget* control = Platform::KeyboardNavigation::KeyboardIn(part)) {
            // The control is found again by its object name, so the header and footer must give a
            // control the same name each time they are created. A renamed or unnamed control loses
            // the keyboard on a reload.
            keyboardOn = control->objectName();
            keyboardInFooter = part == FooterView_;
            View()->setFocus(Qt::OtherFocusReason);
        }

    auto* header = JobvaneDetailHeaderView::Create();
    auto* footer = JobvaneDetailFooterView::Create();
    // A viewport that still reports no width would squeeze the texts to nothing, so the header's
    // own width is used then. The width is set before the texts because their wrapping, and with
    // it the height measured by UpdateHeight below, depends on it.
    const int tableWidth = Table_->viewport()->width() > 0 ? Table_->viewport()->width() : header->width();
    header->resize(tableWidth, header->height());
    footer->resize(tableWidth, footer->height());
    // The members have to point to the new views before the rest is filled in: ShowPhotos further
    // down works on FooterView_ and would otherwise put the thumbnails on the old footer.
    HeaderView_ = header;
    FooterView_ = footer;
    header->SetStatus(detail.Status);
    header->SetLocationIsLink(detail.HasLocationLink);
    header->SetLocationLink(detail.LocationLink);
    // The table follows the header's frame; the rows below move with it.
    connect(header, &JobvaneDetailHeaderView::HeightChanged, this, [this] {
        if (Table_) Table_->ReloadData();
    });
    connect(header, &JobvaneDetailHeaderView::OpenUrlRequested, this,
            [](const QUrl& url) { Platform::UrlOpener::Open(url, JobvaneDetailHeaderView::AllowedLinkSchemes()); });

    // The cast is unchecked: the header has to create this label as a BadgeLabel. The same holds
    // for the priority label below.
    auto* status = static_cast<Views::BadgeLabel*>(header->CurrentStatusLabel());
    const auto& statusNames = Core::Lookups::StatusNames();
    // The names are indexed by the status number itself. A negative status, or one equal to the
    // size of the list, gives a blank badge instead of reading past the end.
    if (detail.Status >= 0 && detail.Status < statusNames.size()) {
        status->setText(statusNames[detail.Status]);
        status->SetBorderWidth(1);
    } else {
        status->setText(QString(""));
    }
    if (const QColor colour = StatusColour(detail.Status); colour.isValid()) {
        status->SetBorderColor(colour);
        status->SetTextColor(colour);
        // Status 4 is the closed one. Status 1 shows Edit alone, 2 and 3 show Edit and the e-mail
        // button, and 4 shows Reopen alone. A status without a colour does not get here, so the
        // buttons stay as they were.
        const bool closed = detail.Status == 4;
        EditButton_->setVisible(!closed);
        EditButton_->setEnabled(!closed);
        SendEmailBtn_->setVisible(detail.Status == 2 || detail.Status == 3);
        SendEmailBtn_->setEnabled(detail.Status == 2 || detail.Status == 3);
        ReopenButton_->setVisible(closed);
        ReopenButton_->setEnabled(closed);
        // The given width, or the title's own where the desktop's font needs more.
        ReopenWidth_->SetConstant(closed ? std::max(Settings::ReopenButtonWidth, ReopenButton_->sizeHint().width())
                                         : 0);
    }
    // The time is moved to the user's zone first and turned into text second; once it is text, the
    // zone can no longer be applied.
    header->SetCreatedOn(Core::TextFormat::FormatCreatedOn(Core::TextFormat::ToUserTimeZone(detail.CreatedOn, zone)));

    auto* priority = static_cast<Views::BadgeLabel*>(header->JobvanePriorityLabel());
    const auto& priorityNames = Core::Lookups::PriorityNames();
    priority->setText(detail.Priority >= 0 && detail.Priority < priorityNames.size() ? priorityNames[detail.Priority]
                                                                                     : QString(""));
    if (const QColor colour = PriorityColour(detail.Priority); colour.isValid()) {
        priority->SetBackgroundColor(PriorityBackColour(detail.Priority));
        priority->SetTextColor(colour);
    }

    header->SetTitle(detail.Title);
    header->SetDescription(detail.Description);
    header->SetFacilityName(detail.FacilityName);
    header->SetAssigneeName(detail.AssigneeName);
    header->SetCreatedBy(detail.CreatedBy);
    header->SetLocationName(detail.UnitName);
    header->SetRecurringFor(detail.IsRecurring ? Core::RecurrenceTextBuilder::Build(detail.Recurrence) : QString(""));
    header->SetCategoryName(detail.CategoryName);
    if (detail.DueDate) {
        // The due date is formatted as it stands, without the time zone step that the creation
        // time goes through.
        header->SetDueDateValue(*detail.DueDate);
        header->SetDueDate(detail.DueDate->toString(Text(Settings::DetailDueDateFormat)));
    } else {
        header->SetDueDate(QString(""));
    }
    // Worked out again outside the colour test above, because the sub-task button and the badges'
    // press handlers need it for an unknown status as well, which counts as open here.
    const bool closed = detail.Status == 4;
    header->AddSubtaskButton()->setVisible(!closed);
    header->AddSubtaskButton()->setEnabled(!closed);
    header->SetFollowUpAssignee(detail.FollowUpAssigneeName);
    header->SetFollowUpInstruction(detail.FollowUpInstruction);

    // The footer's summaries of the latest note and the latest change.
    const bool hasNote = detail.LatestNote.has_value();
    const bool hasLog = detail.LatestLogRecord.has_value();
    footer->LogNoRecordLabel()->setVisible(!hasLog);
    footer->NotesNoRecordLabel()->setVisible(!hasNote);
    footer->NoteLastUpdateLabel()->setVisible(hasNote);
    // Beside "No notes yet" and "No changes yet" the lines of a record there is not give no room.
    for (QLabel* label : {footer->NotesDescriptionLabel(), footer->NotesLastUpdateValueLabel()})
        label->setVisible(hasNote);
    for (QLabel* label : {footer->ChangedMadeLabel(), footer->LogsLastUpdateLabel()})
        label->setVisible(hasLog);
    const QString none = Text(Settings::NoRecordText);
    // The record is read only when hasLog is true; reading an empty optional would be undefined.
    // The note below follows the same pattern.
    footer->LogsLastUpdateLabel()->setText(
        hasLog ? Core::TextFormat::FormatDate(Core::TextFormat::ToUserTimeZone(detail.LatestLogRecord->CreatedOn, zone))
               : none);
    footer->NotesLastUpdateValueLabel()->setText(
        hasNote ? Core::TextFormat::FormatDate(Core::TextFormat::ToUserTimeZone(detail.LatestNote->CreatedOn, zone))
                : none);
    footer->ChangedMadeLabel()->setText(hasLog ? detail.LatestLogRecord->ChangedBy : QString(""));
    footer->NotesDescriptionLabel()->setText(hasNote ? detail.LatestNote->Text : none);
    // The footer is new at each binding, so these connections do not pile up: those of the old
    // footer end when it is destroyed.
    connect(footer, &JobvaneDetailFooterView::LogTapped, this, &JobvaneDetailViewController::OpenJobvaneLog);
    connect(footer, &JobvaneDetailFooterView::NotesTapped, this, &JobvaneDetailViewController::OpenJobvaneNotes);
    connect(footer, &JobvaneDetailFooterView::AddPhotosTapped, this, &JobvaneDetailViewController::ShowAddMediaPopUp);

    ShowPhotos();

    // Who may change the notification settings: the creator, or a watcher.
    const QString userId = AppDelegate::Settings().UserId();
    // The creator's role goes first: a creator who is also in the list of watchers counts as
    // creator and gets the read receipt switches too. Someone who is neither gets no settings
    // button.
    const bool creator = detail.CreatedById == userId;
    const bool watcher = !creator && detail.WatcherIds.contains(userId);
    if (creator || watcher) {
        IsCreator_ = creator;
        header->SetNotificationSettingButton()->show();
        header->SetNotificationSettingButton()->setEnabled(true);
        // The pop-up is built anew at each binding, so its switches show what was just loaded and
        // not what an earlier showing left. deleteLater puts the deletion off until control is
        // back in the event loop.
        if (NotificationsPopUp_) NotificationsPopUp_->deleteLater();
        NotificationsPopUp_ = Views::JobvaneDetailNotificationsView::Create();
        NotificationsPopUp_->setParent(View());
        NotificationsPopUp_->hide();
        NotificationsPopUp_->Configure(IsCreator_, this);
        if (IsCreator_) {
            // A setting that is absent shows as off. Only a creator's read receipt switches are
            // filled; the watchers' switches below are filled for both roles.
            NotificationsPopUp_->SetReadReceiptSendEmail(detail.ReadReceiptSendEmail.value_or(false));
            NotificationsPopUp_->SetReadReceiptSendInApp(detail.ReadReceiptSendInApp.value_or(false));
        }
        NotificationsPopUp_->SetWatchersSendEmail(detail.WatchersSendEmail.value_or(false));
        NotificationsPopUp_->SetWatchersSendInApp(detail.WatchersSendInApp.value_or(false));
        connect(header, &JobvaneDetailHeaderView::NotificationSettingsTapped, this,
                &JobvaneDetailViewController::ShowNotificationSettingsPopUp);
    } else {
        header->SetNotificationSettingButton()->hide();
        header->SetNotificationSettingButton()->setEnabled(false);
    }

    header->SetSubtaskCount(int(Subtasks_->size()));
    // The source is made at the first binding and kept. It holds the same list object as this
    // screen, which is why appending or removing a sub-task needs no more than ReloadData for the
    // rows to follow.
    if (!SubtaskSource_) {
        SubtaskSource_ = new TableSource::SubTaskTableSource(Subtasks_, this, this);
        Table_->SetSource(SubtaskSource_);
    } else {
        SubtaskSource_->SetItems(Subtasks_);
    }
    connect(header, &JobvaneDetailHeaderView::AddSubtaskTapped, this, &JobvaneDetailViewController::OnAddSubtaskTapped);

    // The height is measured after the texts, the count and the buttons have been set, and before
    // the table takes the header over. Measured earlier, it would fit the empty header.
    header->UpdateHeight();
    Table_->SetTableHeaderView(header);
    Table_->SetTableFooterView(footer);
    Table_->ReloadData();

    if (!closed) {
        // The badges turn into buttons only on a work order that is not closed. As the header is
        // new, a closed one has no press handler left over from before.
        Platform::Pressable::Install(header->CurrentStatusLabel(), [this] { ShowStatusPopUp(); });
        Platform::Pressable::Install(header->JobvanePriorityLabel(), [this] { ShowPriorityPopUp(); });
    }
    // One that is no control any more (the badge of a closed work order) leaves the keyboard on the
    // screen, where the first Tab starts among its controls.
    if (!keyboardOn.isEmpty()) {
        // Looks only in the part where the keyboard was, so a control of the same name in the
        // other part is not taken. The result is null if the new part has no such control.
        QWidget* successor =
            (keyboardInFooter ? static_cast<QWidget*>(footer) : header)->findChild<QWidget*>(keyboardOn);
        const bool usable = successor && successor->isVisible() && successor->isEnabled() &&
                            (successor->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        Platform::ModalFocus::FocusBehindLayers(usable ? successor : View(), Qt::OtherFocusReason);
    }
}

// ---- Navigation ------------------------------------------------------------------------------

Platform::ViewController* JobvaneDetailViewController::Instantiate(const char* identifier) {
    // May return null, and callers test for that before they set properties.
    const auto storyboard = Platform::Storyboard::FromName(Text(Settings::JobvaneStoryboard));
    // A screen that is not registered (yet) is not opened.
    if (!storyboard.Contains(Text(identifier))) return nullptr;
    return storyboard.InstantiateViewController(Text(identifier));
}

// Takes charge of the screen it is given: without a navigation controller nobody would own it, so
// it is deleted. Null is accepted and ignored.
void JobvaneDetailViewController::Push(Platform::ViewController* screen) {
    if (!screen) return;
    if (auto* navigation = GetNavigationController())
        navigation->PushViewController(screen, false);
    else
        screen->deleteLater();
}

void JobvaneDetailViewController::ShowNotLoadedAlert() {
    UiHelper::ShowAlertAsync(Text(Settings::DetailNotLoadedMessage), this); // not awaited
}

void JobvaneDetailViewController::BackButton_TouchedUp() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void JobvaneDetailViewController::EditButton_TouchedUp() {
    if (!Detail_) {
        ShowNotLoadedAlert();
        return;
    }
    Platform::ViewController* edit = Instantiate(Settings::JobvaneEditViewControllerId);
    if (!edit) return;
    // The placeholder is cleared in Detail_ itself, before the object is handed over, so the edit
    // screen starts with no unit chosen instead of a unit that is none.
    if (Detail_->UnitName == Text(Settings::PlaceholderUnitName)) {
        Detail_->UnitName = QString();
        Detail_->UnitId.reset();
    }
    // What goes over is the shared pointer, not a copy of the work order: changes the edit screen
    // makes to it are seen here too, until the next load replaces Detail_. The property is set
    // before the push, so the value is there when the screen comes up.
    edit->setProperty("Jobvane", QVariant::fromValue(Detail_));
    Push(edit);
}

void JobvaneDetailViewController::SendEmailBtn_TouchedUp() {
    if (!Detail_) {
        ShowNotLoadedAlert();
        return;
    }
    Platform::ViewController* email = Instantiate(Settings::SendEmailViewControllerId);
    if (!email) return;
    email->setProperty("JobvaneId", JobvaneId_);
    // The subject is put together from two fixed parts, with the facility after the first and the
    // title after the second. Both need Detail_, hence the alert above when nothing is loaded.
    email->setProperty("Subject", Text(Settings::EmailSubjectPart1) + Detail_->FacilityName +
                                      Text(Settings::EmailSubjectPart2) + Detail_->Title);
    Push(email);
}

void JobvaneDetailViewController::OpenJobvaneLog() {
    Platform::ViewController* log = Instantiate(Settings::JobvaneLogViewControllerId);
    if (!log) return;
    // The id is enough for the log, so this works without looking at Detail_.
    log->setProperty("JobvaneId", JobvaneId_);
    Push(log);
}

void JobvaneDetailViewController::OpenJobvaneNotes() {
    Platform::ViewController* notes = Instantiate(Settings::JobvaneNotesViewControllerId);
    if (!notes) return;
    notes->setProperty("IsJobvaneNotes", true);
    notes->setProperty("ParentId", JobvaneId_);
    Push(notes);
}

// ---- Status, priority, reopen -------------------------------------------------------------------

void JobvaneDetailViewController::ReOpenButton_TouchedUpInside() { DetachedTask::Start(ReopenJobvaneAsync()); }

// The write is claimed before the flag is set: a second press while the first is on its way ends
// here and leaves no trace in Pending_. The flag is set before the reachability check, so a
// reopening that could not go out is sent by the retry.
QCoro::Task<> JobvaneDetailViewController::ReopenJobvaneAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    auto write = BeginWrite(ReopenWrite);
    if (!write) co_return;
    Pending_.Reopen = true;
    if (!Detail_ || !CheckReachable()) co_return;
    const int id = Detail_->Id;
    // Moving the write in hands its hold to SendWriteAsync, so this method no longer has it when
    // the load below asks whether a write is on its way. Reopening means sending status 1. The
    // source offered to the lambda is not used; the service gets nullptr, unlike the note and
    // sub-task calls, which pass it on.
    auto result = co_await SendWriteAsync(
        std::move(*write), [&](auto) { return AppDelegate::JobvaneService().ChangeStatusAsync(id, 1, nullptr); });
    if (!result) co_return;
    // A failure leaves Pending_.Reopen set, so the retry offered by the error view sends the
    // reopening again.
    if (!result->IsSuccess()) {
        ShowErrorView();
        co_return;
    }
    Pending_.Reopen = false;
    co_await LoadJobvaneDetailAsync();
}

QCoro::Task<> JobvaneDetailViewController::ChangeJobvaneStatusAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    auto write = BeginWrite(StatusWrite);
    if (!write) co_return;
    Pending_.StatusChange = true;
    if (!Detail_ || !CheckReachable()) co_return;
    const int id = Detail_->Id;
    // The choice is copied for this request, since the member may change during the wait. The
    // member itself stays, and a retry reads it again.
    const int status = ChosenStatus_;
    auto result = co_await SendWriteAsync(
        std::move(*write), [&](auto) { return AppDelegate::JobvaneService().ChangeStatusAsync(id, status, nullptr); });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        // A refused change shows the back-end's message instead of the error view. The flag stays
        // set on this path.
        co_await ShowMessageAlertAsync(result->Message());
        co_return;
    }
    Pending_.StatusChange = false;
    co_await LoadJobvaneDetailAsync();
}

// Runs like ChangeJobvaneStatusAsync, with its own write name, flag and chosen value. On success
// the whole work order is loaded again, so the badge shows what the back-end stored.
QCoro::Task<> JobvaneDetailViewController::ChangeJobvanePriorityAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    auto write = BeginWrite(PriorityWrite);
    if (!write) co_return;
    Pending_.PriorityChange = true;
    if (!Detail_ || !CheckReachable()) co_return;
    const int id = Detail_->Id;
    const int priority = ChosenPriority_;
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto) {
        return AppDelegate::JobvaneService().ChangePriorityAsync(id, priority, nullptr);
    });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        co_await ShowMessageAlertAsync(result->Message());
        co_return;
    }
    Pending_.PriorityChange = false;
    co_await LoadJobvaneDetailAsync();
}

// Two requests in a row: the note first, then the status held in ChosenStatus_. Without a stored
// note the status is not sent.
QCoro::Task<> JobvaneDetailViewController::AddNoteAndChangeStatusAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    auto write = BeginWrite(OnHoldNoteWrite);
    if (!write) co_return;
    Pending_.NoteAndStatus = true;
    if (!Detail_) co_return;
    const int id = Detail_->Id;
    // The trimmed text is what goes out; PendingNote_ keeps the text as typed for a retry.
    const QString note = PendingNote_.trimmed();
    auto result = co_await SendWriteAsync(
        std::move(*write), [&](auto source) { return AppDelegate::JobvaneService().AddNoteAsync(id, note, source); });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        ShowErrorView();
        co_return;
    }
    // Cleared as soon as the note is stored, before the status goes out. If the status then fails,
    // StatusChange is the flag left standing, and a retry sends the status alone instead of
    // storing the same note twice.
    Pending_.NoteAndStatus = false;
    if (AnsweredAfterCancel()) {
        // The user stopped waiting before the change went out: it is not sent now, but is what
        // the error view's retry sends.
        Pending_.StatusChange = true;
        ShowErrorView();
        co_return;
    }
    co_await ChangeJobvaneStatusAsync();
}

// The message is taken by value because a coroutine's reference parameter could outlive the text
// it refers to. An empty message would give a blank alert, so the error view is shown in its
// place. The three set phrases are cut out wherever they occur in the text.
QCoro::Task<> JobvaneDetailViewController::ShowMessageAlertAsync(QString message) {
    if (message.isEmpty()) {
        ShowErrorView();
        co_return;
    }
    for (const char* removed :
         {Settings::RemovedMessageText1, Settings::RemovedMessageText2, Settings::RemovedMessageText3})
        message.replace(Text(removed), QString());
    co_await UiHelper::ShowAlertAsync(message, this);
}

void JobvaneDetailViewController::TakeDownPopUps() {
    // The pop-ups go with their layers; a pop-up kept for later stays hidden where it waits.
    Platform::PopUpPresenter::DismissAll(View());
    // With these cleared, a close handler that still arrives finds no overlay and dismisses
    // nothing.
    PopUpOverlay_ = nullptr;
    OptionsOverlay_ = nullptr;
}

// May return null when no overlay was shown; the callers store the result and test it before they
// use it. The overlay is raised so that it lies above views added to the screen earlier.
Platform::PopUpOverlay* JobvaneDetailViewController::ShowOverlay(QWidget* content, const Platform::PopUpSize& size) {
    Platform::PopUpOverlay* overlay = Platform::PopUpPresenter::Show(content, View(), size);
    if (overlay) {
        overlay->SetDimColor(QColor::fromString(QString::fromUtf8(Settings::DetailOverlayColor)));
        overlay->raise();
    }
    return overlay;
}

// Builds both cards: true gives the statuses 1 to 4, false the priorities 1 to 3. The range,
// names, colours and tap handler all follow from this flag.
void JobvaneDetailViewController::ShowOptionsCard(bool status) {
    if (!Detail_) return;
    auto* card = new Views::RoundedPanelView(Settings::OptionsCardCornerRadius);
    card->setObjectName(status ? QStringLiteral("StatusOptionsCard") : QStringLiteral("PriorityOptionsCard"));
    auto* title = new QLabel(Text(status ? Settings::StatusOptionsTitle : Settings::PriorityOptionsTitle), card);
    title->setFont(UiHelper::FontFace2(17));
    title->setFixedHeight(25);
    auto* close = new QPushButton(Text(Settings::OptionsCloseTitle), card);
    close->setObjectName(QStringLiteral("OptionsCloseButton"));
    Platform::ModalFocus::MarkCancel(close);
    close->setFlat(true);
    close->setFixedSize(Settings::OptionsCloseSide, Settings::OptionsCloseSide);
    connect(close, &QPushButton::clicked, this, &JobvaneDetailViewController::CloseOptionsPopUp);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(close, 0, Qt::AlignTop);
    auto* stack = new QVBoxLayout;
    stack->setSpacing(0);
    const int current = status ? Detail_->Status : Detail_->Priority;
    const int last = status ? 4 : 3;
    const auto& names = status ? Core::Lookups::StatusNames() : Core::Lookups::PriorityNames();
    for (int value = 1; value <= last; ++value) {
        // The present value is left out, since choosing it would change nothing. With status 2 the
        // card offers 1, 3 and 4; with priority 2 it offers 1 and 3.
        if (value == current) continue;
        auto* option = new QPushButton(names.value(value), card);
        option->setObjectName(QStringLiteral("Option%1").arg(value));
        option->setProperty("tag", value);
        option->setFlat(true);
        option->setFixedHeight(Settings::OptionButtonHeight);
        option->setFont(UiHelper::FontFace1(15));
        // The colour is adapted for reading on the white card. The status and priority colours
        // passed here are valid, because the loop stays within the values that those functions
        // know.
        option->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; text-align: left; padding-left: %2px; border: none; }")
                .arg(UiHelper::ReadableTextColor(status ? StatusColour(value) : PriorityColour(value),
                                                 {QColor(Qt::white)})
                         .name())
                .arg(Settings::OptionButtonLeftInset));
        // The lambda captures the value by copy, so each button keeps its own number; by
        // reference, it would read the loop variable after the loop had ended.
        connect(option, &QPushButton::clicked, this, [this, status, value] {
            if (status)
                StatusOptionTapped(value);
            else
                PriorityOptionTapped(value);
        });
        stack->addWidget(option);
    }
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(Settings::OptionsCardInset, Settings::OptionsCardInset, Settings::OptionsCardInset,
                               Settings::OptionsCardInset);
    layout->setSpacing(Settings::OptionsCardInset);
    layout->addLayout(top);
    layout->addLayout(stack);
    OptionsOverlay_ = ShowOverlay(card, {Platform::PopUpSide::OfHost(1, Settings::OptionsCardSideRoom)});
}

void JobvaneDetailViewController::ShowStatusPopUp() { ShowOptionsCard(true); }
void JobvaneDetailViewController::ShowPriorityPopUp() { ShowOptionsCard(false); }

void JobvaneDetailViewController::CloseOptionsPopUp() {
    if (OptionsOverlay_) OptionsOverlay_->Dismiss();
}

// The choice is stored first because the coroutines started from here read it. Value 2, for
// example, is sent at once, while 3 opens the note pop-up and is sent by
// AddNoteAndChangeStatusAsync after the note. Zero only closes the card.
void JobvaneDetailViewController::StatusOptionTapped(int value) {
    ChosenStatus_ = value;
    CloseOptionsPopUp();
    if (value == 0) return;
    if (value != 3) {
        DetachedTask::Start(ChangeJobvaneStatusAsync());
        return;
    }
    // The on-hold status needs a note first; a pop-up shown before keeps what was typed in it.
    if (!AddNotePopUp_) AddNotePopUp_ = Views::AddNotePopUpView::Create();
    PopUpOverlay_ = ShowOverlay(AddNotePopUp_, {Platform::PopUpSide::OfHost(Settings::DetailPopUpWidthRatio)});
    // A pop-up that is shown again still has its connections from the last time. Without this line
    // a press would run the handler twice after the second showing.
    disconnect(AddNotePopUp_, nullptr, this, nullptr);
    connect(AddNotePopUp_, &Views::AddNotePopUpView::Closed, this, &JobvaneDetailViewController::OnAddNoteClosed);
    connect(AddNotePopUp_, &Views::AddNotePopUpView::NoteAdded, this, &JobvaneDetailViewController::OnNoteAdded);
}

void JobvaneDetailViewController::PriorityOptionTapped(int value) {
    ChosenPriority_ = value;
    CloseOptionsPopUp();
    if (value != 0) DetachedTask::Start(ChangeJobvanePriorityAsync());
}

// Closing without a note lets the pop-up go, so the next showing starts with an empty one.
// OnNoteAdded, in contrast, keeps it.
void JobvaneDetailViewController::OnAddNoteClosed() {
    if (PopUpOverlay_) PopUpOverlay_->Dismiss();
    AddNotePopUp_ = nullptr;
}

void JobvaneDetailViewController::OnNoteAdded(const QString& note) {
    // The pop-up outlives its overlay here, so the typed text is still there if the note has to be
    // entered again.
    DismissKeeping(PopUpOverlay_, AddNotePopUp_, View());
    PendingNote_ = note;
    DetachedTask::Start(AddNoteAndChangeStatusAsync());
}

// ---- Sub-tasks -------------------------------------------------------------------------------

Core::SubTask* JobvaneDetailViewController::FindSubtask(int id) {
    // The pointer leads into the list's own storage: appending, removing or a new load can make it
    // invalid. Callers keep the id across a wait and look the sub-task up again afterwards. Null
    // means that the list has no such sub-task.
    for (Core::SubTask& subtask : *Subtasks_)
        if (subtask.Id == id) return &subtask;
    return nullptr;
}

void JobvaneDetailViewController::OnAddSubtaskTapped() { ShowSubtaskPopUp(); }

void JobvaneDetailViewController::ShowSubtaskPopUp(std::optional<int> subTaskId) {
    if (!Detail_) return;
    // An existing pop-up is shown again as it is, without a new Configure. CloseSubtaskPopUp
    // clears the pointer, so after an ordinary close or save the next opening builds a fresh one.
    if (!SubtaskPopUp_) {
        auto* popUp = Views::AddEditSubtaskPopUpView::Create();
        if (subTaskId) {
            const Core::SubTask* subtask = FindSubtask(*subTaskId);
            if (!subtask) {
                // The sub-task is gone (another user deleted it): nothing to edit, show what is there now.
                delete popUp;
                DetachedTask::Start(LoadJobvaneDetailAsync());
                return;
            }
            // Set only once the row has been found, so EditSubtaskAsync later works on a sub-task
            // that was there when the pop-up opened.
            SelectedSubtaskId_ = *subTaskId;
            popUp->Configure(Units_, Detail_->UnitId, subtask->UnitId, subtask->Description, true);
        } else {
            // A new sub-task starts with 0 for its own unit and an empty description; the work
            // order's unit goes in separately, as it does for an edit.
            popUp->Configure(Units_, Detail_->UnitId, 0, QString(), false);
        }
        SubtaskPopUp_ = popUp;
    }
    PopUpOverlay_ = ShowOverlay(SubtaskPopUp_, {Platform::PopUpSide::OfHost(Settings::DetailPopUpWidthRatio)});
    // The old connections go before the new ones are made; otherwise one save in a reused pop-up
    // would be handled twice.
    disconnect(SubtaskPopUp_, nullptr, this, nullptr);
    connect(SubtaskPopUp_, &Views::AddEditSubtaskPopUpView::Closed, this,
            &JobvaneDetailViewController::CloseSubtaskPopUp);
    connect(SubtaskPopUp_, &Views::AddEditSubtaskPopUpView::SubtaskSaved, this,
            [this](QObject*, bool isEditMode) { OnSubtaskSaved(isEditMode); });
}

void JobvaneDetailViewController::CloseSubtaskPopUp() {
    if (PopUpOverlay_) PopUpOverlay_->Dismiss();
    SubtaskPopUp_ = nullptr;
}

void JobvaneDetailViewController::OnSubtaskSaved(bool isEditMode) {
    if (!SubtaskPopUp_) return;
    // Unit and description are read before the pop-up is closed, because closing clears
    // SubtaskPopUp_. They stay in members, where both the first attempt and a retry find them.
    PendingUnitId_ = SubtaskPopUp_->SelectedUnitId();
    PendingSubtaskDescription_ = SubtaskPopUp_->Description();
    CloseSubtaskPopUp();
    if (isEditMode) {
        // The flag comes before the reachability check, so an edit made while the host does not
        // answer is kept for the retry.
        Pending_.EditSubtask = true;
        if (CheckReachable()) DetachedTask::Start(EditSubtaskAsync());
    } else {
        // An addition has no row yet; the selection left from an earlier edit or tick is dropped.
        SelectedSubtaskId_.reset();
        Pending_.AddSubtask = true;
        if (CheckReachable()) DetachedTask::Start(AddSubtaskAsync());
    }
}

QCoro::Task<> JobvaneDetailViewController::AddSubtaskAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    auto write = BeginWrite(AddSubtaskWrite);
    if (!write) co_return;
    const int id = JobvaneId_;
    const int unit = PendingUnitId_;
    const QString description = PendingSubtaskDescription_.trimmed();
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::JobvaneService().AddSubTaskAsync(id, unit, description, source);
    });
    if (!result) co_return;
    // A success without the new sub-task is a failure; its message is the reader's, not the back-end's.
    if (result->IsSuccess() && !result->Data()) {
        ShowErrorView();
        co_return;
    }
    if (!result->IsSuccess()) {
        co_await ShowMessageAlertAsync(result->Message());
        co_return;
    }
    Pending_.AddSubtask = false;
    // The back-end's own sub-task is appended, not the typed values, so the row has the id that
    // later edits, ticks and deletions need. The work order is not loaded again; count and rows
    // follow from the list.
    Subtasks_->append(*result->Data());
    if (HeaderView_) HeaderView_->SetSubtaskCount(int(Subtasks_->size()));
    Table_->ReloadData();
}

QCoro::Task<> JobvaneDetailViewController::EditSubtaskAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    if (!SelectedSubtaskId_ || !FindSubtask(*SelectedSubtaskId_)) {
        // Nothing left to edit: the list is shown as it is now.
        Pending_.EditSubtask = false;
        SelectedSubtaskId_.reset();
        co_await LoadJobvaneDetailAsync();
        co_return;
    }
    // The id is copied because another row may be selected during the wait; the name of the write,
    // the request and the update below must all mean the same sub-task.
    const int subtaskId = *SelectedSubtaskId_;
    auto write = BeginWrite(SubtaskWrite(EditSubtaskAction, subtaskId));
    if (!write) co_return;
    const int unit = PendingUnitId_;
    const QString typed = PendingSubtaskDescription_;
    const QString description = typed.trimmed();
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::JobvaneService().EditSubTaskAsync(subtaskId, unit, description, source);
    });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        co_await ShowMessageAlertAsync(result->Message());
        co_return;
    }
    Pending_.EditSubtask = false;
    // Looked up again after the wait, as a load may have replaced the list. If the sub-task is
    // gone, there is nothing to update and the rows are just drawn again.
    if (Core::SubTask* subtask = FindSubtask(subtaskId)) {
        // The old name is the fallback when the unit is not in Units_, as with the placeholder
        // that the load removes. A unit that is listed replaces it with its own name.
        QString unitName = subtask->UnitName;
        for (const Core::Unit& candidate : Units_)
            if (candidate.Id == unit) {
                unitName = candidate.Name;
                break;
            }
        subtask->UnitId = unit;
        subtask->UnitName = unitName;
        subtask->Description = typed;
    }
    Table_->ReloadData();
    SelectedSubtaskId_.reset();
}

void JobvaneDetailViewController::ToggleSubtaskState(int subTaskId) {
    // Selection and flag are stored before the check, so a tick that cannot go out now can be
    // repeated later with the same row.
    SelectedSubtaskId_ = subTaskId;
    Pending_.ToggleSubtask = true;
    if (CheckReachable()) DetachedTask::Start(ChangeSubtaskStateAsync());
}

QCoro::Task<> JobvaneDetailViewController::ChangeSubtaskStateAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    const Core::SubTask* subtask = SelectedSubtaskId_ ? FindSubtask(*SelectedSubtaskId_) : nullptr;
    if (!subtask) {
        // The sub-task is gone: there is no state to turn; the list is shown as it is now.
        Pending_.ToggleSubtask = false;
        SelectedSubtaskId_.reset();
        co_await LoadJobvaneDetailAsync();
        co_return;
    }
    // From here on the id is used instead of the pointer, which may no longer be valid after the
    // wait.
    const int subtaskId = subtask->Id;
    // A row whose tick is on its way refuses another: the new state is always turned from the one
    // the back-end confirmed, and the row shows that state as soon as the answer is in, for the
    // user's next press to act on. (The overlay keeps a second press off the row anyway; one sent
    // after the answer would act on a press made before the user saw what the back-end took.)
    auto write = BeginWrite(SubtaskWrite(TickSubtaskAction, subtaskId));
    if (!write) co_return;
    // State 1 turns into 2, and anything else turns into 1. A retry works this out again from the
    // row as it is then.
    const int state = subtask->State == 1 ? 2 : 1;
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::JobvaneService().ChangeSubTaskStateAsync(subtaskId, state, source);
    });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        co_await ShowMessageAlertAsync(result->Message());
        co_return;
    }
    Pending_.ToggleSubtask = false;
    if (Core::SubTask* changed = FindSubtask(subtaskId)) changed->State = state;
    Table_->ReloadData();
    SelectedSubtaskId_.reset();
}

void JobvaneDetailViewController::DeleteSubtask(int subTaskId) {
    SelectedSubtaskId_ = subTaskId;
    Pending_.DeleteSubtask = true;
    if (CheckReachable()) DetachedTask::Start(DeleteSubtaskAsync());
}

QCoro::Task<> JobvaneDetailViewController::DeleteSubtaskAsync() {
    QPointer<JobvaneDetailViewController> self(this);
    // Without a selected sub-task there is nothing to delete, and the flag is cleared so that
    // retries do not come back here. Unlike an edit or a tick, a deletion is sent without looking
    // whether the row is still in the list.
    if (!SelectedSubtaskId_) {
        Pending_.DeleteSubtask = false;
        co_return;
    }
    const int subtaskId = *SelectedSubtaskId_;
    auto write = BeginWrite(SubtaskWrite(DeleteSubtaskAction, subtaskId));
    if (!write) co_return;
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::JobvaneService().DeleteSubTaskAsync(subtaskId, source);
    });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        ShowErrorView();
        co_return;
    }
    Pending_.DeleteSubtask = false;
    // Matches by id and simply removes nothing if a load during the wait has already dropped the
    // row. The count is set after the removal, so it shows the new size.
    Subtasks_->removeIf([subtaskId](const Core::SubTask& subtask) { return subtask.Id == subtaskId; });
    if (HeaderView_) HeaderView_->SetSubtaskCount(int(Subtasks_->size()));
    Table_->ReloadData();
    SelectedSubtaskId_.reset();
}

// ---- Photos ----------------------------------------------------------------------------------

void JobvaneDetailViewController::ShowAddMediaPopUp() {
    if (!Detail_) {
        ShowNotLoadedAlert();
        return;
    }
    auto* media = Views::AddMediaView::Create();
    MediaView_ = media;
    // The pop-up's callbacks hold this guarded pointer instead of a bare this: a callback that
    // arrives after the screen is gone finds null and does nothing.
    QPointer<JobvaneDetailViewController> self(this);
    media->ImagePicked = [self](Views::AddMediaView*, const Platform::Image& image) {
        if (self) DetachedTask::Start(self->OnImagePicked(image));
    };
    media->Closed = [self](Views::AddMediaView*) {
        if (self) self->CloseMediaPopUp();
    };
    // The picker covers the screen while it runs; its going away is not a reason to load again.
    PhotoPicked_ = true;
    PopUpOverlay_ = ShowOverlay(media, {Platform::PopUpSide::Points(Settings::AddMediaWidth),
                                        Platform::PopUpSide::Points(Settings::AddMediaHeight)});
}

void JobvaneDetailViewController::CloseMediaPopUp() {
    // Closed without a photo, so no return from the picker is to be expected. Left set, the flag
    // would make the next appearance skip its load.
    PhotoPicked_ = false;
    if (PopUpOverlay_) PopUpOverlay_->Dismiss();
}

// The image is taken by value and so lives in the coroutine's frame; a reference to the caller's
// image might not last until the upload. The overlay goes first, before the photo is prepared and
// sent.
QCoro::Task<> JobvaneDetailViewController::OnImagePicked(Platform::Image image) {
    if (PopUpOverlay_) PopUpOverlay_->Dismiss();
    co_await AddPhotoAsync(std::move(image));
}

QCoro::Task<> JobvaneDetailViewController::AddPhotoAsync(Platform::Image image) {
    QPointer<JobvaneDetailViewController> self(this);
    // An upload has no flag in Pending_, so RetryAsync does not repeat it: after a failure the
    // user has to pick the photo again.
    auto write = BeginWrite(AddPhotoWrite);
    if (!write) co_return;
    if (!Detail_ || !CheckReachable()) co_return;
    // The photo redrawn 800 wide, its proportions kept; a photo without its file cannot go up.
    std::optional<QByteArray> resized;
    const QSizeF size = image.Size();
    // The accessibility identifier carries the path of the photo's file. The width test keeps the
    // division below from dividing by zero.
    if (const auto bytes = Helpers::ImageFileHelpers::ReadAllBytes(image.AccessibilityIdentifier());
        bytes && !image.AccessibilityIdentifier().isEmpty() && size.width() > 0) {
        // A photo of 4000 by 3000 has the ratio 0.75 and is asked for at 800 by 600; an upright
        // one of 3000 by 4000 has 1.33 and comes to about 800 by 1067. Converting to float before
        // dividing keeps the fraction.
        const float ratio = float(size.height()) / float(size.width());
        QByteArray data = Helpers::ImageFileHelpers::ResizeImageData(*bytes, Settings::UploadPhotoWidth,
                                                                     Settings::UploadPhotoWidth * ratio);
        if (!data.isEmpty()) resized = std::move(data);
    }
    if (!resized) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::PhotoUploadFailedMessage), this);
        co_return;
    }
    const int id = JobvaneId_;
    auto result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
        return AppDelegate::JobvaneService().UploadJobvanePhotoAsync(id, resized, source);
    });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::PhotoUploadFailedMessage), this);
        co_return;
    }
    // An upload that succeeded but brought no data adds no photo to the strip and raises no alert.
    if (!result->Data() || !Detail_) co_return;
    // Set before ShowPhotos, which reads it to decide whether to scroll to the new photo at the
    // end.
    ScrollPhotosToEnd_ = true;
    Detail_->Photos.append(Core::JobvanePhoto::FromUploadResult(*result->Data()));
    ShowPhotos();
}

void JobvaneDetailViewController::ShowPhotos() {
    if (!FooterView_ || !Detail_) return;
    // Thumbnails of an earlier fill that arrive late belong to no strip any more.
    ++PhotoGeneration_;
    // An offset left from the last fill was worked out for another number of photos and must not
    // be applied to this one.
    PendingStripOffset_.reset();
    const auto& photos = Detail_->Photos;
    if (photos.isEmpty()) {
        FooterView_->LayoutPhotos(0);
        return;
    }
    const int count = int(photos.size());
    FooterView_->LayoutPhotos(count);
    // takeAt hands the layout item over to the caller, so it is deleted here. Its widget is a
    // separate object and is deleted later, from the event loop.
    while (QLayoutItem* item = FooterView_->PhotosStack()->takeAt(0)) {
        if (QWidget* thumbnail = item->widget()) thumbnail->deleteLater();
        delete item;
    }
    QPointer<JobvaneDetailViewController> self(this);
    // The number is copied into the callbacks. An image asked for in fill 5 that arrives once fill
    // 6 has begun compares 5 with 6 and is dropped, so no photo shows up twice.
    const int generation = PhotoGeneration_;
    for (const Core::JobvanePhoto& photo : photos)
        Helpers::ImageFileHelpers::LoadRemoteImage(photo.Address, [self, generation](const Platform::Image& image) {
            // A photo that could not be loaded leaves no empty tile behind.
            if (!self || generation != self->PhotoGeneration_ || image.IsNull()) return;
            self->AddPhotoThumbnail(image);
        });
    const int stripWidth = FooterView_->PhotosScrollView()->width();
    // The offset is the part of the strip that does not fit. If an item were 100 wide, five photos
    // in a strip of 300 would give 500 - 300 = 200; two photos would fit, with nothing to scroll.
    if (ScrollPhotosToEnd_ && stripWidth < count * Settings::PhotoStripItemWidth) {
        PendingStripOffset_ = count * Settings::PhotoStripItemWidth - stripWidth;
        ScrollPhotosToEnd_ = false;
        ApplyStripOffset();
    }
}

void JobvaneDetailViewController::ApplyStripOffset() {
    if (!PendingStripOffset_ || !FooterView_) return;
    // The content is sized first, since a scroll bar cuts a value down to its present range. While
    // thumbnails are still missing, the strip goes as far as it can, and the offset is kept to be
    // applied again as they arrive.
    FooterView_->PhotosStackView()->adjustSize();
    FooterView_->PhotosScrollView()->horizontalScrollBar()->setValue(*PendingStripOffset_);
}

void JobvaneDetailViewController::AddPhotoThumbnail(const Platform::Image& image) {
    if (!FooterView_) return;
    QPointer<JobvaneDetailViewController> self(this);
    QWidget* thumbnail =
        Helpers::PhotoThumbnailBuilders::CreateThumbnail(image, [self](QWidget*, const Platform::Image& tapped) {
            if (self) self->ShowFullPhoto(tapped);
        });
    FooterView_->PhotosStack()->addWidget(thumbnail);
    // The strip scrolls to its end once the thumbnails are there to scroll over.
    ApplyStripOffset();
}

void JobvaneDetailViewController::ShowFullPhoto(const Platform::Image& image) {
    // A second tap within the interval is ignored; it would lay another full photo over the first.
    if (UiHelper::PreventDoubleTap(Settings::DoubleTapInterval)) return;
    QWidget* full = Helpers::PhotoThumbnailBuilders::ShowFullImage(
        image, [](const Platform::Image&, QWidget* overlay) { overlay->deleteLater(); });
    // Giving a widget a new parent hides it, so show() has to come after this. As a child of the
    // view, the photo also goes when the screen does.
    full->setParent(View());
    full->move(0, 0);
    full->show();
    full->raise();
    FullPhotoView_ = full;
}

// ---- Notification settings ---------------------------------------------------------------------

void JobvaneDetailViewController::ShowNotificationSettingsPopUp() {
    // There is no pop-up unless the user is the creator or a watcher, as decided in
    // BindJobvaneDetail.
    if (!NotificationsPopUp_) return;
    PopUpOverlay_ =
        ShowOverlay(NotificationsPopUp_, {Platform::PopUpSide::OfHost(1, Settings::NotificationsPopUpSideRoom),
                                          Platform::PopUpSide::Own().AtMost(Settings::NotificationsPopUpHeightRatio)});
    // Takes off just the Closed connection to this screen, so a second showing does not handle
    // closing twice. Other connections of the pop-up are left alone.
    disconnect(NotificationsPopUp_, &Views::JobvaneDetailNotificationsView::Closed, this, nullptr);
    connect(NotificationsPopUp_, &Views::JobvaneDetailNotificationsView::Closed, this,
            &JobvaneDetailViewController::OnNotificationSettingsClosed);
}

void JobvaneDetailViewController::OnNotificationSettingsClosed() {
    if (Detail_ && NotificationsPopUp_) {
        // The switches are written into Detail_, and no request is sent from here. For a watcher
        // the read receipt settings become empty, not false: empty says that they do not apply,
        // false that the creator turned them off.
        Detail_->ReadReceiptSendEmail =
            IsCreator_ ? std::optional<bool>(NotificationsPopUp_->ReadReceiptSendEmail()) : std::nullopt;
        Detail_->ReadReceiptSendInApp =
            IsCreator_ ? std::optional<bool>(NotificationsPopUp_->ReadReceiptSendInApp()) : std::nullopt;
        Detail_->WatchersSendEmail = NotificationsPopUp_->WatchersSendEmail();
        Detail_->WatchersSendInApp = NotificationsPopUp_->WatchersSendInApp();
    }
    // The pop-up is kept because only BindJobvaneDetail creates one: if it went with its overlay,
    // the settings button would open nothing until the next load.
    DismissKeeping(PopUpOverlay_, NotificationsPopUp_, View());
}

} // namespace Jobvane::iOS::ViewControllers

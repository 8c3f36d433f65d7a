/*
 * Draws the notification rows and carries out what a tap on them asks for. Selecting a row tries
 * to open its target and then marks it read in a detached task, whether or not a screen opened.
 * The menu path carries the notification's id from the cell to the menu's buttons and on to the
 * owner, so it does not depend on row numbers that a new list could shift. Displaying a row near
 * the end can start the load of the next page. The owner is held weakly and checked before use,
 * because tasks and taps can arrive after it has gone.
 */
#include "ios/TableSource/NotificationTableSource.h"

#include "core/helpers/TextFormat.h"
#include "core/services/NotificationService.h"
#include "ios/ViewControllers/NotificationViewController.h"
#include "ios/Views/NotificationTableViewCell.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/ModalFocus.h"
#include "platform/NavigationController.h"
#include "platform/PopUpPresenter.h"
#include "platform/Storyboard.h"

#include <QDateTime>
#include <QVBoxLayout>

namespace Jobvane::iOS::TableSource {

using Views::NotificationTableViewCell;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
const char* const NotificationIdProperty = "NotificationId";

// The three closed ranges rest on the order of the enum's values. A type added between the ends of
// a range opens the Jobvane detail screen as well, and one added outside them does not.
bool OpensJobvane(int type) {
    using T = Settings::NotificationType;
    const auto value = static_cast<T>(type);
    return (value >= T::JobvaneCreated && value <= T::JobvaneUpdated) ||
           (value >= T::StatusChanged && value <= T::DueDateReminder) ||
           (value >= T::FollowUpAssigned && value <= T::RecurrenceCreated);
}

// Pushes the screen registered under the identifier with one property set; nothing when no such
// screen is registered.
bool PushByIdentifier(Platform::NavigationController* navigation, const char* storyboard, const char* identifier,
                      const char* property, int value) {
    const auto board = Platform::Storyboard::FromName(Text(storyboard));
    if (!navigation || !board.Contains(Text(identifier))) return false;
    Platform::ViewController* screen = board.InstantiateViewController(Text(identifier));
    if (!screen) return false;
    // Set before the push so that the screen already has its record when it is shown. Qt reports
    // no error for a name the screen does not declare but stores it as a dynamic property, so the
    // spelling must match the screen's own.
    screen->setProperty(property, value);
    navigation->PushViewController(screen, false);
    return true;
}

// The id is taken by value because the coroutine can outlive the caller's string. It uses nothing
// of the table source, which may be gone before the call ends.
QCoro::Task<> MarkReadUnawaited(QString id) {
    // The row's look follows at the list's next reload; the answer is not needed.
    co_await AppDelegate::NotificationService().MarkAsReadAsync(std::move(id), nullptr);
}
} // namespace

NotificationTableSource::NotificationTableSource(QList<Core::NotificationItem> items,
                                                 ViewControllers::NotificationViewController* owner)
    : Platform::TableViewSource(owner), Items_(std::move(items)), Owner_(owner) {}

int NotificationTableSource::RowsInSection(Platform::TableView*, int) { return static_cast<int>(Items_.size()); }

Platform::TableViewCell* NotificationTableSource::GetCell(Platform::TableView* tableView, Platform::IndexPath path) {
    auto* cell =
        qobject_cast<NotificationTableViewCell*>(tableView->DequeueReusableCell(NotificationTableViewCell::Key()));
    if (!cell) cell = NotificationTableViewCell::Create(tableView);
    // Rows of the list before a rebinding may still be asked for until the table's reload runs.
    if (!cell || path.Row < 0 || path.Row >= Items_.size()) return cell;
    const Core::NotificationItem& item = Items_.at(path.Row);
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    // The cell hands this id back through MenuTapped, so the menu concerns the notification shown,
    // whatever its position has become.
    cell->SetNotificationId(item.Id);
    // One handler per cell, whatever row it showed before.
    cell->MenuTapped = [this](QPushButton* sender, const QString& id) { OnMenuTapped(sender, id); };
    cell->DescriptionLabel()->setText(item.Description);
    // Both states set a colour, as a reused cell still has the one of its former row.
    const QString colour = Text(item.IsRead ? Settings::NotificationReadColor : Settings::NotificationUnreadColor);
    for (QLabel* label : {cell->DescriptionLabel(), cell->TimeLabel()})
        label->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    // The same sense as ShowRowMenu's readTag: 0 leaves mark-as-read enabled, 1 disables it.
    cell->SetMenuButtonTag(item.IsRead ? 1 : 0);
    const QString zone = AppDelegate::Settings().TimeZone();
    // Both times are converted to the same zone before they are compared.
    cell->TimeLabel()->setText(
        Core::TextFormat::TimeAgo(Core::TextFormat::ToUserTimeZone(item.CreatedOn, zone),
                                  Core::TextFormat::ToUserTimeZone(QDateTime::currentDateTimeUtc(), zone)));
    return cell;
}

void NotificationTableSource::WillDisplay(Platform::TableView*, Platform::TableViewCell*, Platform::IndexPath path) {
    const int held = static_cast<int>(Items_.size());
    // Only one exact row asks for a page, not each row after it: with 50 items held and a paging
    // distance of 5, say, that is row 45. Once a page has been added the asking row moves down
    // with the count. Nothing is asked for when the list already holds the total or the owner
    // reports that paging has ended.
    if (!Owner_ || path.Row != held - Settings::NotificationPagingDistance || held >= Owner_->TotalCount() ||
        Owner_->PagingEnded())
        return;
    // The screen's page load does nothing while its overlay is up.
    DetachedTask::Start(Owner_->LoadNextPageAsync());
}

// The result is the name's position in NotificationTypeNames, the third name giving 2, and callers
// compare it with NotificationType values. The names must therefore stand in the order of that
// enum.
std::optional<int> NotificationTableSource::ParseType(const QString& type) {
    int value = 0;
    for (const char* name : Settings::NotificationTypeNames) {
        if (type == QLatin1String(name)) return value;
        ++value;
    }
    return std::nullopt;
}

bool NotificationTableSource::OpenTarget(const Core::NotificationItem& item) {
    const std::optional<int> type = ParseType(item.Type);
    if (!type || !Owner_) return false;
    const bool jobvane = OpensJobvane(*type);
    const bool entry = *type == static_cast<int>(Settings::NotificationType::DirectoryEntryExpiring);
    if (!jobvane && !entry) return false;
    // A target that is no whole number names nothing: opening a screen with 0 would show another
    // record or a failure.
    bool number = false;
    // Surrounding blanks are accepted, so " 42 " gives 42; an empty text, "4.5" or a number too
    // large for an int leaves number false.
    const int target = item.TargetId.trimmed().toInt(&number);
    if (!number) return false;
    auto* navigation = Owner_->GetNavigationController();
    return jobvane ? PushByIdentifier(navigation, Settings::JobvaneStoryboard, Settings::JobvaneDetailViewControllerId,
                                      "JobvaneId", target)
                   : PushByIdentifier(navigation, Settings::HomeStoryboard,
                                      Settings::DirectoryDetailPageViewControllerId, "EntryId", target);
}

void NotificationTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath path) {
    if (path.Row < 0 || path.Row >= Items_.size()) return;
    // A copy, because the id is still needed after OpenTarget, and a SetItems in between would
    // replace the list a reference points into.
    const Core::NotificationItem item = Items_.at(path.Row);
    // Guards against the table being destroyed while the target screen is opened.
    QPointer<Platform::TableView> table(tableView);
    OpenTarget(item);
    if (table) table->DeselectRow(path, true);
    DetachedTask::Start(MarkReadUnawaited(item.Id));
}

void NotificationTableSource::OnMenuTapped(QPushButton* sender, const QString& notificationId) {
    // Without a sender the row counts as unread, which leaves mark-as-read enabled.
    ShowRowMenu(notificationId, sender ? sender->property("Tag").toInt() : 0);
}

void NotificationTableSource::ShowRowMenu(const QString& notificationId, int readTag) {
    if (!Owner_) return;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("RowMenuBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names the box alone, so the buttons inside do not take on its background and
    // rounded corners.
    box->setStyleSheet(QStringLiteral("#RowMenuBox { background: %1; border-radius: %2px; }")
                           .arg(Text(Settings::OverlayBoxColor))
                           .arg(Settings::RowMenuCornerRadius));

    auto* close = new QPushButton(Text(Settings::RowMenuCloseTitle), box);
    close->setObjectName(QStringLiteral("RowMenuCloseButton"));
    close->setFlat(true);
    close->setFixedSize(Settings::RowMenuCloseSide, Settings::RowMenuCloseSide);
    Platform::ModalFocus::MarkCancel(close);
    const auto actionButton = [&](const char* title, const QString& name) {
        auto* button = new QPushButton(Text(title), box);
        button->setObjectName(name);
        // The id travels on the button itself, where the tap handlers read it back.
        button->setProperty(NotificationIdProperty, notificationId);
        button->setFixedHeight(Settings::RowMenuButtonHeight);
        button->setStyleSheet(QStringLiteral("text-align: left;"));
        button->setFlat(true);
        return button;
    };
    QPushButton* remove = actionButton(Settings::RowMenuDeleteTitle, QStringLiteral("RowMenuDeleteButton"));
    QPushButton* markRead = actionButton(Settings::RowMenuMarkAsReadTitle, QStringLiteral("RowMenuMarkAsReadButton"));
    markRead->setEnabled(readTag == 0);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Settings::RowMenuInset, Settings::RowMenuInset, Settings::RowMenuInset, 0);
    column->setSpacing(0);
    column->addWidget(close, 0, Qt::AlignRight);
    column->addSpacing(Settings::RowMenuInset);
    column->addWidget(remove);
    column->addSpacing(Settings::RowMenuButtonGap);
    column->addWidget(markRead);
    // Takes up the height left over, so the buttons stay together at the top.
    column->addStretch(1);

    connect(close, &QPushButton::clicked, this, &NotificationTableSource::CloseRowMenu);
    // A click handler cannot await, so the coroutine is started as a detached task.
    connect(remove, &QPushButton::clicked, this, [this, remove] { DetachedTask::Start(OnDeleteTapped(remove)); });
    connect(markRead, &QPushButton::clicked, this,
            [this, markRead] { DetachedTask::Start(OnMarkAsReadTapped(markRead)); });
    auto* overlay = Platform::PopUpPresenter::Show(box, Owner_->View(),
                                                   {Platform::PopUpSide::OfHost(1, Settings::RowMenuSideRoom),
                                                    Platform::PopUpSide::Points(Settings::RowMenuHeight)});
    if (overlay) overlay->SetDimColor(QColor(Text(Settings::RowMenuVeilColor)));
    // The pointer is weak: it is null if no overlay was shown and becomes null when the overlay is
    // destroyed, so CloseRowMenu can be called at any time.
    MenuOverlay_ = overlay;
}

void NotificationTableSource::CloseRowMenu() {
    if (MenuOverlay_) MenuOverlay_->Dismiss();
    MenuOverlay_ = nullptr;
}

QCoro::Task<> NotificationTableSource::OnDeleteTapped(QPushButton* sender) {
    // Read before the menu closes, since the button belongs to the menu and may be destroyed with
    // it. The local copy then lives on in the coroutine while the owner works.
    const QString id = sender->property(NotificationIdProperty).toString();
    CloseRowMenu();
    if (Owner_) co_await Owner_->DeleteNotificationAsync(id);
}

QCoro::Task<> NotificationTableSource::OnMarkAsReadTapped(QPushButton* sender) {
    // As for deletion, the id has to be taken from the button before CloseRowMenu.
    const QString id = sender->property(NotificationIdProperty).toString();
    CloseRowMenu();
    if (Owner_) co_await Owner_->MarkAsReadAsync(id);
}

} // namespace Jobvane::iOS::TableSource

/*
 * Feeds the activity table from two structures that belong together: the day keys fix the sections
 * and their order, and the hash holds the rows of each day. Counts and row lookups go through
 * Section, so the position used for paging agrees with what the table shows. DayKeyOf writes the
 * keys and HeaderText compares and parses them, which works only while both use one format and one
 * locale. When the row near the end is about to appear, the source starts the owner's next page
 * load, and UpdateData takes in replaced data.
 */
#include "ios/TableSource/ActivityLogTableSource.h"

#include "core/helpers/TextFormat.h"
#include "ios/TableSource/ActivityLogTableViewCell.h"
#include "ios/TableSource/ActivitySentence.h"
#include "ios/ViewControllers/ActivityLogViewController.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

#include <algorithm>

namespace Jobvane::iOS::TableSource {

using Helpers::UiHelper;

namespace {
QString DayKeyFormat() { return QString::fromUtf8(Settings::ActivityDayKeyFormat); }
} // namespace

ActivityLogTableSource::ActivityLogTableSource(EntriesByDay entriesByDay, QStringList dayKeys,
                                               ViewControllers::ActivityLogViewController* owner)
    : Platform::TableViewSource(owner), EntriesByDay_(std::move(entriesByDay)), DayKeys_(std::move(dayKeys)),
      Owner_(owner) {}

// Keys and entries are replaced together because the keys index the hash. The table is not told to
// reload here, and references obtained from Section before this call must no longer be used.
void ActivityLogTableSource::UpdateData(EntriesByDay entriesByDay, QStringList dayKeys) {
    EntriesByDay_ = std::move(entriesByDay);
    DayKeys_ = std::move(dayKeys);
}

// The C locale keeps a key the same whatever language the device uses. The date is taken after the
// zone conversion: 23:30 UTC in a zone two hours ahead belongs to the next day's key.
QString ActivityLogTableSource::DayKeyOf(const QDateTime& createdOn, const QString& zone) {
    return QLocale::c().toString(Core::TextFormat::ToUserTimeZone(createdOn, zone).date(), DayKeyFormat());
}

QString ActivityLogTableSource::HeaderText(const QString& dayKey, const QDateTime& now, const QString& zone) {
    // The current day is also the user's: at 23:30 UTC on 1 May, a zone two hours ahead already
    // has 2 May as today and 1 May as yesterday.
    const QDate today = Core::TextFormat::ToUserTimeZone(now, zone).date();
    const QLocale c = QLocale::c();
    if (dayKey == c.toString(today, DayKeyFormat())) return QString::fromUtf8(Settings::ActivityTodayHeader);
    // Stepping back by a calendar day, not by 24 hours, keeps yesterday right when the clocks
    // change.
    if (dayKey == c.toString(today.addDays(-1), DayKeyFormat()))
        return QString::fromUtf8(Settings::ActivityYesterdayHeader);
    return c.toString(c.toDate(dayKey, DayKeyFormat()), DayKeyFormat());
}

const QList<Core::ActivityEntry>& ActivityLogTableSource::Section(int section) const {
    // Static because callers get a reference, which must outlive the call. It serves both a
    // section number out of range and a day key without entries.
    static const QList<Core::ActivityEntry> none;
    if (section < 0 || section >= DayKeys_.size()) return none;
    const auto found = EntriesByDay_.constFind(DayKeys_.at(section));
    return found == EntriesByDay_.cend() ? none : *found;
}

int ActivityLogTableSource::RowCount() const {
    int count = 0;
    // Walks the day keys and not the hash, so entries of a day that has no section are not
    // counted.
    for (int section = 0; section < DayKeys_.size(); ++section)
        count += int(Section(section).size());
    return count;
}

// Adds the sizes of the earlier sections to the row: with 3 rows in section 0, row 2 of section 1
// is overall row 5.
int ActivityLogTableSource::OverallRow(Platform::IndexPath indexPath) const {
    int row = indexPath.Row;
    for (int section = 0; section < indexPath.Section; ++section)
        row += int(Section(section).size());
    return row;
}

int ActivityLogTableSource::NumberOfSections(Platform::TableView* tableView) {
    Q_UNUSED(tableView);
    return int(DayKeys_.size());
}

int ActivityLogTableSource::RowsInSection(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    return int(Section(section).size());
}

Platform::TableViewCell* ActivityLogTableSource::GetCell(Platform::TableView* tableView,
                                                         Platform::IndexPath indexPath) {
    auto* cell =
        qobject_cast<ActivityLogTableViewCell*>(tableView->DequeueReusableCell(ActivityLogTableViewCell::Key()));
    // No reusable cell was waiting; Create registers the class if needed and then dequeues.
    if (!cell) cell = ActivityLogTableViewCell::Create(tableView);
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    const QList<Core::ActivityEntry>& entries = Section(indexPath.Section);
    // An index path outside the held data returns the cell unfilled instead of reading past the
    // list.
    if (indexPath.Row < 0 || indexPath.Row >= entries.size()) return cell;
    const Core::ActivityEntry& entry = entries.at(indexPath.Row);
    // The cell keeps the tap handler, possibly longer than the screen lives. Capturing a copy of
    // the guarded pointer makes a late tap do nothing, and the handler does not depend on this
    // source.
    QPointer<ViewControllers::ActivityLogViewController> owner = Owner_;
    cell->SetSentence(BuildActivitySentence(entry), [owner](const ActivityRun& run) {
        if (owner) owner->OpenLink(run);
    });
    cell->SetTitleText(entry.UserName);
    cell->SetTimeText(Core::TextFormat::TimeAgo(
        Core::TextFormat::ToUserTimeZone(entry.CreatedOn, AppDelegate::Settings().TimeZone())));
    return cell;
}

// The row itself opens nothing; taps on links are handled inside the cell.
void ActivityLogTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    tableView->DeselectRow(indexPath, true);
}

void ActivityLogTableSource::WillDisplay(Platform::TableView* tableView, Platform::TableViewCell* cell,
                                         Platform::IndexPath indexPath) {
    Q_UNUSED(tableView);
    Q_UNUSED(cell);
    if (!Owner_) return;
    // The row five from the end of the whole list, whatever day it falls on (the first row when
    // fewer are held); more is asked for while the back-end holds entries not yet received and no
    // page has come in short.
    const int trigger = std::max(0, RowCount() - Settings::ActivityPagingDistance);
    // With 30 rows and a distance of 5 the trigger is overall row 25. The test is for equality, so
    // the other rows near the end do not start a load, and a longer list moves the trigger further
    // down.
    if (OverallRow(indexPath) != trigger || Owner_->ReceivedCount() >= Owner_->TotalCount() || Owner_->PagingEnded())
        return;
    DetachedTask::Start(Owner_->LoadNextPageAsync());
}

QWidget* ActivityLogTableSource::GetViewForHeader(Platform::TableView* tableView, int section) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("ActivityDayHeader"));
    view->resize(tableView->viewport()->width(), Settings::ActivityHeaderViewHeight);
    UiHelper::FillBackground(view, QColor(Settings::ActivityHeaderBackgroundColor));
    // value() gives an empty key for a section out of range, where at() would assert.
    const QString key = DayKeys_.value(section);
    auto* label =
        new QLabel(HeaderText(key, QDateTime::currentDateTimeUtc(), AppDelegate::Settings().TimeZone()), view);
    label->setObjectName(QStringLiteral("DayLabel"));
    label->setFont(UiHelper::FontFace2(Settings::ActivityHeaderFontSize));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;")
                             .arg(QString::fromUtf8(Settings::ActivityHeaderLabelColor))
                             .arg(Settings::ActivityHeaderCornerRadius));
    // At least the fixed width; a longer day name gets the room it needs.
    const int width =
        std::max(Settings::ActivityHeaderLabelMinWidth, QFontMetrics(label->font()).horizontalAdvance(label->text()) +
                                                            2 * Settings::ActivityHeaderLabelPadding);
    // With a minimum of 100, a text 120 wide and a padding of 8, the label is 136 wide; a text of
    // 60 stays at 100.
    label->setGeometry(Settings::ActivityHeaderLabelX, Settings::ActivityHeaderLabelY, width,
                       Settings::ActivityHeaderLabelHeight);
    return view;
}

double ActivityLogTableSource::GetHeightForHeader(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return Settings::ActivityHeaderHeight;
}

} // namespace Jobvane::iOS::TableSource

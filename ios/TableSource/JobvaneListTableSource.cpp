/*
 * Holds the behaviour two work-order tabs share: row count, tap, paging trigger and the common
 * part of filling a row. The derived sources build the cells and call FillRow and ClosedOnText.
 * WillDisplay combines the held rows with the derived class's total and end flag, then starts its
 * load.
 */
#include "ios/TableSource/JobvaneListTableSource.h"

#include "core/helpers/Lookups.h"
#include "core/helpers/TextFormat.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/Views/JobvaneListTableViewCell.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/Responder.h"

#include <QLocale>

namespace Jobvane::iOS::TableSource {

using Helpers::UiHelper;

// The screen is passed to the base and also kept in a QPointer, which turns null when the screen
// is destroyed.
JobvaneListTableSource::JobvaneListTableSource(QList<Core::JobvaneListItem> items,
                                               ViewControllers::JobvaneViewController* owner)
    : Platform::TableViewSource(owner), Items_(std::move(items)), Owner_(owner) {}

int JobvaneListTableSource::RowsInSection(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(Items_.size());
}

void JobvaneListTableSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    if (indexPath.Row < 0 || indexPath.Row >= Items_.size()) return;
    // The id is copied out first, so nothing after the screen's call depends on the row still
    // being in the list.
    const qint32 id = Items_[indexPath.Row].Id;
    if (Owner_) {
        Owner_->OpenJobvaneDetail(id);
        // Owner_ is tested again because opening the detail runs screen code, after which the
        // pointer may have become null.
        if (Owner_) Platform::Responder::ResignFirstResponder(Owner_->SearchTextField());
    }
    if (tableView) tableView->DeselectRow(indexPath, true);
}

void JobvaneListTableSource::WillDisplay(Platform::TableView* tableView, Platform::TableViewCell* cell,
                                         Platform::IndexPath indexPath) {
    Q_UNUSED(tableView);
    Q_UNUSED(cell);
    const int count = int(Items_.size());
    // The row must match exactly, so one pass down the list asks once. If the distance were 5, 20
    // held rows would trigger at row 15. With fewer rows than the distance the difference is
    // negative and no row matches.
    if (!Owner_ || indexPath.Row != count - Settings::ListPagingDistance || count >= TotalCount() || PagingEnded())
        return;
    // Started detached because this callback returns nothing and cannot await the load.
    DetachedTask::Start(LoadNextPageAsync());
}

void JobvaneListTableSource::FillRow(Views::JobvaneListTableViewCell* cell, const Core::JobvaneListItem& item) {
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    cell->SetIdText(QString::number(item.Id));
    cell->SetNameText(item.Title);
    cell->SetDescriptionText(item.Description);
    cell->SetFacilityText(item.FacilityName);
    cell->SetLocationText(item.UnitName);

    // This range also guards the array indexes below, so it must change together with them.
    const bool priorityKnown = item.Priority >= 1 && item.Priority <= 3;
    cell->SetPriorityText(priorityKnown ? Core::Lookups::PriorityNames().value(item.Priority) : QString());
    if (priorityKnown) {
        // Ordered by priority value: 1 takes the low colours at index 0, 3 the high ones at index
        // 2. Being static, the colours are read once, at the first known priority, and kept from
        // then on.
        static const QColor back[] = {UiHelper::LowPriorityBackColor(), UiHelper::MediumPriorityBackColor(),
                                      UiHelper::HighPriorityBackColor()};
        static const QColor text[] = {UiHelper::LowPriorityColor(), UiHelper::MediumPriorityColor(),
                                      UiHelper::HighPriorityColor()};
        cell->SetPriorityBackgroundColor(back[item.Priority - 1]);
        cell->SetPriorityTextColor(text[item.Priority - 1]);
    }

    const bool statusKnown = item.Status >= 1 && item.Status <= 4;
    cell->SetStatusText(statusKnown ? Core::Lookups::StatusNames().value(item.Status) : QString());
    if (statusKnown) {
        // Indexed by status less one: status 1 gets the high-priority colour, status 4 the
        // low-priority one. Border and text share the entry.
        static const QColor colours[] = {UiHelper::HighPriorityColor(), QColor(Settings::Status2Color),
                                         UiHelper::MediumPriorityColor(), UiHelper::LowPriorityColor()};
        cell->SetStatusBorderColor(colours[item.Status - 1]);
        cell->SetStatusTextColor(colours[item.Status - 1]);
    }
}

// The zone is converted before formatting, as the shift can move the date to another day. The C
// locale keeps month and day names English whatever the device language.
QString JobvaneListTableSource::ClosedOnText(const QDateTime& closedOn) {
    const QDateTime local = Core::TextFormat::ToUserTimeZone(closedOn, AppDelegate::Settings().TimeZone());
    return QLocale::c().toString(local, QString::fromUtf8(Settings::ClosedOnDateFormat));
}

} // namespace Jobvane::iOS::TableSource

#pragma once
#include "core/models/ActivityEntry.h"
#include "platform/TableView.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

namespace Jobvane::iOS::ViewControllers {
class ActivityLogViewController;
}

namespace Jobvane::iOS::TableSource {

// The activity log's sections (one per day in the user's zone, in the order the days first occur)
// and rows; asks its screen for the next page as the user nears the end of the whole list.
class ActivityLogTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    using EntriesByDay = QHash<QString, QList<Core::ActivityEntry>>;

    ActivityLogTableSource(EntriesByDay entriesByDay, QStringList dayKeys,
                           ViewControllers::ActivityLogViewController* owner);

    void UpdateData(EntriesByDay entriesByDay, QStringList dayKeys);
    const QStringList& DayKeys() const { return DayKeys_; }

    // The day an instant falls on in the user's zone, as a section key.
    static QString DayKeyOf(const QDateTime& createdOn, const QString& zone);
    // A section's header: today's and yesterday's fixed texts (days of the user's zone, now taken
    // in that zone too), else the day itself.
    static QString HeaderText(const QString& dayKey, const QDateTime& now, const QString& zone);
    // How many rows the whole list holds, and where a row lies in it.
    int RowCount() const;
    int OverallRow(Platform::IndexPath indexPath) const;

    int NumberOfSections(Platform::TableView* tableView) override;
    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void WillDisplay(Platform::TableView* tableView, Platform::TableViewCell* cell,
                     Platform::IndexPath indexPath) override;
    QWidget* GetViewForHeader(Platform::TableView* tableView, int section) override;
    double GetHeightForHeader(Platform::TableView* tableView, int section) override;

private:
    const QList<Core::ActivityEntry>& Section(int section) const;

    EntriesByDay EntriesByDay_;
    QStringList DayKeys_;
    QPointer<ViewControllers::ActivityLogViewController> Owner_;
};

} // namespace Jobvane::iOS::TableSource

#pragma once
#include "core/models/SubTask.h"
#include "platform/TableView.h"

#include <QColor>
#include <QList>
#include <QPointer>

#include <memory>

class QLabel;

namespace Jobvane::iOS::ViewControllers {
class JobvaneDetailViewController;
}

namespace Jobvane::iOS::TableSource {

class SubTaskTableViewCell;

// The sub-task rows of the work-order detail. The list of records belongs to the detail screen and
// is shared with it; the source fills a reused row from its record every time and hands each row's
// check-box, edit and delete taps with the sub-task id to the screen. Rows of a closed work order
// show their state and ignore those taps.
class SubTaskTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    SubTaskTableSource(std::shared_ptr<QList<Core::SubTask>> items, ViewControllers::JobvaneDetailViewController* owner,
                       QObject* parent = nullptr);

    const std::shared_ptr<QList<Core::SubTask>>& Items() const { return Items_; }
    void SetItems(std::shared_ptr<QList<Core::SubTask>> items) { Items_ = std::move(items); }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;

    // Whether a click at `point` of the label falls on a character inside [start, start + length).
    static bool DidTapTextInRange(QPoint point, QLabel* label, int start, int length);
    // The texts of a long description: cut (60 characters ending in the read-more suffix) or whole
    // (followed by the read-less suffix).
    static QString CutText(const QString& description);
    // The read-more link's colour: the link blue, darkened to read on an open and a ticked-off row.
    static QColor LinkColor();
    static QString OpenText(const QString& description);

private:
    void FillDescription(SubTaskTableViewCell* cell, Platform::TableView* tableView, int row);

    std::shared_ptr<QList<Core::SubTask>> Items_;
    QPointer<ViewControllers::JobvaneDetailViewController> Owner_;
};

} // namespace Jobvane::iOS::TableSource

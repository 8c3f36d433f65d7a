#pragma once
#include "core/models/JobvaneLogRow.h"
#include "ios/TableSource/JobvaneLogTableSource.h"
#include "ios/app/BaseViewController.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The change history of one work order: one row per change (or per record without changes, with
// the record's description), in the back-end's order, each with its author and time.
class JobvaneLogViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(int JobvaneId READ JobvaneId WRITE SetJobvaneId)
public:
    explicit JobvaneLogViewController(QObject* parent = nullptr);

    int JobvaneId() const { return JobvaneId_; }
    void SetJobvaneId(int id) { JobvaneId_ = id; }
    const QList<Core::JobvaneLogRow>& Rows() const { return Rows_; }

    // Outlets.
    QPushButton* BackButton() const { return BackButton_; }
    Platform::TableView* LogTableView() const { return LogTableView_; }

    void BackButton_TouchedUp();
    QCoro::Task<> LoadLogAsync();

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    int JobvaneId_ = 0;
    QList<Core::JobvaneLogRow> Rows_;
    QPointer<TableSource::JobvaneLogTableSource> Source_;
    QPointer<QPushButton> BackButton_;
    QPointer<Platform::TableView> LogTableView_;
};

} // namespace Jobvane::iOS::ViewControllers

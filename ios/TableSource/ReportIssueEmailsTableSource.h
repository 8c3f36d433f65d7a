#pragma once
#include "core/models/ReportIssueRecipient.h"
#include "platform/TableView.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace Jobvane::iOS::TableSource {

// The rows of the e-mail recipients pick-list: one check-box row per recipient. The chosen
// addresses are the send screen's own list, changed in place: a tick appends the address (once),
// an untick removes it, so the list keeps the order in which recipients were chosen.
class ReportIssueEmailsTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    ReportIssueEmailsTableSource(QList<Core::ReportIssueRecipient> items, std::shared_ptr<QStringList> selectedKeys,
                                 QObject* parent = nullptr);

    const QList<Core::ReportIssueRecipient>& Items() const { return Items_; }
    void SetItems(QList<Core::ReportIssueRecipient> items) { Items_ = std::move(items); }
    const std::shared_ptr<QStringList>& SelectedKeys() const { return SelectedKeys_; }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;

private:
    QList<Core::ReportIssueRecipient> Items_;
    std::shared_ptr<QStringList> SelectedKeys_;
};

} // namespace Jobvane::iOS::TableSource

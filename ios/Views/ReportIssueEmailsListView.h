#pragma once
#include "core/models/ReportIssueRecipient.h"
#include "ios/TableSource/ReportIssueEmailsTableSource.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Jobvane::iOS::Views {

// The recipients pick-list of the send e-mail screen: a rounded card with a check-box row per
// recipient and a close button. Made once by the screen and shown again at each opening.
class ReportIssueEmailsListView : public QWidget {
    Q_OBJECT
public:
    explicit ReportIssueEmailsListView(QWidget* parent = nullptr);

    static ReportIssueEmailsListView* Create();

    // The first call makes the source over the screen's chosen-address list; later calls only
    // replace the rows (the source keeps the list it was made with). Shows the rows from the top.
    void SetItems(QList<Core::ReportIssueRecipient> items, std::shared_ptr<QStringList> selectedKeys);
    TableSource::ReportIssueEmailsTableSource* Source() const { return Source_; }

    // Outlets.
    QPushButton* closeButton() const { return closeButton_; }
    Platform::TableView* optionsTableView() const { return optionsTableView_; }

    void CloseButton_TouchUpInside();

signals:
    void Closed(QObject* sender);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TableSource::ReportIssueEmailsTableSource> Source_;
    QPointer<QPushButton> closeButton_;
    QPointer<Platform::TableView> optionsTableView_;
};

} // namespace Jobvane::iOS::Views

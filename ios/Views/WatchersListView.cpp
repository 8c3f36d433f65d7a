/*
 * Lays out a pop-up card with a heading, a close button and a table, and feeds the table from one
 * row source. The first SetItems creates that source and hands it to the table; later calls
 * replace its users, then each call reloads the table and scrolls it to the top. The close button
 * just emits Closed: the view neither hides nor deletes itself.
 */
#include "ios/Views/WatchersListView.h"

#include "ios/TableSource/JobvaneWatchersTableSource.h"
#include "ios/Views/PopUpChrome.h"
#include "ios/app/UiSettings.h"
#include "platform/TableView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

WatchersListView::WatchersListView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("WatchersListView"));
    PopUpChrome::StyleCard(this);
    closeButton_ = PopUpChrome::MakeCloseButton(this);
    watchersTableView_ = new Platform::TableView(this);
    watchersTableView_->setObjectName(QStringLiteral("watchersTableView"));
    watchersTableView_->setFrameShape(QFrame::NoFrame);
    watchersTableView_->SetEstimatedRowHeight(Settings::WatchersRowHeight);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(24, 16, 16, 0);
    top->addWidget(PopUpChrome::MakeHeading(QString::fromUtf8(Settings::WatchersPopUpTitle), this), 1);
    top->addWidget(closeButton_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    // No side margins, so the rows span the card; the heading row brings its own left inset of 24,
    // the same as in WatchersTableViewCell.
    layout->setContentsMargins(0, 0, 0, 24);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(watchersTableView_, 1);
    connect(closeButton_, &QPushButton::clicked, this, &WatchersListView::CloseButton_TouchUpInside);
}

WatchersListView* WatchersListView::Create() { return new WatchersListView; }

void WatchersListView::SetItems(QList<Core::AssigneeItem> items, std::shared_ptr<QStringList> selectedKeys) {
    // Source_ is a guarded pointer: if the source is ever deleted, the next call builds a new one
    // and adopts the list passed then.
    if (!Source_) {
        Source_ = new TableSource::JobvaneWatchersTableSource(std::move(items), std::move(selectedKeys), this);
        watchersTableView_->SetSource(Source_);
    } else {
        Source_->SetItems(std::move(items));
    }
    watchersTableView_->ReloadData();
    watchersTableView_->SetContentOffset(QPointF(0, 0));
}

void WatchersListView::CloseButton_TouchUpInside() { emit Closed(this); }

} // namespace Jobvane::iOS::Views

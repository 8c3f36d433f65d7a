/*
 * Builds the log screen and fills its table from one load. LoadView makes the widgets, ViewDidLoad
 * starts LoadLogAsync if CheckReachable allows it, and both retry hooks run the same load again.
 * JobvaneId_ has to be set before the view loads, because the load reads it as it starts. Rows_
 * keeps the rows and is passed to the table source, which is made anew after each successful load.
 */
#include "ios/ViewControllers/JobvaneLogViewController.h"

#include "core/services/JobvaneService.h"
#include "ios/TableSource/JobvaneLogTableSource.h"
#include "ios/Views/NotesScreenStyle.h"
#include "ios/Views/TitleBarView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/TableView.h"

#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

JobvaneLogViewController::JobvaneLogViewController(QObject* parent) : BaseViewController(parent) {}

void JobvaneLogViewController::LoadView() {
    auto* bar = new Views::TitleBarView(QString::fromUtf8(Settings::LogTitle));
    QVBoxLayout* body = nullptr;
    QWidget* view = Views::NotesScreenStyle::MakePage(bar, body);
    BackButton_ = bar->BackButton();
    LogTableView_ = new Platform::TableView(view);
    LogTableView_->setObjectName(QStringLiteral("LogTableView"));
    LogTableView_->SetEstimatedRowHeight(70);
    body->addWidget(LogTableView_, 1);
    connect(BackButton_, &QPushButton::clicked, this, &JobvaneLogViewController::BackButton_TouchedUp);
    SetView(view);
}

void JobvaneLogViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // Loaded once; the log does not change while the screen is up.
    if (CheckReachable()) DetachedTask::Start(LoadLogAsync());
}

void JobvaneLogViewController::BackButton_TouchedUp() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

QCoro::Task<> JobvaneLogViewController::LoadLogAsync() {
    const int jobvaneId = JobvaneId_;
    auto result = co_await RequestAsync(
        [&](auto source) { return AppDelegate::JobvaneService().GetJobvaneLogAsync(jobvaneId, source); });
    if (!result) co_return;
    // A failed load adds nothing, so a successful retry shows each row once.
    if (!Succeeded(*result)) {
        ShowErrorView();
        co_return;
    }
    // Rows are appended, not replaced, so the screen relies on no more than one load succeeding; a
    // second success would list each record twice.
    Rows_.append(Core::JobvaneLogRow::FromRecords(*result->Data()));
    // The table still refers to the old source until SetSource below, so it is deleted later from
    // the event loop, not on the spot.
    if (Source_) Source_->deleteLater();
    Source_ = new TableSource::JobvaneLogTableSource(Rows_, this);
    LogTableView_->SetSource(Source_);
    LogTableView_->setHidden(Rows_.isEmpty());
    LogTableView_->ReloadData();
}

QCoro::Task<> JobvaneLogViewController::RetryAfterError() { co_await LoadLogAsync(); }

QCoro::Task<> JobvaneLogViewController::RetryAfterNoInternet() { co_await LoadLogAsync(); }

} // namespace Jobvane::iOS::ViewControllers

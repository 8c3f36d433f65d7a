#pragma once
#include "core/models/NotificationItem.h"
#include "ios/TableSource/NotificationTableSource.h"
#include "ios/app/BaseViewController.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The signed-in user's notifications, 25 at a time in the back-end's order, with the unread count
// on the notifications tab and a mark-all button. Every successful change and every appearance
// reloads the whole list and both counts.
class NotificationViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit NotificationViewController(QObject* parent = nullptr);

    QPushButton* MarkAllAsReadButton() const { return MarkAllAsReadButton_; }
    Platform::TableView* NotificationTableView() const { return NotificationTableView_; }
    TableSource::NotificationTableSource* Source() const { return TableSource_; }
    const QList<Core::NotificationItem>& Notifications() const { return Notifications_; }
    int LoadedCount() const { return LoadedCount_; }
    int UnreadCount() const { return UnreadCount_; }
    int TotalCount() const { return TotalCount_; }

    QCoro::Task<> LoadNotificationsAsync();
    // Does nothing while the loading overlay is up.
    QCoro::Task<> LoadNextPageAsync();
    QCoro::Task<> LoadUnreadCountAsync();
    QCoro::Task<> LoadTotalCountAsync();
    QCoro::Task<> MarkAsReadAsync(QString notificationId);
    // Asks first.
    QCoro::Task<> DeleteNotificationAsync(QString notificationId);
    QCoro::Task<> MarkAllAsReadAsync();
    QCoro::Task<> ConfirmMarkAllAsReadAsync();
    void MarkAllAsReadButton_TouchUpInside();

signals:
    // A full reload (the list and both counts) has finished, whatever its outcome.
    void NotificationsLoaded();

protected:
    void LoadView() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    // Reloads everything.
    QCoro::Task<> RetryAfterError() override;
    // Repeats the one action the network stopped (mark read, mark all, delete), else reloads.
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    void BindNotifications();
    void ResetList();

    QList<Core::NotificationItem> Notifications_;
    QPointer<TableSource::NotificationTableSource> TableSource_;
    QPointer<QPushButton> MarkAllAsReadButton_;
    QPointer<Platform::TableView> NotificationTableView_;
    QPointer<QLabel> EmptyLabel_;
    QString PendingReadId_;
    QString PendingDeleteId_;
    int LoadedCount_ = 0;
    // Renewed by every full reload: a page asked for before it is dropped.
    quint64 ListGeneration_ = 0;
    int UnreadCount_ = 0;
    int TotalCount_ = 0;
    bool RetryMarkRead_ = false;
    bool RetryMarkAll_ = false;
    bool RetryDelete_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

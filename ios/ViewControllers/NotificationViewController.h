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
// reloads the whole list and both counts. Leaving the screen takes the overlay down and drops every
// answer still on its way.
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
    // A page shorter than asked for came in: no further page is asked for until the next full reload.
    bool PagingEnded() const { return PagingEnded_; }

    // A full reload: a new load generation, the first page and both counts. A failed load shows the
    // error view; the empty-list text shows only for a list the counts confirm to be empty.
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
    // A full reload (the list and both counts) has finished, whatever its outcome; a reload overtaken
    // by a newer one or by leaving the screen stops without it.
    void NotificationsLoaded();

protected:
    void LoadView() override;
    void ViewDidAppear(bool animated) override;
    // Reloads everything.
    QCoro::Task<> RetryAfterError() override;
    // Repeats the one action the network stopped (mark read, mark all, delete), else reloads.
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // The page after the notifications held; true when it was read and bound.
    QCoro::Task<bool> LoadPageAsync();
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
    int UnreadCount_ = 0;
    int TotalCount_ = 0;
    bool RetryMarkRead_ = false;
    bool RetryMarkAll_ = false;
    bool RetryDelete_ = false;
    bool PagingEnded_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

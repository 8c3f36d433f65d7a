#pragma once
#include "core/models/NotificationItem.h"
#include "platform/PopUpOverlay.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <optional>

namespace Jobvane::iOS::ViewControllers {
class NotificationViewController;
}

namespace Jobvane::iOS::TableSource {

// The rows of the notification list: draws each notification, opens the row menu (delete, mark as
// read, close), opens the screen a selected notification points to and marks it read, and asks the
// screen for the next page near the end. Everything else that reaches the back-end goes through
// the screen.
class NotificationTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    NotificationTableSource(QList<Core::NotificationItem> items, ViewControllers::NotificationViewController* owner);

    const QList<Core::NotificationItem>& Items() const { return Items_; }
    void SetItems(QList<Core::NotificationItem> items) { Items_ = std::move(items); }
    // The row menu while it is shown.
    QWidget* MenuOverlay() const { return MenuOverlay_; }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void WillDisplay(Platform::TableView* tableView, Platform::TableViewCell* cell,
                     Platform::IndexPath indexPath) override;

    // The menu of one row; `readTag` 1 disables mark-as-read.
    void ShowRowMenu(const QString& notificationId, int readTag);
    void OnMenuTapped(QPushButton* sender, const QString& notificationId);
    QCoro::Task<> OnDeleteTapped(QPushButton* sender);
    QCoro::Task<> OnMarkAsReadTapped(QPushButton* sender);
    void CloseRowMenu();

    // The type text named exactly (case-sensitive) as a notification type; empty for any other text.
    static std::optional<int> ParseType(const QString& type);
    // Opens the screen a notification points to; false when it points to nothing the app opens
    // (its type, or a target id that is no whole number).
    bool OpenTarget(const Core::NotificationItem& item);

private:
    QList<Core::NotificationItem> Items_;
    QPointer<ViewControllers::NotificationViewController> Owner_;
    QPointer<Platform::PopUpOverlay> MenuOverlay_;
};

} // namespace Jobvane::iOS::TableSource

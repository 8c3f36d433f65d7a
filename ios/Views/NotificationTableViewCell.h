#pragma once
#include "ios/app/Views/CardView.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include <functional>

namespace Jobvane::iOS::Views {

// One notification: its text and relative time on a card, and the button that opens the row's
// menu. The button's tag carries the read state of the row shown (1 read, 0 unread).
class NotificationTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    static QString Key();

    explicit NotificationTableViewCell(QWidget* parent = nullptr);
    // Registers the cell under its key with the table and dequeues one.
    static NotificationTableViewCell* Create(Platform::TableView* tableView);

    QString NotificationId() const { return NotificationId_; }
    void SetNotificationId(QString id) { NotificationId_ = std::move(id); }
    // (sender button, notification id); one handler, replaced on every fill.
    std::function<void(QPushButton*, const QString&)> MenuTapped;

    CardView* Card() const { return Card_; }
    QLabel* DescriptionLabel() const { return DescriptionLabel_; }
    QPushButton* MenuButton() const { return MenuButton_; }
    QLabel* TimeLabel() const { return TimeLabel_; }
    int MenuButtonTag() const;
    void SetMenuButtonTag(int tag);

    void DeleteBtn_TouchedUp();

private:
    QString NotificationId_;
    QPointer<CardView> Card_;
    QPointer<QLabel> DescriptionLabel_;
    QPointer<QPushButton> MenuButton_;
    QPointer<QLabel> TimeLabel_;
};

} // namespace Jobvane::iOS::Views

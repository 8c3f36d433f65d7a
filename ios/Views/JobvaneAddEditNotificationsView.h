#pragma once
// The pop-up in which a form's user chooses how the work order's notifications go out: the watchers
// group (e-mail, in-app) and the read-receipt group (e-mail, in-app). It keeps no value of its own:
// each flag is the selected state of its check box, so the choices stay in the view until the owner
// reads them. It reports back only through Closed; the owner takes it off the screen.
#include "ios/app/Views/SelectableButton.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace Jobvane::Platform {
class LayoutConstraint;
}

namespace Jobvane::iOS::Views {

class SelectableButton;

class JobvaneAddEditNotificationsView : public QWidget {
    Q_OBJECT
public:
    explicit JobvaneAddEditNotificationsView(QWidget* parent = nullptr);

    static JobvaneAddEditNotificationsView* Create();

    // Shows or collapses the read-receipt group; a later call undoes an earlier one.
    void Configure(bool showReadReceipts);

    bool ReadReceiptsSendEmailNotification() const;
    void SetReadReceiptsSendEmailNotification(bool value);
    bool ReadReceiptsSendInAppNotification() const;
    void SetReadReceiptsSendInAppNotification(bool value);
    bool WatchersSendEmailNotification() const;
    void SetWatchersSendEmailNotification(bool value);
    bool WatchersSendInAppNotification() const;
    void SetWatchersSendInAppNotification(bool value);

    // Actions.
    void CloseButton_TouchUpInside();
    void SendNotificationButton_TouchUpInside(QPushButton* sender);
    // Redraws one check box and the label of its row.
    void UpdateCheckBox(QPushButton* button);

    // Outlets.
    QPushButton* closeButton() const { return closeButton_; }
    SelectableButton* readReceiptsSendEmailNotificationButton() const {
        return readReceiptsSendEmailNotificationButton_;
    }
    QLabel* readReceiptsSendEmailNotificationLabel() const { return readReceiptsSendEmailNotificationLabel_; }
    SelectableButton* readReceiptsSendInAppNotificationButton() const {
        return readReceiptsSendInAppNotificationButton_;
    }
    QLabel* readReceiptsSendInAppNotificationLabel() const { return readReceiptsSendInAppNotificationLabel_; }
    QWidget* readReceiptView() const { return readReceiptView_; }
    QScrollArea* scrollView() const { return scrollView_; }
    SelectableButton* watchersSendEmailNotificationButton() const { return watchersSendEmailNotificationButton_; }
    QLabel* watchersSendEmailNotificationLabel() const { return watchersSendEmailNotificationLabel_; }
    SelectableButton* watchersSendInAppNotificationButton() const { return watchersSendInAppNotificationButton_; }
    QLabel* watchersSendInAppNotificationLabel() const { return watchersSendInAppNotificationLabel_; }

signals:
    void Closed(QObject* sender);

private:
    void SetFlag(SelectableButton* button, bool value);

    QPointer<QPushButton> closeButton_;
    QPointer<SelectableButton> readReceiptsSendEmailNotificationButton_;
    QPointer<QLabel> readReceiptsSendEmailNotificationLabel_;
    QPointer<SelectableButton> readReceiptsSendInAppNotificationButton_;
    QPointer<QLabel> readReceiptsSendInAppNotificationLabel_;
    QPointer<QWidget> readReceiptView_;
    QPointer<QScrollArea> scrollView_;
    QPointer<SelectableButton> watchersSendEmailNotificationButton_;
    QPointer<QLabel> watchersSendEmailNotificationLabel_;
    QPointer<SelectableButton> watchersSendInAppNotificationButton_;
    QPointer<QLabel> watchersSendInAppNotificationLabel_;
    QPointer<Platform::LayoutConstraint> ReadReceiptCollapse_;
};

} // namespace Jobvane::iOS::Views

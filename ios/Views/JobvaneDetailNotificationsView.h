#pragma once
#include "ios/Views/RoundedPanelView.h"

#include "ios/app/Views/SelectableButton.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::Platform {
class LayoutConstraint;
}
namespace Jobvane::iOS::ViewControllers {
class BaseViewController;
}

namespace Jobvane::iOS::Views {

// The card in which a work order's creator or watcher chooses the notifications they receive about
// it: e-mail and in-app notices of changes, and for the creator e-mail and in-app read receipts.
// Every tap on a check button saves all four choices at once; there is no save button. It uses its
// owner (the detail screen, whose JobvaneId property names the work order) for the loading overlay,
// the cancellation source and the place of its error view.
class JobvaneDetailNotificationsView : public RoundedPanelView {
    Q_OBJECT
public:
    explicit JobvaneDetailNotificationsView(QWidget* parent = nullptr);
    static JobvaneDetailNotificationsView* Create();

    // The read-receipt group is shown (and saved) only for the creator; hidden it takes no room.
    void Configure(bool isCreator, ViewControllers::BaseViewController* owner);
    bool IsCreator() const { return IsCreator_; }

    // Writing a choice changes its look only; nothing is saved.
    bool ReadReceiptSendEmail() const;
    void SetReadReceiptSendEmail(bool on);
    bool ReadReceiptSendInApp() const;
    void SetReadReceiptSendInApp(bool on);
    bool WatchersSendEmail() const;
    void SetWatchersSendEmail(bool on);
    bool WatchersSendInApp() const;
    void SetWatchersSendInApp(bool on);

    // Outlets.
    QPushButton* CloseButton() const;
    SelectableButton* ReadReceiptSendEmailButton() const { return Buttons_[0]; }
    SelectableButton* ReadReceiptSendInAppButton() const { return Buttons_[1]; }
    SelectableButton* EditSendEmailButton() const { return Buttons_[2]; }
    SelectableButton* EditSendInAppButton() const { return Buttons_[3]; }
    QLabel* LabelOf(int index) const { return Labels_[index]; }
    QWidget* ReadReceiptView() const { return ReadReceiptView_; }
    QWidget* ErrorView() const { return ErrorView_; }

    // The check button's image and its label's colour follow its state; with `save` the four
    // choices are sent.
    void UpdateCheckButton(SelectableButton* button, bool save);
    QCoro::Task<> SaveNotificationSettingsAsync();
    void ShowErrorView();

    void CloseButton_TouchUpInside();
    void NotificationButton_TouchUpInside(SelectableButton* button);

signals:
    void Closed(QObject* sender);

private:
    QPointer<ViewControllers::BaseViewController> Owner_;
    QPointer<QWidget> ErrorView_;
    bool IsCreator_ = false;
    QPointer<QPushButton> CloseButton_;
    SelectableButton* Buttons_[4] = {};
    QLabel* Labels_[4] = {};
    QPointer<QWidget> ReadReceiptView_;
    Platform::LayoutConstraint* ReadReceiptCollapse_ = nullptr;
};

} // namespace Jobvane::iOS::Views

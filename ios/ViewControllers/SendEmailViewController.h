#pragma once
#include "core/models/DefaultRecipient.h"
#include "core/models/ReportIssueRecipient.h"
#include "ios/Views/ReportIssueEmailsListView.h"
#include "ios/app/BaseViewController.h"
#include "platform/PopUpOverlay.h"

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Jobvane::iOS::ViewControllers {

// An e-mail written on the phone and sent by the back-end. Report mode (JobvaneId set, with a
// prepared Subject): about a work order, to recipients picked from its facility's list, the
// facility's default recipient ticked when it is among them. Person mode (only ToEmail set, from
// the directory): to that one address, which cannot be changed. A sent e-mail closes the screen.
class SendEmailViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(int JobvaneId READ JobvaneId WRITE SetJobvaneId)
    Q_PROPERTY(QString Subject READ Subject WRITE SetSubject)
    Q_PROPERTY(QString ToEmail READ ToEmail WRITE SetToEmail)
public:
    explicit SendEmailViewController(QObject* parent = nullptr);

    // 0 selects person mode.
    int JobvaneId() const { return JobvaneId_; }
    void SetJobvaneId(int id) { JobvaneId_ = id; }
    QString Subject() const { return Subject_; }
    void SetSubject(QString subject) { Subject_ = std::move(subject); }
    QString ToEmail() const { return ToEmail_; }
    void SetToEmail(QString email) { ToEmail_ = std::move(email); }
    bool IsReportMode() const { return JobvaneId_ != 0; }

    int FacilityId() const { return FacilityId_; }
    const std::optional<QList<Core::ReportIssueRecipient>>& Recipients() const { return Recipients_; }
    // The chosen addresses, in the order chosen; the pick-list changes this same list.
    const QStringList& SelectedKeys() const { return *SelectedKeys_; }
    Views::ReportIssueEmailsListView* RecipientsPopUp() const { return RecipientsPopUp_; }

    // Outlets.
    QPushButton* CancelBtn() const { return CancelBtn_; }
    QPlainTextEdit* DescriptionTextField() const { return DescriptionTextField_; }
    QLabel* emailFieldDropdownImage() const { return emailFieldDropdownImage_; }
    QLabel* JobvaneTitle() const { return JobvaneTitle_; }
    QPushButton* SendEmailBtn() const { return SendEmailBtn_; }
    QLineEdit* SubjectTextField() const { return SubjectTextField_; }
    QLabel* toLabel() const { return toLabel_; }
    // Whether the To line shows its placeholder (grey) rather than recipients.
    bool ShowsToPlaceholder() const;

    void CancelBtn_TouchedUp();
    void SendEmailBtn_TouchedUp();
    void ShowRecipientsPopUp();

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    enum class Step { Ok, Failed, Stopped };

    QCoro::Task<> InitializeAsync();
    QCoro::Task<> LoadReportIssueInfoAsync();
    QCoro::Task<Step> LoadRecipientsAsync();
    QCoro::Task<Step> LoadDefaultRecipientAsync();
    // The send button's handler: connection, input checks, then the send.
    QCoro::Task<> CheckAndSendAsync();
    QCoro::Task<> SendAsync();
    void OnRecipientsClosed();
    void RebuildToLine();
    void SetToLine(const QString& text, bool placeholder);
    void SetToLineTouchable(bool touchable);

    int JobvaneId_ = 0;
    QString Subject_;
    QString ToEmail_;
    int FacilityId_ = 0;
    std::optional<Core::DefaultRecipient> DefaultRecipient_;
    std::optional<QList<Core::ReportIssueRecipient>> Recipients_;
    std::shared_ptr<QStringList> SelectedKeys_ = std::make_shared<QStringList>();
    // Set when the report-issue information load starts, cleared once it and the recipient loads
    // have all succeeded: until then a retry loads, never sends.
    bool RetryReportIssueInfo_ = false;
    bool ReportInfoLoaded_ = false;
    bool ToLineTouchable_ = false;

    QPointer<Views::ReportIssueEmailsListView> RecipientsPopUp_;
    QPointer<Platform::PopUpOverlay> Overlay_;
    QPointer<QPushButton> CancelBtn_;
    QPointer<QPlainTextEdit> DescriptionTextField_;
    QPointer<QLabel> emailFieldDropdownImage_;
    QPointer<QLabel> JobvaneTitle_;
    QPointer<QPushButton> SendEmailBtn_;
    QPointer<QLineEdit> SubjectTextField_;
    QPointer<QLabel> toLabel_;
};

} // namespace Jobvane::iOS::ViewControllers

/*
 * Runs an e-mail form in two modes: to one fixed address, or as a report about a numbered item
 * with recipients picked from a facility's list. In report mode the loads form a chain: the report
 * info gives the facility id, which the recipient list and the default recipient are then asked
 * with. The ticked addresses sit in one list that the loads, the pop-up, the To line and the send
 * work from. Sending starts with a connection and field check, and a successful send leaves the
 * screen. Two flags record whether the chain has finished, so that a retry knows whether to load
 * or to send.
 */
#include "ios/ViewControllers/SendEmailViewController.h"

#include "core/helpers/TextFormat.h"
#include "core/services/DirectoryService.h"
#include "ios/Views/NotesScreenStyle.h"
#include "ios/Views/ReportIssueEmailsListView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Pressable.h"
#include "platform/Responder.h"
#include "platform/TapGestureRecognizer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using Views::NotesScreenStyle;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

SendEmailViewController::SendEmailViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = true, .DismissKeyboardOnTap = true, .ErrorViewOnCancel = true});
}

void SendEmailViewController::LoadView() {
    auto* view = new QWidget;
    UiHelper::FillBackground(view, Qt::white);

    JobvaneTitle_ = new QLabel(view);
    JobvaneTitle_->setObjectName(QStringLiteral("JobvaneTitle"));
    JobvaneTitle_->setFont(UiHelper::FontFace2(Settings::NotesTitleFontSize));
    JobvaneTitle_->setAlignment(Qt::AlignCenter);
    toLabel_ = NotesScreenStyle::MakeValue(QString(), QStringLiteral("toLabel"), view);
    toLabel_->setMinimumHeight(Settings::PlainFieldHeight);
    emailFieldDropdownImage_ = new QLabel(Text(Settings::SendEmailDropdownArrow), view);
    emailFieldDropdownImage_->setObjectName(QStringLiteral("emailFieldDropdownImage"));
    emailFieldDropdownImage_->setFont(UiHelper::FontFace1(Settings::NotesTitleFontSize));
    emailFieldDropdownImage_->setAlignment(Qt::AlignCenter);
    emailFieldDropdownImage_->setFixedWidth(Settings::SendEmailDropdownWidth);
    SubjectTextField_ = new QLineEdit(view);
    FormStyle::StyleField(SubjectTextField_, QString(), QStringLiteral("SubjectTextField"), false);
    DescriptionTextField_ = new QPlainTextEdit(view);
    DescriptionTextField_->setObjectName(QStringLiteral("DescriptionTextField"));
    DescriptionTextField_->setFont(UiHelper::FontFace1(Settings::NotesBodyFontSize));
    // By default a QPlainTextEdit inserts a tab character; this lets Tab move on to the next
    // control instead.
    DescriptionTextField_->setTabChangesFocus(true);
    DescriptionTextField_->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; background: white; }")
                                             .arg(Text(Settings::NotesBoxBorderColor)));
    CancelBtn_ =
        FormStyle::MakePrimaryButton(Text(Settings::SendEmailCancelButtonTitle), QStringLiteral("CancelBtn"), view);
    // The sheet gives Cancel an outlined look in place of the filled primary one. A single arg
    // call is enough because it replaces both occurrences of %1, the text colour and the border
    // colour.
    CancelBtn_->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1;"
                                             " border-radius: 6px; }")
                                  .arg(Text(Settings::SendEmailCancelBorderColor)));
    SendEmailBtn_ =
        FormStyle::MakePrimaryButton(Text(Settings::SendEmailSendButtonTitle), QStringLiteral("SendEmailBtn"), view);
    // The screen has no bar: Cancel is its way back.
    StateViewPresenter::KeepClear(CancelBtn_);

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(Settings::NotesScreenMargin, 16, Settings::NotesScreenMargin,
                               Settings::NotesScreenMargin);
    layout->setSpacing(0);
    layout->addWidget(JobvaneTitle_);
    layout->addSpacing(18);
    layout->addWidget(
        NotesScreenStyle::MakeCaption(Text(Settings::SendEmailToCaption), QStringLiteral("ToCaption"), view));
    auto* toRow = new QHBoxLayout;
    toRow->setSpacing(4);
    // The stretch lets the label take the row up to the fixed-width arrow, and the whole row once
    // the arrow is hidden.
    toRow->addWidget(toLabel_, 1);
    toRow->addWidget(emailFieldDropdownImage_);
    layout->addLayout(toRow);
    layout->addWidget(FormStyle::MakeUnderline(QStringLiteral("ToUnderline"), view));
    layout->addSpacing(14);
    layout->addWidget(
        NotesScreenStyle::MakeCaption(Text(Settings::SendEmailSubjectCaption), QStringLiteral("SubjectCaption"), view));
    layout->addWidget(SubjectTextField_);
    layout->addWidget(FormStyle::MakeUnderline(QStringLiteral("SubjectUnderline"), view));
    layout->addSpacing(14);
    layout->addWidget(NotesScreenStyle::MakeCaption(Text(Settings::SendEmailDescriptionCaption),
                                                    QStringLiteral("DescriptionCaption"), view));
    layout->addSpacing(4);
    // The one row with a stretch factor, so spare height goes to the description and the other
    // rows keep their size.
    layout->addWidget(DescriptionTextField_, 1);
    layout->addSpacing(16);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(CancelBtn_, 1);
    buttons->addWidget(SendEmailBtn_, 1);
    layout->addLayout(buttons);

    connect(CancelBtn_, &QPushButton::clicked, this, &SendEmailViewController::CancelBtn_TouchedUp);
    connect(SendEmailBtn_, &QPushButton::clicked, this, &SendEmailViewController::SendEmailBtn_TouchedUp);
    SetView(view);
}

// Both tap targets are installed in either mode, so whether a tap may open the list is decided in
// ShowRecipientsPopUp, not here. A QCoro task runs at once up to its first suspension, so the
// title and the To line are already filled when this method returns.
void SendEmailViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    SubjectTextField_->setText(Subject_);
    Platform::Pressable::Install(toLabel_, [this] { ShowRecipientsPopUp(); });
    new Platform::TapGestureRecognizer(emailFieldDropdownImage_, [this] { ShowRecipientsPopUp(); });
    DetachedTask::Start(InitializeAsync());
}

void SendEmailViewController::CancelBtn_TouchedUp() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

// Tests text and colour together. A recipient whose name happens to equal the placeholder text is
// drawn in the other colour and still counts as a recipient, as long as the two colours differ.
// Any change to how SetToLine colours the label must keep the colour readable from the palette's
// WindowText role.
bool SendEmailViewController::ShowsToPlaceholder() const {
    return toLabel_->text() == Text(Settings::SendEmailToPlaceholder) &&
           toLabel_->palette().color(QPalette::WindowText) == QColor(Text(Settings::SendEmailToPlaceholderColor));
}

void SendEmailViewController::SetToLine(const QString& text, bool placeholder) {
    toLabel_->setText(text);
    NotesScreenStyle::SetTextColor(
        toLabel_, Text(placeholder ? Settings::SendEmailToPlaceholderColor : Settings::SendEmailToTextColor));
}

// Before the list has loaded an empty one stands in. When the join gives no names the placeholder
// returns, and CheckAndSendAsync treats that as having no recipient.
void SendEmailViewController::RebuildToLine() {
    const QString names =
        Core::TextFormat::JoinSelectedNames(Recipients_.value_or(QList<Core::ReportIssueRecipient>{}), *SelectedKeys_);
    if (names.isEmpty())
        SetToLine(Text(Settings::SendEmailToPlaceholder), true);
    else
        SetToLine(names, false);
}

// The cursor is only the visible sign; the flag is what ShowRecipientsPopUp obeys.
void SendEmailViewController::SetToLineTouchable(bool touchable) {
    ToLineTouchable_ = touchable;
    toLabel_->setCursor(touchable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QCoro::Task<> SendEmailViewController::InitializeAsync() {
    // With a fixed address there is nothing to load or choose: the To line holds the address
    // itself, which SendAsync later reads back from the label.
    if (!IsReportMode()) {
        JobvaneTitle_->setText(Text(Settings::SendEmailPersonTitle));
        SetToLine(ToEmail_, false);
        SetToLineTouchable(false);
        emailFieldDropdownImage_->setFixedWidth(0);
        emailFieldDropdownImage_->hide();
        co_return;
    }
    JobvaneTitle_->setText(Text(Settings::SendEmailReportTitlePrefix) + QString::number(JobvaneId_));
    SetToLine(Text(Settings::SendEmailToPlaceholder), true);
    SetToLineTouchable(false);
    // Stopping here leaves ReportInfoLoaded_ unset, which is how RetryAfterNoInternet knows that
    // the load is still due.
    if (!CheckReachable()) co_return;
    co_await LoadReportIssueInfoAsync();
}

// Runs the three requests in order, and a retry repeats all of them from the first. An empty
// answer means the flow was stopped, which is kept apart from a failure: stopping ends quietly, a
// failure shows the error view.
QCoro::Task<> SendEmailViewController::LoadReportIssueInfoAsync() {
    RetryReportIssueInfo_ = true;
    const int jobvaneId = JobvaneId_;
    // These requests run to their end even after Cancel; the flow then stops without touching the screen.
    auto info = co_await RequestAsync(
        [&](auto) { return AppDelegate::DirectoryService().GetReportIssueInfoAsync(jobvaneId, nullptr); });
    if (!info) co_return;
    if (!Succeeded(*info)) {
        ShowErrorView();
        co_return;
    }
    FacilityId_ = info->Data()->FacilityId;
    // The line becomes touchable before the list arrives; until then ShowRecipientsPopUp turns
    // taps away because Recipients_ is empty.
    SetToLineTouchable(true);
    // Only Stopped ends the chain here. If the list fails and the default recipient succeeds, the
    // second request still runs, but the flags stay as they are and the next retry loads
    // everything again.
    const Step recipients = co_await LoadRecipientsAsync();
    if (recipients == Step::Stopped) co_return;
    const Step defaultRecipient = co_await LoadDefaultRecipientAsync();
    if (defaultRecipient == Step::Stopped) co_return;
    if (recipients == Step::Ok && defaultRecipient == Step::Ok) {
        RetryReportIssueInfo_ = false;
        ReportInfoLoaded_ = true;
    }
}

QCoro::Task<SendEmailViewController::Step> SendEmailViewController::LoadRecipientsAsync() {
    const int facilityId = FacilityId_;
    auto result = co_await RequestAsync(
        [&](auto) { return AppDelegate::DirectoryService().GetFacilityRecipientsAsync(facilityId, nullptr); });
    if (!result) co_return Step::Stopped;
    if (!Succeeded(*result)) {
        ShowErrorView();
        co_return Step::Failed;
    }
    Recipients_ = *result->Data();
    co_return Step::Ok;
}

QCoro::Task<SendEmailViewController::Step> SendEmailViewController::LoadDefaultRecipientAsync() {
    // The lambda captures this local by reference; the coroutine frame keeps it alive across the
    // await, and its value stays fixed for this request.
    const int facilityId = FacilityId_;
    auto result = co_await RequestAsync(
        [&](auto) { return AppDelegate::DirectoryService().GetDefaultRecipientAsync(facilityId, nullptr); });
    if (!result) co_return Step::Stopped;
    if (!Succeeded(*result)) {
        ShowErrorView();
        co_return Step::Failed;
    }
    DefaultRecipient_ = *result->Data();
    // Ticked only when the facility lists it, and only once however often the load runs.
    const QString email = DefaultRecipient_->Email;
    const bool listed = Recipients_ && std::any_of(Recipients_->begin(), Recipients_->end(),
                                                   [&](const auto& recipient) { return recipient.Email == email; });
    if (listed && !SelectedKeys_->contains(email)) SelectedKeys_->append(email);
    RebuildToLine();
    co_return Step::Ok;
}

// A tap ends editing in every case, even when the list can't open. The pop-up then needs a
// touchable line, a loaded list and no overlay already up, so a second tap doesn't stack another
// one.
void SendEmailViewController::ShowRecipientsPopUp() {
    Platform::Responder::EndEditing(View(), true);
    if (!ToLineTouchable_ || !Recipients_ || Overlay_) return;
    if (!RecipientsPopUp_) {
        RecipientsPopUp_ = Views::ReportIssueEmailsListView::Create();
        connect(RecipientsPopUp_, &Views::ReportIssueEmailsListView::Closed, this,
                &SendEmailViewController::OnRecipientsClosed, Qt::UniqueConnection);
    }
    Overlay_ = Platform::PopUpPresenter::Show(RecipientsPopUp_, View(),
                                              {Platform::PopUpSide::OfHost(1, 2 * Settings::RecipientsSideInset),
                                               Platform::PopUpSide::OfHost(Settings::RecipientsHeightRatio)});
    if (Overlay_) Overlay_->SetDimColor(QColor(Text(Settings::RecipientsDimColor)));
    // Filled on each opening, so a list reloaded since the last one is shown. The pop-up gets the
    // same SelectedKeys_ that RebuildToLine reads after closing.
    RecipientsPopUp_->SetItems(*Recipients_, SelectedKeys_);
}

void SendEmailViewController::OnRecipientsClosed() {
    // The pop-up is kept for the next opening; only its overlay goes.
    if (RecipientsPopUp_) {
        RecipientsPopUp_->hide();
        // Must come before Dismiss: a widget still parented to the overlay would be destroyed
        // along with it.
        RecipientsPopUp_->setParent(View());
    }
    if (Overlay_) Overlay_->Dismiss();
    RebuildToLine();
}

void SendEmailViewController::SendEmailBtn_TouchedUp() { DetachedTask::Start(CheckAndSendAsync()); }

// The connection is checked first, so without one the user isn't asked about empty fields.
// Trimming serves the test only: a description of spaces and line breaks counts as empty, while an
// accepted text is sent with its outer spaces.
QCoro::Task<> SendEmailViewController::CheckAndSendAsync() {
    if (!CheckReachable()) co_return;
    const bool incomplete = toLabel_->text().trimmed().isEmpty() || ShowsToPlaceholder() ||
                            DescriptionTextField_->toPlainText().trimmed().isEmpty() ||
                            SubjectTextField_->text().trimmed().isEmpty();
    if (incomplete) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::SendEmailRequiredMessage), this);
        co_return;
    }
    co_await SendAsync();
}

// Reads the fields at the moment of sending, so a retry sends what the form holds by then. Without
// a write from BeginWrite it ends before building a request.
QCoro::Task<> SendEmailViewController::SendAsync() {
    auto write = BeginWrite(QStringLiteral("email-send"));
    if (!write) co_return;
    std::optional<Core::ApiResult<QString>> result;
    if (IsReportMode()) {
        Core::ReportIssueEmailRequest body;
        body.JobvaneId = QString::number(JobvaneId_);
        // In the facility list's order, whatever the order of choosing.
        for (const auto& recipient : Recipients_.value_or(QList<Core::ReportIssueRecipient>{}))
            if (SelectedKeys_->contains(recipient.Email)) body.Recipients.append({recipient.Email, recipient.Name});
        body.Subject = SubjectTextField_->text();
        body.Description = DescriptionTextField_->toPlainText();
        // The write is moved into the call and can't be used afterwards. The lambda refers to
        // body, which lives in this coroutine's frame until the await is over.
        result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
            return AppDelegate::DirectoryService().SendReportIssueEmailAsync(body, source);
        });
    } else {
        Core::SendEmailRequest body;
        body.To = toLabel_->text();
        body.Subject = SubjectTextField_->text();
        body.Description = DescriptionTextField_->toPlainText();
        result = co_await SendWriteAsync(std::move(*write), [&](auto source) {
            return AppDelegate::DirectoryService().SendEmailAsync(body, source);
        });
    }
    // An empty result is neither success nor failure, so the screen is left as it is: no error
    // view and no pop.
    if (!result) co_return;
    if (!result->IsSuccess()) {
        ShowErrorView();
        co_return;
    }
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

// RetryReportIssueInfo_ is set when a load begins and cleared only after both the list and the
// default recipient have arrived.
QCoro::Task<> SendEmailViewController::RetryAfterError() {
    // Until the recipients have loaded, a retry loads them; a send never reads a list that did not come.
    if (IsReportMode() && RetryReportIssueInfo_) {
        co_await LoadReportIssueInfoAsync();
        co_return;
    }
    co_await SendAsync();
}

// Asks ReportInfoLoaded_ rather than RetryReportIssueInfo_, because with no connection at the
// start InitializeAsync returns before the load has set the latter.
QCoro::Task<> SendEmailViewController::RetryAfterNoInternet() {
    // The load when it is what found no connection; otherwise the send button's whole handler,
    // checks included, so nothing goes out unchecked.
    if (IsReportMode() && !ReportInfoLoaded_) {
        co_await LoadReportIssueInfoAsync();
        co_return;
    }
    co_await CheckAndSendAsync();
}

} // namespace Jobvane::iOS::ViewControllers

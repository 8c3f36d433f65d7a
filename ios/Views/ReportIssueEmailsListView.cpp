/*
 * Lays out a title, a table of recipients and a close button on a card that it paints itself. The
 * screen fills it through SetItems, which hands the rows and the shared list of chosen addresses
 * to a table source; the ticks are then a matter between that source and the list. The close
 * button does no more than emit Closed, so hiding the card is left to the receiver.
 */
#include "ios/Views/ReportIssueEmailsListView.h"

#include "ios/TableSource/ReportIssueEmailsTableSource.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/ModalFocus.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

ReportIssueEmailsListView::ReportIssueEmailsListView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ReportIssueEmailsListView"));
    // paintEvent fills only the rounded shape, so the widget must be translucent for the corners
    // outside it to show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* title = new QLabel(Text(Settings::RecipientsTitle), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    title->setFont(Helpers::UiHelper::FontFace2(Settings::NotesTitleFontSize - 2));
    title->setAlignment(Qt::AlignCenter);
    optionsTableView_ = new Platform::TableView(this);
    optionsTableView_->setObjectName(QStringLiteral("optionsTableView"));
    optionsTableView_->SetEstimatedRowHeight(Settings::CheckRowHeight);
    closeButton_ =
        FormStyle::MakePrimaryButton(Text(Settings::RecipientsCloseTitle), QStringLiteral("closeButton"), this);
    auto* layout = new QVBoxLayout(this);
    // The rounded corners need room: nothing is drawn into them.
    const int inset = Settings::RecipientsCornerRadius / 2;
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(10);
    layout->addWidget(title);
    layout->addWidget(optionsTableView_, 1);
    layout->addWidget(closeButton_);
    Platform::ModalFocus::MarkCancel(closeButton_);
    connect(closeButton_, &QPushButton::clicked, this, &ReportIssueEmailsListView::CloseButton_TouchUpInside);
}

ReportIssueEmailsListView* ReportIssueEmailsListView::Create() { return new ReportIssueEmailsListView; }

void ReportIssueEmailsListView::SetItems(QList<Core::ReportIssueRecipient> items,
                                         std::shared_ptr<QStringList> selectedKeys) {
    // The source is made once, as a child of this view, and shares selectedKeys with the caller.
    // On a later call the selectedKeys argument is not used, so the caller has to go on changing
    // the same list, not pass a new one.
    if (!Source_) {
        Source_ = new TableSource::ReportIssueEmailsTableSource(std::move(items), std::move(selectedKeys), this);
        optionsTableView_->SetSource(Source_);
    } else {
        Source_->SetItems(std::move(items));
    }
    // The table is reloaded for both branches, and before the scroll to the top, so that the
    // offset applies to the new rows.
    optionsTableView_->ReloadData();
    optionsTableView_->SetContentOffset(QPointF(0, 0));
}

void ReportIssueEmailsListView::CloseButton_TouchUpInside() { emit Closed(this); }

void ReportIssueEmailsListView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), Settings::RecipientsCornerRadius, Settings::RecipientsCornerRadius);
    painter.fillPath(card, QColor(Text(Settings::RecipientsBackgroundColor)));
}

} // namespace Jobvane::iOS::Views

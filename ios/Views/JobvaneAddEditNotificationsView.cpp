/*
 * Builds the pop-up once in the constructor: a heading and close button over a scrolling column
 * that holds the watchers rows and the read-receipt rows. The getters read a check box's selected
 * state directly. A setter and a click both change that state first and then end in
 * UpdateCheckBox, which redraws the box together with its row's label, so the picture follows the
 * state whichever way it changed. Configure decides after construction whether the read-receipt
 * group takes part in the layout.
 */
#include "ios/Views/JobvaneAddEditNotificationsView.h"

#include "ios/Views/CheckBoxLook.h"
#include "ios/Views/PopUpChrome.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/SelectableButton.h"
#include "platform/LayoutConstraint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

JobvaneAddEditNotificationsView::JobvaneAddEditNotificationsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("JobvaneAddEditNotificationsView"));
    PopUpChrome::StyleCard(this);

    scrollView_ = new QScrollArea(this);
    scrollView_->setObjectName(QStringLiteral("scrollView"));
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setWidgetResizable(true);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. Whatever is to scroll must be a child of this widget and not of the view.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollViewSubView"));
    // The selector keeps the white on this one widget; a rule without a selector would also reach
    // the boxes and labels inside it.
    content->setStyleSheet(QStringLiteral("#scrollViewSubView { background: white; }"));
    scrollView_->setWidget(content);
    scrollView_->viewport()->setStyleSheet(QStringLiteral("background: white;"));

    closeButton_ = PopUpChrome::MakeCloseButton(this);
    // Fills the two outlets through the references and returns the finished row. The label's
    // object name comes from the box's: "watchersSendEmailNotificationButton" gives
    // "watchersSendEmailNotificationLabel". UpdateCheckBox later matches boxes by object name, so
    // each row needs a name of its own.
    auto makeRow = [content](const char* name, QPointer<SelectableButton>& box, QPointer<QLabel>& label,
                             const char* text) {
        box = CheckBoxLook::MakeBox(Text(name), content);
        label = PopUpChrome::MakeLabel(Text(text),
                                       Text(name).replace(QStringLiteral("Button"), QStringLiteral("Label")), content);
        return PopUpChrome::CheckRow(box, label);
    };

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(30, 0, 30, 20);
    column->setSpacing(12);
    auto* watchersTitle =
        PopUpChrome::MakeLabel(Text(Settings::WatchersGroupTitle), QStringLiteral("watchersGroupLabel"), content);
    watchersTitle->setFont(watchersTitle->font());
    column->addWidget(watchersTitle);
    column->addLayout(makeRow("watchersSendEmailNotificationButton", watchersSendEmailNotificationButton_,
                              watchersSendEmailNotificationLabel_, Settings::SendEmailText));
    column->addLayout(makeRow("watchersSendInAppNotificationButton", watchersSendInAppNotificationButton_,
                              watchersSendInAppNotificationLabel_, Settings::SendInAppText));

    // The group has a widget of its own so that Configure can hide and collapse its title and both
    // rows in one step.
    readReceiptView_ = new QWidget(content);
    readReceiptView_->setObjectName(QStringLiteral("readReceiptView"));
    auto* receipts = new QVBoxLayout(readReceiptView_);
    receipts->setContentsMargins(0, 8, 0, 0);
    receipts->setSpacing(12);
    receipts->addWidget(PopUpChrome::MakeLabel(Text(Settings::ReadReceiptsGroupTitle),
                                               QStringLiteral("readReceiptsGroupLabel"), readReceiptView_));
    // Differs from makeRow only in the parent: these boxes and labels belong to readReceiptView_
    // and vanish with it.
    auto rowIn = [this](const char* name, QPointer<SelectableButton>& box, QPointer<QLabel>& label, const char* text) {
        box = CheckBoxLook::MakeBox(Text(name), readReceiptView_);
        label = PopUpChrome::MakeLabel(
            Text(text), Text(name).replace(QStringLiteral("Button"), QStringLiteral("Label")), readReceiptView_);
        return PopUpChrome::CheckRow(box, label);
    };
    receipts->addLayout(rowIn("readReceiptsSendEmailNotificationButton", readReceiptsSendEmailNotificationButton_,
                              readReceiptsSendEmailNotificationLabel_, Settings::SendEmailText));
    receipts->addLayout(rowIn("readReceiptsSendInAppNotificationButton", readReceiptsSendInAppNotificationButton_,
                              readReceiptsSendInAppNotificationLabel_, Settings::SendInAppText));
    column->addWidget(readReceiptView_);
    // Takes the height left over when the scroll area is taller than the rows, so that the rows
    // stay together at the top.
    column->addStretch(1);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(30, 20, 20, 0);
    top->addWidget(PopUpChrome::MakeHeading(Text(Settings::NotificationsPopUpTitle), this), 1);
    top->addWidget(closeButton_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 20);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addWidget(scrollView_, 1);

    connect(closeButton_, &QPushButton::clicked, this, &JobvaneAddEditNotificationsView::CloseButton_TouchUpInside);
    // One handler serves all the boxes; the lambda captures the box because the clicked signal
    // does not say who sent it. With this view as context object, the connections end when the
    // view is destroyed.
    for (SelectableButton* box :
         {watchersSendEmailNotificationButton_.data(), watchersSendInAppNotificationButton_.data(),
          readReceiptsSendEmailNotificationButton_.data(), readReceiptsSendInAppNotificationButton_.data()})
        connect(box, &QPushButton::clicked, this, [this, box] { SendNotificationButton_TouchUpInside(box); });
    resize(360, int(Settings::NotificationsPopUpHeight));
}

// The new view has no parent, so the caller has to place it under one or delete it.
JobvaneAddEditNotificationsView* JobvaneAddEditNotificationsView::Create() {
    return new JobvaneAddEditNotificationsView;
}

// Hiding the group does not touch its boxes, so the two read-receipt flags can still be read and
// keep their values for when the group is shown again.
void JobvaneAddEditNotificationsView::Configure(bool showReadReceipts) {
    readReceiptView_->setVisible(showReadReceipts);
    // One collapse for the group's life: configured again, the pop-up opens the group as well as it
    // collapses it (a second collapse would leave the first one holding the group at height 0).
    if (!ReadReceiptCollapse_)
        ReadReceiptCollapse_ = Platform::LayoutConstraint::Size(readReceiptView_, Platform::LayoutAttribute::Height, 0);
    ReadReceiptCollapse_->SetActive(!showReadReceipts);
}

bool JobvaneAddEditNotificationsView::ReadReceiptsSendEmailNotification() const {
    return readReceiptsSendEmailNotificationButton_->IsSelected();
}
void JobvaneAddEditNotificationsView::SetReadReceiptsSendEmailNotification(bool value) {
    SetFlag(readReceiptsSendEmailNotificationButton_, value);
}
bool JobvaneAddEditNotificationsView::ReadReceiptsSendInAppNotification() const {
    return readReceiptsSendInAppNotificationButton_->IsSelected();
}
void JobvaneAddEditNotificationsView::SetReadReceiptsSendInAppNotification(bool value) {
    SetFlag(readReceiptsSendInAppNotificationButton_, value);
}
bool JobvaneAddEditNotificationsView::WatchersSendEmailNotification() const {
    return watchersSendEmailNotificationButton_->IsSelected();
}
void JobvaneAddEditNotificationsView::SetWatchersSendEmailNotification(bool value) {
    SetFlag(watchersSendEmailNotificationButton_, value);
}
bool JobvaneAddEditNotificationsView::WatchersSendInAppNotification() const {
    return watchersSendInAppNotificationButton_->IsSelected();
}
void JobvaneAddEditNotificationsView::SetWatchersSendInAppNotification(bool value) {
    SetFlag(watchersSendInAppNotificationButton_, value);
}

// The state must change before the redraw, since UpdateCheckBox draws from what the button reports
// at that moment. The button is used without a null check, so the setters rely on the constructor
// having made the boxes.
void JobvaneAddEditNotificationsView::SetFlag(SelectableButton* button, bool value) {
    button->SetSelected(value);
    UpdateCheckBox(button);
}

void JobvaneAddEditNotificationsView::CloseButton_TouchUpInside() { emit Closed(this); }

// Flips the clicked box: a selected one becomes unselected and the other way round. The parameter
// is the general button type, so the cast sorts out a null or a button that is not a
// SelectableButton, and such a call changes nothing.
void JobvaneAddEditNotificationsView::SendNotificationButton_TouchUpInside(QPushButton* sender) {
    auto* box = qobject_cast<SelectableButton*>(sender);
    if (!box) return;
    box->SetSelected(!box->IsSelected());
    UpdateCheckBox(box);
}

// Compares object names rather than pointers and stops at the first match, so another button with
// a known box's name is drawn with that row's label. A null button is ignored, and an outlet that
// has gone null is skipped in the search.
void JobvaneAddEditNotificationsView::UpdateCheckBox(QPushButton* button) {
    if (!button) return;
    // Each box finds its row's label by its identifier; an unknown box only redraws its image.
    const std::pair<QPushButton*, QLabel*> rows[] = {
        {readReceiptsSendEmailNotificationButton_, readReceiptsSendEmailNotificationLabel_},
        {readReceiptsSendInAppNotificationButton_, readReceiptsSendInAppNotificationLabel_},
        {watchersSendEmailNotificationButton_, watchersSendEmailNotificationLabel_},
        {watchersSendInAppNotificationButton_, watchersSendInAppNotificationLabel_}};
    QLabel* label = nullptr;
    for (const auto& [box, rowLabel] : rows)
        if (box && box->objectName() == button->objectName()) {
            label = rowLabel;
            break;
        }
    CheckBoxLook::Apply(button, label, button->isChecked());
}

} // namespace Jobvane::iOS::Views

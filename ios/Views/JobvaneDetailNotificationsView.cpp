/*
 * Builds a pop-up panel with two groups of two check boxes, and sends the whole set to the service
 * each time a box is tapped. The selected state of the four buttons is the only copy of the
 * settings: the property setters write it, the getters read it, and a save collects its values
 * from it. Setters redraw a box without saving, while a tap flips it, redraws it and starts a
 * save. Configure has to run before the first tap, because a save without an owner ends at once
 * and sends nothing. A failed save puts up an error view whose action runs the save again.
 */
#include "ios/Views/JobvaneDetailNotificationsView.h"

#include "core/models/JobvaneNotificationSettings.h"
#include "core/services/JobvaneService.h"
#include "ios/Views/CheckBoxLook.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/AppImages.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/SelectableButton.h"
#include "platform/LayoutConstraint.h"
#include "platform/ModalFocus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
// The order is fixed: 0 and 1 belong to the read receipt group, 2 and 3 to the edit group, with
// email at even and in-app at odd positions. Buttons_, Labels_ and the property accessors use the
// same positions, so reordering here means changing them too.
constexpr const char* ButtonIds[4] = {Settings::ReadReceiptEmailButtonId, Settings::ReadReceiptInAppButtonId,
                                      Settings::EditEmailButtonId, Settings::EditInAppButtonId};
} // namespace

JobvaneDetailNotificationsView::JobvaneDetailNotificationsView(QWidget* parent)
    : RoundedPanelView(Settings::PopUpCornerRadius, parent) {
    setObjectName(QStringLiteral("JobvaneDetailNotificationsView"));
    auto* title = new QLabel(Text(Settings::NotificationsTitle), this);
    title->setFont(UiHelper::FontFace2(18));
    CloseButton_ = new QPushButton(Text(Settings::PopUpCloseTitle), this);
    CloseButton_->setObjectName(QStringLiteral("closeButton"));
    Platform::ModalFocus::MarkCancel(CloseButton_);
    CloseButton_->setFlat(true);
    CloseButton_->setFixedSize(32, 32);
    CloseButton_->setFont(UiHelper::FontFace1(22));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollView"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so long captions wrap instead of running past the
    // edge, which could not be scrolled to with the horizontal bar off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollViewSubView"));
    // The id selector keeps the white background on this widget alone; a bare rule would also
    // reach its children.
    content->setStyleSheet(QStringLiteral("#scrollViewSubView { background: white; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // Fills one host with a caption and two rows, starting at the given index: first = 2 makes
    // buttons 2 (email) and 3 (in-app). Capturing by reference is fine because the lambda is
    // called only inside this constructor.
    auto group = [&](const char* heading, int first, QWidget* host) {
        auto* box = new QVBoxLayout(host);
        box->setContentsMargins(0, 0, 0, 8);
        box->setSpacing(6);
        auto* caption = new QLabel(Text(heading), host);
        caption->setFont(UiHelper::FontFace2(14));
        caption->setWordWrap(true);
        box->addWidget(caption);
        for (int index = first; index < first + 2; ++index) {
            auto* button = new SelectableButton(host);
            button->setObjectName(QString::fromUtf8(ButtonIds[index]));
            button->setFlat(true);
            CheckBoxLook::StyleBox(button);
            // The button is 8 larger than its icon, which leaves a margin of 4 on each side that
            // still takes the tap.
            button->setFixedSize(Settings::CheckBoxSize + 8, Settings::CheckBoxSize + 8);
            button->setIconSize(QSize(Settings::CheckBoxSize, Settings::CheckBoxSize));
            auto* label = new QLabel(Text(index % 2 == 0 ? Settings::ByEmailText : Settings::InAppText), host);
            label->setObjectName(button->objectName() + QStringLiteral("Label"));
            label->setFont(UiHelper::FontFace1(14));
            Buttons_[index] = button;
            Labels_[index] = label;
            auto* row = new QHBoxLayout;
            row->addWidget(button);
            row->addWidget(label, 1);
            box->addLayout(row);
            // Comes after the object name and Labels_ are set, since the label is looked up
            // through them. Passing false keeps construction from starting a save.
            UpdateCheckButton(button, false);
            connect(button, &QPushButton::clicked, this, [this, button] { NotificationButton_TouchUpInside(button); });
        }
    };
    ReadReceiptView_ = new QWidget(content);
    ReadReceiptView_->setObjectName(QStringLiteral("readReceiptView"));
    group(Settings::ReadReceiptGroupTitle, 0, ReadReceiptView_);
    auto* editView = new QWidget(content);
    group(Settings::EditGroupTitle, 2, editView);
    column->addWidget(ReadReceiptView_);
    column->addWidget(editView);
    column->addStretch(1);
    // The scroll area takes ownership of the content, which was created without a parent.
    scroll->setWidget(content);

    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(CloseButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 28);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addWidget(scroll, 1);
    connect(CloseButton_, &QPushButton::clicked, this, &JobvaneDetailNotificationsView::CloseButton_TouchUpInside);
}

JobvaneDetailNotificationsView* JobvaneDetailNotificationsView::Create() { return new JobvaneDetailNotificationsView; }

// The owner supplies the work-order id, runs the save request and hosts the error view. The
// creator flag decides both whether the read receipt group shows and whether its values are sent.
void JobvaneDetailNotificationsView::Configure(bool isCreator, ViewControllers::BaseViewController* owner) {
    IsCreator_ = isCreator;
    Owner_ = owner;
    ReadReceiptView_->setVisible(isCreator);
    if (!isCreator)
        ReadReceiptCollapse_ = Platform::LayoutConstraint::Size(ReadReceiptView_, Platform::LayoutAttribute::Height, 0);
}

QPushButton* JobvaneDetailNotificationsView::CloseButton() const { return CloseButton_; }

bool JobvaneDetailNotificationsView::ReadReceiptSendEmail() const { return Buttons_[0]->IsSelected(); }
// Used to load a value: the box is redrawn, but with false nothing is sent back to the service.
void JobvaneDetailNotificationsView::SetReadReceiptSendEmail(bool on) {
    Buttons_[0]->SetSelected(on);
    UpdateCheckButton(Buttons_[0], false);
}
bool JobvaneDetailNotificationsView::ReadReceiptSendInApp() const { return Buttons_[1]->IsSelected(); }
void JobvaneDetailNotificationsView::SetReadReceiptSendInApp(bool on) {
    Buttons_[1]->SetSelected(on);
    UpdateCheckButton(Buttons_[1], false);
}
bool JobvaneDetailNotificationsView::WatchersSendEmail() const { return Buttons_[2]->IsSelected(); }
void JobvaneDetailNotificationsView::SetWatchersSendEmail(bool on) {
    Buttons_[2]->SetSelected(on);
    UpdateCheckButton(Buttons_[2], false);
}
bool JobvaneDetailNotificationsView::WatchersSendInApp() const { return Buttons_[3]->IsSelected(); }
void JobvaneDetailNotificationsView::SetWatchersSendInApp(bool on) {
    Buttons_[3]->SetSelected(on);
    UpdateCheckButton(Buttons_[3], false);
}

// Finds the label by matching the button's object name against ButtonIds, then sets icon and text
// colour from the selected state. A button with another name gets only its icon updated.
void JobvaneDetailNotificationsView::UpdateCheckButton(SelectableButton* button, bool save) {
    QLabel* label = nullptr;
    for (int index = 0; index < 4; ++index)
        if (button->objectName() == QString::fromUtf8(ButtonIds[index])) {
            label = Labels_[index];
            break;
        }
    const bool on = button->IsSelected();
    button->setIcon(
        AppImages::Named(Text(on ? Settings::CheckedImageName : Settings::UncheckedImageName), Settings::CheckBoxSize));
    if (label)
        label->setStyleSheet(
            QStringLiteral("color: %1;")
                .arg(on ? QString::fromUtf8(Settings::CheckHighlightColor) : QStringLiteral("#000000")));
    // The save is started and not waited for, so the box shows its new state before the reply.
    if (save) DetachedTask::Start(SaveNotificationSettingsAsync());
}

// The view or its owner may be deleted while the request is pending, so both are held through
// QPointer. The body lives in the coroutine's frame, which keeps the request lambda's reference to
// it valid across the co_await.
QCoro::Task<> JobvaneDetailNotificationsView::SaveNotificationSettingsAsync() {
    QPointer<JobvaneDetailNotificationsView> self(this);
    QPointer<ViewControllers::BaseViewController> owner = Owner_;
    if (!owner) co_return;
    Core::JobvaneNotificationSettings body;
    body.JobvaneId = owner->property("JobvaneId").toInt();
    // For anyone but the creator the group is hidden, so its two fields keep the model's defaults
    // instead of taking the state of boxes the user can't see.
    if (IsCreator_) {
        body.ReadReceiptSendEmail = ReadReceiptSendEmail();
        body.ReadReceiptSendInApp = ReadReceiptSendInApp();
    }
    body.WatchersSendEmail = WatchersSendEmail();
    body.WatchersSendInApp = WatchersSendInApp();
    auto result = co_await owner->RequestAsync(
        [&](auto source) { return AppDelegate::JobvaneService().UpdateNotificationSettingsAsync(body, source); });
    // The view is checked before any member is used again. An empty result ends quietly; only a
    // reply that reports no success brings up the error view.
    if (!result || !self) co_return;
    if (!result->IsSuccess()) ShowErrorView();
}

void JobvaneDetailNotificationsView::ShowErrorView() {
    if (!Owner_) return;
    QPointer<JobvaneDetailNotificationsView> self(this);
    // The callback may run after the view is gone, hence the guarded pointer. It removes the error
    // view first, then starts a new save, which reads the boxes afresh rather than resending the
    // earlier body.
    StateViewPresenter::Show(ErrorView_, StateViewPresenter::Kind::Error, Owner_->View(), [self] {
        if (!self) return;
        StateViewPresenter::Remove(self->ErrorView_);
        DetachedTask::Start(self->SaveNotificationSettingsAsync());
    });
}

// Only reports the tap; hiding or deleting the panel is left to whoever handles the signal.
void JobvaneDetailNotificationsView::CloseButton_TouchUpInside() { emit Closed(this); }

void JobvaneDetailNotificationsView::NotificationButton_TouchUpInside(SelectableButton* button) {
    // The flip has to come first, because the redraw and the save both read the selected state: an
    // unticked box becomes selected, gets the checked icon and is sent as true.
    button->SetSelected(!button->IsSelected());
    UpdateCheckButton(button, true);
}

} // namespace Jobvane::iOS::Views

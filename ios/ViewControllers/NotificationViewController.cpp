#include "ios/ViewControllers/NotificationViewController.h"

#include "core/services/NotificationService.h"
#include "ios/TableSource/NotificationTableSource.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "platform/TableView.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
const Core::NotificationService& Service() { return AppDelegate::NotificationService(); }

// The names a write holds while its request is on its way (BeginWrite); a row's are its own.
const QString MarkAllWrite = QStringLiteral("mark-all");
QString RowWrite(const char* action, const QString& notificationId) {
    return QString::fromUtf8(action) + u':' + notificationId;
}

// A notification without its id can be neither opened, marked read nor deleted.
bool IsUsable(const Core::NotificationItem& item) { return !item.Id.isEmpty(); }
} // namespace

NotificationViewController::NotificationViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false,
                     .DismissKeyboardOnTap = false,
                     .ErrorViewOnCancel = true,
                     .LeavingDropsAnswers = true});
    SetTitle(Text(Settings::NotificationsTabTitle));
}

void NotificationViewController::LoadView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("NotificationView"));
    auto* heading = new QLabel(Text(Settings::NotificationsHeading), view);
    heading->setObjectName(QStringLiteral("TitleLabel"));
    heading->setFont(UiHelper::FontFace2(Settings::HeadingFontSize));
    MarkAllAsReadButton_ = new QPushButton(Text(Settings::MarkAllAsReadTitle), view);
    MarkAllAsReadButton_->setObjectName(QStringLiteral("MarkAllAsReadButton"));
    MarkAllAsReadButton_->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; color: %1; padding: 4px 10px; "
                       "background: transparent; }")
            .arg(UiHelper::LinkBlueColor().name()));
    MarkAllAsReadButton_->hide();
    MarkAllAsReadButton_->setEnabled(false);
    NotificationTableView_ = new Platform::TableView(view);
    NotificationTableView_->setObjectName(QStringLiteral("NotificationTableView"));
    NotificationTableView_->SetSeparatorStyle(Platform::TableView::SeparatorStyle::None);
    NotificationTableView_->SetEstimatedRowHeight(70);
    EmptyLabel_ = new QLabel(Text(Settings::NoNotificationsText), view);
    EmptyLabel_->setObjectName(QStringLiteral("EmptyLabel"));
    EmptyLabel_->setAlignment(Qt::AlignCenter);
    EmptyLabel_->hide();

    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 16, 16, 8);
    header->addWidget(heading, 1);
    header->addWidget(MarkAllAsReadButton_);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(NotificationTableView_, 1);
    layout->addWidget(EmptyLabel_, 1);
    connect(MarkAllAsReadButton_, &QPushButton::clicked, this,
            &NotificationViewController::MarkAllAsReadButton_TouchUpInside);
    SetView(view);
}

void NotificationViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    StateViewPresenter::Remove(ErrorView());
    if (!CheckReachable()) return;
    DetachedTask::Start(LoadNotificationsAsync());
}

void NotificationViewController::ResetList() {
    Notifications_.clear();
    LoadedCount_ = 0;
    PagingEnded_ = false;
}

QCoro::Task<> NotificationViewController::LoadNotificationsAsync() {
    // A change on its way alters the list: the load comes after its answer.
    if (DeferWhileWriting([this] { return LoadNotificationsAsync(); })) co_return;
    QPointer<NotificationViewController> self(this);
    // Whatever the old list still waits for (a page asked for by paging) belongs to it alone.
    const LoadGeneration load = BeginLoad();
    ResetList();
    const bool pageRead = co_await LoadPageAsync();
    if (!self || !IsCurrentLoad(load)) co_return;
    co_await LoadUnreadCountAsync();
    if (!self || !IsCurrentLoad(load)) co_return;
    co_await LoadTotalCountAsync();
    if (!self || !IsCurrentLoad(load)) co_return;
    if (pageRead) {
        // A first page that holds nothing while the back-end counts notifications was not read
        // right: the list failed to load, it is not empty.
        const bool nothing = Notifications_.isEmpty();
        if (nothing && (TotalCount_ > 0 || UnreadCount_ > 0))
            ShowErrorView();
        else
            EmptyLabel_->setVisible(nothing);
    }
    emit NotificationsLoaded();
}

QCoro::Task<> NotificationViewController::LoadNextPageAsync() { co_await LoadPageAsync(); }

QCoro::Task<bool> NotificationViewController::LoadPageAsync() {
    if (IsLoading()) co_return false;
    const int held = LoadedCount_;
    auto page = co_await RequestAsync(
        [&](auto source) { return Service().GetNotificationsAsync(Settings::NotificationPageSize, held, source); });
    if (!page) co_return false;
    if (!Succeeded(*page, [](const QList<Core::NotificationItem>& items) { return AllUsable(items, IsUsable); })) {
        ShowErrorView();
        co_return false;
    }
    const QList<Core::NotificationItem>& received = *page->Data();
    // A page shorter than asked for is the last, whatever the total count says.
    if (received.size() < Settings::NotificationPageSize) PagingEnded_ = true;
    if (LoadedCount_ == 0)
        Notifications_ = received;
    else
        Notifications_.append(received);
    LoadedCount_ = static_cast<int>(Notifications_.size());
    BindNotifications();
    co_return true;
}

void NotificationViewController::BindNotifications() {
    // The rows work on their own copy, so a page appended here never changes rows being drawn.
    QList<Core::NotificationItem> copy = Notifications_;
    if (TableSource_) {
        TableSource_->SetItems(std::move(copy));
    } else {
        TableSource_ = new TableSource::NotificationTableSource(std::move(copy), this);
        NotificationTableView_->SetSource(TableSource_);
    }
    const bool empty = Notifications_.isEmpty();
    NotificationTableView_->setVisible(!empty);
    // The empty-list text waits for the counts (LoadNotificationsAsync): they tell an empty list
    // from a page that could not be read.
    if (!empty) EmptyLabel_->hide();
    QPointer<Platform::TableView> table(NotificationTableView_);
    QTimer::singleShot(0, this, [table] {
        if (table) table->ReloadData();
    });
    if (IsLoading()) ShowLoader(false);
}

QCoro::Task<> NotificationViewController::LoadUnreadCountAsync() {
    auto count = co_await AwaitAsync([](auto source) { return Service().GetUnreadCountAsync(source); });
    if (!count) co_return;
    if (!Succeeded(*count)) {
        ShowErrorView();
        co_return;
    }
    // A count that is no whole number leaves the badge and the button as they were.
    bool number = false;
    const int unread = count->Data()->trimmed().toInt(&number);
    if (!number) co_return;
    UnreadCount_ = unread;
    SetNotificationBadge(*count->Data());
    MarkAllAsReadButton_->setVisible(UnreadCount_ > 0);
    MarkAllAsReadButton_->setEnabled(UnreadCount_ > 0);
}

QCoro::Task<> NotificationViewController::LoadTotalCountAsync() {
    auto count = co_await AwaitAsync([](auto source) { return Service().GetNotificationCountAsync(source); });
    if (!count) co_return;
    if (!Succeeded(*count)) {
        ShowErrorView();
        co_return;
    }
    // A total that is no whole number counts as none, so it never drives paging.
    bool number = false;
    const int total = count->Data()->trimmed().toInt(&number);
    TotalCount_ = number ? total : 0;
}

QCoro::Task<> NotificationViewController::MarkAsReadAsync(QString notificationId) {
    auto write = BeginWrite(RowWrite("mark-read", notificationId));
    if (!write) co_return;
    PendingReadId_ = notificationId;
    if (!IsHostReachable()) {
        RetryMarkRead_ = true;
        ShowLoader(false);
        ShowNoInternetView();
        co_return;
    }
    auto result = co_await SendWriteAsync(
        std::move(*write), [&](auto source) { return Service().MarkAsReadAsync(notificationId, source); });
    // A failure leaves the list as it was, without a message.
    if (!result || !result->IsSuccess()) co_return;
    // Done, so no later retry may repeat it.
    RetryMarkRead_ = false;
    co_await LoadNotificationsAsync();
}

QCoro::Task<> NotificationViewController::MarkAllAsReadAsync() {
    auto write = BeginWrite(MarkAllWrite);
    if (!write) co_return;
    if (!IsHostReachable()) {
        RetryMarkAll_ = true;
        ShowLoader(false);
        ShowNoInternetView();
        co_return;
    }
    auto result =
        co_await SendWriteAsync(std::move(*write), [](auto source) { return Service().MarkAllAsReadAsync(source); });
    if (!result || !result->IsSuccess()) co_return;
    RetryMarkAll_ = false;
    co_await LoadNotificationsAsync();
}

QCoro::Task<> NotificationViewController::DeleteNotificationAsync(QString notificationId) {
    QPointer<NotificationViewController> self(this);
    // Held from the question on: a second press neither asks again nor sends a second delete.
    auto write = BeginWrite(RowWrite("delete", notificationId));
    if (!write) co_return;
    PendingDeleteId_ = notificationId;
    if (!IsHostReachable()) {
        RetryDelete_ = true;
        ShowLoader(false);
        ShowNoInternetView();
        co_return;
    }
    const bool confirmed = co_await UiHelper::ShowChoiceAsync(
        Text(Settings::DeleteNotificationQuestion), this, Text(Settings::DeleteNotificationConfirmTitle),
        Text(Settings::CancelButtonTitle), UiHelper::Question::Destructive);
    if (!self || !confirmed) co_return;
    auto result = co_await SendWriteAsync(
        std::move(*write), [&](auto source) { return Service().DeleteNotificationAsync(notificationId, source); });
    if (!result) co_return;
    if (result->IsSuccess()) {
        RetryDelete_ = false;
        co_await LoadNotificationsAsync();
    } else if (result->StatusCode() == 500) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::DeleteNotificationFailedMessage), this);
    }
}

QCoro::Task<> NotificationViewController::ConfirmMarkAllAsReadAsync() {
    QPointer<NotificationViewController> self(this);
    // Marking all is on its way: nothing to ask.
    if (IsWriting(MarkAllWrite)) co_return;
    const bool confirmed = co_await UiHelper::ShowConfirmAsync(Text(Settings::MarkAllAsReadQuestion), this);
    if (!self || !confirmed) co_return;
    co_await MarkAllAsReadAsync();
}

void NotificationViewController::MarkAllAsReadButton_TouchUpInside() {
    DetachedTask::Start(ConfirmMarkAllAsReadAsync());
}

QCoro::Task<> NotificationViewController::RetryAfterError() { co_await LoadNotificationsAsync(); }

QCoro::Task<> NotificationViewController::RetryAfterNoInternet() {
    if (RetryMarkRead_) {
        RetryMarkRead_ = false;
        co_await MarkAsReadAsync(PendingReadId_);
    } else if (RetryMarkAll_) {
        RetryMarkAll_ = false;
        co_await MarkAllAsReadAsync();
    } else if (RetryDelete_) {
        RetryDelete_ = false;
        co_await DeleteNotificationAsync(PendingDeleteId_);
    } else {
        co_await LoadNotificationsAsync();
    }
}

} // namespace Jobvane::iOS::ViewControllers

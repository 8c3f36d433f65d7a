// The notification list against the stand-in back-end: pages and counts, the badge, paging, the
// row menu (mark read, delete), mark-all, the offline retries and where a selected row leads.
#include "core/api/TokenStore.h"
#include "ios/TableSource/NotificationTableSource.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/app/DetachedTask.h"
#include "platform/Screenshot.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/NotificationTestSupport.h"

#include <QDir>
#include <QLabel>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

using namespace Jobvane;
using namespace Jobvane::Testing;
namespace S = Jobvane::Core::Settings;

namespace {

class NotificationViewControllerTest : public NotificationTest {};

std::string Under(const char* prefix, const std::string& id) { return prefix + id; }

} // namespace

TEST_F(NotificationViewControllerTest, FirstPageCountsAndBadge) {
    struct Case {
        std::string Unread;
        QString Badge; // what the tab shows afterwards; the badge starts at "7"
        bool MarkAllShown;
    };
    for (const Case& c :
         {Case{"0", "0", false}, Case{"99", "99", true}, Case{"100", "99+", true}, Case{"many", "7", false}}) {
        SCOPED_TRACE(c.Unread);
        Server.ClearRequests();
        Serve(40, c.Unread);
        TheWindow.reset();
        auto* screen = Show();
        ASSERT_NE(screen, nullptr);
        NotificationsItem()->SetBadgeValue("7");
        AwaitTask(screen->LoadUnreadCountAsync());
        EXPECT_EQ(NotificationsItem()->BadgeValue(), c.Badge);
        EXPECT_EQ(screen->MarkAllAsReadButton()->isVisible(), c.MarkAllShown);
        EXPECT_EQ(screen->MarkAllAsReadButton()->isEnabled(), c.MarkAllShown);

        const auto pages = Requests("POST", S::NotificationListPath);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(nlohmann::json::parse(pages[0].Body),
                  (nlohmann::json{{S::PageSizeKey, "25"}, {S::NotificationOffsetKey, "0"}}));
        EXPECT_EQ(screen->LoadedCount(), 25);
        EXPECT_EQ(screen->TotalCount(), 40);
        EXPECT_EQ(screen->NotificationTableView()->NumberOfRowsInSection(0), 25);
        auto* first = screen->NotificationTableView()->CellForRow({0, 0});
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->findChild<QLabel*>("DescriptionLabel")->text(), "Notification 0");
        EXPECT_FALSE(first->findChild<QLabel*>("TimeLabel")->text().isEmpty());
    }
}

TEST_F(NotificationViewControllerTest, EmptyListHidesTheTable) {
    Serve(0, "0");
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->NotificationTableView()->isVisible());
    Serve(3, "1");
    AwaitTask(screen->LoadNotificationsAsync());
    EXPECT_TRUE(screen->NotificationTableView()->isVisible());
}

TEST_F(NotificationViewControllerTest, PagesAtFiveFromTheEndOnlyBelowTheTotal) {
    struct Case {
        int Total;
        std::string CountText;
        size_t PagesAfterScroll;
    };
    // A total that is no number counts as none (no paging), never as a crash or an endless load.
    for (const Case& c : {Case{60, "60", 2}, Case{25, "25", 1}, Case{60, "lots", 1}}) {
        SCOPED_TRACE(c.CountText);
        Server.ClearRequests();
        Serve(c.Total, "3", c.CountText);
        TheWindow.reset();
        auto* screen = Show();
        ASSERT_NE(screen, nullptr);
        auto* table = screen->NotificationTableView();
        table->ScrollToRow({0, 20}, Platform::TableView::ScrollPosition::Bottom, false);
        if (c.PagesAfterScroll == 2)
            ASSERT_TRUE(WaitUntil([&] { return screen->LoadedCount() == 50; }));
        else
            WaitUntil([] { return false; }, std::chrono::milliseconds(100));
        const auto pages = Requests("POST", S::NotificationListPath);
        ASSERT_EQ(pages.size(), c.PagesAfterScroll);
        if (c.PagesAfterScroll == 2) {
            EXPECT_EQ(nlohmann::json::parse(pages[1].Body)[S::NotificationOffsetKey], "25");
            EXPECT_EQ(screen->LoadedCount(), 50);
            // The table reloads one turn after the page is bound.
            EXPECT_TRUE(WaitUntil([&] { return table->NumberOfRowsInSection(0) == 50; }));
        }
    }
}

TEST_F(NotificationViewControllerTest, NoPageLoadWhileTheOverlayIsUp) {
    Serve(60);
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    screen->ShowLoader(true);
    AwaitTask(screen->LoadNextPageAsync());
    EXPECT_EQ(Requests("POST", S::NotificationListPath).size(), 1u);
    EXPECT_EQ(screen->LoadedCount(), 25);
    screen->ShowLoader(false);
}

// Leaving the screen takes the overlay down, so a full reload can start while a page asked for
// by paging is still on its way; that page belongs to the old list and must not be mixed in.
TEST_F(NotificationViewControllerTest, PageOfTheOldListIsDroppedAfterAFullReload) {
    Serve(60);
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    bool staleDone = false;
    const auto page = [](Screen* s, bool* done) -> QCoro::Task<> {
        co_await s->LoadNextPageAsync();
        *done = true;
    };
    iOS::DetachedTask::Start(page(screen, &staleDone));
    screen->ShowLoader(false);
    AwaitTask(screen->LoadNotificationsAsync());
    ASSERT_TRUE(WaitUntil([&] { return staleDone; }));
    ASSERT_TRUE(WaitUntilIdle(screen));
    EXPECT_EQ(Requests("POST", S::NotificationListPath).size(), 3u);
    EXPECT_EQ(screen->LoadedCount(), 25);
    ASSERT_EQ(screen->Notifications().size(), 25);
    EXPECT_EQ(screen->Notifications().front().Id, "n0");
    EXPECT_EQ(screen->NotificationTableView()->NumberOfRowsInSection(0), 25);
}

// Mended fault: a page asked for by paging that answered after the user had left and come back
// took the new reload's overlay down before it was dropped, so paging could ask for the first page
// a second time under it.
TEST_F(NotificationViewControllerTest, ALateAnswerNeverLandsInANewerList) {
    Serve(60);
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    // The old list's next page answers first, while the new list's first page is still on its way.
    auto oldPageAnswered = std::make_shared<std::atomic<bool>>(false);
    Server.On("POST", S::NotificationListPath, [oldPageAnswered](const Standin::RecordedRequest& request) {
        const int offset = std::stoi(nlohmann::json::parse(request.Body)[S::NotificationOffsetKey].get<std::string>());
        std::this_thread::sleep_for(offset == 0 ? std::chrono::milliseconds(1500) : std::chrono::milliseconds(500));
        if (offset != 0) *oldPageAnswered = true;
        return Standin::Response::Json(Page(offset, std::min(25, 60 - offset)));
    });
    Server.ClearRequests();
    screen->NotificationTableView()->ScrollToRow({0, 20}, Platform::TableView::ScrollPosition::Bottom, false);
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", S::NotificationListPath).size() == 1; }));
    Tabs_->SetSelectedIndex(0);
    Tabs_->SetSelectedIndex(iOS::Settings::NotificationsTabIndex);
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", S::NotificationListPath).size() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return oldPageAnswered->load(); }));
    EXPECT_FALSE(WaitUntil([&] { return !screen->IsLoading(); }, std::chrono::milliseconds(400)))
        << "the new reload's overlay stays until its own page is in";
    ASSERT_TRUE(WaitForLoad(screen, 2));
    ASSERT_TRUE(WaitUntilIdle(screen));
    std::vector<std::string> offsets;
    for (const auto& request : Requests("POST", S::NotificationListPath))
        offsets.push_back(nlohmann::json::parse(request.Body)[S::NotificationOffsetKey].get<std::string>());
    EXPECT_EQ(std::count(offsets.begin(), offsets.end(), "0"), 1) << "the new list's first page, once";
    // The new list in order, whatever paging asked for since: nothing of the old list mixed in.
    ASSERT_GE(screen->LoadedCount(), 25);
    for (int i = 0; i < screen->LoadedCount(); ++i)
        EXPECT_EQ(screen->Notifications().at(i).Id, "n" + QString::number(i));
}

// Mended fault: the rows were rebound with a shorter list while the table, whose reload is posted,
// could still ask for a row of the longer one.
TEST_F(NotificationViewControllerTest, ARowOfTheLongerListBeforeTheReloadIsNoCrash) {
    Serve(60);
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    screen->NotificationTableView()->ScrollToRow({0, 20}, Platform::TableView::ScrollPosition::Bottom, false);
    ASSERT_TRUE(WaitUntil([&] { return screen->LoadedCount() == 50; }));
    ASSERT_TRUE(WaitUntilIdle(screen));
    ASSERT_TRUE(WaitUntil([&] { return screen->NotificationTableView()->NumberOfRowsInSection(0) == 50; }));
    Serve(10);
    iOS::DetachedTask::Start(screen->LoadNotificationsAsync());
    ASSERT_TRUE(WaitUntil([&] { return screen->Source()->RowsInSection(screen->NotificationTableView(), 0) == 10; }));
    EXPECT_NE(screen->Source()->GetCell(screen->NotificationTableView(), {0, 40}), nullptr);
    ASSERT_TRUE(WaitForLoad(screen, 2));
}

// Mended fault: a count above the notifications the back-end has (30 counted, 25 held) asked for
// the next page again each time the trigger row showed, for as long as the list stayed open. An
// empty page, or one shorter than asked for, ends paging until the next full reload.
TEST_F(NotificationViewControllerTest, ACountAboveTheRowsStopsPagingAtTheFirstShortPage) {
    struct Case {
        int Rows;
        std::string Count;
    };
    for (const Case& c : {Case{25, "30"}, Case{35, "60"}}) {
        SCOPED_TRACE(c.Count);
        Server.ClearRequests();
        Serve(c.Rows, "3", c.Count);
        TheWindow.reset();
        auto* screen = Show();
        ASSERT_NE(screen, nullptr);
        auto* table = screen->NotificationTableView();
        for (int pass = 0; pass < 3; ++pass) {
            table->ScrollToRow({0, 0}, Platform::TableView::ScrollPosition::Top, false);
            table->ScrollToRow({0, screen->LoadedCount() - 5}, Platform::TableView::ScrollPosition::Bottom, false);
            WaitUntil([&] { return Requests("POST", S::NotificationListPath).size() > 1u; },
                      std::chrono::milliseconds(pass == 0 ? 2000 : 150));
            WaitUntilIdle(screen);
            WaitUntil([&] { return table->NumberOfRowsInSection(0) == screen->LoadedCount(); });
        }
        EXPECT_EQ(Requests("POST", S::NotificationListPath).size(), 2u) << "the first page and one more";
        EXPECT_EQ(screen->LoadedCount(), c.Rows);
        EXPECT_FALSE(screen->IsLoading());
    }
}

// Mended fault: a first page that could not be read showed "You have no notifications." (or a row
// of nothing) while the badge counted 25.
TEST_F(NotificationViewControllerTest, AnUnreadablePageShowsTheErrorViewNeverAnEmptyList) {
    for (const char* body : {"null", "[{}]", R"([{"Id":null,"Description":null,"IsRead":false}])"}) {
        SCOPED_TRACE(body);
        Serve(25, "25");
        Server.On("POST", S::NotificationListPath, Standin::Response::Json(body));
        TheWindow.reset();
        auto* screen = Show();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->View()->findChild<QLabel*>("EmptyLabel")->isVisible());
        EXPECT_EQ(screen->NotificationTableView()->NumberOfRowsInSection(0), 0);
        EXPECT_EQ(screen->LoadedCount(), 0);
        const bool errorShown = screen->ErrorView() && screen->ErrorView()->isVisible();
        EXPECT_TRUE(errorShown);
        if (!errorShown) continue;

        // The retry loads the list once it can be read.
        Serve(25, "25");
        Tap(screen->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
        ASSERT_TRUE(WaitForLoad(screen, 2));
        EXPECT_FALSE(screen->ErrorView()->isVisible());
        EXPECT_EQ(screen->LoadedCount(), 25);
    }
}

TEST_F(NotificationViewControllerTest, RowMenuMarksReadOnlyUnreadRows) {
    Serve(10);
    Server.OnPrefix("POST", S::MarkReadPath,
                    [](const Standin::RecordedRequest&) { return Standin::Response::Json("\"Marked as read.\""); });
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    // Odd rows are read.
    QWidget* menu = OpenMenu(screen, 1);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(MenuButton(menu, "RowMenuMarkAsReadButton")->isEnabled());
    Tap(MenuButton(menu, "RowMenuCloseButton"));
    ASSERT_TRUE(WaitUntil([&] { return screen->Source()->MenuOverlay() == nullptr; }));

    menu = OpenMenu(screen, 2);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(MenuButton(menu, "RowMenuMarkAsReadButton")->isEnabled());
    Tap(MenuButton(menu, "RowMenuMarkAsReadButton"));
    ASSERT_TRUE(WaitForLoad(screen, 2));
    const auto marks = RequestsUnder("POST", S::MarkReadPath);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].Path, Under(S::MarkReadPath, "n2"));
    EXPECT_EQ(Requests("POST", S::NotificationListPath).size(), 2u);
}

TEST_F(NotificationViewControllerTest, DeleteAsksThenDeletesAndReloads) {
    Serve(10);
    int status = 200;
    Server.OnPrefix("POST", S::DeleteNotificationPath, [&status](const Standin::RecordedRequest&) {
        return Standin::Response::Json(status == 200 ? "\"Notification deleted.\"" : "\"Refused.\"", status);
    });
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);

    // Cancel deletes nothing.
    Tap(MenuButton(OpenMenu(screen, 3), "RowMenuDeleteButton"));
    Platform::AlertController* alert = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (alert = Platform::AlertController::Topmost()) != nullptr; }));
    EXPECT_EQ(alert->Message(), QString::fromUtf8(iOS::Settings::DeleteNotificationQuestion));
    alert->TapAction(1);
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(RequestsUnder("POST", S::DeleteNotificationPath).empty());

    Tap(MenuButton(OpenMenu(screen, 3), "RowMenuDeleteButton"));
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::DeleteNotificationQuestion));
    ASSERT_TRUE(WaitForLoad(screen, 2));
    auto deletes = RequestsUnder("POST", S::DeleteNotificationPath);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].Path, Under(S::DeleteNotificationPath, "n3"));
    EXPECT_EQ(Requests("POST", S::NotificationListPath).size(), 2u);

    // A 500 shows the alert and leaves the list; a 404 shows nothing.
    status = 500;
    Tap(MenuButton(OpenMenu(screen, 4), "RowMenuDeleteButton"));
    AnswerAlert();
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::DeleteNotificationFailedMessage));
    status = 404;
    Tap(MenuButton(OpenMenu(screen, 4), "RowMenuDeleteButton"));
    AnswerAlert();
    ASSERT_TRUE(WaitUntil([&] { return RequestsUnder("POST", S::DeleteNotificationPath).size() == 3; }));
    WaitUntilIdle(screen);
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(Requests("POST", S::NotificationListPath).size(), 2u);
}

TEST_F(NotificationViewControllerTest, MarkAllAsksFirst) {
    Serve(10, "4");
    Server.On("POST", S::MarkAllReadPath, Standin::Response::Json("\"All notifications marked as read.\""));
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    Tap(screen->MarkAllAsReadButton());
    Platform::AlertController* alert = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (alert = Platform::AlertController::Topmost()) != nullptr; }));
    EXPECT_EQ(alert->Message(), QString::fromUtf8(iOS::Settings::MarkAllAsReadQuestion));
    alert->TapAction(QString::fromUtf8(iOS::Settings::CancelButtonTitle));
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(Requests("POST", S::MarkAllReadPath).empty());

    Tap(screen->MarkAllAsReadButton());
    AnswerAlert();
    ASSERT_TRUE(WaitForLoad(screen, 2));
    EXPECT_EQ(Requests("POST", S::MarkAllReadPath).size(), 1u);
}

TEST_F(NotificationViewControllerTest, OfflineDeleteRetryAsksThenDeletes) {
    Serve(10);
    Server.OnPrefix("POST", S::DeleteNotificationPath, [](const Standin::RecordedRequest&) {
        return Standin::Response::Json("\"Notification deleted.\"");
    });
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    QWidget* menu = OpenMenu(screen, 0);
    MakeHostUnreachable();
    Tap(MenuButton(menu, "RowMenuDeleteButton"));
    ASSERT_TRUE(WaitUntil([&] { return screen->NoInternetView() && screen->NoInternetView()->isVisible(); }));
    EXPECT_FALSE(AlertShown());

    MakeHostReachable();
    auto* retry = screen->NoInternetView()->findChild<QAbstractButton*>();
    ASSERT_NE(retry, nullptr);
    Tap(retry);
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::DeleteNotificationQuestion));
    ASSERT_TRUE(WaitForLoad(screen, 2));
    const auto deletes = RequestsUnder("POST", S::DeleteNotificationPath);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].Path, Under(S::DeleteNotificationPath, "n0"));
}

TEST_F(NotificationViewControllerTest, SelectedRowOpensItsTargetAndMarksItRead) {
    // Stand-ins for the two screens a row opens, under their identifiers.
    using Pair = std::pair<const char*, const char*>;
    for (const auto& [board, id] :
         {Pair{iOS::Settings::JobvaneStoryboard, iOS::Settings::JobvaneDetailViewControllerId},
          Pair{iOS::Settings::HomeStoryboard, iOS::Settings::DirectoryDetailPageViewControllerId}}) {
        const QString name = QString::fromUtf8(id);
        Platform::Storyboard::Register(QString::fromUtf8(board), name, [name] {
            auto* screen = new Platform::ViewController;
            screen->setObjectName(name);
            return screen;
        });
    }
    struct Case {
        std::string Type;
        nlohmann::json TargetId;
        const char* Opens; // identifier of the screen opened, null for none
        const char* Property;
        int Value;
    };
    const Case cases[] = {
        {"JobvaneCreated", "1001", iOS::Settings::JobvaneDetailViewControllerId, "JobvaneId", 1001},
        {"StatusChanged", "1002", iOS::Settings::JobvaneDetailViewControllerId, "JobvaneId", 1002},
        {"RecurrenceCreated", "1004", iOS::Settings::JobvaneDetailViewControllerId, "JobvaneId", 1004},
        {"DirectoryEntryExpiring", "521", iOS::Settings::DirectoryDetailPageViewControllerId, "EntryId", 521},
        {"PasswordChanged", nullptr, nullptr, nullptr, 0},
        {"SystemAnnouncement", nullptr, nullptr, nullptr, 0},
        {"jobvanecreated", "1001", nullptr, nullptr, 0},
        {"", "1001", nullptr, nullptr, 0},
        // A target that is no whole number opens nothing rather than work order 0.
        {"JobvaneAssigned", "10x1", nullptr, nullptr, 0},
        {"DirectoryEntryExpiring", nullptr, nullptr, nullptr, 0},
    };
    nlohmann::json items = nlohmann::json::array();
    int index = 0;
    for (const Case& c : cases)
        items.push_back(Item(index++, {.Type = c.Type, .TargetId = c.TargetId}));
    Server.On("POST", S::NotificationListPath, Standin::Response::Json(items.dump()));
    Server.On("GET", S::UnreadCountPath, Standin::Response::Json("\"10\""));
    Server.On("GET", S::NotificationCountPath, Standin::Response::Json("\"10\""));
    Server.OnPrefix("POST", S::MarkReadPath,
                    [](const Standin::RecordedRequest&) { return Standin::Response::Json("\"Marked as read.\""); });
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    // The real screens come back for the tests after this one.
    struct Restore {
        ~Restore() {
            Platform::Storyboard::Unregister(QString::fromUtf8(iOS::Settings::JobvaneStoryboard));
            Platform::Storyboard::Unregister(QString::fromUtf8(iOS::Settings::HomeStoryboard));
            iOS::Storyboards::RegisterAll();
        }
    } restore;

    index = 0;
    int loads = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type + " " + c.TargetId.dump());
        const int row = index++;
        Server.ClearRequests();
        screen->NotificationTableView()->TapRow({0, row});
        ASSERT_TRUE(WaitUntil([&] { return RequestsUnder("POST", S::MarkReadPath).size() == 1; }));
        EXPECT_EQ(RequestsUnder("POST", S::MarkReadPath)[0].Path, Under(S::MarkReadPath, "n" + std::to_string(row)));
        Platform::ViewController* top = TabNavigation()->TopViewController();
        if (c.Opens) {
            ASSERT_NE(top, screen);
            EXPECT_EQ(top->objectName(), QString::fromUtf8(c.Opens));
            EXPECT_EQ(top->property(c.Property).toInt(), c.Value);
            TabNavigation()->PopViewController(false);
            ASSERT_TRUE(WaitForLoad(screen, ++loads));
        } else {
            EXPECT_EQ(top, screen);
        }
        EXPECT_FALSE(screen->NotificationTableView()->IndexPathForSelectedRow().has_value());
    }
}

TEST_F(NotificationViewControllerTest, OneRetryRepeatsOnlyTheFirstPendingActionAndNoneTwice) {
    Serve(10);
    Server.OnPrefix("POST", S::MarkReadPath,
                    [](const Standin::RecordedRequest&) { return Standin::Response::Json("\"Marked as read.\""); });
    Server.OnPrefix("POST", S::DeleteNotificationPath, [](const Standin::RecordedRequest&) {
        return Standin::Response::Json("\"Notification deleted.\"");
    });
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    const auto retry = [&] {
        MakeHostReachable();
        auto* button = screen->NoInternetView()->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr);
        Tap(button);
    };

    // Offline, a mark-read and then a delete are stopped; the first retry repeats the mark-read only.
    MakeHostUnreachable();
    AwaitTask(screen->MarkAsReadAsync(QStringLiteral("n2")));
    AwaitTask(screen->DeleteNotificationAsync(QStringLiteral("n4")));
    ASSERT_TRUE(screen->NoInternetView() && screen->NoInternetView()->isVisible());
    retry();
    ASSERT_TRUE(WaitForLoad(screen, 2));
    ASSERT_EQ(RequestsUnder("POST", S::MarkReadPath).size(), 1u);
    EXPECT_EQ(RequestsUnder("POST", S::MarkReadPath)[0].Path, Under(S::MarkReadPath, "n2"));
    EXPECT_TRUE(RequestsUnder("POST", S::DeleteNotificationPath).empty());

    // The delete stays pending for the next retry, which asks first.
    MakeHostUnreachable();
    screen->ShowNoInternetView();
    retry();
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::DeleteNotificationQuestion));
    ASSERT_TRUE(WaitForLoad(screen, 3));
    ASSERT_EQ(RequestsUnder("POST", S::DeleteNotificationPath).size(), 1u);
    EXPECT_EQ(RequestsUnder("POST", S::DeleteNotificationPath)[0].Path, Under(S::DeleteNotificationPath, "n4"));

    // A mark-read stopped offline and then done from the menu once online is not repeated by a
    // later retry: that retry only reloads.
    MakeHostUnreachable();
    AwaitTask(screen->MarkAsReadAsync(QStringLiteral("n6")));
    MakeHostReachable();
    screen->HideStateViews();
    AwaitTask(screen->MarkAsReadAsync(QStringLiteral("n6")));
    ASSERT_TRUE(WaitForLoad(screen, 4));
    Server.ClearRequests();
    MakeHostUnreachable();
    screen->ShowNoInternetView();
    retry();
    ASSERT_TRUE(WaitForLoad(screen, 5));
    EXPECT_TRUE(RequestsUnder("POST", S::MarkReadPath).empty());
    EXPECT_TRUE(RequestsUnder("POST", S::DeleteNotificationPath).empty());
    EXPECT_EQ(Requests("POST", S::NotificationListPath).size(), 1u);
}

// The sample organisation's signed-in user, whose 48 notifications hold 25 unread ones. With
// JOBVANE_SCREENSHOTS=DIR the first page is written to DIR/notifications.png and its first row's
// menu to DIR/notification-menu.png.
TEST_F(NotificationViewControllerTest, SampleNotificationsPageDeleteMarkAllAndOpen) {
    Standin::SampleBackend backend;
    backend.Install(Server);
    Core::TokenStore::SetSessionToken(
        QString::fromStdString(backend.MintToken(Standin::SampleBackend::DefaultUsers().front())));
    Settings().SetUserId(QString::fromUtf8(Standin::SampleBackend::SignedInUserId));
    auto* screen = Show();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->LoadedCount(), 25);
    EXPECT_EQ(screen->TotalCount(), 48);
    EXPECT_EQ(screen->UnreadCount(), 25);
    EXPECT_EQ(NotificationsItem()->BadgeValue(), "25");
    EXPECT_TRUE(screen->MarkAllAsReadButton()->isVisible());
    const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), QDir(folder).filePath("notifications.png")));
        QWidget* menu = OpenMenu(screen, 0);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), QDir(folder).filePath("notification-menu.png")));
        Tap(MenuButton(menu, "RowMenuCloseButton"));
    }

    screen->NotificationTableView()->ScrollToRow({0, 20}, Platform::TableView::ScrollPosition::Bottom, false);
    ASSERT_TRUE(WaitUntil([&] { return screen->LoadedCount() == 48; }));
    ASSERT_TRUE(WaitUntilIdle(screen));
    // The table reloads one turn after the page is bound.
    EXPECT_TRUE(WaitUntil([&] { return screen->NotificationTableView()->NumberOfRowsInSection(0) == 48; }));

    // A refused delete shows the alert and keeps the row; the next one deletes it.
    backend.RefuseNextNotificationDelete();
    Tap(MenuButton(OpenMenu(screen, 0), "RowMenuDeleteButton"));
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::DeleteNotificationQuestion));
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::DeleteNotificationFailedMessage));
    EXPECT_EQ(screen->LoadedCount(), 48);
    Tap(MenuButton(OpenMenu(screen, 0), "RowMenuDeleteButton"));
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::DeleteNotificationQuestion));
    ASSERT_TRUE(WaitForLoad(screen, 2));
    EXPECT_EQ(screen->TotalCount(), 47);
    EXPECT_EQ(screen->LoadedCount(), 25);

    Tap(screen->MarkAllAsReadButton());
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::MarkAllAsReadQuestion));
    ASSERT_TRUE(WaitForLoad(screen, 3));
    EXPECT_EQ(NotificationsItem()->BadgeValue(), "0");
    EXPECT_FALSE(screen->MarkAllAsReadButton()->isVisible());

    // The newest notification now is about a work order: it opens that work order's detail.
    const Core::NotificationItem newest = screen->Notifications().front();
    screen->NotificationTableView()->TapRow({0, 0});
    iOS::ViewControllers::JobvaneDetailViewController* detail = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        return (detail = qobject_cast<iOS::ViewControllers::JobvaneDetailViewController*>(
                    TabNavigation()->TopViewController())) != nullptr;
    }));
    EXPECT_EQ(detail->JobvaneId(), newest.TargetId.toInt());
    WaitUntilIdle(detail);
}

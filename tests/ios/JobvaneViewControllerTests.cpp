// The work-order list screen against the stand-in: what each appearance loads and sends, failures
// and Cancel, paging, search, refresh, tabs, and retries that repeat what failed last.
#include "ios/TableSource/JobvaneAssignedToAllTableSource.h"
#include "ios/TableSource/JobvaneAssignedToMeTableSource.h"
#include "ios/app/UiSettings.h"
#include "platform/Responder.h"
#include "platform/Screenshot.h"
#include "platform/Storyboard.h"
#include "platform/TabBarItem.h"
#include "tests/ios/JobvaneListTestSupport.h"

#include <QDir>
#include <QJsonArray>

using namespace Jobvane;
using namespace Jobvane::Testing;
namespace S = Jobvane::Core::Settings;

namespace {

QPushButton* RetryButton(QWidget* stateView) { return stateView ? stateView->findChild<QPushButton*>() : nullptr; }
bool Shown(QWidget* view) { return view && view->isVisible(); }

class JobvaneListScreenTest : public JobvaneListTest {
protected:
    // A search for "boiler" made offline, then its retry once the host is back: the retry runs that
    // search, from its first page, and nothing else.
    void SearchOfflineThenRetry(Screen* screen) {
        MakeHostUnreachable();
        Tap(screen->SearchButton());
        Type(screen->SearchTextField(), "boiler");
        QTest::keyClick(screen->SearchTextField(), Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return Shown(screen->NoInternetView()); }));
        MakeHostReachable();
        Server.ClearRequests();
        Tap(RetryButton(screen->NoInternetView()));
        WaitForLoads(screen, 1);
        const auto mine = Requests("POST", S::MyJobvanesPath);
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(Body(mine[0]).value("Skip"), 0);
        EXPECT_EQ(Body(mine[0]).value("SearchText"), "boiler");
    }
};

TEST_F(JobvaneListScreenTest, AppearanceLoadsProfileListsAndBadgeInOrderWithOneRequestBody) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Requests("GET", S::UnreadCountPath).size() == 1; }));
    std::vector<std::string> order;
    for (const auto& request : Server.Requests())
        order.push_back(request.Method + " " + request.Path);
    EXPECT_EQ(order, (std::vector<std::string>{"GET users/user-42", "POST jobvanes/all", "POST jobvanes/assigned-to-me",
                                               "GET notifications/unread-count"}));

    const auto all = Requests("POST", S::AllJobvanesPath).at(0);
    const auto mine = Requests("POST", S::MyJobvanesPath).at(0);
    EXPECT_EQ(all.Body, mine.Body) << "one request object for both lists";
    EXPECT_TRUE(all.HasHeader("authorization"));
    const QJsonObject body = Body(all);
    EXPECT_EQ(body.value("Skip"), 0);
    EXPECT_EQ(body.value("Take"), 25);
    EXPECT_TRUE(body.value("OrganizationId").isDouble());
    EXPECT_EQ(body.value("OrganizationId"), 17);
    EXPECT_TRUE(body.value("SearchText").isNull());
    EXPECT_TRUE(body.value("SpareText1").isNull());
    EXPECT_TRUE(body.value("SpareText2").isNull());
    for (const char* list :
         {"FacilityIds", "UnitIds", "UserIds", "GroupUserIds", "Statuses", "Priorities", "CategoryIds"})
        EXPECT_EQ(body.value(list), QJsonArray()) << list;

    EXPECT_EQ(Settings().TimeZone(), "UTC+02:00");
    EXPECT_EQ(screen->MyTotalCount(), 26);
    EXPECT_EQ(screen->AllTotalCount(), 40);
    EXPECT_TRUE(screen->JobvaneTableView()->isVisible());
    EXPECT_EQ(screen->JobvaneTableView()->NumberOfRowsInSection(0), 25);
    ASSERT_TRUE(WaitUntil([&] { return screen->NotificationsTabItem()->BadgeValue() == "5"; }));
}

TEST_F(JobvaneListScreenTest, AFailedListKeepsTheRowsAndTheErrorRetryReloads) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    // The all list answers, the assigned-to-me list fails: nothing of the answer is taken.
    Server.On("POST", S::AllJobvanesPath, Standin::Response::Json(JsonOf(SamplePage(3, 3, 500))));
    Server.On("POST", S::MyJobvanesPath, Standin::Response::Text("broken", 500));
    Tap(screen->RefreshButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(screen->ErrorView()); }));
    WaitUntilIdle(screen);
    EXPECT_EQ(screen->JobvaneTableView()->NumberOfRowsInSection(0), 25);
    EXPECT_EQ(screen->AllTotalCount(), 40);
    EXPECT_EQ(screen->AllPage().Items.size(), 25);

    ServePages(SamplePage(3, 3, 500), SamplePage(2, 2, 600));
    Tap(RetryButton(screen->ErrorView()));
    WaitForLoads(screen, 3);
    EXPECT_FALSE(Shown(screen->ErrorView()));
    EXPECT_EQ(screen->JobvaneTableView()->NumberOfRowsInSection(0), 2);
    EXPECT_EQ(screen->MyTotalCount(), 2);
}

TEST_F(JobvaneListScreenTest, AnUnreadableSuccessCountsAsAFailure) {
    Settings().SetTimeZone("UTC-05:00");
    // A profile, page and count that answer 200 with bodies that are not what was asked for.
    Server.OnPrefix("GET", S::ProfilePath,
                    [](const Standin::RecordedRequest&) { return Standin::Response::Json("[1]"); });
    Server.On("POST", S::MyJobvanesPath, Standin::Response::Json(R"("not a page")"));
    Server.On("GET", S::UnreadCountPath, Standin::Response::Json("7"));
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Requests("GET", S::UnreadCountPath).size() == 1; }));
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Settings().TimeZone(), "UTC-05:00");
    EXPECT_TRUE(Shown(screen->ErrorView()));
    EXPECT_EQ(screen->MyTotalCount(), 0);
    EXPECT_FALSE(screen->JobvaneTableView()->isVisible());
    EXPECT_TRUE(screen->NotificationsTabItem()->BadgeValue().isEmpty());
}

TEST_F(JobvaneListScreenTest, CancelShowsTheErrorViewWithAFreshSourceAndItsRetryLoadsAgain) {
    Core::UserProfile profile;
    profile.TimeZoneOffset = "UTC+01:00";
    Server.OnPrefix("GET", S::ProfilePath, [profile](const Standin::RecordedRequest&) {
        auto response = Standin::Response::Json(JsonOf(profile));
        response.Delay = std::chrono::seconds(3);
        return response;
    });
    Screen* screen = ShowList(false);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return screen->Overlay() && Server.RequestCount() == 1; }));
    const auto source = screen->CancellationSource();
    Tap(screen->Overlay()->CancelButton());
    EXPECT_TRUE(Shown(screen->ErrorView()));
    EXPECT_NE(screen->CancellationSource(), source);
    EXPECT_TRUE(source->IsCancellationRequested());
    // The lists still load behind the error view.
    WaitForLoads(screen, 1);
    EXPECT_TRUE(Shown(screen->ErrorView()));
    EXPECT_TRUE(Settings().TimeZone().isEmpty()) << "the cancelled profile stored nothing";

    Server.OnPrefix("GET", S::ProfilePath,
                    [profile](const Standin::RecordedRequest&) { return Standin::Response::Json(JsonOf(profile)); });
    Tap(RetryButton(screen->ErrorView()));
    WaitForLoads(screen, 2);
    EXPECT_EQ(Requests("GET", "users/user-42").size(), 2u);
    EXPECT_EQ(Settings().TimeZone(), "UTC+01:00");
    EXPECT_FALSE(Shown(screen->ErrorView()));
}

TEST_F(JobvaneListScreenTest, TheRowFiveFromTheEndAsksOnceForTheNextPage) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    Platform::TableView* table = screen->JobvaneTableView();
    auto* source = screen->MySource();
    ASSERT_NE(source, nullptr);
    Server.ClearRequests();
    Server.On("POST", S::MyJobvanesPath, Standin::Response::Json(JsonOf(SamplePage(1, 26, 1026))));

    for (int row : {21, 22, 23, 24})
        source->WillDisplay(table, nullptr, {0, row});
    // The trigger row while another load shows the overlay asks for nothing.
    screen->ShowLoader(true);
    source->WillDisplay(table, nullptr, {0, 20});
    screen->ShowLoader(false);
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(Requests("POST", S::MyJobvanesPath).empty()) << "the tab's own loads may still arrive";

    ShowRow(table, 20);
    ASSERT_TRUE(WaitUntil([&] { return screen->MyPage().Items.size() == 26; }));
    WaitUntilIdle(screen);
    const auto requests = Requests("POST", S::MyJobvanesPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Body(requests[0]).value("Skip"), 25);
    EXPECT_EQ(Body(requests[0]).value("Take"), 25);
    EXPECT_EQ(screen->MyTotalCount(), 26) << "a next page leaves the total";
    EXPECT_EQ(table->NumberOfRowsInSection(0), 26);
    EXPECT_FALSE(screen->RetryNextMyPage());

    // All 26 of 26 held: the new trigger row asks for nothing.
    Server.ClearRequests();
    source->WillDisplay(table, nullptr, {0, 21});
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(Requests("POST", S::MyJobvanesPath).empty());
}

TEST_F(JobvaneListScreenTest, SearchCloseAndRefreshSendTheirTextAndClearTheFilter) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    Tap(screen->SearchButton());
    EXPECT_TRUE(screen->SearchView()->isVisible());
    Type(screen->SearchTextField(), "pump room");
    QTest::keyClick(screen->SearchTextField(), Qt::Key_Return);
    WaitForLoads(screen, 2);
    EXPECT_EQ(Body(Requests("POST", S::AllJobvanesPath).back()).value("SearchText"), "pump room");
    EXPECT_FALSE(screen->RetrySearch()) << "cleared by the search's success";

    // The search stays for next pages, until the search bar is closed.
    ShowRow(screen->JobvaneTableView(), 20);
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", S::MyJobvanesPath).size() == 3; }));
    EXPECT_EQ(Body(Requests("POST", S::MyJobvanesPath).back()).value("SearchText"), "pump room");
    WaitUntilIdle(screen);

    Tap(screen->SearchCloseBtn());
    WaitForLoads(screen, 4);
    EXPECT_FALSE(screen->SearchView()->isVisible());
    EXPECT_EQ(Body(Requests("POST", S::AllJobvanesPath).back()).value("SearchText"), "");

    Tap(screen->SearchButton());
    Type(screen->SearchTextField(), "leak");
    QTest::keyClick(screen->SearchTextField(), Qt::Key_Return);
    WaitForLoads(screen, 5);
    Tap(screen->RefreshButton());
    WaitForLoads(screen, 6);
    EXPECT_EQ(Body(Requests("POST", S::AllJobvanesPath).back()).value("SearchText"), "");
    EXPECT_TRUE(screen->SearchTextField()->text().isEmpty());
    EXPECT_FALSE(screen->SearchView()->isVisible());
}

// A new list of results starts at its top, wherever the list before it was scrolled to; a next
// page of the same list leaves the rows where the user had them.
TEST_F(JobvaneListScreenTest, ANewResultListStartsAtItsTopAndANextPageKeepsThePlace) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    Platform::TableView* table = screen->JobvaneTableView();
    struct Case {
        const char* What;
        int ScrolledTo; // the row brought to the top before
        std::function<void()> Ask;
        bool Top; // false: the place is kept
    };
    const auto search = [&](const QString& text) {
        return [&, text] {
            Tap(screen->SearchButton());
            Type(screen->SearchTextField(), text);
            QTest::keyClick(screen->SearchTextField(), Qt::Key_Return);
        };
    };
    const Case cases[] = {
        {"a search", 12, search("pump room"), true},
        {"another search", 8, search("boiler"), true},
        {"a next page of the search", 20, [] {}, false},
        {"the search closed", 12, [&] { Tap(screen->SearchCloseBtn()); }, true},
        {"refresh after a search", 12,
         [&] {
             search("valve")();
             WaitForLoads(screen, Requests("POST", S::MyJobvanesPath).size() + 1);
             table->ScrollToRow({0, 12}, Platform::TableView::ScrollPosition::Top, false);
             Tap(screen->RefreshButton());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const size_t loads = Requests("POST", S::MyJobvanesPath).size();
        table->ScrollToRow({0, c.ScrolledTo}, Platform::TableView::ScrollPosition::Top, false);
        ASSERT_GT(table->ContentOffset().y(), 0);
        c.Ask();
        ASSERT_TRUE(WaitUntil([&] { return Requests("POST", S::MyJobvanesPath).size() > loads; }));
        WaitUntilIdle(screen);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        if (c.Top) {
            EXPECT_EQ(table->ContentOffset().y(), 0);
            ASSERT_NE(table->CellForRow({0, 0}), nullptr);
            EXPECT_EQ(table->CellForRow({0, 0})->y(), table->RectForRow({0, 0}).y());
        } else {
            EXPECT_GE(table->RectForRow({0, c.ScrolledTo}).y(), table->ContentOffset().y() - 1)
                << "the row brought up is still in view";
            EXPECT_GT(table->ContentOffset().y(), 0);
        }
    }
}

TEST_F(JobvaneListScreenTest, TabsShowTheirOwnRowsWithoutARequest) {
    ServePages(SamplePage(4, 4, 700), SamplePage(0, 0));
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->JobvaneTableView()->isVisible()) << "no rows assigned to me";
    EXPECT_TRUE(screen->EmptyListLabel()->isVisible());
    const size_t sent = Server.RequestCount();
    Tap(screen->AllJobvaneBtn());
    WaitUntilIdle(screen);
    EXPECT_TRUE(screen->IsAllTabSelected());
    EXPECT_TRUE(screen->JobvaneTableView()->isVisible());
    EXPECT_EQ(screen->JobvaneTableView()->Source(), screen->AllSource());
    EXPECT_EQ(screen->JobvaneTableView()->NumberOfRowsInSection(0), 4);
    EXPECT_EQ(screen->AllJobvaneView()->palette().color(QPalette::Window), QColor(197, 34, 39));
    EXPECT_EQ(screen->MyJobvaneView()->palette().color(QPalette::Window), QColor(Qt::white));
    Tap(screen->AssignedToMeButton());
    WaitUntilIdle(screen);
    EXPECT_FALSE(screen->JobvaneTableView()->isVisible());
    EXPECT_EQ(Server.RequestCount(), sent);
}

TEST_F(JobvaneListScreenTest, ARowOpensTheDetailScreenWithItsNumber) {
    // A stand-in detail screen under the detail's identifier takes the number as JobvaneId.
    class DetailStandIn : public iOS::ViewControllers::BaseViewController {};
    Platform::Storyboard::Register(QString::fromUtf8(iOS::Settings::JobvaneStoryboard),
                                   QString::fromUtf8(iOS::Settings::JobvaneDetailViewControllerId),
                                   [] { return new DetailStandIn; });
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    Tap(screen->SearchButton());
    ASSERT_TRUE(Platform::Responder::IsFirstResponder(screen->SearchTextField()));
    TapRow(screen->JobvaneTableView(), 2);
    auto* navigation = screen->GetNavigationController();
    ASSERT_EQ(navigation->ViewControllers().size(), 2);
    EXPECT_EQ(navigation->TopViewController()->property("JobvaneId").toInt(), 1003);
    EXPECT_FALSE(Platform::Responder::IsFirstResponder(screen->SearchTextField()));
    Platform::Storyboard::Unregister(QString::fromUtf8(iOS::Settings::JobvaneStoryboard));
}

// A retry repeats what failed last: a next page that went through is not requested again when a
// later search made offline is retried.
TEST_F(JobvaneListScreenTest, TheNoInternetRetryOfASearchReloadsTheSearchNotAnOldNextPage) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    ShowRow(screen->JobvaneTableView(), 20);
    ASSERT_TRUE(WaitUntil([&] { return screen->MyPage().Items.size() == 50; }));
    WaitUntilIdle(screen);

    SearchOfflineThenRetry(screen);
}

// Mended faults: after a failed or cancelled next page, a later search made offline was retried as
// that next page (skip 25 with the new text, appended to the old list), and the search itself never
// ran: straight after the failure, and after a successful reload that had left the flag set. A
// submitted search overtakes the next page; the retry repeats the search.
TEST_F(JobvaneListScreenTest, ARetryRepeatsTheLaterSearchNotAStaleNextPage) {
    struct Case {
        const char* Name;
        bool Cancelled;     // the next page was cancelled, else it failed
        bool ReloadBetween; // a full reload went through before the search
    };
    for (const Case& c : {Case{"failed next page", false, false}, Case{"cancelled next page", true, false},
                          Case{"failed next page, then a reload", false, true},
                          Case{"cancelled next page, then a reload", true, true}}) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        ServePages(SamplePage(25, 40, 1), SamplePage(25, 60, 1001));
        Screen* screen = ShowList();
        ASSERT_NE(screen, nullptr);
        Server.On("POST", S::MyJobvanesPath,
                  c.Cancelled ? Standin::Response{200,
                                                  JsonOf(SamplePage(25, 60, 1026)),
                                                  "application/json",
                                                  {},
                                                  std::chrono::seconds(5)}
                              : Standin::Response::Text("broken", 500));
        ShowRow(screen->JobvaneTableView(), 20);
        ASSERT_TRUE(WaitUntil(
            [&] { return Requests("POST", S::MyJobvanesPath).size() == 2 && (!c.Cancelled || screen->Overlay()); }));
        if (c.Cancelled) Tap(screen->Overlay()->CancelButton());
        ASSERT_TRUE(WaitUntil([&] { return Shown(screen->ErrorView()); }));
        ServePages(SamplePage(25, 40, 1), SamplePage(25, 60, 1001));
        if (c.ReloadBetween) {
            // The user leaves the tab and comes back.
            Tabs()->SetSelectedIndex(0);
            Tabs()->SetSelectedIndex(2);
            WaitForLoads(screen, 3);
            ASSERT_FALSE(Shown(screen->ErrorView()));
        }

        // A search made offline, then its retry: the search runs, nothing of the old next page.
        SearchOfflineThenRetry(screen);
        if (HasFatalFailure()) return;
        EXPECT_EQ(screen->MyPage().Items.size(), 25);
        EXPECT_EQ(screen->MyPage().Items.front().Id, 1001);
    }
}

// Mended fault: a total above the rows the back-end has asked for the tab's next page again each
// time the trigger row showed. An empty page, or one shorter than asked for, ends the tab's paging
// until the next first page.
TEST_F(JobvaneListScreenTest, ACountAboveTheRowsStopsPagingAtTheFirstShortPage) {
    struct Case {
        bool AllTab;
        int Total;
        int NextRows;
    };
    for (const Case& c : {Case{false, 30, 0}, Case{true, 60, 10}}) {
        SCOPED_TRACE(c.AllTab ? "all" : "mine");
        Server.ClearRequests();
        ServePages(SamplePage(25, c.Total, 1), SamplePage(25, c.Total, 1001));
        Screen* screen = ShowList();
        ASSERT_NE(screen, nullptr);
        if (c.AllTab) {
            Tap(screen->AllJobvaneBtn());
            WaitUntilIdle(screen);
        }
        const char* path = c.AllTab ? S::AllJobvanesPath : S::MyJobvanesPath;
        Server.On("POST", path, Standin::Response::Json(JsonOf(SamplePage(c.NextRows, c.Total, 2001))));
        Platform::TableView* table = screen->JobvaneTableView();
        for (int pass = 0; pass < 3; ++pass) {
            ShowRow(table, 0);
            ShowRow(table, table->NumberOfRowsInSection(0) - 5);
            WaitUntil([&] { return Requests("POST", path).size() > 1u; },
                      std::chrono::milliseconds(pass == 0 ? 2000 : 150));
            ASSERT_TRUE(WaitUntilIdle(screen));
        }
        EXPECT_EQ(Requests("POST", path).size(), 2u) << "the first page and one more";
        EXPECT_EQ(table->NumberOfRowsInSection(0), 25 + c.NextRows);
    }
}

// Mended fault: a first page that could not be read (a total without its rows, rows without their
// numbers) showed the empty-list text or rows that open nothing.
TEST_F(JobvaneListScreenTest, AnUnreadablePageShowsTheErrorViewNeverTheEmptyText) {
    for (const char* body : {R"({"TotalCount":40})", R"({"TotalCount":40,"Items":null})",
                             R"({"TotalCount":1,"Items":[{"Title":"Nobody's"}]})"}) {
        SCOPED_TRACE(body);
        Server.ClearRequests();
        Server.On("POST", S::MyJobvanesPath, Standin::Response::Json(body));
        Screen* screen = ShowList();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(Shown(screen->ErrorView()));
        EXPECT_FALSE(screen->EmptyListLabel()->isVisible());
        EXPECT_FALSE(screen->JobvaneTableView()->isVisible());
        EXPECT_EQ(screen->MyTotalCount(), 0);
    }
}

} // namespace

namespace {

// The list as a user sees it, rendered headless: JOBVANE_SCREENSHOTS=DIR writes it to DIR/work-orders.png.
TEST_F(JobvaneListScreenTest, ScreenshotOfTheList) {
    Core::JobvaneListPage page = SamplePage(6, 6, 1201);
    const char* titles[] = {"Replace the lobby light fitting", "Leaking tap in the staff kitchen",
                            "Air handler filter change",       "Broken window latch",
                            "Repaint the stairwell",           "Check the fire door closer"};
    for (int i = 0; i < page.Items.size(); ++i) {
        page.Items[i].Title = QString::fromUtf8(titles[i]);
        page.Items[i].Status = 1 + i % 4;
        page.Items[i].Priority = 1 + i % 3;
        if (page.Items[i].Status == 4) page.Items[i].ClosedOn = QDateTime(QDate(2025, 3, 5), QTime(10, 30), Qt::UTC);
    }
    ServePages(page, page);
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->JobvaneTableView()->isVisible());
    const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set JOBVANE_SCREENSHOTS to a folder to write the screenshot";
    EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), QDir(folder).filePath("work-orders.png")));
}

} // namespace

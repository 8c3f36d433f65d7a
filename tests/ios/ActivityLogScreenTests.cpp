// The activity log screen against the stand-in back-end: day sections, rows, paging, the links of
// the rows and the state views.
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "platform/Screenshot.h"
#include "platform/TabBarItem.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/ActivityLogTestSupport.h"

#include <QDir>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::JobvaneDetailViewController;

namespace {

QDateTime Now() { return QDateTime::currentDateTimeUtc(); }

// `count` shown entries on one day, `daysAgo` days back, ids from `firstId`.
std::vector<ActivityJson> Day(int daysAgo, int count, int firstId) {
    std::vector<ActivityJson> entries;
    const QDateTime noon =
        QDateTime(MiddayToday().addDays(-daysAgo), QTime(12, 0), Qt::UTC).addSecs(-MiddayOffsetSeconds());
    for (int i = 0; i < count; ++i)
        entries.push_back(ShownEntry(firstId + i, daysAgo == 0 ? Now().addSecs(-60 * (i + 1)) : noon.addSecs(-60 * i)));
    return entries;
}

std::vector<ActivityJson> Join(std::initializer_list<std::vector<ActivityJson>> parts) {
    std::vector<ActivityJson> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ActivityLogScreenTest : public ActivityLogTest {
protected:
    // Outlives the server's last request: the server stops in TearDown, before the fixture goes.
    std::unique_ptr<Standin::SampleBackend> Backend;
};

} // namespace

TEST_F(ActivityLogScreenTest, DaySectionsWithTodayYesterdayAndDatesInTheBackEndsOrder) {
    // The entries are placed in the user's own days, so the test holds at any hour.
    Serve(Join({Day(0, 2, 100), Day(1, 1, 200), Day(3, 2, 300)}));
    ASSERT_NE(ShowLog(), nullptr);
    EXPECT_EQ(Log->DayKeys().size(), 3);
    EXPECT_EQ(Table()->NumberOfSections(), 3);
    const QString older = QLocale::c().toString(MiddayToday().addDays(-3), "MMM d, yyyy");
    EXPECT_EQ(Headers(), (QStringList{"Today", "Yesterday", older}));
    EXPECT_EQ(Descriptions(), (QStringList{"Work order #100 got a new description from Sam Lee.",
                                           "Work order #101 got a new description from Sam Lee.",
                                           "Work order #200 got a new description from Sam Lee.",
                                           "Work order #300 got a new description from Sam Lee.",
                                           "Work order #301 got a new description from Sam Lee."}));
    auto* cell = CellAt({0, 0});
    EXPECT_EQ(cell->TitleLabel()->text(), "Sam Lee");
    EXPECT_EQ(cell->TimeLabel()->text(), "1 minute ago");
    // The title gets what the time leaves of the row.
    EXPECT_EQ(cell->TitleLabel()->width(), cell->width() - 120 - cell->TimeLabel()->sizeHint().width());
    const auto body = nlohmann::json::parse(Requests("POST", Core::Settings::ActivityListPath).at(0).Body);
    EXPECT_EQ(body, (nlohmann::json{{"Start", "0"}, {"Length", "25"}}));
    EXPECT_EQ(Tabs()->ViewControllers().value(3)->GetTabBarItem()->BadgeValue(), "4");
}

TEST_F(ActivityLogScreenTest, EntriesThatSayNothingAreLeftOutAndNamesAreTrimmed) {
    auto withValue = DroppedEntry(2, Now().addSecs(-120));
    withValue.NewValue = "seen";
    auto spaced = ShownEntry(3, Now().addSecs(-180));
    spaced.ActorName = "  Ann Old  ";
    Serve({DroppedEntry(1, Now().addSecs(-60)), withValue, spaced});
    ASSERT_NE(ShowLog(), nullptr);
    EXPECT_EQ(Log->LoadedCount(), 2);
    EXPECT_EQ(Log->ReceivedCount(), 3);
    ASSERT_EQ(Table()->NumberOfRowsInSection(0), 2);
    EXPECT_EQ(CellAt({0, 0})->DescriptionLabel()->Text(), "") << "an action no sentence knows shows no sentence";
    EXPECT_EQ(CellAt({0, 1})->TitleLabel()->text(), "Ann Old");
    EXPECT_EQ(CellAt({0, 1})->DescriptionLabel()->Text(), "Work order #3 got a new description from Ann Old.");
}

// Offsets count the entries received, not the rows kept, so filtered-out entries never make a page
// overlap the one before, and a page that keeps nothing is not asked for again.
TEST_F(ActivityLogScreenTest, PagingAsksFromTheEntriesReceivedAndShowsEachRowOnce) {
    std::vector<ActivityJson> entries;
    for (int i = 0; i < 75; ++i) {
        const QDateTime on = Now().addSecs(-60 * (i + 1));
        // Every fourth of the first page is dropped; the second page keeps nothing.
        const bool dropped = (i < 25 && i % 4 == 3) || (i >= 25 && i < 50);
        entries.push_back(dropped ? DroppedEntry(1000 + i, on) : ShownEntry(1000 + i, on));
    }
    Serve(entries);
    ASSERT_NE(ShowLog(), nullptr);
    ASSERT_EQ(Log->LoadedCount(), 19);
    ASSERT_EQ(Log->TotalCount(), 75);

    for (int page = 1; page <= 2; ++page) {
        WaitForSubmitGuard();
        CellAt({0, 0});
        CellAt({0, Log->LoadedCount() - 5});
        ASSERT_TRUE(WaitUntil([&] { return Offsets().size() == size_t(page + 1); })) << page;
        WaitUntilIdle(Log);
    }
    EXPECT_EQ(Offsets(), (std::vector<std::string>{"0", "25", "50"}));
    EXPECT_EQ(Log->ReceivedCount(), 75);
    EXPECT_EQ(Log->LoadedCount(), 19 + 25);
    std::set<QString> seen;
    for (const QString& text : Descriptions())
        EXPECT_TRUE(seen.insert(text).second) << text.toStdString();
    EXPECT_EQ(seen.size(), 44u);

    // All received: the trigger row asks for nothing more.
    WaitForSubmitGuard();
    CellAt({0, 0});
    CellAt({0, Log->LoadedCount() - 5});
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Offsets().size(), 3u);
}

// The row five from the end of the whole list asks, whatever day it is on: a last day of two rows
// no longer ends paging.
TEST_F(ActivityLogScreenTest, TheTriggerRowCountsAcrossDays) {
    Serve(Join({Day(0, 23, 100), Day(2, 2, 200), Day(3, 10, 300)}));
    ASSERT_NE(ShowLog(), nullptr);
    ASSERT_EQ(Table()->NumberOfSections(), 2);
    WaitForSubmitGuard();
    // Each row as it comes into view, in order; of rows 0-24 only row 20 (five from the end) asks.
    auto* source = Log->LogSource();
    for (int row = 0; row < 20; ++row)
        source->WillDisplay(Table(), nullptr, {0, row});
    for (int row = 0; row < 2; ++row)
        source->WillDisplay(Table(), nullptr, {1, row});
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(Offsets().size(), 1u) << "not the trigger row";
    source->WillDisplay(Table(), nullptr, {0, 20});
    ASSERT_TRUE(WaitUntil([&] { return Offsets().size() == 2u; }));
    WaitUntilIdle(Log);
    EXPECT_EQ(Offsets().back(), "25");
    EXPECT_EQ(Table()->NumberOfSections(), 3);
    EXPECT_EQ(Table()->NumberOfRowsInSection(2), 10);
}

// Coming back within the busy window of a page request still starts again from the first page.
TEST_F(ActivityLogScreenTest, ComingBackReloadsFromTheFirstPageEvenWithinTheBusyWindow) {
    std::vector<ActivityJson> entries;
    for (int i = 0; i < 40; ++i)
        entries.push_back(ShownEntry(1000 + i, Now().addSecs(-60 * (i + 1))));
    Serve(entries);
    ASSERT_NE(ShowLog(), nullptr);
    WaitForSubmitGuard();
    CellAt({0, 20});
    ASSERT_TRUE(WaitUntil([&] { return Offsets().size() == 2u; }));
    WaitUntilIdle(Log);
    ASSERT_EQ(Log->LoadedCount(), 40);

    Tabs()->SetSelectedIndex(2);
    Core::BusyGuard::IsBusy(1500); // a busy window runs, whether the page request's or a new one
    Serve({ShownEntry(7, Now().addSecs(-30))});
    Tabs()->SetSelectedIndex(1);
    ASSERT_TRUE(WaitForLoads(2));
    EXPECT_EQ(Offsets().back(), "0");
    EXPECT_EQ(Descriptions(), QStringList{"Work order #7 got a new description from Sam Lee."});
    EXPECT_EQ(Log->ReceivedCount(), 1);
}

// Mended fault: leaving during a page load and coming back offline left that load's overlay over
// the no-internet view (its late answer was dropped before it took the overlay down), and a Cancel
// on it left a flag that dropped the next appearance's first page.
TEST_F(ActivityLogScreenTest, ALateAnswerNeverLandsInANewerList) {
    const std::vector<ActivityJson> entries = Day(2, 40, 1000);
    Serve(entries);
    ASSERT_NE(ShowLog(), nullptr);
    auto answered = std::make_shared<std::atomic<bool>>(false);
    Server.On("POST", Core::Settings::ActivityListPath, [answered, entries](const Standin::RecordedRequest& request) {
        const auto body = nlohmann::json::parse(request.Body);
        const int start = std::stoi(body.value(Core::Settings::ActivityOffsetKey, std::string("0")));
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        nlohmann::json page = nlohmann::json::array();
        for (int i = start; i < int(entries.size()) && i < start + 25; ++i)
            page.push_back(entries[size_t(i)].ToJson());
        *answered = true;
        return Standin::Response::Json(page.dump());
    });
    WaitForSubmitGuard();
    CellAt({0, 20});
    ASSERT_TRUE(WaitUntil([&] { return Offsets().size() == 2u; }));
    ASSERT_TRUE(Log->IsLoading());

    Tabs()->SetSelectedIndex(2);
    MakeHostUnreachable();
    Tabs()->SetSelectedIndex(1);
    ASSERT_TRUE(WaitUntil([&] { return Log->NoInternetView() && Log->NoInternetView()->isVisible(); }));
    ASSERT_TRUE(WaitUntil([&] { return answered->load(); }));
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_FALSE(Log->IsLoading());
    EXPECT_TRUE(!Log->Overlay() || !Log->Overlay()->isVisible()) << "nothing over the no-internet view";
    EXPECT_EQ(Log->ReceivedCount(), 0) << "the late page is no part of the new visit";

    MakeHostReachable();
    Serve({ShownEntry(7, Now().addSecs(-30))});
    Tap(Log->NoInternetView()->findChild<QAbstractButton*>("RetryButton"));
    ASSERT_TRUE(WaitForLoads(2));
    EXPECT_EQ(Offsets().back(), "0");
    EXPECT_EQ(Descriptions(), QStringList{"Work order #7 got a new description from Sam Lee."});
}

// Mended fault: a count above the entries the back-end has asked for more each time the trigger row
// showed. An empty page, or one shorter than asked for, ends paging until the next appearance.
TEST_F(ActivityLogScreenTest, ACountAboveTheEntriesStopsPagingAtTheFirstShortPage) {
    struct Case {
        int Entries;
        int Count;
    };
    for (const Case& c : {Case{25, 30}, Case{35, 60}}) {
        SCOPED_TRACE(c.Count);
        Server.ClearRequests();
        Serve(Day(2, c.Entries, 100), c.Count);
        ASSERT_NE(ShowLog(), nullptr);
        for (int pass = 0; pass < 3; ++pass) {
            WaitForSubmitGuard();
            CellAt({0, 0});
            CellAt({0, Log->LoadedCount() - 5});
            WaitUntil([&] { return Offsets().size() > 1u; }, std::chrono::milliseconds(pass == 0 ? 2000 : 150));
            ASSERT_TRUE(WaitUntilIdle(Log));
        }
        EXPECT_EQ(Offsets(), (std::vector<std::string>{"0", "25"}));
        EXPECT_EQ(Log->ReceivedCount(), c.Entries);
    }
}

// Mended fault: a page that could not be read left the log blank, without a word.
TEST_F(ActivityLogScreenTest, AnUnreadablePageShowsTheErrorViewNeverABlankLog) {
    for (const char* body : {"null", "[{}]"}) {
        SCOPED_TRACE(body);
        Server.ClearRequests();
        Serve(Day(1, 25, 100));
        Server.On("POST", Core::Settings::ActivityListPath, Standin::Response::Json(body));
        ASSERT_NE(ShowLog(), nullptr);
        EXPECT_EQ(Table()->NumberOfSections(), 0);
        const bool errorShown = Log->ErrorView() && Log->ErrorView()->isVisible();
        EXPECT_TRUE(errorShown);
        if (!errorShown) continue;

        Serve(Day(1, 25, 100));
        Tap(Log->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
        ASSERT_TRUE(WaitForLoads(2));
        EXPECT_FALSE(Log->ErrorView()->isVisible());
        EXPECT_EQ(Log->LoadedCount(), 25);
    }
}

TEST_F(ActivityLogScreenTest, EachLinkOpensItsScreenWithItsId) {
    ActivityJson assignee;
    assignee.Kind = "Assignee";
    assignee.OldValue = "Ann Old";
    assignee.OldValueId = "u-7";
    assignee.NewValue = "Bob New";
    assignee.NewValueId = 8; // a number on the wire reads as text
    ActivityJson entry;
    entry.EntityType = "DirectoryEntry";
    entry.Action = "Created";
    entry.EntityId = "31";
    entry.EntityName = "Acme Plumbing";
    entry.CreatedOn = Now().addSecs(-900);
    Serve({assignee, entry});
    ASSERT_NE(ShowLog(), nullptr);

    struct Case {
        Platform::IndexPath Row;
        const char* Run;
        std::function<bool()> Opened;
    };
    const std::vector<Case> cases{
        {{0, 0},
         "12",
         [&] {
             auto* s = PushedOnActivity<JobvaneDetailViewController>();
             return s && s->JobvaneId() == 12;
         }},
        {{0, 0},
         "Ann Old",
         [&] {
             auto* s = PushedOnActivity<ProfileStandInScreen>();
             return s && s->UserId == "u-7" && s->IsOtherUser;
         }},
        {{0, 0},
         "Bob New",
         [&] {
             auto* s = PushedOnActivity<ProfileStandInScreen>();
             return s && s->UserId == "8";
         }},
        {{0, 0},
         "Sam Lee",
         [&] {
             auto* s = PushedOnActivity<ProfileStandInScreen>();
             return s && s->UserId == "u-1";
         }},
        {{0, 1},
         "Acme",
         [&] {
             auto* s = PushedOnActivity<DirectoryPageStandInScreen>();
             return s && s->EntryId == 31;
         }},
    };
    for (const Case& c : cases) {
        TapRun(CellAt(c.Row), c.Run);
        EXPECT_TRUE(WaitUntil(c.Opened)) << c.Run;
        GoBack();
        WaitForLoads(Requests("GET", Core::Settings::ActivityCountPath).size() + 1);
    }
    // Outside the links nothing opens.
    TapRun(CellAt({0, 0}), "reassigned");
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(PushedOnActivity<Screen>(), Log);
}

TEST_F(ActivityLogScreenTest, AnIdThatIsNoNumberOpensNothing) {
    ActivityJson entry;
    entry.Action = "Created";
    entry.EntityId = "12a";
    entry.ActorId.clear();
    Serve({entry});
    ASSERT_NE(ShowLog(), nullptr);
    TapRun(CellAt({0, 0}), "12a");
    TapRun(CellAt({0, 0}), "Sam Lee");
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(PushedOnActivity<Screen>(), Log);
}

// Cells are reused as the list scrolls: a reused cell's links lead to the entry it shows now.
TEST_F(ActivityLogScreenTest, AReusedCellAnswersOnlyForItsNewEntry) {
    std::vector<ActivityJson> entries;
    for (int i = 0; i < 25; ++i)
        entries.push_back(ShownEntry(500 + i, Now().addSecs(-60 * (i + 1))));
    Serve(entries, 25);
    ASSERT_NE(ShowLog(), nullptr);
    Cell* first = CellAt({0, 0});
    CellAt({0, 24});
    int shownRow = -1;
    for (const auto& path : Table()->IndexPathsForVisibleRows())
        if (Table()->CellForRow(path) == first) shownRow = path.Row;
    ASSERT_GT(shownRow, 0) << "the first row's cell came back for another row";
    Cell* reused = first;
    const QString id = QString::number(500 + shownRow);
    ASSERT_TRUE(reused->DescriptionLabel()->Text().contains("#" + id));
    TapRun(reused, id);
    auto* detail = PushedOnActivity<JobvaneDetailViewController>();
    ASSERT_TRUE(WaitUntil([&] { return (detail = PushedOnActivity<JobvaneDetailViewController>()) != nullptr; }));
    EXPECT_EQ(detail->JobvaneId(), 500 + shownRow);
}

TEST_F(ActivityLogScreenTest, AFailedPageShowsTheErrorViewWhoseRetryLoadsIt) {
    Server.On("POST", Core::Settings::ActivityListPath, Standin::Response::Text("down", 500));
    ASSERT_NE(ShowLog(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Log->ErrorView() && Log->ErrorView()->isVisible(); }));
    Serve({ShownEntry(9, Now().addSecs(-60))});
    // At once: the retry is the user's, not held back by the busy window.
    Tap(Log->ErrorView()->findChild<QAbstractButton*>("RetryButton"));
    ASSERT_TRUE(WaitForLoads(2));
    EXPECT_EQ(Descriptions(), QStringList{"Work order #9 got a new description from Sam Lee."});
    EXPECT_FALSE(Log->ErrorView()->isVisible());
}

TEST_F(ActivityLogScreenTest, OfflineShowsTheNoInternetView) {
    MakeHostUnreachable();
    StoreSession();
    Launch();
    ASSERT_NE(Tabs(), nullptr);
    Tabs()->SetSelectedIndex(1);
    Log = qobject_cast<Screen*>(ActivityNavigation()->TopViewController());
    ASSERT_NE(Log, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Log->NoInternetView() && Log->NoInternetView()->isVisible(); }));
    EXPECT_TRUE(Requests("POST", Core::Settings::ActivityListPath).empty());
}

// The sample organisation's activity as a user sees it: every kept entry reads as a sentence.
// JOBVANE_SCREENSHOTS=DIR writes the screen to DIR/activity.png.
TEST_F(ActivityLogScreenTest, ScreenshotOfTheSampleActivity) {
    Backend = std::make_unique<Standin::SampleBackend>();
    Backend->Install(Server);
    Token = QString::fromStdString(Backend->MintToken(Standin::SampleBackend::DefaultUsers().front()));
    ASSERT_NE(ShowLog(), nullptr);
    ASSERT_GT(Log->LoadedCount(), 15);
    for (const QString& text : Descriptions())
        EXPECT_FALSE(text.isEmpty());
    Table()->ScrollToSection(0, Platform::TableView::ScrollPosition::Top, false);
    const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set JOBVANE_SCREENSHOTS to a folder to write the screenshot";
    EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), QDir(folder).filePath("activity.png")));
}

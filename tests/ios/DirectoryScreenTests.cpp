// The directory tab against the stand-in: its pages, search bar, vendor-type filter and rows.
#include "ios/TableSource/DirectoryFilterTableSource.h"
#include "ios/TableSource/DirectoryTableSource.h"
#include "ios/ViewControllers/DirectoryDetailPageViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/Views/DirectoryFilterTableCell.h"
#include "ios/Views/DirectoryFilterView.h"
#include "ios/Views/DirectoryTableViewCell.h"
#include "ios/Views/ElidedLabel.h"
#include "platform/PopUpOverlay.h"
#include "platform/TabBarItem.h"
#include "platform/UrlOpener.h"
#include "tests/ios/DirectoryTestSupport.h"
#include "tests/support/RawHttpServer.h"

#include <QElapsedTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace Jobvane::Testing {
namespace {

using iOS::TableSource::DirectoryTableSource;
using iOS::Views::DirectoryFilterTableCell;
using iOS::Views::DirectoryFilterView;
using iOS::Views::DirectoryTableViewCell;
using nlohmann::json;

class DirectoryScreenTest : public DirectoryTest {
protected:
    // A search made offline, then its retry once the host is back: the retry runs that search, with
    // the search bar still open on its text.
    void SearchOfflineThenRetry(Screen* screen, const QString& text) {
        Tap(screen->SearchButton());
        Type(screen->SearchTextField(), text);
        MakeHostUnreachable();
        PressReturn(screen->SearchTextField());
        ASSERT_TRUE(WaitUntil([&] { return Showing(screen->NoInternetView()); }));
        MakeHostReachable();
        const size_t before = Lists().size();
        TapRetry(screen->NoInternetView());
        WaitForLists(screen, before + 1);
        EXPECT_TRUE(screen->SearchView()->isVisible());
        EXPECT_EQ(screen->SearchTextField()->text(), text);
        EXPECT_EQ(LastListBody()[Core::Settings::DirectorySearchKey], text.toStdString());
    }

    static DirectoryTableViewCell* Cell(Screen* screen, int row) {
        ShowRow(screen->DirectoryTableView(), row);
        return qobject_cast<DirectoryTableViewCell*>(screen->DirectoryTableView()->CellForRow({0, row}));
    }
    static QStringList Names(Screen* screen) {
        QStringList names;
        for (const auto& entry : *screen->Items())
            names.append(entry.Name);
        return names;
    }
    // Opens the filter and waits for its rows.
    DirectoryFilterView* OpenFilter(Screen* screen) {
        Tap(screen->FilterButton());
        WaitUntil([&] { return screen->FilterPopUp() && screen->VendorTypes(); });
        WaitUntilIdle(screen);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        return screen->FilterPopUp();
    }
    static void TapBox(DirectoryFilterView* popUp, int row) {
        auto* cell = qobject_cast<DirectoryFilterTableCell*>(popUp->FilterTypeTableView()->CellForRow({0, row}));
        ASSERT_NE(cell, nullptr);
        Tap(cell->CheckBox());
    }
    static std::vector<bool> Ticks(Screen* screen) {
        std::vector<bool> ticks;
        for (const auto& type : *screen->VendorTypes())
            ticks.push_back(type.IsSelected);
        return ticks;
    }
    static void PressReturn(QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }
    // Leaves the tab for the work orders and comes back.
    void LeaveAndReturn(Screen* screen) {
        const size_t before = Lists().size();
        Tabs()->SetSelectedIndex(2);
        Tabs()->SetSelectedIndex(0);
        WaitForLists(screen, before + 1);
    }
};

TEST_F(DirectoryScreenTest, FirstPageShowsRowsTotalAndBadge) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    const json body = LastListBody();
    EXPECT_EQ(body[Core::Settings::DirectorySkipKey], "0");
    EXPECT_EQ(body[Core::Settings::PageSizeKey], "25");
    EXPECT_EQ(body[Core::Settings::DirectoryOrganizationKey], "17");
    EXPECT_TRUE(body[Core::Settings::DirectorySearchKey].is_null()); // nothing searched yet
    EXPECT_TRUE(body[Core::Settings::DirectoryVendorTypeKey].is_null());
    EXPECT_EQ(screen->Items()->size(), 25);
    EXPECT_EQ(screen->TotalCount(), 40);
    EXPECT_EQ(screen->DirectoryTableView()->NumberOfRowsInSection(0), 25);
    EXPECT_TRUE(WaitUntil([&] { return Tabs()->ViewControllers().at(3)->GetTabBarItem()->BadgeValue() == "5"; }));
    EXPECT_FALSE(screen->SearchView()->isVisible());
}

TEST_F(DirectoryScreenTest, EmptyFirstPageHidesTableAndALaterPageShowsItAgain) {
    ServePage(SampleDirectoryPage(0, 0));
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->DirectoryTableView()->isHidden());
    EXPECT_TRUE(screen->EmptyLabel()->isVisible());
    ServePage(SampleDirectoryPage(3, 3));
    Tap(screen->SearchButton());
    PressReturn(screen->SearchTextField());
    WaitForLists(screen, 2);
    EXPECT_TRUE(screen->DirectoryTableView()->isVisible());
    EXPECT_TRUE(screen->EmptyLabel()->isHidden());
}

// Paging: the row five from the end asks for the entries from the number held, only while fewer
// are held than the first page's total; an appended page never changes that total.
TEST_F(DirectoryScreenTest, PagingAsksFromRowsHeldAndKeepsTheFirstTotal) {
    ServePage(SampleDirectoryPage(25, 30));
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    ServePage(SampleDirectoryPage(5, 99, 26));
    ShowRow(screen->DirectoryTableView(), 20);
    WaitForLists(screen, 2);
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySkipKey], "25");
    EXPECT_EQ(screen->Items()->size(), 30);
    EXPECT_EQ(screen->TotalCount(), 30);
    EXPECT_EQ(Names(screen).at(29), "entry 30");
    // 30 held of 30: the new trigger row asks for nothing.
    ShowRow(screen->DirectoryTableView(), 25);
    ShowRow(screen->DirectoryTableView(), 29);
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Lists().size(), 2u);
}

TEST_F(DirectoryScreenTest, FewerThanFiveRowsNeverAskForMore) {
    ServePage(SampleDirectoryPage(4, 50));
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    for (int row = 0; row < 4; ++row)
        ShowRow(screen->DirectoryTableView(), row);
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Lists().size(), 1u);
}

TEST_F(DirectoryScreenTest, SearchIsSentOnlyByTheReturnKeyAsTyped) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    Tap(screen->SearchButton());
    EXPECT_TRUE(screen->SearchView()->isVisible());
    Type(screen->SearchTextField(), QStringLiteral(" plumb "));
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Lists().size(), 1u) << "typing sends nothing";
    PressReturn(screen->SearchTextField());
    WaitForLists(screen, 2);
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySearchKey], " plumb ");
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySkipKey], "0");
    // An empty field sends an empty text: the whole directory.
    Type(screen->SearchTextField(), QString());
    PressReturn(screen->SearchTextField());
    WaitForLists(screen, 3);
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySearchKey], "");
}

TEST_F(DirectoryScreenTest, CloseHidesTheBarAndReloadsWithoutSearch) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    Tap(screen->SearchButton());
    Type(screen->SearchTextField(), QStringLiteral("plumb"));
    PressReturn(screen->SearchTextField());
    WaitForLists(screen, 2);
    Tap(screen->CloseButton());
    WaitForLists(screen, 3);
    EXPECT_FALSE(screen->SearchView()->isVisible());
    EXPECT_TRUE(screen->SearchTextField()->text().isEmpty());
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySearchKey], "");
    EXPECT_FALSE(screen->PendingSearchClose());
}

TEST_F(DirectoryScreenTest, CloseWhileOfflineIsCompletedByTheRetry) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    Tap(screen->SearchButton());
    Type(screen->SearchTextField(), QStringLiteral("plumb"));
    MakeHostUnreachable();
    Tap(screen->CloseButton());
    ASSERT_TRUE(WaitUntil([&] { return Showing(screen->NoInternetView()); }));
    EXPECT_TRUE(screen->SearchView()->isVisible());
    EXPECT_EQ(screen->SearchTextField()->text(), "plumb");
    EXPECT_TRUE(screen->PendingSearchClose());
    MakeHostReachable();
    const size_t unread = Requests("GET", Core::Settings::UnreadCountPath).size();
    TapRetry(screen->NoInternetView());
    WaitForLists(screen, 2);
    EXPECT_FALSE(screen->SearchView()->isVisible());
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySearchKey], "");
    EXPECT_FALSE(screen->PendingSearchClose());
    EXPECT_TRUE(WaitUntil([&] { return Requests("GET", Core::Settings::UnreadCountPath).size() > unread; }));
}

// Mended fault: a close or an apply that went through online left its flag set, so a later
// no-internet retry closed the search the user had opened since, or filtered by an old type.
TEST_F(DirectoryScreenTest, ActionsDoneOnlineAreNotRepeatedByALaterRetry) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    Tap(screen->SearchButton());
    Tap(screen->CloseButton());
    WaitForLists(screen, 2);
    DirectoryFilterView* popUp = OpenFilter(screen);
    ASSERT_NE(popUp, nullptr);
    TapBox(popUp, 0);
    Tap(popUp->ApplyFilterButton());
    WaitForLists(screen, 3);
    EXPECT_EQ(LastListBody()[Core::Settings::DirectoryVendorTypeKey], "3");
    LeaveAndReturn(screen); // forgets the type
    SearchOfflineThenRetry(screen, QStringLiteral("plumb"));
    if (HasFatalFailure()) return;
    EXPECT_TRUE(LastListBody()[Core::Settings::DirectoryVendorTypeKey].is_null());
}

TEST_F(DirectoryScreenTest, FilterApplyCloseAndReset) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    DirectoryFilterView* popUp = OpenFilter(screen);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->FilterTypeTableView()->NumberOfRowsInSection(0), 3);
    TapBox(popUp, 1);
    Tap(popUp->ApplyFilterButton());
    WaitForLists(screen, 2);
    EXPECT_EQ(LastListBody()[Core::Settings::DirectoryVendorTypeKey], "5");
    EXPECT_EQ(screen->FilterOverlay(), nullptr);

    // Opened again: the types are not asked again and the applied one is ticked.
    popUp = OpenFilter(screen);
    EXPECT_EQ(Requests("GET", Core::Settings::VendorTypesPath).size(), 1u);
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{false, true, false}));
    // A tick not applied is dropped by the close; nothing is sent.
    TapBox(popUp, 2);
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{false, false, true}));
    Tap(popUp->CloseButton());
    EXPECT_EQ(screen->FilterOverlay(), nullptr);
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{false, true, false}));
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(Lists().size(), 2u);

    // Reset: no type, no search text; the search bar is left as it is.
    Tap(screen->SearchButton());
    Type(screen->SearchTextField(), QStringLiteral("plumb"));
    PressReturn(screen->SearchTextField());
    WaitForLists(screen, 3);
    popUp = OpenFilter(screen);
    Tap(popUp->ResetButton());
    WaitForLists(screen, 4);
    EXPECT_TRUE(LastListBody()[Core::Settings::DirectoryVendorTypeKey].is_null());
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySearchKey], "");
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(screen->SearchTextField()->text(), "plumb");
}

// Mended fault: a vendor type applied, or the filter reset, while a search was on its way sent
// nothing; the search's answer then showed a list that the filter's ticks did not describe. The
// filter replaces the search's load with one that applies both, and the search's answer is dropped.
TEST_F(DirectoryScreenTest, AFilterAppliedWhileASearchIsOnItsWayIsLoadedWithTheSearch) {
    struct Case {
        const char* Name;
        bool Reset;             // the filter's reset, else an apply of the second type
        const char* Search;     // what the filter's load searches for
        const char* VendorType; // and the type it sends, null for none
        std::vector<bool> Ticks;
    };
    for (const Case& c : {Case{"apply", false, "plumb", "5", {false, true, false}},
                          Case{"reset", true, "", nullptr, {false, false, false}}}) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        ServePage(SampleDirectoryPage(25, 40));
        Screen* screen = ShowDirectory();
        ASSERT_NE(screen, nullptr);
        // The types are known from here on: the pop-up opens without a load of its own.
        DirectoryFilterView* popUp = OpenFilter(screen);
        ASSERT_NE(popUp, nullptr);
        TapBox(popUp, 0);
        Tap(popUp->ApplyFilterButton());
        WaitForLists(screen, 2);

        // The search is slow to answer; what comes after it answers at once.
        auto requests = std::make_shared<std::atomic<int>>(0);
        auto answered = std::make_shared<std::atomic<int>>(0);
        Server.On("POST", Core::Settings::DirectoryListPath, [=](const Standin::RecordedRequest&) {
            const bool search = (*requests)++ == 0;
            if (search) std::this_thread::sleep_for(std::chrono::milliseconds(2000));
            const std::string page =
                DirectoryJsonOf(search ? SampleDirectoryPage(25, 60, 901) : SampleDirectoryPage(3, 3, 500));
            ++*answered;
            return Standin::Response::Json(page);
        });
        Tap(screen->SearchButton());
        Type(screen->SearchTextField(), QStringLiteral("plumb"));
        PressReturn(screen->SearchTextField());
        ASSERT_TRUE(WaitUntil([&] { return Lists().size() == 3 && screen->IsLoading(); }));

        // The filter, reached while the search's overlay is up.
        Tap(screen->FilterButton());
        ASSERT_TRUE(WaitUntil([&] { return screen->FilterPopUp() != nullptr; }));
        popUp = screen->FilterPopUp();
        if (c.Reset) {
            Tap(popUp->ResetButton());
        } else {
            TapBox(popUp, 1);
            Tap(popUp->ApplyFilterButton());
        }
        ASSERT_TRUE(WaitUntil([&] { return Lists().size() == 4; })) << "the filter's own load is sent";
        const json body = LastListBody();
        EXPECT_EQ(body[Core::Settings::DirectorySkipKey], "0");
        EXPECT_EQ(body[Core::Settings::DirectorySearchKey], c.Search);
        if (c.VendorType) {
            EXPECT_EQ(body[Core::Settings::DirectoryVendorTypeKey], c.VendorType);
        } else {
            EXPECT_TRUE(body[Core::Settings::DirectoryVendorTypeKey].is_null());
        }

        // The search's answer comes last and changes nothing.
        ASSERT_TRUE(WaitUntil([&] { return *answered == 2; }));
        WaitUntilIdle(screen);
        WaitUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(Names(screen), QStringList({"entry 500", "entry 501", "entry 502"}));
        EXPECT_EQ(screen->TotalCount(), 3);
        EXPECT_EQ(screen->DirectoryTableView()->NumberOfRowsInSection(0), 3);
        EXPECT_EQ(Ticks(screen), c.Ticks);
        EXPECT_EQ(Lists().size(), 4u);
    }
}

TEST_F(DirectoryScreenTest, ApplyOrResetWhileOfflineIsCarriedOutByTheRetry) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    DirectoryFilterView* popUp = OpenFilter(screen);
    ASSERT_NE(popUp, nullptr);
    TapBox(popUp, 2);
    MakeHostUnreachable();
    Tap(popUp->ApplyFilterButton());
    ASSERT_TRUE(WaitUntil([&] { return Showing(screen->NoInternetView()); }));
    EXPECT_NE(screen->FilterOverlay(), nullptr) << "the pop-up stays under the no-internet view";
    MakeHostReachable();
    TapRetry(screen->NoInternetView());
    WaitForLists(screen, 2);
    EXPECT_EQ(LastListBody()[Core::Settings::DirectoryVendorTypeKey], "8");
    EXPECT_EQ(screen->FilterOverlay(), nullptr);
    EXPECT_FALSE(screen->PendingFilterApply());

    popUp = OpenFilter(screen);
    MakeHostUnreachable();
    Tap(popUp->ResetButton());
    ASSERT_TRUE(WaitUntil([&] { return Showing(screen->NoInternetView()); }));
    MakeHostReachable();
    TapRetry(screen->NoInternetView());
    WaitForLists(screen, 3);
    EXPECT_TRUE(LastListBody()[Core::Settings::DirectoryVendorTypeKey].is_null());
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(screen->PendingFilterReset());
}

// Mended fault: after leaving, the search bar and the filter's tick went on showing a search and a
// type that the reloaded list no longer applies.
TEST_F(DirectoryScreenTest, LeavingForgetsSearchAndTypeWithTheirLooks) {
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    DirectoryFilterView* popUp = OpenFilter(screen);
    TapBox(popUp, 0);
    Tap(popUp->ApplyFilterButton());
    WaitForLists(screen, 2);
    Tap(screen->SearchButton());
    Type(screen->SearchTextField(), QStringLiteral("plumb"));
    PressReturn(screen->SearchTextField());
    WaitForLists(screen, 3);
    LeaveAndReturn(screen);
    EXPECT_EQ(LastListBody()[Core::Settings::DirectorySearchKey], "");
    EXPECT_TRUE(LastListBody()[Core::Settings::DirectoryVendorTypeKey].is_null());
    EXPECT_FALSE(screen->SearchView()->isVisible());
    EXPECT_TRUE(screen->SearchTextField()->text().isEmpty());
    OpenFilter(screen);
    EXPECT_EQ(Ticks(screen), (std::vector<bool>{false, false, false}));
}

TEST_F(DirectoryScreenTest, FailedPageShowsErrorViewKeepsListAndRetriesFromFirstPage) {
    ServePage(SampleDirectoryPage(25, 60));
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    Server.On("POST", Core::Settings::DirectoryListPath, Standin::Response::Json(R"("boom")", 500));
    ShowRow(screen->DirectoryTableView(), 20);
    WaitForLists(screen, 2);
    ASSERT_TRUE(WaitUntil([&] { return Showing(screen->ErrorView()); }));
    EXPECT_EQ(screen->Items()->size(), 25);
    ServePage(SampleDirectoryPage(25, 60));
    TapRetry(screen->ErrorView());
    WaitForLists(screen, 3);
    EXPECT_EQ(Body(Lists()[2])[Core::Settings::DirectorySkipKey], "0");
    EXPECT_EQ(Names(screen).front(), "entry 1");
}

// Mended fault: an answer asked for before the user left landed in the list of the next visit (a
// next page appended after the new first page, search results in place of it with the search bar
// closed), or took the new load's overlay down while its own page was still on its way.
TEST_F(DirectoryScreenTest, ALateAnswerNeverLandsInANewerList) {
    struct Case {
        const char* Name;
        bool Search;    // the late answer is a search's first page, else a next page
        bool LateFirst; // it comes before the new visit's first page, else after it
    };
    for (const Case& c : {Case{"next page after", false, false}, Case{"search after", true, false},
                          Case{"next page before", false, true}}) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        ServePage(SampleDirectoryPage(25, 60));
        Screen* screen = ShowDirectory();
        ASSERT_NE(screen, nullptr);
        // The first request from here on is the late one; the new visit's first page follows it.
        auto requests = std::make_shared<std::atomic<int>>(0);
        auto answered = std::make_shared<std::atomic<int>>(0);
        const int lateMs = c.LateFirst ? 500 : 1500;
        const int newMs = c.LateFirst ? 1500 : 0;
        Server.On("POST", Core::Settings::DirectoryListPath, [=](const Standin::RecordedRequest&) {
            const bool late = (*requests)++ == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(late ? lateMs : newMs));
            // The new visit's list is whole in one page: nothing after it is asked for.
            const std::string page =
                DirectoryJsonOf(late ? SampleDirectoryPage(25, 60, 901) : SampleDirectoryPage(25, 25));
            ++*answered;
            return Standin::Response::Json(page);
        });
        const size_t before = Lists().size();
        if (c.Search) {
            Tap(screen->SearchButton());
            Type(screen->SearchTextField(), QStringLiteral("plumb"));
            PressReturn(screen->SearchTextField());
        } else {
            ShowRow(screen->DirectoryTableView(), 20);
        }
        ASSERT_TRUE(WaitUntil([&] { return Lists().size() == before + 1; }));
        Tabs()->SetSelectedIndex(2);
        Tabs()->SetSelectedIndex(0);
        ASSERT_TRUE(WaitUntil([&] { return Lists().size() == before + 2; }));
        if (c.LateFirst) {
            ASSERT_TRUE(WaitUntil([&] { return *answered == 1; }));
            EXPECT_FALSE(WaitUntil([&] { return !screen->IsLoading(); }, std::chrono::milliseconds(400)))
                << "the new load's overlay stays until its own page is in";
        }
        ASSERT_TRUE(WaitUntil([&] { return *answered == 2; }));
        WaitUntilIdle(screen);
        WaitUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(screen->Items()->size(), 25);
        EXPECT_EQ(Names(screen).front(), "entry 1");
        EXPECT_EQ(Names(screen).back(), "entry 25");
        EXPECT_EQ(screen->DirectoryTableView()->NumberOfRowsInSection(0), 25);
        EXPECT_FALSE(screen->SearchView()->isVisible());
    }
}

// Mended fault: the overlay's Cancel changed nothing until the request ended, up to the 60-second
// time-out: the directory's and the vendor types' requests did not carry the screen's cancellation,
// and the retry sent nothing while the overlay was still up. A server that never answers sees the
// request end: the client closes its connection.
TEST_F(DirectoryScreenTest, CancelEndsTheRequestAtOnceAndTheRetryLoadsAgain) {
    struct Case {
        const char* Name;
        const char* Method;
        const char* Path;
    };
    for (const Case& c : {Case{"directory", "POST", Core::Settings::DirectoryListPath},
                          Case{"vendor types", "GET", Core::Settings::VendorTypesPath}}) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        ServePage(SampleDirectoryPage(25, 40));
        Screen* screen = ShowDirectory();
        ASSERT_NE(screen, nullptr);
        RawHttpServer silent;
        silent.HoldAnswers();
        Core::ApiClientFactory::SetBaseAddress(QString::fromStdString(silent.BaseAddress()));
        if (std::string(c.Path) == Core::Settings::VendorTypesPath) {
            Tap(screen->FilterButton());
        } else {
            Tap(screen->SearchButton());
            PressReturn(screen->SearchTextField());
        }
        ASSERT_TRUE(WaitUntil([&] { return silent.Connections() == 1 && screen->Overlay(); }));
        ASSERT_TRUE(WaitUntil([&] { return !silent.LastRequestHead().empty(); }));
        const std::string line = std::string(c.Method) + " " + Standin::StandinServer::ApiPrefix + c.Path + " ";
        EXPECT_EQ(silent.LastRequestHead().rfind(line, 0), 0u) << silent.LastRequestHead();
        QElapsedTimer clock;
        clock.start();
        Tap(screen->Overlay()->CancelButton());
        EXPECT_FALSE(screen->IsLoading()) << "the overlay goes at once";
        ASSERT_TRUE(Showing(screen->ErrorView()));
        EXPECT_TRUE(WaitUntil([&] { return silent.ClosedByClient() == 1; }, std::chrono::seconds(3)))
            << "the request is still on its way";

        MakeHostReachable();
        ServePage(SampleDirectoryPage(3, 3, 300));
        const size_t lists = Lists().size();
        TapRetry(screen->ErrorView());
        const bool loaded = WaitUntil([&] { return Lists().size() == lists + 1; }, std::chrono::milliseconds(3000));
        EXPECT_TRUE(loaded) << "the retry loads at once";
        if (!loaded) continue;
        ASSERT_TRUE(WaitUntil([&] { return screen->Items()->size() == 3; }));
        EXPECT_LT(clock.elapsed(), 4000);
        EXPECT_FALSE(Showing(screen->ErrorView()));
        WaitUntilIdle(screen);
    }
}

// Mended fault: a search close, filter apply or filter reset stopped offline stayed pending after
// the user had left and come back, so a later no-internet retry closed the search the user had
// opened since, dropped its text or filtered by the old type.
TEST_F(DirectoryScreenTest, ARetryAfterAnotherSuccessRepeatsNothingStale) {
    enum class Stopped { SearchClose, FilterApply, FilterReset };
    for (const Stopped stopped : {Stopped::SearchClose, Stopped::FilterApply, Stopped::FilterReset}) {
        SCOPED_TRACE(int(stopped));
        Server.ClearRequests();
        Screen* screen = ShowDirectory();
        ASSERT_NE(screen, nullptr);
        switch (stopped) {
        case Stopped::SearchClose:
            Tap(screen->SearchButton());
            Type(screen->SearchTextField(), QStringLiteral("old"));
            MakeHostUnreachable();
            Tap(screen->CloseButton());
            break;
        case Stopped::FilterApply: {
            DirectoryFilterView* popUp = OpenFilter(screen);
            ASSERT_NE(popUp, nullptr);
            TapBox(popUp, 2);
            MakeHostUnreachable();
            Tap(popUp->ApplyFilterButton());
            break;
        }
        case Stopped::FilterReset: {
            DirectoryFilterView* popUp = OpenFilter(screen);
            ASSERT_NE(popUp, nullptr);
            MakeHostUnreachable();
            Tap(popUp->ResetButton());
            break;
        }
        }
        ASSERT_TRUE(WaitUntil([&] { return Showing(screen->NoInternetView()); }));
        MakeHostReachable();
        LeaveAndReturn(screen);
        ASSERT_FALSE(Showing(screen->NoInternetView()));

        SearchOfflineThenRetry(screen, QStringLiteral("boiler"));
        if (HasFatalFailure()) return;
        EXPECT_TRUE(LastListBody()[Core::Settings::DirectoryVendorTypeKey].is_null());
        EXPECT_EQ(screen->FilterOverlay(), nullptr);
    }
}

// Mended fault: a total above the entries the back-end has asked for the next page again each time
// the trigger row showed. An empty page, or one shorter than asked for, ends paging until the next
// first page.
TEST_F(DirectoryScreenTest, ACountAboveTheEntriesStopsPagingAtTheFirstShortPage) {
    struct Case {
        int Total;
        int NextRows;
    };
    for (const Case& c : {Case{30, 0}, Case{60, 10}}) {
        SCOPED_TRACE(c.Total);
        Server.ClearRequests();
        ServePage(SampleDirectoryPage(25, c.Total));
        Screen* screen = ShowDirectory();
        ASSERT_NE(screen, nullptr);
        ServePage(SampleDirectoryPage(c.NextRows, c.Total, 26));
        for (int pass = 0; pass < 3; ++pass) {
            ShowRow(screen->DirectoryTableView(), 0);
            ShowRow(screen->DirectoryTableView(), int(screen->Items()->size()) - 5);
            WaitUntil([&] { return Lists().size() > 1u; }, std::chrono::milliseconds(pass == 0 ? 2000 : 150));
            ASSERT_TRUE(WaitUntilIdle(screen));
        }
        EXPECT_EQ(Lists().size(), 2u) << "the first page and one more";
        EXPECT_EQ(screen->Items()->size(), 25 + c.NextRows);
    }
}

// Mended fault: a page that could not be read showed the empty-list text, or a row of nothing.
TEST_F(DirectoryScreenTest, AnUnreadablePageShowsTheErrorViewNeverAnEmptyList) {
    for (const char* body : {R"({"TotalCount":40})", R"({"TotalCount":40,"Items":null})",
                             R"({"TotalCount":1,"Items":[{"Name":"Nobody"}]})"}) {
        SCOPED_TRACE(body);
        Server.ClearRequests();
        Server.On("POST", Core::Settings::DirectoryListPath, Standin::Response::Json(body));
        Screen* screen = ShowDirectory();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->EmptyLabel()->isVisible());
        EXPECT_TRUE(screen->Items()->isEmpty());
        const bool errorShown = Showing(screen->ErrorView());
        EXPECT_TRUE(errorShown);
        if (!errorShown) continue;

        ServePage(SampleDirectoryPage(25, 40));
        TapRetry(screen->ErrorView());
        WaitForLists(screen, 2);
        EXPECT_FALSE(Showing(screen->ErrorView()));
        EXPECT_EQ(screen->DirectoryTableView()->NumberOfRowsInSection(0), 25);
    }
}

// ---- Rows ----

TEST_F(DirectoryScreenTest, RowsShowInitialAndEmailButtonByTheirOwnEntry) {
    Core::DirectoryPage page = SampleDirectoryPage(3, 3);
    page.Items[0].Name = QStringLiteral("ángela Ruiz");
    page.Items[1].Name = QString();
    page.Items[1].Email = QString();
    page.Items[2].Name = QStringLiteral("Northwest Commercial Electrical Contractors and Sons");
    ServePage(page);
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    auto opener = std::make_shared<Platform::RecordingUrlOpener>();
    Platform::ScopedUrlOpener scoped(opener);

    DirectoryTableViewCell* first = Cell(screen, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Initial(), "Á");
    EXPECT_EQ(first->Name(), "ángela Ruiz");
    EXPECT_EQ(first->Description(), "Vendor 1");
    EXPECT_EQ(first->EmailColor(), QColor(iOS::Settings::DirectoryEmailColor));
    DirectoryTableViewCell* second = Cell(screen, 1);
    EXPECT_EQ(second->Initial(), "");
    EXPECT_EQ(second->EmailColor(), QColor(iOS::Settings::DirectoryEmailInertColor));
    // A name too long for the row ends in an ellipsis inside it, whole in the tooltip.
    auto* longName = qobject_cast<iOS::Views::ElidedLabel*>(Cell(screen, 2)->NameLabel());
    ASSERT_NE(longName, nullptr);
    EXPECT_TRUE(longName->ShownText().endsWith(QChar(0x2026))) << longName->ShownText().toStdString();
    EXPECT_LE(longName->fontMetrics().horizontalAdvance(longName->ShownText()), longName->contentsRect().width());
    EXPECT_EQ(longName->toolTip(), "Northwest Commercial Electrical Contractors and Sons");
    auto* navigation = DirectoryNavigation();
    Tap(second->EmailButton());
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(navigation->TopViewController(), screen) << "no address, no e-mail form";

    // The call button dials the row's own number.
    Tap(second->CallButton());
    ASSERT_EQ(opener->Opened.size(), 1);
    EXPECT_EQ(opener->Opened[0].toString(), "tel:+12065551002");

    // A reused cell answers for its new entry: the e-mail form of entry 3, to its address.
    DirectoryTableViewCell* third = Cell(screen, 2);
    Tap(third->EmailButton());
    auto* form = qobject_cast<iOS::ViewControllers::SendEmailViewController*>(navigation->TopViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ToEmail(), "entry3@example.org");
    EXPECT_EQ(form->JobvaneId(), 0);
}

TEST_F(DirectoryScreenTest, ReusedCellAfterPagingAnswersForItsNewEntry) {
    ServePage(SampleDirectoryPage(25, 30));
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    Core::DirectoryPage next = SampleDirectoryPage(5, 30, 26);
    next.Items[4].Email = QString();
    ServePage(next);
    ShowRow(screen->DirectoryTableView(), 20);
    WaitForLists(screen, 2);
    // The table made no more cells than a screenful, so row 29's cell showed another entry before.
    DirectoryTableViewCell* last = Cell(screen, 29);
    ASSERT_NE(last, nullptr);
    EXPECT_LT(screen->DirectoryTableView()->CellCount(), 20);
    EXPECT_EQ(last->Name(), "entry 30");
    EXPECT_EQ(last->EmailColor(), QColor(iOS::Settings::DirectoryEmailInertColor));
    Tap(last->EmailButton());
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(DirectoryNavigation()->TopViewController(), screen);
    // Selecting an appended row opens that row's entry.
    Server.On("GET", std::string(Core::Settings::DirectoryEntryPath) + "30", Standin::Response::Json("{}", 500));
    Server.On("GET", std::string(Core::Settings::FacilitiesPath) + "17", Standin::Response::Json("[]"));
    screen->DirectoryTableView()->TapRow({0, 29});
    auto* page = qobject_cast<iOS::ViewControllers::DirectoryDetailPageViewController*>(
        DirectoryNavigation()->TopViewController());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->EntryId(), 30);
}

// Mended fault: the call button handed the stored text to the system as it stood. Only a number
// written with digits, spaces, +, -, ( and ) makes a telephone address, from its digits and a
// leading +; anything else, or a text without a digit, does nothing.
TEST(DirectoryCallAddress, IsBuiltFromTheDigitsOfAPlainNumber) {
    using iOS::ViewControllers::DirectoryViewController;
    const std::vector<std::pair<QString, QString>> cases = {
        {"+1 (206) 555-0100", "tel:+12065550100"},
        {" +44 20 7946 0958", "tel:+442079460958"},
        {"555-0100", "tel:5550100"},
        {"12+34", "tel:1234"},
        {"", ""},
        {QString(), ""},
        {"+ ( ) -", ""},
        {"555-0100 ext. 2", ""},
        {"tel:5550100", ""},
        {"555;0100", ""},
        {"javascript:alert(1)", ""},
        {"5550100\n", ""},
    };
    for (const auto& [phone, expected] : cases)
        EXPECT_EQ(DirectoryViewController::CallAddress(phone).toString(), expected) << phone.toStdString();
}

TEST_F(DirectoryScreenTest, CallWithoutAUsableNumberOpensNothing) {
    Core::DirectoryPage page = SampleDirectoryPage(2, 2);
    page.Items[0].PhoneNumber = QString();
    page.Items[1].PhoneNumber = QStringLiteral("call the office");
    ServePage(page);
    Screen* screen = ShowDirectory();
    ASSERT_NE(screen, nullptr);
    auto opener = std::make_shared<Platform::RecordingUrlOpener>();
    Platform::ScopedUrlOpener scoped(opener);
    Tap(Cell(screen, 0)->CallButton());
    Tap(Cell(screen, 1)->CallButton());
    EXPECT_TRUE(opener->Opened.isEmpty());
}

// ---- The filter pop-up on its own ----

class DirectoryFilterViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        PopUp.reset(DirectoryFilterView::Create());
        PopUp->resize(335, 500);
        PopUp->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PopUp.get()));
        Types = std::make_shared<QList<Core::VendorType>>(SampleVendorTypes());
        PopUp->BuildFilterTable(Types);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    void TapBox(int row) {
        auto* cell = qobject_cast<DirectoryFilterTableCell*>(PopUp->FilterTypeTableView()->CellForRow({0, row}));
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell->CheckBox(), Qt::LeftButton);
    }
    bool Shown(int row) const {
        auto* cell = qobject_cast<DirectoryFilterTableCell*>(PopUp->FilterTypeTableView()->CellForRow({0, row}));
        return cell && cell->CheckBox()->isChecked();
    }
    int Applied() {
        int id = -1;
        const auto connection = QObject::connect(PopUp.get(), &DirectoryFilterView::FilterApplied, PopUp.get(),
                                                 [&](QObject*, int value) { id = value; });
        QTest::mouseClick(PopUp->ApplyFilterButton(), Qt::LeftButton);
        QObject::disconnect(connection);
        return id;
    }
    std::unique_ptr<DirectoryFilterView> PopUp;
    std::shared_ptr<QList<Core::VendorType>> Types;
};

TEST_F(DirectoryFilterViewTest, OneBoxAtMostAndOnlyTheBoxActs) {
    EXPECT_EQ(Applied(), 0) << "nothing ticked";
    PopUp->FilterTypeTableView()->TapRow({0, 0});
    EXPECT_FALSE((*Types)[0].IsSelected) << "the row outside its box changes nothing";
    TapBox(0);
    EXPECT_TRUE((*Types)[0].IsSelected);
    TapBox(1);
    EXPECT_FALSE((*Types)[0].IsSelected);
    EXPECT_TRUE((*Types)[1].IsSelected);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    TapBox(1);
    EXPECT_TRUE((*Types)[1].IsSelected) << "the ticked box tapped again stays ticked";
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(Applied(), 5);
}

TEST_F(DirectoryFilterViewTest, BuildingAgainReplacesRowsAndKeepsTheSource) {
    auto* source = PopUp->TableSource();
    auto other = std::make_shared<QList<Core::VendorType>>(QList<Core::VendorType>{{42, "Roofing", true}});
    PopUp->BuildFilterTable(other);
    WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    EXPECT_EQ(PopUp->TableSource(), source);
    EXPECT_EQ(PopUp->FilterTypeTableView()->NumberOfRowsInSection(0), 1);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(Applied(), 42);
}

} // namespace
} // namespace Jobvane::Testing

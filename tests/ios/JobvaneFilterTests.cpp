// The work-order list's filter: the pop-up's lookups, options narrowed by facilities, Apply, Reset
// and close as the list screen takes them, and the retries of an Apply or Reset made offline.
#include "ios/TableSource/FilterTableViewSource.h"
#include "ios/Views/FilterSectionHeaderView.h"
#include "ios/Views/FilterView.h"
#include "platform/PopUpOverlay.h"
#include "platform/Screenshot.h"
#include "tests/ios/JobvaneListTestSupport.h"

#include <QDir>
#include <QJsonArray>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::TableSource::FilterTableViewSource;
namespace S = Jobvane::Core::Settings;

namespace {

constexpr const char* UnitsPath = "units/facilities";
constexpr const char* FacilityUsersPath = "users/facilities";

// Takes the first push button found among the view's descendants, so it holds for state views
// whose retry button comes first. A null view gives null.
QPushButton* RetryButton(QWidget* stateView) { return stateView ? stateView->findChild<QPushButton*>() : nullptr; }
// A widget counts as visible only while its ancestors are shown too, so this is false for a view
// inside a hidden parent as well as for null.
bool Shown(QWidget* view) { return view && view->isVisible(); }

// Answers the pop-up's lookups for organisation 17, then lets the tests work the real screen with
// taps. The tests judge the outcome from three sides: the option source's groups, the screen's
// filter in force, and the requests the server recorded. A test may replace an answer by calling
// Server.On again for the same path.
class JobvaneFilterTest : public JobvaneListTest {
protected:
    void SetUp() override {
        JobvaneListTest::SetUp();
        Server.On("GET", "categories/organization/17/true/true",
                  Standin::Response::Json(R"([{"Id":1,"Name":"Electrical","IsSelected":false,"HasType":true},
                                              {"Id":2,"Name":"Plumbing","IsSelected":false}])"));
        Server.On("GET", "facilities/organization/17",
                  Standin::Response::Json(R"([{"Id":10,"Name":"North Campus"},{"Id":11,"Name":"South Campus"}])"));
        Server.On("GET", "users/organization/17",
                  Standin::Response::Json(R"([{"UserId":"u1","FirstName":"Ada","LastName":"Lane"},
                                              {"UserId":"u2","FirstName":"Bo","LastName":"Park"}])"));
        Server.On("GET", "users/filter-group/17/true",
                  Standin::Response::Json(R"([{"UserId":"g1","FirstName":"Gil","LastName":"Moss"}])"));
        // Registered by path alone, so the same unit and user come back whichever facilities are
        // asked for. Tests that care about the ids read the recorded Query instead.
        Server.On("GET", UnitsPath, Standin::Response::Json(R"([{"Id":5,"Name":"Boiler room"}])"));
        Server.On("GET", FacilityUsersPath,
                  Standin::Response::Json(R"([{"UserId":"f1","FirstName":"Fay","LastName":"Ng"}])"));
    }

    // Opens the pop-up and waits for its options (and any restore) to be in place.
    FilterTableViewSource* OpenFilter(Screen* screen) {
        // The pop-up and its source outlive a close. Without remembering the old source, the wait
        // below could be satisfied by the previous opening's options before the new ones arrive.
        FilterTableViewSource* before = screen->FilterPopUp() ? screen->FilterPopUp()->OptionsSource() : nullptr;
        Tap(screen->FilterButton());
        WaitUntil([&] {
            auto* popUp = screen->FilterPopUp();
            return popUp && popUp->OptionsSource() && popUp->OptionsSource() != before && !screen->IsLoading();
        });
        WaitUntilIdle(screen);
        return screen->FilterPopUp() ? screen->FilterPopUp()->OptionsSource() : nullptr;
    }
    // Opens the group and taps its option, as a finger would.
    void Tick(Screen* screen, FilterTableViewSource* source, int section, int row) {
        // ToggleSection closes a group that is already open, so it is called only for a closed
        // one. Opening a group closes the one open before, which is why consecutive ticks in
        // different groups each open theirs again.
        if (!source->ExpandedSections().value(section)) source->ToggleSection(section);
        TapRow(source->TableView(), section, row);
        WaitUntilIdle(screen);
    }
    static void TapRow(Platform::TableView* table, int section, int row) {
        // Scrolled without animation, so the row is already in place when the tap follows on the
        // next line.
        table->ScrollToRow({section, row}, Platform::TableView::ScrollPosition::Middle, false);
        table->TapRow({section, row});
    }
    // Reads the option model rather than the table's cells, so the names are there even while the
    // group is closed and shows no rows.
    static QStringList Names(const FilterTableViewSource* source, int section) {
        QStringList names;
        for (const auto& option : source->Sections()[section].Options)
            names << option.Name;
        return names;
    }
    // One flag per option in row order. Comparing the whole list therefore checks the number of
    // options as well as their ticks.
    static QList<bool> Ticks(const FilterTableViewSource* source, int section) {
        QList<bool> ticks;
        for (const auto& option : source->Sections()[section].Options)
            ticks << option.IsSelected;
        return ticks;
    }
    // Paths in the order the server recorded them, without the query. Comparing the whole vector
    // also catches an extra or repeated request.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : Server.Requests())
            paths.push_back(request.Path);
        return paths;
    }
};

// Follows the facility count through 0, 1, 2, 1 and 0. One ticked facility loads units and users,
// two load users alone, and none brings back the options of the opening lookups.
TEST_F(JobvaneFilterTest, OpeningLoadsTheLookupsAndFacilitiesNarrowUnitsAndPeople) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    // Showing the list makes requests of its own. They are dropped here so that the exact
    // comparison below sees just the pop-up's lookups.
    Server.ClearRequests();
    FilterTableViewSource* source = OpenFilter(screen);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"categories/organization/17/true/true", "facilities/organization/17",
                                                 "users/organization/17", "users/filter-group/17/true"}));
    EXPECT_TRUE(screen->FilterOverlay()->isVisible());
    EXPECT_EQ(screen->FilterPopUp()->width(), 375 - 40);
    EXPECT_EQ(Names(source, FilterTableViewSource::StatusGroup),
              QStringList({"Open", "In Progress", "On Hold", "Closed"}));
    EXPECT_EQ(Names(source, FilterTableViewSource::CategoryGroup), QStringList({"Electrical", "Plumbing"}));
    EXPECT_EQ(Names(source, FilterTableViewSource::UsersGroup), QStringList({"Ada Lane", "Bo Park"}));
    EXPECT_TRUE(Names(source, FilterTableViewSource::UnitGroup).isEmpty());

    // The organisation's users ticked before any facility come back when no facility is ticked.
    Tick(screen, source, FilterTableViewSource::UsersGroup, 1);
    Server.ClearRequests();
    Tick(screen, source, FilterTableViewSource::FacilityGroup, 0);
    ASSERT_TRUE(WaitUntil([&] { return Names(source, FilterTableViewSource::UnitGroup).size() == 1; }));
    EXPECT_EQ(Paths(), (std::vector<std::string>{UnitsPath, FacilityUsersPath}));
    // Each id is written as its own pair with a closing ampersand, so one facility gives
    // "facilityIds=10&" and two give "facilityIds=10&facilityIds=11&".
    EXPECT_EQ(Requests("GET", UnitsPath).at(0).Query, "facilityIds=10&");
    // A single request to the facility users path fills both the users and the people group, so
    // Fay Ng appears in each though the path was recorded once.
    EXPECT_EQ(Names(source, FilterTableViewSource::UsersGroup), QStringList({"Fay Ng"}));
    EXPECT_EQ(Names(source, FilterTableViewSource::PeopleGroup), QStringList({"Fay Ng"}));

    Server.ClearRequests();
    Tick(screen, source, FilterTableViewSource::FacilityGroup, 1);
    // The request is recorded before its answer has been taken in, so the idle wait further down
    // is needed before the unit group is looked at.
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() == 1; }));
    EXPECT_EQ(Paths(), (std::vector<std::string>{FacilityUsersPath}));
    EXPECT_NE(Requests("GET", FacilityUsersPath).at(0).Query.find("facilityIds=10&facilityIds=11&"), std::string::npos);
    WaitUntilIdle(screen);
    EXPECT_TRUE(Names(source, FilterTableViewSource::UnitGroup).isEmpty()) << "units of one facility only";

    // Unticking the first facility leaves the second alone, which is a one-facility load again. It
    // has to settle before the requests are cleared, or its requests would count against the last
    // untick.
    Tick(screen, source, FilterTableViewSource::FacilityGroup, 0);
    WaitUntilIdle(screen);
    Server.ClearRequests();
    Tick(screen, source, FilterTableViewSource::FacilityGroup, 1);
    // The condition is never true, so this just lets 100 ms pass. A request that must not happen
    // cannot be waited for, and this gives a stray one time to show up.
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Server.RequestCount(), 0u) << "no facility ticked: the groups come back without a request";
    EXPECT_FALSE(screen->IsLoading());
    EXPECT_EQ(Names(source, FilterTableViewSource::UsersGroup), QStringList({"Ada Lane", "Bo Park"}));
    // Bo Park was ticked before the first facility replaced the group. The second flag being true
    // shows that the tick was kept through the narrowed lists and not just the names.
    EXPECT_EQ(Ticks(source, FilterTableViewSource::UsersGroup), QList<bool>({false, true}));
    EXPECT_EQ(Names(source, FilterTableViewSource::PeopleGroup), QStringList({"Gil Moss"}));
}

// Takes one filter through its whole life: ticked, applied, restored on two reopenings, left alone
// by close, and emptied by Reset. The ids sent for status and priority are the row plus one, so
// status row 3 is sent as 4 and priority row 2 as 3.
TEST_F(JobvaneFilterTest, ApplyFiltersTheListsCloseKeepsThemResetEmptiesThem) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    FilterTableViewSource* source = OpenFilter(screen);
    ASSERT_NE(source, nullptr);
    Tick(screen, source, FilterTableViewSource::StatusGroup, 3);
    Tick(screen, source, FilterTableViewSource::PriorityGroup, 2);
    Tick(screen, source, FilterTableViewSource::FacilityGroup, 0);
    // The unit row does not exist until the facility's load has filled the group, so it cannot be
    // tapped before this.
    ASSERT_TRUE(WaitUntil([&] { return Names(source, FilterTableViewSource::UnitGroup).size() == 1; }));
    Tick(screen, source, FilterTableViewSource::UnitGroup, 0);
    // With a facility ticked, row 0 is Fay Ng and no longer Ada Lane, which is why the request
    // below carries f1 and not u1.
    Tick(screen, source, FilterTableViewSource::UsersGroup, 0);
    Tap(screen->FilterPopUp()->ApplyButton());
    // The number is a running total: showing the list made the first load and Apply makes the
    // second.
    WaitForLoads(screen, 2);
    EXPECT_EQ(screen->FilterOverlay(), nullptr);
    QJsonObject body = Body(Requests("POST", S::AllJobvanesPath).back());
    EXPECT_EQ(body.value("Statuses"), QJsonArray({4}));
    EXPECT_EQ(body.value("Priorities"), QJsonArray({3}));
    EXPECT_EQ(body.value("FacilityIds"), QJsonArray({10}));
    EXPECT_EQ(body.value("UnitIds"), QJsonArray({5}));
    EXPECT_EQ(body.value("UserIds"), QJsonArray({"f1"}));
    // The same person is offered in the people group, but the tick was made in the users group, so
    // f1 goes into UserIds and this list stays empty.
    EXPECT_EQ(body.value("GroupUserIds"), QJsonArray());
    EXPECT_EQ(body.value("CategoryIds"), QJsonArray());

    // Reopening re-ticks the filter in force, units after their facility's load; what is ticked and
    // then closed away is dropped.
    for (int opening = 0; opening < 2; ++opening) {
        source = OpenFilter(screen);
        ASSERT_NE(source, nullptr);
        // The source is in place before its units are, since they need the facility's own load.
        // Waiting for the tick itself covers both the arrival of the row and its restoring.
        ASSERT_TRUE(WaitUntil([&] { return Ticks(source, FilterTableViewSource::UnitGroup) == QList<bool>({true}); }));
        EXPECT_EQ(Ticks(source, FilterTableViewSource::StatusGroup), QList<bool>({false, false, false, true}));
        EXPECT_EQ(Ticks(source, FilterTableViewSource::FacilityGroup), QList<bool>({true, false}));
        EXPECT_EQ(Ticks(source, FilterTableViewSource::UsersGroup), QList<bool>({true}));
        Tick(screen, source, FilterTableViewSource::StatusGroup, 0);
        Tap(screen->FilterPopUp()->CloseButton());
        EXPECT_EQ(screen->FilterOverlay(), nullptr);
        EXPECT_EQ(screen->Statuses(), QList<qint32>({4}));
    }
    // Three sources have been made by now, one for each opening. The events object is shared, so a
    // source that did not withdraw its handler would raise this count.
    EXPECT_EQ(iOS::Views::FilterEvents::Instance().ResetHandlerCount(), 2)
        << "the screen's handler and the live source's, no more";

    source = OpenFilter(screen);
    Tap(screen->FilterPopUp()->ResetButton());
    WaitForLoads(screen, 3);
    EXPECT_EQ(screen->Filter(), Core::FilterSelection());
    body = Body(Requests("POST", S::AllJobvanesPath).back());
    // A missing key would read as undefined, which is not equal to an empty array. The loop thus
    // requires each list to be present in the body and empty.
    for (const char* list :
         {"FacilityIds", "UnitIds", "UserIds", "GroupUserIds", "Statuses", "Priorities", "CategoryIds"})
        EXPECT_EQ(body.value(list), QJsonArray()) << list;
    EXPECT_EQ(source->GetSelection(), Core::FilterSelection()) << "every option unticked";
}

// Apply needs the host before it changes anything. Offline, the filter stays as it was and the
// pop-up stays open with its ticks, and the retry then carries out the Apply itself and not a
// plain reload.
TEST_F(JobvaneFilterTest, AnApplyMadeOfflineIsAppliedByTheRetry) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    FilterTableViewSource* source = OpenFilter(screen);
    ASSERT_NE(source, nullptr);
    Tick(screen, source, FilterTableViewSource::PriorityGroup, 0);
    // Cut off after the options have loaded, so that Apply is the step that meets the missing
    // connection.
    MakeHostUnreachable();
    Tap(screen->FilterPopUp()->ApplyButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(screen->NoInternetView()); }));
    EXPECT_TRUE(screen->Filter().Priorities.isEmpty()) << "nothing taken while offline";
    EXPECT_TRUE(screen->FilterOverlay()->isVisible());

    MakeHostReachable();
    Tap(RetryButton(screen->NoInternetView()));
    WaitForLoads(screen, 2);
    EXPECT_EQ(screen->FilterOverlay(), nullptr);
    EXPECT_EQ(screen->Priorities(), QList<qint32>({1}));
    EXPECT_EQ(Body(Requests("POST", S::MyJobvanesPath).back()).value("Priorities"), QJsonArray({1}));
}

// The counterpart for Reset, starting from a filter already in force so that both outcomes can be
// seen: status 2 kept while offline, and nothing left after the retry.
TEST_F(JobvaneFilterTest, AResetMadeOfflineIsCarriedOutByTheRetry) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    FilterTableViewSource* source = OpenFilter(screen);
    Tick(screen, source, FilterTableViewSource::StatusGroup, 1);
    Tap(screen->FilterPopUp()->ApplyButton());
    WaitForLoads(screen, 2);
    ASSERT_EQ(screen->Statuses(), QList<qint32>({2}));

    // The returned source is not needed, because this part uses just the pop-up's Reset button and
    // the screen's own filter.
    OpenFilter(screen);
    MakeHostUnreachable();
    Tap(screen->FilterPopUp()->ResetButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(screen->NoInternetView()); }));
    EXPECT_EQ(screen->Statuses(), QList<qint32>({2}));
    MakeHostReachable();
    Tap(RetryButton(screen->NoInternetView()));
    WaitForLoads(screen, 3);
    EXPECT_TRUE(screen->Statuses().isEmpty());
    EXPECT_EQ(Body(Requests("POST", S::MyJobvanesPath).back()).value("Statuses"), QJsonArray());
    EXPECT_EQ(screen->FilterOverlay(), nullptr);
}

// The options' retry flag ends with their successful load: a later failed list load retries the lists.
TEST_F(JobvaneFilterTest, AnErrorRetryAfterLoadedOptionsReloadsTheListsNotTheOptions) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    OpenFilter(screen);
    Tap(screen->FilterPopUp()->CloseButton());
    Server.On("POST", S::MyJobvanesPath, Standin::Response::Text("broken", 500));
    Tap(screen->RefreshButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(screen->ErrorView()); }));
    // The failed load must be over before the requests are cleared, or a late one could be counted
    // as the retry's.
    WaitUntilIdle(screen);
    Server.ClearRequests();
    Server.On("POST", S::MyJobvanesPath, Standin::Response::Json(JsonOf(SamplePage(2, 2))));
    Tap(RetryButton(screen->ErrorView()));
    // Clearing the requests started the count again, so the retry's load is number 1 here and not
    // 3.
    WaitForLoads(screen, 1);
    EXPECT_TRUE(Requests("GET", "categories/organization/17/true/true").empty());
    // The retry runs the screen's load from the user's profile onward, so that path is asked for
    // once along with the lists.
    EXPECT_EQ(Requests("GET", "users/user-42").size(), 1u);
    EXPECT_EQ(screen->MyTotalCount(), 2);
}

// With categories and people down but facilities answering, the pop-up still opens with those two
// groups empty. With facilities down as well, the error view comes up and the previous options
// stay in place.
TEST_F(JobvaneFilterTest, FailedLookupsGiveEmptyGroupsOrTheErrorViewWhoseRetryLoadsThemAgain) {
    Server.On("GET", "categories/organization/17/true/true", Standin::Response::Text("down", 500));
    Server.On("GET", "users/filter-group/17/true", Standin::Response::Text("down", 500));
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    FilterTableViewSource* source = OpenFilter(screen);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(Names(source, FilterTableViewSource::CategoryGroup).isEmpty());
    EXPECT_TRUE(Names(source, FilterTableViewSource::PeopleGroup).isEmpty());
    EXPECT_EQ(Names(source, FilterTableViewSource::FacilityGroup).size(), 2);
    Tap(screen->FilterPopUp()->CloseButton());

    Server.On("GET", "facilities/organization/17", Standin::Response::Text("down", 500));
    // Tapped directly, because OpenFilter waits for a new source and this opening must not make
    // one.
    Tap(screen->FilterButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(screen->ErrorView()); }));
    EXPECT_EQ(screen->FilterPopUp()->OptionsSource(), source) << "nothing rebuilt";
    // A name no earlier answer contained shows that the groups were built from a fresh lookup.
    // Facilities still answer 500 at this point, so the categories' answer is enough for the
    // options to be rebuilt.
    Server.On("GET", "categories/organization/17/true/true", Standin::Response::Json(R"([{"Id":3,"Name":"HVAC"}])"));
    Server.ClearRequests();
    Tap(RetryButton(screen->ErrorView()));
    ASSERT_TRUE(WaitUntil([&] { return screen->FilterPopUp()->OptionsSource() != source; }));
    EXPECT_EQ(Names(screen->FilterPopUp()->OptionsSource(), FilterTableViewSource::CategoryGroup),
              QStringList({"HVAC"}));
    // The retry belongs to the options, so it leaves the lists alone.
    EXPECT_TRUE(Requests("POST", S::MyJobvanesPath).empty());
}

// ---- The option table on its own ----------------------------------------------------------------

class FilterOptionsTest : public JobvaneFilterTest {
protected:
    void SetUp() override {
        JobvaneFilterTest::SetUp();
        Owner = new iOS::ViewControllers::BaseViewController;
        Table = new Platform::TableView;
        Table->resize(335, 300);
        Table->show();
    }
    void TearDown() override {
        delete Table;
        delete Owner;
        JobvaneFilterTest::TearDown();
    }
    // Gives the source one category ticked by its own IsSelected, one without an id, one facility,
    // and no users or people. The table takes the source here, so a test can tap rows at once.
    FilterTableViewSource* MakeSource() {
        Core::Category electrical;
        electrical.Id = 1;
        electrical.Name = "Electrical";
        electrical.IsSelected = true;
        Core::Category unnumbered;
        unnumbered.Name = "No number";
        Core::Facility north{10, "North Campus"};
        auto* source = new FilterTableViewSource({electrical, unnumbered}, {north}, {}, {}, Table, Owner);
        Table->SetSource(source);
        return source;
    }
    iOS::ViewControllers::BaseViewController* Owner = nullptr;
    Platform::TableView* Table = nullptr;
};

// Covers two kinds of failure in one load: an error status for the units and, for the users, valid
// JSON of the wrong shape. Both must end as empty groups with the owner's loading state cleared.
TEST_F(FilterOptionsTest, AFailedFacilityLoadGivesEmptyGroupsAndTakesTheOverlayAway) {
    Server.On("GET", UnitsPath, Standin::Response::Text("down", 500));
    Server.On("GET", FacilityUsersPath, Standin::Response::Json(R"({"not":"a list"})"));
    FilterTableViewSource* source = MakeSource();
    AwaitTask(source->LoadFacilityOptionsAsync({"10"}));
    EXPECT_FALSE(Owner->IsLoading());
    EXPECT_TRUE(source->Sections()[FilterTableViewSource::UnitGroup].Options.isEmpty());
    EXPECT_TRUE(source->Sections()[FilterTableViewSource::UsersGroup].Options.isEmpty());
    EXPECT_TRUE(source->Sections()[FilterTableViewSource::PeopleGroup].Options.isEmpty());
}

TEST_F(FilterOptionsTest, ASourceThatIsGoneLeavesNoResetHandlerAndTheLiveOneResets) {
    auto& events = iOS::Views::FilterEvents::Instance();
    // The events object is a process-wide singleton, so the checks compare against the count found
    // here and not against zero.
    const int before = events.ResetHandlerCount();
    FilterTableViewSource* old = MakeSource();
    EXPECT_EQ(events.ResetHandlerCount(), before + 1);
    delete old;
    EXPECT_EQ(events.ResetHandlerCount(), before);

    FilterTableViewSource* source = MakeSource();
    EXPECT_EQ(source->GetSelection().CategoryIds, (QList<std::optional<qint32>>{1})) << "ticked by the lookup";
    EXPECT_EQ(Names(source, FilterTableViewSource::CategoryGroup), QStringList({"Electrical"}))
        << "a category without a number cannot be sent";
    source->ToggleSection(FilterTableViewSource::StatusGroup);
    // Section 0 is the status group, opened just above, and row 2 stands for status 3.
    TapRow(Table, 0, 2);
    EXPECT_EQ(source->GetSelection().Statuses, QList<qint32>({3}));
    // The reset is sent straight through the shared events with a null argument. It clears the
    // tapped status and also the category tick that came with the lookup, so a reset does not
    // return to the lookup's ticks.
    emit events.FilterReset(nullptr);
    EXPECT_EQ(source->GetSelection(), Core::FilterSelection());
}

TEST_F(FilterOptionsTest, HeadersOpenOneGroupAtATime) {
    FilterTableViewSource* source = MakeSource();
    // Finds the header by its section number among the table's child views and passes over hidden
    // ones, so the tap goes to the one on screen.
    const auto header = [&](int section) {
        for (auto* view : Table->findChildren<iOS::Views::FilterSectionHeaderView*>())
            if (view->Section() == section && view->isVisible()) return view;
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<iOS::Views::FilterSectionHeaderView*>(nullptr);
    };
    ASSERT_NE(header(0), nullptr);
    Tap(header(0)->HeaderButton());
    ASSERT_TRUE(WaitUntil([&] { return source->ExpandedSections().value(0); }));
    EXPECT_EQ(Table->NumberOfRowsInSection(0), 4);
    source->ToggleSection(1);
    // Opening group 1 has closed group 0, which the header tap had opened. Toggling group 1 once
    // more leaves all seven closed.
    EXPECT_EQ(source->ExpandedSections(), QList<bool>({false, true, false, false, false, false, false}));
    source->ToggleSection(1);
    EXPECT_EQ(source->ExpandedSections(), QList<bool>(7, false));
    EXPECT_EQ(Table->NumberOfRowsInSection(1), 0);
}

} // namespace

namespace {

// The filter pop-up with a group open, rendered headless: JOBVANE_SCREENSHOTS=DIR writes
// DIR/work-orders-filter.png.
// Mended fault: the facility options' requests carried no cancellation and never looked at the
// cancelled flag, so a Cancel during them left the flag set and the next flow dropped its first
// answer without a word (here the profile's time zone of the error view's retry).
TEST_F(JobvaneFilterTest, CancelDuringAFacilityLoadStopsItAndTheNextLoadKeepsItsAnswers) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    FilterTableViewSource* source = OpenFilter(screen);
    ASSERT_NE(source, nullptr);
    // The five-second delay keeps the units request pending long enough for Cancel to be tapped
    // while it is still under way.
    Server.On(
        "GET", UnitsPath,
        Standin::Response{200, R"([{"Id":5,"Name":"Boiler room"}])", "application/json", {}, std::chrono::seconds(5)});
    // Tick is not used here because it waits until the screen is idle, and by then the load to be
    // cancelled would be over.
    source->ToggleSection(FilterTableViewSource::FacilityGroup);
    TapRow(source->TableView(), FilterTableViewSource::FacilityGroup, 0);
    // Waiting until the units request is the latest one recorded makes sure that Cancel lands in
    // the facility load.
    ASSERT_TRUE(WaitUntil([&] { return screen->Overlay() && Server.Requests().back().Path == UnitsPath; }));
    Tap(screen->Overlay()->CancelButton());
    ASSERT_TRUE(Shown(screen->ErrorView()));
    EXPECT_FALSE(screen->IsLoading());

    // The offset serves as a marker: it reaches the settings only if the profile's answer is taken
    // in, so a dropped first answer would show below.
    Core::UserProfile profile;
    profile.TimeZoneOffset = QStringLiteral("UTC+03:00");
    Server.OnPrefix("GET", S::ProfilePath,
                    [profile](const Standin::RecordedRequest&) { return Standin::Response::Json(JsonOf(profile)); });
    // The requests are not cleared in this test, so the retry's load is counted from the number
    // already recorded.
    const size_t loads = Requests("POST", S::MyJobvanesPath).size();
    Tap(RetryButton(screen->ErrorView()));
    WaitForLoads(screen, loads + 1);
    EXPECT_EQ(Settings().TimeZone(), "UTC+03:00");
    EXPECT_FALSE(Shown(screen->ErrorView()));
}

TEST_F(JobvaneFilterTest, ScreenshotOfTheFilter) {
    Screen* screen = ShowList();
    ASSERT_NE(screen, nullptr);
    FilterTableViewSource* source = OpenFilter(screen);
    ASSERT_NE(source, nullptr);
    Tick(screen, source, FilterTableViewSource::CategoryGroup, 0);
    const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOTS");
    // Skipped this late on purpose of order: the pop-up has been opened and a category ticked by
    // now, so those steps run even when no folder is set.
    if (folder.isEmpty()) GTEST_SKIP() << "set JOBVANE_SCREENSHOTS to a folder to write the screenshot";
    EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), QDir(folder).filePath("work-orders-filter.png")));
}

} // namespace

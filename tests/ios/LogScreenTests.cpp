// The change-log screen of a work order, against the stand-in back-end.
#include "core/CoreSettings.h"
#include "ios/TableSource/JobvaneLogTableViewCell.h"
#include "ios/ViewControllers/JobvaneLogViewController.h"
#include "ios/app/Helpers/UiHelper.h"
#include "platform/TableView.h"
#include "tests/ios/NotesTestSupport.h"

#include <atomic>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::TableSource::JobvaneLogTableViewCell;
using iOS::ViewControllers::JobvaneLogViewController;
using Standin::Response;

namespace {

const std::string LogPath = std::string(Core::Settings::JobvaneLogPath) + "7";

nlohmann::json Record(const char* by, const char* createdOn, std::initializer_list<const char*> changes,
                      const char* description = "") {
    // Begun as an explicit array, because a default json value would be sent as null for a record
    // without changes.
    nlohmann::json list = nlohmann::json::array();
    for (const char* change : changes)
        list.push_back({{"ChangeText", change}});
    return {{"ChangedBy", by}, {"CreatedOn", createdOn}, {"Changes", list}, {"Description", description}};
}

class LogScreenTest : public NotesScreensTest {
protected:
    // The reply is registered before the screen opens, since opening may start the load. Screen is
    // set here too, and Loaded, Cell and Texts all read through it.
    JobvaneLogViewController* OpenLog(const nlohmann::json& records) {
        Server.On("GET", LogPath, Response::Json(records.dump()));
        Screen = Open<JobvaneLogViewController>(iOS::Settings::JobvaneLogViewControllerId, {{"JobvaneId", 7}});
        return Screen;
    }
    // The count must match exactly, so a request sent twice fails as surely as one not sent. The
    // screen is waited for only once the count fits.
    bool Loaded(size_t times = 1) { return Requests("GET", LogPath).size() == times && WaitUntilIdle(Screen); }
    JobvaneLogTableViewCell* Cell(int row) const {
        // Scrolls first, so that the row is on display when its cell is asked for; a row far down
        // a long list may have none before.
        Screen->LogTableView()->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::None, false);
        return qobject_cast<JobvaneLogTableViewCell*>(Screen->LogTableView()->CellForRow({0, row}));
    }
    QStringList Texts() const {
        QStringList texts;
        for (int row = 0; row < Screen->LogTableView()->NumberOfRowsInSection(0); ++row)
            texts << Cell(row)->DescriptionLabel()->Text();
        return texts;
    }

    JobvaneLogViewController* Screen = nullptr;
};

} // namespace

// The first record has three changes and fills rows 0 to 2, repeating its author and time; the
// second has none, so its description fills row 3.
TEST_F(LogScreenTest, OneRowPerChangeOrTheDescriptionInTheBackEndsOrder) {
    ASSERT_NE(OpenLog(nlohmann::json::array(
                  {Record("Sam Rivers", "2025-03-06T09:00:00", {"Status: Open", "Priority: High", "Unit: 4B"}),
                   Record("Alex Chen", "2025-03-05T14:30:00", {}, "Work order created")})),
              nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    EXPECT_EQ(Texts(), (QStringList{"Status: Open", "Priority: High", "Unit: 4B", "Work order created"}));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(row)->ByLabel()->text(), "Sam Rivers");
        EXPECT_EQ(Cell(row)->TimeLabel()->text(), "Mar 6, 2025 at 9:00 AM");
    }
    EXPECT_EQ(Cell(3)->ByLabel()->text(), "Alex Chen");
    EXPECT_TRUE(Screen->LogTableView()->isVisible());
}

TEST_F(LogScreenTest, AnEmptyLogHidesTheTable) {
    ASSERT_NE(OpenLog(nlohmann::json::array()), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    EXPECT_FALSE(Screen->LogTableView()->isVisible());
}

// The back-end's 14:30 is read as UTC: plus 5:30 gives 8:00 PM and minus 8 gives 6:30 AM, still on
// March 5.
TEST_F(LogScreenTest, AnotherTimeZoneShiftsTheRowsClock) {
    for (const auto& [zone, time] :
         {std::pair{"UTC+00:00", "Mar 5, 2025 at 2:30 PM"}, std::pair{"UTC+05:30", "Mar 5, 2025 at 8:00 PM"},
          std::pair{"UTC-08:00", "Mar 5, 2025 at 6:30 AM"}}) {
        // Each pass opens a new screen and Loaded() expects one request in all, so the earlier
        // pass's must be forgotten.
        Server.ClearRequests();
        Settings().SetTimeZone(zone);
        ASSERT_NE(OpenLog(nlohmann::json::array({Record("Sam Rivers", "2025-03-05T14:30:00", {"Status: Open"})})),
                  nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
        EXPECT_EQ(Cell(0)->TimeLabel()->text(), time) << zone;
        Tap(Screen->BackButton());
    }
}

TEST_F(LogScreenTest, ColouredHtmlKeepsItsColourAndUnderlineInTheRowFont) {
    ASSERT_NE(OpenLog(nlohmann::json::array(
                  {Record("Sam Rivers", "2025-03-05T14:30:00",
                          {"<span style=\"color:#c52227\"><b style=\"font-size:40px\">Status</b></span> "
                           "changed to <u>Closed</u>"})})),
              nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    auto* label = Cell(0)->DescriptionLabel();
    EXPECT_EQ(label->Text(), "Status changed to Closed");
    const auto& text = label->GetAttributedText();
    // This red already has about 5.8:1 on white, so it is expected back unchanged rather than
    // darkened.
    EXPECT_EQ(text.ForegroundColorAt(0), QColor("#c52227"));
    EXPECT_FALSE(text.IsUnderlinedAt(0));
    EXPECT_TRUE(text.IsUnderlinedAt(int(label->Text().indexOf("Closed"))));
    EXPECT_EQ(label->font(), iOS::Helpers::UiHelper::FontFace1(iOS::Settings::LogRowTextFontSize))
        << "bold and enlarged HTML shows in the row's own font";
}

// The change log is the back-end's HTML: an image it names, on a server or on this device, is never fetched.
TEST_F(LogScreenTest, AnImageInTheHtmlLoadsNothing) {
    // Atomic, as the handler may run on another thread than the test.
    std::atomic<int> fetched = 0;
    Server.OnRaw("GET", "/images/pixel.png", [&](const Standin::RecordedRequest&) {
        ++fetched;
        return Response::Text("", 404);
    });
    QFile local(Folder.filePath("pixel.png"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write("not really a picture");
    local.close();
    const std::string remote = "<img src=\"" + Server.Origin() + "/images/pixel.png\">";
    const std::string file = "<img src=\"" + QUrl::fromLocalFile(local.fileName()).toString().toStdString() + "\">";
    const std::string change = "Photo " + remote + " and " + file + " added";
    ASSERT_NE(OpenLog(nlohmann::json::array({Record("Sam Rivers", "2025-03-05T14:30:00", {change.c_str()})})), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    // Each image leaves nothing behind, so the spaces on both sides of it meet: two after "Photo",
    // two after "and".
    EXPECT_EQ(Cell(0)->DescriptionLabel()->Text(), "Photo  and  added");
    // The condition is never true, so this is a plain wait of 200 ms for a late request; without
    // it the count could be read too early.
    WaitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(fetched, 0);
}

TEST_F(LogScreenTest, AFailedLoadRetriedShowsEachRowOnce) {
    Server.On("GET", LogPath, Response::Text("down", 500));
    // Opened directly, because OpenLog would register a good reply over the failing one.
    Screen = Open<JobvaneLogViewController>(iOS::Settings::JobvaneLogViewControllerId, {{"JobvaneId", 7}});
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->ErrorView()); }));
    Server.On(
        "GET", LogPath,
        Response::Json(nlohmann::json::array({Record("Sam Rivers", "2025-03-05T14:30:00", {"Status: Open"})}).dump()));
    TapRetry(Screen->ErrorView());
    // Two requests: the failed one and the retry.
    ASSERT_TRUE(WaitUntil([&] { return Loaded(2); }));
    EXPECT_EQ(Texts(), QStringList{"Status: Open"});
}

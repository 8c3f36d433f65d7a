// The notes screen of a work order and of a directory entry, against the stand-in back-end.
#include "core/CoreSettings.h"
#include "ios/TableSource/JobvaneNotesTableViewCell.h"
#include "ios/ViewControllers/EditNotesViewController.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/app/Helpers/UiHelper.h"
#include "platform/TableView.h"
#include "tests/ios/NotesTestSupport.h"

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::TableSource::JobvaneNotesTableViewCell;
using iOS::ViewControllers::EditNotesViewController;
using iOS::ViewControllers::JobvaneNotesViewController;
using Standin::Response;

namespace {

// Each test opens the notes screen with canned server answers, acts on its widgets as a user
// would, then checks both what the screen shows and which requests the server recorded. A mode
// bundles the parent id, the two paths and the expected body, so one test can run against work
// orders and directory entries alike. Opening the screen starts the list load, so answers are set
// before the push, and a test that expects a changed list replaces the GET answer before the
// action that reloads it. The opened screen is kept in the fixture, where the cell, tap and typing
// helpers find it.
struct Mode {
    bool Jobvane;
    int ParentId;
    std::string ListPath;
    const char* AddPath;
    nlohmann::json AddedBody; // the text "Pipe fixed"
};

// The id is a number as a screen property but text in the posted body, hence 7 here and "7" there.
const Mode WorkOrderMode{true,
                         7,
                         std::string(Core::Settings::JobvaneNotesPath) + "7",
                         Core::Settings::AddNotePath,
                         {{"JobvaneId", "7"}, {"Note", "Pipe fixed"}}};
const Mode DirectoryMode{false,
                         9,
                         std::string(Core::Settings::EntryNotesPath) + "9",
                         Core::Settings::AddEntryNotePath,
                         {{"DirectoryEntryId", "9"}, {"Note", "Pipe fixed"}}};

// The creation time is fixed, so the time a row shows can be checked as an exact string.
std::string Note(int id, const QString& text, const char* by = "Sam Rivers") {
    return nlohmann::json{
        {"Id", id}, {"Text", text.toStdString()}, {"CreatedBy", by}, {"CreatedOn", "2025-03-05T14:30:00"}}
        .dump();
}
std::string List(std::initializer_list<std::string> notes) {
    std::string list = "[";
    // A size of 1 means only the bracket is there, so the comma comes before the second and later
    // notes; with no notes the result is "[]".
    for (const auto& note : notes)
        list += (list.size() > 1 ? "," : "") + note;
    return list + "]";
}

class NotesScreenTest : public NotesScreensTest {
protected:
    // Returns null if the storyboard gives no such screen, so callers assert on the result before
    // they use Screen. The POST answer is set here too, which leaves tests that add a note free to
    // override it afterwards.
    JobvaneNotesViewController* OpenNotes(const Mode& mode, const std::string& list) {
        Server.On("GET", mode.ListPath, Response::Json(list));
        Server.On("POST", mode.AddPath, Response::Json("\"ok\""));
        Screen = Open<JobvaneNotesViewController>(iOS::Settings::JobvaneNotesViewControllerId,
                                                  {{"ParentId", mode.ParentId}, {"IsJobvaneNotes", mode.Jobvane}});
        return Screen;
    }
    // Counts list requests since the last ClearRequests, failed ones included, so 2 means the
    // first load plus one reload. The match is exact: a surplus request already recorded makes it
    // false.
    bool LoadedTimes(const Mode& mode, size_t times) {
        return Requests("GET", mode.ListPath).size() == times && WaitUntilIdle(Screen);
    }
    // Null when the row has no cell of this type. Tests look the cell up again for each check
    // rather than hold one across a reload.
    JobvaneNotesTableViewCell* Cell(int row) const {
        return qobject_cast<JobvaneNotesTableViewCell*>(Screen->NotesTableView()->CellForRow({0, row}));
    }
    // A finger on the character of the row's note text.
    void TapCharacter(int row, int index) {
        auto* label = Cell(row)->NotesLabel();
        // The index counts characters of the text on display, marker included, not those of the
        // stored note.
        QTest::mouseClick(label, Qt::LeftButton, {}, label->CharacterRect(index).center().toPoint());
    }
    void AddNote(const QString& text) {
        TypeText(Screen->NoteTextView(), text);
        Tap(Screen->AddNoteButton());
    }

    JobvaneNotesViewController* Screen = nullptr;
};

// The pair sits on either side of the limit: exactly 60 characters, and 59 + 2 = 61.
const QString Sixty = QString(60, 'x');
const QString SixtyOne = QString(59, 'y') + "zz";

} // namespace

TEST_F(NotesScreenTest, EachModeLoadsAndAddsThroughItsOwnServiceAndReloads) {
    for (const Mode* mode : {&WorkOrderMode, &DirectoryMode}) {
        SCOPED_TRACE(mode->Jobvane ? "work order" : "directory");
        Server.ClearRequests();
        ASSERT_NE(OpenNotes(*mode, List({Note(1, "Pipe leaking")})), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(*mode, 1); }));
        EXPECT_EQ(Screen->CountLabel()->text(), "Total 1 note");
        ASSERT_NE(Cell(0), nullptr);
        EXPECT_EQ(Cell(0)->CreatedBy(), "By Sam Rivers");
        // 14:30 stays 2:30 PM because the fixture sets the time zone to UTC+00:00.
        EXPECT_EQ(Cell(0)->Time(), "03/05/2025 02:30 PM");
        EXPECT_EQ(Cell(0)->NotesLabel()->Text(), "Pipe leaking");

        Server.On("GET", mode->ListPath, Response::Json(List({Note(1, "Pipe leaking"), Note(2, "Pipe fixed")})));
        // The spaces are typed into the box, yet the expected body holds the bare text: the note
        // is trimmed before it is sent.
        AddNote("  Pipe fixed  ");
        ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(*mode, 2); }));
        const auto added = Requests("POST", mode->AddPath);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(Body(added[0]), mode->AddedBody);
        EXPECT_EQ(Screen->CountLabel()->text(), "Total 2 notes");
        EXPECT_EQ(Cell(1)->NotesLabel()->Text(), "Pipe fixed");
        EXPECT_TRUE(Screen->ShowsPlaceholder()) << "the box is ready for the next note";
        Tap(Screen->BackButton());
        ASSERT_TRUE(BackBelow());
    }
}

TEST_F(NotesScreenTest, TheCountTakesTheSingularForOneNoteOnlyAndAnEmptyListHidesTheTable) {
    struct Case {
        std::string List;
        QString Count;
        bool TableShown;
    };
    std::optional<int> countTop;
    for (const Case& c : {Case{"[]", "Total 0 notes", false}, Case{List({Note(1, "a")}), "Total 1 note", true},
                          Case{List({Note(1, "a"), Note(2, "b")}), "Total 2 notes", true}}) {
        // All three cases load the same path, so without this the second case would count two
        // loads and never match 1.
        Server.ClearRequests();
        ASSERT_NE(OpenNotes(WorkOrderMode, c.List), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 1); }));
        EXPECT_EQ(Screen->CountLabel()->text(), c.Count);
        EXPECT_EQ(Screen->NotesTableView()->isVisible(), c.TableShown) << c.Count.toStdString();
        // Applies any pending layout at once, so the positions below are measured after the table
        // was shown or hidden.
        Screen->View()->layout()->activate();
        // The count stays under the bar, with a list below it or none.
        const int top = Screen->CountLabel()->mapTo(Screen->View(), QPoint()).y();
        // The empty list runs first and sets the reference; the two cases with a table must match
        // it.
        if (!countTop) countTop = top;
        EXPECT_EQ(top, *countTop) << c.Count.toStdString();
        // The label keeps its natural height instead of stretching into the room a hidden table
        // leaves.
        EXPECT_EQ(Screen->CountLabel()->height(), Screen->CountLabel()->sizeHint().height()) << c.Count.toStdString();
        Tap(Screen->BackButton());
    }
}

TEST_F(NotesScreenTest, WorkOrderNotesOverSixtyCharactersAreCutAndExpandOnTheMarker) {
    ASSERT_NE(OpenNotes(WorkOrderMode, List({Note(1, Sixty), Note(2, SixtyOne)})), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 1); }));
    EXPECT_EQ(Cell(0)->NotesLabel()->Text(), Sixty) << "60 characters are shown whole";
    EXPECT_FALSE(Cell(0)->NotesLabel()->IsTapEnabled());

    // 51 characters of the note plus the 9 of the marker make 60, so the marker covers indexes 51
    // to 59.
    const QString cut = SixtyOne.left(51) + "Read more";
    EXPECT_EQ(Cell(1)->NotesLabel()->Text(), cut);
    EXPECT_EQ(Cell(1)->NotesLabel()->GetAttributedText().ForegroundColorAt(51),
              iOS::Helpers::UiHelper::LinkBlueColor());
    TapCharacter(1, 10);
    EXPECT_EQ(Cell(1)->NotesLabel()->Text(), cut) << "a tap beside the marker changes nothing";
    // Index 55 lies inside the marker, while 10 above lies in the note's own text.
    TapCharacter(1, 55);
    EXPECT_EQ(Cell(1)->NotesLabel()->Text(), SixtyOne + "Show less");
    EXPECT_TRUE(Screen->Notes().at(1)->IsExpanded());
    // Expanded, the marker follows the whole note at indexes 61 to 69, so 61 + 4 = 65 hits it.
    TapCharacter(1, SixtyOne.size() + 4);
    EXPECT_EQ(Cell(1)->NotesLabel()->Text(), cut);

    // An expanded row is cut again once the list reloads (as after an add).
    TapCharacter(1, 55);
    AddNote("Pipe fixed");
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 2); }));
    EXPECT_EQ(Cell(1)->NotesLabel()->Text(), cut);
}

TEST_F(NotesScreenTest, DirectoryNotesAreNeverCut) {
    ASSERT_NE(OpenNotes(DirectoryMode, List({Note(1, SixtyOne)})), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(DirectoryMode, 1); }));
    EXPECT_EQ(Cell(0)->NotesLabel()->Text(), SixtyOne);
    EXPECT_FALSE(Cell(0)->NotesLabel()->IsTapEnabled());
}

TEST_F(NotesScreenTest, OnlyTheDirectorysBoxStopsBelowThreeHundredCharacters) {
    for (const Mode* mode : {&WorkOrderMode, &DirectoryMode}) {
        ASSERT_NE(OpenNotes(*mode, "[]"), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return WaitUntilIdle(Screen) && Screen->CountLabel()->text() != ""; }));
        auto* box = Screen->NoteTextView();
        // Only the last three characters are typed, so they pass through the box's key handling.
        // From 298, the directory's box takes "b" and stops at 299; the work order's takes all
        // three and reaches 301.
        box->setPlainText(QString(298, 'a'));
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, "bcd");
        EXPECT_EQ(box->toPlainText().size(), mode->Jobvane ? 301 : 299);
        Tap(Screen->BackButton());
    }
}

TEST_F(NotesScreenTest, AnUntouchedOrBlankBoxIsRefusedWithoutARequest) {
    ASSERT_NE(OpenNotes(WorkOrderMode, "[]"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 1); }));
    // The untouched box and the box of blanks are refused with different messages, so each is
    // checked on its own.
    Tap(Screen->AddNoteButton());
    EXPECT_EQ(AnswerAlert(), iOS::Settings::NoteMissingMessage);
    AddNote("   ");
    EXPECT_EQ(AnswerAlert(), Core::Settings::Required5Message);
    EXPECT_TRUE(Requests("POST", Core::Settings::AddNotePath).empty());
}

TEST_F(NotesScreenTest, ANoteAddedWithoutConnectionGoesOutOnTheRetry) {
    ASSERT_NE(OpenNotes(WorkOrderMode, "[]"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 1); }));
    // The host goes away only after the first load, so the add is what meets the missing
    // connection.
    MakeHostUnreachable();
    AddNote("Pipe fixed");
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->NoInternetView()); }));
    MakeHostReachable();
    TapRetry(Screen->NoInternetView());
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 2); }));
    const auto added = Requests("POST", Core::Settings::AddNotePath);
    // The offline attempt never reached the server, so the one recorded request is the retry's.
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(Body(added[0]), WorkOrderMode.AddedBody);
}

// A stale load flag once made the retry of a failed add reload the list instead of sending the note.
TEST_F(NotesScreenTest, TheRetryAfterAFailedAddSendsTheNoteAgain) {
    ASSERT_NE(OpenNotes(WorkOrderMode, "[]"), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 1); }));
    Server.On("POST", Core::Settings::AddNotePath, Response::Text("down", 500));
    AddNote("Pipe fixed");
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->ErrorView()); }));
    // The text must survive the failure, since the user may still want to change or resend it.
    EXPECT_EQ(Screen->NoteTextView()->toPlainText(), "Pipe fixed");
    Server.On("POST", Core::Settings::AddNotePath, Response::Json("\"ok\""));
    TapRetry(Screen->ErrorView());
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 2); }));
    // The refused request was recorded as well, so the failed add and its repeat make two.
    EXPECT_EQ(Requests("POST", Core::Settings::AddNotePath).size(), 2u);
    EXPECT_TRUE(Screen->ShowsPlaceholder());
}

TEST_F(NotesScreenTest, AFailedLoadIsRetriedAsALoad) {
    // The screen is opened directly because OpenNotes would register a good list answer over this
    // failure.
    Server.On("GET", WorkOrderMode.ListPath, Response::Text("down", 500));
    Screen = Open<JobvaneNotesViewController>(iOS::Settings::JobvaneNotesViewControllerId,
                                              {{"ParentId", 7}, {"IsJobvaneNotes", true}});
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->ErrorView()); }));
    Server.On("GET", WorkOrderMode.ListPath, Response::Json(List({Note(1, "Pipe leaking")})));
    TapRetry(Screen->ErrorView());
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 2); }));
    EXPECT_EQ(Screen->CountLabel()->text(), "Total 1 note");
    EXPECT_TRUE(Requests("POST", Core::Settings::AddNotePath).empty());
}

TEST_F(NotesScreenTest, EditOpensTheRowsNoteAndASavedEditShowsOnTheReloadedList) {
    // Ids 11 and 12 differ from the row numbers, so passing on the row instead of the note's id
    // would show.
    ASSERT_NE(OpenNotes(WorkOrderMode, List({Note(11, "Pipe leaking"), Note(12, "Tap dripping")})), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 1); }));
    Server.On("GET", Path(Core::Settings::JobvaneNotePath, 12),
              Response::Json(R"({"Id":12,"Text":"Tap dripping","CreatedOn":"2025-03-05T14:30:00","ModifiedOn":null})"));
    Server.On("POST", Core::Settings::EditNotePath, Response::Json("\"ok\""));
    Tap(Cell(1)->EditNote());
    auto* edit = WaitForTop<EditNotesViewController>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->NoteId(), 12);
    EXPECT_EQ(edit->ParentId(), 7);
    EXPECT_TRUE(edit->IsJobvaneNotes());
    // The edit screen fetches the note itself; typing before that answer is in could be
    // overwritten by it.
    ASSERT_TRUE(WaitUntil([&] { return edit->NoteTextView()->toPlainText() == "Tap dripping"; }));

    Server.On("GET", WorkOrderMode.ListPath,
              Response::Json(List({Note(11, "Pipe leaking"), Note(12, "Tap fixed, washer replaced")})));
    TypeText(edit->NoteTextView(), "Tap fixed, washer replaced");
    Tap(edit->SaveButton());
    // Waits for the same screen object to be on top again, not a new one, and for its second list
    // load.
    ASSERT_TRUE(
        WaitUntil([&] { return Top<JobvaneNotesViewController>() == Screen && LoadedTimes(WorkOrderMode, 2); }));
    EXPECT_EQ(Cell(1)->NotesLabel()->Text(), "Tap fixed, washer replaced");
    EXPECT_EQ(Body(Requests("POST", Core::Settings::EditNotePath).at(0)),
              nlohmann::json({{"NoteId", "12"}, {"Note", "Tap fixed, washer replaced"}, {"ParentJobvaneId", "7"}}));
}

// Beyond opening and loading, this checks no appearance: the pictures are for looking at, and
// SaveLook does nothing without its folder variable.
TEST_F(NotesScreenTest, Look) {
    ASSERT_NE(OpenNotes(WorkOrderMode,
                        List({Note(1, "Water is dripping from the ceiling tile above the second sink in room 4."),
                              Note(2, "Plumber booked for Thursday morning.", "Alex Chen"),
                              Note(3, "Shut-off valve closed.")})),
              nullptr);
    ASSERT_TRUE(WaitUntil([&] { return LoadedTimes(WorkOrderMode, 1); }));
    SaveLook("notes");
    // The first note has 72 characters and is therefore cut, so index 55 falls on its marker and
    // expands it.
    TapCharacter(0, 55);
    SaveLook("notes-expanded");
}

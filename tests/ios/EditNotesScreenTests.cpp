// The edit-note screen in both its modes, against the stand-in back-end.
#include "core/CoreSettings.h"
#include "ios/ViewControllers/EditNotesViewController.h"
#include "ios/Views/NoteTextView.h"
#include "tests/ios/NotesTestSupport.h"

#include <QClipboard>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::EditNotesViewController;
using Standin::Response;

namespace {

// What differs between the two kinds of note: the flag handed to the screen, the two service paths
// and the body a save must send. The tests take everything else from the shared fixture, so one
// test body can run for both.
struct Mode {
    bool Jobvane;
    const char* LoadPath;
    const char* SavePath;
    nlohmann::json SavedBody; // for note 31 of parent 7 with the text "Pipe fixed"
};

// The ids are expected as JSON strings although the screen is opened with the numbers 31 and 7.
const Mode WorkOrderMode{true,
                         Core::Settings::JobvaneNotePath,
                         Core::Settings::EditNotePath,
                         {{"NoteId", "31"}, {"Note", "Pipe fixed"}, {"ParentJobvaneId", "7"}}};
// The text goes under another key here and the parent's id is not sent.
const Mode DirectoryMode{false,
                         Core::Settings::EntryNotePath,
                         Core::Settings::EditEntryNotePath,
                         {{"NoteId", "31"}, {"NoteText", "Pipe fixed"}}};

class EditNotesScreenTest : public NotesScreensTest {
protected:
    // Both answers are registered before the screen opens, because opening it starts the load. The
    // load runs on after this returns, so a test waits for the text or a label before it types.
    EditNotesViewController* OpenNote(const Mode& mode, const std::string& noteJson) {
        Server.On("GET", Path(mode.LoadPath, 31), Response::Json(noteJson));
        Server.On("POST", mode.SavePath, Response::Json("\"ok\""));
        Screen = Open<EditNotesViewController>(iOS::Settings::EditNotesViewControllerId,
                                               {{"NoteId", 31}, {"ParentId", 7}, {"IsJobvaneNotes", mode.Jobvane}});
        return Screen;
    }
    // The modification time is spliced in as raw JSON just after the opening brace, so a caller
    // passes either the bare word null or a date that brings its own quotes. The default gives
    // {"ModifiedOn":null,"CreatedOn":...}.
    static std::string NoteJson(const QString& text, const char* modifiedOn = "null") {
        return nlohmann::json{{"Id", 31}, {"Text", text.toStdString()}, {"CreatedOn", "2025-03-05T14:30:00"}}
            .dump()
            .insert(1, std::string("\"ModifiedOn\":") + modifiedOn + ",");
    }
    EditNotesViewController* Screen = nullptr;
};

} // namespace

TEST_F(EditNotesScreenTest, LoadsTheNoteInTheUsersZoneAndSavesTheTrimmedTextToTheModesService) {
    for (const Mode* mode : {&WorkOrderMode, &DirectoryMode}) {
        SCOPED_TRACE(mode->Jobvane ? "work order" : "directory");
        Server.ClearRequests();
        // Set before the screen opens, so that the load already formats its times in this zone.
        Settings().SetTimeZone(QStringLiteral("UTC+02:00"));
        ASSERT_NE(OpenNote(*mode, NoteJson("Pipe leaking", "\"2025-03-06T09:05:00Z\"")), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return Screen->NoteTextView()->toPlainText() == "Pipe leaking"; }));
        // A time without a suffix is read as UTC just like one ending in Z: 14:30 plus two hours
        // is 04:30 PM, and 09:05Z becomes 11:05 AM below.
        EXPECT_EQ(Screen->CreatedOnLabel()->text(), "03/05/2025 04:30 PM");
        EXPECT_EQ(Screen->LastModifiedLabel()->text(), "03/06/2025 11:05 AM");

        TypeText(Screen->NoteTextView(), "  Pipe fixed \n");
        Tap(Screen->SaveButton());
        ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
        const auto saves = Requests("POST", mode->SavePath);
        ASSERT_EQ(saves.size(), 1u);
        // The whole body is compared, so a missing or extra key, an id sent as a number or an
        // untrimmed text fails here.
        EXPECT_EQ(Body(saves[0]), mode->SavedBody);
    }
}

TEST_F(EditNotesScreenTest, ANeverModifiedNoteShowsItsCreationTimeAsLastModified) {
    ASSERT_NE(OpenNote(WorkOrderMode, NoteJson("Pipe leaking")), nullptr);
    // Two labels that are still empty would also be equal, so the comparison has to wait for the
    // load.
    ASSERT_TRUE(WaitUntil([&] { return !Screen->LastModifiedLabel()->text().isEmpty(); }));
    EXPECT_EQ(Screen->LastModifiedLabel()->text(), Screen->CreatedOnLabel()->text());
}

TEST_F(EditNotesScreenTest, AnEmptyNoteIsRefusedWithoutARequest) {
    ASSERT_NE(OpenNote(WorkOrderMode, NoteJson("Pipe leaking")), nullptr);
    // Typing starts only after the load has filled the box; otherwise the arriving note could
    // replace the typed text.
    ASSERT_TRUE(WaitUntil([&] { return !Screen->NoteTextView()->toPlainText().isEmpty(); }));
    // Covers both an empty text and one that is empty only once trimmed.
    for (const QString& text : {QString(), QStringLiteral("   \n ")}) {
        TypeText(Screen->NoteTextView(), text);
        Tap(Screen->SaveButton());
        EXPECT_EQ(AnswerAlert(), Core::Settings::Required5Message);
    }
    EXPECT_TRUE(Requests("POST", Core::Settings::EditNotePath).empty());
    EXPECT_FALSE(BackBelow());
}

TEST_F(EditNotesScreenTest, ASaveWithoutConnectionIsCheckedAndSentByTheRetry) {
    ASSERT_NE(OpenNote(WorkOrderMode, NoteJson("Pipe leaking")), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !Screen->NoteTextView()->toPlainText().isEmpty(); }));
    // Emptied before the connection went: the retry runs the check and sends nothing.
    TypeText(Screen->NoteTextView(), " ");
    MakeHostUnreachable();
    Tap(Screen->SaveButton());
    // Checked without waiting: the missing connection is noticed during the tap itself, before the
    // text is looked at, since no alert about the blank note comes first.
    ASSERT_TRUE(Showing(Screen->NoInternetView()));
    MakeHostReachable();
    TapRetry(Screen->NoInternetView());
    EXPECT_EQ(AnswerAlert(), Core::Settings::Required5Message);
    EXPECT_TRUE(Requests("POST", Core::Settings::EditNotePath).empty());

    TypeText(Screen->NoteTextView(), "Pipe fixed");
    MakeHostUnreachable();
    Tap(Screen->SaveButton());
    ASSERT_TRUE(Showing(Screen->NoInternetView()));
    MakeHostReachable();
    TapRetry(Screen->NoInternetView());
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    // One save over both halves: the blank text was stopped by the check, and the second retry
    // sent the write once.
    ASSERT_EQ(Requests("POST", Core::Settings::EditNotePath).size(), 1u);
    // Still the single load from opening, so neither retry fetched the note again and overwrote
    // the typed text.
    EXPECT_EQ(Requests("GET", Path(Core::Settings::JobvaneNotePath, 31)).size(), 1u);
}

TEST_F(EditNotesScreenTest, AFailedLoadIsRetriedAsALoadAndAFailedSaveAsASave) {
    Server.On("GET", Path(Core::Settings::JobvaneNotePath, 31), Response::Text("down", 500));
    // Opened directly because OpenNote would register a successful load over the failing answer.
    Screen = Open<EditNotesViewController>(iOS::Settings::EditNotesViewControllerId,
                                           {{"NoteId", 31}, {"ParentId", 7}, {"IsJobvaneNotes", true}});
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->ErrorView()); }));
    Server.On("GET", Path(Core::Settings::JobvaneNotePath, 31), Response::Json(NoteJson("Pipe leaking")));
    TapRetry(Screen->ErrorView());
    ASSERT_TRUE(WaitUntil([&] { return Screen->NoteTextView()->toPlainText() == "Pipe leaking"; }));
    EXPECT_TRUE(Requests("POST", Core::Settings::EditNotePath).empty()) << "the retry of a load sends nothing";

    Server.On("POST", Core::Settings::EditNotePath, Response::Text("down", 500));
    TypeText(Screen->NoteTextView(), "Pipe fixed");
    Tap(Screen->SaveButton());
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->ErrorView()); }));
    // A failed save leaves the typed text in the box, which is what the retry then sends.
    EXPECT_EQ(Screen->NoteTextView()->toPlainText(), "Pipe fixed");
    Server.On("POST", Core::Settings::EditNotePath, Response::Json("\"ok\""));
    TapRetry(Screen->ErrorView());
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    // The failed save and its retry make two.
    EXPECT_EQ(Requests("POST", Core::Settings::EditNotePath).size(), 2u);
    // The failed load and its retry make two; a save retried as a load would make three.
    EXPECT_EQ(Requests("GET", Path(Core::Settings::JobvaneNotePath, 31)).size(), 2u);
}

TEST_F(EditNotesScreenTest, BackClosesWithoutARequest) {
    ASSERT_NE(OpenNote(WorkOrderMode, NoteJson("Pipe leaking")), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !Screen->NoteTextView()->toPlainText().isEmpty(); }));
    Tap(Screen->BackButton());
    EXPECT_TRUE(BackBelow());
    // The one request is the load, counted over all paths, so closing sends nothing to any
    // service.
    EXPECT_EQ(Server.RequestCount(), 1u);
}

// Directory notes stay under 300 characters as typed, yet a longer note that the back-end already
// holds can be shortened (the limit once refused every change to it, deletions included).
TEST_F(EditNotesScreenTest, DirectoryNotesStayUnderTheLimitYetALongerLoadedNoteCanBeShortened) {
    // Loading is not held to the limit: all 301 characters must arrive before the edits below mean
    // anything.
    ASSERT_NE(OpenNote(DirectoryMode, NoteJson(QString(301, 'a'))), nullptr);
    auto* box = Screen->NoteTextView();
    ASSERT_TRUE(WaitUntil([&] { return box->toPlainText().size() == 301; }));
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->toPlainText().size(), 300) << "a deletion shortens the long note";
    // At 300 the note is still over what may be typed, so growing to 301 is refused while
    // shrinking was allowed.
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_EQ(box->toPlainText().size(), 300) << "a change that makes it longer is refused";
    box->moveCursor(QTextCursor::Start, QTextCursor::KeepAnchor);
    box->moveCursor(QTextCursor::End);
    // Moving to the end drops the full selection made before, then one step left selects just the
    // last character. Typing over it keeps 300 characters, which passes because the text grows no
    // longer.
    box->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    QTest::keyClick(box, Qt::Key_B);
    EXPECT_TRUE(box->toPlainText().endsWith('b')) << "replacing one character by one keeps the length";
    EXPECT_EQ(box->toPlainText().size(), 300);

    box->setPlainText(QString(298, 'a'));
    box->moveCursor(QTextCursor::End);
    // From 298 the b makes 299 and goes in; the c would make 300 and is dropped.
    QTest::keyClicks(box, "bc");
    EXPECT_EQ(box->toPlainText().size(), 299) << "the 300th character is refused";
    // A paste that would reach the limit is refused whole; one that stays below goes in.
    box->setPlainText(QString(290, 'a'));
    // setPlainText leaves the cursor at the start, so it is moved to append the paste.
    box->moveCursor(QTextCursor::End);
    // 290 plus 10 would be exactly 300, and no part of it is inserted.
    QApplication::clipboard()->setText(QString(10, 'p'));
    box->paste();
    EXPECT_EQ(box->toPlainText().size(), 290);
    // 290 plus 9 is 299, the longest text that still fits.
    QApplication::clipboard()->setText(QString(9, 'p'));
    box->paste();
    EXPECT_EQ(box->toPlainText().size(), 299);
}

TEST_F(EditNotesScreenTest, WorkOrderNotesHaveNoLengthLimit) {
    ASSERT_NE(OpenNote(WorkOrderMode, NoteJson(QString(299, 'a'))), nullptr);
    auto* box = Screen->NoteTextView();
    ASSERT_TRUE(WaitUntil([&] { return box->toPlainText().size() == 299; }));
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    // Starts at 299, where a directory note would take no more, and all three keys go in: 299 plus
    // 3 is 302.
    QTest::keyClicks(box, "bcd");
    EXPECT_EQ(box->toPlainText().size(), 302);
}

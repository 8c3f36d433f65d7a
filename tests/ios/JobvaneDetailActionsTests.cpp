// What a user does on the work-order detail: status and priority through their option cards (a note
// first for the on-hold status), reopening, sub-tasks, photos, and the failures of each.
#include "core/payloads/ChangeStatusPayload.h"
#include "ios/TableSource/SubTaskTableViewCell.h"
#include "ios/Views/AddEditSubtaskPopUpView.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/PopUpTextView.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Views/AddMediaView.h"
#include "platform/ImagePicker.h"
#include "platform/PopUpOverlay.h"
#include "tests/ios/JobvaneDetailTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::TableSource::SubTaskTableViewCell;
using iOS::ViewControllers::JobvaneDetailViewController;

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

class JobvaneDetailActionsTest : public JobvaneDetailTest {
public:
    // Answers the choices of the open card in child order, or an empty list when no card is open.
    // A choice is known by its "tag" property, so a button without one doesn't shift the indexes
    // the tests use.
    QList<QPushButton*> Options(JobvaneDetailViewController* screen) {
        QList<QPushButton*> options;
        if (!screen->OptionsOverlay()) return options;
        for (auto* button : screen->OptionsOverlay()->findChildren<QPushButton*>())
            if (button->property("tag").isValid()) options.append(button);
        return options;
    }
    // The row's cell, scrolled into view as a finger would first.
    static SubTaskTableViewCell* Row(JobvaneDetailViewController* screen, int row) {
        auto* table = screen->JobvaneSubtaskTableView();
        // The scroll is not animated, so the cell lookup right after it already sees the final
        // position.
        table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Middle, false);
        auto* cell = qobject_cast<SubTaskTableViewCell*>(table->CellForRow({0, row}));
        // gtest's ASSERT macros can't be used in a function that returns a value, so a missing
        // cell is reported here and null goes back to the caller.
        EXPECT_NE(cell, nullptr) << "row " << row;
        return cell;
    }
};

TEST_F(JobvaneDetailActionsTest, OptionCardsOfferTheOtherValuesAndAChoiceSendsItAndReloads) {
    Serve(SampleDetail()); // status 2, priority 3
    Server.On("POST", Core::Settings::StatusPath, Standin::Response::Json("\"ok\""));
    Server.On("POST", Core::Settings::PriorityPath, Standin::Response::Json("\"ok\""));
    auto* screen = Open();
    screen->ShowStatusPopUp();
    auto options = Options(screen);
    // The current value is left out: with status 2 shown, three of the four remain, in the order
    // 1, 3, 4.
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[0]->text(), "Open");
    EXPECT_EQ(options[1]->text(), "On Hold");
    EXPECT_EQ(options[2]->text(), "Closed");
    // Opening the screen has already loaded everything once. Without this the count of unit reads
    // would be met at once and Requests()[0] would not be the status change.
    Server.ClearRequests();
    Tap(options[2]);
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", UnitsPath()) == 1; }));
    WaitUntilIdle(screen);
    // The exact list also proves the order: the reload starts after the status was sent, so the
    // screen can't show the value from before the change.
    const std::vector<std::string> sent{"POST " + std::string(Core::Settings::StatusPath), "GET " + DetailPath(),
                                        "GET " + SubtasksPath(), "GET " + UnitsPath()};
    EXPECT_EQ(Paths(), sent);
    // The last option, Closed, goes up as its number, 4, and not as its text or its index 2.
    EXPECT_EQ(BodyOf(Server.Requests()[0])["Status"].toInt(), 4);

    screen->ShowPriorityPopUp();
    // The earlier pointers belong to the status card, so the options are read again from the card
    // now open. Priority 3 is current, which leaves 1 and 2.
    options = Options(screen);
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0]->text(), "Low");
    EXPECT_EQ(options[1]->text(), "Medium");
    // The log still holds the unit read of the first reload; left there, the wait below would pass
    // before the priority change had done anything.
    Server.ClearRequests();
    Tap(options[0]);
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", UnitsPath()) == 1; }));
    EXPECT_EQ(Server.Requests()[0].Path, Core::Settings::PriorityPath);
    EXPECT_EQ(BodyOf(Server.Requests()[0])["Priority"].toInt(), 1);
}

TEST_F(JobvaneDetailActionsTest, OnHoldAsksForANoteFirstAndClosingItSendsNothing) {
    Serve(SampleDetail());
    Server.On("POST", Core::Settings::AddNotePath, Standin::Response::Json("\"ok\""));
    Server.On("POST", Core::Settings::StatusPath, Standin::Response::Json("\"ok\""));
    auto* screen = Open();
    screen->ShowStatusPopUp();
    Server.ClearRequests();
    // Status 2 is not offered, so index 1 is On Hold, the status with the number 3.
    Tap(Options(screen)[1]);
    auto* note = screen->AddNotePopUp();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return note->isVisible(); }));
    Tap(note->CloseButton());
    // The condition is never true, so the full 100 ms pass with events handled. A request sent by
    // mistake gets time to arrive; checking at once would prove nothing.
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Server.RequestCount(), 0u) << "closing the note pop-up changes nothing";
    EXPECT_EQ(screen->AddNotePopUp(), nullptr);

    screen->ShowStatusPopUp();
    Tap(Options(screen)[1]);
    // The first pop-up is gone after Close, so the pointer must be fetched anew. The wait below
    // tests it for null before using it.
    note = screen->AddNotePopUp();
    ASSERT_TRUE(WaitUntil([&] { return note && note->isVisible(); }));
    // The spaces at both ends are there to be trimmed: the body below must hold "Waiting for
    // parts" alone.
    note->NoteTextView()->SetText("  Waiting for parts  ");
    Tap(note->AddButton());
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", UnitsPath()) == 1; }));
    WaitUntilIdle(screen);
    // The note goes before the status, so a work order is not put on hold when its note could not
    // be saved.
    const std::vector<std::string> sent{"POST " + std::string(Core::Settings::AddNotePath),
                                        "POST " + std::string(Core::Settings::StatusPath), "GET " + DetailPath(),
                                        "GET " + SubtasksPath(), "GET " + UnitsPath()};
    EXPECT_EQ(Paths(), sent);
    EXPECT_EQ(BodyOf(Server.Requests()[0])[Core::Settings::NoteTextKey].toString(), "Waiting for parts");
    EXPECT_EQ(BodyOf(Server.Requests()[1])["Status"].toInt(), 3);
}

TEST_F(JobvaneDetailActionsTest, ReopenSendsTheOpenStatusAndReloads) {
    auto detail = SampleDetail();
    // 4 is Closed, the state a user reopens from; the tap must then send 1, which is Open.
    detail.Status = 4;
    Serve(detail);
    Server.On("POST", Core::Settings::StatusPath, Standin::Response::Json("\"ok\""));
    auto* screen = Open();
    Server.ClearRequests();
    Tap(screen->ReopenButton());
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", UnitsPath()) == 1; }));
    EXPECT_EQ(Server.Requests()[0].Path, Core::Settings::StatusPath);
    EXPECT_EQ(BodyOf(Server.Requests()[0])["Status"].toInt(), 1);
    // The pending flag must be down again after a success. After a failure it stays up, as the
    // test of a new sub-task without data shows for adding.
    EXPECT_FALSE(screen->Pending().Reopen);
}

TEST_F(JobvaneDetailActionsTest, FailuresShowTheBackEndsMessageOrElseTheErrorView) {
    // One user action and the route that refuses it. Act gets the test as an argument because the
    // lambdas below capture nothing.
    struct Case {
        const char* Name;
        std::string Method;
        std::string Path;
        std::function<void(JobvaneDetailActionsTest*, JobvaneDetailViewController*)> Act;
    };
    const auto chooseStatus = [](JobvaneDetailActionsTest* test, JobvaneDetailViewController* screen) {
        screen->ShowStatusPopUp();
        Tap(test->Options(screen)[0]);
    };
    const auto choosePriority = [](JobvaneDetailActionsTest* test, JobvaneDetailViewController* screen) {
        screen->ShowPriorityPopUp();
        Tap(test->Options(screen)[0]);
    };
    const auto toggle = [](JobvaneDetailActionsTest* test, JobvaneDetailViewController* screen) {
        // Row 0 is sub-task 11 in state 1, so the tick asks for state 2 and the refused path ends
        // in "11/2".
        Tap(test->Row(screen, 0)->SubtaskChangeStateCheckboxButton());
    };
    const auto add = [](JobvaneDetailActionsTest*, JobvaneDetailViewController* screen) {
        Tap(screen->HeaderView()->AddSubtaskButton());
        auto* popUp = screen->SubtaskPopUp();
        popUp->SubtaskDescriptionTextView()->SetText("Bleed the radiator");
        Tap(popUp->AddEditSubtaskButton());
    };
    // Four actions, each with and without a message in the refusal, make eight rounds, and each
    // round opens a screen of its own.
    for (const Case& c : {Case{"status", "POST", Core::Settings::StatusPath, chooseStatus},
                          Case{"priority", "POST", Core::Settings::PriorityPath, choosePriority},
                          Case{"sub-task state", "PUT", std::string(Core::Settings::SubTaskPath) + "11/2", toggle},
                          Case{"sub-task add", "POST", Core::Settings::AddSubTaskPath, add}}) {
        for (const bool withMessage : {true, false}) {
            // Takes away the refusal of the round before, which would otherwise still answer its
            // path. The reads go with it, so Serve has to follow before the screen opens.
            Server.ClearRoutes();
            Serve(SampleDetail());
            // Both answers have status 400 and differ only in the body: a JSON array with one text
            // is shown to the user as an alert, while an empty body leaves nothing to show and
            // brings up the error view.
            Server.On(c.Method, c.Path,
                      Standin::Response::Text(withMessage ? "[\"Only the assignee may do that.\"]" : "", 400));
            auto* screen = Open();
            c.Act(this, screen);
            if (withMessage) {
                EXPECT_EQ(AnswerAlert(), "Only the assignee may do that.") << c.Name;
                // The error view may not exist yet when nothing has failed that way, so both a
                // missing and a hidden one pass.
                EXPECT_TRUE(!screen->ErrorView() || !screen->ErrorView()->isVisible()) << c.Name;
            } else {
                ASSERT_TRUE(WaitUntil([&] { return screen->ErrorView() && screen->ErrorView()->isVisible(); }))
                    << c.Name;
                EXPECT_FALSE(AlertShown()) << c.Name;
            }
        }
    }
}

TEST_F(JobvaneDetailActionsTest, SubtasksAreAddedEditedToggledAndDeletedInPlace) {
    auto subtasks = SampleSubtasks();
    // Joins the two sample sub-tasks as row 2. Its empty description is the point: the edit step
    // below must tell an edit from an add without looking at the text.
    subtasks.append(Core::SubTask{13, 1, 0, QString(""), 7, "Boiler room", 0, false});
    Serve(SampleDetail(), subtasks);
    // The answer to the add brings the id 21. The new row must take it over, since the delete step
    // at the end asks for that id.
    Core::SubTask created{21, 1, 0, "Bleed the radiator", 7, "Boiler room", 0, false};
    Server.On("POST", Core::Settings::AddSubTaskPath, Standin::Response::Json(JsonOf(created)));
    // A prefix route, because the paths end in the id for an edit ("13") and in id and state for a
    // toggle ("11/2").
    Server.OnPrefix("PUT", Core::Settings::SubTaskPath, [](const auto&) { return Standin::Response::Json("\"ok\""); });
    Server.OnPrefix("DELETE", Core::Settings::SubTaskPath,
                    [](const auto&) { return Standin::Response::Json("\"ok\""); });
    auto* screen = Open();
    Server.ClearRequests();

    // Add: the work order's unit is locked in the pop-up; the new row appears without a reload.
    Tap(screen->HeaderView()->AddSubtaskButton());
    auto* popUp = screen->SubtaskPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_FALSE(popUp->IsEditMode());
    popUp->SubtaskDescriptionTextView()->SetText("  Bleed the radiator ");
    Tap(popUp->AddEditSubtaskButton());
    // Three rows were served and one is added, which makes four. The row only appears with the
    // back-end's answer, so this waits for the whole round trip.
    ASSERT_TRUE(WaitUntil([&] { return screen->Subtasks()->size() == 4; }));
    WaitUntilIdle(screen);
    // The add is the latest request because no reload follows it; a reload would put a read in its
    // place.
    auto request = Server.LastRequest();
    EXPECT_EQ(BodyOf(request)["Description"].toString(), "Bleed the radiator");
    EXPECT_EQ(BodyOf(request)["UnitId"].toInt(), 7);
    // The header's number and the table's rows are separate from the list itself, so both are
    // checked to have followed it.
    EXPECT_EQ(screen->HeaderView()->SubtaskCount(), 4);
    EXPECT_EQ(screen->JobvaneSubtaskTableView()->NumberOfRowsInSection(0), 4);
    EXPECT_EQ(Count("GET", DetailPath()), 0u);

    // Edit of a sub-task with an empty description: an edit, never a second sub-task.
    Tap(Row(screen, 2)->EditSubTaskButton());
    popUp = screen->SubtaskPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->IsEditMode());
    popUp->SubtaskDescriptionTextView()->SetText("Check the pressure ");
    Tap(popUp->AddEditSubtaskButton());
    ASSERT_TRUE(WaitUntil([&] { return Count("PUT", std::string(Core::Settings::SubTaskPath) + "13") == 1; }));
    WaitUntilIdle(screen);
    // This one POST is from the add step, as the log was not cleared in between. An edit taken for
    // an add would make it two.
    EXPECT_EQ(Count("POST", Core::Settings::AddSubTaskPath), 1u) << "no duplicate";
    EXPECT_EQ(BodyOf(Server.LastRequest())["Description"].toString(), "Check the pressure");
    // The request is trimmed, but the list keeps the trailing space, so the two texts differ by
    // one character until the next load.
    EXPECT_EQ((*screen->Subtasks())[2].Description, "Check the pressure ") << "kept as typed";

    // Toggle: state 1 goes up as 2 and the row shows it after the answer.
    Tap(Row(screen, 0)->SubtaskChangeStateCheckboxButton());
    ASSERT_TRUE(WaitUntil([&] { return Count("PUT", std::string(Core::Settings::SubTaskPath) + "11/2") == 1; }));
    // The path is seen when the request arrives, before its answer is handled, so the new state
    // needs a wait of its own.
    ASSERT_TRUE(WaitUntil([&] { return (*screen->Subtasks())[0].State == 2; }));

    // Delete: no question asked; the count drops.
    WaitUntilIdle(screen);
    // Row 3 is the sub-task added above, so this also shows that a new row can be used without
    // loading the detail again.
    Tap(Row(screen, 3)->DeleteSubTaskButton());
    ASSERT_TRUE(WaitUntil([&] { return screen->Subtasks()->size() == 3; }));
    EXPECT_EQ(Count("DELETE", std::string(Core::Settings::SubTaskPath) + "21"), 1u);
    EXPECT_EQ(screen->HeaderView()->SubtaskCount(), 3);
    EXPECT_EQ(Count("GET", DetailPath()), 0u) << "sub-task changes need no reload";
}

TEST_F(JobvaneDetailActionsTest, ASubtaskThatIsGoneIsNotActedOnTheScreenReloads) {
    Serve(SampleDetail());
    auto* screen = Open();
    Server.ClearRequests();
    // No served sub-task has the id 999, as when someone else deleted it after this screen loaded.
    screen->ShowSubtaskPopUp(999);
    EXPECT_EQ(screen->SubtaskPopUp(), nullptr) << "no pop-up for a sub-task that is gone";
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", UnitsPath()) == 1; }));
    WaitUntilIdle(screen);
    // Cleared so the next wait counts the reload that the toggle causes and not the one just
    // finished.
    Server.ClearRequests();
    screen->ToggleSubtaskState(999);
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", UnitsPath()) == 1; }));
    // A missing sub-task has no state to turn, so both states it could have asked for are ruled
    // out.
    EXPECT_EQ(Count("PUT", std::string(Core::Settings::SubTaskPath) + "999/1"), 0u);
    EXPECT_EQ(Count("PUT", std::string(Core::Settings::SubTaskPath) + "999/2"), 0u);
    // A flag left up here would make the screen believe a toggle is still to be finished.
    EXPECT_FALSE(screen->Pending().ToggleSubtask);
}

TEST_F(JobvaneDetailActionsTest, NewSubtaskWithoutDataIsAFailure) {
    Serve(SampleDetail());
    // The status is a success but the body holds no sub-task. Without its id there is no row to
    // add, so it has to count as a failure.
    Server.On("POST", Core::Settings::AddSubTaskPath, Standin::Response::Json("null"));
    auto* screen = Open();
    Tap(screen->HeaderView()->AddSubtaskButton());
    screen->SubtaskPopUp()->SubtaskDescriptionTextView()->SetText("Bleed the radiator");
    Tap(screen->SubtaskPopUp()->AddEditSubtaskButton());
    ASSERT_TRUE(WaitUntil([&] { return screen->ErrorView() && screen->ErrorView()->isVisible(); }));
    // Still the two sample sub-tasks: the typed text alone must not make a row.
    EXPECT_EQ(screen->Subtasks()->size(), 2);
    // The add stays noted as pending after the failure, unlike the reopen flag after a success.
    EXPECT_TRUE(screen->Pending().AddSubtask);
}

// Mended fault: a tick pressed again while the row's previous tick was on its way turned the same,
// not yet changed, state and sent it a second time (tick, then untick, ended ticked). The row
// refuses a tick while its own is on its way, and the next tick turns the state the back-end
// confirmed, so the user's last press is what the back-end ends with.
TEST_F(JobvaneDetailActionsTest, ATickWhileTheRowsTickIsOnItsWayIsRefusedAndTheNextTurnsTheConfirmedState) {
    Serve(SampleDetail());
    Server.OnPrefix("PUT", Core::Settings::SubTaskPath, [](const auto&) {
        auto answer = Standin::Response::Json("\"ok\"");
        // Long enough for the second call to come while the first answer is still out; an instant
        // answer could be through before it.
        answer.Delay = std::chrono::milliseconds(300);
        return answer;
    });
    auto* screen = Open();
    Server.ClearRequests();
    const std::string row = "PUT " + std::string(Core::Settings::SubTaskPath) + "11/";
    // Both parts are needed: the state shows the answer was taken over, and the end of writing
    // shows the row accepts a tick again.
    const auto answered = [&](int state) {
        return WaitUntil([&] { return (*screen->Subtasks())[0].State == state && !screen->IsWriting(); });
    };
    Tap(Row(screen, 0)->SubtaskChangeStateCheckboxButton());
    screen->ToggleSubtaskState(11); // the untick, however it reached the row past the overlay
    ASSERT_TRUE(answered(2));
    WaitUntilIdle(screen);
    // State 1 is turned to 2 once. Had the second call been accepted, it would have read the
    // unchanged 1 and added another "11/2".
    EXPECT_EQ(Paths(), std::vector<std::string>{row + "2"}) << "the same state never goes twice";

    Tap(Row(screen, 0)->SubtaskChangeStateCheckboxButton());
    ASSERT_TRUE(answered(1));
    // The log runs on from the first tick, so the list holds both: 1 to 2, then the confirmed 2
    // back to 1.
    EXPECT_EQ(Paths(), (std::vector<std::string>{row + "2", row + "1"})) << "the untick after the answer goes";
}

// Adds what photos need: a pictures folder for the picker, a documents folder inside the test's
// own, and an image the server can hand out. The folders are set for the whole app, so each test
// sets them anew before a screen opens.
class JobvaneDetailPhotoTest : public JobvaneDetailActionsTest {
protected:
    void SetUp() override {
        JobvaneDetailActionsTest::SetUp();
        ASSERT_TRUE(Library.isValid());
        Platform::ImagePicker::SetLibraryFolder(Library.path());
        iOS::Helpers::ImageFileHelpers::SetDocumentsFolder(Folder.filePath("Documents"));
        // Twice the upload width at 4:3, so a photo scaled to 800 wide must come out 600 high.
        // QImage leaves new pixels uninitialised, hence the fill.
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(Library.filePath("garden.png")));
        QImage served(40, 30, QImage::Format_RGB32);
        served.fill(Qt::red);
        QBuffer buffer(&Png);
        buffer.open(QIODevice::WriteOnly);
        served.save(&buffer, "PNG");
        // Captures this and reads the Png member, because the handler runs long after SetUp and
        // its locals are gone.
        Server.OnRaw("GET", "/images/1.png", [this](const auto&) {
            Standin::Response response;
            response.Body = Png.toStdString();
            response.ContentType = "image/png";
            return response;
        });
    }
    // The user adds a photo from the pictures folder.
    void PickPhoto(JobvaneDetailViewController* screen) {
        // The picker ignores a pick right after another one anywhere in the app.
        WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); });
        Tap(screen->FooterView()->AddPhotosButton());
        auto* media = screen->MediaView();
        // A failed ASSERT leaves only this helper; the calling test goes on and reports what it
        // finds.
        ASSERT_NE(media, nullptr);
        media->GalleryButton_TouchedUp();
        Platform::ImagePicker* picker = nullptr;
        // The picker appears some time after the button, so the condition stores the pointer while
        // it waits.
        ASSERT_TRUE(WaitUntil([&] { return (picker = media->Picker()) != nullptr; }));
        ASSERT_TRUE(picker->PickFile(Library.filePath("garden.png")));
    }
    std::string ImageAddress() const { return Server.Origin() + "/images/1.png"; }
    QTemporaryDir Library;
    QByteArray Png;
};

TEST_F(JobvaneDetailPhotoTest, APickedPhotoGoesUp800WideAndJoinsTheStrip) {
    Serve(SampleDetail()); // no photo list yet
    // The answer's address points at the image route, so the new tile has something to download.
    Core::UploadResult uploaded{31, "garden.jpg", QString::fromStdString(ImageAddress())};
    Server.On("POST", std::string(Core::Settings::JobvanePhotoPath) + "101", Standin::Response::Json(JsonOf(uploaded)));
    auto* screen = Open();
    // 220 is the height without photos. The first photo adds 100 for the strip, which gives the
    // 320 checked below.
    ASSERT_EQ(screen->FooterView()->height(), 220);
    Server.ClearRequests();
    PickPhoto(screen);
    ASSERT_TRUE(WaitUntil([&] { return screen->Detail()->Photos.size() == 1; }));
    const auto request = Server.Requests().front();
    EXPECT_EQ(request.Path, std::string(Core::Settings::JobvanePhotoPath) + "101");
    ASSERT_EQ(request.Parts.size(), 1u);
    const QImage sent = QImage::fromData(QByteArray::fromStdString(request.Parts[0].Content));
    EXPECT_EQ(sent.size(), QSize(800, 600));
    EXPECT_EQ(Count("GET", DetailPath()), 0u) << "coming back from the picker does not reload";
    // The photo joins the list when the upload is answered, but its tile only comes with the
    // image, so the strip is waited for separately.
    ASSERT_TRUE(WaitUntil([&] { return screen->FooterView()->PhotosStack()->count() == 1; }));
    EXPECT_EQ(screen->FooterView()->height(), 320);

    // The next time a screen over the detail goes, the detail loads again.
    auto* other = new Platform::ViewController;
    // Covering and uncovering the screen makes it appear again. Without animation the pop can
    // follow the push directly.
    RootNavigation()->PushViewController(other, false);
    RootNavigation()->PopViewController(false);
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", DetailPath()) == 1; }))
        << "after a photo pick the screen still reloads on later appearances";
}

// Mended fault: the picker coming back while the host did not answer left the flag that skips the
// one reload after the picker, so the next real appearance did not load either.
TEST_F(JobvaneDetailPhotoTest, AfterThePickerCameBackOfflineTheNextAppearanceLoads) {
    Serve(SampleDetail());
    auto* screen = Open();
    Server.ClearRequests();
    // Goes before the pick, so the return from the picker already finds the host gone.
    MakeHostUnreachable();
    PickPhoto(screen);
    ASSERT_TRUE(WaitUntil([&] { return screen->NoInternetView() && screen->NoInternetView()->isVisible(); }));
    MakeHostReachable();
    auto* other = new Platform::ViewController;
    RootNavigation()->PushViewController(other, false);
    RootNavigation()->PopViewController(false);
    // The log was cleared after opening, so this one read belongs to the appearance just made.
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", DetailPath()) == 1; }));
}

TEST_F(JobvaneDetailPhotoTest, AFailedUploadIsToldAndAFailedDownloadLeavesNoTile) {
    auto detail = SampleDetail();
    // The first address has a route and the second has none, so exactly one of the two downloads
    // works.
    detail.Photos = {
        Core::JobvanePhoto{1, "a.png", "", QString::fromStdString(ImageAddress())},
        Core::JobvanePhoto{2, "b.png", "", QString::fromStdString(Server.Origin() + "/images/missing.png")}};
    Serve(detail);
    Server.On("POST", std::string(Core::Settings::JobvanePhotoPath) + "101", Standin::Response::Text("full", 500));
    auto* screen = Open();
    ASSERT_TRUE(WaitUntil([&] { return screen->FooterView()->PhotosStack()->count() == 1; }));
    // Passes in full, so a tile for the missing image would have had time to turn up.
    WaitUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(screen->FooterView()->PhotosStack()->count(), 1) << "no empty tile for a photo that did not load";
    PickPhoto(screen);
    // The body "full" is not a message list like the 400 answers above, so the app's own text is
    // shown.
    EXPECT_EQ(AnswerAlert(), Text(iOS::Settings::PhotoUploadFailedMessage));
    EXPECT_EQ(screen->Detail()->Photos.size(), 2);
}

} // namespace

// Pop-ups across a reload: whatever rebuilt the screen (a reload after a note, a re-appearance, a
// retry), no pop-up shows again without its layer, no empty layer covers the screen and its Back,
// and nothing reaches the back-end twice. The detail screen and the edit form it opens.
#include "core/CoreSettings.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/JobvaneDetailNotificationsView.h"
#include "ios/Views/PopUpTextView.h"
#include "platform/InputViews.h"
#include "platform/PickerView.h"
#include "platform/PopUpOverlay.h"
#include "platform/Responder.h"
#include "platform/Toolbar.h"
#include "tests/ios/JobvaneDetailTestSupport.h"

#include <QPushButton>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::JobvaneDetailViewController;
using iOS::ViewControllers::JobvaneEditViewController;
using iOS::Views::AddNotePopUpView;

namespace {

// Runs flows that open a pop-up, rebuild the screen underneath, and then checks the window and the
// writes. The helpers are small user steps that the cases chain together, each waiting until its
// target is really shown. A case counts the unit reads before the step that reloads and hands that
// number to WaitForReload, since the reload may be over before the wait begins. Every case ends
// with the Back button of the screen it stopped on, which is then tested for being reachable.
class PopUpLayerTest : public JobvaneDetailTest {
protected:
    using BaseViewControllerPtr = iOS::ViewControllers::BaseViewController*;

    // The detail's work order is the user's own, so the notification settings are theirs to change.
    static Core::JobvaneDetail OwnDetail() {
        auto detail = SampleDetail();
        detail.CreatedById = "user-42";
        return detail;
    }
    void ServeEditLookups() {
        // The organization's number is part of two of the paths below, so it has to be set before
        // the edit form opens.
        Settings().SetOrganizationId("17");
        Server.On("GET", "facilities/organization/17", Standin::Response::Json(R"([{"Id":5,"Name":"North Campus"}])"));
        Server.On("GET", "categories/organization/17/false/false", Standin::Response::Json("[]"));
        Server.On("GET", "users/facility/5/true/true",
                  Standin::Response::Json(R"([{"UserId":"user-9","FirstName":"Ben","LastName":"Ode"}])"));
    }

    // What reached the back-end other than reads, in order.
    std::vector<std::string> Writes() const {
        // Reads are left out because reloads make their number vary. Repeats are kept, so a write
        // sent twice shows up twice in the comparison.
        std::vector<std::string> writes;
        for (const auto& request : Server.Requests())
            if (request.Method != "GET") writes.push_back(request.Method + " " + request.Path);
        return writes;
    }
    // Waits for the next reload of the work order to be bound.
    void WaitForReload(JobvaneDetailViewController* screen, size_t unitLoadsBefore) {
        ASSERT_TRUE(WaitUntil([&] { return Count("GET", UnitsPath()) > unitLoadsBefore; }));
        WaitUntilIdle(screen);
        // Idle only means no loading is under way; the extra 30 ms let events still queued change
        // the screen before it is judged.
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    // The note of the on-hold status: chosen on the status card, typed, added.
    void PutOnHold(JobvaneDetailViewController* screen, const QString& note) {
        screen->ShowStatusPopUp();
        QPushButton* onHold = nullptr;
        // Looks for the tag 3, the number of On Hold, and not for a position, which depends on the
        // status left out of the card.
        for (auto* button : screen->OptionsOverlay()->findChildren<QPushButton*>())
            if (button->property("tag").toInt() == 3) onHold = button;
        ASSERT_NE(onHold, nullptr);
        Tap(onHold);
        AddNote(screen->AddNotePopUp(), note);
    }
    static void AddNote(AddNotePopUpView* popUp, const QString& note) {
        ASSERT_NE(popUp, nullptr);
        // The pop-up can exist before it is on screen, and a tap is only meaningful once it can be
        // seen.
        ASSERT_TRUE(WaitUntil([&] { return popUp->isVisible(); }));
        popUp->NoteTextView()->SetText(note);
        Tap(popUp->AddButton());
    }
    // Takes the base class, so one helper serves the detail and the edit form alike.
    static void TapRetry(BaseViewControllerPtr screen) {
        ASSERT_TRUE(WaitUntil([&] { return screen->ErrorView() && screen->ErrorView()->isVisible(); }));
        Tap(screen->ErrorView()->findChild<QPushButton*>());
    }
    static void PressCancelWhileLoading(BaseViewControllerPtr screen) {
        // The loading overlay is only up while a request runs, so the case must have made its
        // answer slow, or there is nothing to cancel.
        ASSERT_TRUE(WaitUntil([&] { return screen->Overlay() && screen->Overlay()->isVisible(); }));
        Tap(screen->Overlay()->CancelButton());
    }
    // Opens the drop-down, turns its wheel to the row and presses Done.
    static void Pick(QLineEdit* field, int row) {
        // The field needs the focus first, as its wheel and toolbar stand in for the keyboard.
        Platform::Responder::BecomeFirstResponder(field);
        auto* picker = qobject_cast<Platform::PickerView*>(Platform::InputViews::InputView(field));
        ASSERT_NE(picker, nullptr);
        picker->UserSelect(row);
        auto* toolbar = qobject_cast<Platform::Toolbar*>(Platform::InputViews::InputAccessoryView(field));
        ASSERT_NE(toolbar, nullptr);
        // Done is the first button; turning the wheel alone doesn't finish the choice.
        toolbar->Buttons().constFirst()->click();
    }
    // The edit form of the detail's work order, filled, with On Hold chosen and Save pressed.
    JobvaneEditViewController* EditToOnHold(JobvaneDetailViewController* screen) {
        Tap(screen->EditButton());
        auto* edit = WaitForTop<JobvaneEditViewController>();
        // A function with a result can't use ASSERT, so a form that did not open gives null, and
        // the cases stop on it.
        EXPECT_NE(edit, nullptr);
        if (!edit) return nullptr;
        // The lookups must be in before the choice, so that the form is filled when Save is
        // pressed.
        WaitUntil([&] { return Count("GET", "users/facility/5/true/true") >= 1; }, std::chrono::seconds(5));
        WaitUntilIdle(edit);
        Pick(edit->statusTextField(), 3);
        // With On Hold chosen, Save asks for a note first. Nothing has been written yet when this
        // returns.
        Tap(edit->saveButton());
        return edit;
    }

    // Nothing is left over the window: no layer (shown or empty), no note pop-up, and a click on
    // Back reaches Back.
    void ExpectNothingLeftOver(QPushButton* back, const char* name) {
        // findChildren finds hidden layers too, so even an invisible leftover fails. The wait
        // leaves room for layers that are deleted a moment later.
        EXPECT_TRUE(WaitUntil([&] { return TheWindow->findChildren<Platform::PopUpOverlay*>().isEmpty(); }))
            << name << ": a layer is left over the screen";
        for (auto* note : TheWindow->findChildren<AddNotePopUpView*>())
            EXPECT_FALSE(note->isVisible()) << name << ": the note pop-up shows again";
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->isVisible()) << name;
        // Qt's childAt gives the topmost visible widget at a point, so anything lying over the
        // button's centre would be answered in place of Back.
        const QPoint centre = back->mapTo(TheWindow.get(), back->rect().center());
        EXPECT_EQ(TheWindow->childAt(centre), back) << name << ": something covers Back";
    }
};

TEST_F(PopUpLayerTest, AReloadNeverLeavesAPopUpOrAnEmptyLayerBehindAndNothingIsSentTwice) {
    const std::string note = Core::Settings::AddNotePath;
    const std::string status = Core::Settings::StatusPath;
    const std::string update = Core::Settings::UpdateJobvanePath;
    struct Case {
        const char* Name;
        // Drives the flow to its end and answers the Back button of the screen it ends on.
        std::function<QPushButton*(JobvaneDetailViewController*)> Act;
        // The complete list of expected writes in order; an empty list means the flow must not
        // write at all.
        std::vector<std::string> Writes;
    };
    const Case cases[] = {
        {"on hold with a note, then the reload",
         [this](JobvaneDetailViewController* screen) {
             const size_t loads = Count("GET", UnitsPath());
             PutOnHold(screen, "Waiting for parts");
             WaitForReload(screen, loads);
             return screen->BackButton();
         },
         {"POST " + note, "POST " + status}},
        {"on hold with a note that fails, then the error view's retry",
         [this, note](JobvaneDetailViewController* screen) {
             // Registering a route again replaces its answer, so the failure takes over from the
             // success set before the case ran.
             Server.On("POST", note, Standin::Response::Text("", 500));
             PutOnHold(screen, "Waiting for parts");
             EXPECT_TRUE(WaitUntil([&] { return screen->ErrorView() && screen->ErrorView()->isVisible(); }));
             // Put right before the retry, which then sends the note again without asking. That
             // gives note, note, status: the first failed note held the status back.
             Server.On("POST", note, Standin::Response::Json("\"ok\""));
             // Counted after the failure and before the retry, so only the reload that ends the
             // flow can satisfy the wait.
             const size_t loads = Count("GET", UnitsPath());
             TapRetry(screen);
             WaitForReload(screen, loads);
             return screen->BackButton();
         },
         {"POST " + note, "POST " + note, "POST " + status}},
        {"the notification pop-up open across a re-appearance",
         [this](JobvaneDetailViewController* screen) {
             Tap(screen->HeaderView()->SetNotificationSettingButton());
             EXPECT_TRUE(WaitUntil([&] { return screen->NotificationsPopUp()->isVisible(); }));
             const size_t loads = Count("GET", UnitsPath());
             // The pushed screen covers the detail and its removal makes the detail appear again,
             // which starts the reload with the pop-up still open.
             RootNavigation()->PushViewController(new Platform::ViewController, false);
             RootNavigation()->PopViewController(false);
             WaitForReload(screen, loads);
             return screen->BackButton();
         },
         {}},
        {"the status card open across a re-appearance",
         [this](JobvaneDetailViewController* screen) {
             // The status is a label and not a button, so it gets a real mouse click.
             QTest::mouseClick(screen->HeaderView()->CurrentStatusLabel(), Qt::LeftButton);
             EXPECT_TRUE(WaitUntil([&] { return screen->OptionsOverlay() && screen->OptionsOverlay()->isVisible(); }));
             const size_t loads = Count("GET", UnitsPath());
             RootNavigation()->PushViewController(new Platform::ViewController, false);
             RootNavigation()->PopViewController(false);
             WaitForReload(screen, loads);
             return screen->BackButton();
         },
         {}},
        {"the notification pop-up open across a re-appearance whose load is cancelled, then the retry",
         [this](JobvaneDetailViewController* screen) {
             Tap(screen->HeaderView()->SetNotificationSettingButton());
             EXPECT_TRUE(WaitUntil([&] { return screen->NotificationsPopUp()->isVisible(); }));
             auto slow = Standin::Response::Json(JsonOf(OwnDetail()));
             // Keeps the load running for 400 ms, so the overlay's Cancel can be pressed in time.
             slow.Delay = std::chrono::milliseconds(400);
             Server.On("GET", DetailPath(), slow);
             RootNavigation()->PushViewController(new Platform::ViewController, false);
             RootNavigation()->PopViewController(false);
             PressCancelWhileLoading(screen);
             // Puts the quick answers back before the retry, which loads the detail once more.
             Serve(OwnDetail());
             const size_t loads = Count("GET", UnitsPath());
             TapRetry(screen);
             WaitForReload(screen, loads);
             return screen->BackButton();
         },
         {}},
        {"the edit form's note fails, its retry asks again, Close",
         [this, note](JobvaneDetailViewController* screen) -> QPushButton* {
             Server.On("POST", note, Standin::Response::Text("", 500));
             auto* edit = EditToOnHold(screen);
             if (!edit) return nullptr;
             AddNote(edit->NotePopUp(), "Waiting for parts");
             // Here the retry opens the note pop-up again and sends nothing by itself. Close then
             // ends the flow, so the first failed note is the only write.
             TapRetry(edit);
             EXPECT_TRUE(WaitUntil([&] { return edit->NotePopUp() && edit->NotePopUp()->isVisible(); }));
             EXPECT_EQ(edit->NotePopUp()->NoteTextView()->Text(), "Waiting for parts") << "kept as typed";
             EXPECT_EQ(TheWindow->findChildren<Platform::PopUpOverlay*>().size(), 1) << "one layer";
             Tap(edit->NotePopUp()->CloseButton());
             // The form is still open, so its own Back is the one to test.
             return edit->backButton();
         },
         {"POST " + note}},
        {"the edit form's note cancelled, its retry waits for it, a refused save",
         [this, note, update](JobvaneDetailViewController* screen) -> QPushButton* {
             auto slow = Standin::Response::Json("\"ok\"");
             // Leaves time to cancel while the note is under way and to press retry before its
             // answer comes.
             slow.Delay = std::chrono::milliseconds(400);
             Server.On("POST", note, slow);
             Server.On("POST", update, Standin::Response::Text("[\"Refused\"]", 400));
             auto* edit = EditToOnHold(screen);
             if (!edit) return nullptr;
             AddNote(edit->NotePopUp(), "Waiting for parts");
             // The note must have reached the server before the cancel; otherwise it would be
             // unclear whether there is anything to wait for.
             EXPECT_TRUE(WaitUntil([&] { return Count("POST", note) == 1; }));
             PressCancelWhileLoading(edit);
             // The note still on its way is waited for again, not asked for anew.
             TapRetry(edit);
             // The refusal shows that the update went out after the note was answered. One note
             // and one update are expected, so the retry did not send the note again.
             EXPECT_EQ(AnswerAlert(), "Refused");
             return edit->backButton();
         },
         {"POST " + note, "POST " + update}},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures inside the helpers too, which don't know which case
        // called them.
        SCOPED_TRACE(c.Name);
        // Drops the failing and slow answers of the case before. The defaults are set again before
        // the screen opens, and a case then replaces what it needs.
        Server.ClearRoutes();
        Serve(OwnDetail());
        ServeEditLookups();
        Server.On("POST", note, Standin::Response::Json("\"ok\""));
        Server.On("POST", status, Standin::Response::Json("\"ok\""));
        Server.On("POST", update, Standin::Response::Json("\"101\""));
        auto* screen = Open();
        ASSERT_NE(screen, nullptr);
        // Comes after the opening load and before the flow, so each count and the list of writes
        // start from zero.
        Server.ClearRequests();
        QPushButton* back = c.Act(screen);
        ExpectNothingLeftOver(back, c.Name);
        EXPECT_EQ(Writes(), c.Writes);
    }
}

} // namespace

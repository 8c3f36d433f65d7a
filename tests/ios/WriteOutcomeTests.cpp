// What a write tells the user when the user does not just sit and wait for it: another tab looked
// at while its request is on its way, the overlay's Cancel, a Retry. The app runs against the
// sample organisation; the back-end does each write at once and holds its answer back until the
// test lets it go, as a slow back-end does.
#include "core/CoreSettings.h"
#include "ios/TableSource/SubTaskTableViewCell.h"
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/NoteTextView.h"
#include "ios/app/Helpers/LoadingOverlay.h"
#include "ios/app/Helpers/UiHelper.h"
#include "platform/TabBarButton.h"
#include "platform/TabBarItem.h"
#include "platform/TableView.h"
#include "tests/ios/SampleSessionTestSupport.h"

#include <QPushButton>
#include <QScopeGuard>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::Helpers::LoadingOverlay;
using iOS::TableSource::SubTaskTableViewCell;
using iOS::ViewControllers::BaseViewController;
using iOS::ViewControllers::JobvaneAddViewController;
using iOS::ViewControllers::JobvaneDetailViewController;
using iOS::ViewControllers::JobvaneEditViewController;
using iOS::ViewControllers::JobvaneNotesViewController;
using iOS::ViewControllers::ProfileEditViewController;
using iOS::ViewControllers::ProfileViewController;
using iOS::ViewControllers::SendEmailViewController;
using Standin::SampleBackend;
namespace S = Core::Settings;

namespace {

constexpr int WorkOrdersTab = iOS::Settings::HomeTabIndex;
constexpr int ProfileTab = 4;
constexpr int ElsewhereTab = 0;

class WriteOutcomeTest : public SampleSessionTest {
protected:
    void TearDown() override {
        Server.ReleaseAnswers();
        SampleSessionTest::TearDown();
    }

    // One action that writes: the screen it is on, opened in its tab and ready; the press; the
    // request it sends; what the screen shows once the back-end's answer is in, read from the tab's
    // stack (a form closes on success).
    struct Write {
        const char* What;
        std::function<BaseViewController*()> Open;
        std::function<void(BaseViewController*)> Press;
        std::string Method;
        std::string Path; // the request's path, or the start of it
        std::function<bool()> Done;
        int Tab = WorkOrdersTab;
    };

    // Alex's remembered session, the app launched into its tabs with Work Orders selected.
    void LaunchSession() {
        KeepSession();
        Settings().SetAccessToken(Token);
        Settings().SetRememberMe(true);
        Launch();
        ASSERT_TRUE(Tabs());
        WaitUntil([this] { return Server.RequestCount() > 0; });
    }
    Platform::NavigationController* Stack(int tab) const {
        return Tabs() ? qobject_cast<Platform::NavigationController*>(Tabs()->ViewControllers().value(tab)) : nullptr;
    }
    template <class T> T* OnTop(int tab = WorkOrdersTab) const {
        auto* stack = Stack(tab);
        return stack ? qobject_cast<T*>(stack->TopViewController()) : nullptr;
    }
    // The screen of the work-order storyboard pushed on the tab's stack as its opener pushes it,
    // its first load waited for.
    template <class T> T* Push(const char* identifier, const QVariantMap& properties, int tab = WorkOrdersTab) {
        auto* screen = Instantiate<T>(iOS::Settings::JobvaneStoryboard, identifier, properties);
        if (!screen) return nullptr;
        Stack(tab)->PushViewController(screen, false);
        Settle(screen);
        return screen;
    }
    static void Settle(BaseViewController* screen) {
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        WaitUntilIdle(screen);
        WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    }
    JobvaneDetailViewController* Detail(int id) {
        auto* detail =
            Push<JobvaneDetailViewController>(iOS::Settings::JobvaneDetailViewControllerId, {{"JobvaneId", id}});
        EXPECT_TRUE(WaitUntil([detail] { return detail->Detail() && detail->HeaderView() && !detail->IsLoading(); }));
        return detail;
    }
    JobvaneEditViewController* EditForm(int id) {
        JobvaneDetailViewController* detail = Detail(id);
        Tap(detail->EditButton());
        auto* edit = OnTop<JobvaneEditViewController>();
        if (edit) Settle(edit);
        return edit;
    }
    // A choice on the detail's status or priority card: the first value other than the current
    // one (and other than on hold, which asks for a note first).
    static int Choose(BaseViewController* screen, bool status) {
        auto* detail = qobject_cast<JobvaneDetailViewController*>(screen);
        const int current = status ? detail->Detail()->Status : detail->Detail()->Priority;
        QTest::mouseClick(status ? detail->HeaderView()->CurrentStatusLabel()
                                 : detail->HeaderView()->JobvanePriorityLabel(),
                          Qt::LeftButton);
        for (int value : {1, 2, 4}) {
            if (value == current || (!status && value > 3)) continue;
            auto* option =
                detail->OptionsOverlay()
                    ? detail->OptionsOverlay()->findChild<QPushButton*>(QStringLiteral("Option%1").arg(value))
                    : nullptr;
            EXPECT_NE(option, nullptr);
            if (option) Tap(option);
            return value;
        }
        return 0;
    }
    // The first sub-task's row, scrolled into view below the header.
    static SubTaskTableViewCell* FirstRow(JobvaneDetailViewController* detail) {
        detail->JobvaneSubtaskTableView()->ScrollToRow({0, 0}, Platform::TableView::ScrollPosition::Middle, false);
        WaitUntil([] { return false; }, std::chrono::milliseconds(20));
        return qobject_cast<SubTaskTableViewCell*>(detail->JobvaneSubtaskTableView()->CellForRow({0, 0}));
    }

    size_t Writes(const Write& write) const {
        size_t count = 0;
        for (const auto& request : Server.Requests())
            if (request.Method == write.Method && request.Path.rfind(write.Path, 0) == 0) ++count;
        return count;
    }
    LoadingOverlay* ShownOverlay() const {
        for (auto* overlay : TheWindow->findChildren<LoadingOverlay*>())
            if (overlay->isVisible()) return overlay;
        return nullptr;
    }
    // The overlay is up and holds the keyboard.
    bool Held() const {
        LoadingOverlay* overlay = ShownOverlay();
        QWidget* focused = QApplication::focusWidget();
        return overlay && focused && (focused == overlay || overlay->isAncestorOf(focused));
    }
    static QWidget* ShownErrorView(BaseViewController* screen) {
        return screen && screen->ErrorView() && screen->ErrorView()->isVisible() ? screen->ErrorView() : nullptr;
    }
    // Another tab looked at, and then the screen's own again, as a click on the bar does it.
    void TabRoundTrip(int tab, BaseViewController* screen) {
        Tap(Tabs()->TabButton(ElsewhereTab));
        WaitUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_FALSE(screen->Overlay() && screen->Overlay()->isVisible()) << "over the other tab's screen";
        Tap(Tabs()->TabButton(tab));
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }

    // ---- The writes, against the sample organisation ----
    Write Create() {
        return {"create",
                [this] {
                    auto* form = Push<JobvaneAddViewController>(iOS::Settings::JobvaneAddViewControllerId, {});
                    Type(form->titleTextField(), QStringLiteral("Dup test"));
                    Type(form->descriptionTextField(), QStringLiteral("The tap in room 4 drips"));
                    Pick(form->facilityTextField(), 1);
                    Settle(form);
                    Pick(form->priorityTextField(), 3);
                    return form;
                },
                [](BaseViewController* s) { Tap(qobject_cast<JobvaneAddViewController*>(s)->createButton()); },
                "POST",
                S::CreateJobvanePath,
                [this] {
                    auto* detail = OnTop<JobvaneDetailViewController>();
                    return detail && detail->Detail() && detail->Detail()->Title == "Dup test" && !detail->IsLoading();
                }};
    }
    Write EditSave() {
        return {"edit Save",
                [this] {
                    auto* edit = EditForm(SampleBackend::PlainJobvaneId);
                    Type(edit->titleTextField(), QStringLiteral("Boiler check, second visit"));
                    return edit;
                },
                [](BaseViewController* s) { Tap(qobject_cast<JobvaneEditViewController*>(s)->saveButton()); },
                "POST",
                S::UpdateJobvanePath,
                [this] {
                    auto* detail = OnTop<JobvaneDetailViewController>();
                    return detail && detail->Detail() && detail->Detail()->Title == "Boiler check, second visit" &&
                           !detail->IsLoading();
                }};
    }
    Write ProfileSave() {
        return {"profile Save",
                [this] {
                    Tap(Tabs()->TabButton(ProfileTab));
                    auto* profile = OnTop<ProfileViewController>(ProfileTab);
                    EXPECT_TRUE(profile && WaitUntil([profile] { return !profile->IsLoading(); }));
                    Tap(profile->ProfileEditButton());
                    auto* edit = OnTop<ProfileEditViewController>(ProfileTab);
                    Settle(edit);
                    Type(edit->NameTextField(), QStringLiteral("Alexandra Morgan"));
                    return edit;
                },
                [](BaseViewController* s) { Tap(qobject_cast<ProfileEditViewController*>(s)->SaveButton()); },
                "PUT",
                S::UpdateProfilePath,
                [this] {
                    auto* profile = OnTop<ProfileViewController>(ProfileTab);
                    return profile && profile->NameLabel()->text().contains(QStringLiteral("Alexandra")) &&
                           !profile->IsLoading();
                },
                ProfileTab};
    }
    // A change on the detail's status or priority card.
    Write Choice(bool status) {
        auto chosen = std::make_shared<int>(0);
        auto screen = std::make_shared<QPointer<JobvaneDetailViewController>>();
        return {status ? "status" : "priority",
                [this, screen] {
                    *screen = Detail(SampleBackend::PlainJobvaneId);
                    return screen->data();
                },
                [chosen, status](BaseViewController* s) { *chosen = Choose(s, status); },
                "POST",
                status ? S::StatusPath : S::PriorityPath,
                [chosen, screen, status] {
                    if (!*screen || (*screen)->IsLoading() || !(*screen)->Detail()) return false;
                    return (status ? (*screen)->Detail()->Status : (*screen)->Detail()->Priority) == *chosen &&
                           (!status || (*screen)->HeaderView()->Status() == *chosen);
                }};
    }
    Write Tick() {
        auto was = std::make_shared<int>(0);
        auto screen = std::make_shared<QPointer<JobvaneDetailViewController>>();
        return {"sub-task tick",
                [this, screen, was] {
                    *screen = Detail(SampleBackend::RichJobvaneId);
                    EXPECT_FALSE((*screen)->Subtasks()->isEmpty());
                    *was = (*screen)->Subtasks()->first().State;
                    return screen->data();
                },
                [screen](BaseViewController*) {
                    SubTaskTableViewCell* row = FirstRow(*screen);
                    ASSERT_TRUE(row);
                    Tap(row->SubtaskChangeStateCheckboxButton());
                },
                "PUT",
                S::SubTaskPath,
                [screen, was] {
                    return *screen && !(*screen)->IsLoading() && !(*screen)->IsWriting() &&
                           (*screen)->Subtasks()->first().State != *was;
                }};
    }
    Write NoteAdd() {
        auto screen = std::make_shared<QPointer<JobvaneNotesViewController>>();
        return {"note Add",
                [this, screen] {
                    *screen = Push<JobvaneNotesViewController>(
                        iOS::Settings::JobvaneNotesViewControllerId,
                        {{"ParentId", SampleBackend::PlainJobvaneId}, {"IsJobvaneNotes", true}});
                    QTest::mouseClick((*screen)->NoteTextView()->viewport(), Qt::LeftButton);
                    QTest::keyClicks((*screen)->NoteTextView(), "Pipe fixed");
                    return screen->data();
                },
                [](BaseViewController* s) { Tap(qobject_cast<JobvaneNotesViewController*>(s)->AddNoteButton()); },
                "POST",
                S::AddNotePath,
                [screen] {
                    if (!*screen || (*screen)->IsLoading()) return false;
                    const auto& notes = (*screen)->Notes();
                    const bool listed = std::any_of(notes.begin(), notes.end(),
                                                    [](const auto& note) { return note->Text() == "Pipe fixed"; });
                    return listed && (*screen)->NoteTextView()->toPlainText() != "Pipe fixed";
                }};
    }
    Write Email() {
        auto sent = std::make_shared<size_t>(0);
        return {"e-mail Send",
                [this, sent] {
                    *sent = Backend.SentEmails().size();
                    auto* email = Push<SendEmailViewController>(iOS::Settings::SendEmailViewControllerId,
                                                                {{"ToEmail", "dana.whitfield@example.org"}});
                    Type(email->SubjectTextField(), QStringLiteral("Leak in room 4"));
                    email->DescriptionTextField()->setPlainText(QStringLiteral("Water under the radiator"));
                    return email;
                },
                [](BaseViewController* s) { Tap(qobject_cast<SendEmailViewController*>(s)->SendEmailBtn()); },
                "POST",
                S::EmailPath,
                [this, sent] { return Backend.SentEmails().size() == *sent + 1 && !OnTop<SendEmailViewController>(); }};
    }
};

// Mended fault: a screen hidden by a tab switch was taken for one that was left: its overlay went,
// so the form took clicks and keys (a second create from the preview, a save that its refusal then
// lost, a facility picked while the form still loaded), and the answer was dropped (a tick shown
// unticked that the back-end had ticked, a note added yet left in the box, to be sent again). The
// screen keeps its overlay and its request across the round trip, and the answer lands on it.
TEST_F(WriteOutcomeTest, AWriteOnItsWayAcrossATabRoundTripKeepsItsOverlayAndItsOutcomeLands) {
    std::vector<Write> writes = {Create(), EditSave(), ProfileSave(), Tick(), NoteAdd(), Choice(true)};
    for (const Write& write : writes)
        [&] {
            SCOPED_TRACE(write.What);
            LaunchSession();
            QPointer<BaseViewController> screen = write.Open();
            ASSERT_TRUE(screen);
            const size_t before = Writes(write);
            Server.HoldAnswers(write.Method, write.Path);
            write.Press(screen);
            ASSERT_TRUE(WaitUntil([&] { return Server.HeldAnswers() == 1; }));
            TabRoundTrip(write.Tab, screen);
            EXPECT_TRUE(Held()) << "the overlay is up again and holds the keyboard";
            Server.ReleaseAnswers();
            EXPECT_TRUE(WaitUntil(write.Done, std::chrono::seconds(5))) << "the outcome shows";
            // The screen below a closed one may load what it shows.
            EXPECT_TRUE(WaitUntil([&] { return !ShownOverlay(); }));
            EXPECT_EQ(Writes(write), before + 1);
            EXPECT_FALSE(AlertShown());
        }();
}

// Mended fault: while the edit form still loaded, a tab round trip took its overlay down and with
// it the form's refusal of a facility pick, so a save could carry one facility with another's unit
// and assignee. The form still loads when it shows again, and refuses the pick.
TEST_F(WriteOutcomeTest, TheEditFormStillLoadingAfterATabRoundTripRefusesAFacilityPick) {
    LaunchSession();
    JobvaneDetailViewController* detail = Detail(SampleBackend::RichJobvaneId);
    ASSERT_TRUE(detail);
    const QString facility = detail->Detail()->FacilityName;
    Server.HoldAnswers("GET", "users/facility/");
    Tap(detail->EditButton());
    QPointer<JobvaneEditViewController> edit = OnTop<JobvaneEditViewController>();
    ASSERT_TRUE(edit && WaitUntil([this] { return Server.HeldAnswers() == 1; }));
    TabRoundTrip(WorkOrdersTab, edit);
    EXPECT_TRUE(edit->IsLoading());
    EXPECT_TRUE(Held());
    Pick(edit->facilityTextField(), 2);
    Server.ReleaseAnswers();
    ASSERT_TRUE(WaitUntil([&] { return !edit->IsLoading() && !edit->Overlay(); }));
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(edit->facilityTextField()->text(), facility);
    size_t userLoads = 0;
    for (const auto& request : Server.Requests())
        if (request.Method == "GET" && request.Path.rfind("users/facility/", 0) == 0) ++userLoads;
    EXPECT_EQ(userLoads, 1u) << "no other facility's people were loaded";
}

// Mended fault: the overlay's Cancel aborted a write on our side only, after the back-end had
// taken it: a create said "Something went wrong." and its Retry made a second work order; a save
// reported as failed had been saved; Retry of an e-mail still on its way did nothing at all. The
// Cancel stops the wait only. A Retry while the write is on its way waits for it again; its answer
// then lands: a success is shown as one, a failure leaves the error view, whose Retry sends again.
TEST_F(WriteOutcomeTest, AWriteCancelledAfterItReachedTheBackEndRunsToItsEnd) {
    std::vector<Write> writes = {Create(), EditSave(), Choice(true), Choice(false), NoteAdd(), Email()};
    for (const Write& write : writes)
        for (const bool fails : {false, true})
            [&] {
                SCOPED_TRACE(std::string(write.What) + (fails ? ", answered as a failure" : ", answered as a success"));
                LaunchSession();
                QPointer<BaseViewController> screen = write.Open();
                ASSERT_TRUE(screen);
                const size_t before = Writes(write);
                if (fails) Server.FailNext(write.Method, write.Path, Standin::Response::Text("", 500));
                Server.HoldAnswers(write.Method, write.Path);
                write.Press(screen);
                ASSERT_TRUE(WaitUntil([&] { return Server.HeldAnswers() == 1; }));
                const auto cancel = [&] {
                    ASSERT_TRUE(ShownOverlay());
                    Tap(ShownOverlay()->CancelButton());
                    ASSERT_TRUE(WaitUntil([&] { return !ShownOverlay() && ShownErrorView(screen); }));
                };
                cancel();
                // Retry while the write is still on its way: the wait shows again, nothing is sent.
                Tap(ShownErrorView(screen)->findChild<QPushButton*>());
                EXPECT_TRUE(WaitUntil([&] { return Held(); }));
                EXPECT_EQ(Writes(write), before + 1);
                cancel();
                Server.ReleaseAnswers();
                ASSERT_TRUE(WaitUntil([&] { return Server.HeldAnswers() == 0; }));
                if (fails) {
                    WaitUntil([] { return false; }, std::chrono::milliseconds(150));
                    ASSERT_TRUE(screen && ShownErrorView(screen)) << "the failure is told";
                    EXPECT_EQ(Writes(write), before + 1);
                    Tap(ShownErrorView(screen)->findChild<QPushButton*>());
                }
                EXPECT_TRUE(WaitUntil(write.Done, std::chrono::seconds(5))) << "what the back-end holds shows";
                EXPECT_EQ(Writes(write), before + (fails ? 2 : 1));
                // The screen below a closed one may load what it shows.
                EXPECT_TRUE(WaitUntil([&] { return !ShownOverlay(); }));
                EXPECT_FALSE(screen && ShownErrorView(screen));
                EXPECT_FALSE(AlertShown());
            }();
}

// Mended fault: closing the window with unsaved edits on the edit form ended the app at once,
// where Back on the same form asks first. Closing asks the same question (with the form brought
// into view when another tab hid it) and stays open on Cancel; with nothing to lose it just closes.
TEST_F(WriteOutcomeTest, ClosingTheWindowAsksWhereBackWould) {
    // The test's own event loops go on when the window closes.
    qApp->setQuitOnLastWindowClosed(false);
    const auto restore = qScopeGuard([] { qApp->setQuitOnLastWindowClosed(true); });
    LaunchSession();
    EXPECT_TRUE(TheWindow->close()) << "the list holds nothing to lose";
    EXPECT_FALSE(AlertShown());

    LaunchSession();
    ASSERT_TRUE(EditForm(SampleBackend::PlainJobvaneId));
    Tap(Tabs()->TabButton(ElsewhereTab));
    EXPECT_FALSE(TheWindow->close());
    Platform::AlertController* question = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (question = Platform::AlertController::Topmost()) != nullptr; }));
    EXPECT_EQ(question->Message(), QString::fromUtf8(iOS::Settings::LeaveEditConfirm));
    EXPECT_EQ(Tabs()->SelectedIndex(), WorkOrdersTab) << "the form the question is about is in view";
    EXPECT_FALSE(TheWindow->close());
    EXPECT_EQ(Platform::AlertController::Presented().size(), 1) << "asked once";
    question->TapAction(1);
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(TheWindow->isVisible());
    EXPECT_TRUE(OnTop<JobvaneEditViewController>());

    EXPECT_FALSE(TheWindow->close());
    ASSERT_TRUE(WaitUntil([] { return AlertShown(); }));
    AnswerAlert();
    EXPECT_TRUE(WaitUntil([this] { return !TheWindow->isVisible(); }));
}

} // namespace

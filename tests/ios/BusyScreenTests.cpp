// A screen while one of its requests is on its way, across the screens that write: one write per
// intent however the press came, nothing left over the screen below when the user leaves, and no
// answer landing on a screen that was left and shown again.
#include "core/CoreSettings.h"
#include "ios/TableSource/SubTaskTableViewCell.h"
#include "ios/ViewControllers/EditNotesViewController.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/ViewControllers/NotificationViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/Views/AddEditSubtaskPopUpView.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/NoteTextView.h"
#include "ios/Views/PopUpTextView.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "platform/PopUpOverlay.h"
#include "tests/ios/JobvaneDetailTestSupport.h"

#include <QImage>
#include <QPushButton>

#include <atomic>
#include <optional>
#include <thread>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::Helpers::LoadingOverlay;
using iOS::TableSource::SubTaskTableViewCell;
using iOS::ViewControllers::BaseViewController;
using iOS::ViewControllers::EditNotesViewController;
using iOS::ViewControllers::JobvaneDetailViewController;
using iOS::ViewControllers::JobvaneNotesViewController;
using iOS::ViewControllers::NotificationViewController;
using iOS::ViewControllers::SendEmailViewController;
using Standin::Response;
namespace S = Core::Settings;

namespace {

constexpr auto WriteTime = std::chrono::milliseconds(300);

std::string NoteJson(int id, const std::string& text) {
    return nlohmann::json{{"Id", id}, {"Text", text}, {"CreatedBy", "Sam Rivers"}, {"CreatedOn", "2025-03-05T14:30:00"}}
        .dump();
}

class BusyScreenTest : public JobvaneDetailTest {
protected:
    using Screen = BaseViewController*;

    // One action that writes: the screen it is on, opened and loaded with what the write needs
    // typed or chosen; one press of it by mouse (through its card or pop-up where it has one); the
    // control Return presses, when the action has one that keeps the focus; how the screen is left.
    struct Case {
        const char* What;
        std::function<Screen()> Open;
        std::function<void(Screen)> Press;
        std::function<QWidget*(Screen)> Key;
        std::function<QAbstractButton*(Screen)> Back;
        std::string Method;
        std::string Path; // the write's path, or the start of it
    };

    // The answer after WriteTime; Answered counts the late answers given. With `later`, only the
    // first answer is late, and any later one (a load asked for again meanwhile) comes at once.
    Standin::Handler Slow(std::string body, int status = 200, std::optional<std::string> later = {}) {
        return [answered = Answered, asked = std::make_shared<std::atomic<int>>(0), body, status,
                later](const Standin::RecordedRequest&) {
            if (++*asked > 1 && later) return Response::Json(*later, status);
            std::this_thread::sleep_for(WriteTime);
            ++*answered;
            return Response::Json(body, status);
        };
    }
    size_t Writes(const Case& c) const {
        size_t count = 0;
        for (const auto& request : Server.Requests())
            if (request.Method == c.Method && request.Path.rfind(c.Path, 0) == 0) ++count;
        return count;
    }
    static bool OverlayShown(QWidget* window) {
        const auto overlays = window->findChildren<LoadingOverlay*>();
        return std::any_of(overlays.begin(), overlays.end(), [](QWidget* overlay) { return overlay->isVisible(); });
    }
    static void PressReturn() {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : QApplication::activeWindow(), Qt::Key_Return);
    }
    // A question the press asked (mark all, delete: it comes with the press) is answered by the
    // same means.
    static void AnswerAnyQuestion(bool byReturn) {
        if (!AlertShown()) return;
        if (byReturn)
            PressReturn();
        else
            AnswerAlert();
    }
    static QPushButton* Named(QWidget* view, const char* name) {
        return view ? view->findChild<QPushButton*>(QString::fromUtf8(name)) : nullptr;
    }

    // ---- The screens, shown over the plain first screen and loaded ----
    JobvaneDetailViewController* Detail(Core::JobvaneDetail detail = SampleDetail()) {
        Serve(detail);
        return Open();
    }
    static JobvaneDetailViewController* AsDetail(Screen screen) {
        return qobject_cast<JobvaneDetailViewController*>(screen);
    }
    static SubTaskTableViewCell* FirstRow(Screen screen) {
        auto* table = AsDetail(screen)->JobvaneSubtaskTableView();
        return qobject_cast<SubTaskTableViewCell*>(table->CellForRow({0, 0}));
    }
    // A choice on the status or priority card, as a finger makes it.
    static void Choose(Screen screen, bool status, int value) {
        auto* header = AsDetail(screen)->HeaderView();
        QTest::mouseClick(status ? header->CurrentStatusLabel() : header->JobvanePriorityLabel(), Qt::LeftButton);
        Tap(Named(AsDetail(screen)->OptionsOverlay(), ("Option" + std::to_string(value)).c_str()));
    }
    JobvaneNotesViewController* Notes() {
        SignIn();
        auto* notes = Push<JobvaneNotesViewController>(iOS::Settings::JobvaneNotesViewControllerId,
                                                       {{"ParentId", Id}, {"IsJobvaneNotes", true}});
        WaitUntil([&] { return Count("GET", NotesPath()) == 1 && !notes->IsLoading(); });
        QTest::mouseClick(notes->NoteTextView()->viewport(), Qt::LeftButton);
        QTest::keyClicks(notes->NoteTextView(), "Pipe fixed");
        return notes;
    }
    EditNotesViewController* EditNote() {
        Server.On("GET", std::string(S::JobvaneNotePath) + "31", Response::Json(NoteJson(31, "Pipe leaking")));
        SignIn();
        auto* edit = Push<EditNotesViewController>(iOS::Settings::EditNotesViewControllerId,
                                                   {{"NoteId", 31}, {"ParentId", Id}, {"IsJobvaneNotes", true}});
        WaitUntil([&] { return edit->NoteTextView()->toPlainText() == "Pipe leaking" && !edit->IsLoading(); });
        return edit;
    }
    SendEmailViewController* Email() {
        SignIn();
        auto* email =
            Push<SendEmailViewController>(iOS::Settings::SendEmailViewControllerId, {{"ToEmail", "dana@example.org"}});
        Type(email->SubjectTextField(), "Leak in room 4");
        email->DescriptionTextField()->setPlainText("Water under the radiator");
        return email;
    }
    NotificationViewController* Notifications() {
        nlohmann::json page = nlohmann::json::array();
        for (int i = 0; i < 3; ++i)
            page.push_back({{"Id", "n" + std::to_string(i)},
                            {"Type", "JobvaneCreated"},
                            {"TargetId", "101"},
                            {"CreatedOn", "2026-12-16T10:00:00"},
                            {"Description", "Notification " + std::to_string(i)},
                            {"IsRead", false}});
        Server.On("POST", S::NotificationListPath, Response::Json(page.dump()));
        Server.On("GET", S::UnreadCountPath, Response::Json("\"3\""));
        Server.On("GET", S::NotificationCountPath, Response::Json("\"3\""));
        SignIn();
        auto* screen = new NotificationViewController;
        RootNavigation()->PushViewController(screen, false);
        WaitUntil([&] { return Count("GET", S::NotificationCountPath) == 1 && !screen->IsLoading(); });
        return screen;
    }
    // A button of the first notification's menu.
    static void TapInFirstMenu(Screen screen, const char* button) {
        auto* notifications = qobject_cast<NotificationViewController*>(screen);
        auto* cell = notifications->NotificationTableView()->CellForRow({0, 0});
        Tap(cell ? cell->findChild<QAbstractButton*>(QStringLiteral("MenuButton")) : nullptr);
        Tap(Named(notifications->Source()->MenuOverlay(), button));
    }
    static std::string NotesPath() { return S::JobvaneNotesPath + std::to_string(Id); }

    std::vector<Case> Cases() {
        const std::string subtask = std::string(S::SubTaskPath) + "11";
        const auto firstRowTick = [](Screen s) -> QWidget* { return FirstRow(s)->SubtaskChangeStateCheckboxButton(); };
        const auto firstRowDelete = [](Screen s) -> QWidget* { return FirstRow(s)->DeleteSubTaskButton(); };
        const auto detailBack = [](Screen s) -> QAbstractButton* { return AsDetail(s)->BackButton(); };
        return {
            {"status",
             [this] {
                 Server.On("POST", S::StatusPath, Slow("\"ok\""));
                 return Detail();
             },
             [](Screen s) { Choose(s, true, 1); }, nullptr, detailBack, "POST", S::StatusPath},
            {"priority",
             [this] {
                 Server.On("POST", S::PriorityPath, Slow("\"ok\""));
                 return Detail();
             },
             [](Screen s) { Choose(s, false, 1); }, nullptr, nullptr, "POST", S::PriorityPath},
            {"the note before on hold",
             [this] {
                 Server.On("POST", S::AddNotePath, Slow("\"ok\""));
                 Server.On("POST", S::StatusPath, Response::Json("\"ok\""));
                 return Detail();
             },
             [](Screen s) {
                 Choose(s, true, 3);
                 iOS::Views::AddNotePopUpView* note = AsDetail(s)->AddNotePopUp();
                 note->NoteTextView()->SetText("Waiting for parts");
                 Tap(note->AddButton());
             },
             nullptr, nullptr, "POST", S::AddNotePath},
            {"reopen",
             [this] {
                 Server.On("POST", S::StatusPath, Slow("\"ok\""));
                 auto closed = SampleDetail();
                 closed.Status = 4;
                 return Detail(closed);
             },
             [](Screen s) { Tap(AsDetail(s)->ReopenButton()); },
             [](Screen s) -> QWidget* { return AsDetail(s)->ReopenButton(); }, detailBack, "POST", S::StatusPath},
            {"sub-task add",
             [this] {
                 Server.On("POST", S::AddSubTaskPath,
                           Slow(JsonOf(Core::SubTask{21, 1, 0, "Bleed the radiator", 7, "Boiler room", 0, false})));
                 return Detail();
             },
             [](Screen s) {
                 Tap(AsDetail(s)->HeaderView()->AddSubtaskButton());
                 iOS::Views::AddEditSubtaskPopUpView* popUp = AsDetail(s)->SubtaskPopUp();
                 popUp->SubtaskDescriptionTextView()->SetText("Bleed the radiator");
                 Tap(popUp->AddEditSubtaskButton());
             },
             nullptr, nullptr, "POST", S::AddSubTaskPath},
            {"sub-task tick",
             [this, subtask] {
                 Server.OnPrefix("PUT", subtask, Slow("\"ok\""));
                 return Detail();
             },
             [firstRowTick](Screen s) { Tap(qobject_cast<QAbstractButton*>(firstRowTick(s))); }, firstRowTick,
             detailBack, "PUT", subtask + "/"},
            {"sub-task delete",
             [this, subtask] {
                 Server.On("DELETE", subtask, Slow("\"ok\""));
                 return Detail();
             },
             [firstRowDelete](Screen s) { Tap(qobject_cast<QAbstractButton*>(firstRowDelete(s))); }, firstRowDelete,
             nullptr, "DELETE", subtask},
            {"photo add",
             [this] {
                 Server.On("POST", std::string(S::JobvanePhotoPath) + "101",
                           Slow(JsonOf(Core::UploadResult{31, "garden.jpg", "http://127.0.0.1:1/garden.jpg"})));
                 QImage picture(160, 120, QImage::Format_RGB32);
                 picture.fill(Qt::darkGreen);
                 EXPECT_TRUE(picture.save(Folder.filePath("garden.png")));
                 return Detail();
             },
             [this](Screen s) {
                 Platform::Image photo(QImage(Folder.filePath("garden.png")));
                 photo.SetAccessibilityIdentifier(Folder.filePath("garden.png"));
                 iOS::DetachedTask::Start(AsDetail(s)->AddPhotoAsync(photo));
             },
             nullptr, nullptr, "POST", std::string(S::JobvanePhotoPath) + "101"},
            {"notes Add",
             [this] {
                 Server.On("GET", NotesPath(), Response::Json("[" + NoteJson(1, "Valve closed") + "]"));
                 Server.On("POST", S::AddNotePath, Slow("\"ok\""));
                 return Notes();
             },
             [](Screen s) { Tap(qobject_cast<JobvaneNotesViewController*>(s)->AddNoteButton()); },
             [](Screen s) -> QWidget* { return qobject_cast<JobvaneNotesViewController*>(s)->AddNoteButton(); },
             [](Screen s) -> QAbstractButton* { return qobject_cast<JobvaneNotesViewController*>(s)->BackButton(); },
             "POST", S::AddNotePath},
            {"edit-note Save",
             [this] {
                 Server.On("POST", S::EditNotePath, Slow("\"ok\""));
                 return EditNote();
             },
             [](Screen s) { Tap(qobject_cast<EditNotesViewController*>(s)->SaveButton()); },
             [](Screen s) -> QWidget* { return qobject_cast<EditNotesViewController*>(s)->SaveButton(); },
             [](Screen s) -> QAbstractButton* { return qobject_cast<EditNotesViewController*>(s)->BackButton(); },
             "POST", S::EditNotePath},
            {"e-mail Send",
             [this] {
                 Server.On("POST", S::EmailPath, Slow("\"sent\""));
                 return Email();
             },
             [](Screen s) { Tap(qobject_cast<SendEmailViewController*>(s)->SendEmailBtn()); },
             [](Screen s) -> QWidget* { return qobject_cast<SendEmailViewController*>(s)->SendEmailBtn(); },
             [](Screen s) -> QAbstractButton* { return qobject_cast<SendEmailViewController*>(s)->CancelBtn(); },
             "POST", S::EmailPath},
            {"notification mark read",
             [this] {
                 Server.OnPrefix("POST", S::MarkReadPath, Slow("\"Marked as read.\""));
                 return Notifications();
             },
             [](Screen s) { TapInFirstMenu(s, "RowMenuMarkAsReadButton"); }, nullptr, nullptr, "POST",
             std::string(S::MarkReadPath) + "n0"},
            {"notification mark all",
             [this] {
                 Server.On("POST", S::MarkAllReadPath, Slow("\"All notifications marked as read.\""));
                 return Notifications();
             },
             [](Screen s) {
                 Tap(qobject_cast<NotificationViewController*>(s)->MarkAllAsReadButton());
                 AnswerAnyQuestion(false);
             },
             [](Screen s) -> QWidget* { return qobject_cast<NotificationViewController*>(s)->MarkAllAsReadButton(); },
             nullptr, "POST", S::MarkAllReadPath},
            {"notification delete",
             [this] {
                 Server.OnPrefix("POST", S::DeleteNotificationPath, Slow("\"Notification deleted.\""));
                 return Notifications();
             },
             [](Screen s) {
                 TapInFirstMenu(s, "RowMenuDeleteButton");
                 AnswerAnyQuestion(false);
             },
             nullptr, nullptr, "POST", std::string(S::DeleteNotificationPath) + "n0"},
        };
    }

    std::shared_ptr<std::atomic<int>> Answered = std::make_shared<std::atomic<int>>(0);
};

// Mended fault: a second press of a write while its request was on its way sent it again (Return
// on the focused button reached it past the overlay; a click or a call reached the action): two
// notes, two e-mails, a second delete. Each write goes once, the second press refused or held by
// the overlay, however it came.
TEST_F(BusyScreenTest, AWritePressedTwiceByClickOrByReturnSendsOnce) {
    for (const Case& c : Cases()) {
        for (const bool byReturn : {false, true})
            [&] {
                if (byReturn && !c.Key) return;
                SCOPED_TRACE(std::string(c.What) + (byReturn ? ", by Return" : ", by click"));
                Server.ClearRoutes();
                Server.ClearRequests();
                QPointer<BaseViewController> screen = c.Open();
                ASSERT_TRUE(screen && WaitUntilIdle(screen));
                Server.ClearRequests();
                if (byReturn) {
                    c.Key(screen)->setFocus(Qt::TabFocusReason);
                    for (int press = 0; press < 2; ++press) {
                        PressReturn();
                        AnswerAnyQuestion(true);
                    }
                } else {
                    c.Press(screen);
                    c.Press(screen);
                }
                ASSERT_TRUE(WaitUntil([&] { return Writes(c) >= 1; }));
                // Its answer taken (the screen popped, or idle again with nothing on its way).
                ASSERT_TRUE(WaitUntil([&] { return !screen || (!screen->IsWriting() && !screen->IsLoading()); }));
                WaitUntil([] { return false; }, std::chrono::milliseconds(100));
                EXPECT_EQ(Writes(c), 1u);
                EXPECT_FALSE(AlertShown());
            }();
    }
}

// Mended fault: a Cancel of the note's Add showed the error view over the screen, and the keyboard
// went back to the Add button under it, where a Return pressed a control out of sight. The view's
// Retry takes the keyboard, and its Return is the retry: with the note still on its way, the wait
// for it shows again (nothing is sent twice), and its answer lands.
TEST_F(BusyScreenTest, ACancelledWriteLeavesTheKeyboardOnTheErrorViewsRetry) {
    Server.On("GET", NotesPath(), Response::Json("[" + NoteJson(1, "Valve closed") + "]"));
    Server.On("POST", S::AddNotePath, Slow("\"ok\""));
    QPointer<JobvaneNotesViewController> notes = Notes();
    ASSERT_TRUE(notes);
    notes->AddNoteButton()->setFocus(Qt::TabFocusReason);
    PressReturn();
    ASSERT_TRUE(WaitUntil([&] { return Count("POST", S::AddNotePath) == 1 && OverlayShown(TheWindow.get()); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !OverlayShown(TheWindow.get()); }));
    auto* error = notes->View()->findChild<QWidget*>(QStringLiteral("ErrorView"));
    ASSERT_TRUE(error && error->isVisible());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && error->isAncestorOf(focused))
        << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing");
    PressReturn();
    EXPECT_TRUE(WaitUntil([&] { return OverlayShown(TheWindow.get()); }));
    ASSERT_TRUE(WaitUntil([&] { return *Answered == 1; }));
    EXPECT_TRUE(
        WaitUntil([&] { return !error->isVisible() && !OverlayShown(TheWindow.get()) && !notes->IsLoading(); }));
    EXPECT_EQ(Count("POST", S::AddNotePath), 1u);
    EXPECT_EQ(notes->NoteTextView()->toPlainText(), QString::fromUtf8(iOS::Settings::NotePlaceholder));
}

// Mended fault: Back while a write was on its way left the loading overlay over the screen below,
// for good, with a Cancel that did nothing. Leaving takes the overlay with it, and the write's
// answer touches nothing of what the user now sees.
TEST_F(BusyScreenTest, LeavingDuringAWriteLeavesNoOverlayBehind) {
    for (const Case& c : Cases())
        [&] {
            if (!c.Back) return;
            SCOPED_TRACE(c.What);
            Server.ClearRoutes();
            Server.ClearRequests();
            QPointer<BaseViewController> screen = c.Open();
            ASSERT_TRUE(screen && WaitUntilIdle(screen));
            *Answered = 0;
            c.Press(screen);
            ASSERT_TRUE(WaitUntil([&] { return Writes(c) == 1; }));
            ASSERT_TRUE(OverlayShown(TheWindow.get()));
            // The overlay keeps a real click from Back; a direct one leaves as a link or the session's end would.
            Tap(c.Back(screen));
            EXPECT_EQ(Top<Platform::ViewController>(), Below.data());
            EXPECT_FALSE(OverlayShown(TheWindow.get())) << "at once";
            ASSERT_TRUE(WaitUntil([&] { return *Answered == 1; }));
            WaitUntil([] { return false; }, std::chrono::milliseconds(100));
            EXPECT_FALSE(OverlayShown(TheWindow.get())) << "after the answer";
            EXPECT_EQ(Top<Platform::ViewController>(), Below.data());
            EXPECT_FALSE(AlertShown());
        }();
}

// Mended fault: a load's answer asked for before the screen was hidden and shown again landed
// over the fresh one: the detail showed the old title, the notes screen one note of two. It is
// dropped. A write's answer is the user's to see: a refused change is told on the screen shown
// again, once, and changes nothing.
TEST_F(BusyScreenTest, ALateLoadIsDroppedAndALateWriteIsTold) {
    struct LateCase {
        const char* What;
        std::function<Screen()> Open; // the screen, whose first answer comes late
        std::function<void(Screen)> Check;
        const char* Alert = nullptr; // what the screen tells, if anything
    };
    const auto titled = [](const char* title) {
        auto detail = SampleDetail();
        detail.Title = title;
        return JsonOf(detail);
    };
    const LateCase cases[] = {
        {"the detail's load",
         [&] {
             Serve(SampleDetail());
             Server.On("GET", DetailPath(), Slow(titled("Old title"), 200, titled("New title")));
             return Open(Id, false);
         },
         [](Screen s) {
             ASSERT_TRUE(AsDetail(s)->Detail());
             EXPECT_EQ(AsDetail(s)->Detail()->Title, "New title");
             EXPECT_EQ(AsDetail(s)->HeaderView()->Title(), "New title");
         }},
        {"the notes' load",
         [&] {
             Server.On("GET", NotesPath(),
                       Slow("[" + NoteJson(1, "Valve closed") + "]", 200,
                            "[" + NoteJson(2, "Pipe fixed") + "," + NoteJson(1, "Valve closed") + "]"));
             SignIn();
             return Push<JobvaneNotesViewController>(iOS::Settings::JobvaneNotesViewControllerId,
                                                     {{"ParentId", Id}, {"IsJobvaneNotes", true}});
         },
         [](Screen s) {
             auto* notes = qobject_cast<JobvaneNotesViewController*>(s);
             EXPECT_EQ(notes->Notes().size(), 2);
             EXPECT_EQ(notes->NotesTableView()->NumberOfRowsInSection(0), 2);
         }},
        {"a refused status change",
         [&] {
             Server.On("POST", S::StatusPath, Slow("[\"Only the assignee may do that.\"]", 400));
             Screen detail = Detail();
             Choose(detail, true, 1);
             return detail;
         },
         [](Screen s) { EXPECT_EQ(AsDetail(s)->Detail()->Status, 2); }, "Only the assignee may do that."},
    };
    for (const LateCase& c : cases)
        [&] {
            SCOPED_TRACE(c.What);
            Server.ClearRoutes();
            Server.ClearRequests();
            *Answered = 0;
            QPointer<BaseViewController> screen = c.Open();
            ASSERT_TRUE(screen && WaitUntil([&] { return Server.RequestCount() >= 1; }));
            // Hidden and shown again (another screen over it and gone) while the answer is on its way.
            RootNavigation()->PushViewController(new Platform::ViewController, false);
            RootNavigation()->PopViewController(false);
            ASSERT_TRUE(WaitUntil([&] { return *Answered == 1; }));
            if (c.Alert) {
                EXPECT_EQ(AnswerAlert().toStdString(), c.Alert);
            }
            ASSERT_TRUE(WaitUntilIdle(screen));
            WaitUntil([] { return false; }, std::chrono::milliseconds(150));
            c.Check(screen);
            EXPECT_FALSE(AlertShown());
            EXPECT_FALSE(screen->ErrorView() && screen->ErrorView()->isVisible());
        }();
}

} // namespace

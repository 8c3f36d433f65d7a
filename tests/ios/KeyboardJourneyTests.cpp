// The app from the keyboard alone, against the stand-in's sample organisation: every screen starts
// with the focus where typing belongs and its own controls before the tab bar, every button of the
// forms is reached by Tab and pressed by Return, Return in a password form's last field sends it,
// pop-ups keep the keyboard until Escape closes them, a question whose OK throws work away answers
// Cancel to Return, and a screen or card that closes gives the keyboard back to what opened it.
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/NoteTextView.h"
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/ResetPasswordViewController.h"
#include "ios/app/Views/DropDownTextField.h"
#include "platform/Keyboard.h"
#include "platform/KeyboardNavigation.h"
#include "platform/ModalFocus.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/TabBarButton.h"
#include "platform/TabBarItem.h"
#include "platform/TableView.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/AppTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <optional>

namespace Jobvane::Testing {
namespace {

using iOS::ViewControllers::ChangePasswordViewController;
using iOS::ViewControllers::ForgotPasswordViewController;
using iOS::ViewControllers::JobvaneAddViewController;
using iOS::ViewControllers::JobvaneDetailViewController;
using iOS::ViewControllers::JobvaneEditViewController;
using iOS::ViewControllers::JobvaneNotesViewController;
using iOS::ViewControllers::JobvanePreviewViewController;
using iOS::ViewControllers::JobvaneViewController;
using iOS::ViewControllers::LoginViewController;
using iOS::ViewControllers::ProfileEditViewController;
using iOS::ViewControllers::ProfileViewController;
using iOS::ViewControllers::ResetPasswordViewController;
using iOS::ViewControllers::SendEmailViewController;
using Standin::SampleBackend;

class KeyboardJourneyTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Backend.Install(Server);
        Launch();
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }
    static void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = Focused() ? Focused() : QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    static void TypeKeys(const QString& text) { QTest::keyClicks(Focused(), text); }
    // Presses Tab until the control has the focus; false when it never came (a round of the whole
    // window passed).
    static bool TabTo(const QWidget* control) {
        for (int i = 0; i < 400 && !control->hasFocus(); ++i)
            Key(Qt::Key_Tab);
        return control->hasFocus();
    }
    // The visible, enabled buttons under the view that Tab never reached in a round of 400 presses.
    static QStringList Unreached(QWidget* view) {
        QSet<QWidget*> reached;
        for (int i = 0; i < 400; ++i) {
            Key(Qt::Key_Tab);
            reached.insert(Focused());
        }
        QStringList missing;
        for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && !reached.contains(button))
                missing << (button->objectName().isEmpty() ? button->text() : button->objectName());
        return missing;
    }
    static void Settled(iOS::ViewControllers::BaseViewController* screen) {
        WaitUntilIdle(screen);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    size_t Count(const std::string& method, const std::string& path) const {
        const auto requests = Server.Requests();
        return size_t(std::count_if(requests.begin(), requests.end(), [&](const Standin::RecordedRequest& r) {
            return r.Method == method && r.Path == path;
        }));
    }
    static std::vector<Standin::SampleUser> Users() { return SampleBackend::DefaultUsers(); }

    // Signs in from the keyboard: the e-mail field has the focus from the start, Tab reaches the
    // password, Return signs in.
    void SignIn() {
        SignInAs(Users().front());
        ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr && List() != nullptr; }));
        Settled(List()); // its first load holds the keyboard until the rows are in
    }
    void SignInAs(const Standin::SampleUser& user) {
        auto* login = WaitForTop<LoginViewController>();
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return login->emailAddressTextField()->hasFocus(); }))
            << "the sign-in screen starts in the e-mail field";
        TypeKeys(QString::fromStdString(user.Email));
        Key(Qt::Key_Tab);
        ASSERT_TRUE(login->passwordTextField()->hasFocus());
        TypeKeys(QString::fromStdString(user.Password));
        Key(Qt::Key_Return);
    }
    // The sample user who must choose a password at the first sign-in.
    static Standin::SampleUser NewcomerUser() {
        for (const Standin::SampleUser& user : Users())
            if (user.PasswordChangeRequired) return user;
        return {};
    }
    // The app as it starts, at the sign-in screen; or signed in, on the home tabs.
    void AtSignIn() {
        Launch();
        WaitForTop<LoginViewController>();
    }
    void AtHome() {
        if (Tabs()) return;
        AtSignIn();
        SignIn();
    }
    // Reaches the control with Tab and presses it with Return.
    static void PressByKeys(QWidget* control) {
        ASSERT_TRUE(control);
        ASSERT_TRUE(TabTo(control)) << control->objectName().toStdString();
        Key(Qt::Key_Return);
    }
    // The home tab chosen with a click, its screens back to the first.
    void ShowTab(int index) {
        Tap(Tabs()->TabButton(index));
        ListNavigation()->PopToRootViewController(false);
        // Its load holds the keyboard until it is in.
        if (auto* top = qobject_cast<iOS::ViewControllers::BaseViewController*>(ListNavigation()->TopViewController()))
            Settled(top);
    }
    ProfileViewController* Profile() {
        ShowTab(4);
        auto* profile = WaitForListTop<ProfileViewController>();
        if (profile) WaitUntil([&] { return profile->Profile() && !profile->IsLoading() && !profile->Overlay(); });
        return profile;
    }
    JobvaneViewController* List() const {
        auto* navigation = qobject_cast<Platform::NavigationController*>(Tabs()->SelectedViewController());
        return navigation ? qobject_cast<JobvaneViewController*>(navigation->ViewControllers().value(0)) : nullptr;
    }
    Platform::NavigationController* ListNavigation() const {
        return qobject_cast<Platform::NavigationController*>(Tabs()->SelectedViewController());
    }
    template <class T> T* WaitForListTop() const {
        T* screen = nullptr;
        WaitUntil([&] { return (screen = qobject_cast<T*>(ListNavigation()->TopViewController())) != nullptr; });
        return screen;
    }
    // Opens the picker of a drop-down from the keyboard, turns it `down` rows and presses Done.
    static void PickByKeys(QLineEdit* field, int down) {
        ASSERT_TRUE(TabTo(field)) << field->objectName().toStdString();
        EXPECT_FALSE(Platform::Keyboard::Instance().IsVisible()) << "Tab alone opens nothing";
        Key(Qt::Key_Space);
        ASSERT_TRUE(WaitUntil([] { return Platform::Keyboard::Instance().IsVisible(); }));
        for (int i = 0; i < down; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([] { return !Platform::Keyboard::Instance().IsVisible(); }));
    }
    // The detail of a sample work order, opened from the list.
    JobvaneDetailViewController* OpenDetail(int id) {
        ListNavigation()->PopToRootViewController(false);
        List()->OpenJobvaneDetail(id);
        auto* detail = qobject_cast<JobvaneDetailViewController*>(ListNavigation()->TopViewController());
        if (detail) WaitUntil([&] { return detail->HeaderView() && !detail->IsLoading() && !detail->Overlay(); });
        return detail;
    }

    SampleBackend Backend;
};

// The whole road from the keyboard: sign in, the list's +, the form filled and created, then in
// the work order's detail the status set to On Hold with its note, and Escape out of a pop-up.
TEST_F(KeyboardJourneyTest, AWorkOrderIsCreatedAndPutOnHoldFromTheKeyboard) {
    SignIn();
    auto* list = List();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TabTo(list->AddJobvaneBtn()));
    Key(Qt::Key_Return);
    auto* form = WaitForListTop<JobvaneAddViewController>();
    ASSERT_NE(form, nullptr);
    Settled(form);
    ASSERT_TRUE(WaitUntil([&] { return form->titleTextField()->hasFocus(); }))
        << "a new work order starts with its title";
    TypeKeys(QStringLiteral("Dripping tap"));
    Key(Qt::Key_Tab);
    ASSERT_TRUE(form->descriptionTextField()->hasFocus());
    TypeKeys(QStringLiteral("The kitchen tap drips"));
    PickByKeys(form->facilityTextField(), 1);
    Settled(form);
    PickByKeys(form->priorityTextField(), 2);
    ASSERT_TRUE(TabTo(form->createButton()));
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return Count("POST", Core::Settings::CreateJobvanePath) == 1; }));
    auto* detail = WaitForListTop<JobvaneDetailViewController>();
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return detail->HeaderView() && !detail->IsLoading() && !detail->Overlay(); }));
    EXPECT_EQ(detail->Detail()->Title, "Dripping tap");

    // On Hold asks for a note first; the note pop-up keeps the keyboard: the E-mail button behind
    // it is never reached, and its Add is.
    QLabel* status = detail->HeaderView()->CurrentStatusLabel();
    ASSERT_TRUE(TabTo(status));
    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitUntil([&] { return detail->OptionsOverlay() != nullptr; }));
    auto* onHold = detail->OptionsOverlay()->findChild<QPushButton*>(QStringLiteral("Option3"));
    ASSERT_NE(onHold, nullptr);
    ASSERT_TRUE(TabTo(onHold));
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return detail->AddNotePopUp() && detail->AddNotePopUp()->isVisible(); }));
    iOS::Views::AddNotePopUpView* note = detail->AddNotePopUp();
    ASSERT_TRUE(WaitUntil([&] { return note->NoteTextView()->hasFocus(); })) << "typing goes into the note";
    TypeKeys(QStringLiteral("Waiting for the part"));
    for (int i = 0; i < 12; ++i) {
        Key(Qt::Key_Tab);
        ASSERT_TRUE(note->isAncestorOf(Focused())) << "Tab " << i << " left the pop-up";
    }
    ASSERT_TRUE(TabTo(note->AddButton()));
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return Count("POST", Core::Settings::StatusPath) == 1; }));
    EXPECT_EQ(Count("POST", Core::Settings::AddNotePath), 1u);
    ASSERT_TRUE(WaitUntil([&] { return detail->Detail() && detail->Detail()->Status == 3 && !detail->IsLoading(); }));

    // Escape out of a pop-up: the priority card goes, and the keyboard is on the priority again.
    QLabel* priority = detail->HeaderView()->JobvanePriorityLabel();
    ASSERT_TRUE(TabTo(priority));
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return detail->OptionsOverlay() != nullptr; }));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return detail->OptionsOverlay() == nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return priority->hasFocus(); }));
    EXPECT_EQ(Count("POST", Core::Settings::PriorityPath), 0u);
}

// Each form: every button on it is reached by Tab, and Return presses the one named.
TEST_F(KeyboardJourneyTest, EveryButtonOfTheFormsIsReachedByTabAndPressedByReturn) {
    SignIn();
    struct Case {
        const char* What;
        // Opens the form; answers the view to search and the button Return presses.
        std::function<std::pair<QWidget*, QAbstractButton*>()> Open;
        std::function<bool()> Pressed;
    };
    JobvaneAddViewController* form = nullptr;
    JobvaneEditViewController* edit = nullptr;
    const size_t creates = Count("POST", Core::Settings::CreateJobvanePath);
    const Case cases[] = {
        {"create form",
         [&]() -> std::pair<QWidget*, QAbstractButton*> {
             List()->AddJobvaneBtn()->click();
             form = WaitForListTop<JobvaneAddViewController>();
             Settled(form);
             Type(form->titleTextField(), QStringLiteral("Broken window"));
             Type(form->descriptionTextField(), QStringLiteral("Cracked pane"));
             PickByKeys(form->facilityTextField(), 1);
             Settled(form);
             PickByKeys(form->priorityTextField(), 1);
             return {form->View(), form->previewButton()};
         },
         [&] { return WaitForListTop<JobvanePreviewViewController>() != nullptr; }},
        {"preview",
         [&]() -> std::pair<QWidget*, QAbstractButton*> {
             auto* preview = WaitForListTop<JobvanePreviewViewController>();
             return {preview->View(), preview->CreateBtn()};
         },
         [&] { return WaitUntil([&] { return Count("POST", Core::Settings::CreateJobvanePath) == creates + 1; }); }},
        {"edit form",
         [&]() -> std::pair<QWidget*, QAbstractButton*> {
             auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
             if (!detail) return {nullptr, nullptr};
             detail->EditButton()->click();
             edit = WaitForListTop<JobvaneEditViewController>();
             if (!edit) return {nullptr, nullptr};
             Settled(edit);
             return {edit->View(), edit->saveButton()};
         },
         [&] { return WaitUntil([&] { return Count("POST", Core::Settings::UpdateJobvanePath) == 1; }); }},
        {"e-mail form",
         [&]() -> std::pair<QWidget*, QAbstractButton*> {
             auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
             if (!detail || !detail->SendEmailBtn()->isVisible()) return {nullptr, nullptr};
             detail->SendEmailBtn()->click();
             auto* mail = WaitForListTop<SendEmailViewController>();
             if (!mail) return {nullptr, nullptr};
             Settled(mail);
             return {mail->View(), mail->CancelBtn()};
         },
         [&] { return WaitUntil([&] { return WaitForListTop<JobvaneDetailViewController>() != nullptr; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto [view, button] = c.Open();
        ASSERT_TRUE(view && button);
        EXPECT_EQ(Unreached(view), QStringList());
        ASSERT_TRUE(TabTo(button));
        Key(Qt::Key_Return);
        EXPECT_TRUE(c.Pressed());
    }
}

// A click on a badge opens one card, pressed as a button or by the keyboard alike, and the card's
// close takes it away with its layer: none is left behind that nothing can close.
TEST_F(KeyboardJourneyTest, AClickOnABadgeOpensOneCardThatItsCloseTakesAway) {
    SignIn();
    auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
    ASSERT_NE(detail, nullptr);
    const auto shownLayers = [&] {
        const auto layers = detail->View()->findChildren<Platform::PopUpOverlay*>();
        return std::count_if(layers.begin(), layers.end(), [](auto* layer) { return layer->isVisible(); });
    };
    for (QLabel* badge : {detail->HeaderView()->CurrentStatusLabel(), detail->HeaderView()->JobvanePriorityLabel()}) {
        SCOPED_TRACE(badge->objectName().toStdString());
        QTest::mouseClick(badge, Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return detail->OptionsOverlay() != nullptr; }));
        EXPECT_EQ(shownLayers(), 1);
        auto* close = detail->OptionsOverlay()->findChild<QPushButton*>(QStringLiteral("OptionsCloseButton"));
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] { return shownLayers() == 0; })) << "a card is left that nothing closes";
    }
}

// Leaving the edit form asks first; Return on the question keeps the edits (Cancel), Escape too.
TEST_F(KeyboardJourneyTest, ReturnOnLeaveWithoutSavingKeepsTheEdits) {
    SignIn();
    auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
    ASSERT_NE(detail, nullptr);
    detail->EditButton()->click();
    // Held as a QPointer: a form that left with the edits is deleted, and the test then fails
    // instead of reading it.
    QPointer<JobvaneEditViewController> edit = WaitForListTop<JobvaneEditViewController>();
    ASSERT_NE(edit, nullptr);
    Settled(edit);
    Type(edit->titleTextField(), QStringLiteral("Changed title"));
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        ASSERT_TRUE(TabTo(edit->backButton()));
        Key(Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([] { return AlertShown(); }));
        Key(key);
        ASSERT_TRUE(WaitUntil([] { return !AlertShown(); }));
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        ASSERT_TRUE(edit && ListNavigation()->TopViewController() == edit) << "the form stays";
        EXPECT_EQ(edit->titleTextField()->text(), "Changed title");
        EXPECT_TRUE(edit->backButton()->hasFocus()) << "the keyboard is back on Back";
    }
}

// A pop-up opened from the keyboard has the keyboard on its first control, ringed, where the first
// Tab after a click would put it: Return right after opening presses that control.
TEST_F(KeyboardJourneyTest, APopUpOpenedByKeyHasTheKeyboardOnItsFirstControl) {
    SignIn();
    struct Case {
        const char* What;
        // Brings the opener up; answers it.
        std::function<QWidget*()> Opener;
        int Key;
    };
    const auto filter = [&]() -> QWidget* {
        ShowTab(2);
        return List()->FilterButton();
    };
    const auto badge = [&](bool status) {
        return [this, status]() -> QWidget* {
            ShowTab(2);
            auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
            if (!detail) return nullptr;
            auto* header = detail->HeaderView();
            return status ? header->CurrentStatusLabel() : header->JobvanePriorityLabel();
        };
    };
    const Case cases[] = {
        {"the list's filter, by Space", filter, Qt::Key_Space},
        {"the list's filter, by Return", filter, Qt::Key_Return},
        {"the status badge's card", badge(true), Qt::Key_Space},
        {"the priority badge's card", badge(false), Qt::Key_Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QWidget* opener = c.Opener();
        ASSERT_TRUE(opener);
        ASSERT_TRUE(TabTo(opener));
        const auto before = TheWindow->findChildren<Platform::PopUpOverlay*>();
        Key(c.Key);
        QPointer<Platform::PopUpOverlay> layer;
        ASSERT_TRUE(WaitUntil([&] {
            for (auto* shown : TheWindow->findChildren<Platform::PopUpOverlay*>())
                if (!before.contains(shown) && shown->isVisible() && !shown->IsDismissed()) layer = shown;
            return layer != nullptr;
        }));
        const QList<QWidget*> controls = Platform::ModalFocus::Of(layer)->Controls();
        ASSERT_FALSE(controls.isEmpty());
        auto* first = qobject_cast<QAbstractButton*>(controls.first());
        ASSERT_TRUE(first) << controls.first()->metaObject()->className();
        EXPECT_TRUE(WaitUntil([&] { return Focused() == first; }))
            << "focus on " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
        EXPECT_EQ(Platform::KeyboardNavigation::Instance().RingedWidget(), first);
        QSignalSpy pressed(first, &QAbstractButton::clicked);
        Key(Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1) << "Return right after opening pressed nothing";
        if (layer && !layer->IsDismissed()) Key(Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return !layer || layer->IsDismissed(); }));
    }
}

// A field that opens a pop-up opens it on Space or Return, never because Tab passed it.
TEST_F(KeyboardJourneyTest, AFieldThatOpensAPopUpOpensOnSpaceNotOnFocus) {
    SignIn();
    List()->AddJobvaneBtn()->click();
    auto* form = WaitForListTop<JobvaneAddViewController>();
    ASSERT_NE(form, nullptr);
    Settled(form);
    PickByKeys(form->facilityTextField(), 1);
    Settled(form);
    QLineEdit* field = form->notificationsTextField();
    ASSERT_TRUE(field->isVisible());
    ASSERT_TRUE(TabTo(field));
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Platform::PopUpPresenter::Visible().isEmpty()) << "Tab passed it: nothing opened";
    ASSERT_TRUE(TabTo(field));
    Key(Qt::Key_Space);
    ASSERT_TRUE(WaitUntil([] { return !Platform::PopUpPresenter::Visible().isEmpty(); }));
    QWidget* layer = Platform::PopUpPresenter::Visible().constLast();
    EXPECT_TRUE(WaitUntil([&] { return layer->isAncestorOf(Focused()) || Focused() == layer; }));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([] { return Platform::PopUpPresenter::Visible().isEmpty(); }));
    EXPECT_TRUE(WaitUntil([&] { return field->hasFocus(); }));
}

// Each screen opens with the keyboard where typing belongs, opened from the keyboard as from the
// mouse, and the first Tab reaches the screen's own next control, not a tab of the bar (whose
// Space would switch tabs and leave the form behind). A screen without a field takes the keyboard
// itself, so that its first Tab too stays on it.
TEST_F(KeyboardJourneyTest, EachScreenOpensWithTheFocusInItsFirstFieldAndTabStaysInside) {
    struct Case {
        const char* What;
        // Brings the screen up; answers its view and the field that has the keyboard (null: none).
        std::function<std::pair<QWidget*, QWidget*>()> Open;
    };
    const auto detailScreen = [&](const std::function<void(JobvaneDetailViewController*)>& press) {
        AtHome();
        auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
        if (detail) press(detail);
    };
    // The screen come to the top of the list's stack, settled, and its field (or none) that is to
    // have the keyboard.
    const auto onTop = [&]<class Screen>(std::type_identity<Screen>, auto field) -> std::pair<QWidget*, QWidget*> {
        Screen* screen = WaitForListTop<Screen>();
        if (!screen) return {nullptr, nullptr};
        Settled(screen);
        if constexpr (std::is_null_pointer_v<decltype(field)>)
            return {screen->View(), nullptr};
        else
            return {screen->View(), (screen->*field)()};
    };
    const Case cases[] = {
        {"forgot password",
         [&]() -> std::pair<QWidget*, QWidget*> {
             AtSignIn();
             PressByKeys(WaitForTop<LoginViewController>()->forgotPasswordButton());
             auto* screen = WaitForTop<ForgotPasswordViewController>();
             return {screen ? screen->View() : nullptr, screen ? screen->emailAddressTextField() : nullptr};
         }},
        {"reset password at the first sign-in",
         [&]() -> std::pair<QWidget*, QWidget*> {
             AtSignIn();
             SignInAs(NewcomerUser());
             auto* screen = WaitForTop<ResetPasswordViewController>();
             return {screen ? screen->View() : nullptr, screen ? screen->newPasswordTextField() : nullptr};
         }},
        {"work orders, the first screen after sign-in",
         [&]() -> std::pair<QWidget*, QWidget*> {
             AtHome();
             return {List() ? List()->View() : nullptr, nullptr};
         }},
        {"edit form",
         [&]() -> std::pair<QWidget*, QWidget*> {
             detailScreen([](JobvaneDetailViewController* detail) { PressByKeys(detail->EditButton()); });
             return onTop(std::type_identity<JobvaneEditViewController>(), &JobvaneEditViewController::titleTextField);
         }},
        {"e-mail form",
         [&]() -> std::pair<QWidget*, QWidget*> {
             detailScreen([](JobvaneDetailViewController* detail) { Tap(detail->SendEmailBtn()); });
             return onTop(std::type_identity<SendEmailViewController>(), &SendEmailViewController::SubjectTextField);
         }},
        {"notes",
         [&]() -> std::pair<QWidget*, QWidget*> {
             detailScreen([](JobvaneDetailViewController* detail) { PressByKeys(detail->FooterView()->NoteButton()); });
             return onTop(std::type_identity<JobvaneNotesViewController>(), &JobvaneNotesViewController::NoteTextView);
         }},
        {"change password",
         [&]() -> std::pair<QWidget*, QWidget*> {
             AtHome();
             Tap(Profile()->ChangePasswordButton());
             return onTop(std::type_identity<ChangePasswordViewController>(),
                          &ChangePasswordViewController::CurrentPasswordTextField);
         }},
        {"profile edit",
         [&]() -> std::pair<QWidget*, QWidget*> {
             AtHome();
             PressByKeys(Profile()->ProfileEditButton());
             return onTop(std::type_identity<ProfileEditViewController>(), &ProfileEditViewController::NameTextField);
         }},
        {"work order detail, which has no field",
         [&]() -> std::pair<QWidget*, QWidget*> {
             AtHome();
             ShowTab(2);
             WaitUntil([&] { return List()->JobvaneTableView()->focusPolicy() != Qt::NoFocus; });
             PressByKeys(List()->JobvaneTableView());
             return onTop(std::type_identity<JobvaneDetailViewController>(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const auto [view, field] = c.Open();
        ASSERT_TRUE(view);
        if (field) {
            EXPECT_TRUE(WaitUntil([&] { return Focused() == field; }))
                << "focus on " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
            // Typing goes on from what the field holds (the stored title) instead of before it.
            if (auto* line = qobject_cast<QLineEdit*>(field)) {
                EXPECT_EQ(line->cursorPosition(), line->text().size()) << line->text().toStdString();
            }
        }
        Key(Qt::Key_Tab);
        EXPECT_TRUE(view->isAncestorOf(Focused()))
            << "the first Tab went to " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
        EXPECT_EQ(qobject_cast<Platform::TabBarButton*>(Focused()), nullptr);
    }
}

// Return in the last field of a password form sends the form, as Return in the sign-in password
// does: what was typed reaches the back-end.
TEST_F(KeyboardJourneyTest, ReturnInTheLastFieldSubmits) {
    struct Case {
        const char* What;
        // Brings the form up and fills it; answers its last field.
        std::function<QLineEdit*()> Fill;
        std::string Method;
        const char* Path;
        std::string Sent;
    };
    const std::string password = "Harbor-View-42!";
    const Standin::SampleUser alex = Users().front();
    const Case cases[] = {
        {"forgot password",
         [&]() -> QLineEdit* {
             AtSignIn();
             Tap(WaitForTop<LoginViewController>()->forgotPasswordButton());
             auto* screen = WaitForTop<ForgotPasswordViewController>();
             if (!screen) return nullptr;
             Type(screen->emailAddressTextField(), QString::fromStdString(alex.Email));
             return screen->emailAddressTextField();
         },
         "POST", Core::Settings::ForgotPasswordPath, alex.Email},
        {"reset password at the first sign-in",
         [&]() -> QLineEdit* {
             AtSignIn();
             SignInAs(NewcomerUser());
             auto* screen = WaitForTop<ResetPasswordViewController>();
             if (!screen) return nullptr;
             Type(screen->newPasswordTextField(), QString::fromStdString(password));
             Type(screen->confirmPasswordTextField(), QString::fromStdString(password));
             return screen->confirmPasswordTextField();
         },
         "PUT", Core::Settings::FirstPasswordPath, password},
        {"change password",
         [&]() -> QLineEdit* {
             AtHome();
             Tap(Profile()->ChangePasswordButton());
             auto* screen = WaitForListTop<ChangePasswordViewController>();
             if (!screen) return nullptr;
             Type(screen->CurrentPasswordTextField(), QString::fromStdString(alex.Password));
             Type(screen->NewPasswordTextField(), QString::fromStdString(password));
             Type(screen->ConfirmPasswordTextField(), QString::fromStdString(password));
             return screen->ConfirmPasswordTextField();
         },
         "PUT", Core::Settings::ChangePasswordPath, password},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QLineEdit* last = c.Fill();
        ASSERT_TRUE(last);
        ASSERT_EQ(Count(c.Method, c.Path), 0u);
        QTest::keyClick(last, Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return Count(c.Method, c.Path) == 1; }, std::chrono::seconds(3)))
            << "Return sent nothing";
        for (const auto& request : Server.Requests()) {
            if (request.Method == c.Method && request.Path == c.Path) {
                EXPECT_NE(request.Body.find(Quoted(QString::fromStdString(c.Sent))), std::string::npos) << request.Body;
            }
        }
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        while (AlertShown())
            AnswerAlert();
        Server.ClearRequests();
    }
}

// A screen closed from the keyboard gives the keyboard back to the control that opened it, ringed;
// a status or priority picked from its badge's card leaves the keyboard on the badge, though the
// change builds the header anew.
TEST_F(KeyboardJourneyTest, ClosingByKeyboardReturnsTheFocusToItsOpener) {
    SignIn();
    struct Case {
        const char* What;
        // Brings the opener up; answers it.
        std::function<QWidget*()> Opener;
        // Closes what the opener opened, from the keyboard.
        std::function<void()> Close;
        // What has the keyboard after; the opener itself when not given.
        std::function<QWidget*()> Returned = {};
        // The window's size for the row; the phone's when not given.
        QSize Window = {};
    };
    const auto back = [&](auto screenType) {
        using Screen = typename decltype(screenType)::type;
        return [&] {
            Screen* screen = WaitForListTop<Screen>();
            ASSERT_NE(screen, nullptr);
            Settled(screen);
            QAbstractButton* back = nullptr;
            for (QAbstractButton* button : screen->View()->template findChildren<QAbstractButton*>())
                if (button->objectName().compare(QStringLiteral("backButton"), Qt::CaseInsensitive) == 0) back = button;
            PressByKeys(back);
            // Leaving the edit form asks first: its leave button is pressed from the keyboard too.
            if (WaitUntil([] { return AlertShown(); }, std::chrono::milliseconds(300)))
                PressByKeys(Platform::AlertController::Topmost()->ActionButton(0));
            ASSERT_TRUE(WaitUntil([&] { return !qobject_cast<Screen*>(ListNavigation()->TopViewController()); }));
        };
    };
    const auto detailButton = [&](QPushButton* (JobvaneDetailViewController::*button)() const) {
        return [this, button]() -> QWidget* {
            ShowTab(2);
            auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
            return detail ? (detail->*button)() : nullptr;
        };
    };
    // The detail's badge, which the card's change puts on a new header.
    const auto badge = [&](bool status) -> QWidget* {
        auto* detail = WaitForListTop<JobvaneDetailViewController>();
        QWidget* header = detail ? detail->HeaderView() : nullptr;
        if (!header) return nullptr;
        return status ? detail->HeaderView()->CurrentStatusLabel() : detail->HeaderView()->JobvanePriorityLabel();
    };
    const auto pick = [&](bool status, int option, const char* path) {
        return [&, status, option, path] {
            auto* detail = WaitForListTop<JobvaneDetailViewController>();
            ASSERT_TRUE(WaitUntil([&] { return detail->OptionsOverlay() != nullptr; }));
            auto* choice = detail->OptionsOverlay()->findChild<QPushButton*>(QStringLiteral("Option%1").arg(option));
            PressByKeys(choice);
            ASSERT_TRUE(WaitUntil([&] { return Count("POST", path) == 1; }));
            ASSERT_TRUE(WaitUntil([&] {
                return detail->Detail() && (status ? detail->Detail()->Status : detail->Detail()->Priority) == option &&
                       !detail->IsLoading() && !detail->Overlay();
            }));
        };
    };
    const Case cases[] = {
        {"Edit", detailButton(&JobvaneDetailViewController::EditButton),
         back(std::type_identity<JobvaneEditViewController>())},
        {"E-mail", detailButton(&JobvaneDetailViewController::SendEmailBtn),
         [&] {
             auto* mail = WaitForListTop<SendEmailViewController>();
             ASSERT_NE(mail, nullptr);
             Settled(mail);
             PressByKeys(mail->CancelBtn());
             ASSERT_TRUE(WaitUntil(
                 [&] { return !qobject_cast<SendEmailViewController*>(ListNavigation()->TopViewController()); }));
         }},
        {"the notes button, on a footer built anew as the work order reloads",
         [&]() -> QWidget* {
             ShowTab(2);
             auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
             return detail ? detail->FooterView()->NoteButton() : nullptr;
         },
         back(std::type_identity<JobvaneNotesViewController>()),
         [&]() -> QWidget* {
             auto* detail = WaitForListTop<JobvaneDetailViewController>();
             if (!detail) return nullptr;
             WaitUntil([&] { return !detail->IsLoading() && !detail->Overlay(); });
             return detail->FooterView()->NoteButton();
         },
         // Short enough that the footer lies below the fold: the opener is scrolled to, and the
         // footer built anew is to be in view with it.
         {320, 480}},
        {"+",
         [&]() -> QWidget* {
             ShowTab(2);
             return List()->AddJobvaneBtn();
         },
         back(std::type_identity<JobvaneAddViewController>())},
        {"the list's row",
         [&]() -> QWidget* {
             ShowTab(2);
             WaitUntil([&] { return List()->JobvaneTableView()->focusPolicy() != Qt::NoFocus; });
             return List()->JobvaneTableView();
         },
         back(std::type_identity<JobvaneDetailViewController>())},
        {"Change Password", [&]() -> QWidget* { return Profile()->ChangePasswordButton(); },
         back(std::type_identity<ChangePasswordViewController>())},
        {"Edit Profile", [&]() -> QWidget* { return Profile()->ProfileEditButton(); },
         back(std::type_identity<ProfileEditViewController>())},
        {"the status badge's card",
         [&]() -> QWidget* {
             ShowTab(2);
             return OpenDetail(SampleBackend::RichJobvaneId) ? badge(true) : nullptr;
         },
         pick(true, 1, Core::Settings::StatusPath), [&] { return badge(true); }},
        {"the priority badge's card",
         [&]() -> QWidget* {
             ShowTab(2);
             return OpenDetail(SampleBackend::RichJobvaneId) ? badge(false) : nullptr;
         },
         pick(false, 1, Core::Settings::PriorityPath), [&] { return badge(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Server.ClearRequests();
        TheWindow->resize(c.Window.isValid() ? c.Window : Platform::Window::DefaultSize());
        QWidget* opener = c.Opener();
        ASSERT_TRUE(opener);
        PressByKeys(opener);
        c.Close();
        QWidget* expected = c.Returned ? c.Returned() : opener;
        ASSERT_TRUE(expected);
        EXPECT_TRUE(WaitUntil([&] { return expected->hasFocus(); }))
            << "focus on " << (Focused() ? Focused()->objectName().toStdString() : "nothing");
        if (!expected->property(Platform::KeyboardNavigation::DrawsOwnFocusProperty).toBool()) {
            EXPECT_EQ(Platform::KeyboardNavigation::Instance().RingedWidget(), expected);
            EXPECT_FALSE(expected->visibleRegion().isEmpty()) << "the keyboard's control is out of view";
        }
    }
}

// Wherever Tab stops, the ring shows it on screen: on the control, or on the current row of a
// table, scrolled into view. A field a picker fills keeps its text and its title where they are
// while it has the keyboard.
TEST_F(KeyboardJourneyTest, EveryTabStopShowsTheRing) {
    SignIn();
    // The ring on screen over the control: one of the window's rings, not cut away, that meets it.
    const auto ringShows = [&](QWidget* control) {
        const QRect place(control->mapTo(TheWindow.get(), QPoint()), control->size());
        for (QWidget* ring : TheWindow->findChildren<QWidget*>(QStringLiteral("FocusRing"))) {
            const QRect at(ring->mapTo(TheWindow.get(), QPoint()), ring->size());
            if (ring->isVisible() && !ring->visibleRegion().isEmpty() && at.intersects(place)) return true;
        }
        return false;
    };
    struct Case {
        const char* What;
        // Brings the place up; answers the view whose stops are walked.
        std::function<QWidget*()> Open;
        // Tab goes down the place as it reads: no stop lies above the one before it.
        bool ReadingOrder = false;
    };
    const auto editForm = [&]() -> JobvaneEditViewController* {
        auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
        if (!detail) return nullptr;
        Tap(detail->EditButton());
        auto* edit = WaitForListTop<JobvaneEditViewController>();
        if (edit) Settled(edit);
        return edit;
    };
    const Case cases[] = {
        // First: the list is on top only until a work order is opened.
        {"work-order filter",
         [&]() -> QWidget* {
             Tap(List()->FilterButton());
             // The filter's layer lies on the list, not on the window.
             QWidget* filter = nullptr;
             WaitUntil([&] {
                 for (auto* layer : List()->View()->findChildren<Platform::PopUpOverlay*>())
                     if (layer->isVisible() && !layer->IsDismissed()) filter = layer->Content();
                 return filter != nullptr;
             });
             Settled(List());
             return filter;
         }},
        {"work order detail",
         [&]() -> QWidget* {
             auto* detail = OpenDetail(SampleBackend::RichJobvaneId);
             return detail ? detail->View() : nullptr;
         }},
        {"edit form",
         [&]() -> QWidget* {
             auto* edit = editForm();
             return edit ? edit->View() : nullptr;
         }},
        {"custom recurrence card",
         [&]() -> QWidget* {
             auto* edit = editForm();
             if (!edit) return nullptr;
             PickByKeys(edit->setAsRecurringTextField(), 0);
             WaitUntil([] { return !Platform::PopUpPresenter::Visible().isEmpty(); });
             return Platform::PopUpPresenter::Visible().value(0);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        QWidget* area = c.Open();
        ASSERT_TRUE(area);
        // Where each picker field shows its text and title without the keyboard.
        QHash<QLineEdit*, std::pair<QMargins, QPoint>> places;
        for (auto* field : area->findChildren<iOS::Views::DropDownTextField*>())
            places.insert(field, {field->textMargins(), field->FloatingLabel()->pos()});
        QSet<QWidget*> seen;
        // A place opened from the keyboard starts it on its first stop: the round ends back there.
        if (QWidget* start = Focused(); area->isAncestorOf(start)) seen.insert(start);
        int inside = 0;
        std::optional<int> above;
        for (int i = 0; i < 120; ++i) {
            Key(Qt::Key_Tab);
            QWidget* stop = Focused();
            ASSERT_TRUE(stop);
            if (seen.contains(stop)) break;
            seen.insert(stop);
            if (area->isAncestorOf(stop)) ++inside;
            if (c.ReadingOrder && area->isAncestorOf(stop)) {
                // Where it lies in the place, however far its scrolled areas are scrolled.
                int top = stop->mapTo(area, QPoint()).y();
                for (QWidget* up = stop->parentWidget(); up && up != area; up = up->parentWidget())
                    if (auto* scroll = qobject_cast<QScrollArea*>(up)) top += scroll->verticalScrollBar()->value();
                EXPECT_GE(top, above.value_or(top) - 4) << "Tab went back up to " << stop->objectName().toStdString();
                above = top;
            }
            const bool caret = Platform::Keyboard::IsTextInput(stop) && !Platform::Keyboard::ShowsPanel(stop);
            if (!caret) {
                EXPECT_TRUE(ringShows(stop))
                    << "no ring on " << stop->metaObject()->className() << " " << stop->objectName().toStdString();
            }
            if (auto* field = qobject_cast<QLineEdit*>(stop); field && places.contains(field)) {
                EXPECT_EQ(field->textMargins(), places[field].first) << field->objectName().toStdString();
                EXPECT_EQ(qobject_cast<iOS::Views::DropDownTextField*>(field)->FloatingLabel()->pos(),
                          places[field].second)
                    << field->objectName().toStdString();
            }
        }
        EXPECT_GE(inside, 3) << "the walk passed the place by";
        Key(Qt::Key_Escape);
        WaitUntil([] { return Platform::PopUpPresenter::Visible().isEmpty(); });
    }
}

// The ring never stays on a tab that is not selected: the keyboard on one tab of the bar, then
// clicks on other tabs.
TEST_F(KeyboardJourneyTest, NoRingStaysOnATabThatIsNotSelected) {
    SignIn();
    Platform::TabBarButton* activity = Tabs()->TabButton(1);
    ASSERT_TRUE(TabTo(activity));
    ASSERT_EQ(Platform::KeyboardNavigation::Instance().RingedWidget(), activity);
    for (int index : {2, 4}) {
        SCOPED_TRACE(index);
        Tap(Tabs()->TabButton(index));
        ASSERT_EQ(Tabs()->SelectedIndex(), index);
        QWidget* ringed = Platform::KeyboardNavigation::Instance().RingedWidget();
        auto* tab = qobject_cast<Platform::TabBarButton*>(ringed);
        EXPECT_TRUE(!tab || tab->IsSelected()) << "ring on " << tab->text().toStdString();
    }
    // The keyboard goes on from the selected tab, once the profile's load no longer holds it.
    Settled(WaitForListTop<ProfileViewController>());
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), Tabs()->TabButton(3));
}

} // namespace
} // namespace Jobvane::Testing

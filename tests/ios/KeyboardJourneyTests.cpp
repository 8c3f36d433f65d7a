// The app from the keyboard alone, against the stand-in's sample organisation: every screen starts
// with the focus where typing belongs, every button of the forms is reached by Tab and pressed by
// Return, pop-ups keep the keyboard until Escape closes them, and a question whose OK throws work
// away answers Cancel to Return.
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/app/LoginViewController.h"
#include "platform/Keyboard.h"
#include "platform/ModalFocus.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/AppTestFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>

#include <algorithm>
#include <functional>

namespace Jobvane::Testing {
namespace {

using iOS::ViewControllers::JobvaneAddViewController;
using iOS::ViewControllers::JobvaneDetailViewController;
using iOS::ViewControllers::JobvaneEditViewController;
using iOS::ViewControllers::JobvanePreviewViewController;
using iOS::ViewControllers::JobvaneViewController;
using iOS::ViewControllers::LoginViewController;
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
        auto* login = WaitForTop<LoginViewController>();
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return login->emailAddressTextField()->hasFocus(); }))
            << "the sign-in screen starts in the e-mail field";
        const Standin::SampleUser user = Users().front();
        TypeKeys(QString::fromStdString(user.Email));
        Key(Qt::Key_Tab);
        ASSERT_TRUE(login->passwordTextField()->hasFocus());
        TypeKeys(QString::fromStdString(user.Password));
        Key(Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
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
    Settled(list); // its first load holds the keyboard until the rows are in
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

} // namespace
} // namespace Jobvane::Testing

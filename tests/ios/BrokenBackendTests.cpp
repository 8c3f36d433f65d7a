// Screens against a back-end on a bad day: a pushed screen whose request failed can always be left
// with one click on its way back, and what the back-end writes is never shown as markup.
#include "core/models/CreateJobvaneRequest.h"
#include "core/models/JobvaneDetail.h"
#include "core/models/UserProfile.h"
#include "ios/ViewControllers/DirectoryViewController.h"
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/ViewControllers/ProfileEditViewController.h"
#include "ios/ViewControllers/ProfileViewController.h"
#include "ios/Views/DirectoryFilterView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/app/ChangePasswordViewController.h"
#include "ios/app/ForgotPasswordViewController.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/LoginViewController.h"
#include "ios/app/StateViewPresenter.h"
#include "platform/Image.h"
#include "tests/ios/JobvaneFormTestSupport.h"
#include "tests/ios/SampleSessionTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <set>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::StateViewPresenter;
using iOS::ViewControllers::BaseViewController;
using iOS::ViewControllers::LoginViewController;
using Standin::Response;

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

class BrokenBackendTest : public SampleSessionTest {
protected:
    // The controls of the screen that its state views keep clear and that are on screen.
    static QList<QWidget*> KeptClear(Platform::ViewController* screen) {
        // The search goes through the whole widget tree under the screen's view. isVisible also
        // demands visible ancestors, so a control inside a hidden container is left out.
        QList<QWidget*> controls;
        for (QWidget* widget : screen->View()->findChildren<QWidget*>())
            if (StateViewPresenter::IsKeptClear(widget) && widget->isVisible()) controls.append(widget);
        return controls;
    }
    // Searches what the server has recorded since its last ClearRequests. rfind with position 0
    // can match only at the start, so "notes/" finds "notes/jobvane/1001" but not
    // "directory/notes/entry/501".
    bool Requested(const std::string& method, const std::string& start) const {
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path.rfind(start, 0) == 0) return true;
        return false;
    }
    // How near an edge of the screen its bar's controls sit.
    static constexpr int EdgeBand = 80;
    static bool StateViewShown(Platform::ViewController* screen) {
        // A null screen, or one that is no BaseViewController, casts to null and counts as showing
        // no state view, so this can be polled while a screen is going away. Both views are tested
        // for null before their visibility is read.
        auto* base = qobject_cast<BaseViewController*>(screen);
        return base && ((base->ErrorView() && base->ErrorView()->isVisible()) ||
                        (base->NoInternetView() && base->NoInternetView()->isVisible()));
    }
};

using Screen = Platform::ViewController;

// A pushed screen, the request of it that fails, and what sends that request when opening the
// screen does not.
struct PushedScreen {
    // Goes into the failure trace together with the failure's name, for example "notes, 429".
    const char* Name;
    const char* Storyboard;
    const char* Identifier;
    // Method and Route together choose the request that fails. The same pair is used afterwards to
    // check that the request was really sent.
    std::string Method;
    std::string Route; // the start of the failing request's path
    // True where leaving brings up an alert, which the test answers after its click. In the table
    // this holds for the edit form.
    bool AsksBeforeLeaving = false;
    // When false, the session token is cleared before the push, and a 401 is then expected to give
    // a state view like the other failures.
    bool SignedIn = true;
    // Handed to Push to give the screen its ids or model. It stays empty for a screen that needs
    // none.
    std::function<void(Screen*)> SetUp = {};
    // Being set also marks the failing request as a write, which makes the test skip the
    // unreadable answer for that screen.
    std::function<void(Screen*)> Submit = {};
};

// Properties are set by name at run time. A name the screen does not declare still compiles and
// merely creates a dynamic property, so the spelling here has to match the screen's own.
void Set(Screen* screen, const char* name, const QVariant& value) { screen->setProperty(name, value); }

} // namespace

TEST_F(BrokenBackendTest, APushedScreenThatFailedIsLeftWithOneClickOnItsWayBack) {
    using namespace iOS::ViewControllers;
    // The tables of the two longer tests name a storyboard on each row, and these short names keep
    // the rows readable.
    const auto jobvanes = iOS::Settings::JobvaneStoryboard;
    const auto home = iOS::Settings::HomeStoryboard;
    const PushedScreen screens[] = {
        {"detail", jobvanes, iOS::Settings::JobvaneDetailViewControllerId, "GET", "jobvanes/detail/1001", false, true,
         [](Screen* s) { Set(s, "JobvaneId", 1001); }},
        {"create form", jobvanes, iOS::Settings::JobvaneAddViewControllerId, "GET", "facilities/organization/"},
        {"edit form", jobvanes, iOS::Settings::JobvaneEditViewControllerId, "GET", "facilities/organization/", true,
         true,
         [](Screen* s) {
             // The edit form gets its record as an object through SetJobvane, not as an id
             // property, so the request left to fail is the one for the facilities.
             auto detail = std::make_shared<Core::JobvaneDetail>();
             detail->Id = 1001;
             detail->FacilityId = 11;
             qobject_cast<JobvaneEditViewController*>(s)->SetJobvane(detail);
         }},
        {"notes", jobvanes, iOS::Settings::JobvaneNotesViewControllerId, "GET", "notes/jobvane/1001", false, true,
         [](Screen* s) {
             Set(s, "ParentId", 1001);
             Set(s, "IsJobvaneNotes", true);
         }},
        {"note edit", jobvanes, iOS::Settings::EditNotesViewControllerId, "GET", "notes/", false, true,
         [](Screen* s) {
             Set(s, "NoteId", 1);
             Set(s, "ParentId", 1001);
             Set(s, "IsJobvaneNotes", true);
         }},
        {"change log", jobvanes, iOS::Settings::JobvaneLogViewControllerId, "GET", "jobvanes/log/1001", false, true,
         [](Screen* s) { Set(s, "JobvaneId", 1001); }},
        {"e-mail", jobvanes, iOS::Settings::SendEmailViewControllerId, "GET", "email/report-issue/info/1001", false,
         true, [](Screen* s) { Set(s, "JobvaneId", 1001); }},
        {"preview", jobvanes, iOS::Settings::JobvanePreviewViewControllerId, "POST", "jobvanes/create", false, true,
         [](Screen* s) {
             // The preview needs its request and photos before it can be submitted. The photo list
             // is empty but not a null pointer.
             auto* preview = qobject_cast<JobvanePreviewViewController*>(s);
             Core::CreateJobvaneRequest request;
             request.Title = QStringLiteral("Leaking tap");
             preview->SetRequest(request);
             preview->SetPhotos(std::make_shared<QList<Platform::Image>>());
         },
         [](Screen* s) { Tap(qobject_cast<JobvanePreviewViewController*>(s)->CreateBtn()); }},
        {"directory entry", home, iOS::Settings::DirectoryDetailPageViewControllerId, "GET", "directory/entry/501",
         false, true, [](Screen* s) { Set(s, "EntryId", 501); }},
        {"entry notes", jobvanes, iOS::Settings::JobvaneNotesViewControllerId, "GET", "directory/notes/entry/501",
         false, true,
         [](Screen* s) {
             Set(s, "ParentId", 501);
             Set(s, "IsJobvaneNotes", false);
         }},
        {"someone's profile", home, iOS::Settings::ProfileViewControllerId, "GET", "users/u-1002", false, true,
         [](Screen* s) {
             Set(s, "UserId", QStringLiteral("u-1002"));
             Set(s, "IsOtherUser", true);
         }},
        {"profile edit", home, iOS::Settings::ProfileEditViewControllerId, "GET", "lookups/time-zones", false, true,
         [](Screen* s) {
             // A default-made profile is enough here, because the failing request is the one for
             // the time zones.
             qobject_cast<ProfileEditViewController*>(s)->SetProfile(std::make_shared<Core::UserProfile>());
         }},
        {"password change", home, iOS::Settings::ChangePasswordViewControllerId, "PUT", "account/change-password",
         false, true, nullptr,
         [](Screen* s) {
             auto* screen = qobject_cast<ChangePasswordViewController*>(s);
             // The new password and its confirmation are typed alike, so a mismatch between them
             // cannot be what stops the request.
             Type(screen->CurrentPasswordTextField(), QStringLiteral("Welcome123!"));
             Type(screen->NewPasswordTextField(), QStringLiteral("Welcome456!"));
             Type(screen->ConfirmPasswordTextField(), QStringLiteral("Welcome456!"));
             WaitForSubmitGuard();
             Tap(screen->SaveChangesButton());
         }},
        // Before any sign-in: a 401 here is one more failure.
        {"forgotten password", iOS::Settings::SignInStoryboard, iOS::Settings::ForgotPasswordViewControllerId, "POST",
         "account/forgot-password", false, false, nullptr,
         [](Screen* s) {
             auto* screen = qobject_cast<ForgotPasswordViewController*>(s);
             Type(screen->emailAddressTextField(), QStringLiteral("alex.morgan@example.org"));
             WaitForSubmitGuard();
             Tap(screen->submitButton());
         }},
    };
    struct Failure {
        const char* Name;
        // Served as it stands for each request that matches the screen's method and route, so a
        // retry by the screen would fail in the same way.
        Response Answer;
        // Marks the answer whose body is JSON cut off in the middle. Screens may take it in more
        // than one way, so it gets a looser check than the other failures.
        bool Unreadable = false;
    };
    // The body is announced as compressed and is not: the transfer breaks after the status, as it
    // does for a body cut off on its way.
    Response broken = Response::Json(R"({"Id":1001,"Title":"Leaking tap"})");
    broken.Headers.emplace("Content-Encoding", "gzip");
    // Five failures against fourteen screens make 70 pairs. The three screens with a Submit step
    // skip the unreadable answer, which leaves 67 to run.
    const Failure failures[] = {
        {"500 with a page", Response::Text("<html><body><h1>500 Internal Server Error</h1></body></html>", 500)},
        {"429", Response::Text("Too many requests", 429)},
        {"unreadable", Response::Json(R"({"Id": 1001, "Title": )"), true},
        {"broken in transfer", broken},
        {"401", Response::Text("Sign in again.", 401)},
    };

    Launch();
    for (const PushedScreen& screen : screens) {
        for (const Failure& failure : failures) {
            // An unreadable answer to a write is still the write's success.
            if (failure.Unreadable && screen.Submit) continue;
            SCOPED_TRACE(std::string(screen.Name) + ", " + failure.Name);
            // Done afresh for each pair, because the 401 case ends the session. That case comes
            // last in the list, so without this the next screen would start signed out.
            if (screen.SignedIn)
                KeepSession();
            else
                Core::TokenStore::SetSessionToken(QString());
            // Dropping the routes removes the failure of the pair before, and dropping the
            // recorded requests keeps Requested from answering for an earlier screen.
            Server.ClearRoutes();
            Server.ClearRequests();
            Backend.Install(Server);
            // The failure is laid over the sample answers for one method and path prefix, so the
            // screen's other requests are still answered normally. The handler holds a reference
            // into the failures array, which outlives the loop.
            Server.OnPrefix(screen.Method, screen.Route, [&failure](const auto&) { return failure.Answer; });
            // A QPointer turns null by itself when the screen is destroyed, which can happen here
            // if the screen leaves on its own. The checks further down rely on that.
            QPointer<Screen> pushed = Push(screen.Storyboard, screen.Identifier, screen.SetUp);
            ASSERT_NE(pushed, nullptr);
            auto* navigation = RootNavigation();
            // The requests sent on opening have to settle first, so that the state view seen later
            // comes from the submitted request and not from loading.
            if (screen.Submit) {
                WaitUntilIdle(qobject_cast<BaseViewController*>(pushed));
                screen.Submit(pushed);
            }

            // The pushed screen is no longer on top once the session ends, so there is no way back
            // to look for and the pair finishes here. A 401 on the screen without a session goes
            // on to the state view check below.
            if (screen.SignedIn && failure.Answer.Status == 401) {
                // The back-end ended the session: the app is back at sign-in, whatever the screen.
                EXPECT_NE(WaitForTop<LoginViewController>(), nullptr) << "the session did not end";
                EXPECT_EQ(AnswerAlert(), Text(iOS::Settings::SessionEndedMessage));
                continue;
            }
            if (failure.Unreadable) {
                // However the screen takes it (its error view, or an alert to read first), the way
                // out stays.
                auto* base = qobject_cast<BaseViewController*>(pushed);
                // A screen that has not started loading looks just like one that has finished. The
                // idle condition therefore also asks that the request was recorded, or the wait
                // could end before anything had failed.
                ASSERT_TRUE(WaitUntil([&] {
                    return StateViewShown(pushed) || AlertShown() ||
                           (Requested(screen.Method, screen.Route) && !base->IsLoading() && !base->Overlay());
                }));
                if (AlertShown()) AnswerAlert();
                // A stack of one holds just the root screen, so the pushed one is already gone and
                // nothing is left to click.
                if (navigation->ViewControllers().size() == 1) continue; // it left on its own
            } else {
                // For these failures the screen has to show a state view of its own, and an alert
                // on top of it counts as a failure.
                ASSERT_TRUE(WaitUntil([&] { return StateViewShown(pushed); }));
                EXPECT_FALSE(AlertShown());
            }
            // The lines below use the screen directly, so a screen destroyed in the meantime has
            // to stop the test here.
            ASSERT_TRUE(pushed);
            const QList<QWidget*> ways = KeptClear(pushed);
            // Exactly one is wanted: none would trap the user, and two would mean that a second
            // control is kept clear besides the way back.
            EXPECT_EQ(ways.size(), 1) << "no way back on screen";
            if (ways.size() == 1) {
                EXPECT_TRUE(IsReachable(ways[0])) << "something covers the way back";
                // Where the screen draws it, at its top or bottom edge, not adrift in the middle.
                const int y = ways[0]->mapTo(pushed->View(), QPoint(0, 0)).y();
                // The position is measured within the screen's view. In a view 800 high, a control
                // 40 high passes with y below 80, or above 680 so that its lower edge lies past
                // 720.
                EXPECT_TRUE(y < EdgeBand || y + ways[0]->height() > pushed->View()->height() - EdgeBand) << y;
                ClickAtCentreOf(ways[0]);
                // For the edit form the one click brings up a question, and the screen is left
                // only after it is answered.
                if (screen.AsksBeforeLeaving) AnswerAlert();
            }
            // Leaving may take a moment, so the stack is polled until just the root screen
            // remains.
            EXPECT_TRUE(WaitUntil([&] { return navigation->ViewControllers().size() == 1; }))
                << "one click did not leave";
            // An alert a failure here left up does not stand in the next case's way.
            if (AlertShown()) AnswerAlert();
        }
    }
}

TEST_F(BrokenBackendTest, TheProfilesStateViewsLeaveSignOutWithinReach) {
    using iOS::ViewControllers::ProfileViewController;
    Launch();
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "no-internet view" : "error view");
        // Needed in both rounds, since the first one ends by signing out.
        KeepSession();
        Server.ClearRoutes();
        Backend.Install(Server);
        Server.OnPrefix("GET", Core::Settings::ProfilePath, [](const auto&) { return Response::Text("boom", 500); });
        if (offline) MakeHostUnreachable();
        auto* profile =
            Push<ProfileViewController>(iOS::Settings::HomeStoryboard, iOS::Settings::ProfileViewControllerId);
        ASSERT_NE(profile, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return StateViewShown(profile); }));
        // Checked while the state view is up: the button has to be uncovered, not merely present
        // beneath it.
        EXPECT_TRUE(IsReachable(profile->LogoutButton()));
        // Signing out asks nothing of the back-end, so it works offline too.
        ClickAtCentreOf(profile->LogoutButton());
        ASSERT_NE(WaitForTop<LoginViewController>(), nullptr);
        // Reaching the sign-in screen is not enough, the stored token has to be gone too.
        EXPECT_EQ(Settings().AccessToken(), "");
        // Runs after both rounds, though only the second made the host unreachable.
        MakeHostReachable();
    }
}

// ---- The back-end's text, never its markup ------------------------------------------------------

TEST(ServerTextTest, AnAlertShowsAServersPageAsItsTextAndALongMessageCutToAFewLines) {
    using iOS::Helpers::UiHelper;
    const QString ellipsis = Text(iOS::Settings::Ellipsis);
    // The length has to stay above AlertMessageMaxCharacters, and the 20 lines below above
    // AlertMessageMaxLines. Were a limit raised past them, these cases would expect an ellipsis
    // where nothing is cut.
    const QString longLine = QString(400, QLatin1Char('x'));
    QStringList manyLines;
    for (int i = 1; i <= 20; ++i)
        manyLines << QStringLiteral("line %1").arg(i);
    // A character outside the basic plane (two UTF-16 units) across the cut is kept whole or not at all.
    const QString wide = QString(iOS::Settings::AlertMessageMaxCharacters - 1, QLatin1Char('y')) +
                         QString::fromUtf8("\xF0\x9F\x94\xA7") + QStringLiteral("tail");
    struct Case {
        const char* Name;
        QString Message;
        QString Shown;
    };
    // The error page holds "400 Bad Request" in its title and its heading but is expected to show
    // it once, so the title does not count as text. In the last case the two-unit character takes
    // up positions max - 1 and max. A cut at max would split it, so the expected text stops one
    // unit earlier, at max - 1.
    const Case cases[] = {
        {"a server's error page",
         QStringLiteral("<html>\r\n<head><title>400 Bad Request</title></head>\r\n<body>\r\n<center><h1>400 Bad "
                        "Request</h1></center>\r\n<hr><center>nginx/1.22.1</center>\r\n</body>\r\n</html>\r\n"),
         QStringLiteral("400 Bad Request\nnginx/1.22.1")},
        {"markup with an image it names", QStringLiteral("<p>Refused <img src=\"file:///etc/passwd\"> here</p>"),
         QStringLiteral("Refused here")},
        {"a text with angle brackets", QStringLiteral("Use <Title> for the <b name"),
         QStringLiteral("Use <Title> for the <b name")},
        {"a short message", QStringLiteral("The title is already taken"), QStringLiteral("The title is already taken")},
        {"one long line", longLine, longLine.left(iOS::Settings::AlertMessageMaxCharacters) + ellipsis},
        {"many lines", manyLines.join(QLatin1Char('\n')),
         manyLines.mid(0, iOS::Settings::AlertMessageMaxLines).join(QLatin1Char('\n')) + ellipsis},
        {"a character across the cut", wide, wide.left(iOS::Settings::AlertMessageMaxCharacters - 1) + ellipsis},
    };
    // EXPECT lets the remaining cases run after one has failed, and the name tells which one it
    // was.
    for (const Case& c : cases)
        EXPECT_EQ(UiHelper::AlertText(c.Message), c.Shown) << c.Name;
}

namespace {

// The sample organisation's answers with every text of every record in italics markup, so a label
// that renders the back-end's text as markup can be told from one that shows it.
class ServerMarkupTest : public SampleSessionTest {
protected:
    // Just the opening tag: finding it in a label's text is enough to know that the text came
    // through Mark.
    static constexpr const char* Marker = "<i>";

    // The base class sets up Server for direct answers. Those routes are removed and the sample
    // organisation moves to Origin, which has to be running before Server passes anything on. The
    // empty prefix matches any path, so requests with these five methods go through Forward.
    void SetUp() override {
        SampleSessionTest::SetUp();
        Server.ClearRoutes();
        Backend.Install(Origin);
        Origin.Start();
        for (const char* method : {"GET", "POST", "PUT", "DELETE", "PATCH"})
            Server.OnPrefix(method, "", [this](const Standin::RecordedRequest& request) { return Forward(request); });
    }
    // Origin is stopped last, so a request still being forwarded during the base class's teardown
    // can be answered.
    void TearDown() override {
        SampleSessionTest::TearDown();
        Origin.Stop();
    }

    // Repeats the app's request to Origin and returns its answer with the text fields marked. Of
    // the app's headers just the authorisation and the content type are passed on, and of the
    // answer's just the content type.
    Response Forward(const Standin::RecordedRequest& request) const {
        httplib::Client origin(Origin.Origin());
        httplib::Headers headers;
        if (request.HasHeader("Authorization")) headers.emplace("Authorization", request.Header("Authorization"));
        const std::string type = request.Header("Content-Type");
        // GET and DELETE go out without a body. POST is the last branch because it is the one
        // registered method that remains.
        httplib::Result answer = request.Method == "GET"      ? origin.Get(request.Target, headers)
                                 : request.Method == "DELETE" ? origin.Delete(request.Target, headers)
                                 : request.Method == "PUT"    ? origin.Put(request.Target, headers, request.Body, type)
                                 : request.Method == "PATCH" ? origin.Patch(request.Target, headers, request.Body, type)
                                                             : origin.Post(request.Target, headers, request.Body, type);
        // The result is empty when no HTTP answer came back at all. A 502 with its own text sets
        // that apart from an error status which Origin sent itself.
        if (!answer) return Response::Text("The sample organisation did not answer.", 502);
        Response forwarded;
        forwarded.Status = answer->status;
        forwarded.ContentType = answer->get_header_value("Content-Type");
        forwarded.Body = answer->body;
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of
        // throwing, and is then forwarded unchanged.
        auto json = nlohmann::json::parse(answer->body, nullptr, false);
        // Error answers keep their body as it is, so only records are marked. The body is written
        // out anew from the changed tree.
        if (answer->status == 200 && !json.is_discarded()) {
            Mark(json);
            forwarded.Body = json.dump();
        }
        return forwarded;
    }

    // Walks the tree and changes it in place: {"Id": 7, "Name": "Ann"} becomes {"Id": 7, "Name":
    // "<i>Ann</i>"}. Empty strings stay empty, so a field without a value does not start to look
    // filled.
    static void Mark(nlohmann::json& value) {
        // Keys are compared exactly, including case. A text field that is not listed goes through
        // unmarked, and the test then says nothing about the labels that show it.
        static const std::set<std::string> texts = {"AccountNumber",
                                                    "AssigneeName",
                                                    "CategoryName",
                                                    "ChangedBy",
                                                    "ContactNumber",
                                                    "CreatedBy",
                                                    "Description",
                                                    "FacilityName",
                                                    "FileName",
                                                    "FirstName",
                                                    "FollowUpAssigneeName",
                                                    "FollowUpInstruction",
                                                    "InsurancePolicyName",
                                                    "InsurancePolicyNumber",
                                                    "LastName",
                                                    "Location",
                                                    "Name",
                                                    "Text",
                                                    "Title",
                                                    "TypeName",
                                                    "UnitName",
                                                    "UserName"};
        // Numbers, booleans, nulls and strings directly inside an array match neither branch and
        // stay as they are, which also ends the recursion.
        if (value.is_array()) {
            for (auto& item : value)
                Mark(item);
        } else if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) {
                // The type is checked before the key, so a listed key that holds an object or an
                // array is walked into and not wrapped.
                if (it->is_string() && texts.count(it.key()) && !it->get<std::string>().empty())
                    *it = std::string(Marker) + it->get<std::string>() + "</i>";
                else
                    Mark(*it);
            }
        }
    }

    // Whether some text of the back-end's is on screen (as written, or escaped for a rich label).
    bool ShowsServerText() const {
        // This shows that records have arrived. Without it, the check for labels that render
        // markup would also pass on a screen that is still blank.
        for (QLabel* label : TheWindow->findChildren<QLabel*>())
            if (label->isVisible() &&
                (label->text().contains(QLatin1String(Marker)) || label->text().contains(QLatin1String("&lt;i&gt;"))))
                return true;
        // A line edit shows its text literally, so there is no escaped form to look for.
        for (QLineEdit* field : TheWindow->findChildren<QLineEdit*>())
            if (field->isVisible() && field->text().contains(QLatin1String(Marker))) return true;
        return false;
    }

    // The labels on screen that would draw the back-end's markup instead of showing its text.
    QStringList LabelsRenderingMarkup() const {
        QStringList found;
        for (QLabel* label : TheWindow->findChildren<QLabel*>()) {
            // A label whose text was escaped holds "&lt;i&gt;" and not the tag itself, so it is
            // passed over here: it draws the brackets as characters.
            if (!label->isVisible() || !label->text().contains(QLatin1String(Marker))) continue;
            // AutoText, the default of a QLabel, decides by content, so the same guess that Qt
            // makes is repeated here. A label set to plain text is never reported.
            const bool rich = label->textFormat() == Qt::RichText ||
                              (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (rich) found << label->objectName() + QStringLiteral(": ") + label->text();
        }
        return found;
    }

    // Holds the sample organisation's real answers. The app talks to Server, which fetches them
    // from here.
    Standin::StandinServer Origin;
};

// The create form's tests' way to pick a drop-down row, for the form opened here.
struct FormPicking : JobvaneFormTest {
    using JobvaneFormTest::Pick;
};

} // namespace

TEST_F(ServerMarkupTest, NoLabelRendersTheBackEndsTextAsMarkup) {
    using namespace iOS::ViewControllers;
    // The session, the token and the remember-me setting are stored before the launch, so that the
    // app opens on its tabs and not at sign-in.
    KeepSession();
    Settings().SetAccessToken(Token);
    Settings().SetRememberMe(true);
    Launch();
    ASSERT_NE(Tabs(), nullptr);
    // Each tab, and the pushed screens that show records.
    for (int tab : {2, 3, 1, 0, 4}) {
        SCOPED_TRACE("tab " + std::to_string(tab));
        Tabs()->SetSelectedIndex(tab);
        auto* navigation = qobject_cast<Platform::NavigationController*>(Tabs()->SelectedViewController());
        ASSERT_NE(navigation, nullptr);
        // Waits for marked text first and for the screen to settle afterwards, so that labels
        // filled by later answers are checked too.
        ASSERT_TRUE(WaitUntil([&] { return ShowsServerText(); }));
        WaitUntilIdle(qobject_cast<BaseViewController*>(navigation->TopViewController()));
        EXPECT_TRUE(LabelsRenderingMarkup().isEmpty()) << LabelsRenderingMarkup().join(QLatin1Char('\n')).toStdString();
    }
    {
        SCOPED_TRACE("directory filter");
        Tabs()->SetSelectedIndex(0);
        auto* navigation = qobject_cast<Platform::NavigationController*>(Tabs()->SelectedViewController());
        auto* directory =
            navigation ? qobject_cast<DirectoryViewController*>(navigation->TopViewController()) : nullptr;
        ASSERT_NE(directory, nullptr);
        WaitUntilIdle(directory);
        Tap(directory->FilterButton());
        // The pop-up and its rows appear some time after the tap, so its pointer is tested on each
        // poll before the table is read.
        ASSERT_TRUE(WaitUntil([&] {
            return directory->FilterPopUp() &&
                   directory->FilterPopUp()->FilterTypeTableView()->NumberOfRowsInSection(0) > 0;
        }));
        WaitUntilIdle(directory);
        EXPECT_TRUE(ShowsServerText());
        EXPECT_TRUE(LabelsRenderingMarkup().isEmpty()) << LabelsRenderingMarkup().join(QLatin1Char('\n')).toStdString();
        // Closed again because the label checks search the whole window, and an open pop-up would
        // be counted with the next screens.
        Tap(directory->FilterPopUp()->CloseButton());
    }
    const auto jobvanes = iOS::Settings::JobvaneStoryboard;
    const auto home = iOS::Settings::HomeStoryboard;
    struct Place {
        const char* Name;
        const char* Storyboard;
        const char* Identifier;
        // Sets the screen's properties before it loads. The generic lambdas in the table get their
        // parameter type from this declaration.
        std::function<void(Platform::ViewController*)> SetUp;
    };
    const Place places[] = {
        {"detail", jobvanes, iOS::Settings::JobvaneDetailViewControllerId,
         [](auto* s) { s->setProperty("JobvaneId", 1001); }},
        {"notes", jobvanes, iOS::Settings::JobvaneNotesViewControllerId,
         [](auto* s) {
             s->setProperty("ParentId", 1001);
             s->setProperty("IsJobvaneNotes", true);
         }},
        {"change log", jobvanes, iOS::Settings::JobvaneLogViewControllerId,
         [](auto* s) { s->setProperty("JobvaneId", 1001); }},
        {"e-mail", jobvanes, iOS::Settings::SendEmailViewControllerId,
         [](auto* s) { s->setProperty("JobvaneId", 1001); }},
        {"directory entry", home, iOS::Settings::DirectoryDetailPageViewControllerId,
         [](auto* s) { s->setProperty("EntryId", 501); }},
        {"someone's profile", home, iOS::Settings::ProfileViewControllerId,
         [](auto* s) {
             s->setProperty("UserId", QStringLiteral("u-1003"));
             s->setProperty("IsOtherUser", true);
         }},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.Name);
        auto* screen = Push(place.Storyboard, place.Identifier, place.SetUp);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ShowsServerText(); }));
        WaitUntilIdle(qobject_cast<BaseViewController*>(screen));
        EXPECT_TRUE(LabelsRenderingMarkup().isEmpty()) << LabelsRenderingMarkup().join(QLatin1Char('\n')).toStdString();
    }

    // The create form: the facility's people in the watchers pop-up and, once picked, on the form;
    // then the preview of what it would create.
    SCOPED_TRACE("create form");
    auto* form = Push<JobvaneAddViewController>(jobvanes, iOS::Settings::JobvaneAddViewControllerId);
    ASSERT_NE(form, nullptr);
    // The facilities must have arrived, and neither loading nor an overlay may remain, before a
    // row can be picked.
    ASSERT_TRUE(WaitUntil([&] { return !form->FacilityItems().isEmpty() && !form->IsLoading() && !form->Overlay(); }));
    // Gives the double-tap guard up to two seconds to clear before the next action. The result is
    // not asserted, so a timeout shows up in the steps that follow.
    WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    FormPicking::Pick(form->facilityTextField(), 1);
    // The people offered as watchers are waited for after the facility is picked, and the pop-up
    // is opened once they are there.
    ASSERT_TRUE(WaitUntil([&] { return form->Users() && !form->Users()->isEmpty(); }));
    WaitUntilIdle(form);
    form->ShowWatchersPopUp();
    auto* watchers = form->WatchersPopUp();
    ASSERT_NE(watchers, nullptr);
    // Rows 0 and 1 are tapped below, so at least two are needed.
    ASSERT_GT(watchers->watchersTableView()->NumberOfRowsInSection(0), 1);
    EXPECT_TRUE(ShowsServerText());
    EXPECT_TRUE(LabelsRenderingMarkup().isEmpty()) << LabelsRenderingMarkup().join(QLatin1Char('\n')).toStdString();
    watchers->watchersTableView()->TapRow({0, 0});
    watchers->watchersTableView()->TapRow({0, 1});
    Tap(watchers->closeButton());
    // The tag has to be in the label's text while the next check finds no label that renders it.
    // Together they mean that the names appear with their tags as plain characters.
    EXPECT_TRUE(form->watchersLabel()->text().contains(QLatin1String(Marker))) << "the watchers' names are shown";
    EXPECT_TRUE(LabelsRenderingMarkup().isEmpty()) << LabelsRenderingMarkup().join(QLatin1Char('\n')).toStdString();

    // The typed texts carry no tags, so a marker found on the preview comes from the back-end's
    // values and not from this input.
    Type(form->titleTextField(), QStringLiteral("Leaking tap"));
    Type(form->descriptionTextField(), QStringLiteral("The tap in room 4 drips"));
    FormPicking::Pick(form->priorityTextField(), 3);
    WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    Tap(form->previewButton());
    auto* preview = WaitForTop<JobvanePreviewViewController>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return ShowsServerText(); }));
    EXPECT_TRUE(LabelsRenderingMarkup().isEmpty()) << LabelsRenderingMarkup().join(QLatin1Char('\n')).toStdString();
}

namespace {
// Adds nothing to the create form's fixture and just gives the refusal test a suite name of its
// own.
class CreateRefusalTest : public JobvaneFormTest {};
} // namespace

TEST_F(CreateRefusalTest, ARefusalAnsweredWithAServersPageShowsItsTextNeverItsMarkup) {
    Form* form = OpenForm();
    FillRequired(form);
    // The same page as in the alert text cases, here taken the whole way from a refused request to
    // the label on screen.
    Response page = Response::Text("<html>\r\n<head><title>400 Bad Request</title></head>\r\n<body>\r\n<center><h1>400 "
                                   "Bad Request</h1></center>\r\n<hr><center>nginx/1.22.1</center>\r\n</body>\r\n"
                                   "</html>\r\n",
                                   400);
    page.ContentType = "text/html";
    // Registered after the form has been opened and filled, so just the creation is refused.
    Server.On("POST", CreatePath, page);
    Tap(form->createButton());
    Platform::AlertController* alert = nullptr;
    // The pointer is assigned inside the condition, so the alert that ended the wait is the one
    // examined below.
    ASSERT_TRUE(WaitUntil([&] { return (alert = Platform::AlertController::Topmost()) != nullptr; }));
    auto* message = alert->View()->findChild<QLabel*>(QStringLiteral("AlertMessage"));
    ASSERT_NE(message, nullptr);
    // The text alone would not prove enough: with a plain format, brackets that stay in a message
    // cannot be drawn as markup either.
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(message->text(), QStringLiteral("400 Bad Request\nnginx/1.22.1"));
    AnswerAlert();
}

// A session the back-end ended: a 401 to a request of the session clears the token from memory, the
// settings and the credential store, and the app returns to sign-in, telling it once. A password the
// sign-in refuses is no such end.
#include "ios/app/DetachedTask.h"
#include "ios/app/LoginViewController.h"
#include "platform/CredentialStore.h"
#include "tests/ios/SampleSessionTestSupport.h"

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::ViewControllers::LoginViewController;
using Standin::Response;

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

class SessionEndTest : public SampleSessionTest {
protected:
    // What the secret service itself holds under the token's key, read by a store of its own.
    static QString StoredCredential() {
        AwaitTask(Platform::CredentialStore::Shared().FlushAsync());
        Platform::CredentialStore stored(Platform::CredentialStore::Shared().Service());
        const QString key = Text(iOS::Settings::AccessTokenKey);
        AwaitTask(stored.LoadAsync({key}));
        return stored.Value(key);
    }
};

} // namespace

TEST_F(SessionEndTest, ARememberedTokenTheBackEndNoLongerTakesEndsTheSessionForGood) {
    // A session kept with remember-me whose token has since expired: the back-end refuses it.
    const QString expired = MakeToken(SampleClaims());
    Settings().SetAccessToken(expired);
    Settings().SetRememberMe(true);
    Launch();
    ASSERT_NE(Tabs(), nullptr) << "the remembered session opens without asking the back-end";

    // The Work Orders tab's first request is refused: back at sign-in, told once.
    ASSERT_NE(WaitForTop<LoginViewController>(), nullptr);
    EXPECT_EQ(AnswerAlert(), Text(iOS::Settings::SessionEndedMessage));
    EXPECT_TRUE(Core::TokenStore::SessionToken().isEmpty());
    EXPECT_EQ(Settings().AccessToken(), "");
    EXPECT_TRUE(StoredCredential().isEmpty());
    ASSERT_FALSE(Server.Requests().empty());
    EXPECT_EQ(Server.Requests().front().Header("Authorization"), "Bearer " + expired.toStdString());

    // The tab interface's other loads, refused as they answer, end nothing more.
    WaitUntil([&] { return AlertShown(); }, std::chrono::milliseconds(300));
    EXPECT_FALSE(AlertShown());
    EXPECT_NE(Top<LoginViewController>(), nullptr);

    // The next launch asks for a sign-in, without a message.
    Launch();
    EXPECT_NE(Top<LoginViewController>(), nullptr);
    EXPECT_FALSE(AlertShown());
    EXPECT_FALSE(Core::TokenStore::HasToken());
}

// The back-end stops taking a signed-in session's token while a tab loads. The tab's flow carries
// on after its refused request until it finds its screen gone; nothing it asks for after the end
// goes out, least of all without the token (the unread count used to follow each tab's first page).
TEST_F(SessionEndTest, NothingOfTheEndedSessionGoesOutAfterIt) {
    for (const int tab : {0, 1, 3, 4}) {
        SCOPED_TRACE(tab);
        Server.ClearRoutes();
        Backend.Install(Server);
        KeepSession();
        Settings().SetAccessToken(Token);
        Settings().SetRememberMe(true);
        Launch();
        ASSERT_NE(Tabs(), nullptr);
        ASSERT_TRUE(WaitUntil([] { return iOS::DetachedTask::Running() == 0; }));

        Server.ClearRequests();
        for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
            Server.OnPrefix(method, "", [](const auto&) { return Response::Text("The session has expired.", 401); });
        Tabs()->SetSelectedIndex(tab);
        ASSERT_NE(WaitForTop<LoginViewController>(), nullptr);
        EXPECT_EQ(AnswerAlert(), Text(iOS::Settings::SessionEndedMessage));
        EXPECT_TRUE(WaitUntil([] { return iOS::DetachedTask::Running() == 0; }));

        ASSERT_FALSE(Server.Requests().empty());
        for (const auto& request : Server.Requests())
            EXPECT_TRUE(request.Header("Authorization") == "Bearer " + Token.toStdString())
                << request.Method << " " << request.Path
                << (request.HasHeader("Authorization") ? " went with another token" : " went without a token");
    }
}

TEST_F(SessionEndTest, ARefusedPasswordAtSignInIsNoEndedSession) {
    Launch();
    // A token an earlier session left in memory (a reset link opened the app over it).
    Core::TokenStore::SetSessionToken(MakeToken(SampleClaims()));
    Server.On("POST", Core::Settings::SignInPath, Response::Text("The password is not right.", 401));
    // Held as a QPointer: an ended session would replace the screen, and the test then fails
    // instead of reading a deleted one.
    QPointer<LoginViewController> login = Top<LoginViewController>();
    ASSERT_NE(login, nullptr);
    Type(login->emailAddressTextField(), QStringLiteral("alex.morgan@example.org"));
    Type(login->passwordTextField(), QStringLiteral("Wrong-Pass1"));
    Tap(login->signInButton());
    ASSERT_TRUE(WaitUntil([&] { return !login || (login->ErrorView() && login->ErrorView()->isVisible()); }));
    ASSERT_NE(login, nullptr) << "the sign-in screen was replaced, as for an ended session";
    EXPECT_EQ(Top<LoginViewController>(), login) << "the same sign-in screen, not a new one";
    EXPECT_FALSE(AlertShown());
    ASSERT_EQ(Server.RequestCount(), 1u);
    EXPECT_FALSE(Server.LastRequest().HasHeader("Authorization")) << "no earlier session's token goes with it";
}

// The values kept between launches: settings in the settings file, the access token in the
// credential store and never in that file.
#include "ios/app/Helpers/UserSettings.h"
#include "platform/CredentialStore.h"
#include "platform/SettingsStore.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

using Jobvane::iOS::Helpers::UserSettings;
using Jobvane::Platform::CredentialStore;
using Jobvane::Platform::SettingsStore;
using Jobvane::Testing::AwaitTask;

namespace {

// A new name on each call keeps the entries of one test or run apart from those of another in a
// real secret service.
QString UniqueService() { return "JobvaneTest-" + QUuid::createUuid().toString(QUuid::WithoutBraces); }

// A file that cannot be opened gives false as well, so a false result alone does not prove that
// the file exists.
bool FileHolds(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// A credential store that never answers from outside this process: memory only from the start.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir Folder;
    // Members are initialised in declaration order, so Folder must stay above Path. The folder is
    // deleted with the fixture, and the next test starts without a settings file.
    QString Path = Folder.filePath("settings.ini");
};

TEST_F(SettingsTest, NothingStoredReadsAsTheDefaults) {
    SettingsStore store(Path);
    CredentialStore credentials(UniqueService());
    // UserSettings is handed plain pointers to both stores. Declared last, it is destroyed first,
    // before either of them.
    UserSettings settings(&store, &credentials);
    EXPECT_EQ(settings.AccessToken(), "");
    // A null QString compares equal to "", so the check above cannot tell the two apart; this one
    // can.
    EXPECT_FALSE(settings.AccessToken().isNull());
    EXPECT_FALSE(settings.RememberMe());
    // Unlike the token, these values read as null when nothing was stored, which differs from a
    // stored empty text.
    for (const QString& value : {settings.OrganizationId(), settings.UserDisplayName(), settings.ThirdClaim(),
                                 settings.UserId(), settings.FifthClaim(), settings.TimeZone()})
        EXPECT_TRUE(value.isNull());
}

TEST_F(SettingsTest, ValuesSurviveANewUserSettingsOverTheSameStore) {
    {
        SettingsStore store(Path);
        CredentialStore credentials(UniqueService());
        UserSettings settings(&store, &credentials);
        settings.SetRememberMe(true);
        settings.SetOrganizationId("42");
        settings.SetUserDisplayName("Ada Lovelace");
        settings.SetThirdClaim("third");
        settings.SetUserId("user-7");
        settings.SetFifthClaim("");
        settings.SetTimeZone("+02:00");
    }
    // The first set of objects is gone by now, and Path is the only thing the two sets share, so
    // the values must come back through it. The credential service has a new name, which is why
    // the token is not checked here.
    SettingsStore store(Path);
    CredentialStore credentials(UniqueService());
    UserSettings settings(&store, &credentials);
    EXPECT_TRUE(settings.RememberMe());
    EXPECT_EQ(settings.OrganizationId(), "42");
    EXPECT_EQ(settings.UserDisplayName(), "Ada Lovelace");
    EXPECT_EQ(settings.ThirdClaim(), "third");
    EXPECT_EQ(settings.UserId(), "user-7");
    EXPECT_EQ(settings.FifthClaim(), "") << "an empty text stays empty, not null";
    EXPECT_FALSE(settings.FifthClaim().isNull());
    EXPECT_EQ(settings.TimeZone(), "+02:00");
}

TEST_F(SettingsTest, SignOutLeavesTheClaimsAndTimeZoneItDoesNotClear) {
    SettingsStore store(Path);
    CredentialStore credentials(UniqueService());
    UserSettings settings(&store, &credentials);
    // The three values sign-out leaves alone are stored first, so that the checks at the end
    // compare real texts and not defaults.
    settings.SetThirdClaim("third");
    settings.SetFifthClaim("fifth");
    settings.SetTimeZone("-05:00");
    settings.SetAccessToken("token");
    settings.SetRememberMe(true);
    // What sign-out writes, in its order.
    settings.SetOrganizationId("");
    settings.SetUserDisplayName("");
    settings.SetAccessToken("");
    settings.SetUserId("");
    settings.SetRememberMe(false);
    EXPECT_EQ(settings.AccessToken(), "");
    EXPECT_FALSE(settings.RememberMe());
    EXPECT_EQ(settings.ThirdClaim(), "third");
    EXPECT_EQ(settings.FifthClaim(), "fifth");
    EXPECT_EQ(settings.TimeZone(), "-05:00");
}

TEST_F(SettingsTest, ANullTokenReadsBackEmpty) {
    SettingsStore store(Path);
    CredentialStore credentials(UniqueService());
    UserSettings settings(&store, &credentials);
    // A real token goes in first, so the null that follows has something to replace.
    settings.SetAccessToken("abc");
    EXPECT_EQ(settings.AccessToken(), "abc");
    settings.SetAccessToken(QString());
    EXPECT_EQ(settings.AccessToken(), "");
    EXPECT_FALSE(settings.AccessToken().isNull());
    settings.SetAccessToken("");
    EXPECT_EQ(settings.AccessToken(), "");
}

TEST(UserSettingsInstanceTest, TwoReadsGiveTheSameObject) {
    EXPECT_EQ(&UserSettings::Instance(), &UserSettings::Instance());
}

// With a secret service (inside scripts/with-keyring.sh): the token outlives its store and never
// touches the settings file.
TEST_F(SettingsTest, TheTokenLivesInTheSecretServiceAcrossStores) {
    // All three credential stores below use this one name; it is how a later store finds what an
    // earlier one wrote.
    const QString service = UniqueService();
    // The random part makes the token unique to this run, so finding it anywhere means this run
    // put it there.
    const QString token = "eyJ.secret-service-token." + QUuid::createUuid().toString(QUuid::Id128);
    SettingsStore store(Path);
    {
        CredentialStore credentials(service);
        UserSettings settings(&store, &credentials);
        // The result tells whether a secret service answered. Without one the test is skipped,
        // unless JOBVANE_REQUIRE_KEYRING is set, which turns the silence into a failure.
        const bool answered = AwaitTask(settings.LoadAsync());
        if (!answered) {
            if (qEnvironmentVariableIsSet("JOBVANE_REQUIRE_KEYRING")) FAIL() << "the test keyring did not answer";
            GTEST_SKIP() << "no secret service answers here; scripts/with-keyring.sh provides one";
        }
        settings.SetAccessToken(token);
        settings.SetRememberMe(true);
        // Setting a token does not wait for the service. The flush does, and it must come before
        // this store goes out of scope, or the next one might not find the token.
        AwaitTask(credentials.FlushAsync());
        EXPECT_TRUE(credentials.IsPersistent());
    }
    // Pending settings are written out first, so the search below reads the file as it stands
    // after the token and RememberMe were set.
    store.Synchronize();
    EXPECT_FALSE(FileHolds(Path, token.toUtf8()));

    // A new store has nothing in memory, so the token it gives after LoadAsync can only have come
    // from the service.
    CredentialStore again(service);
    UserSettings settings(&store, &again);
    EXPECT_EQ(settings.AccessToken(), "") << "nothing is known before the launch reads the store";
    ASSERT_TRUE(AwaitTask(settings.LoadAsync()));
    EXPECT_EQ(settings.AccessToken(), token);

    settings.SetAccessToken("");
    AwaitTask(again.FlushAsync());
    // The store that cleared the token would answer from its own state; a third one has to ask the
    // service.
    CredentialStore cleared(service);
    AwaitTask(cleared.LoadAsync({"AccessToken"}));
    EXPECT_EQ(cleared.Value("AccessToken"), QString()) << "the empty token removes the entry";
}

// Without any secret service: the token is kept for the run in memory only, nothing of it reaches
// a file, and the log says so once without the token. Runs in a child process whose session bus
// leads nowhere.
TEST(CredentialStoreWithoutServiceTest, KeepsTheTokenInMemoryOnlyAndSaysSoOnce) {
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The socket path lies in a fresh temporary folder where nothing listens, so the child's
    // connection to the session bus fails.
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus"));
    // Home, config and data all point into the temporary folder, so what the child writes there
    // falls within its own file search.
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    // This variable is what tells the test below that it runs as the child; without it that test
    // skips itself.
    environment.insert("JOBVANE_CHILD_FOLDER", home.path());
    environment.remove("JOBVANE_REQUIRE_KEYRING");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=CredentialStoreChild.MemoryOnly"});
    ASSERT_TRUE(child.waitForFinished(60'000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // Exit code 0 is not enough: a filter that matches nothing, or a skipped test, also exits with
    // 0. This line appears only when one test ran and passed.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// qInstallMessageHandler takes a plain function, which cannot capture, so the messages are
// gathered in a global.
QStringList LoggedMessages;
void CollectMessages(QtMsgType, const QMessageLogContext&, const QString& message) { LoggedMessages << message; }

// The child's half; outside the child process it has nothing to do.
TEST(CredentialStoreChild, MemoryOnly) {
    const QString folder = qEnvironmentVariable("JOBVANE_CHILD_FOLDER");
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of the test above";
    // Installed before the stores exist, so nothing they log from their construction on is missed.
    qInstallMessageHandler(CollectMessages);
    const QString path = folder + "/settings.ini";
    const QString token = "memory-only-token-" + QUuid::createUuid().toString(QUuid::Id128);
    {
        SettingsStore store(path);
        CredentialStore credentials(UniqueService());
        UserSettings settings(&store, &credentials);
        EXPECT_FALSE(AwaitTask(settings.LoadAsync()));
        EXPECT_TRUE(credentials.IsMemoryOnly());
        settings.SetAccessToken(token);
        settings.SetRememberMe(true);
        EXPECT_EQ(settings.AccessToken(), token) << "the session works for this run";
        AwaitTask(credentials.FlushAsync());
        // The second token begins with the first, so one search for the first finds either. This
        // second write also gives the note a chance to be logged twice.
        settings.SetAccessToken(token + "-2");
        EXPECT_EQ(settings.AccessToken(), token + "-2");
        store.Synchronize();
    }
    // Done after the scope closes, so messages logged while the stores are destroyed are collected
    // too. Passing nullptr restores Qt's default handler.
    qInstallMessageHandler(nullptr);
    EXPECT_TRUE(QFile::exists(path));
    // The search covers hidden files and subfolders, so a token written to the child's config or
    // data folder is found as well.
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        EXPECT_FALSE(FileHolds(file, token.toUtf8())) << file.toStdString();
    }
    const QStringList notes = LoggedMessages.filter("kept in memory for this run only");
    EXPECT_EQ(notes.size(), 1) << LoggedMessages.join('\n').toStdString();
    for (const QString& message : LoggedMessages)
        EXPECT_FALSE(message.contains(token));
}

} // namespace

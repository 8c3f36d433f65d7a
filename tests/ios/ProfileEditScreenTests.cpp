// The profile edit screen against the sample organisation: the name split, the contact check, the
// update and the token refresh, the time-zone list and its failures, and a log free of secrets.
#include "core/helpers/BusyGuard.h"
#include "ios/app/Helpers/LoadingOverlay.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/Responder.h"
#include "tests/ios/ProfileTestSupport.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QMutex>

using namespace Jobvane;
using namespace Jobvane::Testing;

namespace {

class ProfileEditScreenTest : public ProfileTest {
protected:
    // Gives null when either screen fails to open, so callers assert on the result before touching
    // a field. It also sets the Profile member, which the tests use later to reopen the edit
    // screen or to look at the reloaded profile.
    ProfileEditViewController* OpenEditOfOwnProfile() {
        Profile = OpenOwnProfile();
        if (!Profile) return nullptr;
        auto* edit = OpenEdit(Profile);
        // The zones arrive after the screen is up, and the picker panel on the zone field is the
        // sign that they have been bound. The outcome of this wait is dropped: if the list does
        // not come in time the screen is still returned, and the test's own checks have to notice.
        if (edit) WaitUntil([edit] { return Platform::PickerInputPanel::Of(edit->timezoneTextField()) != nullptr; });
        return edit;
    }
    // Saves made in quick succession, as in the loops below, would run into the guard taken by the
    // one before, hence the wait. The call returns right after the tap, while the requests are
    // still to come, so a caller must wait for a pop, an alert or a request before it checks
    // results.
    void Save(ProfileEditViewController* edit) {
        WaitForSubmitGuard();
        Tap(edit->SaveButton());
    }
    bool WaitForPop(ProfileEditViewController* edit) {
        // The popped screen may be freed already: only its address is compared.
        const void* screen = edit;
        // Reads the top screen afresh at each poll through the navigation controller, which
        // outlives the popped screen. The answer is false if the same screen is still on top when
        // the time runs out.
        return WaitUntil([&] { return static_cast<const void*>(ProfileNavigation->TopViewController()) != screen; });
    }

    // Null until OpenEditOfOwnProfile has run. The tests that open the profile by themselves keep
    // it in a local variable and leave this one unset.
    ProfileViewController* Profile = nullptr;
};

// Kept at file level because a Qt message handler is a plain function pointer and cannot capture a
// test's variables. It is read and written under MessagesLock.
std::vector<QString> Messages;
QMutex MessagesLock;
// Qt calls the handler on whichever thread logs, so the lock is needed even though the test body
// runs on one. The message is stored and not passed on to the previous handler.
void Collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    QMutexLocker lock(&MessagesLock);
    Messages.push_back(message);
}

} // namespace

TEST_F(ProfileEditScreenTest, OpensFilledFromTheProfileWithTheZoneSelected) {
    auto* edit = OpenEditOfOwnProfile();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->NameTextField()->text(), "Alex Morgan");
    EXPECT_EQ(edit->ContactTextField()->text(), "5550100");
    EXPECT_EQ(edit->timezoneTextField()->text(), "(UTC-05:00) Eastern Standard Time");
    // The text in the field does not prove where the wheel stands, so the selected row is also
    // mapped back to its entry in the list.
    EXPECT_EQ(edit->TimeZoneItems()->at(edit->TimeZonePicker()->SelectedRowInComponent(0)).Id, "Eastern Standard Time");
    EXPECT_TRUE(edit->sendEmailNotificationCheckboxButton()->isChecked());
    EXPECT_EQ(edit->Profile(), Profile->Profile()); // the same record, not a copy

    // Two taps on a box leave its flag as it was; one flips it in the shared record.
    Tap(edit->sendEmailNotificationCheckboxButton());
    Tap(edit->sendEmailNotificationCheckboxButton());
    EXPECT_TRUE(Profile->Profile()->EmailNotifications);
    Tap(edit->sendInAppNotificationCheckboxButton());
    EXPECT_FALSE(Profile->Profile()->InAppNotifications);
    EXPECT_FALSE(edit->sendInAppNotificationCheckboxButton()->isChecked());
}

// The name is trimmed and then cut at its first space, with the rest left untouched. "  Alex
// Morgan  " becomes "Alex   Morgan" and gives "Alex" and "  Morgan": one of the three inner spaces
// is the cut, two stay with the last name. A name without a space leaves the last name empty, and
// the display name then has no trailing space. The contact " 555 0100 " goes out with its outer
// spaces.
TEST_F(ProfileEditScreenTest, NameIsSplitAtTheFirstSpaceAndTheContactSentAsTyped) {
    struct Case {
        const char* Name;
        const char* Contact;
        const char* First;
        const char* Last;
        const char* DisplayName;
    };
    auto* edit = OpenEditOfOwnProfile();
    ASSERT_NE(edit, nullptr);
    for (const Case& c : {Case{"Alex", "5550100", "Alex", "", "Alex"},
                          Case{"  Alex   Morgan  ", " 555 0100 ", "Alex", "  Morgan", "Alex   Morgan"},
                          Case{"Mary Ann Lee", "+1 (555) 0100", "Mary", "Ann Lee", "Mary Ann Lee"}}) {
        // The first round uses the screen opened above. Later rounds need a new one, since each
        // successful save popped the last; the pointer is set to null after the pop for this
        // reason.
        if (!edit) edit = OpenEdit(Profile);
        ASSERT_NE(edit, nullptr);
        Type(edit->NameTextField(), QString::fromUtf8(c.Name));
        Type(edit->ContactTextField(), QString::fromUtf8(c.Contact));
        // Recorded requests are not cleared between rounds. Counting them first shows that this
        // save added exactly one update, which makes the last entry the one to inspect.
        const size_t before = RequestsTo("PUT", Core::Settings::UpdateProfilePath).size();
        Save(edit);
        ASSERT_TRUE(WaitForPop(edit)) << c.Name;
        edit = nullptr;
        const auto updates = RequestsTo("PUT", Core::Settings::UpdateProfilePath);
        ASSERT_EQ(updates.size(), before + 1);
        const QJsonObject body = BodyOf(updates.back());
        EXPECT_EQ(body["FirstName"].toString(), c.First) << c.Name;
        EXPECT_EQ(body["LastName"].toString(), c.Last) << c.Name;
        EXPECT_EQ(body["ContactNumber"].toString(), c.Contact) << c.Name;
        EXPECT_EQ(body["Email"].toString(), "alex.morgan@example.org");
        EXPECT_EQ(Settings().UserDisplayName(), c.DisplayName);
        WaitForProfile(Profile);
    }
}

// Blank text counts as missing, so "   " gets the required-input message and not the phone one.
// Six digits ("555010") are too few and fourteen ("55501001234567") too many, while the seven of
// "5550100" and the eight of "+1 (555) 0100" pass elsewhere in these tests. A letter or a "#" is
// refused whatever the length. One screen serves all six cases because a refused save leaves it
// open.
TEST_F(ProfileEditScreenTest, MissingNameOrContactAndBadNumbersAreRefusedBeforeSending) {
    struct Case {
        const char* Name;
        const char* Contact;
        const char* Message;
    };
    const char* required = iOS::Settings::ProfileRequiredInputMessage;
    const char* phone = Core::Settings::PhoneInvalidMessage;
    auto* edit = OpenEditOfOwnProfile();
    ASSERT_NE(edit, nullptr);
    for (const Case& c :
         {Case{"   ", "5550100", required}, Case{"Alex", "  ", required}, Case{"Alex", "555010", phone},
          Case{"Alex", "55501001234567", phone}, Case{"Alex", "555-01x4", phone}, Case{"Alex", "5550100#", phone}}) {
        Type(edit->NameTextField(), QString::fromUtf8(c.Name));
        Type(edit->ContactTextField(), QString::fromUtf8(c.Contact));
        Save(edit);
        EXPECT_EQ(AnswerAlert(), QString::fromUtf8(c.Message)) << c.Name << "/" << c.Contact;
    }
    // Nothing clears the recorded requests in this test, so the two empty lists cover all the
    // cases above at once.
    EXPECT_TRUE(RequestsTo("PUT", Core::Settings::UpdateProfilePath).empty());
    EXPECT_TRUE(RequestsTo("GET", Core::Settings::RefreshTokenPath).empty());
}

// The refresh is expected even after a rejected update: the first round answers the PUT with 500
// and still looks for both requests in order. Success has to be the last case, because it pops the
// screen that the failing rounds share.
TEST_F(ProfileEditScreenTest, SaveUpdatesThenRefreshesAndChangesLocalValuesOnlyWhenBothSucceed) {
    struct Case {
        int UpdateStatus;
        int RefreshStatus;
        bool Saved;
    };
    auto* edit = OpenEditOfOwnProfile();
    ASSERT_NE(edit, nullptr);
    for (const Case& c : {Case{500, 200, false}, Case{200, 500, false}, Case{200, 200, true}}) {
        // Drops the failing answer of the round before and puts the normal routes back. The
        // failing route for this round must be added after Install, so that it overrides the
        // normal one.
        Server.ClearRoutes();
        Backend.Install(Server);
        if (c.UpdateStatus != 200)
            Server.On("PUT", Core::Settings::UpdateProfilePath, Standin::Response::Text("no", c.UpdateStatus));
        if (c.RefreshStatus != 200)
            Server.On("GET", Core::Settings::RefreshTokenPath, Standin::Response::Text("no", c.RefreshStatus));
        // The order check below compares the whole list, so requests from opening the screen or
        // from an earlier round must not be in it.
        Server.ClearRequests();
        // A failed round leaves its error view over the form; it is taken away before the next
        // name is typed.
        if (edit->ErrorView()) edit->HideStateViews();
        Type(edit->NameTextField(), QStringLiteral("Alexandra Morgan"));
        Save(edit);
        ASSERT_TRUE(WaitUntil([&] { return !RequestsTo("GET", Core::Settings::RefreshTokenPath).empty(); }));
        // A save that succeeds pops the screen and frees it.
        if (!c.Saved) WaitUntilIdle(edit);

        // The update goes first, the refresh after it.
        const auto requests = Server.Requests();
        // Other traffic, such as the profile loading again after a pop, may be recorded too, so
        // just the two paths of interest are kept.
        std::vector<std::string> order;
        for (const auto& r : requests)
            if (r.Path == Core::Settings::UpdateProfilePath || r.Path == Core::Settings::RefreshTokenPath)
                order.push_back(r.Method + " " + r.Path);
        EXPECT_EQ(order, (std::vector<std::string>{std::string("PUT ") + Core::Settings::UpdateProfilePath,
                                                   std::string("GET ") + Core::Settings::RefreshTokenPath}));
        if (!c.Saved) {
            EXPECT_TRUE(WaitUntil([&] { return edit->ErrorView() && edit->ErrorView()->isVisible(); }));
            // A failed save must leave the old token in both places, in memory and in the
            // settings, along with the old display name.
            EXPECT_EQ(Core::TokenStore::SessionToken(), Token);
            EXPECT_EQ(Settings().AccessToken(), Token);
            EXPECT_EQ(Settings().UserDisplayName(), "Alex Morgan");
            EXPECT_EQ(ProfileNavigation->TopViewController(), edit);
            continue;
        }
        ASSERT_TRUE(WaitForPop(edit));
        const QString fresh = Core::TokenStore::SessionToken();
        EXPECT_NE(fresh, Token);
        EXPECT_FALSE(fresh.isEmpty());
        EXPECT_EQ(Settings().AccessToken(), fresh); // remembered session: the credential store
        EXPECT_EQ(Settings().UserDisplayName(), "Alexandra Morgan");
        // The refreshed token carries the new name and is the one later requests send.
        EXPECT_TRUE(WaitForProfile(Profile));
        EXPECT_EQ(Profile->NameLabel()->text(), "Alexandra Morgan");
        // Read after the profile has loaded again, so the last request was made after the refresh
        // and has to carry the new token.
        EXPECT_EQ(Server.LastRequest().Header("Authorization"), "Bearer " + fresh.toStdString());
    }
}

TEST_F(ProfileEditScreenTest, RefreshedTokenOfASessionWithoutRememberMeStaysInMemory) {
    auto* edit = OpenEditOfOwnProfile();
    ASSERT_NE(edit, nullptr);
    // A session signed in without remember-me keeps its token in memory only.
    Settings().SetRememberMe(false);
    // Emptied after the profile was opened with a remembered session. The token in memory stays,
    // so the save is still authorised, and a refresh that wrote to the settings would show up as a
    // value here.
    Settings().SetAccessToken(QStringLiteral(""));
    // A new name makes the refreshed token differ from the old one even within the same second.
    Type(edit->NameTextField(), QStringLiteral("Alexandra Morgan"));
    Save(edit);
    ASSERT_TRUE(WaitForPop(edit));
    EXPECT_NE(Core::TokenStore::SessionToken(), Token);
    EXPECT_FALSE(Core::TokenStore::SessionToken().isEmpty());
    EXPECT_EQ(Settings().AccessToken(), "");
    // Looks up the key in the credential store itself, so the check does not depend on the
    // settings getter alone.
    EXPECT_TRUE(Platform::CredentialStore::Shared().Value(QString::fromUtf8(iOS::Settings::AccessTokenKey)).isEmpty());
}

// Mended: a profile whose zone is missing from the list used to save the picker's first row.
TEST_F(ProfileEditScreenTest, ZoneMissingFromTheListIsSentUnchangedUnlessTheUserPicksOne) {
    // Must be in place before the screen opens, as opening it requests the zones. Neither entry is
    // the profile's "Eastern Standard Time", so no row matches.
    Server.On("GET", Core::Settings::TimeZonesPath,
              Standin::Response::Json(R"([{"Id":"Dateline Standard Time","UtcOffset":"UTC-12:00","SpareText":null},)"
                                      R"({"Id":"GMT Standard Time","UtcOffset":"UTC+00:00","SpareText":null}])"));
    auto* edit = OpenEditOfOwnProfile();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->timezoneTextField()->text(), ""); // nothing matched: the field keeps its text
    // Into the field and out again without turning the wheel: no pick, no change.
    Platform::Responder::BecomeFirstResponder(edit->timezoneTextField());
    // Focus has to arrive before it is given up; otherwise leaving the field would do nothing and
    // the checks below would pass without testing it.
    ASSERT_TRUE(WaitUntil([&] { return edit->timezoneTextField()->hasFocus(); }));
    Platform::Responder::ResignFirstResponder(edit->timezoneTextField());
    ASSERT_TRUE(WaitUntil([&] { return !edit->timezoneTextField()->hasFocus(); }));
    EXPECT_EQ(edit->timezoneTextField()->text(), "");
    Save(edit);
    ASSERT_TRUE(WaitForPop(edit));
    EXPECT_EQ(BodyOf(RequestsTo("PUT", Core::Settings::UpdateProfilePath).back())["TimeZoneId"].toString(),
              "Eastern Standard Time");

    // A zone the user picks is sent.
    WaitForProfile(Profile);
    edit = OpenEdit(Profile);
    ASSERT_NE(edit, nullptr);
    // OpenEdit does not wait for the zones by itself, and the wheel has no rows to turn until they
    // are bound.
    ASSERT_TRUE(WaitUntil([&] { return Platform::PickerInputPanel::Of(edit->timezoneTextField()) != nullptr; }));
    Platform::Responder::BecomeFirstResponder(edit->timezoneTextField());
    // Rows count from 0 in the order of the answer, so row 1 is the GMT entry. Done then puts its
    // text in the field.
    edit->TimeZonePicker()->UserSelect(1);
    edit->TimeZoneDoneTapped();
    EXPECT_EQ(edit->timezoneTextField()->text(), "(UTC+00:00) GMT Standard Time");
    Save(edit);
    ASSERT_TRUE(WaitForPop(edit));
    EXPECT_EQ(BodyOf(RequestsTo("PUT", Core::Settings::UpdateProfilePath).back())["TimeZoneId"].toString(),
              "GMT Standard Time");
}

// Mended: the list used to stay unbound when the app-wide submit guard was taken as it arrived.
TEST_F(ProfileEditScreenTest, ZoneListIsBoundEvenWhileTheSubmitGuardIsTaken) {
    // The shared helper is avoided here because it waits for the zones to be bound, and the guard
    // must be taken before that happens.
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    Server.On("GET", Core::Settings::TimeZonesPath, [this](const Standin::RecordedRequest&) {
        auto answer =
            Standin::Response::Json(R"([{"Id":"Eastern Standard Time","UtcOffset":"UTC-05:00","SpareText":null}])");
        // Holds the list back long enough for the guard to be taken between the opening of the
        // screen and the arrival of the zones.
        answer.Delay = std::chrono::milliseconds(300);
        return answer;
    });
    Tap(profile->ProfileEditButton());
    auto* edit = qobject_cast<ProfileEditViewController*>(ProfileNavigation->TopViewController());
    ASSERT_NE(edit, nullptr);
    WaitForSubmitGuard();
    // IsBusy takes the guard when it finds it free, so false means that this call now holds it.
    ASSERT_FALSE(Core::BusyGuard::IsBusy(3000)); // another submit takes the guard meanwhile
    ASSERT_TRUE(WaitUntilIdle(edit));
    EXPECT_NE(Platform::PickerInputPanel::Of(edit->timezoneTextField()), nullptr);
    EXPECT_EQ(edit->timezoneTextField()->text(), "(UTC-05:00) Eastern Standard Time");
    // The guard outlives the test, so it is left to run out before the next one starts.
    WaitForSubmitGuard();
}

// Mended: a failed or cancelled zone load used to offer a retry that saved the profile.
TEST_F(ProfileEditScreenTest, RetryAfterAFailedOrCancelledZoneLoadLoadsTheZonesAgain) {
    auto* profile = OpenOwnProfile();
    ASSERT_NE(profile, nullptr);
    for (const bool cancel : {false, true}) {
        Server.On("GET", Core::Settings::TimeZonesPath, [cancel](const Standin::RecordedRequest&) {
            auto answer = Standin::Response::Text("down", 500);
            // The long delay keeps the load pending, so its overlay can be seen and cancelled
            // before the 500 arrives.
            if (cancel) answer.Delay = std::chrono::milliseconds(3000);
            return answer;
        });
        Server.ClearRequests();
        Tap(profile->ProfileEditButton());
        auto* edit = qobject_cast<ProfileEditViewController*>(ProfileNavigation->TopViewController());
        ASSERT_NE(edit, nullptr);
        if (cancel) {
            ASSERT_TRUE(WaitUntil([&] { return edit->Overlay() && edit->Overlay()->isVisible(); }));
            // Cancelled once the load has reached the back-end, so the retry is its second request.
            ASSERT_TRUE(WaitUntil([&] { return !RequestsTo("GET", Core::Settings::TimeZonesPath).empty(); }));
            Tap(edit->Overlay()->CancelButton());
        }
        ASSERT_TRUE(WaitUntil([&] { return edit->ErrorView() && edit->ErrorView()->isVisible(); })) << cancel;

        // The normal routes return so that the retry can succeed. The requests stay recorded: the
        // failed load and the retry together make the two expected below.
        Server.ClearRoutes();
        Backend.Install(Server);
        Tap(edit->ErrorView()->findChild<QPushButton*>(QStringLiteral("RetryButton")));
        EXPECT_TRUE(WaitUntil([&] { return Platform::PickerInputPanel::Of(edit->timezoneTextField()) != nullptr; }));
        EXPECT_TRUE(RequestsTo("PUT", Core::Settings::UpdateProfilePath).empty()) << cancel;
        EXPECT_GE(RequestsTo("GET", Core::Settings::TimeZonesPath).size(), 2u) << cancel;
        // Leaves without saving, so the same profile screen can open the edit screen for the
        // second round.
        Tap(edit->BackButton());
        WaitForProfile(profile);
    }
}

TEST_F(ProfileEditScreenTest, NoPasswordOrTokenReachesTheLogDuringSaveAndRefresh) {
    auto* edit = OpenEditOfOwnProfile();
    ASSERT_NE(edit, nullptr);
    {
        QMutexLocker lock(&MessagesLock);
        Messages.clear();
    }
    // Turns on the chattier levels, so that messages normally filtered out are checked as well.
    QLoggingCategory::setFilterRules(QStringLiteral("jobvane.*.debug=true\njobvane.*.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(Collect);
    Type(edit->NameTextField(), QStringLiteral("Alexandra Morgan"));
    Save(edit);
    // Kept in a variable because a failing ASSERT returns at once, which would leave Collect
    // installed for later tests. The handler and the filter rules are put back first.
    const bool popped = WaitForPop(edit);
    WaitForProfile(Profile);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    ASSERT_TRUE(popped);

    const QString fresh = Core::TokenStore::SessionToken();
    ASSERT_NE(fresh, Token);
    QMutexLocker lock(&MessagesLock);
    for (const QString& message : Messages) {
        // The inner check takes the text after the last dot: "a.b.c" gives "c". The password has
        // no dot, so for it the whole text is simply searched twice.
        for (const QString& secret : {Token, fresh, QStringLiteral("Welcome123!")}) {
            EXPECT_FALSE(message.contains(secret)) << message.toStdString();
            // The token's signature alone is a secret too.
            EXPECT_FALSE(message.contains(secret.section(QLatin1Char('.'), -1))) << message.toStdString();
        }
    }
}

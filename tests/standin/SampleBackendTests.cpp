// The sample organisation of jobvane-standin, driven through the app's own account service.
#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"
#include "core/helpers/TokenReader.h"
#include "core/services/AccountService.h"
#include "standin/lib/SampleBackend.h"
#include "tests/support/TestSupport.h"

using namespace Jobvane::Core;
using namespace Jobvane::Testing;

namespace {

class SampleBackendTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        Backend.Install(Server);
    }
    // A failed sign-in gives an empty text, so the tests check a password with isEmpty().
    QString SignIn(const QString& email, const QString& password) {
        const auto result = AwaitTask(Account.SignInAsync(email, password, nullptr));
        return result.IsSuccess() ? result.DataOrDefault() : QString();
    }

    // Declared before Backend, whose callback writes to it: members are destroyed in reverse
    // order, so the list outlives the back-end.
    std::vector<std::pair<std::string, std::string>> Links;
    Jobvane::Standin::SampleBackend Backend{[this](const std::string& email, const std::string& link) {
        Links.emplace_back(email, link);
    }};
    AccountService Account;
};

} // namespace

TEST_F(SampleBackendTest, SignInMintsATokenWithTheClaimsTheAppReads) {
    // The capitals are deliberate input: the other tests write this address in lower case, and
    // both forms have to find the same account.
    const QString token = SignIn("Alex.Morgan@example.org", "Welcome123!");
    ASSERT_FALSE(token.isEmpty());
    const auto claims = TokenReader::ReadClaims(token);
    ASSERT_TRUE(claims);
    EXPECT_EQ(TokenReader::FindClaim(*claims, Settings::OrganizationIdClaimType), "1");
    EXPECT_EQ(TokenReader::FindClaim(*claims, Settings::DisplayNameClaimType), "Alex Morgan");
    EXPECT_EQ(TokenReader::FindClaim(*claims, Settings::UserIdClaimType), "u-1001");
    EXPECT_TRUE(TokenReader::FindClaim(*claims, Settings::ThirdClaimType));
    EXPECT_TRUE(TokenReader::FindClaim(*claims, Settings::FifthClaimType));

    const auto wrong = AwaitTask(Account.SignInAsync("alex.morgan@example.org", "wrong-password", nullptr));
    EXPECT_EQ(wrong.StatusCode(), 400);
}

TEST_F(SampleBackendTest, BearerTokenIsChecked) {
    // No session token has been set yet, so the request is refused.
    EXPECT_EQ(AwaitTask(Account.GetProfileAsync("u-1001", nullptr)).StatusCode(), 401);
    const QString token = SignIn("alex.morgan@example.org", "Welcome123!");
    // Keeps the length and changes only the end, which must be enough for a 401. The intact token
    // works again right after.
    TokenStore::SetSessionToken(token.left(token.size() - 2) + "xx");
    EXPECT_EQ(AwaitTask(Account.GetProfileAsync("u-1001", nullptr)).StatusCode(), 401);
    TokenStore::SetSessionToken(token);
    const auto profile = AwaitTask(Account.GetProfileAsync("u-1001", nullptr));
    ASSERT_TRUE(profile.Data());
    EXPECT_EQ(profile.Data()->Email, "alex.morgan@example.org");
    EXPECT_EQ(profile.Data()->TimeZoneOffset, "UTC-05:00");
    EXPECT_TRUE(AwaitTask(Account.RefreshTokenAsync(nullptr)).IsSuccess());
}

TEST_F(SampleBackendTest, ForgottenPasswordLinkResetsThePasswordOnce) {
    // An unknown address gets the same success as a known one, so the answer does not tell whether
    // an account exists. Only the missing link shows the difference.
    EXPECT_TRUE(AwaitTask(Account.ForgotPasswordAsync("nobody@example.org", nullptr)).IsSuccess());
    EXPECT_TRUE(Links.empty());
    EXPECT_TRUE(AwaitTask(Account.ForgotPasswordAsync("alex.morgan@example.org", nullptr)).IsSuccess());
    ASSERT_EQ(Links.size(), 1u);
    const QString link = QString::fromStdString(Links[0].second);
    ASSERT_TRUE(link.contains(Settings::ResetLinkMarker));
    const QStringList parts = link.split(Settings::ResetLinkSeparator);
    // The reset below reads parts 5 and 6, so at least seven are needed.
    ASSERT_GE(parts.size(), 7);

    const auto reset = AwaitTask(Account.ResetPasswordAsync(parts[5], parts[6], "NewSecret99", nullptr));
    EXPECT_TRUE(reset.IsSuccess()) << reset.Message().toStdString();
    EXPECT_TRUE(SignIn("alex.morgan@example.org", "Welcome123!").isEmpty());
    EXPECT_FALSE(SignIn("alex.morgan@example.org", "NewSecret99").isEmpty());
    // The same two parts a second time: a link is used up by its first successful reset.
    EXPECT_EQ(AwaitTask(Account.ResetPasswordAsync(parts[5], parts[6], "Another123", nullptr)).StatusCode(), 400);
}

TEST_F(SampleBackendTest, FirstSignInRequiresANewPassword) {
    TokenStore::SetSessionToken(SignIn("sam.lee@example.org", "Welcome123!"));
    EXPECT_TRUE(AwaitTask(Account.IsPasswordChangeRequiredAsync(nullptr)).DataOrDefault());
    // A refused password must not lift the requirement; only the accepted one on the next line
    // does.
    EXPECT_EQ(AwaitTask(Account.SetFirstPasswordAsync("short", nullptr)).StatusCode(), 400);
    EXPECT_TRUE(AwaitTask(Account.SetFirstPasswordAsync("Brand-new-1", nullptr)).IsSuccess());
    EXPECT_FALSE(AwaitTask(Account.IsPasswordChangeRequiredAsync(nullptr)).DataOrDefault());

    // Changing a password later needs the current one, which SetFirstPasswordAsync does not ask
    // for.
    EXPECT_EQ(AwaitTask(Account.ChangePasswordAsync("not-current", "Another-22", nullptr)).StatusCode(), 400);
    EXPECT_TRUE(AwaitTask(Account.ChangePasswordAsync("Brand-new-1", "Another-22", nullptr)).IsSuccess());
    EXPECT_FALSE(SignIn("sam.lee@example.org", "Another-22").isEmpty());
}

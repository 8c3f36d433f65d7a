// The six services against the stand-in back-end: what each operation sends (method, address,
// body) and into which type it reads the answer.
#include "core/CoreSettings.h"
#include "core/services/AccountService.h"
#include "core/services/ActivityService.h"
#include "core/services/DirectoryService.h"
#include "core/services/JobvaneService.h"
#include "core/services/LookupService.h"
#include "core/services/NotificationService.h"
#include "tests/support/TestSupport.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace Jobvane::Core;
using namespace Jobvane::Testing;
using Jobvane::Standin::RecordedRequest;
using Jobvane::Standin::Response;

namespace {

// An identifier that would break out of its path segment if it were appended unescaped.
const QString Tricky = QStringLiteral("a/b?c d");
// The escaped form of the identifier above: "/" becomes %2F, "?" becomes %3F and the space becomes
// %20. Targets are compared as sent, so a slash left as it is would show up as an extra path
// segment.
const std::string TrickyEscaped = "a%2Fb%3Fc%20d";

// Turns a setting into a std::string so that more text can be added with +; two plain character
// pointers cannot be added.
std::string S(const char* setting) { return setting; }

// The JSON text of a dictionary body, members in the given order; nullopt stands for JSON null.
std::string Dictionary(const std::vector<std::pair<const char*, std::optional<std::string>>>& members) {
    // ordered_json keeps the members in the order of insertion, whereas the default nlohmann type
    // sorts them by key. The tests compare bodies as exact text, so the order is part of what is
    // checked.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& [key, value] : members)
        body[key] = value ? nlohmann::ordered_json(*value) : nullptr;
    return body.dump();
}

// Expected bodies made with this go through the project's own JSON writer. Such a case therefore
// checks that the service sends the whole record unchanged; it does not check how the record's
// members are written.
template <class T> std::string JsonOf(const T& record) { return Json::ToJsonText(record).toStdString(); }

// Checks that the operation yields data of type Expected and, on success, that the answer was read
// into it without a reading failure; returns the status code.
template <class Expected, class T, class Inspect> int Read(const ApiResult<T>& result, Inspect inspect) {
    // T is deduced from the operation's result, while the caller spells out Expected. A changed
    // return type therefore stops the build instead of being converted quietly.
    static_assert(std::is_same_v<T, Expected>, "the operation yields another data type");
    // Failures pass through without any check of their data, because the same Call is also run
    // with a cancelled source and with refused identifiers. The caller judges those by the
    // returned status.
    if (result.IsSuccess()) {
        EXPECT_TRUE(result.Message().isEmpty()) << result.Message().toStdString();
        EXPECT_TRUE(result.Data().has_value());
        // EXPECT_TRUE records a failure but carries on, so the data must be tested again before it
        // is dereferenced.
        if (result.Data()) inspect(*result.Data());
    }
    return result.StatusCode();
}

// For operations whose answer only needs to be readable as the expected type. The check for
// present data and an empty message still applies.
template <class Expected, class T> int Read(const ApiResult<T>& result) {
    return Read<Expected>(result, [](const Expected&) {});
}

// One expected part of a multipart form. Name and content are compared; other properties of the
// part are not.
struct MultipartExpectation {
    std::string Name;
    std::string Content;
};

// One operation: what it must send and how its answer must read. Call runs the operation with the
// given text (used by operations that take one) and cancellation source.
struct ServiceCase {
    // Shown through SCOPED_TRACE when a check fails, which is how a failure in the shared loop is
    // traced to its operation.
    std::string Name;
    std::string Method;
    std::string Target; // relative to the API prefix, query included, as sent
    std::string Body;   // exact body text; empty for no body
    // When this is not empty, the loop compares the parts and ignores Body.
    std::vector<MultipartExpectation> Parts;
    std::string Answer;
    // Set when the given text becomes a segment of the path. The loop then also expects ".", "..",
    // the empty and the null text to be refused. It stays false where the text travels in a form
    // part or in a joined list.
    bool TakesTextSegment = false;
    // Returns the status code of the operation. Operations with fixed arguments ignore the text,
    // but they must still pass on the source, since the loop checks that cancelling it stops the
    // request.
    std::function<int(QString, CancellationSourcePtr)> Call;
};

// The services are members, so they are constructed after the StandinTest base and destroyed
// before it. GoogleTest makes a new fixture for each test, so no service object carries over from
// one to the next.
class ServicesTest : public StandinTest {
protected:
    AccountService Account;
    NotificationService Notifications;
    ActivityService Activities;
    LookupService Lookups;
    JobvaneService Jobvanes;
    DirectoryService Directory;
};

TEST_F(ServicesTest, EveryOperationSendsItsRequestAndReadsItsAnswer) {
    // The length is given explicitly because the data contains a zero byte, at which a plain C
    // string would end. It must be kept in step with the literal: a length beyond the literal's
    // array would read outside it.
    const QByteArray photo("\xFF\xD8 photo bytes \x00\x01", 18);
    // Copies by pointer and size for the same reason, so the expected part also keeps the bytes
    // from the zero byte onwards.
    const std::string photoText(photo.constData(), static_cast<size_t>(photo.size()));

    // The records from here on are captured by reference in the table's lambdas, while JsonOf
    // turns them into expected text as the table is built. Changing a record after that point
    // would make the request differ from its expected body.
    UserProfile profile;
    profile.Id = "u1";
    profile.FirstName = "Ann";
    CreateJobvaneRequest create;
    create.Title = "Leaking tap";
    UpdateJobvaneRequest update;
    update.Title = "Leaking tap, floor 2";
    JobvaneNotificationSettings notify;
    notify.JobvaneId = 12;
    notify.WatchersSendEmail = true;
    JobvaneListRequest list;
    list.Skip = 25;
    list.Take = 25;
    list.OrganizationId = 7;
    list.SearchText = "pump";
    DirectoryListRequest directory;
    directory.Skip = 25;
    directory.Take = 25;
    directory.OrganizationId = 7;
    directory.VendorTypeId = 0; // no filter: sent as null, like the absent search text
    // The expected dictionary of GetDirectoryAsync has no member for this text. As bodies are
    // compared exactly, the case fails if the text is ever sent.
    directory.SpareText1 = "never sent";
    SendEmailRequest email;
    email.To = "bob@example.test";
    email.Subject = "Door";
    ReportIssueEmailRequest report;
    // This record holds the identifier as text, while the notification settings above take it as a
    // number.
    report.JobvaneId = "12";
    report.Recipients = {EmailRecipient{"bob@example.test", "Bob"}};
    report.Subject = "Door";

    // Each entry fills ServiceCase by position: name, method, target, body, parts, answer, segment
    // flag, call. To add an operation, append an entry; the loop after the table runs the same
    // checks on it. The lambdas refer to locals of this test and must not outlive it.
    const std::vector<ServiceCase> cases = {
        // ---- Account ----
        {"SignInAsync",
         "POST",
         S(Settings::SignInPath),
         R"({"Email":" ann@example.test","Password":" pw "})",
         {},
         R"("token-1")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The spaces around the address and the password are deliberate parts of the input:
             // the expected body still has them, so trimming in the service would fail here. The
             // answer is a JSON string, and its quotes must be gone from the token.
             return Read<QString>(AwaitTask(Account.SignInAsync(" ann@example.test", " pw ", s)),
                                  [](const QString& t) { EXPECT_EQ(t, "token-1"); });
         }},
        {"RefreshTokenAsync",
         "GET",
         S(Settings::RefreshTokenPath),
         "",
         {},
         R"("token-2")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Account.RefreshTokenAsync(s)),
                                  [](const QString& t) { EXPECT_EQ(t, "token-2"); });
         }},
        {"ForgotPasswordAsync",
         "POST",
         S(Settings::ForgotPasswordPath),
         R"({"Email":"ann@example.test"})",
         {},
         R"("sent")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Account.ForgotPasswordAsync("ann@example.test", s)));
         }},
        {"ResetPasswordAsync",
         "POST",
         S(Settings::ResetPasswordPath),
         R"({"LinkValue1":"L1","LinkValue2":"L2","Password":"new pw","ConfirmPassword":"new pw"})",
         {},
         R"("done")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // One password argument fills both Password and ConfirmPassword. The two link values
             // differ, so exchanging them would change the body.
             return Read<QString>(AwaitTask(Account.ResetPasswordAsync("L1", "L2", "new pw", s)));
         }},
        {"GetProfileAsync",
         "GET",
         S(Settings::ProfilePath) + TrickyEscaped,
         "",
         {},
         R"({"Id":"u1","FirstName":"Ann"})",
         true,
         [&](QString t, CancellationSourcePtr s) {
             // The loop passes the tricky identifier here, and the target must end in its escaped
             // form. With the segment flag set, the same lambda is later called with the dot,
             // empty and null texts.
             return Read<UserProfile>(AwaitTask(Account.GetProfileAsync(t, s)),
                                      [](const UserProfile& p) { EXPECT_EQ(p.FirstName, "Ann"); });
         }},
        {"UpdateProfileAsync",
         "PUT",
         S(Settings::UpdateProfilePath),
         JsonOf(profile),
         {},
         JsonOf(profile),
         false,
         [&](QString, CancellationSourcePtr s) {
             // The same JSON serves as request body and answer, so this case covers both writing
             // the profile and reading it back.
             return Read<UserProfile>(AwaitTask(Account.UpdateProfileAsync(profile, s)),
                                      [](const UserProfile& p) { EXPECT_EQ(p.Id, "u1"); });
         }},
        {"ChangePasswordAsync",
         "PUT",
         S(Settings::ChangePasswordPath),
         R"({"CurrentPassword":"old","NewPassword":"new","ConfirmPassword":"new"})",
         {},
         R"({"Id":"u1"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The new password is sent twice, as NewPassword and ConfirmPassword, from a single
             // argument. The answer has only an Id, so a profile with its other members missing
             // must still be readable.
             return Read<UserProfile>(AwaitTask(Account.ChangePasswordAsync("old", "new", s)));
         }},
        {"SetFirstPasswordAsync",
         "PUT",
         S(Settings::FirstPasswordPath),
         R"({"NewPassword":"new","ConfirmPassword":"new"})",
         {},
         R"({"Id":"u1"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Unlike the change of a password, this body has no CurrentPassword member. An extra
             // member, even a null one, would break the exact comparison.
             return Read<UserProfile>(AwaitTask(Account.SetFirstPasswordAsync("new", s)));
         }},
        {"IsPasswordChangeRequiredAsync",
         "GET",
         S(Settings::PasswordChangeRequiredPath),
         "",
         {},
         "true",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The answer is a bare JSON true, not an object. The test expects the value true, so
             // a result left at false would be noticed.
             return Read<bool>(AwaitTask(Account.IsPasswordChangeRequiredAsync(s)),
                               [](bool required) { EXPECT_TRUE(required); });
         }},

        // ---- Notifications, activity, time zones ----
        // The page size comes first here and the offset first for the activities: the dictionaries
        // follow their operations' argument orders.
        {"GetNotificationsAsync",
         "POST",
         S(Settings::NotificationListPath),
         Dictionary({{Settings::PageSizeKey, "25"}, {Settings::NotificationOffsetKey, "50"}}),
         {},
         R"([{"Id":"n1","IsRead":true}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The arguments are page size 25 and offset 50, and they differ so that a swap
             // changes the body. Both numbers are sent as JSON strings, as Dictionary writes text
             // or null and no numbers.
             return Read<QList<NotificationItem>>(AwaitTask(Notifications.GetNotificationsAsync(25, 50, s)),
                                                  [](const QList<NotificationItem>& items) {
                                                      // ASSERT_EQ returns from this lambda alone, which is
                                                      // enough to keep items[0] from being read on an
                                                      // empty list. It compiles here because the lambda
                                                      // returns nothing; in Call, which returns a status,
                                                      // it would not.
                                                      ASSERT_EQ(items.size(), 1);
                                                      EXPECT_EQ(items[0].Id, "n1");
                                                  });
         }},
        {"GetUnreadCountAsync",
         "GET",
         S(Settings::UnreadCountPath),
         "",
         {},
         R"("7")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Notifications.GetUnreadCountAsync(s)),
                                  [](const QString& count) { EXPECT_EQ(count, "7"); });
         }},
        {"GetNotificationCountAsync",
         "GET",
         S(Settings::NotificationCountPath),
         "",
         {},
         R"("130")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Notifications.GetNotificationCountAsync(s)),
                                  [](const QString& count) { EXPECT_EQ(count, "130"); });
         }},
        {"MarkAsReadAsync",
         "POST",
         S(Settings::MarkReadPath) + TrickyEscaped,
         "",
         {},
         R"("ok")",
         true,
         [&](QString t, CancellationSourcePtr s) {
             // The identifier travels in the path and the POST has an empty body. Deleting a
             // notification below follows the same pattern and also uses POST, not DELETE.
             return Read<QString>(AwaitTask(Notifications.MarkAsReadAsync(t, s)));
         }},
        {"MarkAllAsReadAsync",
         "POST",
         S(Settings::MarkAllReadPath),
         "",
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Notifications.MarkAllAsReadAsync(s)));
         }},
        {"DeleteNotificationAsync",
         "POST",
         S(Settings::DeleteNotificationPath) + TrickyEscaped,
         "",
         {},
         R"("ok")",
         true,
         [&](QString t, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Notifications.DeleteNotificationAsync(t, s)));
         }},
        {"GetActivitiesAsync",
         "POST",
         S(Settings::ActivityListPath),
         Dictionary({{Settings::ActivityOffsetKey, "50"}, {Settings::ActivityPageSizeKey, "25"}}),
         {},
         R"([{"Title":"Leaking tap","CreatedOn":"2024-03-01T10:00:00"}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The offset 50 comes first here and the page size 25 second, the reverse of the
             // notifications call. Copying arguments from one call to the other would compile, as
             // both are plain numbers, and ask for the wrong page.
             return Read<QList<ActivityEntry>>(AwaitTask(Activities.GetActivitiesAsync(50, 25, s)),
                                               [](const QList<ActivityEntry>& entries) {
                                                   ASSERT_EQ(entries.size(), 1);
                                                   EXPECT_EQ(entries[0].Title, "Leaking tap");
                                               });
         }},
        {"GetActivityCountAsync",
         "GET",
         S(Settings::ActivityCountPath),
         "",
         {},
         "42",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The answer is a JSON number without quotes, unlike the two notification counts
             // above, which arrive as text.
             return Read<qint32>(AwaitTask(Activities.GetActivityCountAsync(s)),
                                 [](qint32 count) { EXPECT_EQ(count, 42); });
         }},
        {"GetTimeZonesAsync",
         "GET",
         S(Settings::TimeZonesPath),
         "",
         {},
         R"([{"Id":"CET","UtcOffset":"UTC+01:00"}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QList<TimeZoneItem>>(AwaitTask(Lookups.GetTimeZonesAsync(s)),
                                              [](const QList<TimeZoneItem>& zones) {
                                                  ASSERT_EQ(zones.size(), 1);
                                                  EXPECT_EQ(zones[0].UtcOffset, "UTC+01:00");
                                              });
         }},

        // ---- Work orders ----
        {"AddJobvaneAsync",
         "POST",
         S(Settings::CreateJobvanePath),
         JsonOf(create),
         {},
         R"("981")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The answer is read as text, although it looks like a number; the new identifier
             // stays a QString.
             return Read<QString>(AwaitTask(Jobvanes.AddJobvaneAsync(create, s)),
                                  [](const QString& id) { EXPECT_EQ(id, "981"); });
         }},
        {"UpdateJobvaneAsync",
         "POST",
         S(Settings::UpdateJobvanePath),
         JsonOf(update),
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Jobvanes.UpdateJobvaneAsync(update, s)));
         }},
        {"GetJobvaneDetailAsync",
         "GET",
         S(Settings::JobvaneDetailPath) + "1234",
         "",
         {},
         R"({"Id":1234,"Title":"Leaking tap"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // A numeric identifier needs no escaping and cannot be a dot segment or empty, so the
             // segment flag is false for the cases that take a number.
             return Read<JobvaneDetail>(AwaitTask(Jobvanes.GetJobvaneDetailAsync(1234, s)),
                                        [](const JobvaneDetail& d) { EXPECT_EQ(d.Title, "Leaking tap"); });
         }},
        {"UpdateNotificationSettingsAsync",
         "POST",
         S(Settings::NotificationSettingsPath),
         JsonOf(notify),
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Jobvanes.UpdateNotificationSettingsAsync(notify, s)));
         }},
        {"PostIdAsync",
         "POST",
         S(Settings::PostIdPath) + "-5",
         "",
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) { return Read<QString>(AwaitTask(Jobvanes.PostIdAsync(-5, s))); }},
        {"JobvaneService::GetByTextAsync",
         "GET",
         S(Settings::JobvaneDetailPath) + TrickyEscaped,
         "",
         {},
         R"({"Id":3,"Title":"By text"})",
         true,
         [&](QString t, CancellationSourcePtr s) {
             // Uses the same path setting as GetJobvaneDetailAsync, but takes text. The text
             // therefore has to be escaped, and the refusal of dot segments applies here as well.
             return Read<JobvaneDetail>(AwaitTask(Jobvanes.GetByTextAsync(t, s)),
                                        [](const JobvaneDetail& d) { EXPECT_EQ(d.Title, "By text"); });
         }},
        {"GetAllJobvanesAsync",
         "POST",
         S(Settings::AllJobvanesPath),
         JsonOf(list),
         {},
         R"({"TotalCount":60,"Items":[{"Id":1},{"Id":2}]})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // TotalCount is 60 while two items arrive: the total is read from the answer and not
             // counted from the page. The request describes the second page, with 25 rows skipped
             // and 25 taken.
             return Read<JobvaneListPage>(AwaitTask(Jobvanes.GetAllJobvanesAsync(list, s)),
                                          [](const JobvaneListPage& p) {
                                              EXPECT_EQ(p.TotalCount, 60);
                                              EXPECT_EQ(p.Items.size(), 2);
                                          });
         }},
        {"GetMyJobvanesAsync",
         "POST",
         S(Settings::MyJobvanesPath),
         JsonOf(list),
         {},
         R"({"TotalCount":3,"Items":[]})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Sends the same list request as GetAllJobvanesAsync, so the path is what tells the
             // two apart. An empty Items list next to a total of 3 is still a readable answer.
             return Read<JobvaneListPage>(AwaitTask(Jobvanes.GetMyJobvanesAsync(list, s)),
                                          [](const JobvaneListPage& p) { EXPECT_EQ(p.TotalCount, 3); });
         }},
        {"GetJobvaneLogAsync",
         "GET",
         S(Settings::JobvaneLogPath) + "77",
         "",
         {},
         R"([{"ChangedBy":"Ann","Changes":[{"ChangeText":"<b>Status</b>"}]}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QList<JobvaneLogRecord>>(AwaitTask(Jobvanes.GetJobvaneLogAsync(77, s)),
                                                  [](const QList<JobvaneLogRecord>& log) {
                                                      ASSERT_EQ(log.size(), 1);
                                                      EXPECT_EQ(log[0].ChangedBy, "Ann");
                                                  });
         }},
        {"GetFacilitiesAsync",
         "GET",
         S(Settings::FacilitiesPath) + TrickyEscaped,
         "",
         {},
         R"([{"Id":4,"Name":"North"}])",
         true,
         [&](QString t, CancellationSourcePtr s) {
             return Read<QList<Facility>>(AwaitTask(Jobvanes.GetFacilitiesAsync(t, s)), [](const QList<Facility>& f) {
                 ASSERT_EQ(f.size(), 1);
                 EXPECT_EQ(f[0].Name, "North");
             });
         }},
        {"GetUnitsAsync",
         "GET",
         S(Settings::UnitsPath) + TrickyEscaped,
         "",
         {},
         R"([{"Id":null,"Name":"Roof"}])",
         true,
         [&](QString t, CancellationSourcePtr s) {
             // A null Id must leave the optional empty and must not turn into 0, which would look
             // like a real identifier.
             return Read<QList<Unit>>(AwaitTask(Jobvanes.GetUnitsAsync(t, s)), [](const QList<Unit>& u) {
                 ASSERT_EQ(u.size(), 1);
                 EXPECT_FALSE(u[0].Id.has_value());
             });
         }},
        {"GetFacilityUsersAsync",
         "GET",
         S(Settings::FacilityUsersPath) + TrickyEscaped + "/" + Settings::FlagTrueText + "/" + Settings::FlagTrueText,
         "",
         {},
         R"([{"UserId":"u9"}])",
         true,
         [&](QString t, CancellationSourcePtr s) {
             // The caller gives one identifier, and the service adds two true flags as further
             // path segments. The slashes between them are sent as they are, while the slash
             // inside the identifier is escaped.
             return Read<QList<AssigneeItem>>(AwaitTask(Jobvanes.GetFacilityUsersAsync(t, s)),
                                              [](const QList<AssigneeItem>& u) { EXPECT_EQ(u.size(), 1); });
         }},
        // Each listed identifier is escaped on its own, so one cannot add pairs to the query.
        {"GetUnitsForFacilitiesAsync",
         "GET",
         S(Settings::UnitsForFacilitiesPath) + Settings::JoinStartText + Settings::JoinItemPrefix + "7" +
             Settings::JoinItemSuffix + Settings::JoinItemPrefix + "a%2Fb%3Fc%20d%26x%3D1" + Settings::JoinItemSuffix,
         "",
         {},
         R"([{"Id":5,"Name":"Roof"}])",
         false,
         [&](QString t, CancellationSourcePtr s) {
             // With the tricky text the second identifier is "a/b?c d&x=1", which must arrive as
             // a%2Fb%3Fc%20d%26x%3D1. The escaped "&" and "=" keep it one value. Joined values are
             // no path segments, so the dot checks are switched off for this case.
             return Read<QList<Unit>>(AwaitTask(Jobvanes.GetUnitsForFacilitiesAsync(QStringList{"7", t + "&x=1"}, s)),
                                      [](const QList<Unit>& u) { EXPECT_EQ(u.size(), 1); });
         }},
        {"GetUsersForFacilitiesAsync",
         "GET",
         S(Settings::UsersForFacilitiesPath) + Settings::JoinStartText + Settings::JoinItemPrefix + "7" +
             Settings::JoinItemSuffix + Settings::JoinItemPrefix + "9" + Settings::JoinItemSuffix +
             Settings::UsersForFacilitiesFirstKey + Settings::FlagTrueText + Settings::UsersForFacilitiesSecondKey +
             Settings::FlagTrueText,
         "",
         {},
         R"([{"UserId":"u1"},{"UserId":"u2"}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The target is the start text, then prefix, value and suffix for 7 and for 9, and
             // then two fixed keys, both set to true. The caller passes the identifiers alone.
             return Read<QList<AssigneeItem>>(AwaitTask(Jobvanes.GetUsersForFacilitiesAsync(QStringList{"7", "9"}, s)),
                                              [](const QList<AssigneeItem>& u) { EXPECT_EQ(u.size(), 2); });
         }},
        {"GetOrganizationUsersAsync",
         "GET",
         S(Settings::OrganizationUsersPath) + TrickyEscaped,
         "",
         {},
         R"([{"UserId":"u1"}])",
         true,
         [&](QString t, CancellationSourcePtr s) {
             return Read<QList<AssigneeItem>>(AwaitTask(Jobvanes.GetOrganizationUsersAsync(t, s)));
         }},
        // The first flag false and the second true: each flag keeps its own place.
        {"GetCategoriesAsync",
         "GET",
         S(Settings::CategoriesPath) + TrickyEscaped + "/" + Settings::FlagFalseText + "/" + Settings::FlagTrueText,
         "",
         {},
         R"([{"Id":3,"Name":"Plumbing","Kind":4,"DueInDays":null}])",
         true,
         [&](QString t, CancellationSourcePtr s) {
             // The arguments false and true differ so that exchanging the flags would change the
             // target. DueInDays is null in the answer, and that must not prevent the rest from
             // being read.
             return Read<QList<Category>>(AwaitTask(Jobvanes.GetCategoriesAsync(t, false, true, s)),
                                          [](const QList<Category>& c) {
                                              ASSERT_EQ(c.size(), 1);
                                              EXPECT_EQ(c[0].Kind, 4);
                                          });
         }},
        {"GetFilterGroupAsync",
         "GET",
         S(Settings::FilterGroupPath) + TrickyEscaped + "/" + Settings::FlagTrueText,
         "",
         {},
         R"([{"UserId":"u3"}])",
         true,
         [&](QString t, CancellationSourcePtr s) {
             return Read<QList<FilterGroupUser>>(AwaitTask(Jobvanes.GetFilterGroupAsync(t, true, s)),
                                                 [](const QList<FilterGroupUser>& u) { EXPECT_EQ(u.size(), 1); });
         }},
        {"GetSubTasksAsync",
         "GET",
         S(Settings::SubTaskListPath) + "12",
         "",
         {},
         R"([{"Id":1,"State":2,"Description":"Seal"}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QList<SubTask>>(AwaitTask(Jobvanes.GetSubTasksAsync(12, s)), [](const QList<SubTask>& t) {
                 ASSERT_EQ(t.size(), 1);
                 EXPECT_EQ(t[0].State, 2);
             });
         }},
        {"AddSubTaskAsync",
         "POST",
         S(Settings::AddSubTaskPath),
         R"({"JobvaneId":12,"UnitId":3,"Description":"Seal"})",
         {},
         R"({"Id":31,"State":1,"Description":"Seal","UnitId":3})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The arguments 12 and 3 become JobvaneId and UnitId in the body. Here they are JSON
             // numbers, not the text values that the dictionary bodies use.
             return Read<SubTask>(AwaitTask(Jobvanes.AddSubTaskAsync(12, 3, "Seal", s)),
                                  [](const SubTask& t) { EXPECT_EQ(t.Id, 31); });
         }},
        // The sub-task's own identifier travels in the address only.
        {"EditSubTaskAsync",
         "PUT",
         S(Settings::SubTaskPath) + "12",
         R"({"UnitId":3,"Description":"Seal again"})",
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Jobvanes.EditSubTaskAsync(12, 3, "Seal again", s)));
         }},
        // An empty body, not the JSON text null.
        {"ChangeSubTaskStateAsync",
         "PUT",
         S(Settings::SubTaskPath) + "12/2",
         "",
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Both values are in the path, the sub-task first and the new state second: 12 and 2
             // give "12/2".
             return Read<QString>(AwaitTask(Jobvanes.ChangeSubTaskStateAsync(12, 2, s)));
         }},
        {"DeleteSubTaskAsync",
         "DELETE",
         S(Settings::SubTaskPath) + "12",
         "",
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Removes a sub-task with the HTTP method DELETE, while notifications are deleted by
             // POST. The loop's route is bound to the method, and the recorded method is compared
             // too.
             return Read<QString>(AwaitTask(Jobvanes.DeleteSubTaskAsync(12, s)));
         }},
        {"UploadPhotoAsync",
         "POST",
         S(Settings::PhotoUploadPath),
         "",
         {{Settings::UploadPartName, photoText}},
         R"({"Id":8,"Name":"photo.jpg","Address":"https://img.example.test/8.jpg"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The photo is sent as one multipart part. Its expected content holds the zero byte,
             // so sending the data as a C string would cut it short and fail the comparison.
             return Read<UploadResult>(AwaitTask(Jobvanes.UploadPhotoAsync(photo, s)),
                                       [](const UploadResult& r) { EXPECT_EQ(r.Id, 8); });
         }},
        {"UploadJobvanePhotoAsync",
         "POST",
         S(Settings::JobvanePhotoPath) + "12",
         "",
         {{Settings::UploadPartName, photoText}},
         R"({"Id":9,"Address":"https://img.example.test/9.jpg"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Unlike UploadPhotoAsync, the path carries the identifier 12. The form is the same,
             // with a single part under the same name.
             return Read<UploadResult>(AwaitTask(Jobvanes.UploadJobvanePhotoAsync(12, photo, s)),
                                       [](const UploadResult& r) { EXPECT_EQ(r.Id, 9); });
         }},
        // The text goes in its own form part, as it is: it is not part of the address.
        {"UploadProfilePhotoAsync",
         "POST",
         S(Settings::ProfilePhotoPath),
         "",
         {{Settings::UploadFieldPartName, "a/b?c d"}, {Settings::UploadPartName, photoText}},
         R"({"Id":10,"Address":"https://img.example.test/10.jpg"})",
         false,
         [&](QString t, CancellationSourcePtr s) {
             // The text part comes before the photo, and the loop compares parts by position, so
             // the order matters. The text is expected unescaped, and the segment flag is false
             // since nothing of it reaches the path.
             return Read<UploadResult>(
                 AwaitTask(Jobvanes.UploadProfilePhotoAsync(t, photo, s)),
                 [](const UploadResult& r) { EXPECT_EQ(r.Address, "https://img.example.test/10.jpg"); });
         }},
        {"PostTextAsync",
         "POST",
         S(Settings::PostTextPath) + TrickyEscaped,
         "",
         {},
         R"("ok")",
         true,
         [&](QString t, CancellationSourcePtr s) { return Read<QString>(AwaitTask(Jobvanes.PostTextAsync(t, s))); }},
        {"GetTextAsync",
         "GET",
         S(Settings::GetTextPath) + TrickyEscaped,
         "",
         {},
         R"("ok")",
         true,
         [&](QString t, CancellationSourcePtr s) { return Read<QString>(AwaitTask(Jobvanes.GetTextAsync(t, s))); }},
        // A row arrives cut even when the answer claims otherwise: expansion is screen state.
        {"GetJobvaneNotesAsync",
         "GET",
         S(Settings::JobvaneNotesPath) + "12",
         "",
         {},
         R"([{"Id":40,"Text":"Called plumber","CreatedBy":"Ann","CreatedOn":"2024-03-01T10:00:00","IsExpanded":true}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QList<JobvaneNoteRow>>(
                 AwaitTask(Jobvanes.GetJobvaneNotesAsync(12, s)), [](const QList<JobvaneNoteRow>& rows) {
                     ASSERT_EQ(rows.size(), 1);
                     EXPECT_EQ(rows[0].Id, 40);
                     EXPECT_EQ(rows[0].CreatedBy, "Ann");
                     // The answer's time has no zone and must be read as UTC. Read as local time,
                     // 10:00 would be another instant on a machine whose zone is not UTC, and the
                     // comparison would fail there.
                     EXPECT_EQ(rows[0].CreatedOn, QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
                     EXPECT_FALSE(rows[0].IsExpanded);
                 });
         }},
        {"GetJobvaneNoteAsync",
         "GET",
         S(Settings::JobvaneNotePath) + "40",
         "",
         {},
         R"({"Id":40,"Text":"Called plumber","CreatedOn":"2024-03-01T10:00:00"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<JobvaneNote>(AwaitTask(Jobvanes.GetJobvaneNoteAsync(40, s)),
                                      [](const JobvaneNote& n) { EXPECT_EQ(n.Text, "Called plumber"); });
         }},
        {"AddNoteAsync",
         "POST",
         S(Settings::AddNotePath),
         Dictionary({{Settings::AddedNoteJobvaneKey, "12"}, {Settings::NoteTextKey, "Called plumber"}}),
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The identifier 12 is sent as the text "12", after which the note's text follows.
             // The order must match the expected dictionary.
             return Read<QString>(AwaitTask(Jobvanes.AddNoteAsync(12, "Called plumber", s)));
         }},
        {"EditNoteAsync",
         "POST",
         S(Settings::EditNotePath),
         Dictionary({{Settings::NoteIdKey, "40"},
                     {Settings::NoteTextKey, "Plumber came"},
                     {Settings::EditedNoteJobvaneKey, "5"}}),
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The argument order differs from the body's: 5 is the Jobvane and 40 the note, while
             // the body sends the note identifier first, then the text, then the Jobvane. The two
             // distinct numbers make a mix-up visible.
             return Read<QString>(AwaitTask(Jobvanes.EditNoteAsync(5, 40, "Plumber came", s)));
         }},
        {"ChangeStatusAsync",
         "POST",
         S(Settings::StatusPath),
         R"({"JobvaneId":12,"Status":1})",
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Status, like the priority in the next case, is sent as a JSON number, whereas the
             // note operations above send their numbers as text.
             return Read<QString>(AwaitTask(Jobvanes.ChangeStatusAsync(12, 1, s)));
         }},
        {"ChangePriorityAsync",
         "POST",
         S(Settings::PriorityPath),
         R"({"JobvaneId":12,"Priority":3})",
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Jobvanes.ChangePriorityAsync(12, 3, s)));
         }},

        // ---- Directory and e-mail ----
        {"GetDirectoryAsync",
         "POST",
         S(Settings::DirectoryListPath),
         Dictionary({{Settings::DirectorySkipKey, "25"},
                     {Settings::PageSizeKey, "25"},
                     {Settings::DirectoryOrganizationKey, "7"},
                     {Settings::DirectorySearchKey, std::nullopt},
                     {Settings::DirectoryFirstFixedKey, S(Settings::DirectoryFirstFixedValue)},
                     {Settings::DirectorySecondFixedKey, S(Settings::DirectorySecondFixedValue)},
                     {Settings::DirectoryVendorTypeKey, std::nullopt}}),
         {},
         R"({"TotalCount":26,"Items":[{"Id":2,"Name":"Bob"}]})",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The vendor type 0 and the search text that was never set both appear as JSON null,
             // and the members stay in the body instead of being left out. The two fixed values
             // come from the settings and not from the request.
             return Read<DirectoryPage>(AwaitTask(Directory.GetDirectoryAsync(directory, s)),
                                        [](const DirectoryPage& p) {
                                            EXPECT_EQ(p.TotalCount, 26);
                                            ASSERT_EQ(p.Items.size(), 1);
                                            EXPECT_EQ(p.Items[0].Name, "Bob");
                                        });
         }},
        {"GetDirectoryEntryAsync",
         "GET",
         S(Settings::DirectoryEntryPath) + "8",
         "",
         {},
         R"({"Id":8,"Name":"Bob","FacilityIds":[4,5]})",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<DirectoryEntryDetail>(
                 AwaitTask(Directory.GetDirectoryEntryAsync(8, s)),
                 [](const DirectoryEntryDetail& d) { EXPECT_EQ(d.FacilityIds.size(), 2); });
         }},
        {"GetEntryNotesAsync",
         "GET",
         S(Settings::EntryNotesPath) + "8",
         "",
         {},
         R"([{"Id":41,"Text":"Insured","CreatedBy":"Ann","CreatedOn":"2024-03-02T08:30:00"}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QList<DirectoryEntryNoteRow>>(AwaitTask(Directory.GetEntryNotesAsync(8, s)),
                                                       [](const QList<DirectoryEntryNoteRow>& rows) {
                                                           ASSERT_EQ(rows.size(), 1);
                                                           EXPECT_EQ(rows[0].Text, "Insured");
                                                       });
         }},
        {"AddEntryNoteAsync",
         "POST",
         S(Settings::AddEntryNotePath),
         Dictionary({{Settings::EntryNoteKey, "8"}, {Settings::NoteTextKey, "Insured"}}),
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The entry's identifier 8 is sent as text under its own key, and the note text uses
             // the same key as the notes on a Jobvane.
             return Read<QString>(AwaitTask(Directory.AddEntryNoteAsync(8, "Insured", s)));
         }},
        {"GetEntryNoteAsync",
         "GET",
         S(Settings::EntryNotePath) + "41",
         "",
         {},
         R"({"Id":41,"Text":"Insured","CreatedOn":"2024-03-02T08:30:00"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<DirectoryEntryNote>(AwaitTask(Directory.GetEntryNoteAsync(41, s)),
                                             [](const DirectoryEntryNote& n) { EXPECT_EQ(n.Id, 41); });
         }},
        {"EditEntryNoteAsync",
         "POST",
         S(Settings::EditEntryNotePath),
         Dictionary({{Settings::NoteIdKey, "41"}, {Settings::EditedEntryNoteTextKey, "Insured until May"}}),
         {},
         R"("ok")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Editing sends the note's identifier and text but not the entry it belongs to. The
             // text goes under another key than in AddEntryNoteAsync, so the two bodies cannot
             // share one builder unchanged.
             return Read<QString>(AwaitTask(Directory.EditEntryNoteAsync(41, "Insured until May", s)));
         }},
        {"SendEmailAsync",
         "POST",
         S(Settings::EmailPath),
         JsonOf(email),
         {},
         R"("sent")",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<QString>(AwaitTask(Directory.SendEmailAsync(email, s)));
         }},
        {"SendReportIssueEmailAsync",
         "POST",
         S(Settings::ReportIssueEmailPath),
         JsonOf(report),
         {},
         R"("sent")",
         false,
         [&](QString, CancellationSourcePtr s) {
             // JobvaneId and the list of recipients are part of the record, and the expected body
             // is that record in full.
             return Read<QString>(AwaitTask(Directory.SendReportIssueEmailAsync(report, s)));
         }},
        {"DirectoryService::GetByTextAsync",
         "GET",
         S(Settings::DirectoryByTextPath) + TrickyEscaped,
         "",
         {},
         R"({"Id":2,"Name":"Bob"})",
         true,
         [&](QString t, CancellationSourcePtr s) {
             return Read<DirectoryEntry>(AwaitTask(Directory.GetByTextAsync(t, s)),
                                         [](const DirectoryEntry& e) { EXPECT_EQ(e.Name, "Bob"); });
         }},
        {"GetFacilityRecipientsAsync",
         "GET",
         S(Settings::FacilityUsersPath) + "12/" + Settings::FlagTrueText + "/" + Settings::FlagTrueText,
         "",
         {},
         R"([{"Email":"bob@example.test","FirstName":"Bob"}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             // Takes the identifier as a number, unlike GetFacilityUsersAsync, but asks for the
             // same address with both flags true. The answers are read into a different record
             // type.
             return Read<QList<ReportIssueRecipient>>(AwaitTask(Directory.GetFacilityRecipientsAsync(12, s)),
                                                      [](const QList<ReportIssueRecipient>& r) {
                                                          ASSERT_EQ(r.size(), 1);
                                                          EXPECT_EQ(r[0].Email, "bob@example.test");
                                                      });
         }},
        {"GetReportIssueInfoAsync",
         "GET",
         S(Settings::ReportIssuePath) + "12",
         "",
         {},
         R"({"FacilityId":4})",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<ReportIssueInfo>(AwaitTask(Directory.GetReportIssueInfoAsync(12, s)),
                                          [](const ReportIssueInfo& i) { EXPECT_EQ(i.FacilityId, 4); });
         }},
        {"GetDefaultRecipientAsync",
         "GET",
         S(Settings::DefaultRecipientPath) + "4",
         "",
         {},
         R"({"Email":"bob@example.test","Name":"Bob"})",
         false,
         [&](QString, CancellationSourcePtr s) {
             return Read<DefaultRecipient>(AwaitTask(Directory.GetDefaultRecipientAsync(4, s)),
                                           [](const DefaultRecipient& r) { EXPECT_EQ(r.Name, "Bob"); });
         }},
        {"GetVendorTypesAsync",
         "GET",
         S(Settings::VendorTypesPath),
         "",
         {},
         R"([{"Id":3,"Name":"Electrician"}])",
         false,
         [&](QString, CancellationSourcePtr s) {
             // The list needs no argument, so the target is the bare path and the body is empty.
             return Read<QList<VendorType>>(AwaitTask(Directory.GetVendorTypesAsync(s)),
                                            [](const QList<VendorType>& v) {
                                                ASSERT_EQ(v.size(), 1);
                                                EXPECT_EQ(v[0].Id, 3);
                                            });
         }},
    };

    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops the previous case's route and recorded requests, so that neither its answer nor
        // its request can be taken for this case's.
        Server.ClearRoutes();
        Server.ClearRequests();
        const std::string answer = c.Answer;
        // The empty prefix matches any path for this method. A request to a wrong address still
        // gets its answer, and the mistake then shows in the Target comparison with both texts
        // printed. The handler holds its own copy of the answer.
        Server.OnPrefix(c.Method, "", [answer](const RecordedRequest&) { return Response::Json(answer); });

        // Without a cancellation source the request still goes out.
        EXPECT_EQ(c.Call(Tricky, nullptr), 200);
        // Stops the whole test when the number of requests is wrong, because the checks below need
        // exactly this one request. Later cases of the table do not run then.
        ASSERT_EQ(Server.RequestCount(), 1u);
        const RecordedRequest request = Server.LastRequest();
        EXPECT_EQ(request.Method, c.Method);
        // The table's targets leave out the API prefix, which is added here. The query and the
        // escapes are part of the comparison.
        EXPECT_EQ(request.Target, S(Jobvane::Standin::StandinServer::ApiPrefix) + c.Target);
        if (c.Parts.empty()) {
            // For cases without parts this also proves the empty body: with Body left as "", a
            // sent "null" or "{}" fails.
            EXPECT_EQ(request.Body, c.Body);
        } else {
            // Ends the test if the counts differ, since the loop below uses the same index in both
            // lists.
            ASSERT_EQ(request.Parts.size(), c.Parts.size());
            for (size_t i = 0; i < c.Parts.size(); ++i) {
                EXPECT_EQ(request.Parts[i].Name, c.Parts[i].Name);
                EXPECT_EQ(request.Parts[i].Content, c.Parts[i].Content);
            }
        }

        // The caller's source is the one the request runs with: cancelled, nothing is sent.
        Server.ClearRequests();
        // A fresh source is made for every case and cancelled before the call, so the check does
        // not depend on how fast the request runs.
        auto cancelled = MakeCancellationSource();
        cancelled->Cancel();
        // The exact status is left open here; it just must not be 200. The request count below is
        // what shows that nothing was sent.
        EXPECT_NE(c.Call(Tricky, cancelled), 200);
        EXPECT_EQ(Server.RequestCount(), 0u);

        // A dot segment would address another resource once the HTTP layer resolves it, and an
        // empty (or null) one the parent resource.
        if (c.TakesTextSegment) {
            for (const QString& dots : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral(""), QString()}) {
                // The refusal has its own status, set without contacting the server. The count was
                // reset before the cancelled call, so it must still be 0 after all four texts.
                EXPECT_EQ(c.Call(dots, nullptr), Settings::NotASegmentStatus);
                EXPECT_EQ(Server.RequestCount(), 0u);
            }
        }
    }
}

// The counts come in two types: the notification counts as decimal text (parsed by the screens),
// the activity count as a number. Each reads only its own form, and a failure leaves the default.
TEST_F(ServicesTest, CountsReadOnlyTheirOwnType) {
    // A common form for results of three data types, so that one table and one loop can compare
    // them.
    struct Outcome {
        int Status;
        // Separates missing data from a value equal to the default: a failed count also reads "0"
        // in Data, but with this set to false.
        bool HasData;
        QString Data; // the data in text form
    };
    struct CountCase {
        const char* Name;
        std::string Path;
        int AnswerStatus;
        std::string Answer;
        std::function<Outcome()> Call;
        Outcome Expected;
    };
    // Qt treats a null and an empty QString as equal, so for text results it is HasData that tells
    // an unread answer from an empty one.
    const auto text = [](const ApiResult<QString>& r) {
        return Outcome{r.StatusCode(), r.Data().has_value(), r.DataOrDefault()};
    };
    // Converts the number to text after reading, so 42 becomes "42", and a missing count becomes
    // "0" from the default.
    const auto number = [](const ApiResult<qint32>& r) {
        return Outcome{r.StatusCode(), r.Data().has_value(), QString::number(r.DataOrDefault())};
    };
    const auto flag = [](const ApiResult<bool>& r) {
        return Outcome{r.StatusCode(), r.Data().has_value(), r.DataOrDefault() ? "true" : "false"};
    };
    // An answer of the wrong JSON type keeps its status 200 but has no data: the number 7 is not
    // turned into text, nor the text "42" into a number. Code that uses these counts must
    // therefore look at the data as well as the status.
    const std::vector<CountCase> cases = {
        {"unread count as text",
         Settings::UnreadCountPath,
         200,
         R"("7")",
         [&] { return text(AwaitTask(Notifications.GetUnreadCountAsync(nullptr))); },
         {200, true, "7"}},
        {"unread count as a number",
         Settings::UnreadCountPath,
         200,
         "7",
         [&] { return text(AwaitTask(Notifications.GetUnreadCountAsync(nullptr))); },
         {200, false, QString()}},
        {"notification count as a number",
         Settings::NotificationCountPath,
         200,
         "130",
         [&] { return text(AwaitTask(Notifications.GetNotificationCountAsync(nullptr))); },
         {200, false, QString()}},
        {"activity count as a number",
         Settings::ActivityCountPath,
         200,
         "42",
         [&] { return number(AwaitTask(Activities.GetActivityCountAsync(nullptr))); },
         {200, true, "42"}},
        {"activity count as text",
         Settings::ActivityCountPath,
         200,
         R"("42")",
         [&] { return number(AwaitTask(Activities.GetActivityCountAsync(nullptr))); },
         {200, false, "0"}},
        {"activity count refused",
         Settings::ActivityCountPath,
         500,
         "boom",
         [&] { return number(AwaitTask(Activities.GetActivityCountAsync(nullptr))); },
         {500, false, "0"}},
        {"password change check refused",
         Settings::PasswordChangeRequiredPath,
         500,
         "boom",
         [&] { return flag(AwaitTask(Account.IsPasswordChangeRequiredAsync(nullptr))); },
         {500, false, "false"}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.ClearRoutes();
        // The route is registered for the exact path and returns the case's own status. The text
        // "boom" is not valid JSON, and with status 500 the expected outcome keeps that 500 and
        // the default value.
        Server.On("GET", c.Path, Response::Json(c.Answer, c.AnswerStatus));
        const Outcome outcome = c.Call();
        EXPECT_EQ(outcome.Status, c.Expected.Status);
        EXPECT_EQ(outcome.HasData, c.Expected.HasData);
        EXPECT_EQ(outcome.Data, c.Expected.Data);
    }
}

TEST(JoinValuesTest, EmptyAndAbsentListsGiveTheEmptyText) {
    // An absent list and an empty one give the same empty text, without even the start text. The
    // two facility requests rely on this when there are no identifiers.
    EXPECT_TRUE(JobvaneService::JoinValues(std::nullopt).isEmpty());
    EXPECT_TRUE(JobvaneService::JoinValues(QStringList{}).isEmpty());
    const QString prefix = Settings::JoinItemPrefix;
    const QString suffix = Settings::JoinItemSuffix;
    // Every value gets both prefix and suffix, the last one included, so nothing is trimmed at the
    // end of the joined text.
    EXPECT_EQ(JobvaneService::JoinValues(QStringList{"7", "9"}),
              QString(Settings::JoinStartText) + prefix + "7" + suffix + prefix + "9" + suffix);
    // The value is escaped before it is wrapped: "&" becomes %26 and "=" becomes %3D, so "1&x=2"
    // stays a single value.
    EXPECT_EQ(JobvaneService::JoinValues(QStringList{"1&x=2"}),
              QString(Settings::JoinStartText) + prefix + "1%26x%3D2" + suffix);
}

// Without identifiers the two requests still go out, to their paths with nothing in between.
TEST_F(ServicesTest, FacilityListsWithoutIdentifiersRequestTheBarePaths) {
    // An empty JSON array is readable as either list type, so both operations can succeed with
    // this one route.
    Server.OnPrefix("GET", "", [](const RecordedRequest&) { return Response::Json("[]"); });
    const std::string prefix = Jobvane::Standin::StandinServer::ApiPrefix;

    // The success check matters besides the target: an empty list is not treated as an error and
    // does get a request.
    EXPECT_TRUE(AwaitTask(Jobvanes.GetUnitsForFacilitiesAsync(QStringList{}, nullptr)).IsSuccess());
    EXPECT_EQ(Server.LastRequest().Target, prefix + Settings::UnitsForFacilitiesPath);
    EXPECT_TRUE(AwaitTask(Jobvanes.GetUnitsForFacilitiesAsync(std::nullopt, nullptr)).IsSuccess());
    EXPECT_EQ(Server.LastRequest().Target, prefix + Settings::UnitsForFacilitiesPath);

    // The two fixed keys remain even when there are no identifiers, directly after the path. For
    // units nothing follows the path at all.
    EXPECT_TRUE(AwaitTask(Jobvanes.GetUsersForFacilitiesAsync(std::nullopt, nullptr)).IsSuccess());
    EXPECT_EQ(Server.LastRequest().Target, prefix + Settings::UsersForFacilitiesPath +
                                               Settings::UsersForFacilitiesFirstKey + Settings::FlagTrueText +
                                               Settings::UsersForFacilitiesSecondKey + Settings::FlagTrueText);
}

// A null identifier adds nothing to its path.
// A null identifier would address the parent resource (the bare path): refused, nothing sent.
TEST_F(ServicesTest, NullIdentifiersAreRefusedAndSendNothing) {
    // Both methods have a route that would answer, so a request sent by mistake would be counted
    // and would not look like a refusal.
    Server.OnPrefix("GET", "", [](const RecordedRequest&) { return Response::Json("{}"); });
    Server.OnPrefix("POST", "", [](const RecordedRequest&) { return Response::Json(R"("ok")"); });

    EXPECT_EQ(AwaitTask(Account.GetProfileAsync(QString(), nullptr)).StatusCode(), Settings::NotASegmentStatus);
    EXPECT_EQ(AwaitTask(Notifications.MarkAsReadAsync(QString(), nullptr)).StatusCode(), Settings::NotASegmentStatus);
    EXPECT_EQ(AwaitTask(Notifications.DeleteNotificationAsync(QString(), nullptr)).StatusCode(),
              Settings::NotASegmentStatus);
    // One count covers all three calls, as the requests are not cleared in between.
    EXPECT_EQ(Server.RequestCount(), 0u);
}

// The directory page dictionary keeps its seven members in order; the search text and the vendor
// type are null only when absent, never an empty text in place of a null or the other way round.
TEST_F(ServicesTest, DirectoryPageCarriesSearchTextAndVendorType) {
    struct PageCase {
        const char* Name;
        // A null and an empty QString are different inputs here: the first is sent as JSON null,
        // the second as "".
        QString Search;
        qint32 VendorType;
        std::optional<std::string> SentSearch;
        // Absent means that JSON null is expected, which is the case for the vendor type 0; 12 is
        // expected as the text "12".
        std::optional<std::string> SentVendorType;
    };
    const std::vector<PageCase> cases = {
        {"search text and vendor type", "abc", 3, "abc", "3"},
        {"empty search text stays empty", "", 0, "", std::nullopt},
        {"null search text stays null", QString(), 12, std::nullopt, "12"},
    };
    // One route serves all cases, since the answer does not matter here beyond being a readable
    // page. The body is read from the latest request each time.
    Server.On("POST", Settings::DirectoryListPath, Response::Json(R"({"TotalCount":0,"Items":[]})"));
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        DirectoryListRequest query;
        query.Skip = 0;
        query.Take = 25;
        query.OrganizationId = 7;
        query.SearchText = c.Search;
        query.VendorTypeId = c.VendorType;
        EXPECT_TRUE(AwaitTask(Directory.GetDirectoryAsync(query, nullptr)).IsSuccess());
        // The exact comparison covers the order and the presence of all seven members. A null
        // member that was dropped from the body would fail just like a wrong value.
        EXPECT_EQ(Server.LastRequest().Body,
                  Dictionary({{Settings::DirectorySkipKey, "0"},
                              {Settings::PageSizeKey, "25"},
                              {Settings::DirectoryOrganizationKey, "7"},
                              {Settings::DirectorySearchKey, c.SentSearch},
                              {Settings::DirectoryFirstFixedKey, S(Settings::DirectoryFirstFixedValue)},
                              {Settings::DirectorySecondFixedKey, S(Settings::DirectorySecondFixedValue)},
                              {Settings::DirectoryVendorTypeKey, c.SentVendorType}}));
    }
}

// The e-mail form's recipients come from the same address as the forms' facility users.
TEST_F(ServicesTest, FacilityRecipientsAndFacilityUsersShareTheirAddress) {
    Server.OnPrefix("GET", "", [](const RecordedRequest&) { return Response::Json("[]"); });
    AwaitTask(Directory.GetFacilityRecipientsAsync(12, nullptr));
    // Copied before the second call, because LastRequest then refers to the newer request.
    const std::string recipients = Server.LastRequest().Target;
    // The same identifier is passed as text here and as the number 12 above; both must lead to the
    // same target, flags included.
    AwaitTask(Jobvanes.GetFacilityUsersAsync("12", nullptr));
    EXPECT_EQ(Server.LastRequest().Target, recipients);
    // Two requests must have been recorded. Without this, a second call that sent nothing would
    // leave the first target in place and the comparison above would still pass.
    EXPECT_EQ(Server.RequestCount(), 2u);
}

} // namespace

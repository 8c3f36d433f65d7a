// What the records compute or build on the device: the create and update recurrences, the
// change-log rows, note and zone texts, the profile an edit sends and the photo entries.
#include "core/models/CreateJobvaneRequest.h"
#include "core/models/DirectoryEntryNote.h"
#include "core/models/JobvaneLogRow.h"
#include "core/models/JobvaneNote.h"
#include "core/models/JobvaneNotificationSettings.h"
#include "core/models/PhotoReference.h"
#include "core/models/TimeZoneItem.h"
#include "core/models/UpdateJobvaneRequest.h"
#include "core/models/UserProfile.h"
#include "core/payloads/ReportIssueEmailRequest.h"
#include "core/payloads/SendEmailRequest.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Jobvane::Core;

namespace {

// Fixes the time zone to UTC so that expected values don't depend on the zone of the machine
// running the tests.
QDateTime Utc(int y, int mo, int d, int h = 0, int mi = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC); }

// The members in which the two recurrence records differ, in this order.
std::string RecurrencePart(const Json::Value& json) {
    // The expected texts list these members in the order of the loop, so they depend on the object
    // keeping insertion order.
    Json::Object part;
    for (const char* key : {"RepeatEveryWeeks", "DaysOfMonth", "RepeatEveryMonths", "RecurrenceType"})
        part[key] = json.at(key);
    return Json::Dump(part);
}

// Days and months can be filled in as well, to stand for values left over from the monthly side
// while the weekly switch is on.
RecurrenceChoice Weekly(std::optional<qint32> weeks, QList<qint32> days = {}, std::optional<qint32> months = {}) {
    RecurrenceChoice choice;
    choice.IsWeekly = true;
    choice.Tuesday = true;
    choice.RepeatEveryWeeks = weeks;
    choice.DaysOfMonth = std::move(days);
    choice.RepeatEveryMonths = months;
    return choice;
}

// Leaves IsWeekly at its default, which the table below expects to come out as type 3, the monthly
// form. A week count can be passed to show that it is dropped.
RecurrenceChoice Monthly(QList<qint32> days, std::optional<qint32> months, std::optional<qint32> weeks = {}) {
    RecurrenceChoice choice;
    choice.Friday = true; // weekday boxes go out as they stand, whatever the switch says
    choice.DaysOfMonth = std::move(days);
    choice.RepeatEveryMonths = months;
    choice.RepeatEveryWeeks = weeks;
    return choice;
}

// One choice with two expected texts, so a row shows directly where the create and update forms
// part ways.
struct RecurrenceCase {
    const char* Name;
    RecurrenceChoice Choice;
    const char* Create;
    const char* Update;
    friend void PrintTo(const RecurrenceCase& c, std::ostream* os) { *os << c.Name; }
};

class CreateVersusUpdateRecurrence : public ::testing::TestWithParam<RecurrenceCase> {};

TEST_P(CreateVersusUpdateRecurrence, SendsWhatEachRequestExpects) {
    const auto& c = GetParam();
    // Both records come from the same choice, so a difference between the two texts can only arise
    // in the FromChoice functions or in how the records are written.
    const auto create = Json::ToJson(CreateRecurrenceSettings::FromChoice(c.Choice));
    const auto update = Json::ToJson(RecurrenceSettings::FromChoice(c.Choice));
    EXPECT_EQ(RecurrencePart(create), c.Create);
    EXPECT_EQ(RecurrencePart(update), c.Update);
    // Weekly sets only Tuesday and Monthly only Friday, so over the table both checks meet true as
    // well as false.
    EXPECT_EQ(create.at("Tuesday"), c.Choice.Tuesday);
    EXPECT_EQ(update.at("Friday"), c.Choice.Friday);
    EXPECT_EQ(create.at("IsLocked"), false);
}

// The switch decides the type, 2 for weekly and 3 for monthly, and clears the count of the other
// kind. For weekly, days 5 and 9 still go out on create but become null on update; with no days,
// create sends [] where update sends null. A month count of 3 is the text "3" on create and the
// number 3 on update.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateVersusUpdateRecurrence,
    ::testing::Values(
        RecurrenceCase{"WeeklyWithoutDays", Weekly(1),
                       R"({"RepeatEveryWeeks":1,"DaysOfMonth":[],"RepeatEveryMonths":null,"RecurrenceType":2})",
                       R"({"RepeatEveryWeeks":1,"DaysOfMonth":null,"RepeatEveryMonths":null,"RecurrenceType":2})"},
        RecurrenceCase{"WeeklyWithDaysLeftInThePopUp", Weekly(2, {5, 9}, 4),
                       R"({"RepeatEveryWeeks":2,"DaysOfMonth":[5,9],"RepeatEveryMonths":null,"RecurrenceType":2})",
                       R"({"RepeatEveryWeeks":2,"DaysOfMonth":null,"RepeatEveryMonths":null,"RecurrenceType":2})"},
        RecurrenceCase{"MonthlyMonthCountIsTextOnCreate", Monthly({15, 1}, 3),
                       R"({"RepeatEveryWeeks":null,"DaysOfMonth":[15,1],"RepeatEveryMonths":"3","RecurrenceType":3})",
                       R"({"RepeatEveryWeeks":null,"DaysOfMonth":[15,1],"RepeatEveryMonths":3,"RecurrenceType":3})"},
        RecurrenceCase{"MonthlyIgnoresAWeekCount", Monthly({31}, 12, 6),
                       R"({"RepeatEveryWeeks":null,"DaysOfMonth":[31],"RepeatEveryMonths":"12","RecurrenceType":3})",
                       R"({"RepeatEveryWeeks":null,"DaysOfMonth":[31],"RepeatEveryMonths":12,"RecurrenceType":3})"},
        RecurrenceCase{"MonthlyWithoutMonthCount", Monthly({}, std::nullopt),
                       R"({"RepeatEveryWeeks":null,"DaysOfMonth":[],"RepeatEveryMonths":null,"RecurrenceType":3})",
                       R"({"RepeatEveryWeeks":null,"DaysOfMonth":[],"RepeatEveryMonths":null,"RecurrenceType":3})"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The two inputs have different types, text for create and an optional number for update, so a row
// states the same pick once in either form.
struct CategoryCase {
    const char* Name;
    QString CreateCategoryId;
    std::optional<qint32> UpdateCategoryId;
    const char* Create;
    const char* Update;
    friend void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.Name; }
};

class CreateVersusUpdateCategory : public ::testing::TestWithParam<CategoryCase> {};

// The create request carries the category as text, the update as an optional number.
TEST_P(CreateVersusUpdateCategory, TravelsInEachRequestsOwnForm) {
    CreateJobvaneRequest create;
    create.CategoryId = GetParam().CreateCategoryId;
    UpdateJobvaneRequest update;
    update.CategoryId = GetParam().UpdateCategoryId;
    EXPECT_EQ(Json::Dump(Json::ToJson(create).at("CategoryId")), GetParam().Create);
    EXPECT_EQ(Json::Dump(Json::ToJson(update).at("CategoryId")), GetParam().Update);
}

// Create keeps an empty identifier ("") apart from no pick (null). Update has no number for
// either, so both become null.
INSTANTIATE_TEST_SUITE_P(Table, CreateVersusUpdateCategory,
                         ::testing::Values(CategoryCase{"Picked", QStringLiteral("7"), 7, R"("7")", "7"},
                                           CategoryCase{"PickedWithoutIdentifier", QStringLiteral(""), std::nullopt,
                                                        R"("")", "null"},
                                           CategoryCase{"NonePicked", QString(), std::nullopt, "null", "null"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CreateVersusUpdate, MembersTheOtherRequestLacks) {
    const auto create = Json::ToJson(CreateJobvaneRequest{});
    const auto update = Json::ToJson(UpdateJobvaneRequest{});
    EXPECT_TRUE(create.as_object().contains("FollowUpAssigneeName"));
    EXPECT_FALSE(update.as_object().contains("FollowUpAssigneeName"));
    EXPECT_FALSE(create.as_object().contains("Id"));
    EXPECT_TRUE(update.as_object().contains("SpareText2"));
    // The counts cover the whole member list, so adding or removing a member in either request
    // needs a change here too.
    EXPECT_EQ(create.as_object().size(), 27u);
    EXPECT_EQ(update.as_object().size(), 28u);
    // A default request still writes these members, as null, instead of leaving them out.
    EXPECT_TRUE(create.at("Recurrence").is_null());
    EXPECT_TRUE(update.at("Recurrence").is_null());
    EXPECT_TRUE(create.at("DueDate").is_null());
}

// The recurrence is filled in whatever the flag says, so tests can combine a loaded recurrence
// with a work order that does not recur. Its JobvaneId is left unset, which lets them see
// BuildRecurrence fill in 812.
JobvaneDetail LoadedDetail(bool recurring) {
    JobvaneDetail detail;
    detail.Id = 812;
    detail.IsRecurring = recurring;
    RecurrenceSettings loaded;
    loaded.Id = 33;
    loaded.RecurrenceType = 3;
    loaded.DaysOfMonth = QList<qint32>{10};
    loaded.RepeatEveryMonths = 2;
    loaded.SpareDate = Utc(2023, 9, 1, 6);
    loaded.IsLocked = true;
    detail.Recurrence = loaded;
    return detail;
}

TEST(UpdateRecurrence, NotRecurringSendsNone) {
    // The switched-off flag wins over both the loaded recurrence and a choice made in the pop-up.
    EXPECT_FALSE(UpdateJobvaneRequest::BuildRecurrence(false, LoadedDetail(true), Weekly(1)).has_value());
}

TEST(UpdateRecurrence, PopUpNeverOpenedSendsTheLoadedRecurrenceWithTheWorkOrdersId) {
    const auto detail = LoadedDetail(true);
    const auto sent = UpdateJobvaneRequest::BuildRecurrence(true, detail, std::nullopt);
    ASSERT_TRUE(sent.has_value());
    // Changes a copy in one member and compares whole records, so any other member altered on the
    // way makes the test fail.
    auto expected = *detail.Recurrence;
    expected.JobvaneId = 812;
    EXPECT_EQ(*sent, expected);
}

TEST(UpdateRecurrence, ChangedRecurrenceKeepsTheBackEndsOwnMembers) {
    // The loaded recurrence is monthly, on day 10 every 2 months, and the new choice is weekly.
    // The identifier, the spare date and the lock come from the loaded record, while the schedule
    // comes from the choice.
    const auto sent = UpdateJobvaneRequest::BuildRecurrence(true, LoadedDetail(true), Weekly(3));
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->Id, 33);
    EXPECT_EQ(sent->SpareDate, Utc(2023, 9, 1, 6));
    EXPECT_TRUE(sent->IsLocked);
    EXPECT_EQ(sent->JobvaneId, 812);
    EXPECT_EQ(sent->RecurrenceType, 2);
    EXPECT_EQ(sent->RepeatEveryWeeks, 3);
    // The loaded day 10 must not survive the switch to weekly, because a weekly update carries no
    // days of the month.
    EXPECT_FALSE(sent->DaysOfMonth.has_value());
}

TEST(UpdateRecurrence, MadeRecurringNowSendsANewRecurrenceWithTheZeroDate) {
    JobvaneDetail detail;
    detail.Id = 90;
    // The detail is not marked as recurring and holds no recurrence, so the record is built from
    // the choice alone. Its Id stays 0, and JobvaneId 90 comes from the detail.
    const auto sent = UpdateJobvaneRequest::BuildRecurrence(true, detail, Monthly({1}, 1));
    ASSERT_TRUE(sent.has_value());
    const auto json = Json::ToJson(*sent);
    EXPECT_EQ(json.at("Id"), 0);
    EXPECT_EQ(json.at("JobvaneId"), 90);
    EXPECT_EQ(json.at("IsLocked"), false);
    // The zero date-time, not an empty value.
    EXPECT_EQ(json.at("SpareDate"), "0001-01-01T00:00:00");

    // Likewise when the back-end had sent a recurrence for a work order that does not recur.
    const auto fromLoaded = UpdateJobvaneRequest::BuildRecurrence(true, LoadedDetail(false), std::nullopt);
    ASSERT_TRUE(fromLoaded.has_value());
    // IsRecurring is false here, so the loaded date of 1 September 2023 is dropped even though a
    // recurrence came with the detail. No pop-up choice is needed for a new record to be made.
    EXPECT_EQ(fromLoaded->SpareDate, Json::MinDateTime());
    EXPECT_EQ(fromLoaded->JobvaneId, 812);
}

TEST(UpdateRecurrence, RecurringWithoutItsRecurrenceSendsNoneUnlessThePopUpMadeOne) {
    JobvaneDetail detail;
    detail.Id = 90;
    detail.IsRecurring = true;
    // The detail claims to recur but has no recurrence, and without a choice there is nothing to
    // build from, so the result is empty instead of a blank record.
    EXPECT_FALSE(UpdateJobvaneRequest::BuildRecurrence(true, detail, std::nullopt).has_value());
    const auto made = UpdateJobvaneRequest::BuildRecurrence(true, detail, Weekly(2));
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->RecurrenceType, 2);
    EXPECT_EQ(made->JobvaneId, 90);
}

// The dates and the spare value are the same for any record built here, so the tests can check
// that they reach the rows whatever the texts are.
JobvaneLogRecord LogRecord(const QString& by, const QString& description, const QStringList& changes) {
    JobvaneLogRecord record;
    record.ChangedBy = by;
    record.Description = description;
    record.CreatedOn = Utc(2024, 2, 1, 9);
    record.OptionalDate = Utc(2024, 2, 2);
    record.SpareValue = 17;
    for (const auto& text : changes) {
        JobvaneLogChange change;
        change.ChangeText = text;
        record.Changes.push_back(change);
    }
    return record;
}

TEST(JobvaneLogRows, OneRowPerChangeOrTheDescriptionWhenThereIsNone) {
    // The first record has no changes and gives one row from its description. The second gives
    // three rows, one per change, and its description is not used: 1 + 3 = 4 rows, in the order of
    // the records and their changes.
    const auto rows = JobvaneLogRow::FromRecords(
        {LogRecord("Ann", "Created", {}), LogRecord("Bob", "ignored", {"<b>a</b>", "b", "c"})});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].Text, "Created");
    EXPECT_EQ(rows[0].ChangedBy, "Ann");
    // Markup in a change text is passed on as it is, neither stripped nor escaped.
    EXPECT_EQ(rows[1].Text, "<b>a</b>");
    EXPECT_EQ(rows[3].Text, "c");
    // Values that belong to the record are repeated on its rows, including the row made from a
    // description.
    for (const auto& row : rows) {
        EXPECT_EQ(row.CreatedOn, Utc(2024, 2, 1, 9));
        EXPECT_EQ(row.OptionalDate, Utc(2024, 2, 2));
        EXPECT_EQ(row.SpareValue, 17);
        EXPECT_TRUE(row.Spare1.isNull());
    }
    EXPECT_EQ(rows[2].ChangedBy, "Bob");
    EXPECT_TRUE(JobvaneLogRow::FromRecords({}).isEmpty());
}

TEST(NoteLastUpdated, IsTheChangeTimeElseTheCreationTime) {
    JobvaneNote note;
    note.CreatedOn = Utc(2024, 1, 1);
    EXPECT_EQ(note.LastUpdated(), Utc(2024, 1, 1));
    note.ModifiedOn = Utc(2024, 1, 5);
    EXPECT_EQ(note.LastUpdated(), Utc(2024, 1, 5));
    // LastUpdated is computed, yet it is also written to the JSON, so it must follow ModifiedOn
    // there too.
    EXPECT_EQ(Json::ToJson(note).at("LastUpdated"), "2024-01-05T00:00:00");

    // Directory notes have their own record type, which must fall back to the creation time in the
    // same way.
    DirectoryEntryNote entryNote;
    entryNote.CreatedOn = Utc(2023, 6, 1);
    EXPECT_EQ(entryNote.LastUpdated(), Utc(2023, 6, 1));
}

TEST(ZoneTexts, ProfileAndPickerNameAZoneAlike) {
    TimeZoneItem zone;
    zone.Id = QStringLiteral("India Standard Time");
    zone.UtcOffset = QStringLiteral("UTC05:30");
    UserProfile profile;
    profile.TimeZoneId = zone.Id;
    profile.TimeZoneOffset = zone.UtcOffset;
    EXPECT_EQ(zone.DisplayName(), "(UTC05:30) India Standard Time");
    // Compared with the zone's own text, so the profile and the picker cannot drift apart in
    // format.
    EXPECT_EQ(profile.TimeZoneDisplay(), zone.DisplayName());
    // Null members add nothing; the computed text is written, never read.
    EXPECT_EQ(TimeZoneItem{}.DisplayName(), "() ");
    const auto read = Json::FromJsonText<TimeZoneItem>(R"({"Id":"Z","DisplayName":"ignored"})");
    // The offset is missing, so the brackets stay empty, and the "ignored" text from the JSON has
    // no effect on the computed name.
    EXPECT_EQ(read.DisplayName(), "() Z");
}

// The printed name is put in quotes so that leading and trailing spaces show in a failure message.
struct NameCase {
    const char* Typed;
    const char* First;
    const char* Last;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.Typed << '"'; }
};

class ProfileNameSplit : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProfileNameSplit, SplitsAtTheFirstSpace) {
    // Outer spaces are trimmed before the split, and what follows the first space is kept as it
    // is. "  Ada  " gives "Ada" and "", while a double space inside, as in "Ada  Lovelace", leaves
    // " Lovelace" with its leading space.
    const auto [first, last] = UserProfile::SplitName(QString::fromUtf8(GetParam().Typed));
    EXPECT_EQ(first, QString::fromUtf8(GetParam().First));
    EXPECT_EQ(last, QString::fromUtf8(GetParam().Last));
    // A missing last name must be empty text and not null. The QString comparison above can't tell
    // the two apart, and they are written differently as JSON.
    EXPECT_FALSE(last.isNull());
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileNameSplit,
                         ::testing::Values(NameCase{"Ada", "Ada", ""}, NameCase{"  Ada  ", "Ada", ""},
                                           NameCase{"Ada Lovelace", "Ada", "Lovelace"},
                                           NameCase{"Ada King Lovelace", "Ada", "King Lovelace"},
                                           NameCase{"Ada  Lovelace", "Ada", " Lovelace"}, NameCase{"", "", ""}));

TEST(ProfileUpdate, SendsOnlyWhatTheEditScreenSets) {
    // Filled with values the edit screen doesn't set, so that anything copied over by mistake
    // shows up in the expected body.
    UserProfile received;
    received.Id = QStringLiteral("u-1");
    received.Email = QStringLiteral("ada@example.org");
    received.ImageUrl = QStringLiteral("https://img.example.org/u-1.jpg");
    received.TimeZoneOffset = QStringLiteral("UTC01:00");
    received.Date = Utc(2024, 4, 4);
    received.SpareNumber = 5;
    received.EmailNotifications = true;

    // The two flags are email first, then in-app; they differ here, so swapping them would be
    // noticed.
    const auto sent = UserProfile::ForUpdate(received, QStringLiteral(" Ada King "), QStringLiteral(" 555 0100"), false,
                                             true, QStringLiteral("GMT Standard Time"));
    // Only the email is taken over from the received profile. The typed name is trimmed and split,
    // but the contact number keeps its leading space. The offset isn't sent, so the computed zone
    // text has empty brackets, and the unset date goes out as the zero date.
    EXPECT_EQ(Json::ToJsonText(sent),
              R"({"Id":null,"FirstName":"Ada","LastName":"King","Email":"ada@example.org","ContactNumber":" 555 0100",)"
              R"("SpareText1":null,"SpareNumber":0,"SpareText2":null,"ImageUrl":null,"InAppNotifications":true,)"
              R"("EmailNotifications":false,"Date":"0001-01-01T00:00:00","TimeZoneId":"GMT Standard Time",)"
              R"("TimeZoneOffset":null,"TimeZoneDisplay":"() GMT Standard Time"})");
}

TEST(PhotoEntries, EditFormSendsThePhotosPathAsItsAddress) {
    JobvanePhoto photo;
    photo.Id = 4;
    photo.Name = QStringLiteral("tap.jpg");
    photo.Path = QStringLiteral("photos/tap.jpg");
    photo.Address = QStringLiteral("https://cdn.example.org/photos/tap.jpg");
    // The photo has both a path and a full address, and the reference must take the path:
    // "photos/tap.jpg", not the https form.
    const auto references = PhotoReference::FromJobvanePhotos({photo});
    ASSERT_EQ(references.size(), 1);
    EXPECT_EQ(references[0].Id, 4);
    EXPECT_EQ(references[0].Name, "tap.jpg");
    EXPECT_EQ(references[0].Address, "photos/tap.jpg");

    UploadResult upload;
    upload.Id = 9;
    upload.Name = QStringLiteral("new.jpg");
    upload.Address = QStringLiteral("https://cdn.example.org/new.jpg");
    const auto appended = JobvanePhoto::FromUploadResult(upload);
    EXPECT_EQ(appended.Address, upload.Address);
    // An upload result gives the photo no path, so the photo keeps only the full address. A
    // reference made straight from the upload uses that address too.
    EXPECT_TRUE(appended.Path.isNull());
    EXPECT_EQ(PhotoReference::FromUploadResult(upload).Address, upload.Address);
}

TEST(NotificationSettings, AWatcherWhoIsNotTheCreatorSendsNoReadReceiptValues) {
    JobvaneNotificationSettings settings;
    settings.JobvaneId = 3;
    settings.WatchersSendEmail = true;
    EXPECT_EQ(Json::ToJsonText(settings), R"({"JobvaneId":3,"ReadReceiptSendEmail":null,"ReadReceiptSendInApp":null,)"
                                          R"("WatchersSendEmail":true,"WatchersSendInApp":false})");
    // Once set, false is a real value and must be written as false, not as the null that stands
    // for no value.
    settings.ReadReceiptSendEmail = false;
    EXPECT_EQ(Json::ToJson(settings).at("ReadReceiptSendEmail"), false);
}

TEST(EmailBodies, RecipientsAreAListAndSparesStayNull) {
    ReportIssueEmailRequest report;
    report.JobvaneId = QStringLiteral("12");
    report.Subject = QStringLiteral("  Re: tap ");
    // With no recipients the list is written as [], not null, and the spaces around the subject
    // are kept.
    EXPECT_EQ(Json::ToJsonText(report),
              R"({"JobvaneId":"12","Recipients":[],"Subject":"  Re: tap ","Description":null})");
    report.Recipients.push_back(EmailRecipient{QStringLiteral("a@example.org"), QStringLiteral("A")});
    EXPECT_EQ(Json::Dump(Json::ToJson(report).at("Recipients")), R"([{"Email":"a@example.org","Name":"A"}])");

    SendEmailRequest mail;
    mail.To = QStringLiteral("b@example.org");
    // Text members that were never set are written as null, so the body names all five members.
    EXPECT_EQ(Json::ToJsonText(mail),
              R"({"Spare1":null,"Spare2":null,"To":"b@example.org","Subject":null,"Description":null})");
}

} // namespace

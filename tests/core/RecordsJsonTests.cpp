// The records' JSON form: every record read from a fixture holding all its members and written
// back unchanged, in declaration order; null against empty text; unknown and missing members;
// the date-time forms the back-end may send; untyped identifiers.
#include "core/models/ActivityEntry.h"
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/CreateJobvaneRequest.h"
#include "core/models/CreateRecurrenceSettings.h"
#include "core/models/DefaultRecipient.h"
#include "core/models/DirectoryAttachment.h"
#include "core/models/DirectoryEntry.h"
#include "core/models/DirectoryEntryDetail.h"
#include "core/models/DirectoryEntryNote.h"
#include "core/models/DirectoryListRequest.h"
#include "core/models/DirectoryPage.h"
#include "core/models/Facility.h"
#include "core/models/FilterGroupUser.h"
#include "core/models/FilterOption.h"
#include "core/models/FilterSelection.h"
#include "core/models/JobvaneDetail.h"
#include "core/models/JobvaneListItem.h"
#include "core/models/JobvaneListPage.h"
#include "core/models/JobvaneListRequest.h"
#include "core/models/JobvaneLogChange.h"
#include "core/models/JobvaneLogRecord.h"
#include "core/models/JobvaneLogRow.h"
#include "core/models/JobvaneNote.h"
#include "core/models/JobvaneNoteRow.h"
#include "core/models/JobvaneNotificationSettings.h"
#include "core/models/JobvanePhoto.h"
#include "core/models/NoteSummary.h"
#include "core/models/NotificationItem.h"
#include "core/models/PhotoReference.h"
#include "core/models/RecurrenceSettings.h"
#include "core/models/ReportIssueInfo.h"
#include "core/models/ReportIssueRecipient.h"
#include "core/models/SignInRequest.h"
#include "core/models/SubTask.h"
#include "core/models/TimeZoneItem.h"
#include "core/models/Unit.h"
#include "core/models/UpdateJobvaneRequest.h"
#include "core/models/UploadResult.h"
#include "core/models/UserProfile.h"
#include "core/models/VendorType.h"
#include "core/payloads/EmailRecipient.h"
#include "core/payloads/ReportIssueEmailRequest.h"
#include "core/payloads/SendEmailRequest.h"

#include <QFile>
#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

using namespace Jobvane::Core;

namespace {

// The directory comes from a macro that must be a string literal, since it is joined to
// "/records/" at compile time. A missing file records a failure but does not stop, so the caller
// then receives empty bytes.
QByteArray ReadFixture(const QString& name) {
    QFile file(QStringLiteral(JOBVANE_TEST_DATA_DIR "/records/") + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "missing fixture " << name.toStdString();
    return file.readAll();
}

// Reads the fixture, writes the record again and expects the very same members, order and
// values; the fixture must name every member of the record.
template <class T> void ExpectRoundTrip(const char* name) {
    const Json::Value fixture = Json::Parse(ReadFixture(QString::fromLatin1(name)));
    // A fatal assertion in a helper only returns from the helper, which is enough here because the
    // remaining checks all sit below it.
    ASSERT_TRUE(fixture.is_object());
    // The member count comes from the record's field tuple at compile time. A member added to a
    // record without extending its fixture fails here instead of going untested.
    EXPECT_EQ(fixture.size(), std::tuple_size_v<decltype(T::JsonFields())>) << "the fixture lacks members";
    const T record = Json::FromJson<T>(fixture);
    const Json::Value written = Json::ToJson(record);
    // Compares the printed text, so the order of members counts along with their values.
    EXPECT_EQ(written.dump(2), fixture.dump(2));
    // Reads the written form once more and uses the record's own equality, which also covers what
    // the record holds in memory.
    EXPECT_TRUE(Json::FromJson<T>(written) == record);
}

// Holds a plain function pointer to one instance of the template, so a single parameterized suite
// can cover many record types.
struct RoundTripCase {
    const char* Name;
    void (*Check)(const char*);
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.Name; }
};

// The type name as text serves as both the fixture's file name and the test name, so the fixture
// must be called exactly like the type.
#define ROUND_TRIP(T)                                                                                                  \
    RoundTripCase { #T, &ExpectRoundTrip < T> }

class RecordRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RecordRoundTrip, FixtureReadsAndWritesBackUnchanged) { GetParam().Check(GetParam().Name); }

// A new record needs an entry here as well as a fixture; without the entry its fixture is never
// read by this suite.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordRoundTrip,
    ::testing::Values(ROUND_TRIP(JobvaneListRequest), ROUND_TRIP(FilterSelection), ROUND_TRIP(JobvaneListPage),
                      ROUND_TRIP(JobvaneListItem), ROUND_TRIP(JobvaneDetail), ROUND_TRIP(JobvanePhoto),
                      ROUND_TRIP(UploadResult), ROUND_TRIP(PhotoReference), ROUND_TRIP(SubTask),
                      ROUND_TRIP(JobvaneNote), ROUND_TRIP(DirectoryEntryNote), ROUND_TRIP(JobvaneLogRecord),
                      ROUND_TRIP(JobvaneLogChange), ROUND_TRIP(JobvaneLogRow), ROUND_TRIP(JobvaneNotificationSettings),
                      ROUND_TRIP(CreateJobvaneRequest), ROUND_TRIP(CreateRecurrenceSettings),
                      ROUND_TRIP(UpdateJobvaneRequest), ROUND_TRIP(RecurrenceSettings), ROUND_TRIP(SignInRequest),
                      ROUND_TRIP(UserProfile), ROUND_TRIP(TimeZoneItem), ROUND_TRIP(Facility), ROUND_TRIP(Unit),
                      ROUND_TRIP(Category), ROUND_TRIP(VendorType), ROUND_TRIP(FilterOption), ROUND_TRIP(AssigneeItem),
                      ROUND_TRIP(FilterGroupUser), ROUND_TRIP(DirectoryListRequest), ROUND_TRIP(DirectoryPage),
                      ROUND_TRIP(DirectoryEntry), ROUND_TRIP(DirectoryEntryDetail), ROUND_TRIP(DirectoryAttachment),
                      ROUND_TRIP(ReportIssueInfo), ROUND_TRIP(ReportIssueRecipient), ROUND_TRIP(DefaultRecipient),
                      ROUND_TRIP(NotificationItem), ROUND_TRIP(ActivityEntry), ROUND_TRIP(NoteSummary),
                      ROUND_TRIP(EmailRecipient), ROUND_TRIP(SendEmailRequest), ROUND_TRIP(ReportIssueEmailRequest)),
    [](const auto& info) { return std::string(info.param.Name); });

// A round trip alone would miss two members whose JSON names were swapped, since they would be
// swapped back on writing. Here the values are read through the members themselves.
TEST(RecordJson, ReadValuesLandInTheirOwnMembers) {
    const auto item = Json::FromJsonText<JobvaneListItem>(ReadFixture(QStringLiteral("JobvaneListItem")));
    EXPECT_EQ(item.Id, 101);
    EXPECT_EQ(item.Title, "Leaking tap");
    EXPECT_EQ(item.CreatedOn, QDateTime(QDate(2024, 5, 3), QTime(7, 8, 9), Qt::UTC));
    EXPECT_FALSE(item.ClosedOn.has_value());

    const auto detail = Json::FromJsonText<JobvaneDetail>(ReadFixture(QStringLiteral("JobvaneDetail")));
    ASSERT_TRUE(detail.Recurrence.has_value());
    ASSERT_TRUE(detail.LatestNote.has_value());
    // Asserted before the optionals are dereferenced below, because reading an empty one is
    // undefined.
    ASSERT_TRUE(detail.LatestLogRecord.has_value());
    EXPECT_EQ(detail.LatestNote->Text, "NoteSummary Text");
    ASSERT_EQ(detail.LatestLogRecord->Changes.size(), 1);
    EXPECT_EQ(detail.LatestLogRecord->Changes[0].ChangeText, "JobvaneLogChange ChangeText");
    ASSERT_EQ(detail.Photos.size(), 1);
    EXPECT_EQ(detail.Photos[0].Path, "JobvanePhoto Path");
    // A present false is not the same as no value.
    EXPECT_EQ(detail.ReadReceiptSendEmail, std::optional<bool>(false));
}

TEST(RecordJson, NullAndEmptyTextStayApart) {
    const auto item = Json::FromJsonText<JobvaneListItem>(R"({"Title": null, "Description": ""})");
    // Null is checked with isNull, since QString treats null and empty text as equal.
    EXPECT_TRUE(item.Title.isNull());
    EXPECT_FALSE(item.Description.isNull());
    EXPECT_TRUE(item.Description.isEmpty());

    const auto written = Json::ToJson(item);
    EXPECT_TRUE(written["Title"].is_null());
    EXPECT_EQ(written["Description"], "");
}

TEST(RecordJson, QueryBeforeAnyFilterSendsNullsNotOmissions) {
    JobvaneListRequest request;
    request.Take = 25;
    // An empty search text is set on purpose beside the unset texts: it goes out as "" while they
    // go out as null.
    request.SearchText = QStringLiteral("");
    EXPECT_EQ(Json::ToJsonText(request),
              R"({"Skip":0,"Take":25,"OrganizationId":0,"SpareText1":null,"SpareText2":null,"SearchText":"",)"
              R"("FacilityIds":null,"UnitIds":null,"UserIds":null,"GroupUserIds":null,"Statuses":null,)"
              R"("Priorities":null,"CategoryIds":null})");

    // An applied filter's lists go out as they are, empty ones as [] and no-value identifiers as null.
    FilterSelection selection;
    // The list elements are optional too, so a list can hold an identifier without a value: 4 and
    // none become [4,null].
    selection.FacilityIds = {4, std::nullopt};
    request.FacilityIds = selection.FacilityIds;
    // Nothing was picked, but assigning the empty list gives the request's optional a value, so
    // null turns into [].
    request.Statuses = selection.Statuses;
    const auto json = Json::ToJson(request);
    EXPECT_EQ(json["FacilityIds"].dump(), "[4,null]");
    EXPECT_EQ(json["Statuses"].dump(), "[]");
}

TEST(RecordJson, UnknownMembersAreIgnoredAndMissingOnesKeepTheirDefaults) {
    const auto page = Json::FromJsonText<JobvaneListPage>(
        R"({"Surprise": {"nested": [1, 2]}, "Items": [{"Id": 7, "Extra": "x", "Status": 4}], "More": null})");
    EXPECT_EQ(page.TotalCount, 0);
    EXPECT_TRUE(page.SpareText1.isNull());
    // Asserted because the row is taken by reference from this list right after.
    ASSERT_EQ(page.Items.size(), 1);
    const JobvaneListItem& row = page.Items[0];
    EXPECT_EQ(row.Id, 7);
    EXPECT_EQ(row.Status, 4);
    EXPECT_TRUE(row.Title.isNull());
    EXPECT_EQ(row.Priority, 0);
    // The two dates differ when missing: CreatedOn is an invalid date-time, while ClosedOn is an
    // optional without a value.
    EXPECT_FALSE(row.CreatedOn.isValid());
    EXPECT_FALSE(row.ClosedOn.has_value());

    // A page without rows reads as an empty page.
    const auto empty = Json::FromJsonText<JobvaneListPage>("{}");
    EXPECT_TRUE(empty.Items.isEmpty());
    EXPECT_EQ(empty.TotalCount, 0);
    // A null list is accepted and read as empty, and the members after it are still read.
    const auto nullRows = Json::FromJsonText<JobvaneListPage>(R"({"Items": null, "TotalCount": 3})");
    EXPECT_TRUE(nullRows.Items.isEmpty());
    EXPECT_EQ(nullRows.TotalCount, 3);
}

TEST(RecordJson, WrongTypesFailWithTheMembersName) {
    // EXPECT_THROW can't look at the message, so the exception is caught by hand.
    try {
        (void)Json::FromJsonText<JobvaneListPage>(R"({"Items": [{"Id": "seven"}]})");
        FAIL() << "a text read as a number";
    } catch (const Json::ReadError& e) {
        // The message leads from the outer member to the inner one, so a bad value inside a list
        // can be traced to its member.
        EXPECT_NE(std::string(e.what()).find("Items: Id"), std::string::npos) << e.what();
    }
    EXPECT_THROW((void)Json::FromJsonText<JobvaneListItem>(R"({"CreatedOn": "yesterday"})"), Json::ReadError);
    // 3000000000 is above the 32-bit maximum of 2147483647 and must be refused instead of wrapping
    // to a negative identifier.
    EXPECT_THROW((void)Json::FromJsonText<JobvaneListItem>(R"({"Id": 3000000000})"), Json::ReadError);
    // Text that isn't complete JSON fails with the same error type as a wrong value, so callers
    // need to catch only one.
    EXPECT_THROW((void)Json::FromJsonText<JobvaneListItem>("[1"), Json::ReadError);
}

struct DateCase {
    const char* Text;
    QDateTime Expected;
    friend void PrintTo(const DateCase& c, std::ostream* os) { *os << c.Text; }
};

class DateReading : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateReading, ReadsAsUniversalTime) {
    // The nested braces build an object with the single member CreatedOn; the note's other members
    // keep their defaults.
    const auto note = Json::FromJson<JobvaneNote>(Json::Value{{"CreatedOn", GetParam().Text}});
    EXPECT_EQ(note.CreatedOn, GetParam().Expected) << note.CreatedOn.toString(Qt::ISODateWithMs).toStdString();
    // QDateTime equality compares moments, so a value held in another zone could still pass the
    // check above. This makes sure it is held as UTC.
    EXPECT_EQ(note.CreatedOn.timeSpec(), Qt::UTC);
}

QDateTime Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

// A text without an offset counts as UTC, and otherwise the offset is subtracted: 10:20:30+02:00
// is 08:20:30, and 01:20:30.25-05:30 is 06:50:30.250. A fraction is read as a part of a second, so
// .5 is 500 ms, and digits beyond milliseconds are cut off, so .1234567 is 123 ms. The last case
// crosses into the next year.
INSTANTIATE_TEST_SUITE_P(Forms, DateReading,
                         ::testing::Values(DateCase{"0001-01-01T00:00:00", Utc(1, 1, 1, 0, 0, 0)},
                                           DateCase{"2024-03-05T10:20:30", Utc(2024, 3, 5, 10, 20, 30)},
                                           DateCase{"2024-03-05T10:20:30.1234567", Utc(2024, 3, 5, 10, 20, 30, 123)},
                                           DateCase{"2024-03-05T10:20:30.5", Utc(2024, 3, 5, 10, 20, 30, 500)},
                                           DateCase{"2024-03-05T10:20:30Z", Utc(2024, 3, 5, 10, 20, 30)},
                                           DateCase{"2024-03-05T10:20:30+02:00", Utc(2024, 3, 5, 8, 20, 30)},
                                           DateCase{"2024-03-05T01:20:30.25-05:30", Utc(2024, 3, 5, 6, 50, 30, 250)},
                                           DateCase{"2024-12-31T23:30:00-01:00", Utc(2025, 1, 1, 0, 30, 0)}));

TEST(RecordJson, DatesAreWrittenInUniversalTimeWithoutFractions) {
    JobvaneNote note;
    // Noon at two hours ahead of UTC is 10:00:00 in UTC, and the 750 ms are dropped on writing.
    note.CreatedOn = QDateTime(QDate(2024, 3, 5), QTime(12, 0, 0, 750), Qt::OffsetFromUTC, 2 * 3600);
    note.ModifiedOn = Json::MinDateTime();
    const auto json = Json::ToJson(note);
    EXPECT_EQ(json["CreatedOn"], "2024-03-05T10:00:00");
    EXPECT_EQ(json["ModifiedOn"], "0001-01-01T00:00:00");
    // The zero date is a value of its own, so it must come back as that date and not as an empty
    // optional.
    EXPECT_EQ(Json::FromJson<JobvaneNote>(json).ModifiedOn, Json::MinDateTime());

    // A date never set goes out as the back-end's default date; an optional one without value as null.
    const auto unset = Json::ToJson(JobvaneNote{});
    EXPECT_EQ(unset["CreatedOn"], "0001-01-01T00:00:00");
    EXPECT_TRUE(unset["ModifiedOn"].is_null());
}

TEST(RecordJson, DatesSentBackUnchangedKeepTheFractionTheyWereReadWith) {
    auto recurrence = Json::FromJsonText<RecurrenceSettings>(
        R"({"SpareDate": "2023-08-02T03:04:05.1234567", "TerminatedOn": "2023-09-02T03:04:05.5+01:00"})");
    // Checks that both optionals have values before they are dereferenced.
    ASSERT_TRUE(recurrence.SpareDate && recurrence.TerminatedOn);
    EXPECT_EQ(*recurrence.SpareDate, Utc(2023, 8, 2, 3, 4, 5, 123));
    auto json = Json::ToJson(recurrence);
    // The date-time holds only 123 ms, yet the seven digits return, so the fraction as read must
    // be kept beside the value.
    EXPECT_EQ(json["SpareDate"], "2023-08-02T03:04:05.1234567");
    // The kept fraction goes with the converted time: 03:04:05.5 at +01:00 is written as
    // 02:04:05.5, without an offset.
    EXPECT_EQ(json["TerminatedOn"], "2023-09-02T02:04:05.5");

    // A date the app changed goes out as its own value; one set by the app without a fraction has none.
    recurrence.SpareDate = recurrence.SpareDate->addSecs(60);
    recurrence.TerminatedOn = Utc(2024, 1, 1, 0, 0, 0);
    json = Json::ToJson(recurrence);
    // Adding 60 seconds to 03:04:05.123 gives 03:05:05.123. The digits 4567 belonged to the old
    // value and must not be attached to the new one. The milliseconds are written here, unlike for
    // the note's CreatedOn in the test above.
    EXPECT_EQ(json["SpareDate"], "2023-08-02T03:05:05.123");
    EXPECT_EQ(json["TerminatedOn"], "2024-01-01T00:00:00");
}

// IsExpanded belongs to the screen, so an answer that carries the member must not open a row; the
// identifier beside it is still read.
TEST(RecordJson, DeviceSideStateIsNeverReadFromAnAnswer) {
    const auto subTask = Json::FromJsonText<SubTask>(R"({"Id": 4, "IsExpanded": true})");
    EXPECT_EQ(subTask.Id, 4);
    EXPECT_FALSE(subTask.IsExpanded);
    const auto row = Json::FromJsonText<JobvaneNoteRow>(R"({"Id": 5, "IsExpanded": true})");
    EXPECT_FALSE(row.IsExpanded);
}

// ExpectNull is a separate flag because comparing Expected can't tell a null QString from an empty
// one.
struct UntypedCase {
    const char* Json;
    QString Expected;
    bool ExpectNull;
    friend void PrintTo(const UntypedCase& c, std::ostream* os) { *os << c.Json; }
};

class UntypedIdentifier : public ::testing::TestWithParam<UntypedCase> {};

TEST_P(UntypedIdentifier, ReadsAsText) {
    // The case text is pasted in as raw JSON, so a case can be a number, a quoted text, true or
    // null.
    const auto entry = Json::FromJsonText<ActivityEntry>(QByteArray(R"({"OldValueId": )") + GetParam().Json +
                                                         R"(, "NewValueId": "x"})");
    EXPECT_EQ(entry.OldValueId.isNull(), GetParam().ExpectNull);
    EXPECT_EQ(entry.OldValueId, GetParam().Expected);
    // A second member follows the tested one, to show that reading goes on correctly after any of
    // these forms.
    EXPECT_EQ(entry.NewValueId, "x");
}

// Numbers and true become the text they were written as, so 1.5 reads as "1.5". Only null gives a
// null text; a quoted empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Values, UntypedIdentifier,
                         ::testing::Values(UntypedCase{"42", QStringLiteral("42"), false},
                                           UntypedCase{"-7", QStringLiteral("-7"), false},
                                           UntypedCase{"1.5", QStringLiteral("1.5"), false},
                                           UntypedCase{R"("b7e1-44")", QStringLiteral("b7e1-44"), false},
                                           UntypedCase{R"("")", QStringLiteral(""), false},
                                           UntypedCase{"null", QString(), true},
                                           UntypedCase{"true", QStringLiteral("true"), false}));

TEST(RecordJson, SpareValuesKeepWhateverTheBackEndSends) {
    const auto entry = Json::FromJsonText<DirectoryEntry>(R"({"SpareValue": "2024-01-01T00:00:00"})");
    EXPECT_EQ(Json::ToJson(entry)["SpareValue"], "2024-01-01T00:00:00");
    // This number is above 2^53, where a double no longer holds each whole number exactly, so its
    // digits survive only if it is kept as an integer. Comparing the dumped text shows any lost
    // digit.
    const auto other = Json::FromJsonText<DirectoryEntry>(R"({"SpareValue": 638412345678901234})");
    EXPECT_EQ(Json::ToJson(other)["SpareValue"].dump(), "638412345678901234");
}

} // namespace

/*
 * Checks how the TextFormat helpers turn dates, delays, integer lists and selected people into
 * display text. Most tests walk a table of inputs and expected strings, and stream the failing
 * input into the message so that one bad row can be found. Relative times are measured against a
 * fixed instant passed in as the second argument, which keeps results independent of the clock.
 * Tests of formatted dates run in a fixture that swaps the process-wide default locale and puts it
 * back afterwards.
 */
#include "core/helpers/TextFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Jobvane::Core;

namespace {

const QDateTime Now(QDate(2025, 3, 14), QTime(12, 0), Qt::UTC);
// Spans are milliseconds in 64 bits because the longer ones overflow 32: 800 * Day is
// 69,120,000,000.
constexpr qint64 Second = 1000;
constexpr qint64 Minute = 60 * Second;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Day = 24 * Hour;

// Formats follow the current locale; pin it so the expected texts hold on any machine.
class EnglishLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A default-constructed QLocale copies the current default, so this must run before
        // setDefault replaces it.
        Saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The default locale is shared by the whole process; without this, later tests would inherit
    // US English.
    void TearDown() override { QLocale::setDefault(Saved); }
    QLocale Saved;
};

} // namespace

// Units are whole and rounded down, with a month counted as 30 days and a year as 365. So 364 days
// is still short of a year and gives 364 / 30 = 12 months, while 800 days gives 2 years.
TEST(TextFormat, TimeAgoPicksTheLargestWholeUnit) {
    const struct {
        qint64 SpanMs;
        const char* Expected;
    } cases[] = {
        {365 * Day, "1 year ago"},
        {800 * Day, "2 years ago"},
        {364 * Day, "12 months ago"},
        {30 * Day, "1 month ago"},
        {29 * Day + 23 * Hour, "29 days ago"},
        {1 * Day, "1 day ago"},
        {23 * Hour + 59 * Minute, "23 hours ago"},
        {1 * Hour, "1 hour ago"},
        {90 * Second, "1 minute ago"},
        {59 * Second, "59 seconds ago"},
        {1 * Second, "1 second ago"},
        {400, "Just now"},
        {0, "Just now"},
        // A little in the future still reads as now; a second or more does not read at all.
        {-500, "Just now"},
        {-1 * Second, ""},
        {-2 * Minute, ""},
        {-3 * Day, ""},
        {-400 * Day, ""},
    };
    for (const auto& c : cases) {
        // The span is negated, so a positive value lies in the past and a negative one in the
        // future.
        EXPECT_EQ(TextFormat::TimeAgo(Now.addMSecs(-c.SpanMs), Now), QString(c.Expected)) << "span ms " << c.SpanMs;
    }
}

TEST(TextFormat, TimeAgoComparesInstantsWhateverTheZone) {
    // 09:00 UTC becomes 14:30 on the user's clock. Comparing wall clocks would place it two and a
    // half hours after Now and yield an empty text instead of "3 hours ago".
    const QDateTime shown = TextFormat::ToUserTimeZone(Now.addSecs(-3 * 3600), "UTC+05:30");
    EXPECT_EQ(TextFormat::TimeAgo(shown, Now), "3 hours ago");
    EXPECT_EQ(TextFormat::TimeAgo(QDateTime(), Now), "");
}

// Part days are dropped: 36 hours late reads as 1d, and anything under 24 hours late, or not yet
// due, gives no text.
TEST(TextFormat, DelayTextCountsWholeDaysLate) {
    const struct {
        qint64 LateMs;
        const char* Expected;
    } cases[] = {
        {36 * Hour, "1d overdue"},
        {3 * Day + Hour, "3d overdue"},
        {1 * Day, "1d overdue"},
        {23 * Hour, ""},
        {0, ""},
        {-2 * Day, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::DelayText(Now.addMSecs(-c.LateMs), Now), QString(c.Expected)) << "late ms " << c.LateMs;
    }
    EXPECT_EQ(TextFormat::DelayText(QDateTime(), Now), "");
    // Without a second argument the delay is measured against the real clock, so the due date has
    // to be built from the current time too.
    EXPECT_EQ(TextFormat::DelayText(QDateTime::currentDateTimeUtc().addDays(-2)), "2d overdue");
}

TEST(TextFormat, JoinIntsSeparatesWithoutTrailingSeparator) {
    EXPECT_EQ(TextFormat::JoinInts({3, 5, 8}), "3, 5, 8");
    EXPECT_EQ(TextFormat::JoinInts({-1}), "-1");
    const QString empty = TextFormat::JoinInts({});
    EXPECT_TRUE(empty.isEmpty());
    // A null QString also counts as empty, so this separate check is what requires a non-null
    // result for an empty list.
    EXPECT_FALSE(empty.isNull());
}

TEST(TextFormat, ToUserTimeZoneReadsTheProfileOffset) {
    const QDateTime utc(QDate(2025, 3, 14), QTime(1, 30), Qt::UTC);
    const struct {
        const char* Zone;
        // Built without a zone, so it means local time on the test machine. Only its date and time
        // parts may be compared, never the whole value.
        QDateTime Expected; // wall clock of the user
    } cases[] = {
        {"UTC-05:00", QDateTime(QDate(2025, 3, 13), QTime(20, 30))},
        {"UTC+05:30", QDateTime(QDate(2025, 3, 14), QTime(7, 0))},
        {"UTC05:30", QDateTime(QDate(2025, 3, 14), QTime(7, 0))},
        {"-9:00", QDateTime(QDate(2025, 3, 13), QTime(16, 30))},
        {"UTC+14:00", QDateTime(QDate(2025, 3, 14), QTime(15, 30))},
        {"UTC+00:00", QDateTime(QDate(2025, 3, 14), QTime(1, 30))},
    };
    for (const auto& c : cases) {
        const QDateTime moved = TextFormat::ToUserTimeZone(utc, c.Zone);
        EXPECT_EQ(moved.date(), c.Expected.date()) << c.Zone;
        EXPECT_EQ(moved.time(), c.Expected.time()) << c.Zone;
        // QDateTime equality compares instants, so this holds although the displayed date and time
        // differ.
        EXPECT_EQ(moved, utc) << c.Zone << ": the instant must not change";
    }
}

TEST(TextFormat, ToUserTimeZoneLeavesUtcForEmptyOrUnreadableZones) {
    const QDateTime utc(QDate(2025, 3, 14), QTime(1, 30), Qt::UTC);
    // Each of these falls back to UTC: "UTC+5" has no minutes, "UTC-05:60" has minutes out of
    // range, and "UTC+15:00" is too large although +14:00 is accepted.
    for (const char* zone : {"", "UTC", "garbage", "UTC+5", "UTC-05:60", "UTC+15:00", "UTC--05:00", "UTC+05:00:00",
                             "(UTC-03:30)", "Eastern Standard Time"}) {
        const QDateTime moved = TextFormat::ToUserTimeZone(utc, zone);
        EXPECT_EQ(moved.timeSpec(), Qt::UTC) << zone;
        EXPECT_EQ(moved.time(), QTime(1, 30)) << zone;
    }
    EXPECT_EQ(TextFormat::ToUserTimeZone(utc, QString()).time(), QTime(1, 30));
    EXPECT_FALSE(TextFormat::ToUserTimeZone(QDateTime(), "UTC-05:00").isValid());
}

TEST_F(EnglishLocale, DateFormatsUseTheDateAsGiven) {
    const QDateTime date(QDate(2025, 3, 5), QTime(14, 7), Qt::UTC);
    EXPECT_EQ(TextFormat::FormatDateParts(date), "5 March 2025");
    EXPECT_EQ(TextFormat::FormatDate(date), "03/05/2025 02:07 PM");
    EXPECT_EQ(TextFormat::FormatDateAlternate(date), "Mar 5, 2025 at 2:07 PM");
    // A date moved into the user's zone is written as the user's wall clock.
    const QDateTime shown = TextFormat::ToUserTimeZone(date, "UTC+10:00");
    EXPECT_EQ(TextFormat::FormatDate(shown), "03/06/2025 12:07 AM");
    EXPECT_EQ(TextFormat::FormatDateParts(shown), "6 March 2025");
    EXPECT_EQ(TextFormat::FormatDate(QDateTime()), "");
    EXPECT_EQ(TextFormat::FormatCreatedOn(date), "05 Mar 2025, 2:07 PM");
    EXPECT_EQ(TextFormat::FormatCreatedOn(shown), "06 Mar 2025, 12:07 AM");
    EXPECT_EQ(TextFormat::FormatCreatedOn(QDateTime()), "");
}

namespace {

AssigneeItem Assignee(const char* id, const char* first, const char* last) {
    AssigneeItem item;
    item.UserId = id;
    item.FirstName = first;
    item.LastName = last;
    return item;
}

ReportIssueRecipient Recipient(const char* email, const char* first, const char* last) {
    ReportIssueRecipient recipient;
    recipient.Email = email;
    recipient.FirstName = first;
    recipient.LastName = last;
    // A decoy: the join must build its text from first and last name, and would show this if it
    // read Name.
    recipient.Name = "not this name";
    return recipient;
}

} // namespace

// Output order comes from the keys, not the user list. Unknown keys are skipped without leaving a
// separator, matching is case-sensitive ("U3" finds nobody), and of two users sharing "u2" the
// first wins.
TEST(TextFormat, JoinSelectedNamesFollowsTheKeyOrder) {
    const QList<AssigneeItem> users{Assignee("u1", "Ana", "Lee"), Assignee("u2", "Bo", "Kim"),
                                    Assignee("u2", "Second", "Match"), Assignee("u3", "Cy", "Ray")};
    const struct {
        QStringList Keys;
        const char* Expected;
    } cases[] = {
        {{"u3", "u1"}, "Cy Ray, Ana Lee"},
        {{"u2"}, "Bo Kim"},
        {{"x", "u1", "U3"}, "Ana Lee"},
        {{"x", "y"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFormat::JoinSelectedNames(users, c.Keys), QString(c.Expected)) << c.Expected;
    }
    EXPECT_EQ(TextFormat::JoinSelectedNames(QList<AssigneeItem>{}, {"u1"}), "");
}

TEST(TextFormat, JoinSelectedNamesMatchesRecipientsByEmail) {
    const QList<ReportIssueRecipient> recipients{Recipient("ana@example.org", "Ana", "Lee"),
                                                 Recipient("bo@example.org", "Bo", "Kim")};
    EXPECT_EQ(TextFormat::JoinSelectedNames(recipients, {"bo@example.org", "ana@example.org"}), "Bo Kim, Ana Lee");
    // Neither a differently cased email nor a first name counts as a key.
    EXPECT_EQ(TextFormat::JoinSelectedNames(recipients, {"Ana@example.org", "Ana"}), "");
}

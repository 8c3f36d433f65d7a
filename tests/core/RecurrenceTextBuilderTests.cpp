/*
 * Checks the sentence that RecurrenceTextBuilder::Build makes from a weekly or monthly recurrence,
 * for the stored record and for the one used when creating. Weekly and Monthly fill both records
 * from the same arguments, and the table test expects the same text from each. The fixture sets
 * the default QLocale to British English before a test and restores it afterwards, because the
 * wording of the end date depends on that locale. The remaining tests cover a German end date,
 * recurrences that give an empty text, and a record read from JSON.
 */
#include "core/helpers/RecurrenceTextBuilder.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Jobvane::Core;

namespace {

// September matters here: its short form is "Sept" in British English but "Sept." in German, and
// the full stop test depends on that difference.
const QDateTime EndDate(QDate(2025, 9, 5), QTime(0, 0), Qt::UTC);

class RecurrenceText : public ::testing::Test {
protected:
    void SetUp() override {
        // A default-constructed QLocale is a copy of the current default, so it has to be taken
        // before setDefault replaces it. The default is global to the process and would otherwise
        // leak into later tests.
        Saved = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override { QLocale::setDefault(Saved); }
    QLocale Saved;
};

// The same recurrence in both records, so every case checks that they describe it alike.
struct Both {
    RecurrenceSettings Stored;
    CreateRecurrenceSettings Created;
};

// Each weekday is an index from 0 (Sunday) to 6 (Saturday) into the member tables below; any other
// number reads outside them. Weekdays not listed are left as the records initialise them.
Both Weekly(std::optional<int> weeks, std::initializer_list<int> weekdays, std::optional<QDateTime> end) {
    Both b;
    b.Stored.RecurrenceType = b.Created.RecurrenceType = 2;
    b.Stored.RepeatEveryWeeks = b.Created.RepeatEveryWeeks = weeks;
    for (const int day : weekdays) {
        // Pointers to members let one index set the matching flag in two unrelated types: for
        // {Mon, Wed} the indexes 1 and 3 set Monday and Wednesday in both. The two tables must
        // keep the same order.
        bool RecurrenceSettings::*stored[] = {&RecurrenceSettings::Sunday,   &RecurrenceSettings::Monday,
                                              &RecurrenceSettings::Tuesday,  &RecurrenceSettings::Wednesday,
                                              &RecurrenceSettings::Thursday, &RecurrenceSettings::Friday,
                                              &RecurrenceSettings::Saturday};
        bool CreateRecurrenceSettings::*created[] = {
            &CreateRecurrenceSettings::Sunday,   &CreateRecurrenceSettings::Monday,
            &CreateRecurrenceSettings::Tuesday,  &CreateRecurrenceSettings::Wednesday,
            &CreateRecurrenceSettings::Thursday, &CreateRecurrenceSettings::Friday,
            &CreateRecurrenceSettings::Saturday};
        b.Stored.*stored[day] = true;
        b.Created.*created[day] = true;
    }
    b.Stored.TerminatedOn = b.Created.TerminatedOn = end;
    return b;
}

Both Monthly(std::optional<int> months, QList<qint32> days, std::optional<QDateTime> end) {
    Both b;
    b.Stored.RecurrenceType = b.Created.RecurrenceType = 3;
    b.Stored.RepeatEveryMonths = months;
    // The interval is a number in one record and text in the other, so 2 becomes "2" and an absent
    // interval becomes a null string.
    b.Created.RepeatEveryMonths = months ? QString::number(*months) : QString();
    b.Stored.DaysOfMonth = days;
    b.Created.DaysOfMonth = days;
    b.Stored.TerminatedOn = b.Created.TerminatedOn = end;
    return b;
}

// The order gives the values 0 to 6 that Weekly uses as indexes, so it must match its member
// tables.
enum Day { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

} // namespace

TEST_F(RecurrenceText, WeeklyAndMonthlyDescriptions) {
    const struct {
        const char* Why;
        Both Recurrence;
        const char* Expected;
    } cases[] = {
        {"no weekday", Weekly(1, {}, EndDate), "Every week until 5 Sept 2025"},
        {"one weekday", Weekly(std::nullopt, {Wed}, std::nullopt), "Every week on Wednesday"},
        {"two weekdays", Weekly(1, {Mon, Wed}, std::nullopt), "Every week on Monday and Wednesday"},
        {"every weekday", Weekly(2, {Sat, Sun, Tue, Thu, Fri, Mon, Wed}, std::nullopt),
         "Every 2 weeks on Sunday, Monday, Tuesday, Wednesday, Thursday, Friday and Saturday"},
        {"interval and end", Weekly(3, {Sun, Fri}, EndDate), "Every 3 weeks on Sunday and Friday until 5 Sept 2025"},
        {"three days", Monthly(1, {1, 15, 30}, std::nullopt), "Every month on day 1, 15 and 30"},
        {"one day", Monthly(std::nullopt, {20}, EndDate), "Every month on day 20 until 5 Sept 2025"},
        {"days in ticked order", Monthly(2, {31, 1}, std::nullopt), "Every 2 months on day 31 and 1"},
        {"no days", Monthly(6, {}, EndDate), "Every 6 months on day  until 5 Sept 2025"},
    };
    // Weekdays come out in week order whatever order they were given in, while days of the month
    // keep theirs: {31, 1} reads "31 and 1". An interval of 1 and an absent one both read "Every
    // week" or "Every month".
    for (const auto& c : cases) {
        EXPECT_EQ(RecurrenceTextBuilder::Build(c.Recurrence.Stored), QString(c.Expected)) << c.Why;
        EXPECT_EQ(RecurrenceTextBuilder::Build(c.Recurrence.Created), QString(c.Expected)) << c.Why;
    }
}

TEST_F(RecurrenceText, EndDateDropsTheFullStopOfAbbreviatedMonths) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // German abbreviates September as "Sept.".
    ASSERT_TRUE(QLocale().toString(EndDate, "MMM").endsWith('.'));
    const QString text = RecurrenceTextBuilder::Build(Weekly(1, {}, EndDate).Stored);
    EXPECT_TRUE(text.startsWith("Every week until 5 ")) << text.toStdString();
    EXPECT_FALSE(text.contains('.')) << text.toStdString();
}

TEST_F(RecurrenceText, IncompleteOrOtherRecurrencesDescribeNothing) {
    // The recurrence is otherwise complete, so the type 1 alone must be what empties the text.
    Both daily = Weekly(1, {Mon}, EndDate);
    daily.Stored.RecurrenceType = daily.Created.RecurrenceType = 1;
    EXPECT_EQ(RecurrenceTextBuilder::Build(daily.Stored), "");
    EXPECT_EQ(RecurrenceTextBuilder::Build(daily.Created), "");

    // A stored monthly recurrence without its day list.
    RecurrenceSettings monthly = Monthly(1, {1}, EndDate).Stored;
    monthly.DaysOfMonth.reset();
    EXPECT_EQ(RecurrenceTextBuilder::Build(monthly), "");

    // An empty optional gives the empty text, and a filled one gives the same text as the plain
    // record.
    EXPECT_EQ(RecurrenceTextBuilder::Build(std::optional<RecurrenceSettings>()), "");
    EXPECT_EQ(RecurrenceTextBuilder::Build(std::optional<CreateRecurrenceSettings>()), "");
    EXPECT_EQ(RecurrenceTextBuilder::Build(std::optional(Weekly(2, {Tue}, std::nullopt).Stored)),
              "Every 2 weeks on Tuesday");
}

TEST_F(RecurrenceText, AStoredRecurrenceFromTheBackEndIsDescribed) {
    const auto stored = Json::FromJsonText<RecurrenceSettings>(
        R"({"Id":4,"RecurrenceType":3,"RepeatEveryMonths":1,"DaysOfMonth":[5,10],)"
        R"("TerminatedOn":"2025-09-05T00:00:00","Sunday":false})");
    EXPECT_EQ(RecurrenceTextBuilder::Build(stored), "Every month on day 5 and 10 until 5 Sept 2025");
}

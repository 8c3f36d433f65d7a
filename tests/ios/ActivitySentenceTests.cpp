// The activity log's sentences and day sections as tables: an entry (or an instant and a zone) in,
// the text, its runs and where they lead (or the section key and its header) out.
#include "core/models/ActivityEntry.h"
#include "ios/TableSource/ActivityLogTableSource.h"
#include "ios/TableSource/ActivitySentence.h"
#include "ios/app/Helpers/UiHelper.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace Jobvane;
using iOS::TableSource::ActivityChangeKind;
using iOS::TableSource::ActivityLogTableSource;
using iOS::TableSource::ActivityRun;
using iOS::TableSource::ActivityTarget;
using iOS::TableSource::BuildActivitySentence;

namespace {

// The defaults describe an update of a work order made by a person, so a case names just the
// fields that matter to it. Designated initializers must follow declaration order, so moving a
// field here breaks cases such as {.Kind, .Old, .New, .OldId, .NewId}.
struct EntryFacts {
    const char* Entity = "Jobvane";
    const char* Action = "Updated";
    const char* Kind = "";
    const char* Old = "";
    const char* New = "";
    // The assignee cases alone fill the two ids. They come back as the TargetId of the person
    // runs, as "u-7" for Ann Old.
    const char* OldId = "";
    const char* NewId = "";
    const char* Actor = "Sam Lee";
    // "User" makes most sentences end with the actor and gives the actor a run. "System",
    // "Scheduler" and "Integration" leave the actor out, except when a directory entry is removed:
    // that text still names the actor, but without a link. Unit and facility changes name nobody
    // even for "User".
    const char* Context = "User";
};

// Turns the short facts into the entry the production code reads. The id, title and user id are
// filled in here, so the expected runs in the table depend on these constants as much as on the
// case itself.
Core::ActivityEntry Entry(const EntryFacts& facts) {
    Core::ActivityEntry entry;
    entry.EntityType = facts.Entity;
    entry.Action = facts.Action;
    entry.ActivityKind = facts.Kind;
    // "Jobvane" gets 12 and every other entity type gets 31, "Invoice" included, so a link to the
    // wrong kind of record shows up as a wrong id.
    entry.JobvaneId = QString::fromUtf8(std::string_view(facts.Entity) == "Jobvane" ? "12" : "31");
    // Work-order sentences name the number and not the title, so "Leaking tap" must not turn up in
    // any expected text. Directory sentences show "Acme Plumbing" instead.
    entry.Title = std::string_view(facts.Entity) == "Jobvane" ? "Leaking tap" : "Acme Plumbing";
    entry.OldValue = facts.Old;
    entry.NewValue = facts.New;
    entry.OldValueId = facts.OldId;
    entry.NewValueId = facts.NewId;
    entry.UserName = facts.Actor;
    // Fixed for all entries: a person run with "u-1" is the actor, while "u-7" and "u-8" are the
    // old and the new assignee.
    entry.UserId = "u-1";
    entry.Context = facts.Context;
    return entry;
}

// A run as the test reads it: the text it covers, how it looks and where it leads.
struct ExpectedRun {
    // Compared with the slice of the sentence that the run's range covers, so a case states words
    // and never has to count offsets.
    const char* Text;
    // A run may lead nowhere and still be needed for its colour: in a status change by the system,
    // "Open" and "On Hold" are runs with the target None.
    ActivityTarget Target = ActivityTarget::None;
    const char* Id = "";
    // The test takes a non-empty colour to mean Style::Status, so the priority runs "High" and
    // "Low" carry one too. A link without a colour keeps this empty.
    const char* Color = ""; // status runs only
};

constexpr auto J = ActivityTarget::Jobvane;
constexpr auto D = ActivityTarget::DirectoryEntry;
constexpr auto P = ActivityTarget::Person;

// One row of the table. An empty Text with no runs is the expected result for an entry that has no
// sentence, such as a directory kind on a work order.
struct SentenceCase {
    const char* Name;
    EntryFacts Facts;
    const char* Text;
    // In the order the runs stand in the text, and complete: the number of runs is compared, so an
    // extra link fails the case as surely as a missing one.
    std::vector<ExpectedRun> Runs;
};

// The table is built on the first call and shared afterwards. Its texts are string literals, so
// the copies that the test framework makes of each row keep valid pointers.
const std::vector<SentenceCase>& Cases() {
    // For assignee, due date and expiry the form depends on which values are present: both give
    // "moved" or "reassigned", the old one alone gives "removed" or "unassigned", the new one
    // alone gives "set" or "assigned". With neither, the assignee falls into the last form with an
    // empty name, which leaves the two spaces in "assigned to  by". A kind may come as a name or a
    // number, 5 being Photo, with white space around it, but its case must match.
    static const std::vector<SentenceCase> cases{
        // ---- Work orders ----
        {"created, by a person",
         {.Action = "Created"},
         "Work order #12 was created by Sam Lee.",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"created by the system",
         {.Action = "Created", .Context = "System"},
         "Work order #12 was created.",
         {{"12", J, "12"}}},
        {"reassigned: four links",
         {.Kind = "Assignee", .Old = "Ann Old", .New = "Bob New", .OldId = "u-7", .NewId = "u-8"},
         "Work order #12 was reassigned from Ann Old to Bob New by Sam Lee.",
         {{"12", J, "12"}, {"Ann Old", P, "u-7"}, {"Bob New", P, "u-8"}, {"Sam Lee", P, "u-1"}}},
        {"reassigned by the scheduler: no actor",
         {.Kind = "Assignee",
          .Old = "Ann Old",
          .New = "Bob New",
          .OldId = "u-7",
          .NewId = "u-8",
          .Context = "Scheduler"},
         "Work order #12 was reassigned from Ann Old to Bob New.",
         {{"12", J, "12"}, {"Ann Old", P, "u-7"}, {"Bob New", P, "u-8"}}},
        {"unassigned",
         {.Kind = "Assignee", .Old = "Ann Old", .OldId = "u-7"},
         "Work order #12 was unassigned from Ann Old by Sam Lee.",
         {{"12", J, "12"}, {"Ann Old", P, "u-7"}, {"Sam Lee", P, "u-1"}}},
        {"assigned",
         {.Kind = "Assignee", .New = "Bob New", .NewId = "u-8", .Context = "Integration"},
         "Work order #12 was assigned to Bob New.",
         {{"12", J, "12"}, {"Bob New", P, "u-8"}}},
        {"assignee without either value: the form without an old value",
         {.Kind = "Assignee"},
         "Work order #12 was assigned to  by Sam Lee.",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"description",
         {.Kind = "Description", .Old = "a", .New = "b"},
         "Work order #12 got a new description from Sam Lee.",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"status, by a person: the old status leads to the work order",
         {.Kind = "Status", .Old = "InProgress", .New = "Closed"},
         "Work order #12 changed status from In Progress to Closed by Sam Lee.",
         {{"12", J, "12"},
          {"In Progress", J, "12", "#3478F6"},
          {"Closed", ActivityTarget::None, "", "#57B15C"},
          {"Sam Lee", P, "u-1"}}},
        {"status, by the system: status runs lead nowhere",
         {.Kind = "Status", .Old = "Open", .New = "OnHold", .Context = "System"},
         "Work order #12 changed status from Open to On Hold.",
         {{"12", J, "12"},
          {"Open", ActivityTarget::None, "", "#EC4A5E"},
          {"On Hold", ActivityTarget::None, "", "#F5A354"}}},
        {"status code that is no known code shows as received",
         {.Kind = "Status", .Old = "Parked", .New = "Open", .Context = "System"},
         "Work order #12 changed status from Parked to Open.",
         {{"12", J, "12"},
          {"Parked", ActivityTarget::None, "", "#4A4A4A"},
          {"Open", ActivityTarget::None, "", "#EC4A5E"}}},
        {"priority: both runs coloured and leading to the work order",
         {.Kind = "Priority", .Old = "High", .New = "Low"},
         "Work order #12 changed priority from High to Low by Sam Lee.",
         {{"12", J, "12"}, {"High", J, "12", "#EC4A5E"}, {"Low", J, "12", "#57B15C"}, {"Sam Lee", P, "u-1"}}},
        {"due date moved: the dates are plain",
         {.Kind = "DueDate", .Old = "2026-12-19", .New = "2026-12-22"},
         "Work order #12 had its due date moved from 2026-12-19 to 2026-12-22 by Sam Lee",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"due date removed",
         {.Kind = "DueDate", .Old = "2026-12-19"},
         "The due date was removed from work order #12 by Sam Lee",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"due date set, by the system",
         {.Kind = "DueDate", .New = "2026-12-22", .Context = "System"},
         "A due date was set on work order #12.",
         {{"12", J, "12"}}},
        {"photo",
         {.Kind = "Photo", .New = "p.jpg"},
         "Work order #12 got a new photo from Sam Lee.",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"unit: names nobody",
         {.Kind = "Unit", .Old = "Lobby", .New = "4B"},
         "Work order #12 moved to unit 4B from Lobby.",
         {{"12", J, "12"}}},
        {"facility: names nobody",
         {.Kind = "Facility", .Old = "North", .New = "South"},
         "Work order #12 moved to facility South from North.",
         {{"12", J, "12"}}},
        {"recurrence",
         {.Kind = "Recurrence", .Old = "a", .New = "b"},
         "The recurrence changed on work order #12 by Sam Lee.",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"a kind given by its number, with white space around it",
         {.Kind = " 5 ", .New = "p.jpg"},
         "Work order #12 got a new photo from Sam Lee.",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        {"a kind's name with white space around it",
         {.Kind = "  Photo\t", .New = "p.jpg"},
         "Work order #12 got a new photo from Sam Lee.",
         {{"12", J, "12"}, {"Sam Lee", P, "u-1"}}},
        // ---- Directory entries ----
        {"entry added",
         {.Entity = "DirectoryEntry", .Action = "Created"},
         "Directory entry Acme Plumbing was added.",
         {{"Acme Plumbing", D, "31"}}},
        {"entry renamed: the new name leads to the entry",
         {.Entity = "DirectoryEntry", .Kind = "Name", .Old = "Acme Inc", .New = "Acme Plumbing"},
         "Directory entry Acme Plumbing was renamed from Acme Inc by Sam Lee.",
         {{"Acme Plumbing", D, "31"}, {"Sam Lee", P, "u-1"}}},
        {"phone number",
         {.Entity = "DirectoryEntry", .Kind = "PhoneNumber", .Old = "1", .New = "2"},
         "Directory entry Acme Plumbing changed phone number from 1 to 2 by Sam Lee.",
         {{"Acme Plumbing", D, "31"}, {"Sam Lee", P, "u-1"}}},
        {"e-mail",
         {.Entity = "DirectoryEntry", .Kind = "Email", .Old = "a@x.org", .New = "b@x.org", .Context = "System"},
         "Directory entry Acme Plumbing changed e-mail from a@x.org to b@x.org.",
         {{"Acme Plumbing", D, "31"}}},
        {"location",
         {.Entity = "DirectoryEntry", .Kind = "Location", .Old = "A", .New = "B"},
         "Directory entry Acme Plumbing changed location from A to B by Sam Lee.",
         {{"Acme Plumbing", D, "31"}, {"Sam Lee", P, "u-1"}}},
        {"vendor type",
         {.Entity = "DirectoryEntry", .Kind = "VendorType", .Old = "A", .New = "B"},
         "Directory entry Acme Plumbing changed vendor type from A to B by Sam Lee.",
         {{"Acme Plumbing", D, "31"}, {"Sam Lee", P, "u-1"}}},
        {"expiry moved",
         {.Entity = "DirectoryEntry", .Kind = "Expiration", .Old = "2026-01-01", .New = "2027-01-01"},
         "Directory entry Acme Plumbing had its expiry moved from 2026-01-01 to 2027-01-01 by Sam Lee.",
         {{"Acme Plumbing", D, "31"}, {"Sam Lee", P, "u-1"}}},
        {"expiry removed",
         {.Entity = "DirectoryEntry", .Kind = "Expiration", .Old = "2026-01-01"},
         "Directory entry Acme Plumbing no longer expires, changed by Sam Lee.",
         {{"Acme Plumbing", D, "31"}, {"Sam Lee", P, "u-1"}}},
        {"expiry removed, by the system",
         {.Entity = "DirectoryEntry", .Kind = "Expiration", .Old = "2026-01-01", .Context = "System"},
         "Directory entry Acme Plumbing no longer expires.",
         {{"Acme Plumbing", D, "31"}}},
        {"expiry set",
         {.Entity = "DirectoryEntry", .Kind = "Expiration", .New = "2027-01-01"},
         "Directory entry Acme Plumbing now expires on 2027-01-01 by Sam Lee.",
         {{"Acme Plumbing", D, "31"}, {"Sam Lee", P, "u-1"}}},
        {"entry removed by a person: only the person leads anywhere",
         {.Entity = "DirectoryEntry", .Action = "Deleted"},
         "Acme Plumbing was removed from the directory by Sam Lee.",
         {{"Sam Lee", P, "u-1"}}},
        {"entry removed by the system: plain text",
         {.Entity = "DirectoryEntry", .Action = "Deleted", .Actor = "Jobvane", .Context = "System"},
         "Acme Plumbing was removed from the directory by Jobvane.",
         {}},
        // ---- No sentence ----
        {"a directory kind on a work order", {.Kind = "Email", .Old = "a", .New = "b"}, "", {}},
        {"a work-order kind on a directory entry",
         {.Entity = "DirectoryEntry", .Kind = "Status", .Old = "Open"},
         "",
         {}},
        {"created with a change kind", {.Action = "Created", .Kind = "Status"}, "", {}},
        {"a change without a kind", {.Old = "a"}, "", {}},
        {"a kind out of range", {.Kind = "15", .Old = "a"}, "", {}},
        {"a kind in the wrong case", {.Kind = "photo", .New = "p.jpg"}, "", {}},
        {"a removed work order", {.Action = "Deleted"}, "", {}},
        {"an action no sentence knows", {.Action = "Viewed", .Old = "a"}, "", {}},
        {"an entity type no sentence knows", {.Entity = "Invoice", .Action = "Created"}, "", {}},
    };
    return cases;
}

// Holds no state of its own and only carries the row. TEST_P and the instantiation below are tied
// together by this class name.
class ActivitySentenceTable : public testing::TestWithParam<SentenceCase> {};

} // namespace

// Runs once per row: builds the entry, asks for its sentence, then checks the text, each run and
// the summary in HasLinks.
TEST_P(ActivitySentenceTable, TextRunsAndTargets) {
    const SentenceCase& c = GetParam();
    const auto sentence = BuildActivitySentence(Entry(c.Facts));
    EXPECT_EQ(sentence.Text.toStdString(), c.Text);
    // An assertion that stops the test, because the loop below uses one index for both lists and
    // would read past the end of the shorter one.
    ASSERT_EQ(sentence.Runs.size(), qsizetype(c.Runs.size())) << sentence.Text.toStdString();
    for (size_t i = 0; i < c.Runs.size(); ++i) {
        const ActivityRun& run = sentence.Runs[qsizetype(i)];
        const ExpectedRun& expected = c.Runs[i];
        // Locations are zero-based offsets into Text. In "Work order #12 was created." the first
        // run has location 12 and length 2, which cuts out "12".
        EXPECT_EQ(sentence.Text.mid(run.Range.Location, run.Range.Length).toStdString(), expected.Text) << i;
        EXPECT_EQ(run.Target, expected.Target) << expected.Text;
        EXPECT_EQ(run.TargetId.toStdString(), expected.Id) << expected.Text;
        // Compares two truth values, so it fails both for a coloured run without the status style
        // and for a status style on a plain link.
        EXPECT_EQ(run.Look == ActivityRun::Style::Status, *expected.Color != '\0') << expected.Text;
        EXPECT_EQ(run.Color.toStdString(), expected.Color) << expected.Text;
    }
    // One run with a target is enough for true. The row for an entry removed by the system has no
    // runs and expects false, while the same removal by a person has one person link and expects
    // true.
    EXPECT_EQ(sentence.HasLinks(), std::any_of(c.Runs.begin(), c.Runs.end(),
                                               [](const ExpectedRun& r) { return r.Target != ActivityTarget::None; }));
}

// ValuesIn makes one test of each row, so a new row in Cases() needs no other change.
INSTANTIATE_TEST_SUITE_P(Forms, ActivitySentenceTable, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<SentenceCase>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // everything else becomes an underscore: "unit: names nobody" turns
                             // into "unit__names_nobody". The results must stay unique, so two row
                             // names that differ in punctuation alone would clash.
                             std::string name;
                             // The cast to unsigned char matters because isalnum is undefined for
                             // negative values, which a byte above 127 can be where char is
                             // signed.
                             for (const char* c = info.param.Name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Links, colours and underlines as the label draws them; ranges count UTF-16 units, so a name
// outside the basic plane does not shift the runs after it.
TEST(ActivitySentence, AttributedTextStylesLinksAndStatusRunsOverUtf16Ranges) {
    auto entry = Entry({.Kind = "Status", .Old = "Open", .New = "Closed"});
    entry.JobvaneId = QString::fromUtf8("12");
    // The name replaces the default actor with one that has a single character outside the basic
    // plane between two spaces.
    entry.UserName = QString::fromUtf8("Sam \xF0\x9F\x94\xA7 Lee");
    const auto sentence = BuildActivitySentence(entry);
    const auto text = iOS::TableSource::ActivityAttributedText(sentence);
    const int actor = int(sentence.Text.indexOf(QString::fromUtf8("Sam")));
    // The actor closes this sentence, so its run is the last one. The checks below count from this
    // position, hence the assertion.
    ASSERT_EQ(sentence.Runs.last().Range.Location, actor);
    // "Sam " is 4 units, the character in the middle is a surrogate pair of 2, and " Lee" is 4: 10
    // in all. Counting whole characters would give 9.
    EXPECT_EQ(sentence.Runs.last().Range.Length, 10);
    // Offset 9 is the last letter of the name. An underline measured in whole characters would end
    // one unit before it.
    EXPECT_TRUE(text.IsUnderlinedAt(actor + 9));
    // The space before the name belongs to the plain text, so the underline must not begin early.
    EXPECT_FALSE(text.IsUnderlinedAt(actor - 1));
    const int open = int(sentence.Text.indexOf("Open"));
    // The status's theme colour, darkened in its own hue to read on the row.
    EXPECT_EQ(text.ForegroundColorAt(open), iOS::Helpers::UiHelper::ReadableTextColor(QColor("#EC4A5E"), {Qt::white}));
    EXPECT_FALSE(text.IsUnderlinedAt(open)) << "a status run is coloured, not underlined";
    // The change was made by a person, so the old status is both coloured and a link to the work
    // order.
    EXPECT_EQ(sentence.LinkAt(open)->Target, ActivityTarget::Jobvane);
    // "Closed" has a run for its colour but no target, so a tap on it finds no link.
    EXPECT_FALSE(sentence.LinkAt(int(sentence.Text.indexOf("Closed"))).has_value());
}

// Covers the two steps around the sentence: deciding whether an entry is listed and trimming its
// texts. Being listed does not promise a sentence, since the table above expects none for
// "Viewed".
TEST(ActivitySentence, ShownEntriesAndTidiedTexts) {
    auto viewed = Entry({.Action = "Viewed"});
    // Without an old or a new value, an action other than the three below is left out.
    EXPECT_FALSE(iOS::TableSource::IsShownActivity(viewed));
    // A single value is enough to have the same entry shown.
    viewed.NewValue = "x";
    EXPECT_TRUE(iOS::TableSource::IsShownActivity(viewed));
    // These three are shown even though the entries carry no values.
    for (const char* action : {"Created", "Updated", "Deleted"})
        EXPECT_TRUE(iOS::TableSource::IsShownActivity(Entry({.Action = action}))) << action;

    // Spaces and a tab at the ends must go, while the space inside "Sam Lee" has to stay.
    auto entry = Entry({.Old = "  a ", .Actor = "  Sam Lee \t"});
    // A null string, not just an empty one, to show that tidying copes with a title that was never
    // set.
    entry.Title = QString();
    // Changes the entry in place, so the checks read the same object.
    iOS::TableSource::TidyActivityEntry(entry);
    EXPECT_EQ(entry.UserName, "Sam Lee");
    EXPECT_EQ(entry.OldValue, "a");
    EXPECT_TRUE(entry.Title.isEmpty());
}

// ---- Day sections ---------------------------------------------------------------------------

namespace {
// The Z at the end of each text makes it a UTC instant. A text without an offset would be read in
// the device's local time, and the result would then depend on the machine running the test.
QDateTime Utc(const char* text) { return QDateTime::fromString(QString::fromUtf8(text), Qt::ISODate).toUTC(); }
} // namespace

// The key comes from the instant shifted by the zone's offset: 20:00 UTC at +05:30 is 01:30 on the
// 6th, and 01:00 UTC on the 6th at -05:00 is 20:00 on the 5th.
TEST(ActivityDays, SectionKeysAreTheUserZonesDay) {
    struct Case {
        const char* Instant;
        const char* Zone;
        // The key is already readable text, which is why HeaderText can hand it back unchanged for
        // older days.
        const char* Key;
    };
    for (const Case& c : std::vector<Case>{
             {"2026-03-05T23:30:00Z", "UTC+00:00", "Mar 5, 2026"},
             // 23:30 and 00:30 of the user's consecutive days, one UTC day.
             {"2026-03-05T22:30:00Z", "UTC+01:00", "Mar 5, 2026"},
             {"2026-03-05T23:30:00Z", "UTC+01:00", "Mar 6, 2026"},
             // One user day over two UTC days.
             {"2026-03-05T14:00:00Z", "UTC-05:00", "Mar 5, 2026"},
             {"2026-03-06T01:00:00Z", "UTC-05:00", "Mar 5, 2026"},
             {"2026-03-05T20:00:00Z", "UTC+05:30", "Mar 6, 2026"},
             {"2026-03-05T20:00:00Z", "", "Mar 5, 2026"},
         })
        EXPECT_EQ(ActivityLogTableSource::DayKeyOf(Utc(c.Instant), c.Zone).toStdString(), c.Key)
            << c.Instant << " " << c.Zone;
}

// Today and yesterday are the user's, not the device's: at 02:00 UTC a user five hours behind is
// still on the 5th.
TEST(ActivityDays, HeadersNameTodayAndYesterdayOfTheUsersZone) {
    struct Case {
        const char* Key;
        // The current time is passed in rather than read from the clock, so the expected headers
        // hold on any date.
        const char* Now;
        const char* Zone;
        const char* Header;
    };
    // A day after the user's today keeps its date, as Mar 6 does at 21:00 on the 5th. The last
    // three rows cross a month and a year: on Mar 2, 2026 yesterday is Mar 1, and Feb 28 is
    // already two days back.
    for (const Case& c : std::vector<Case>{
             {"Mar 5, 2026", "2026-03-06T02:00:00Z", "UTC-05:00", "Today"},
             {"Mar 4, 2026", "2026-03-06T02:00:00Z", "UTC-05:00", "Yesterday"},
             {"Mar 6, 2026", "2026-03-06T02:00:00Z", "UTC-05:00", "Mar 6, 2026"},
             {"Mar 6, 2026", "2026-03-05T20:00:00Z", "UTC+05:30", "Today"},
             {"Mar 5, 2026", "2026-03-05T20:00:00Z", "UTC+05:30", "Yesterday"},
             {"Mar 1, 2026", "2026-03-02T12:00:00Z", "UTC+00:00", "Yesterday"},
             {"Feb 28, 2026", "2026-03-02T12:00:00Z", "UTC+00:00", "Feb 28, 2026"},
             {"Dec 31, 2025", "2026-01-01T00:30:00Z", "UTC+00:00", "Yesterday"},
         })
        EXPECT_EQ(ActivityLogTableSource::HeaderText(c.Key, Utc(c.Now), c.Zone).toStdString(), c.Header)
            << c.Key << " at " << c.Now << " " << c.Zone;
}

TEST(ActivityDays, ChangeKindsByNameOrNumber) {
    EXPECT_EQ(iOS::TableSource::ParseActivityChangeKind("VendorType"), ActivityChangeKind::VendorType);
    // Numbers count from zero, so "0" is a real kind and must not be taken for a missing one.
    EXPECT_EQ(iOS::TableSource::ParseActivityChangeKind("0"), ActivityChangeKind::Assignee);
    // The lower bound of the range; the row with kind "15" in the sentence table covers the upper
    // one.
    EXPECT_EQ(iOS::TableSource::ParseActivityChangeKind("-1"), std::nullopt);
    // An empty kind gives no value rather than the kind numbered 0.
    EXPECT_EQ(iOS::TableSource::ParseActivityChangeKind(""), std::nullopt);
}

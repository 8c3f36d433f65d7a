#pragma once
// What one activity entry says: a sentence made of fixed texts and the entry's fields, with runs
// that link to the work order, the directory entry or a person, and status runs in their colour.
// The sentence forms are one table of data; BuildActivitySentence picks the form and fills it.
#include "core/models/ActivityEntry.h"
#include "platform/AttributedText.h"

#include <QList>
#include <QString>

#include <optional>

namespace Jobvane::iOS::TableSource {

// The values the back-end names in an entry (by the names in the UI settings, or by number).
enum class ActivityEntityType { Jobvane = 0, DirectoryEntry = 1 };
enum class ActivityAction { Created = 0, Updated = 1, Deleted = 2 };
enum class ActivityChangeKind {
    Assignee = 0,
    Description,
    Status,
    Priority,
    DueDate,
    Photo,
    Unit,
    Facility,
    Recurrence,
    Name, // 9: the first change of a directory entry
    PhoneNumber,
    Email,
    Location,
    Expiration,
    VendorType,
};

// Where a tap on a run leads.
enum class ActivityTarget { None, Jobvane, DirectoryEntry, Person };

struct ActivityRun {
    enum class Style { Link, Status };
    Platform::TextRange Range;
    Style Look = Style::Link;
    ActivityTarget Target = ActivityTarget::None;
    // The work order's or entry's id text, or the person's user id.
    QString TargetId;
    // Status runs: the hex colour of the name.
    QString Color;
    friend bool operator==(const ActivityRun&, const ActivityRun&) = default;
};

struct ActivitySentence {
    QString Text;
    QList<ActivityRun> Runs; // in the order of the sentence; runs of no length are left out
    bool HasLinks() const;
    // The first run that leads somewhere and holds the character; none when the tap hit no link.
    std::optional<ActivityRun> LinkAt(int characterIndex) const;
};

// The change kind the text names: a value's name (white space around it ignored) or its number.
std::optional<ActivityChangeKind> ParseActivityChangeKind(const QString& text);

// Whether the log shows the entry: a shown action, or a value on either side.
bool IsShownActivity(const Core::ActivityEntry& entry);

// The entity name, the two values and the actor's name trimmed (missing ones become empty).
void TidyActivityEntry(Core::ActivityEntry& entry);

// The sentence of a tidied entry; an empty sentence when no form fits it.
ActivitySentence BuildActivitySentence(const Core::ActivityEntry& entry);

// The sentence with the link style over its links and the status colours over its status runs.
Platform::AttributedText ActivityAttributedText(const ActivitySentence& sentence);

} // namespace Jobvane::iOS::TableSource

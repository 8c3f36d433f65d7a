/*
 * Turns an activity entry into a sentence with marked ranges for links and statuses. A table of
 * sentence forms is searched by entity, action, change kind and which of the two values are
 * present; the chosen form's pieces are then joined, and runs record where the marked ones landed.
 * Runs are offsets into that exact text, so colouring and tap lookup hold only while text and runs
 * stay together. Whether a value is empty decides the form, so an entry should be tidied before
 * its sentence is built. An entry without a matching form gives an empty sentence.
 */
#include "ios/TableSource/ActivitySentence.h"

#include "core/helpers/Lookups.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

namespace Jobvane::iOS::TableSource {

namespace {

// ---- The sentence forms --------------------------------------------------------------------

enum class Field { Fixed, EntityId, EntityName, OldValue, NewValue, OldStatus, NewStatus, ActorName };
// Where a tap on a piece leads. It is kept apart from the shown text, so a piece can display a
// person's name while the tap uses that person's identifier.
enum class Leads { None, Jobvane, Entry, Actor, OldPerson, NewPerson };

// One part of a sentence: What selects the text and To selects the target, independently of each
// other. Text is read only when What is Fixed.
struct Piece {
    Field What = Field::Fixed;
    const char* Text = nullptr; // Fixed pieces only
    Leads To = Leads::None;
};

// Which of the two values the entry carries; only kinds 0, 4 and 13 have a form for each.
enum class Values { Any, Both, NoNew, NoOld };

// The first four members are the search key. It has to be unique in the table, because FindForm
// returns the first match and a second form with the same key would never be used.
struct Form {
    ActivityEntityType Entity;
    ActivityAction Action;
    int Kind; // -1: a form of the action itself
    Values Which;
    std::vector<Piece> Plain;     // the actor is not named
    std::vector<Piece> WithActor; // the actor is named
};

// Keeps the pointer and does not copy the text, so the text must live as long as the form table,
// which is static.
constexpr Piece F(const char* text) { return {Field::Fixed, text, Leads::None}; }
constexpr Piece Id{Field::EntityId, nullptr, Leads::Jobvane};
constexpr Piece Name{Field::EntityName, nullptr, Leads::Entry};
// Used for a deleted entry, whose name is shown without a link.
constexpr Piece NamePlain{Field::EntityName, nullptr, Leads::None};
constexpr Piece Old{Field::OldValue, nullptr, Leads::None};
constexpr Piece New{Field::NewValue, nullptr, Leads::None};
constexpr Piece OldPerson{Field::OldValue, nullptr, Leads::OldPerson};
constexpr Piece NewPerson{Field::NewValue, nullptr, Leads::NewPerson};
// Kind 9 shows the new value where the other directory changes show the entry's name, so this
// piece carries the link to the entry.
constexpr Piece NewEntry{Field::NewValue, nullptr, Leads::Entry};
constexpr Piece OldStatus{Field::OldStatus, nullptr, Leads::None};
constexpr Piece NewStatus{Field::NewStatus, nullptr, Leads::None};
// Status pieces are coloured with or without a target; this one and the next can be tapped as
// well.
constexpr Piece OldStatusLink{Field::OldStatus, nullptr, Leads::Jobvane};
constexpr Piece NewStatusLink{Field::NewStatus, nullptr, Leads::Jobvane};
constexpr Piece Actor{Field::ActorName, nullptr, Leads::Actor};
// Lets a form show the actor's name without a link, as the deletion form does in its first
// variant.
constexpr Piece ActorPlain{Field::ActorName, nullptr, Leads::None};

const std::vector<Form>& Forms() {
    using namespace Settings;
    using E = ActivityEntityType;
    using A = ActivityAction;
    const Piece lead = F(ActivityJobvaneLead), dirLead = F(ActivityDirectoryLead), join = F(ActivityValueJoin),
                end = F(ActivitySentenceEnd), by = F(ActivityActorJoin), actorEnd = F(ActivityActorEnd);
    // The common shape "..., old, to, new" followed by the end or by the actor.
    auto values = [&](std::vector<Piece> head, bool withActor, bool closed = true) {
        // Completes a head with its ending. The head "lead, Id, join text, OldPerson" gains just
        // the end text when no actor is wanted, and the actor join, the linked actor and the actor
        // end otherwise.
        std::vector<Piece> pieces = std::move(head);
        if (!withActor) {
            pieces.push_back(end);
            return pieces;
        }
        pieces.push_back(by);
        pieces.push_back(Actor);
        // With closed false the sentence stops at the actor's name; the three forms of kind 4 use
        // this.
        if (closed) pieces.push_back(actorEnd);
        return pieces;
    };
    // Kinds 10, 11, 12 and 14 differ only in the text between the entry's name and the old value,
    // so they share one builder.
    auto directoryChange = [&](int kind, const char* kindJoin) {
        const std::vector<Piece> head{dirLead, Name, F(kindJoin), Old, join, New};
        return Form{E::DirectoryEntry, A::Updated, kind, Values::Any, values(head, false), values(head, true)};
    };
    // Built on the first call and never changed afterwards, so the pointers FindForm hands out
    // stay valid. The order of the forms does not matter while their keys differ.
    static const std::vector<Form> forms{
        // ---- Work orders ----
        {E::Jobvane,
         A::Created,
         -1,
         Values::Any,
         {lead, Id, F(ActivityJobvaneAction0End)},
         {lead, Id, F(ActivityJobvaneAction0ActorJoin), Actor, actorEnd}},
        {E::Jobvane, A::Updated, 0, Values::Both,
         values({lead, Id, F(ActivityKind0Both), OldPerson, join, NewPerson}, false),
         values({lead, Id, F(ActivityKind0Both), OldPerson, join, NewPerson}, true)},
        {E::Jobvane, A::Updated, 0, Values::NoNew, values({lead, Id, F(ActivityKind0NoNew), OldPerson}, false),
         values({lead, Id, F(ActivityKind0NoNew), OldPerson}, true)},
        {E::Jobvane, A::Updated, 0, Values::NoOld, values({lead, Id, F(ActivityKind0NoOld), NewPerson}, false),
         values({lead, Id, F(ActivityKind0NoOld), NewPerson}, true)},
        {E::Jobvane,
         A::Updated,
         1,
         Values::Any,
         {lead, Id, F(ActivityKind1End)},
         {lead, Id, F(ActivityKind1ActorJoin), Actor, actorEnd}},
        {E::Jobvane, A::Updated, 2, Values::Any,
         values({lead, Id, F(ActivityKind2Join), OldStatus, join, NewStatus}, false),
         values({lead, Id, F(ActivityKind2Join), OldStatusLink, join, NewStatus}, true)},
        {E::Jobvane, A::Updated, 3, Values::Any,
         values({lead, Id, F(ActivityKind3Join), OldStatusLink, join, NewStatusLink}, false),
         values({lead, Id, F(ActivityKind3Join), OldStatusLink, join, NewStatusLink}, true)},
        // The two values of a moved due date are plain text: they lead nowhere.
        {E::Jobvane, A::Updated, 4, Values::Both, values({lead, Id, F(ActivityKind4Both), Old, join, New}, false),
         values({lead, Id, F(ActivityKind4Both), Old, join, New}, true, false)},
        {E::Jobvane, A::Updated, 4, Values::NoNew, values({F(ActivityKind4NoNewLead), Id}, false),
         values({F(ActivityKind4NoNewLead), Id}, true, false)},
        {E::Jobvane, A::Updated, 4, Values::NoOld, values({F(ActivityKind4NoOldLead), Id}, false),
         values({F(ActivityKind4NoOldLead), Id}, true, false)},
        {E::Jobvane,
         A::Updated,
         5,
         Values::Any,
         {lead, Id, F(ActivityKind5End)},
         {lead, Id, F(ActivityKind5ActorJoin), Actor, actorEnd}},
        // Unit and facility moves name nobody, whoever made them.
        {E::Jobvane,
         A::Updated,
         6,
         Values::Any,
         {lead, Id, F(ActivityKind6Join), New, F(ActivityKind67Join), Old, end},
         {lead, Id, F(ActivityKind6Join), New, F(ActivityKind67Join), Old, actorEnd}},
        {E::Jobvane,
         A::Updated,
         7,
         Values::Any,
         {lead, Id, F(ActivityKind7Join), New, F(ActivityKind67Join), Old, end},
         {lead, Id, F(ActivityKind7Join), New, F(ActivityKind67Join), Old, actorEnd}},
        {E::Jobvane, A::Updated, 8, Values::Any, values({F(ActivityJobvaneLeadKind8), Id}, false),
         values({F(ActivityJobvaneLeadKind8), Id}, true)},
        // ---- Directory entries ----
        {E::DirectoryEntry,
         A::Created,
         -1,
         Values::Any,
         {F(ActivityDirectoryAction0Lead), Name, F(ActivityDirectoryAction0End)},
         {F(ActivityDirectoryAction0Lead), Name, F(ActivityDirectoryAction0End)}},
        {E::DirectoryEntry, A::Updated, 9, Values::Any, values({dirLead, NewEntry, F(ActivityKind9Join), Old}, false),
         values({dirLead, NewEntry, F(ActivityKind9Join), Old}, true)},
        directoryChange(10, ActivityKind10Join),
        directoryChange(11, ActivityKind11Join),
        directoryChange(12, ActivityKind12Join),
        directoryChange(14, ActivityKind14Join),
        {E::DirectoryEntry, A::Updated, 13, Values::Both,
         values({dirLead, Name, F(ActivityKind13Both), Old, join, New}, false),
         values({dirLead, Name, F(ActivityKind13Both), Old, join, New}, true)},
        {E::DirectoryEntry,
         A::Updated,
         13,
         Values::NoNew,
         {dirLead, Name, F(ActivityKind13NoNewEnd)},
         {dirLead, Name, F(ActivityKind13NoNewActorJoin), Actor, actorEnd}},
        {E::DirectoryEntry, A::Updated, 13, Values::NoOld, values({dirLead, Name, F(ActivityKind13NoOld), New}, false),
         values({dirLead, Name, F(ActivityKind13NoOld), New}, true)},
        // A removed entry has no page to open.
        {E::DirectoryEntry,
         A::Deleted,
         -1,
         Values::Any,
         {NamePlain, F(ActivityDirectoryAction2Join), ActorPlain, actorEnd},
         {NamePlain, F(ActivityDirectoryAction2Join), Actor, actorEnd}},
    };
    return forms;
}

// Taken from the name table, so the numeric range accepted by ParseActivityChangeKind follows the
// names.
constexpr int KindCount = int(std::size(Settings::ActivityChangeKindNames));

// An exact, case-sensitive match that gives the position, or -1. Callers cast positions to enum
// values, so such a name table must list its names in the order of the enumerators.
template <std::size_t N> int IndexOf(const char* const (&names)[N], const QString& text) {
    for (std::size_t i = 0; i < N; ++i)
        if (text == QLatin1String(names[i])) return int(i);
    return -1;
}

// Has to agree with the table: a kind listed here is searched as Both, NoNew or NoOld, and every
// other kind as Any. A mismatch means that no form is found.
bool HasThreeForms(int kind) { return kind == 0 || kind == 4 || kind == 13; }

const Form* FindForm(ActivityEntityType entity, ActivityAction action, int kind, Values which) {
    for (const Form& form : Forms())
        if (form.Entity == entity && form.Action == action && form.Kind == kind && form.Which == which) return &form;
    return nullptr;
}

// Picks the form for an entry, or null when the entity, action or kind is not covered. A creation
// must come without a change kind; with one it matches none of the branches.
const Form* ChooseForm(const Core::ActivityEntry& entry) {
    const int entityIndex = IndexOf(Settings::ActivityEntityTypeNames, entry.EntityType);
    if (entityIndex < 0) return nullptr;
    const auto entity = ActivityEntityType(entityIndex);
    const auto actionIs = [&](ActivityAction action) {
        return entry.Action == QLatin1String(Settings::ActivityActionNames[int(action)]);
    };
    if (entry.ActivityKind.isEmpty() && actionIs(ActivityAction::Created))
        return FindForm(entity, ActivityAction::Created, -1, Values::Any);
    if (actionIs(ActivityAction::Updated)) {
        const auto parsed = ParseActivityChangeKind(entry.ActivityKind);
        // An unreadable kind ends the search here, as there is no general form for updates.
        if (!parsed) return nullptr;
        const int kind = int(*parsed);
        Values which = Values::Any;
        // The old value is tested first: an empty old value gives NoOld even when the new one is
        // empty too, and NoNew therefore implies that an old value is present.
        if (HasThreeForms(kind))
            which = entry.OldValue.isEmpty() ? Values::NoOld : entry.NewValue.isEmpty() ? Values::NoNew : Values::Both;
        // Kinds of the other entity find no form.
        return FindForm(entity, ActivityAction::Updated, kind, which);
    }
    // Only directory entries have a deletion form; a deleted work order gets no sentence.
    if (entity == ActivityEntityType::DirectoryEntry && actionIs(ActivityAction::Deleted))
        return FindForm(entity, ActivityAction::Deleted, -1, Values::Any);
    return nullptr;
}

QString TextOf(const Core::ActivityEntry& entry, const Piece& piece) {
    switch (piece.What) {
    case Field::Fixed:
        return QString::fromUtf8(piece.Text);
    case Field::EntityId:
        return entry.JobvaneId;
    case Field::EntityName:
        return entry.Title;
    case Field::OldValue:
        return entry.OldValue;
    case Field::NewValue:
        return entry.NewValue;
    // For a status change the entry's value is not shown as it is but translated to the status
    // name.
    case Field::OldStatus:
        return Core::Lookups::StatusName(entry.OldValue);
    case Field::NewStatus:
        return Core::Lookups::StatusName(entry.NewValue);
    case Field::ActorName:
        return entry.UserName;
    }
    // Reached only by a value outside the enumeration; the switch has no default label, so a
    // compiler can warn about an enumerator left out.
    return {};
}

// Pairs the kind of target with the identifier to open. The identifiers of the old and new person
// come from their own fields, not from the displayed names.
std::pair<ActivityTarget, QString> TargetOf(const Core::ActivityEntry& entry, Leads leads) {
    switch (leads) {
    case Leads::None:
        break;
    case Leads::Jobvane:
        return {ActivityTarget::Jobvane, entry.JobvaneId};
    case Leads::Entry:
        // The same field holds the identifier for both entity types; only the target kind tells a
        // directory entry from a work order.
        return {ActivityTarget::DirectoryEntry, entry.JobvaneId};
    case Leads::Actor:
        return {ActivityTarget::Person, entry.UserId};
    case Leads::OldPerson:
        return {ActivityTarget::Person, entry.OldValueId};
    case Leads::NewPerson:
        return {ActivityTarget::Person, entry.NewValueId};
    }
    return {ActivityTarget::None, QString()};
}

QString Trimmed(const QString& text) { return text.isEmpty() ? QString(QLatin1String("")) : text.trimmed(); }

} // namespace

// A status that is merely coloured does not count, so a sentence with nothing but such runs keeps
// taps switched off.
bool ActivitySentence::HasLinks() const {
    return std::any_of(Runs.begin(), Runs.end(),
                       [](const ActivityRun& run) { return run.Target != ActivityTarget::None; });
}

// Runs are added in text order and do not overlap, so at most one covers a character. Plain text
// and statuses without a target give no result.
std::optional<ActivityRun> ActivitySentence::LinkAt(int characterIndex) const {
    for (const ActivityRun& run : Runs)
        if (run.Target != ActivityTarget::None && run.Range.Contains(characterIndex)) return run;
    return std::nullopt;
}

// Accepts a kind by name or by number, ignoring surrounding spaces: " 6 " gives kind 6, while "-1"
// and unknown words give nothing.
std::optional<ActivityChangeKind> ParseActivityChangeKind(const QString& text) {
    const QString name = text.trimmed();
    if (const int index = IndexOf(Settings::ActivityChangeKindNames, name); index >= 0)
        return ActivityChangeKind(index);
    bool number = false;
    const int value = name.toInt(&number);
    // toInt returns 0 on failure, so without the flag an unknown word would pass as kind 0.
    if (number && value >= 0 && value < KindCount) return ActivityChangeKind(value);
    return std::nullopt;
}

// An action outside the shown list still counts when either value is present. A value made only of
// spaces counts as present until TidyActivityEntry has trimmed it, so the order of the two calls
// can change the answer. The test does not tell whether a sentence form exists.
bool IsShownActivity(const Core::ActivityEntry& entry) {
    return IndexOf(Settings::ActivityShownActions, entry.Action) >= 0 || !entry.NewValue.isEmpty() ||
           !entry.OldValue.isEmpty();
}

// Works in place on the four texts that can appear in a sentence or title; identifiers, action and
// change kind stay as received.
void TidyActivityEntry(Core::ActivityEntry& entry) {
    entry.Title = Trimmed(entry.Title);
    entry.OldValue = Trimmed(entry.OldValue);
    entry.NewValue = Trimmed(entry.NewValue);
    entry.UserName = Trimmed(entry.UserName);
}

ActivitySentence BuildActivitySentence(const Core::ActivityEntry& entry) {
    const Form* form = ChooseForm(entry);
    if (!form) return {};
    // The actor is named unless the entry's context is in the actorless list; an unknown or empty
    // context that is not listed therefore names the actor.
    const bool namesActor = IndexOf(Settings::ActivityActorlessTypes, entry.Context) < 0;
    ActivitySentence sentence;
    for (const Piece& piece : namesActor ? form->WithActor : form->Plain) {
        const QString text = TextOf(entry, piece);
        // Taken before the text is appended, so the start is the current length: after a lead of 4
        // characters, the identifier "17" gets start 4 and length 2.
        const Platform::TextRange range{int(sentence.Text.size()), int(text.size())};
        sentence.Text += text;
        const bool status = piece.What == Field::OldStatus || piece.What == Field::NewStatus;
        // Plain pieces need no run. An empty text gets none either, since it would leave a link or
        // colour with no characters.
        if ((piece.To == Leads::None && !status) || range.Length == 0) continue;
        ActivityRun run;
        run.Range = range;
        run.Look = status ? ActivityRun::Style::Status : ActivityRun::Style::Link;
        // A status piece without a link gets target None and an empty identifier here, which
        // leaves it coloured but not tappable.
        std::tie(run.Target, run.TargetId) = TargetOf(entry, piece.To);
        // The colour is looked up by the translated status name, not by the entry's raw value, and
        // is kept as text until the sentence is drawn.
        if (status) run.Color = Core::Lookups::ValueOfName(text);
        sentence.Runs.append(run);
    }
    return sentence;
}

Platform::AttributedText ActivityAttributedText(const ActivitySentence& sentence) {
    Platform::AttributedText text(sentence.Text);
    const QColor link = Helpers::UiHelper::LinkBlueColor();
    for (const ActivityRun& run : sentence.Runs) {
        // The status look takes precedence over the link look: a status that can be tapped keeps
        // its own colour and gets no underline.
        if (run.Look == ActivityRun::Style::Status) {
            // Theme colours, light on purpose: as text darkened in their own hue to read on the row.
            text.AddForegroundColor(
                run.Range, Helpers::UiHelper::ReadableTextColor(Helpers::ImageFileHelpers::ColorFromHex(run.Color),
                                                                {QColor(Qt::white)}));
        } else {
            text.AddForegroundColor(run.Range, link);
            text.AddUnderline(run.Range, link);
        }
    }
    return text;
}

} // namespace Jobvane::iOS::TableSource

// The sample's work orders: seeding, the two list queries, the detail, creation, update, the
// change log, notification settings and the read acknowledgement.
#include "core/CoreSettings.h"
#include "standin/lib/SampleBackend.h"
#include "standin/lib/SampleData.h"

#include <algorithm>
#include <set>

namespace Jobvane::Standin {

namespace S = Core::Settings;
using namespace Sample;

namespace {

// Compared with the size of a QString, so a title is counted in UTF-16 units and not in bytes. The
// message in ApplyForm spells the number out and has to change with it.
constexpr int MaxTitleLength = 100;

// The fixed text of a generated work order. The category is an id that SetCategory looks up in the
// sample, so it must match a seeded category for the work order to have one.
struct Template {
    const char* Title;
    int CategoryId; // 0: none
    const char* Description;
};

// SeedGenerated goes through this table in order and starts again at the end: with its 30 entries,
// n = 0 and n = 30 share the first one. Inserting or moving an entry therefore changes the title,
// text and category of the generated work orders from that place on.
const Template Templates[] = {
    {"Leaking kitchen faucet", 1,
     "Tenant reports a steady drip from the kitchen faucet; the cartridge is probably worn."},
    {"Flickering hallway lights", 2, "The fluorescent tubes on the second-floor hallway flicker in the evening."},
    {"AC not cooling", 3, "Air conditioning runs but the room stays at 82°F. Check refrigerant and the condenser."},
    {"Deep clean after move-out", 4, "Full clean of kitchen, bathroom and floors before the next tenant moves in."},
    {"Sprinkler head broken", 5, "A sprinkler head by the entrance is snapped off and floods the walkway."},
    {"Ant infestation in kitchen", 6, "Small ants along the counter and under the sink. Treat and seal entry points."},
    {"Broken door closer", 7, "The stairwell door slams shut; the hydraulic closer leaks oil."},
    {"Dishwasher not draining", 8, "Standing water after every cycle. Check the filter and the drain hose."},
    {"Clogged bathroom drain", 1, "Shower drains very slowly. Snake the line and clear the trap."},
    {"Replace GFCI outlet", 2, "The outlet next to the sink trips and will not reset."},
    {"Replace air filters", 3, "Quarterly filter change for all air handlers on site."},
    {"Window washing", 4, "Exterior windows on the street side, ground and first floor."},
    {"Trim hedges along entrance", 5, "Hedges block the view of the entrance sign; trim to 3 feet."},
    {"Mouse droppings in storage room", 6, "Droppings found behind the shelving. Set traps and find the entry point."},
    {"Cracked window pane", 7, "Lower pane of the east window is cracked corner to corner."},
    {"Refrigerator too warm", 8, "Fridge holds 50°F; the freezer is fine. Check the damper and the fan."},
    {"Water heater not heating", 1, "No hot water since this morning. Pilot light may be out."},
    {"Breaker trips when microwave runs", 2,
     "The kitchen circuit trips whenever the microwave and kettle run together."},
    {"Thermostat unresponsive", 3, "The display is blank; new batteries did not help."},
    {"Carpet stain removal", 4, "Coffee stains in the reception area carpet."},
    {"Loose handrail on stairs", 7, "Handrail on the main staircase wobbles at the landing. Safety issue."},
    {"Ceiling tile water damage", 0, "Brown stain on two ceiling tiles; find the leak above before replacing."},
    {"Parking lot light out", 2, "Pole light number 4 in the north lot is out."},
    {"Paint touch-up in hallway", 7, "Scuffs and chipped paint along the corridor after the furniture delivery."},
    {"Quarterly fire extinguisher check", 9, "Inspect, tag and log every extinguisher on site."},
    {"Strange noise from rooftop unit", 3, "Grinding noise from RTU-2 when the compressor starts."},
    {"Running toilet", 1, "Toilet keeps running after flushing; replace the flapper."},
    {"Graffiti removal", 4, "Graffiti on the back wall facing the alley."},
    {"Elevator inspection follow-up", 9, "Address the two findings from the annual elevator inspection."},
    {"Replace entry keypad", 0, "The keypad at the side entrance does not accept codes in the rain."},
};
constexpr int TemplateCount = sizeof Templates / sizeof Templates[0];

// Generated work orders take these in turn, while SeedSpecial picks numbers 0 and 2 by position.
// Reordering the list changes the notes of the hand-made work order too.
const char* const Notes[] = {
    "Ordered the replacement part; delivery expected on Thursday.",
    "Tenant asked us to come after 3 pm.",
    "Checked on site: the problem is bigger than reported, will need a second visit.",
    "Shut off the water supply to the unit until the repair is done.",
    "Parts installed, testing for a day before closing.",
    "Vendor quote received: $420 including labour.",
    "Could not get access, left a notice on the door.",
    "Photos added of the damage before work starts.",
};
constexpr int NoteCount = sizeof Notes / sizeof Notes[0];

const char* const StatusCodes[] = {"", S::StatusCode1, S::StatusCode2, S::StatusCode3, S::StatusCode4};
// Indexed by status, with the default colour at 0 for a status outside 1 to 4. StatusChange maps
// such a number to 0 before it looks here.
const char* const StatusColours[] = {S::DefaultColour, S::ColourA, S::ColourB, S::ColourC, S::ColourD};
// Indexed by priority in the same way, but with the colours in another order: 1, 2 and 3 take the
// fourth, third and first status colour.
const char* const PriorityColours[] = {S::DefaultColour, S::ColourD, S::ColourC, S::ColourA};

// Accepts any number, as the sample also holds work orders with status 5. Without the range check
// such a number would read past the end of the table.
std::string StatusName(int status) {
    static const char* const names[] = {"", S::StatusName1, S::StatusName2, S::StatusName3, S::StatusName4};
    return status >= 1 && status <= 4 ? names[status] : "Unknown";
}

std::string PriorityName(int priority) {
    static const char* const names[] = {"", S::PriorityName1, S::PriorityName2, S::PriorityName3};
    return priority >= 1 && priority <= 3 ? names[priority] : "Unknown";
}

// The common shape of a log entry: field, old value, new value and the sentence to show. The
// handlers for single parts build entries with the same four members, so a new member would have
// to be added there as well.
json Change(const std::string& field, const std::string& from, const std::string& to, const std::string& html) {
    return {{"Field1", field}, {"Field2", from}, {"Field3", to}, {"ChangeText", html}};
}

// Works for a status outside the range too. An update that takes a work order from status 5 to 2
// gives "Unknown" in the default colour, followed by the name and colour of status 2.
json StatusChange(int from, int to) {
    return Change("Status", StatusName(from), StatusName(to),
                  "Status changed from " +
                      ColourSpan(StatusName(from), StatusColours[from >= 1 && from <= 4 ? from : 0]) + " to " +
                      ColourSpan(StatusName(to), StatusColours[to >= 1 && to <= 4 ? to : 0]));
}

// The same for priorities, where 1 to 3 are known and other numbers fall back to "Unknown" and the
// default colour.
json PriorityChange(int from, int to) {
    return Change("Priority", PriorityName(from), PriorityName(to),
                  "Priority changed from " +
                      ColourSpan(PriorityName(from), PriorityColours[from >= 1 && from <= 3 ? from : 0]) + " to " +
                      ColourSpan(PriorityName(to), PriorityColours[to >= 1 && to <= 3 ? to : 0]));
}

// An empty value is shown as "none" in the sentence, but Field2 and Field3 keep it empty. Giving
// an assignee to a work order without one thus reads as a change from none to the name, with an
// empty Field2.
json TextChange(const std::string& field, const std::string& from, const std::string& to) {
    const std::string shownFrom = from.empty() ? "<i>none</i>" : "<b>" + from + "</b>";
    const std::string shownTo = to.empty() ? "<i>none</i>" : "<b>" + to + "</b>";
    return Change(field, from, to, field + " changed from " + shownFrom + " to " + shownTo);
}

// Builds a recurrence with its full set of members, the seven days switched off at first. The id
// is the work order's plus 5000, so work order 1006 would get 6006; the update handler uses the
// same rule. An end that is not given is stored as null.
json Weekly(int jobvaneId, std::initializer_list<const char*> days, int weeks, std::optional<QDateTime> until,
            bool locked) {
    json recurrence = {{"Id", jobvaneId + 5000},
                       {"JobvaneId", jobvaneId},
                       {"Sunday", false},
                       {"Monday", false},
                       {"Tuesday", false},
                       {"Wednesday", false},
                       {"Thursday", false},
                       {"Friday", false},
                       {"Saturday", false},
                       {"RepeatEveryWeeks", weeks},
                       {"DaysOfMonth", nullptr},
                       {"RepeatEveryMonths", nullptr},
                       {"SpareDate", "2024-01-01T00:00:00"},
                       {"TerminatedOn", until ? json(Iso(*until)) : json(nullptr)},
                       {"RecurrenceType", 2},
                       {"IsLocked", locked}};
    // The names must be spelled as the members above. Another spelling would add a new member
    // instead of switching a day on.
    for (const char* day : days)
        recurrence[day] = true;
    return recurrence;
}

json Monthly(int jobvaneId, std::vector<int> days, int months, std::optional<QDateTime> until) {
    // Starts from a weekly recurrence without days, so the two types share one set of members. The
    // interval in weeks is then replaced by null, the days of the month and the interval in months
    // are filled in, and the type becomes 3.
    json recurrence = Weekly(jobvaneId, {}, 0, until, false);
    recurrence["RepeatEveryWeeks"] = nullptr;
    recurrence["DaysOfMonth"] = days;
    recurrence["RepeatEveryMonths"] = months;
    recurrence["RecurrenceType"] = 3;
    return recurrence;
}

// This must keep the same members as a note added through the note handler, since the readers
// treat seeded and new notes alike.
json NoteRow(int id, const std::string& text, const std::string& by, const QDateTime& on) {
    return {{"Id", id},
            {"Text", text},
            {"CreatedBy", by},
            {"CreatedOn", Iso(on)},
            {"SpareDate", Iso(on)},
            {"ModifiedOn", nullptr}};
}

// Takes the row that NoteRow made and copies four of its values. The result does not follow later
// changes of the row.
json NoteSummaryOf(const json& note) {
    return {{"SpareNumber", note["Id"]}, {"Text", note["Text"]},           {"CreatedOn", note["CreatedOn"]},
            {"SpareValue", nullptr},     {"SpareText", note["CreatedBy"]}, {"SpareLast", 0}};
}

// Takes the full stored name and cuts the part after the last slash for Name. Without a slash,
// rfind gives npos, adding 1 wraps to 0, and the whole text is kept.
json PhotoOf(int id, const std::string& fileName) {
    // The address is filled in for each answer, from the host the request reached.
    return {{"Id", id}, {"Name", fileName.substr(fileName.rfind('/') + 1)}, {"Path", fileName}, {"Address", ""}};
}

// A fresh detail with every member, none of the optional parts set.
json NewDetail(int id) {
    // Other functions read these members from a const json, which requires the key to exist, so
    // optional parts are present as null and lists as empty arrays. A member that a reader needs
    // has to be added here first. Facility, title, creator and creation time are placeholders
    // until the caller fills them.
    return {{"Id", id},
            {"UnitId", nullptr},
            {"UnitName", nullptr},
            {"FacilityId", 0},
            {"FacilityName", ""},
            {"SpareText1", nullptr},
            {"Title", ""},
            {"Description", ""},
            {"CreatedBy", ""},
            {"CreatedOn", ""},
            {"FollowUpAssigneeId", nullptr},
            {"FollowUpAssigneeName", nullptr},
            {"FollowUpInstruction", nullptr},
            {"ReadReceiptSendEmail", nullptr},
            {"ReadReceiptSendInApp", nullptr},
            {"WatchersSendEmail", nullptr},
            {"WatchersSendInApp", nullptr},
            {"Status", 1},
            {"Priority", 1},
            {"CategoryId", nullptr},
            {"CategoryName", nullptr},
            {"AssigneeId", nullptr},
            {"AssigneeName", nullptr},
            {"IsSetupLocked", false},
            {"CreatedById", ""},
            {"DueDate", nullptr},
            {"SpareNumber", 0},
            {"WatcherIds", json::array()},
            {"Photos", json::array()},
            {"LatestNote", nullptr},
            {"LatestLogRecord", nullptr},
            {"IsRecurring", false},
            {"Recurrence", nullptr},
            {"HasLocationLink", false},
            {"LocationLink", nullptr}};
}

// Sets the ids together with the names that belong to them. The names are copies, so a later
// change of the user's name does not reach the detail. An empty assignee stands for nobody and is
// stored as null in both members.
void SetPeople(const SampleData& data, json& detail, const std::string& assignee, const std::string& creator) {
    detail["AssigneeId"] = assignee.empty() ? json(nullptr) : json(assignee);
    detail["AssigneeName"] = assignee.empty() ? json(nullptr) : json(data.NameOf(assignee));
    detail["CreatedById"] = creator;
    detail["CreatedBy"] = data.NameOf(creator);
}

// Does not check whether the unit belongs to the facility; ApplyForm does that before it calls.
// Unit 0 and an unknown unit both end as null, while an unknown facility keeps its id and gets an
// empty name.
void SetPlace(const SampleData& data, json& detail, int facilityId, int unitId) {
    const SampleFacility* facility = data.Facility(facilityId);
    detail["FacilityId"] = facilityId;
    detail["FacilityName"] = facility ? facility->Name : "";
    const SampleUnit* unit = unitId ? data.Unit(unitId) : nullptr;
    detail["UnitId"] = unit ? json(unit->Id) : json(nullptr);
    detail["UnitName"] = unit ? json(unit->Name) : json(nullptr);
}

// Category 0 and an id that is not found both leave id and name null, so the two members are set
// or unset together.
void SetCategory(const SampleData& data, json& detail, int categoryId) {
    const json* category = categoryId ? data.Category(categoryId) : nullptr;
    detail["CategoryId"] = category ? (*category)["Id"] : json(nullptr);
    detail["CategoryName"] = category ? (*category)["Name"] : json(nullptr);
}

// The user and the instruction are treated separately: an empty one becomes null without touching
// the other.
void SetFollowUp(const SampleData& data, json& detail, const std::string& userId, const std::string& instruction) {
    detail["FollowUpAssigneeId"] = userId.empty() ? json(nullptr) : json(userId);
    detail["FollowUpAssigneeName"] = userId.empty() ? json(nullptr) : json(data.NameOf(userId));
    detail["FollowUpInstruction"] = instruction.empty() ? json(nullptr) : json(instruction);
}

// LatestNote is replaced on each call, whatever the date. The notes of a work order must therefore
// be seeded oldest first, or the detail would show an older note as the latest.
void AddSeedNote(SampleData& data, SampleJobvane& jobvane, const std::string& text, const std::string& by,
                 const QDateTime& on) {
    json note = NoteRow(data.NextNoteId++, text, data.NameOf(by), on);
    jobvane.Notes.push_back(note);
    jobvane.Detail["LatestNote"] = NoteSummaryOf(note);
}

// Expects the name of the author, not the id. As with the notes, the last call decides
// LatestLogRecord, so entries are added oldest first. The number of a record is the length of the
// log before it is added plus 1: the first gets 1, the second 2.
void AddSeedLog(SampleJobvane& jobvane, const std::string& by, const QDateTime& on, std::vector<json> changes,
                const std::string& description) {
    json record = {{"OptionalDate", nullptr},
                   {"ChangedBy", by},
                   {"CreatedOn", Iso(on)},
                   {"SpareValue", nullptr},
                   {"Changes", json::array()},
                   {"Description", description},
                   {"SpareNumber", static_cast<int>(jobvane.Log.size()) + 1},
                   {"SpareOptionalNumber", nullptr}};
    // The changes came in by value, so they can be moved out of the vector without harm to the
    // caller.
    for (auto& change : changes)
        record["Changes"].push_back(std::move(change));
    jobvane.Log.push_back(record);
    jobvane.Detail["LatestLogRecord"] = record;
}

std::vector<std::string> SamplePhotos(const SampleData& data) {
    std::vector<std::string> names;
    // rfind with start 0 can match at the very beginning only, which makes it a test for the
    // prefix. The files must be seeded before the work orders: SeedSpecial takes the last name of
    // this list and divides by its size, so an empty list would break it.
    for (const auto& [name, file] : data.Files)
        if (name.rfind(std::string(PhotoFolder) + "sample-", 0) == 0) names.push_back(name);
    return names;
}

// Gives a number from 0 to count - 1; count must be above 0, because it is the divisor. Each call
// takes one number from the sample's source, so adding, dropping or moving a call changes what the
// later calls get.
int Pick(SampleData& data, int count) { return static_cast<int>(data.Random() % static_cast<unsigned>(count)); }

// The hand-made work orders whose ids the tests and the README name, then the generated ones.
void SeedSpecial(SampleData& data) {
    // The dates below are offsets from this one moment, so the sample keeps its shape whenever it
    // is seeded: what is due in three days stays due in three days.
    const QDateTime now = data.Now;
    const auto photos = SamplePhotos(data);
    const std::string hannah = "u-1007", alex = "u-1001", priya = "u-1003", daniel = "u-1004";

    // Every optional part set.
    SampleJobvane rich;
    rich.Detail = NewDetail(SampleBackend::RichJobvaneId);
    // A reference into the work order, so what is set through it is already in place when the
    // whole is copied into the map at the end.
    json& d = rich.Detail;
    d["Title"] = "Leaking pipe under the lobby sink";
    d["Description"] = "Water pools under the lobby restroom sink every morning. The cabinet floor is soft and "
                       "starting to swell. Replace the supply line and check the trap for cracks.";
    SetPlace(data, d, 11, 1102);
    SetPeople(data, d, alex, hannah);
    SetCategory(data, d, 1);
    SetFollowUp(data, d, priya,
                "Check for moisture behind the cabinet panel two days after the repair and report back with photos.");
    d["Status"] = 2;
    d["Priority"] = 3;
    d["CreatedOn"] = Iso(now.addDays(-6).addSecs(-3 * 3600));
    d["DueDate"] = Iso(now.addDays(3));
    d["WatcherIds"] = {alex, "u-1002", "u-1009"};
    d["IsRecurring"] = true;
    d["Recurrence"] = Weekly(SampleBackend::RichJobvaneId, {"Monday", "Thursday"}, 2, now.addMonths(3), false);
    d["HasLocationLink"] = true;
    d["LocationLink"] = "https://maps.example.org/?q=1200+Harbor+Blvd+Seattle";
    // Takes three photos, or as many as there are when the sample has fewer.
    for (int i = 0; i < 3 && i < static_cast<int>(photos.size()); ++i)
        d["Photos"].push_back(PhotoOf(data.NextPhotoId++, photos[static_cast<size_t>(i)]));
    AddSeedLog(rich, data.NameOf(hannah), now.addDays(-6).addSecs(-3 * 3600), {},
               "<p>Work order <b>created</b> by Hannah Kim.</p>");
    // The entry carries three changes at once, to show a record with several lines. They fit the
    // values set above: assignee Alex, status 2 and priority 3.
    AddSeedLog(rich, data.NameOf(daniel), now.addDays(-5),
               {TextChange("Assignee", "Sam Lee", "Alex Morgan"), StatusChange(1, 2), PriorityChange(2, 3)}, "");
    // The three notes run from four days to five hours ago, oldest first, so the long one ends up
    // as LatestNote.
    AddSeedNote(data, rich, Notes[0], alex, now.addDays(-4));
    AddSeedNote(data, rich, Notes[2], priya, now.addDays(-2));
    AddSeedNote(data, rich,
                "Replaced the supply line. The trap has a hairline crack; a new one is on order and the cabinet "
                "floor needs to dry out before it is sealed again.",
                alex, now.addSecs(-5 * 3600));
    // One completed and two open sub-tasks, with a long description in the middle. The second unit
    // differs from the unit of the work order itself, which is allowed as long as both belong to
    // its facility.
    rich.SubTasks = {
        {{"Id", data.NextSubTaskId++},
         {"State", 2},
         {"SpareNumber1", 0},
         {"Description", "Shut off the supply valve"},
         {"UnitId", 1102},
         {"UnitName", "Unit 1A"},
         {"SpareNumber2", 0},
         {"IsExpanded", false}},
        {{"Id", data.NextSubTaskId++},
         {"State", 1},
         {"SpareNumber1", 0},
         {"Description", "Replace the P-trap under the sink and test the seal under full flow for at least ten "
                         "minutes, then dry the cabinet with the fan from the maintenance room"},
         {"UnitId", 1102},
         {"UnitName", "Unit 1A"},
         {"SpareNumber2", 0},
         {"IsExpanded", false}},
        {{"Id", data.NextSubTaskId++},
         {"State", 1},
         {"SpareNumber1", 0},
         {"Description", "Inspect the lobby ceiling"},
         {"UnitId", 1101},
         {"UnitName", "Lobby"},
         {"SpareNumber2", 0},
         {"IsExpanded", false}}};
    // The map receives a copy, so this has to come after the last change to the work order.
    data.Jobvanes[SampleBackend::RichJobvaneId] = rich;

    // No optional part: no unit, category, assignee, note, log, photo or watcher list at all.
    SampleJobvane plain;
    plain.Detail = NewDetail(SampleBackend::PlainJobvaneId);
    plain.Detail["Title"] = "Replace lobby door mat";
    plain.Detail["Description"] = "";
    SetPlace(data, plain.Detail, 12, 0);
    SetPeople(data, plain.Detail, "", daniel);
    // The member is taken away altogether here, not set to an empty list. Code that reads
    // WatcherIds from a const detail has to allow for its absence.
    plain.Detail.erase("WatcherIds");
    plain.Detail["CreatedOn"] = Iso(now.addSecs(-40 * 60));
    data.Jobvanes[SampleBackend::PlainJobvaneId] = plain;

    // Closed by its creator, the signed-in user.
    SampleJobvane closed;
    closed.Detail = NewDetail(SampleBackend::ClosedJobvaneId);
    closed.Detail["Title"] = "Replace broken window latch";
    closed.Detail["Description"] = "The latch of the bedroom window in 2B does not lock.";
    SetPlace(data, closed.Detail, 11, 1103);
    SetPeople(data, closed.Detail, "u-1002", alex);
    SetCategory(data, closed.Detail, 7);
    // Status 4 and ClosedOn belong together; the list answer reads the time from the work order
    // and not from the detail. The closing time equals that of the log entry for the change from 2
    // to 4.
    closed.Detail["Status"] = 4;
    closed.Detail["Priority"] = 2;
    closed.Detail["CreatedOn"] = Iso(now.addDays(-10));
    closed.Detail["DueDate"] = Iso(now.addDays(-3));
    closed.ClosedOn = now.addDays(-2);
    closed.Detail["Photos"].push_back(PhotoOf(data.NextPhotoId++, photos.back()));
    AddSeedLog(closed, data.NameOf(alex), now.addDays(-10), {}, "<p>Work order <b>created</b>.</p>");
    AddSeedLog(closed, data.NameOf("u-1002"), now.addDays(-2), {StatusChange(2, 4)}, "");
    AddSeedNote(data, closed, "New latch fitted and tested. Tenant confirmed it locks.", "u-1002", now.addDays(-2));
    data.Jobvanes[SampleBackend::ClosedJobvaneId] = closed;

    // Monthly, on the unit that stands for the whole facility.
    SampleJobvane monthly;
    monthly.Detail = NewDetail(SampleBackend::MonthlyJobvaneId);
    monthly.Detail["Title"] = "Test emergency lighting";
    monthly.Detail["Description"] = "Monthly 30-second test of every emergency light and exit sign.";
    SetPlace(data, monthly.Detail, 13, 1399);
    SetPeople(data, monthly.Detail, "u-1010", daniel);
    SetCategory(data, monthly.Detail, 2);
    monthly.Detail["Status"] = 3;
    monthly.Detail["Priority"] = 2;
    monthly.Detail["CreatedOn"] = Iso(now.addDays(-20));
    monthly.Detail["IsRecurring"] = true;
    // Repeats every month on the 1st and the 15th, with no end.
    monthly.Detail["Recurrence"] = Monthly(SampleBackend::MonthlyJobvaneId, {1, 15}, 1, std::nullopt);
    monthly.Detail["WatcherIds"] = {alex};
    AddSeedLog(monthly, data.NameOf(daniel), now.addDays(-20), {}, "<p>Recurring work order <b>created</b>.</p>");
    AddSeedLog(monthly, data.NameOf("u-1010"), now.addDays(-1), {StatusChange(2, 3)}, "");
    AddSeedNote(data, monthly, "On hold until the replacement batteries arrive.", "u-1010", now.addDays(-1));
    data.Jobvanes[SampleBackend::MonthlyJobvaneId] = monthly;

    // Set up by the preventive-maintenance plan: facility, category and recurrence are locked.
    SampleJobvane locked;
    locked.Detail = NewDetail(SampleBackend::LockedJobvaneId);
    locked.Detail["Title"] = "Quarterly fire extinguisher check";
    locked.Detail["Description"] = "Inspect, tag and log every extinguisher on site.";
    SetPlace(data, locked.Detail, 12, 1201);
    SetPeople(data, locked.Detail, alex, "u-1009");
    SetCategory(data, locked.Detail, SampleBackend::KindFourCategoryId);
    // This flag makes an update refuse another facility or category. The recurrence has a lock of
    // its own, the last argument of Weekly below, which makes an update refuse to switch the
    // recurrence off.
    locked.Detail["IsSetupLocked"] = true;
    locked.Detail["Status"] = 1;
    locked.Detail["Priority"] = 1;
    locked.Detail["CreatedOn"] = Iso(now.addDays(-1).addSecs(-2 * 3600));
    locked.Detail["DueDate"] = Iso(now.addDays(-1));
    locked.Detail["IsRecurring"] = true;
    locked.Detail["Recurrence"] = Weekly(SampleBackend::LockedJobvaneId, {"Friday"}, 12, std::nullopt, true);
    AddSeedLog(locked, "Scheduler", now.addDays(-1).addSecs(-2 * 3600), {},
               "<p>Created from the <b>preventive maintenance</b> plan.</p>");
    data.Jobvanes[SampleBackend::LockedJobvaneId] = locked;

    // Created by the signed-in user, and two follow-up instructions either side of 30 characters.
    SampleJobvane own;
    own.Detail = NewDetail(1006);
    own.Detail["Title"] = "Repaint parking stall numbers";
    own.Detail["Description"] = "Numbers 1-40 in the garage are faded and hard to read.";
    SetPlace(data, own.Detail, 11, 1105);
    SetPeople(data, own.Detail, "u-1003", alex);
    SetCategory(data, own.Detail, 7);
    own.Detail["Priority"] = 1;
    own.Detail["CreatedOn"] = Iso(now.addSecs(-26 * 3600));
    own.Detail["WatcherIds"] = {"u-1009"};
    // The index wraps around the number of photos: with four or more it is the fourth photo, with
    // three it is the first again.
    own.Detail["Photos"].push_back(PhotoOf(data.NextPhotoId++, photos[3 % photos.size()]));
    AddSeedLog(own, data.NameOf(alex), now.addSecs(-26 * 3600), {}, "<p>Work order <b>created</b>.</p>");
    data.Jobvanes[1006] = own;

    // The first text has exactly 30 characters and the second 31, so the pair covers both sides of
    // that limit. Rewording either one would lose the case.
    const std::pair<int, const char*> followUps[] = {{1007, "Check the seal again on Friday"},
                                                     {1008, "Call the tenant before entering"}};
    for (const auto& [id, instruction] : followUps) {
        SampleJobvane jobvane;
        jobvane.Detail = NewDetail(id);
        jobvane.Detail["Title"] = id == 1007 ? "Reseal bathtub" : "Fix sticking bedroom door";
        jobvane.Detail["Description"] = id == 1007 ? "Old caulk around the tub is black with mould."
                                                   : "The door rubs against the frame at the top corner.";
        SetPlace(data, jobvane.Detail, 11, id == 1007 ? 1104 : 1103);
        SetPeople(data, jobvane.Detail, "u-1002", hannah);
        SetCategory(data, jobvane.Detail, id == 1007 ? 1 : 7);
        // The follow-up goes to the signed-in user while somebody else is the assignee. Both work
        // orders thus appear in the "mine" list through the follow-up alone.
        SetFollowUp(data, jobvane.Detail, alex, instruction);
        jobvane.Detail["Status"] = 2;
        jobvane.Detail["Priority"] = 2;
        jobvane.Detail["CreatedOn"] = Iso(now.addDays(id == 1007 ? -3 : -4));
        AddSeedLog(jobvane, data.NameOf(hannah), now.addDays(id == 1007 ? -3 : -4), {},
                   "<p>Work order <b>created</b>.</p>");
        data.Jobvanes[id] = jobvane;
    }
}

// Fills the ids from 1009 to the end of the range. Most choices are arithmetic on n, the distance
// from the first id, and the rest come from Pick. The different divisors spread the optional
// parts, so that many combinations occur.
void SeedGenerated(SampleData& data) {
    const QDateTime now = data.Now;
    const auto photos = SamplePhotos(data);
    const std::vector<std::string> creators = {"u-1001", "u-1004", "u-1007", "u-1009"};
    // Follows directly on the last hand-made id, 1008. A further hand-made work order with id 1009
    // would be overwritten by this loop unless the number is raised.
    const int first = 1009;
    const int last = SampleBackend::FirstJobvaneId + SampleBackend::JobvaneCount - 1;
    for (int id = first; id <= last; ++id) {
        const int n = id - first;
        const Template& pattern = Templates[n % TemplateCount];
        // The factor 3 visits all five facilities in five steps, and n / 5 shifts the start each
        // round: n = 0 to 4 gives 0, 3, 1, 4, 2 and n = 5 gives 1. The fixed 5 needs at least five
        // facilities in the sample.
        const SampleFacility& facility = data.Facilities[static_cast<size_t>((n * 3 + n / 5) % 5)];
        // The pointers lead into data.Units, which must not change while they are in use; this
        // loop does not alter it.
        std::vector<const SampleUnit*> units;
        for (const auto& unit : data.Units)
            if (unit.FacilityId == facility.Id) units.push_back(&unit);

        SampleJobvane jobvane;
        json& d = jobvane.Detail;
        d = NewDetail(id);
        d["Title"] = pattern.Title;
        d["Description"] = pattern.Description;
        // One more choice than there are units. With four units the result is 0 to 4, where 0 to 3
        // pick a unit and 4 means no unit.
        const int unitChoice = Pick(data, static_cast<int>(units.size()) + 1);
        SetPlace(data, d, facility.Id,
                 unitChoice < static_cast<int>(units.size()) ? units[static_cast<size_t>(unitChoice)]->Id : 0);
        // When n % 11 is 5, nobody is drawn and no random number is used. The work order is still
        // given to the signed-in user below if n % 4 is 1: n = 5 goes to that user, while n = 16
        // stays without an assignee.
        const std::string assignee =
            n % 11 == 5 ? std::string()
                        : facility.UserIds[static_cast<size_t>(Pick(data, static_cast<int>(facility.UserIds.size())))];
        // The signed-in user gets a fair share of the list, so "mine" pages too.
        SetPeople(data, d, n % 4 == 1 ? std::string(SampleBackend::SignedInUserId) : assignee,
                  creators[static_cast<size_t>(Pick(data, static_cast<int>(creators.size())))]);
        SetCategory(data, d, pattern.CategoryId);
        // The last two ids get status 5, outside the known 1 to 4, so that readers meet an unknown
        // status. The others mix the four known ones: n = 1 gives 1 + 7 % 4 = 4, and n = 4 gives 1
        // + 29 % 4 = 2.
        const int status = id >= last - 1 ? 5 : 1 + (n * 7 + n / 3) % 4;
        d["Status"] = status;
        // Spreads the priorities over 1 to 3: n = 1 gives 1 + 5 % 3 = 3, and n = 4 gives 1 + 21 %
        // 3 = 1.
        d["Priority"] = 1 + (n * 5 + n / 4) % 3;
        // Spread over the last ten weeks, newest first by id order reversed.
        const QDateTime created = now.addSecs(-static_cast<qint64>(n) * 19 * 3600 - Pick(data, 3600) - 7200);
        d["CreatedOn"] = Iso(created);
        // Every third work order has no due date; the others are due 2 to 13 days after their
        // creation.
        if (n % 3 != 0) d["DueDate"] = Iso(created.addDays(2 + Pick(data, 12)));
        // The cap keeps the closing time from lying in the future. The work order with n = 1 is
        // closed and was created 21 to 22 hours ago, so even one day later would be ahead of now;
        // it gets ten minutes ago instead.
        if (status == 4) jobvane.ClosedOn = std::min(now.addSecs(-600), created.addDays(1 + Pick(data, 6)));
        // Goes to the last user of the facility. The inner test alternates a short and a long
        // instruction: n = 2 takes the short one and n = 8 the long one.
        if (n % 6 == 2) {
            const std::string followUp = facility.UserIds.back();
            SetFollowUp(data, d, followUp,
                        n % 12 == 2 ? "Inspect again next week."
                                    : "Confirm with the tenant that the repair holds and close the work order.");
        }
        if (n % 3 == 1) {
            json watchers = json::array();
            // In this branch n % 3 is 1, so the loop adds the first two users of the facility, or
            // one if it has no more.
            for (int k = 0; k < 1 + n % 3 && k < static_cast<int>(facility.UserIds.size()); ++k)
                watchers.push_back(facility.UserIds[static_cast<size_t>(k)]);
            d["WatcherIds"] = watchers;
        }
        // The address goes into the query of the link with blanks turned into plus signs and
        // commas dropped: "12 Elm St, Springfield" becomes "12+Elm+St+Springfield".
        if (n % 10 == 3) {
            d["HasLocationLink"] = true;
            d["LocationLink"] =
                "https://maps.example.org/?q=" +
                QString::fromStdString(facility.Address).replace(' ', '+').replace(',', "").toStdString();
        }
        // Odd n repeats every Tuesday without an end, even n on the 1st of every third month for a
        // year: n = 4 is monthly and n = 13 weekly.
        if (n % 9 == 4) {
            d["IsRecurring"] = true;
            d["Recurrence"] =
                n % 2 ? Weekly(id, {"Tuesday"}, 1, std::nullopt, false) : Monthly(id, {1}, 3, now.addYears(1));
        }
        // One to three photos, taken from the samples in turn: n = 0 gets one, n = 5 three and n =
        // 10 two. The index wraps, so several work orders share the same file, each under its own
        // photo id.
        if (n % 5 == 0)
            for (int k = 0; k < 1 + n % 3; ++k)
                d["Photos"].push_back(
                    PhotoOf(data.NextPhotoId++, photos[static_cast<size_t>((n + k) % photos.size())]));

        // Read back from the detail, so it has to come after SetPeople has filled in the name.
        const std::string creatorName = d["CreatedBy"].get<std::string>();
        AddSeedLog(jobvane, creatorName, created, {}, "<p>Work order <b>created</b> by " + creatorName + ".</p>");
        // Status 1 is where a work order starts and 5 is not a known step, so neither gets a
        // change entry. The rest have one step from 1, five hours after creation, by the assignee
        // or, where there is none, by the creator.
        if (status >= 2 && status <= 4)
            AddSeedLog(jobvane, d["AssigneeName"].is_string() ? d["AssigneeName"].get<std::string>() : creatorName,
                       created.addSecs(5 * 3600), {StatusChange(1, status)}, "");
        // Up to three notes, 8, 16 and 24 hours after creation, and at the latest five minutes
        // ago. They are added in order of time, as AddSeedNote needs. The author is the user drawn
        // above, even where the signed-in user took the place of the assignee, or the creator if
        // nobody was drawn.
        const int notes = n % 4;
        for (int k = 0; k < notes; ++k) {
            const QDateTime on = std::min(now.addSecs(-300), created.addSecs((k + 1) * 8 * 3600));
            AddSeedNote(data, jobvane, Notes[(n + k) % NoteCount],
                        assignee.empty() ? d["CreatedById"].get<std::string>() : assignee, on);
        }
        const int subTasks = n % 5 == 1 ? 2 : 0;
        for (int k = 0; k < subTasks; ++k) {
            // With a single unit both sub-tasks share it. The facility must have at least one
            // unit, since the number of units is the divisor.
            const SampleUnit* unit = units[static_cast<size_t>(k % units.size())];
            // The first sub-task counts as completed once the work order has left status 1; the
            // second stays open.
            jobvane.SubTasks.push_back({{"Id", data.NextSubTaskId++},
                                        {"State", k == 0 && status != 1 ? 2 : 1},
                                        {"SpareNumber1", 0},
                                        {"Description", k == 0 ? "Inspect and report" : "Repair"},
                                        {"UnitId", unit->Id},
                                        {"UnitName", unit->Name},
                                        {"SpareNumber2", 0},
                                        {"IsExpanded", false}});
        }
        data.Jobvanes[id] = jobvane;
    }
}

// ---- Reading requests ---------------------------------------------------------------------

// Whether a value passes one list of a filter; a null or empty list passes everything.
template <class Match> bool Passes(const json& list, Match match) {
    // Anything that is not an array passes here, as QueryProblem has already turned away wrong
    // types by the time a list request gets this far.
    if (!list.is_array() || list.empty()) return true;
    // Within one list a single match is enough. Matches joins the lists the other way round: a
    // work order has to pass each of them.
    return std::any_of(list.begin(), list.end(), match);
}

// Integer members of a work order that may be null (unit, category): a null entry of the filter
// list picks the work orders without one.
bool SameOptional(const json& filter, const json& value) {
    // A filter of null and 3 thus finds the work orders with 3 and those with none. An entry of
    // another type matches nothing, and the type tests keep get from throwing.
    if (filter.is_null()) return value.is_null();
    return value.is_number_integer() && filter.is_number_integer() && filter.get<int>() == value.get<int>();
}

bool Matches(const SampleJobvane& jobvane, const json& query, const std::string& search) {
    const json& d = jobvane.Detail;
    // Gives null for a filter that was not sent, so that Passes lets everything through. The test
    // with contains is needed because a const json must not be read by a key it lacks.
    auto list = [&](const char* key) { return query.contains(key) ? query[key] : json(nullptr); };
    if (!Passes(list("Statuses"), [&](const json& s) { return s == d["Status"]; })) return false;
    if (!Passes(list("Priorities"), [&](const json& p) { return p == d["Priority"]; })) return false;
    if (!Passes(list("CategoryIds"), [&](const json& c) { return SameOptional(c, d["CategoryId"]); })) return false;
    if (!Passes(list("FacilityIds"), [&](const json& f) { return SameOptional(f, d["FacilityId"]); })) return false;
    if (!Passes(list("UnitIds"), [&](const json& u) { return SameOptional(u, d["UnitId"]); })) return false;
    // Users are compared as plain json values: an assignee of null equals a null entry in the list
    // and no text.
    if (!Passes(list("UserIds"), [&](const json& u) { return u == d["AssigneeId"]; })) return false;
    if (!Passes(list("GroupUserIds"), [&](const json& u) { return u == d["CreatedById"]; })) return false;
    // The search is an extra condition on top of the filters, and a hit in one of the fields is
    // enough. Null fields, such as the unit name of a work order without a unit, are passed over.
    if (search.empty()) return true;
    for (const char* key : {"Title", "Description", "FacilityName", "UnitName", "AssigneeName", "CreatedBy"})
        if (d[key].is_string() && Contains(d[key].get<std::string>(), search)) return true;
    // The number has to match as a whole: searching for 1009 finds that work order by its id,
    // while 100 does not.
    return std::to_string(d["Id"].get<int>()) == search;
}

// Takes the members a list row needs and leaves out the heavy ones, such as notes, photos and
// recurrence. ClosedOn is the one value that comes from the work order itself and not from its
// detail.
json ListItem(const SampleJobvane& jobvane) {
    const json& d = jobvane.Detail;
    return {{"Id", d["Id"]},
            {"UnitName", d["UnitName"]},
            {"FacilityName", d["FacilityName"]},
            {"SpareText1", nullptr},
            {"Title", d["Title"]},
            {"Description", d["Description"]},
            {"CreatedBy", d["CreatedBy"]},
            {"CreatedOn", d["CreatedOn"]},
            {"Status", d["Status"]},
            {"Priority", d["Priority"]},
            {"SpareText2", nullptr},
            {"AssigneeName", d["AssigneeName"]},
            {"SpareText3", nullptr},
            {"ClosedOn", jobvane.ClosedOn ? json(Iso(*jobvane.ClosedOn)) : json(nullptr)}};
}

// The filter lists must be lists (or null); anything else is a request the back-end cannot read.
std::string QueryProblem(const json& query) {
    // An empty result means that the query can be used. The test for an object comes first, since
    // the key lookups that follow make sense on an object alone. What the lists contain is not
    // checked here: an entry of the wrong type just matches nothing later.
    if (!query.is_object()) return "The list request could not be read.";
    for (const char* key :
         {"FacilityIds", "UnitIds", "UserIds", "GroupUserIds", "Statuses", "Priorities", "CategoryIds"})
        if (query.contains(key) && !query[key].is_null() && !query[key].is_array())
            return std::string("The filter ") + key + " must be a list.";
    return {};
}

Response ListPage(SampleData& data, const SampleUser& user, const json& query, bool mineOnly) {
    // Has to run before Matches, which relies on each filter being a list, null or absent.
    const std::string problem = QueryProblem(query);
    if (!problem.empty()) return Refusal(problem);
    // Negative and missing numbers become 0. A request without Take therefore gets an empty page,
    // but still the full count.
    const int skip = std::max(0, Number(query, "Skip").value_or(0));
    const int take = std::max(0, Number(query, "Take").value_or(0));
    std::string search = Lower(Text(query, "SearchText"));
    // Cuts blanks at both ends. For a search of blanks alone the first search gives npos, which
    // erases the whole text; in the second, npos + 1 wraps to 0, which is harmless on an empty
    // text. The result is empty and filters nothing.
    search.erase(0, search.find_first_not_of(' '));
    search.erase(search.find_last_not_of(' ') + 1);
    std::vector<const SampleJobvane*> found;
    // A query for another organisation is answered with an empty list and not with a refusal.
    // Without an OrganizationId the user's own is taken.
    if (Number(query, "OrganizationId").value_or(user.OrganizationId) == user.OrganizationId) {
        for (const auto& [id, jobvane] : data.Jobvanes) {
            // "Mine" covers both roles, assignee and follow-up. A member that is null differs from
            // the user's id, so it does not count as a match.
            if (mineOnly && jobvane.Detail["AssigneeId"] != user.Id && jobvane.Detail["FollowUpAssigneeId"] != user.Id)
                continue;
            if (Matches(jobvane, query, search)) found.push_back(&jobvane);
        }
    }
    // Newest first. The times are compared as text, which relies on Iso writing them in one format
    // that sorts by time. At equal times the higher id comes first, so the order is fixed and no
    // row moves between pages. CreatedOn must be a string, or get_ref throws.
    std::stable_sort(found.begin(), found.end(), [](const SampleJobvane* a, const SampleJobvane* b) {
        const auto& left = a->Detail["CreatedOn"].get_ref<const std::string&>();
        const auto& right = b->Detail["CreatedOn"].get_ref<const std::string&>();
        return left != right ? left > right : a->Detail["Id"].get<int>() > b->Detail["Id"].get<int>();
    });
    json items = json::array();
    // With 25 hits, Skip 20 and Take 10, the loop runs from 20 to 24 and returns five rows, while
    // TotalCount stays 25. A Skip beyond the end gives an empty page.
    for (size_t i = static_cast<size_t>(skip); i < found.size() && items.size() < static_cast<size_t>(take); ++i)
        items.push_back(ListItem(*found[i]));
    return JsonOf({{"TotalCount", found.size()}, {"Items", items}, {"SpareText1", nullptr}, {"SpareText2", nullptr}});
}

// Applies to a user who has not saved settings for this work order. Such a user gets them without
// an entry being stored.
json DefaultSettings(int jobvaneId) {
    return {{"JobvaneId", jobvaneId},
            {"ReadReceiptSendEmail", false},
            {"ReadReceiptSendInApp", true},
            {"WatchersSendEmail", true},
            {"WatchersSendInApp", true}};
}

} // namespace

namespace Sample {

// The special work orders come first, so they take the first note, photo and sub-task ids. The
// next id is set just past the generated range, so that a created work order cannot overwrite a
// seeded one.
void SeedJobvanes(SampleData& data) {
    SeedSpecial(data);
    SeedGenerated(data);
    data.NextJobvaneId = SampleBackend::FirstJobvaneId + SampleBackend::JobvaneCount;
}

} // namespace Sample

namespace {

// The detail as the given user sees it: photo addresses through the request's host and the user's
// own notification settings.
json DetailFor(const SampleData& data, const SampleJobvane& jobvane, const SampleUser& user,
               const RecordedRequest& request) {
    // Works on a copy: the address and the settings differ by request and user, and must not end
    // up in the stored detail.
    json detail = jobvane.Detail;
    for (auto& photo : detail["Photos"])
        photo["Address"] = data.FileAddress(request, photo["Path"].get<std::string>());
    // Settings are kept for each user beside the detail. The four members in the stored detail are
    // just places to fill, which is why they start as null in NewDetail.
    const auto own = jobvane.Settings.find(user.Id);
    const json settings = own == jobvane.Settings.end() ? DefaultSettings(detail["Id"]) : own->second;
    for (const char* key : {"ReadReceiptSendEmail", "ReadReceiptSendInApp", "WatchersSendEmail", "WatchersSendInApp"})
        detail[key] = settings[key];
    return detail;
}

// Checks the members that create and update share; fills the place, people and category.
std::string ApplyForm(const SampleData& data, json& detail, const json& body) {
    // Reads and checks the whole form into local variables and writes to the detail after the last
    // check. On a problem it returns the message and leaves the detail untouched; an empty text
    // means success. Status, recurrence and creator are left to the callers.
    std::string title = Text(body, "Title");
    // The blanks are looked for just to refuse an empty title. The title is stored as it was sent,
    // and its length counts outer blanks too.
    const auto start = title.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return "Please enter a title.";
    if (QString::fromStdString(title).size() > MaxTitleLength) return "The title must be 100 characters or fewer.";
    const int facilityId = Number(body, "FacilityId").value_or(0);
    if (!data.Facility(facilityId)) return "Please select a facility.";
    const int priority = Number(body, "Priority").value_or(0);
    if (priority < 1 || priority > 3) return "Please select a priority.";
    int unitId = 0;
    // A missing or null unit means none. A value that cannot be read becomes -1 and not 0, so that
    // it is looked up and refused instead of passing as "no unit".
    if (body.contains("UnitId") && !body["UnitId"].is_null()) {
        unitId = Number(body, "UnitId").value_or(-1);
        const SampleUnit* unit = data.Unit(unitId);
        if (unitId != 0 && (!unit || unit->FacilityId != facilityId))
            return "The unit does not belong to the facility.";
    }
    // Here a missing or unreadable value counts as 0, which means no category.
    int categoryId = Number(body, "CategoryId").value_or(0);
    if (categoryId != 0) {
        const json* category = data.Category(categoryId);
        if (!category) return "The category is not known.";
        // Needs the unit worked out above, so the unit has to be read before the category. A
        // category with HasType set cannot be used for a facility as a whole.
        if ((*category)["HasType"].get<bool>() && unitId == 0) return "Please select a unit for this category.";
    }
    const std::string assignee = Text(body, "AssigneeId");
    if (!assignee.empty() && !data.User(assignee)) return "The assignee is not a user of the organisation.";
    const std::string followUp = Text(body, "FollowUpAssigneeId");
    if (!followUp.empty() && !data.User(followUp)) return "The follow-up assignee is not a user of the organisation.";
    // One unknown watcher refuses the whole form. If WatcherIds is missing or not a list, the
    // result is an empty list, which in an update removes the earlier watchers.
    json watchers = json::array();
    if (body.contains("WatcherIds") && body["WatcherIds"].is_array())
        for (const auto& watcher : body["WatcherIds"]) {
            if (!watcher.is_string() || !data.User(watcher.get<std::string>()))
                return "A watcher is not a user of the organisation.";
            watchers.push_back(watcher);
        }
    // The photos must have been uploaded before, as the form carries just their names. Each entry
    // is built anew from name and id, so an address sent along is dropped. The list replaces the
    // old one; a photo left out disappears from the work order, while its file stays stored.
    json photos = json::array();
    if (body.contains("Photos") && body["Photos"].is_array())
        for (const auto& photo : body["Photos"]) {
            const std::string name = Text(photo, "Name");
            if (name.empty() || !data.Files.count(std::string(PhotoFolder) + name))
                return "A photo of the work order could not be found. Upload it again.";
            photos.push_back(PhotoOf(Number(photo, "Id").value_or(0), std::string(PhotoFolder) + name));
        }

    // From here on nothing can fail, so the detail is changed as a whole or not at all.
    detail["Title"] = title;
    detail["Description"] =
        body.contains("Description") && body["Description"].is_string() ? body["Description"] : json("");
    detail["Priority"] = priority;
    SetPlace(data, detail, facilityId, unitId);
    SetCategory(data, detail, categoryId);
    // Set directly and not through SetPeople, which would also replace the creator; an update has
    // to keep the one who created the work order.
    detail["AssigneeId"] = assignee.empty() ? json(nullptr) : json(assignee);
    detail["AssigneeName"] = assignee.empty() ? json(nullptr) : json(data.NameOf(assignee));
    SetFollowUp(data, detail, followUp, Text(body, "FollowUpInstruction"));
    // The date is stored as the text that was sent, without being parsed. Anything that is not
    // text clears it.
    detail["DueDate"] = body.contains("DueDate") && body["DueDate"].is_string() ? body["DueDate"] : json(nullptr);
    detail["WatcherIds"] = watchers;
    detail["Photos"] = photos;
    return {};
}

} // namespace

void SampleBackend::InstallJobvanes(StandinServer& server) {
    server.On("POST", S::AllJobvanesPath, [this](const RecordedRequest& r) {
        const json query = ParseBody(r);
        // The two list addresses differ in the last argument alone; filters, order and paging are
        // the same.
        return Guarded(r, [&](SampleData& data, SampleUser& user) { return ListPage(data, user, query, false); });
    });
    server.On("POST", S::MyJobvanesPath, [this](const RecordedRequest& r) {
        const json query = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) { return ListPage(data, user, query, true); });
    });
    // The number form and the text form of the detail share the address.
    server.OnPrefix("GET", S::JobvaneDetailPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::JobvaneDetailPath));
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            // A tail that is not a number gives no id and gets the same answer as an unknown work
            // order.
            const SampleJobvane* jobvane = id ? data.Jobvane(*id) : nullptr;
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            return JsonOf(DetailFor(data, *jobvane, user, r));
        });
    });
    server.OnPrefix("GET", S::JobvaneLogPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::JobvaneLogPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            const SampleJobvane* jobvane = id ? data.Jobvane(*id) : nullptr;
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            // Newest first, as the change-log screen lists them.
            return JsonOf(json(std::vector<json>(jobvane->Log.rbegin(), jobvane->Log.rend())));
        });
    });
    server.On("POST", S::NotificationSettingsPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            SampleJobvane* jobvane = data.Jobvane(Number(body, "JobvaneId").value_or(0));
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            // Three layers: the defaults, then what this user saved before, then the members of
            // the request. A first request with one switch therefore stores the defaults for the
            // other three.
            json settings = DefaultSettings(jobvane->Detail["Id"]);
            const auto own = jobvane->Settings.find(user.Id);
            if (own != jobvane->Settings.end()) settings = own->second;
            // A member sent as null leaves that setting as it was.
            for (const char* key :
                 {"ReadReceiptSendEmail", "ReadReceiptSendInApp", "WatchersSendEmail", "WatchersSendInApp"})
                if (body.contains(key) && body[key].is_boolean()) settings[key] = body[key];
            jobvane->Settings[user.Id] = settings;
            return JsonText("Notification settings saved.");
        });
    });
    server.OnPrefix("POST", S::PostIdPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::PostIdPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // Only checks that the work order exists; the sample keeps no record of the
            // acknowledgement.
            if (!id || !data.Jobvane(*id)) return Refusal("This work order does not exist.", 404);
            return JsonText("Acknowledged.");
        });
    });
    server.On("POST", S::CreateJobvanePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            // Must come first, since body.value further down throws on a json that is not an
            // object.
            if (!body.is_object()) return Refusal("The work order could not be read.");
            // Reads the next id without using it up. The counter moves on after the work order is
            // stored, so a refused request leaves no gap in the numbers.
            const int id = data.NextJobvaneId;
            SampleJobvane jobvane;
            jobvane.Detail = NewDetail(id);
            const std::string problem = ApplyForm(data, jobvane.Detail, body);
            if (!problem.empty()) return Refusal(problem);
            if (body.value("IsRecurring", false)) {
                // The conditional yields a temporary copy, which the const reference keeps alive
                // to the end of the block. Without a Recurrence it is null, no type can be read,
                // and the request is refused below.
                const json& given = body.contains("Recurrence") ? body["Recurrence"] : json(nullptr);
                const int type = Number(given, "RecurrenceType").value_or(0);
                if (type != 2 && type != 3) return Refusal("The recurrence could not be read.");
                // Weekly and Monthly are called without days, to get the complete set of members,
                // the id and the defaults. The days and the end are then copied from the request.
                // An interval that is not given becomes 1.
                json recurrence =
                    type == 2 ? Weekly(id, {}, Number(given, "RepeatEveryWeeks").value_or(1), std::nullopt, false)
                              : Monthly(id, {}, Number(given, "RepeatEveryMonths").value_or(1), std::nullopt);
                // The days are taken over for a weekly recurrence alone. For a monthly one the
                // test stops before the request is read and the seven stay false, even if some
                // were sent.
                for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
                    recurrence[day] = type == 2 && given.value(day, false);
                if (type == 3) recurrence["DaysOfMonth"] = given.value("DaysOfMonth", json::array());
                recurrence["TerminatedOn"] = given.contains("TerminatedOn") ? given["TerminatedOn"] : json(nullptr);
                recurrence["SpareDate"] = Iso(data.Now);
                jobvane.Detail["IsRecurring"] = true;
                jobvane.Detail["Recurrence"] = recurrence;
            }
            const int status = Number(body, "Status").value_or(0);
            // A status outside 1 to 4, or none, becomes 1 here without a refusal; the update
            // handler refuses such a number instead.
            jobvane.Detail["Status"] = status >= 1 && status <= 4 ? status : 1;
            jobvane.Detail["CreatedOn"] = Iso(QDateTime::currentDateTimeUtc());
            // ApplyForm has already checked the assignee. This call sets it again to the same
            // value and adds the creator, who is the user making the request.
            SetPeople(data, jobvane.Detail, Text(body, "AssigneeId"), user.Id);
            // Switches missing from the form are stored as false, not as the defaults of
            // DefaultSettings. From then on the creator has settings of their own.
            jobvane.Settings[user.Id] = {{"JobvaneId", id},
                                         {"ReadReceiptSendEmail", body.value("ReadReceiptSendEmail", false)},
                                         {"ReadReceiptSendInApp", body.value("ReadReceiptSendInApp", false)},
                                         {"WatchersSendEmail", body.value("WatchersSendEmail", false)},
                                         {"WatchersSendInApp", body.value("WatchersSendInApp", false)}};
            // The entry has to be added before the work order is copied into the map, or the
            // stored copy would lack it.
            data.AddLog(jobvane, data.NameOf(user.Id), {},
                        "<p>Work order <b>created</b> by " + data.NameOf(user.Id) + ".</p>");
            data.Jobvanes[id] = jobvane;
            ++data.NextJobvaneId;
            ActivityFacts facts;
            facts.On = QDateTime::currentDateTimeUtc();
            // Entry 0 is used for a creation, while the changes of status and priority use entry
            // 1.
            facts.Action = ActivityActions[0];
            facts.EntityId = std::to_string(id);
            facts.EntityName = jobvane.Detail["Title"].get<std::string>();
            facts.ActorId = user.Id;
            facts.ActorName = data.NameOf(user.Id);
            data.AddActivity(ActivityOf(facts));
            return JsonText(std::to_string(id));
        });
    });
    server.On("POST", S::UpdateJobvanePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            if (!body.is_object()) return Refusal("The work order could not be read.");
            SampleJobvane* jobvane = data.Jobvane(Number(body, "Id").value_or(0));
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            // A reference to the stored detail. It keeps the old values until the assignment near
            // the end, which is what the comparisons in between need.
            json& detail = jobvane->Detail;
            if (detail["Status"] == 4) return Refusal("This work order is closed. Reopen it before editing it.");
            // The form is applied to a copy, so that a refusal at any later check leaves the
            // stored work order as it was. Members the form does not carry, such as creator and
            // latest note, come along in the copy.
            json changed = detail;
            const std::string problem = ApplyForm(data, changed, body);
            if (!problem.empty()) return Refusal(problem);
            // Compares the ids after the form has been applied, so sending the same facility and
            // category again is accepted.
            if (detail["IsSetupLocked"].get<bool>() &&
                (changed["FacilityId"] != detail["FacilityId"] || changed["CategoryId"] != detail["CategoryId"]))
                return Refusal("The facility and category of this work order are set by its plan and cannot change.");
            // Without a Status the current one is kept, but it has to pass the check too. A work
            // order with status 5 can thus be saved only if the form names a status from 1 to 4.
            const int status = Number(body, "Status").value_or(detail["Status"].get<int>());
            if (status < 1 || status > 4) return Refusal("The status is not valid.");
            changed["Status"] = status;
            const bool recurring = body.value("IsRecurring", false);
            if (!recurring) {
                // The test for an object comes before value, which would throw on null. A
                // recurrence that is not locked is dropped when the form says the work order does
                // not repeat.
                if (detail["IsRecurring"].get<bool>() && detail["Recurrence"].is_object() &&
                    detail["Recurrence"].value("IsLocked", false))
                    return Refusal("The recurrence of this work order is locked.");
                changed["IsRecurring"] = false;
                changed["Recurrence"] = nullptr;
            } else {
                json recurrence = body.contains("Recurrence") ? body["Recurrence"] : json(nullptr);
                const int type = Number(recurrence, "RecurrenceType").value_or(0);
                if (type != 2 && type != 3) return Refusal("The recurrence could not be read.");
                // A recurrence new to this work order arrives without an id, or with 0, and gets
                // the one that Weekly would give: work order 1012 gets 6012. A non-zero id that
                // was sent is kept.
                if (Number(recurrence, "Id").value_or(0) == 0) recurrence["Id"] = detail["Id"].get<int>() + 5000;
                recurrence["JobvaneId"] = detail["Id"];
                changed["IsRecurring"] = true;
                changed["Recurrence"] = recurrence;
            }
            // Gathers one entry for each difference between the stored detail and the copy. This
            // has to be finished before the copy is written back, after which both would be equal.
            std::vector<json> changes;
            if (changed["Title"] != detail["Title"])
                changes.push_back(TextChange("Title", detail["Title"], changed["Title"]));
            // The entry says just that the text changed, as the old and new descriptions may be
            // long.
            if (changed["Description"] != detail["Description"])
                changes.push_back(Change("Description", "", "", "Description updated"));
            if (changed["Status"] != detail["Status"])
                changes.push_back(StatusChange(detail["Status"].get<int>(), status));
            if (changed["Priority"] != detail["Priority"])
                changes.push_back(PriorityChange(detail["Priority"].get<int>(), changed["Priority"].get<int>()));
            // Compares the names, which are also what the entry shows; null, for nobody, is passed
            // on as an empty text and appears as "none".
            if (changed["AssigneeName"] != detail["AssigneeName"])
                changes.push_back(TextChange(
                    "Assignee", detail["AssigneeName"].is_string() ? detail["AssigneeName"].get<std::string>() : "",
                    changed["AssigneeName"].is_string() ? changed["AssigneeName"].get<std::string>() : ""));
            // A new unit and a new facility share one entry, and its values are the names of the
            // units.
            if (changed["UnitName"] != detail["UnitName"] || changed["FacilityName"] != detail["FacilityName"])
                changes.push_back(
                    TextChange("Location", detail["UnitName"].is_string() ? detail["UnitName"].get<std::string>() : "",
                               changed["UnitName"].is_string() ? changed["UnitName"].get<std::string>() : ""));
            // Compares how many photos there are, and the entry gives both numbers, such as 2 and
            // 3.
            if (changed["Photos"].size() != detail["Photos"].size())
                changes.push_back(Change("Photos", std::to_string(detail["Photos"].size()),
                                         std::to_string(changed["Photos"].size()), "Photos updated"));
            if (changed["Recurrence"] != detail["Recurrence"])
                changes.push_back(Change("Recurrence", "", "", "Recurrence updated"));
            // Reads the old status, so it must run before the detail is replaced.
            if (status == 4 && detail["Status"] != 4) jobvane->ClosedOn = QDateTime::currentDateTimeUtc();
            // Writes through the reference into the stored work order. The log entry is added
            // after this, so that nothing it puts into the detail is overwritten by the older
            // copy.
            detail = changed;
            // Replaces the user's settings as a whole: a switch missing from the form becomes
            // false. The handler for the settings alone keeps missing ones instead.
            jobvane->Settings[user.Id] = {{"JobvaneId", detail["Id"]},
                                          {"ReadReceiptSendEmail", body.value("ReadReceiptSendEmail", false)},
                                          {"ReadReceiptSendInApp", body.value("ReadReceiptSendInApp", false)},
                                          {"WatchersSendEmail", body.value("WatchersSendEmail", false)},
                                          {"WatchersSendInApp", body.value("WatchersSendInApp", false)}};
            // A save without differences is logged too, with a sentence in place of the list of
            // changes.
            data.AddLog(*jobvane, data.NameOf(user.Id), changes,
                        changes.empty() ? "<p>Work order saved without changes.</p>" : "");
            return JsonText(std::to_string(detail["Id"].get<int>()));
        });
    });
}

} // namespace Jobvane::Standin

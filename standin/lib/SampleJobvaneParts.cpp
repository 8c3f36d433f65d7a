// The parts of a sample work order that change one at a time: sub-tasks, notes, status, priority
// and photos; and what the e-mail form reads of a work order and a facility.
#include "core/CoreSettings.h"
#include "standin/lib/SampleBackend.h"
#include "standin/lib/SampleData.h"

#include <algorithm>

namespace Jobvane::Standin {

namespace S = Core::Settings;
using namespace Sample;

namespace {

// Both limits are compared with the size of a trimmed std::string, so they count bytes: a letter
// that takes two bytes in UTF-8 counts twice. The title of a work order is measured differently,
// in the units of a QString.
constexpr size_t MaxNoteLength = 1000;
constexpr size_t MaxSubTaskLength = 500;

// Cuts blanks, tabs and line ends from both ends and leaves the inside alone. For two blanks, "fix
// tap", a blank and a line end, the first kept position is 2 and the last is 8, so substr(2, 7)
// gives "fix tap".
std::string Trimmed(const std::string& text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    // A text of nothing but white space has no first kept character, and substr would throw on
    // npos. It becomes empty here, so the handlers refuse it with the same check as an empty text.
    // The second search needs no such test, since one kept character is known to exist.
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// Shared by the sub-task handlers and the priority handler. Status 4 is the closed status that
// they test for before they answer with this text.
const char* const ClosedMessage = "This work order is closed. Reopen it before changing it.";

// The work order holding a sub-task, and the sub-task.
std::pair<SampleJobvane*, json*> FindSubTask(SampleData& data, int subTaskId) {
    // Sub-tasks have no index of their own, so this walks the lists of the work orders until the
    // id turns up. The pointers lead into the stored data: writing through them changes the
    // sample, and they stop being valid once that list grows or loses an item.
    for (auto& [id, jobvane] : data.Jobvanes)
        for (auto& subTask : jobvane.SubTasks)
            if (subTask["Id"] == subTaskId) return {&jobvane, &subTask};
    // Both pointers are null together, so a caller that has tested the second may use the first.
    return {nullptr, nullptr};
}

// The same search over the notes. New notes take their ids from one counter for the whole sample,
// so a note id is enough to find its work order as well.
std::pair<SampleJobvane*, json*> FindNote(SampleData& data, int noteId) {
    for (auto& [id, jobvane] : data.Jobvanes)
        for (auto& note : jobvane.Notes)
            if (note["Id"] == noteId) return {&jobvane, &note};
    return {nullptr, nullptr};
}

// The unit of a sub-task: 0 for none, otherwise a unit of the work order's facility.
std::optional<std::string> SubTaskUnit(const SampleData& data, const SampleJobvane& jobvane, int unitId) {
    // There are three outcomes: an empty name means no unit was asked for, a filled name is a
    // valid unit, and nullopt means the unit is unknown or belongs to another facility. Callers
    // must test for nullopt before they look at the name.
    if (unitId == 0) return std::string();
    const SampleUnit* unit = data.Unit(unitId);
    if (!unit || unit->FacilityId != jobvane.Detail["FacilityId"].get<int>()) return std::nullopt;
    return unit->Name;
}

// Builds the short form of a note that is kept in the detail as LatestNote. It is a copy, so
// whoever adds a note or changes the newest one has to build it again.
json NoteSummaryOf(const json& note) {
    return {{"SpareNumber", note["Id"]}, {"Text", note["Text"]},           {"CreatedOn", note["CreatedOn"]},
            {"SpareValue", nullptr},     {"SpareText", note["CreatedBy"]}, {"SpareLast", 0}};
}

// The status is used as an index without a check, so callers must pass 0 to 4. The status handler
// makes sure of 1 to 4 before it gets here.
std::string StatusName(int status) {
    static const char* const names[] = {"", S::StatusName1, S::StatusName2, S::StatusName3, S::StatusName4};
    return names[status];
}

// One entry of the change log: the field, the old name, the new name, and a sentence with both
// names in their colours. Position 0 of the colours is a filler, so that status 1 finds its colour
// at index 1. Both arguments must lie within the tables.
json StatusChangeOf(int from, int to) {
    static const char* const colours[] = {S::DefaultColour, S::ColourA, S::ColourB, S::ColourC, S::ColourD};
    return {{"Field1", "Status"},
            {"Field2", StatusName(from)},
            {"Field3", StatusName(to)},
            {"ChangeText", "Status changed from " + ColourSpan(StatusName(from), colours[from]) + " to " +
                               ColourSpan(StatusName(to), colours[to])}};
}

// As with the status names, the number is the index: 1 to 3 are the priorities and 0 gives an
// empty text.
std::string PriorityName(int priority) {
    static const char* const names[] = {"", S::PriorityName1, S::PriorityName2, S::PriorityName3};
    return names[priority];
}

// Has the same layout as the status entry, but its own colours: priority 1 takes the last of the
// four status colours, 2 the third and 3 the first. A change from 1 to 3 therefore shows ColourD
// and then ColourA.
json PriorityChangeOf(int from, int to) {
    static const char* const colours[] = {S::DefaultColour, S::ColourD, S::ColourC, S::ColourA};
    return {{"Field1", "Priority"},
            {"Field2", PriorityName(from)},
            {"Field3", PriorityName(to)},
            {"ChangeText", "Priority changed from " + ColourSpan(PriorityName(from), colours[from]) + " to " +
                               ColourSpan(PriorityName(to), colours[to])}};
}

// Fills what a status change and a priority change have in common; the caller adds OldValue and
// NewValue and hands the result to ActivityOf. The kind is 2 for a status and 3 for a priority.
// The title is copied, so a later change of title does not reach these facts.
ActivityFacts ChangeFacts(const SampleData& data, const SampleJobvane& jobvane, const SampleUser& user, int kind) {
    ActivityFacts facts;
    facts.On = QDateTime::currentDateTimeUtc();
    facts.Action = ActivityActions[1];
    facts.Kind = kind;
    facts.EntityId = std::to_string(jobvane.Detail["Id"].get<int>());
    facts.EntityName = jobvane.Detail["Title"].get<std::string>();
    facts.ActorId = user.Id;
    facts.ActorName = data.NameOf(user.Id);
    return facts;
}

// The image part of an upload.
const MultipartPart* ImagePart(const RecordedRequest& request) {
    // Takes the first part that has the expected name and some content; an empty part is passed
    // over as if it had not been sent. The pointer leads into the request and is good for as long
    // as the request is.
    for (const auto& part : request.Parts)
        if (part.Name == S::UploadPartName && !part.Content.empty()) return &part;
    return nullptr;
}

// Stores the bytes under a new name and returns what the client needs to refer to them. With
// NextPhotoId at 57 the photo gets id 57 and the name photo-57.jpg, and the counter moves to 58.
// The name ends in .jpg whatever was sent; the media type is kept beside the bytes, with a default
// when the part names none.
json StorePhoto(SampleData& data, const RecordedRequest& request, const MultipartPart& image) {
    const int id = data.NextPhotoId++;
    const std::string name = "photo-" + std::to_string(id) + ".jpg";
    data.Files[std::string(PhotoFolder) + name] = {image.ContentType.empty() ? S::UploadMediaType : image.ContentType,
                                                   image.Content};
    return {{"Id", id}, {"Name", name}, {"Address", data.FileAddress(request, std::string(PhotoFolder) + name)}};
}

} // namespace

void SampleBackend::InstallJobvaneParts(StandinServer& server) {
    // ---- Sub-tasks ----
    server.OnPrefix("GET", S::SubTaskListPath, [this](const RecordedRequest& r) {
        // The id is read outside the guarded function, which captures it by reference. Guarded
        // must therefore run that function before it returns, and the same holds for the other
        // handlers here.
        const auto id = ToInt(Tail(r, S::SubTaskListPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            const SampleJobvane* jobvane = id ? data.Jobvane(*id) : nullptr;
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            return JsonOf(json(jobvane->SubTasks));
        });
    });
    server.On("POST", S::AddSubTaskPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // A JobvaneId that is missing or cannot be read becomes 0 and goes through the same
            // lookup as any other id.
            SampleJobvane* jobvane = data.Jobvane(Number(body, "JobvaneId").value_or(0));
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            if (jobvane->Detail["Status"] == 4) return Refusal(ClosedMessage);
            const std::string description = Trimmed(Text(body, "Description"));
            if (description.empty()) return Refusal("Please enter a description of the sub-task.");
            if (description.size() > MaxSubTaskLength) return Refusal("The sub-task description is too long.");
            // No UnitId counts as 0, which SubTaskUnit accepts as "no unit".
            const int unitId = Number(body, "UnitId").value_or(0);
            const auto unitName = SubTaskUnit(data, *jobvane, unitId);
            if (!unitName) return Refusal("The unit does not belong to the work order's facility.");
            // The id is taken from the counter here, after the last check, so a refused request
            // uses up no number. State 1 is open and 2 is completed. An empty unit name is stored
            // as null, so that readers can tell "no unit" by the null.
            json subTask = {
                {"Id", data.NextSubTaskId++}, {"State", 1},
                {"SpareNumber1", 0},          {"Description", description},
                {"UnitId", unitId},           {"UnitName", unitName->empty() ? json(nullptr) : json(*unitName)},
                {"SpareNumber2", 0},          {"IsExpanded", false}};
            jobvane->SubTasks.push_back(subTask);
            return JsonOf(subTask);
        });
    });
    // subtasks/<id> (edit) and subtasks/<id>/<state> (change of state).
    server.OnPrefix("PUT", S::SubTaskPath, [this](const RecordedRequest& r) {
        // The number of parts after the prefix chooses the action: "12" edits sub-task 12 from the
        // body, while "12/2" completes it and ignores the body. Three or more parts are answered
        // as an unknown sub-task.
        const auto parts = Split(Tail(r, S::SubTaskPath), '/');
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            auto [jobvane, subTask] = FindSubTask(data, ToInt(parts[0]).value_or(0));
            if (!subTask || parts.size() > 2) return Refusal("This sub-task does not exist.", 404);
            // Tested before the two actions split, so a closed work order refuses a change of
            // state as well as an edit.
            if (jobvane->Detail["Status"] == 4) return Refusal(ClosedMessage);
            if (parts.size() == 2) {
                // Completing and reopening go through the same branch. Setting the state that the
                // sub-task already has is accepted and changes nothing.
                const auto state = ToInt(parts[1]);
                if (!state || (*state != 1 && *state != 2)) return Refusal("The sub-task state is not valid.");
                (*subTask)["State"] = *state;
                return JsonText(*state == 2 ? "Sub-task completed." : "Sub-task reopened.");
            }
            // An edit replaces description and unit together, under the same rules as adding. A
            // body without a UnitId therefore removes the unit. The checks come before the first
            // write, so a refused edit leaves the sub-task as it was.
            const std::string description = Trimmed(Text(body, "Description"));
            if (description.empty()) return Refusal("Please enter a description of the sub-task.");
            if (description.size() > MaxSubTaskLength) return Refusal("The sub-task description is too long.");
            const int unitId = Number(body, "UnitId").value_or(0);
            const auto unitName = SubTaskUnit(data, *jobvane, unitId);
            if (!unitName) return Refusal("The unit does not belong to the work order's facility.");
            (*subTask)["Description"] = description;
            (*subTask)["UnitId"] = unitId;
            (*subTask)["UnitName"] = unitName->empty() ? json(nullptr) : json(*unitName);
            return JsonText("Sub-task saved.");
        });
    });
    server.OnPrefix("DELETE", S::SubTaskPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::SubTaskPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            auto [jobvane, subTask] = FindSubTask(data, id.value_or(0));
            if (!subTask) return Refusal("This sub-task does not exist.", 404);
            if (jobvane->Detail["Status"] == 4) return Refusal(ClosedMessage);
            auto& list = jobvane->SubTasks;
            // The item is found by its address, as the pointer from FindSubTask already names the
            // exact element. The comparison stays right while remove_if moves later items down,
            // because it looks at each place once, before anything is moved out of it.
            list.erase(std::remove_if(list.begin(), list.end(), [&](const json& item) { return &item == subTask; }),
                       list.end());
            return JsonText("Sub-task deleted.");
        });
    });

    // ---- Notes ----
    server.OnPrefix("GET", S::JobvaneNotePath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::JobvaneNotePath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            auto [jobvane, note] = FindNote(data, id.value_or(0));
            if (!note) return Refusal("This note does not exist.", 404);
            // A reference into the stored note, used at once for the answer. A note that was never
            // edited has null here, and LastUpdated then falls back to the time of creation.
            const json& modified = (*note)["ModifiedOn"];
            return JsonOf({{"Id", (*note)["Id"]},
                           {"Text", (*note)["Text"]},
                           {"CreatedOn", (*note)["CreatedOn"]},
                           {"ModifiedOn", modified},
                           {"LastUpdated", modified.is_null() ? (*note)["CreatedOn"] : modified}});
        });
    });
    server.OnPrefix("GET", S::JobvaneNotesPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::JobvaneNotesPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            const SampleJobvane* jobvane = id ? data.Jobvane(*id) : nullptr;
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            json rows = json::array();
            // Notes are stored oldest first and read backwards, so the answer starts with the
            // newest. The row is a copy: taking ModifiedOn out of it leaves the stored note
            // complete for the handler that reads one note.
            for (auto it = jobvane->Notes.rbegin(); it != jobvane->Notes.rend(); ++it) {
                json row = *it;
                row.erase("ModifiedOn");
                rows.push_back(row);
            }
            return JsonOf(rows);
        });
    });
    server.On("POST", S::AddNotePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            SampleJobvane* jobvane = data.Jobvane(Number(body, S::AddedNoteJobvaneKey).value_or(0));
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            const std::string text = Trimmed(Text(body, S::NoteTextKey));
            if (text.empty()) return Refusal("Please enter a note.");
            if (text.size() > MaxNoteLength) return Refusal("The note is too long.");
            // Read once, so that CreatedOn and SpareDate hold the same moment.
            const QDateTime now = QDateTime::currentDateTimeUtc();
            const int id = data.NextNoteId++;
            json note = {{"Id", id},
                         {"Text", text},
                         {"CreatedBy", data.NameOf(user.Id)},
                         {"CreatedOn", Iso(now)},
                         {"SpareDate", Iso(now)},
                         {"ModifiedOn", nullptr}};
            // The list must stay in the order of adding. The list answer reads it backwards, and
            // the edit handler takes the last element to be the newest note. LatestNote is renewed
            // right after, or the detail would still show the previous note.
            jobvane->Notes.push_back(note);
            jobvane->Detail["LatestNote"] = NoteSummaryOf(note);
            // One change per note: the field, an empty old value, the new text and the sentence to
            // show. The answer is the new id as text.
            data.AddLog(*jobvane, data.NameOf(user.Id),
                        {{{"Field1", "Note"},
                          {"Field2", ""},
                          {"Field3", text},
                          {"ChangeText", "Note added: <i>" + text + "</i>"}}},
                        "");
            return JsonText(std::to_string(id));
        });
    });
    server.On("POST", S::EditNotePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            auto [jobvane, note] = FindNote(data, Number(body, S::NoteIdKey).value_or(0));
            if (!note) return Refusal("This note does not exist.", 404);
            // The note is found by its own id, so the work order named in the body is a second
            // condition. If the two disagree, nothing is changed.
            if (jobvane->Detail["Id"] != Number(body, S::EditedNoteJobvaneKey).value_or(0))
                return Refusal("The note does not belong to this work order.");
            const std::string text = Trimmed(Text(body, S::NoteTextKey));
            if (text.empty()) return Refusal("Please enter a note.");
            if (text.size() > MaxNoteLength) return Refusal("The note is too long.");
            // A copy of the old text, taken before the note is overwritten through the pointer;
            // the log entry below needs both versions.
            const std::string before = (*note)["Text"];
            (*note)["Text"] = text;
            (*note)["ModifiedOn"] = Iso(QDateTime::currentDateTimeUtc());
            // LatestNote describes the last note of the list. An edit of an older note must not
            // replace it, hence the comparison of addresses.
            if (&jobvane->Notes.back() == note) jobvane->Detail["LatestNote"] = NoteSummaryOf(*note);
            data.AddLog(*jobvane, data.NameOf(user.Id),
                        {{{"Field1", "Note"},
                          {"Field2", before},
                          {"Field3", text},
                          {"ChangeText", "Note changed from <i>" + before + "</i> to <i>" + text + "</i>"}}},
                        "");
            return JsonText("Note saved.");
        });
    });

    // ---- Status and priority (a reopen is a change to status 1) ----
    server.On("POST", S::StatusPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            SampleJobvane* jobvane = data.Jobvane(Number(body, "JobvaneId").value_or(0));
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            const int status = Number(body, "Status").value_or(0);
            const int before = jobvane->Detail["Status"].get<int>();
            // The order of these checks decides the message. From status 4, a request for 4 is
            // told that the status is already set, a request for 2 that a closed work order can
            // only be reopened, and a request for 1 passes. The last check stops work orders whose
            // stored status lies outside 1 to 4, such as the seeded ones with status 5, before
            // that number is used as an index.
            if (status < 1 || status > 4) return Refusal("The status is not valid.");
            if (status == before) return Refusal("The work order already has this status.");
            if (before == 4 && status != 1) return Refusal("A closed work order can only be reopened.");
            if (before < 1 || before > 4) return Refusal("The status of this work order cannot be changed.");
            jobvane->Detail["Status"] = status;
            // ClosedOn goes with status 4: it is set on entering and cleared on leaving. The list
            // answer shows it, so a reopened work order must not keep the old time.
            if (status == 4) jobvane->ClosedOn = QDateTime::currentDateTimeUtc();
            if (before == 4) jobvane->ClosedOn.reset();
            data.AddLog(*jobvane, data.NameOf(user.Id), {StatusChangeOf(before, status)}, "");
            // The log above takes the status names, while the activity takes the codes. Both are
            // looked up with numbers that were checked to be 1 to 4.
            ActivityFacts facts = ChangeFacts(data, *jobvane, user, 2);
            static const char* const codes[] = {"", S::StatusCode1, S::StatusCode2, S::StatusCode3, S::StatusCode4};
            facts.OldValue = codes[before];
            facts.NewValue = codes[status];
            data.AddActivity(ActivityOf(facts));
            return JsonText(before == 4 ? "Work order reopened." : "Status changed.");
        });
    });
    server.On("POST", S::PriorityPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            SampleJobvane* jobvane = data.Jobvane(Number(body, "JobvaneId").value_or(0));
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            const int priority = Number(body, "Priority").value_or(0);
            const int before = jobvane->Detail["Priority"].get<int>();
            // A number outside 1 to 3 is refused first, even for a closed work order; a missing
            // priority counts as 0 and ends here too.
            if (priority < 1 || priority > 3) return Refusal("The priority is not valid.");
            if (jobvane->Detail["Status"] == 4) return Refusal(ClosedMessage);
            if (priority == before) return Refusal("The work order already has this priority.");
            jobvane->Detail["Priority"] = priority;
            data.AddLog(*jobvane, data.NameOf(user.Id), {PriorityChangeOf(before, priority)}, "");
            ActivityFacts facts = ChangeFacts(data, *jobvane, user, 3);
            facts.OldValue = before >= 1 && before <= 3 ? json(PriorityName(before)) : json(nullptr);
            facts.NewValue = PriorityName(priority);
            data.AddActivity(ActivityOf(facts));
            return JsonText("Priority changed.");
        });
    });

    // ---- Photos ----
    server.On("POST", S::PhotoUploadPath, [this](const RecordedRequest& r) {
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // This upload belongs to no work order yet. The client gets the name back and sends it
            // in the Photos of a create or update request, where the name is looked up among the
            // stored files.
            const MultipartPart* image = ImagePart(r);
            if (!image) return Refusal("No photo was received.");
            return JsonOf(StorePhoto(data, r, *image));
        });
    });
    server.OnPrefix("POST", S::JobvanePhotoPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::JobvanePhotoPath));
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            SampleJobvane* jobvane = id ? data.Jobvane(*id) : nullptr;
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            const MultipartPart* image = ImagePart(r);
            if (!image) return Refusal("No photo was received.");
            json result = StorePhoto(data, r, *image);
            const std::string name = result["Name"];
            // Address stays empty in the stored entry, because it depends on the host of each
            // request and is filled in when the detail is read. The answer to this upload carries
            // the full address from StorePhoto.
            jobvane->Detail["Photos"].push_back(
                {{"Id", result["Id"]}, {"Name", name}, {"Path", std::string(PhotoFolder) + name}, {"Address", ""}});
            data.AddLog(*jobvane, data.NameOf(user.Id),
                        {{{"Field1", "Photo"},
                          {"Field2", ""},
                          {"Field3", name},
                          {"ChangeText", "Photo <b>" + name + "</b> added"}}},
                        "");
            return JsonOf(result);
        });
    });
    // Removes a photo by its name from every work order and from the files.
    server.OnPrefix("POST", S::PostTextPath, [this](const RecordedRequest& r) {
        const std::string name = Tail(r, S::PostTextPath);
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // The lookup runs on the combined name, and its result is used only after the name has
            // been checked. A name with a slash is refused, so this handler reaches just the files
            // directly under the photo folder.
            const auto file = data.Files.find(std::string(PhotoFolder) + name);
            if (name.empty() || name.find('/') != std::string::npos || file == data.Files.end())
                return Refusal("No photo has this name.", 404);
            for (auto& [id, jobvane] : data.Jobvanes) {
                // Erasing from a json array makes the old iterator invalid, so the loop goes on
                // from the one that erase returns and steps forward by itself only when nothing
                // was removed. That way two entries with the same name, one after the other, both
                // go.
                auto& photos = jobvane.Detail["Photos"];
                for (auto it = photos.begin(); it != photos.end();)
                    it = (*it)["Name"] == name ? photos.erase(it) : it + 1;
            }
            data.Files.erase(file);
            return JsonText("Photo removed.");
        });
    });
    // The address of a photo by its name.
    server.OnPrefix("GET", S::GetTextPath, [this](const RecordedRequest& r) {
        const std::string name = Tail(r, S::GetTextPath);
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            if (name.empty() || name.find('/') != std::string::npos ||
                !data.Files.count(std::string(PhotoFolder) + name))
                return Refusal("No photo has this name.", 404);
            return JsonText(data.FileAddress(r, std::string(PhotoFolder) + name));
        });
    });
    // The stored files (photos, pictures, attachments) are read without a token, as from a file host.
    server.OnPrefix("GET", FilesPrefix, [this](const RecordedRequest& r) {
        const std::string name = Tail(r, FilesPrefix);
        // This handler does not go through Guarded, so it takes the lock itself before it touches
        // Data_. The bytes are copied into the response while the lock is held, so a later removal
        // of the file cannot affect the answer.
        std::lock_guard lock(Mutex_);
        const auto file = Data_->Files.find(name);
        if (file == Data_->Files.end()) return Response::Text("", 404);
        Response response;
        response.Body = file->second.Bytes;
        response.ContentType = file->second.ContentType;
        return response;
    });

    // ---- What the e-mail form reads ----
    server.OnPrefix("GET", S::ReportIssuePath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::ReportIssuePath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            const SampleJobvane* jobvane = id ? data.Jobvane(*id) : nullptr;
            if (!jobvane) return Refusal("This work order does not exist.", 404);
            // Reading a const json by key needs the key to exist. NewDetail creates the members
            // used here, with null where a part is not set, so an optional part is passed on as
            // null.
            const json& d = jobvane->Detail;
            return JsonOf({{"SpareNumber1", d["Id"]},
                           {"SpareOptionalNumber", d["UnitId"]},
                           {"SpareText1", d["Title"]},
                           {"FacilityId", d["FacilityId"]},
                           {"SpareText2", d["FacilityName"]},
                           {"SpareNumber2", d["Status"]},
                           {"SpareText3", d["AssigneeName"]},
                           {"SpareText4", d["CreatedBy"]},
                           {"SpareNumber3", d["Priority"]},
                           {"SpareNumber4", 0},
                           {"SpareAmount", nullptr}});
        });
    });
    server.OnPrefix("GET", S::DefaultRecipientPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::DefaultRecipientPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            const SampleFacility* facility = id ? data.Facility(*id) : nullptr;
            if (!facility) return Refusal("This facility does not exist.", 404);
            const SampleUser* user = data.User(facility->DefaultRecipientId);
            return JsonOf({{"Email", user->Email}, {"Name", user->FirstName + " " + user->LastName}});
        });
    });
}

} // namespace Jobvane::Standin

#pragma once
// The in-memory state of the sample organisation, shared by the route files of SampleBackend. Every
// read and change happens under SampleBackend's one mutex. Records that the app reads are kept as
// JSON objects whose member names are the records' member names, so what a route answers is what
// the state holds.
#include "standin/lib/SampleBackend.h"
#include "standin/lib/StandinServer.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Jobvane::Standin::Sample {

using json = nlohmann::ordered_json;

// ---- Fixed texts of the sample ------------------------------------------------------------
// Every facility has one unit that stands for the facility as a whole; the app hides it.
inline constexpr const char* PlaceholderUnitName = "Entire facility";
inline constexpr const char* FilesPrefix = "files/";
inline constexpr const char* PhotoFolder = "photos/";
inline constexpr const char* ProfileFolder = "profiles/";
inline constexpr const char* AttachmentFolder = "attachments/";
inline constexpr const char* OrganizationName = "Northwind Property Services";

// The type texts of in-app notifications, indexed by their numbers. 0-2, 5-14 and 18-21 point at
// a work order, 15 at a directory entry; 3, 4, 16 and 17 point at nothing the app opens.
inline constexpr const char* NotificationTypes[] = {
    "JobvaneCreated",  "JobvaneAssigned",    "JobvaneUpdated",   "PasswordChanged",
    "ProfileUpdated",  "StatusChanged",      "PriorityChanged",  "NoteAdded",
    "NoteEdited",      "SubTaskAdded",       "SubTaskCompleted", "PhotoAdded",
    "JobvaneReopened", "JobvaneClosed",      "DueDateReminder",  "DirectoryEntryExpiring",
    "AccountNotice",   "SystemAnnouncement", "FollowUpAssigned", "WatcherAdded",
    "ReadReceipt",     "RecurrenceCreated"};
inline constexpr int NotificationTypeCount = 22;

// The texts of activity entries: what an entry is about, what happened, and which change.
inline constexpr const char* ActivityEntityTypes[] = {"Jobvane", "DirectoryEntry"};
inline constexpr const char* ActivityActions[] = {"Created", "Updated", "Deleted"};
// Kinds 0-8 change a work order, 9-14 a directory entry.
inline constexpr const char* ActivityChangeKinds[] = {
    "Assignee",   "Description", "Status",      "Priority", "DueDate",  "Photo",      "Unit",      "Facility",
    "Recurrence", "Name",        "PhoneNumber", "Email",    "Location", "Expiration", "VendorType"};
// Actor types of entries that no person made.
inline constexpr const char* ActorlessContexts[] = {"System", "Scheduler", "Integration"};
inline constexpr const char* PersonContext = "User";
// An action the activity log does not show when it carries no values.
inline constexpr const char* ViewedAction = "Viewed";

// ---- Records of the state -----------------------------------------------------------------
struct StoredFile {
    std::string ContentType;
    std::string Bytes;
};

struct SampleFacility {
    int Id = 0;
    std::string Name;
    std::string Address;
    std::vector<std::string> UserIds; // who works there
    std::string DefaultRecipientId;
};

struct SampleUnit {
    int Id = 0;
    int FacilityId = 0;
    std::string Name;
};

struct SampleJobvane {
    json Detail; // a JobvaneDetail
    std::optional<QDateTime> ClosedOn;
    std::vector<json> SubTasks; // SubTask
    std::vector<json> Notes;    // JobvaneNoteRow plus ModifiedOn
    std::vector<json> Log;      // JobvaneLogRecord, oldest first
    // Each user's notification settings of this work order (JobvaneNotificationSettings).
    std::map<std::string, json> Settings;
};

struct SampleData {
    QDateTime Now;
    std::mt19937 Random{20240611};
    std::vector<SampleUser> Users;
    std::vector<SampleFacility> Facilities;
    std::vector<SampleUnit> Units;
    std::vector<json> Categories; // Category
    std::vector<json> VendorTypes;
    std::vector<json> TimeZones;
    std::map<int, SampleJobvane> Jobvanes;
    std::map<std::string, std::vector<json>> Notifications; // by user id, newest first
    std::vector<json> Directory;                            // DirectoryEntryDetail plus row members
    // Entries removed from the directory before the sample begins (Id and Name): the activity log
    // names them, the directory lists them no more.
    std::vector<json> RemovedEntries;
    std::map<int, std::vector<json>> EntryNotes;            // by entry id
    std::vector<json> Activities;                           // newest first
    std::map<std::string, StoredFile> Files;                // by name below FilesPrefix
    std::map<std::string, std::string> ProfileImages;       // user id -> file name
    std::vector<std::string> SentEmails;
    bool RefuseNextNotificationDelete = false;
    int NextJobvaneId = 0;
    int NextSubTaskId = 90001;
    int NextNoteId = 70001;
    int NextPhotoId = 60001;
    int NextEntryNoteId = 80001;

    const SampleUser* User(const std::string& id) const;
    std::string NameOf(const std::string& userId) const; // empty when nobody has the id
    const SampleFacility* Facility(int id) const;
    const SampleUnit* Unit(int id) const;
    const json* Category(int id) const;
    json* Entry(int id);
    SampleJobvane* Jobvane(int id);
    // A stored file's absolute address as the request's host reaches this server.
    std::string FileAddress(const RecordedRequest& request, const std::string& name) const;
    // Appends a change-log record and moves the detail's latest record along.
    void AddLog(SampleJobvane& jobvane, const std::string& by, std::vector<json> changes,
                const std::string& description);
    void AddActivity(json entry);
};

// ---- Helpers shared by the route files ----------------------------------------------------
std::string Iso(const QDateTime& value);        // UTC, "yyyy-MM-ddTHH:mm:ss"
json ParseBody(const RecordedRequest& request); // a discarded value when the body is no JSON
std::string Text(const json& body, const char* key);
std::optional<int> Number(const json& body, const char* key); // a number or a decimal text
std::optional<int> ToInt(const std::string& text);
std::string Tail(const RecordedRequest& request, const char* prefix); // decoded rest of the path
std::vector<std::string> Split(const std::string& text, char separator);
std::vector<std::string> QueryValues(const std::string& query, const std::string& key);
std::string Lower(std::string text);
bool Contains(const std::string& haystack, const std::string& lowerNeedle);
Response JsonOf(const json& value);
Response JsonText(const std::string& text);
Response Refusal(const std::string& message, int status = 400);
std::string ColourSpan(const std::string& text, const char* colour);

// One activity entry. Values and their ids may be null; a null actor id is an entry nobody made.
struct ActivityFacts {
    QDateTime On;
    int EntityType = 0; // index into ActivityEntityTypes
    std::string Action; // one of ActivityActions, or another text
    int Kind = -1;      // index into ActivityChangeKinds; -1 for none
    std::string EntityId;
    std::string EntityName;
    std::string ActorId; // empty: no actor
    std::string ActorName;
    std::string Context = PersonContext;
    json OldValueId = nullptr;
    json OldValue = nullptr;
    json NewValueId = nullptr;
    json NewValue = nullptr;
};
json ActivityOf(const ActivityFacts& facts);

// ---- Seeding ------------------------------------------------------------------------------
void SeedLookups(SampleData& data);
void SeedFiles(SampleData& data);
void SeedJobvanes(SampleData& data);
void SeedDirectory(SampleData& data);
void SeedPeople(SampleData& data); // notifications and activities, after the work orders and directory

} // namespace Jobvane::Standin::Sample

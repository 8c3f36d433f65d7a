// The in-app notifications of the sample's users and the organisation's activity log.
#include "core/CoreSettings.h"
#include "standin/lib/SampleBackend.h"
#include "standin/lib/SampleData.h"

#include <algorithm>

namespace Jobvane::Standin {

namespace S = Core::Settings;
using namespace Sample;

namespace {

bool OpensJobvane(int type) { return type <= 2 || (type >= 5 && type <= 14) || type >= 18; }

std::string Quoted(const json& detail) {
    return "#" + std::to_string(detail["Id"].get<int>()) + " \"" + detail["Title"].get<std::string>() + "\"";
}

// The text of a notification of the given type about a work order or a directory entry.
std::string NotificationText(int type, const SampleData& data, const json& detail, const json* entry,
                             const std::string& actor) {
    const std::string who = data.NameOf(actor);
    switch (type) {
    case 0:
        return who + " created work order " + Quoted(detail) + ".";
    case 1:
        return who + " assigned you work order " + Quoted(detail) + ".";
    case 2:
        return who + " updated work order " + Quoted(detail) + ".";
    case 3:
        return "Your password was changed. If this was not you, contact your administrator.";
    case 4:
        return "Your profile was updated.";
    case 5:
        return who + " changed the status of " + Quoted(detail) + ".";
    case 6:
        return who + " changed the priority of " + Quoted(detail) + ".";
    case 7:
        return who + " added a note to " + Quoted(detail) + ".";
    case 8:
        return who + " edited a note on " + Quoted(detail) + ".";
    case 9:
        return who + " added a sub-task to " + Quoted(detail) + ".";
    case 10:
        return who + " completed a sub-task of " + Quoted(detail) + ".";
    case 11:
        return who + " added a photo to " + Quoted(detail) + ".";
    case 12:
        return who + " reopened work order " + Quoted(detail) + ".";
    case 13:
        return who + " closed work order " + Quoted(detail) + ".";
    case 14:
        return "Work order " + Quoted(detail) + " is due tomorrow.";
    case 15:
        return "The insurance of " + (*entry)["Name"].get<std::string>() + " expires soon.";
    case 16:
        return "Your account will be moved to the new sign-in service next week.";
    case 17:
        return "Scheduled maintenance of Jobvane on Sunday from 2:00 to 4:00 am.";
    case 18:
        return who + " made you the follow-up assignee of " + Quoted(detail) + ".";
    case 19:
        return who + " added you as a watcher of " + Quoted(detail) + ".";
    case 20:
        return who + " read work order " + Quoted(detail) + ".";
    default:
        return "A new occurrence of recurring work order " + Quoted(detail) + " was created.";
    }
}

void SeedNotifications(SampleData& data) {
    std::vector<int> jobvaneIds;
    for (const auto& [id, jobvane] : data.Jobvanes)
        jobvaneIds.push_back(id);
    const int expiring[] = {SampleBackend::VendorEntryId, SampleBackend::VendorEntryId + 2,
                            SampleBackend::VendorEntryId + 6};
    int number = 7001;
    for (const auto& user : data.Users) {
        const bool signedIn = user.Id == SampleBackend::SignedInUserId;
        const int count = signedIn ? 48 : 8;
        std::vector<json> list;
        for (int i = 0; i < count; ++i) {
            // Every type at least twice for the first account; the newest is a work-order one.
            const int type = (i * 5 + (i / NotificationTypeCount)) % NotificationTypeCount;
            const json& detail =
                data.Jobvanes.at(jobvaneIds[static_cast<size_t>((i * 7 + 3) % jobvaneIds.size())]).Detail;
            const json* entry = data.Entry(expiring[i % 3]);
            const std::string actor = data.Users[static_cast<size_t>((i + 3) % data.Users.size())].Id;
            json target = nullptr;
            if (OpensJobvane(type)) target = std::to_string(detail["Id"].get<int>());
            if (type == 15) target = std::to_string((*entry)["Id"].get<int>());
            const QDateTime on = data.Now.addSecs(-static_cast<qint64>(i) * 9 * 3600 - (i % 4) * 600 - 120);
            list.push_back({{"Id", std::to_string(number++)},
                            {"Type", NotificationTypes[type]},
                            {"TargetId", target},
                            {"CreatedOn", Iso(on)},
                            {"Description", NotificationText(type, data, detail, entry, actor)},
                            {"SpareText", nullptr},
                            {"IsRead", i >= 14 && i % 3 != 0}});
        }
        data.Notifications[user.Id] = list;
    }
}

// ---- Activities ----

struct Actor {
    std::string Id;
    std::string Name;
};

void SeedActivities(SampleData& data) {
    const QDateTime now = data.Now;
    std::vector<const SampleJobvane*> jobvanes;
    for (const auto& [id, jobvane] : data.Jobvanes)
        jobvanes.push_back(&jobvane);
    auto jobvaneAt = [&](int i) -> const json& {
        return jobvanes[static_cast<size_t>((i * 5 + 1) % jobvanes.size())]->Detail;
    };
    auto entryAt = [&](int i) -> const json& {
        return data.Directory[static_cast<size_t>((i * 3) % data.Directory.size())];
    };
    auto person = [&](int i) {
        const SampleUser& user = data.Users[static_cast<size_t>(i % data.Users.size())];
        return Actor{user.Id, user.FirstName + " " + user.LastName};
    };
    static const char* const statusCodes[] = {S::StatusCode1, S::StatusCode2, S::StatusCode3, S::StatusCode4};
    static const char* const priorities[] = {S::PriorityName1, S::PriorityName2, S::PriorityName3};

    std::vector<json> entries;
    const int total = 72;
    for (int i = 0; i < total; ++i) {
        ActivityFacts facts;
        // Eight today (the first a few minutes ago), then about eight a day going back.
        facts.On = i < 8 ? now.addSecs(-static_cast<qint64>(i) * 47 * 60 - 180)
                         : now.addDays(-(1 + (i - 8) / 8)).addSecs(-static_cast<qint64>((i - 8) % 8) * 2 * 3600);
        const Actor actor = person(i);
        facts.ActorId = actor.Id;
        facts.ActorName = actor.Name;
        // Every fifth entry that no person made: the scheduler, the system or an integration.
        if (i % 5 == 4) {
            facts.ActorId.clear();
            facts.ActorName = i % 10 == 4 ? "" : "Jobvane";
            facts.Context = ActorlessContexts[(i / 5) % 3];
        }
        const int pattern = i % 24;
        if (pattern < 15) {
            const int kind = pattern;
            facts.Action = ActivityActions[1];
            facts.Kind = kind;
            if (kind <= 8) {
                const json& d = jobvaneAt(i);
                facts.EntityType = 0;
                facts.EntityId = std::to_string(d["Id"].get<int>());
                facts.EntityName = d["Title"];
                switch (kind) {
                case 0: { // assignee: people on both sides; every third one from or to nobody
                    const Actor from = person(i + 1), to = person(i + 2);
                    if (i % 3 != 2) facts.OldValueId = from.Id, facts.OldValue = from.Name;
                    if (i % 3 != 1) facts.NewValueId = to.Id, facts.NewValue = to.Name;
                    break;
                }
                case 1:
                    facts.OldValue = "Tenant reports a drip.";
                    facts.NewValue = d["Description"];
                    break;
                case 2:
                    facts.OldValue = statusCodes[i % 4];
                    facts.NewValue = statusCodes[(i + 1) % 4];
                    break;
                case 3:
                    facts.OldValue = priorities[i % 3];
                    facts.NewValue = priorities[(i + 1) % 3];
                    break;
                case 4: // due date: set, moved, or removed
                    if (i % 3 != 0) facts.OldValue = Iso(now.addDays(2)).substr(0, 10);
                    if (i % 3 != 1) facts.NewValue = Iso(now.addDays(5)).substr(0, 10);
                    break;
                case 5:
                    facts.NewValue = "photo-" + std::to_string(60100 + i) + ".jpg";
                    break;
                case 6:
                    facts.OldValue = "Lobby";
                    facts.NewValue = d["UnitName"].is_string() ? d["UnitName"] : json("Roof");
                    break;
                case 7:
                    facts.OldValue = "Maple Street Office Park";
                    facts.NewValue = d["FacilityName"];
                    break;
                default:
                    facts.OldValue = "Every week on Monday";
                    facts.NewValue = "Every 2 weeks on Monday and Thursday";
                    break;
                }
            } else {
                const json& e = entryAt(i);
                facts.EntityType = 1;
                facts.EntityId = std::to_string(e["Id"].get<int>());
                facts.EntityName = e["Name"];
                switch (kind) {
                case 9:
                    facts.OldValue = e["Name"].get<std::string>() + " Inc.";
                    facts.NewValue = e["Name"];
                    break;
                case 10:
                    facts.OldValue = "(206) 555-0000";
                    facts.NewValue = e["PhoneNumber"];
                    break;
                case 11:
                    facts.OldValue = "office@example.com";
                    facts.NewValue = e["Email"];
                    break;
                case 12:
                    facts.OldValue = "PO Box 118";
                    facts.NewValue = e["Location"];
                    break;
                case 13:
                    if (i % 3 != 0) facts.OldValue = Iso(now.addDays(-10)).substr(0, 10);
                    if (i % 3 != 1) facts.NewValue = Iso(now.addDays(355)).substr(0, 10);
                    break;
                default:
                    facts.OldValue = "General Contractor";
                    facts.NewValue = e["TypeName"].is_string() ? e["TypeName"] : json("Plumber");
                    break;
                }
            }
        } else if (pattern < 18) { // created: work orders and directory entries
            facts.Action = ActivityActions[0];
            facts.EntityType = pattern == 17 ? 1 : 0;
            if (facts.EntityType == 0) {
                const json& d = jobvaneAt(i);
                facts.EntityId = std::to_string(d["Id"].get<int>());
                facts.EntityName = d["Title"];
            } else {
                const json& e = entryAt(i);
                facts.EntityId = std::to_string(e["Id"].get<int>());
                facts.EntityName = e["Name"];
            }
        } else if (pattern < 20) { // a directory entry removed
            const json& e = entryAt(i + 1);
            facts.Action = ActivityActions[2];
            facts.EntityType = 1;
            facts.EntityId = std::to_string(e["Id"].get<int>());
            facts.EntityName = e["Name"];
        } else { // looked at, without values: the activity log leaves these out
            const json& d = jobvaneAt(i);
            facts.Action = ViewedAction;
            facts.EntityType = pattern == 23 ? 1 : 0;
            facts.EntityId = std::to_string(d["Id"].get<int>());
            facts.EntityName = d["Title"];
        }
        entries.push_back(ActivityOf(facts));
    }
    data.Activities = entries;
}

} // namespace

namespace Sample {

json ActivityOf(const ActivityFacts& facts) {
    return {{"SpareText1", nullptr},
            {"SpareText2", nullptr},
            {"SpareNumber1", 0},
            {"Action", facts.Action},
            {"JobvaneId", facts.EntityId},
            {"UserName", facts.ActorName.empty() ? json(nullptr) : json(facts.ActorName)},
            {"UserId", facts.ActorId.empty() ? json(nullptr) : json(facts.ActorId)},
            {"Title", facts.EntityName},
            {"Context", facts.Context},
            {"CreatedOn", Iso(facts.On)},
            {"SpareText3", nullptr},
            {"SpareText4", nullptr},
            {"ActivityKind", facts.Kind >= 0 ? ActivityChangeKinds[facts.Kind] : ""},
            {"OldValueId", facts.OldValueId},
            {"OldValue", facts.OldValue},
            {"NewValueId", facts.NewValueId},
            {"NewValue", facts.NewValue},
            {"SpareNumber2", 0},
            {"EntityType", ActivityEntityTypes[facts.EntityType]},
            {"SpareValue", nullptr}};
}

void SeedPeople(SampleData& data) {
    SeedNotifications(data);
    SeedActivities(data);
}

} // namespace Sample

void SampleBackend::InstallPeople(StandinServer& server) {
    server.On("POST", S::NotificationListPath, [this](const RecordedRequest& r) {
        const json page = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            if (!page.is_object()) return Refusal("The notification request could not be read.");
            const int take = std::max(0, Number(page, S::PageSizeKey).value_or(0));
            const int offset = std::max(0, Number(page, S::NotificationOffsetKey).value_or(0));
            const auto& list = data.Notifications[user.Id];
            json items = json::array();
            for (size_t i = static_cast<size_t>(offset); i < list.size() && items.size() < static_cast<size_t>(take);
                 ++i)
                items.push_back(list[i]);
            return JsonOf(items);
        });
    });
    server.On("GET", S::UnreadCountPath, [this](const RecordedRequest& r) {
        return Guarded(r, [](SampleData& data, SampleUser& user) {
            const auto& list = data.Notifications[user.Id];
            return JsonText(std::to_string(
                std::count_if(list.begin(), list.end(), [](const json& item) { return !item["IsRead"].get<bool>(); })));
        });
    });
    server.On("GET", S::NotificationCountPath, [this](const RecordedRequest& r) {
        return Guarded(r, [](SampleData& data, SampleUser& user) {
            return JsonText(std::to_string(data.Notifications[user.Id].size()));
        });
    });
    server.OnPrefix("POST", S::MarkReadPath, [this](const RecordedRequest& r) {
        const std::string id = Tail(r, S::MarkReadPath);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            for (auto& item : data.Notifications[user.Id]) {
                if (item["Id"] != id) continue;
                item["IsRead"] = true;
                return JsonText("Marked as read.");
            }
            return Refusal("This notification does not exist.", 404);
        });
    });
    server.On("POST", S::MarkAllReadPath, [this](const RecordedRequest& r) {
        return Guarded(r, [](SampleData& data, SampleUser& user) {
            for (auto& item : data.Notifications[user.Id])
                item["IsRead"] = true;
            return JsonText("All notifications marked as read.");
        });
    });
    server.OnPrefix("POST", S::DeleteNotificationPath, [this](const RecordedRequest& r) {
        const std::string id = Tail(r, S::DeleteNotificationPath);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            if (data.RefuseNextNotificationDelete) {
                data.RefuseNextNotificationDelete = false;
                return Refusal("The notification could not be deleted.", 500);
            }
            auto& list = data.Notifications[user.Id];
            const auto it = std::find_if(list.begin(), list.end(), [&](const json& item) { return item["Id"] == id; });
            if (it == list.end()) return Refusal("This notification does not exist.", 404);
            list.erase(it);
            return JsonText("Notification deleted.");
        });
    });
    server.On("POST", S::ActivityListPath, [this](const RecordedRequest& r) {
        const json page = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            if (!page.is_object()) return Refusal("The activity request could not be read.");
            const int start = std::max(0, Number(page, S::ActivityOffsetKey).value_or(0));
            const int length = std::max(0, Number(page, S::ActivityPageSizeKey).value_or(0));
            json items = json::array();
            for (size_t i = static_cast<size_t>(start);
                 i < data.Activities.size() && items.size() < static_cast<size_t>(length); ++i)
                items.push_back(data.Activities[i]);
            return JsonOf(items);
        });
    });
    server.On("GET", S::ActivityCountPath, [this](const RecordedRequest& r) {
        return Guarded(
            r, [](SampleData& data, SampleUser&) { return Response::Json(std::to_string(data.Activities.size())); });
    });
}

} // namespace Jobvane::Standin

// The in-app notifications of the sample's users and the organisation's activity log.
#include "core/CoreSettings.h"
#include "standin/lib/SampleBackend.h"
#include "standin/lib/SampleData.h"

#include <algorithm>
#include <functional>

namespace Jobvane::Standin {

namespace S = Core::Settings;
using namespace Sample;

namespace {

// True for the types whose text in NotificationText quotes a work order: 0 to 2, 5 to 14 and from
// 18 on. Types 3, 4, 16 and 17 concern the account or the service, and 15 is about a directory
// entry. A new type has to be fitted in here as well as in the switch.
bool OpensJobvane(int type) { return type <= 2 || (type >= 5 && type <= 14) || type >= 18; }

// Id must be a number and Title a string, because get throws on another type. Id 12 with the title
// Leak becomes #12 "Leak".
std::string Quoted(const json& detail) {
    return "#" + std::to_string(detail["Id"].get<int>()) + " \"" + detail["Title"].get<std::string>() + "\"";
}

// The text of a notification of the given type about a work order or a directory entry.
std::string NotificationText(int type, const SampleData& data, const json& detail, const json* entry,
                             const std::string& actor) {
    const std::string who = data.NameOf(actor);
    // The case numbers are positions in NotificationTypes, since SeedNotifications uses the same
    // number for both; reordering that table would put texts under the wrong type. Whatever lies
    // above 20 falls to the default.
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
        // The one place that reads entry, so it may be null for the other types but not for 15.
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

// Needs the users, work orders, directory and Now to be filled already: the work order is picked
// with a modulo by their number, which must not be zero.
void SeedNotifications(SampleData& data) {
    // The ids are copied into a vector because the picks below go by position, which the keyed
    // collection doesn't offer.
    std::vector<int> jobvaneIds;
    for (const auto& [id, jobvane] : data.Jobvanes)
        jobvaneIds.push_back(id);
    // These entries must exist in the directory, because type 15 reads the name and id of the one
    // found.
    const int expiring[] = {SampleBackend::VendorEntryId, SampleBackend::VendorEntryId + 2,
                            SampleBackend::VendorEntryId + 6};
    // Runs on across the users instead of restarting, so a notification id is unique in the whole
    // sample and not just within one list.
    int number = 7001;
    for (const auto& user : data.Users) {
        const bool signedIn = user.Id == SampleBackend::SignedInUserId;
        const int count = signedIn ? 48 : 8;
        std::vector<json> list;
        // The step of 5 mixes the types instead of listing them in order, and the added quotient
        // shifts the sequence by one after each full round. For i = 0 the type is 0, which is what
        // makes the newest notification one about a work order.
        for (int i = 0; i < count; ++i) {
            // Every type at least twice for the first account; the newest is a work-order one.
            const int type = (i * 5 + (i / NotificationTypeCount)) % NotificationTypeCount;
            // Steps through the work orders by seven, starting from the fourth when there are that
            // many, and wraps at the end. Neighbouring notifications thus tend to speak of
            // different ones.
            const json& detail =
                data.Jobvanes.at(jobvaneIds[static_cast<size_t>((i * 7 + 3) % jobvaneIds.size())]).Detail;
            const json* entry = data.Entry(expiring[i % 3]);
            const std::string actor = data.Users[static_cast<size_t>((i + 3) % data.Users.size())].Id;
            // Stays null for the types that lead nowhere. Otherwise it holds the record's id as
            // text, although the records themselves keep it as a number.
            json target = nullptr;
            if (OpensJobvane(type)) target = std::to_string(detail["Id"].get<int>());
            if (type == 15) target = std::to_string((*entry)["Id"].get<int>());
            // Nine hours per step, up to 30 minutes more, and two minutes for all. So i = 0 was 2
            // minutes ago, i = 1 was 9 hours 12 minutes ago and i = 4 was 36 hours 2 minutes ago.
            // The extra minutes never outweigh a step, so the list is newest first without being
            // sorted, and paging relies on that.
            const QDateTime on = data.Now.addSecs(-static_cast<qint64>(i) * 9 * 3600 - (i % 4) * 600 - 120);
            // The first 14 are unread, and after them those whose index divides by 3. Of the 48
            // for the signed-in user that leaves 14 + 11 = 25 unread; the 8 of another user are
            // all unread.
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

// Every entry is made from the records it names: the work order, directory entry and people are
// those of the sample, as their own pages show them. A work order's creation is its creator at its
// creation time; a change to it is never older than it is and changes it to what it is now; a
// directory entry removed is one the directory no longer lists.
void SeedActivities(SampleData& data) {
    const QDateTime now = data.Now;
    // Work orders newest first.
    std::vector<const json*> jobvanes;
    // These point into data.Jobvanes and stay valid because nothing in this function adds or
    // removes work orders.
    for (const auto& [id, jobvane] : data.Jobvanes)
        jobvanes.push_back(&jobvane.Detail);
    // Compares the times as text, which matches their order in time as long as they share one ISO
    // format and time zone. Being stable, it leaves work orders of the same time in the order of
    // data.Jobvanes.
    std::stable_sort(jobvanes.begin(), jobvanes.end(), [](const json* a, const json* b) {
        return (*a)["CreatedOn"].get<std::string>() > (*b)["CreatedOn"].get<std::string>();
    });
    // From a place that moves with the entry, the first work order that existed by then and has what
    // the entry needs.
    auto jobvaneFor = [&](int i, const QDateTime& on, const std::function<bool(const json&)>& has) -> const json* {
        const std::string at = Iso(on);
        // Goes round the list once at most, starting at i * 5 + 1, and gives null if nothing fits.
        // With no work orders the body never runs, so the modulo by zero isn't reached.
        for (size_t k = 0; k < jobvanes.size(); ++k) {
            const json& d = *jobvanes[(static_cast<size_t>(i) * 5 + 1 + k) % jobvanes.size()];
            if (d["CreatedOn"].get<std::string>() <= at && has(d)) return &d;
        }
        return nullptr;
    };
    // Searches like jobvaneFor, but in steps of 3 and without a time check.
    auto entryFor = [&](int i, const std::function<bool(const json&)>& has) -> const json* {
        for (size_t k = 0; k < data.Directory.size(); ++k) {
            const json& e = data.Directory[(static_cast<size_t>(i) * 3 + k) % data.Directory.size()];
            if (has(e)) return &e;
        }
        return nullptr;
    };
    const auto any = [](const json&) { return true; };
    auto person = [&](int i) {
        const SampleUser& user = data.Users[static_cast<size_t>(i % data.Users.size())];
        return Actor{user.Id, data.NameOf(user.Id)};
    };
    // Turns null into an empty string, so the code below can treat "not set" and "empty" alike.
    auto text = [](const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); };
    static const char* const statusCodes[] = {S::StatusCode1, S::StatusCode2, S::StatusCode3, S::StatusCode4};
    static const char* const priorities[] = {S::PriorityName1, S::PriorityName2, S::PriorityName3};
    // Another of the same list than the one at the index, so that a change changes something.
    auto other = [](const char* const* names, int count, int index, int step) {
        // The distance added to the index runs from 1 to count - 1 and so never leads back to the
        // same name. With count 4, index 2 and step 5 it is 1 + 5 % 3 = 3, and (2 + 3) % 4 gives
        // index 1. The count must be at least 2.
        return names[(index + 1 + step % (count - 1)) % count];
    };

    std::vector<json> entries;
    // Both counters move forward only, so that a work order is created once and a directory entry
    // removed once in the log.
    size_t createdWorkOrders = 0, removedEntries = 0;
    // Three rounds of the 24 patterns, and an upper limit: an entry that finds no fitting record
    // is skipped, not replaced.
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
            // The person set above is taken out again. An empty id or name becomes null in
            // ActivityOf.
            facts.ActorId.clear();
            // The two forms alternate: i = 4 has no name and i = 9 has "Jobvane". The context
            // turns in threes independently of that, so i = 4, 9 and 14 use contexts 0, 1 and 2.
            facts.ActorName = i % 10 == 4 ? "" : "Jobvane";
            facts.Context = ActorlessContexts[(i / 5) % 3];
        }
        // EntityType is an index into ActivityEntityTypes, 0 here and 1 in onEntry. Both helpers
        // write to the facts of the current round.
        auto onJobvane = [&](const json& d) {
            facts.EntityType = 0;
            facts.EntityId = std::to_string(d["Id"].get<int>());
            facts.EntityName = d["Title"];
        };
        auto onEntry = [&](const json& e) {
            facts.EntityType = 1;
            facts.EntityId = std::to_string(e["Id"].get<int>());
            facts.EntityName = e["Name"];
        };
        const int pattern = i % 24;
        if (pattern < 9) { // a change to a work order, to what it is now
            facts.Action = ActivityActions[1];
            // The pattern doubles as the index into ActivityChangeKinds. The kinds table, the
            // needs below and the switch therefore have to keep the same order.
            facts.Kind = pattern;
            // One condition for each of the nine patterns, protecting what its case reads. Status
            // has to be 1 to 4 because case 2 uses it to index four codes, and Photos must not be
            // empty because case 5 calls back() on it.
            const std::function<bool(const json&)> needs[] = {
                any,
                [](const json& d) { return !d["Description"].get<std::string>().empty(); },
                [](const json& d) { return d["Status"].get<int>() >= 1 && d["Status"].get<int>() <= 4; },
                [](const json& d) { return d["Priority"].get<int>() >= 1 && d["Priority"].get<int>() <= 3; },
                any,
                [](const json& d) { return !d["Photos"].empty(); },
                [](const json& d) { return d["UnitName"].is_string(); },
                any,
                [](const json& d) { return d["IsRecurring"].get<bool>(); },
            };
            const json* found = jobvaneFor(i, facts.On, needs[pattern]);
            if (!found) continue;
            const json& d = *found;
            onJobvane(d);
            switch (pattern) {
            case 0: { // to the assignee it has now (or nobody), from someone else; every third from nobody
                const std::string to = text(d["AssigneeId"]);
                // Without an assignee the new value is left unset, which makes the entry a removal
                // of the assignment.
                if (!to.empty()) facts.NewValueId = to, facts.NewValue = data.NameOf(to);
                Actor from = person(i + 1);
                // Moves on to the next person, so that the assignee doesn't take over from
                // themself.
                if (from.Id == to) from = person(i + 2);
                if (i % 3 != 2) facts.OldValueId = from.Id, facts.OldValue = from.Name;
                break;
            }
            case 1:
                facts.OldValue = "Tenant reports a drip.";
                facts.NewValue = d["Description"];
                break;
            case 2: {
                // Status counts from 1 and the table from 0. For i = 2 and status 3 the index is
                // 2, so the new value is StatusCode3, and other gives index (2 + 1 + 2) % 4 = 1,
                // StatusCode2, as the old one.
                const int status = d["Status"].get<int>() - 1;
                facts.OldValue = other(statusCodes, 4, status, i);
                facts.NewValue = statusCodes[status];
                break;
            }
            case 3: {
                // Shifted like the status. For i = 3 and priority 1 the new value is PriorityName1
                // and the old one, at index (0 + 1 + 1) % 3 = 2, PriorityName3.
                const int priority = d["Priority"].get<int>() - 1;
                facts.OldValue = other(priorities, 3, priority, i);
                facts.NewValue = priorities[priority];
                break;
            }
            case 4: { // due date set, moved or removed
                if (i % 3 != 0) facts.OldValue = Iso(facts.On.addDays(2)).substr(0, 10);
                // The first ten characters of an ISO time are its date. A work order without a due
                // date leaves the new value unset, which reads as the date having been removed.
                if (d["DueDate"].is_string()) facts.NewValue = d["DueDate"].get<std::string>().substr(0, 10);
                break;
            }
            case 5:
                facts.NewValue = d["Photos"].back()["Name"];
                break;
            case 6:
                // Lobby is the usual old value, so a work order that is in the Lobby now needs a
                // different one.
                facts.OldValue = d["UnitName"] == "Lobby" ? "Roof" : "Lobby";
                facts.NewValue = d["UnitName"];
                break;
            case 7: {
                // There is no break, so the last facility with another name wins. With the seeded
                // facilities that is Northgate Distribution Center, or Oakwood Elementary School
                // for a work order at Northgate.
                for (const auto& facility : data.Facilities)
                    if (facility.Name != d["FacilityName"]) facts.OldValue = facility.Name;
                facts.NewValue = d["FacilityName"];
                break;
            }
            default:
                facts.OldValue = "Every week on Monday";
                facts.NewValue = "Every 2 weeks on Monday and Thursday";
                break;
            }
        } else if (pattern < 15) { // a change to a directory entry, to what it is now
            facts.Action = ActivityActions[1];
            facts.Kind = pattern;
            // Lines up with patterns 9 to 14 through pattern - 9, so pattern 11 looks at Email.
            // Changing the order means changing the cases below too.
            const char* const fields[] = {"Name", "PhoneNumber", "Email", "Location", "ExpirationDate", "TypeName"};
            const char* field = fields[pattern - 9];
            // Picks an entry whose field is filled, because the cases read it as the new value. An
            // expiration date has to be a string, since its case cuts the date out of it.
            const json* found = entryFor(i, [&](const json& e) {
                return pattern == 13 ? e["ExpirationDate"].is_string() : !text(e[field]).empty();
            });
            if (!found) continue;
            const json& e = *found;
            onEntry(e);
            switch (pattern) {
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
                facts.NewValue = e["ExpirationDate"].get<std::string>().substr(0, 10);
                break;
            default:
                // Chosen so that the old type differs from the present one.
                facts.OldValue = e["TypeName"] == "General Contractor" ? "Handyman" : "General Contractor";
                facts.NewValue = e["TypeName"];
                break;
            }
        } else if (pattern < 17) { // a work order created: by its creator, when it was created
            // Patterns 15 and 16 come up three times each, so at most the six newest work orders
            // get a creation entry, in the order sorted above.
            if (createdWorkOrders >= jobvanes.size()) continue;
            const json& d = *jobvanes[createdWorkOrders++];
            facts.Action = ActivityActions[0];
            onJobvane(d);
            // Replaces the time worked out from i by the work order's own. The setTimeSpec call
            // below marks the clock time read as UTC without shifting it, so the entry shows the
            // moment the work order shows.
            facts.On = QDateTime::fromString(QString::fromStdString(d["CreatedOn"].get<std::string>()), Qt::ISODate);
            facts.On.setTimeSpec(Qt::UTC);
            // The creator replaces whoever was chosen above. This matters for i = 39 and i = 64,
            // which had been made entries without a person, and it is why the context has to be
            // set back as well.
            facts.ActorId = d["CreatedById"];
            facts.ActorName = d["CreatedBy"];
            facts.Context = PersonContext;
        } else if (pattern < 18) { // a directory entry added
            const json* found = entryFor(i, any);
            if (!found) continue;
            facts.Action = ActivityActions[0];
            onEntry(*found);
        } else if (pattern < 20) { // a directory entry removed: one the directory no longer lists
            // Patterns 18 and 19 ask for up to six removed entries in all; once RemovedEntries is
            // used up, the rest are skipped.
            if (removedEntries >= data.RemovedEntries.size()) continue;
            facts.Action = ActivityActions[2];
            onEntry(data.RemovedEntries[removedEntries++]);
        } else { // looked at, without values: the activity log leaves these out
            facts.Action = ViewedAction;
            if (pattern == 23) {
                const json* found = entryFor(i, any);
                if (!found) continue;
                onEntry(*found);
            } else {
                const json* found = jobvaneFor(i, facts.On, any);
                if (!found) continue;
                onJobvane(*found);
            }
        }
        // Reached only when the pattern found its record, since the branches above leave with
        // continue otherwise.
        entries.push_back(ActivityOf(facts));
    }
    // Newest first, as the log is read.
    std::stable_sort(entries.begin(), entries.end(), [](const json& a, const json& b) {
        return a["CreatedOn"].get<std::string>() > b["CreatedOn"].get<std::string>();
    });
    // Replaces the earlier log. The handlers page through it by position, so the sorting above has
    // to be done before this.
    data.Activities = entries;
}

} // namespace

namespace Sample {

// Builds the entry in the shape the activity list sends. Empty actor texts become null, and a
// negative Kind gives an empty change kind, for entries that aren't changes. EntityType and a Kind
// from 0 on are used as indexes unchecked, so they must lie within their tables.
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

// Runs after the users, facilities, work orders, directory and removed entries are in place,
// because both steps build on them. The two don't read each other's results.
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
            // A missing page size counts as 0 and gives an empty page. Negative numbers are raised
            // to 0 because the conversion to size_t would turn them into huge ones.
            const int take = std::max(0, Number(page, S::PageSizeKey).value_or(0));
            const int offset = std::max(0, Number(page, S::NotificationOffsetKey).value_or(0));
            const auto& list = data.Notifications[user.Id];
            json items = json::array();
            // Stops at the end of the list or when the page is full. With 48 notifications, offset
            // 40 and size 20 give the last 8, and an offset of 48 or more gives an empty array.
            for (size_t i = static_cast<size_t>(offset); i < list.size() && items.size() < static_cast<size_t>(take);
                 ++i)
                items.push_back(list[i]);
            return JsonOf(items);
        });
    });
    server.On("GET", S::UnreadCountPath, [this](const RecordedRequest& r) {
        return Guarded(r, [](SampleData& data, SampleUser& user) {
            const auto& list = data.Notifications[user.Id];
            // Counted afresh on each call, so it follows the marking and deleting below without a
            // counter to keep in step. Right after seeding it is 25 for the signed-in user.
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
            // Searches the user's own list only, so an id from someone else's list is answered
            // with 404. Marking one that is already read succeeds and changes nothing.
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
            // A switch for one failure: it is cleared before the refusal, so the next delete goes
            // through. It is checked before the id is looked up, so even an unknown id uses it up,
            // and the list stays as it was.
            if (data.RefuseNextNotificationDelete) {
                data.RefuseNextNotificationDelete = false;
                return Refusal("The notification could not be deleted.", 500);
            }
            auto& list = data.Notifications[user.Id];
            const auto it = std::find_if(list.begin(), list.end(), [&](const json& item) { return item["Id"] == id; });
            // Has to come before erase, which must not be given the end iterator.
            if (it == list.end()) return Refusal("This notification does not exist.", 404);
            // Later notifications move up by one place, so a client that pages by offset has to
            // count the deletion: what was at 20 is now at 19.
            list.erase(it);
            return JsonText("Notification deleted.");
        });
    });
    server.On("POST", S::ActivityListPath, [this](const RecordedRequest& r) {
        const json page = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            if (!page.is_object()) return Refusal("The activity request could not be read.");
            // Offset and length have their own key names here, but missing and negative values are
            // treated as in the notification list.
            const int start = std::max(0, Number(page, S::ActivityOffsetKey).value_or(0));
            const int length = std::max(0, Number(page, S::ActivityPageSizeKey).value_or(0));
            json items = json::array();
            // Pages through the whole organisation's log, whoever asks. Viewed entries are not
            // filtered out, so a page may hold them.
            for (size_t i = static_cast<size_t>(start);
                 i < data.Activities.size() && items.size() < static_cast<size_t>(length); ++i)
                items.push_back(data.Activities[i]);
            return JsonOf(items);
        });
    });
    // The size of the same list that is paged above, viewed entries included, so offsets and count
    // agree.
    server.On("GET", S::ActivityCountPath, [this](const RecordedRequest& r) {
        return Guarded(
            r, [](SampleData& data, SampleUser&) { return Response::Json(std::to_string(data.Activities.size())); });
    });
}

} // namespace Jobvane::Standin

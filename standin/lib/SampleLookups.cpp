// The lookups of the sample organisation: facilities and their units and people, categories, the
// organisation's users and the list filter's people group, time zones and vendor types.
#include "core/CoreSettings.h"
#include "standin/lib/SampleBackend.h"
#include "standin/lib/SampleData.h"

#include <algorithm>
#include <set>

namespace Jobvane::Standin {

namespace S = Core::Settings;
using namespace Sample;

namespace {

// The fixed part of a path whose text ends with the query marker.
std::string WithoutQuery(const char* path) {
    // The path constants for the multi-facility lookups carry their query along, but a route is
    // registered by its path alone. A text such as "units?ids=" is cut to "units". Without a
    // question mark, find returns npos and substr keeps the whole text.
    const std::string text = path;
    return text.substr(0, text.find('?'));
}

// One user as the user lookups answer: read as an assignee and, from the facility address, as an
// e-mail recipient, so it carries the members of both.
json UserItem(const SampleUser& user) {
    return {{"UserId", user.Id},
            {"SpareValue", nullptr},
            {"FirstName", user.FirstName},
            {"LastName", user.LastName},
            {"SpareText1", user.Role},
            {"SpareText2", nullptr},
            {"SpareText3", nullptr},
            {"SpareText4", nullptr},
            {"SpareFlag", true},
            {"SpareText5", nullptr},
            {"SpareNumber", user.OrganizationId},
            {"SpareNumber1", 0},
            {"SpareText", nullptr},
            {"Name", user.FirstName + " " + user.LastName},
            {"Email", user.Email}};
}

// The walk goes over data.Users and uses the ids just for membership, so the answer keeps the
// order of data.Users and holds a person once, however the ids were gathered. An id that matches
// no user is dropped without an error.
json UsersOf(const SampleData& data, const std::set<std::string>& ids) {
    json users = json::array();
    for (const auto& user : data.Users)
        if (ids.count(user.Id)) users.push_back(UserItem(user));
    return users;
}

// The facility is left out of the item, so a caller that asks for several facilities gets one flat
// list of units.
json UnitItem(const SampleUnit& unit) { return {{"Id", unit.Id}, {"Name", unit.Name}}; }

// The organisation in a path must be the signed-in user's.
bool OwnOrganization(const std::string& text, const SampleUser& user) { return ToInt(text) == user.OrganizationId; }

} // namespace

namespace Sample {

// Appends to the lists in data without clearing them, so a second run on the same data would
// double the entries. The user ids in the facility rows have to match ids in data.Users, because
// UsersOf skips those it can't find.
void SeedLookups(SampleData& data) {
    struct FacilityRow {
        int Id;
        const char* Name;
        const char* Address;
        // Must hold at least one id: the seeding loop calls front() on it, which is undefined for
        // an empty vector.
        std::vector<std::string> Users;
        // The position in this list decides the unit's id, so a name inserted in the middle
        // renumbers the ones behind it. Keep a row below 99 names, because number 99 is taken by
        // the placeholder unit.
        std::vector<const char*> Units;
    };
    const std::vector<FacilityRow> facilities = {
        {11,
         "Harbor View Apartments",
         "1200 Harbor Blvd, Seattle, WA 98101",
         {"u-1001", "u-1002", "u-1003", "u-1007", "u-1009"},
         {"Lobby", "Unit 1A", "Unit 2B", "Unit 3C", "Parking Garage", "Roof"}},
        {12,
         "Maple Street Office Park",
         "48 Maple Street, Portland, OR 97205",
         {"u-1001", "u-1004", "u-1006", "u-1008"},
         {"Suite 100", "Suite 210", "Conference Center", "Server Room"}},
        {13,
         "Riverside Medical Center",
         "900 Riverside Drive, Boise, ID 83702",
         {"u-1001", "u-1003", "u-1004", "u-1005", "u-1010"},
         {"Emergency Wing", "Radiology", "Cafeteria", "Boiler Room", "Patient Room 214"}},
        {14,
         "Oakwood Elementary School",
         "3150 Oakwood Lane, Spokane, WA 99203",
         {"u-1002", "u-1005", "u-1007", "u-1008"},
         {"Gymnasium", "Classroom 12", "Library", "Kitchen"}},
        {15,
         "Northgate Distribution Center",
         "77 Industrial Parkway, Tacoma, WA 98421",
         {"u-1006", "u-1009", "u-1010"},
         {"Loading Dock", "Warehouse Aisle 7"}},
    };
    for (const auto& row : facilities) {
        // The first user listed also fills the facility's last member, so the order within a row
        // matters: facility 11 gets u-1001 there and facility 15 gets u-1006.
        data.Facilities.push_back({row.Id, row.Name, row.Address, row.Users, row.Users.front()});
        // Numbering restarts at 1 for each facility and is added to the facility id times 100.
        // Facility 11 therefore has Lobby as 1101 and Roof as 1106, and units of different
        // facilities can't share an id.
        int number = 1;
        for (const char* unit : row.Units)
            data.Units.push_back({row.Id * 100 + number++, row.Id, unit});
        // The placeholder takes the fixed number 99, for example 1199 for facility 11. It is
        // stored like a real unit, and the unit lookups below return it with the others because
        // they compare nothing but the facility.
        data.Units.push_back({row.Id * 100 + 99, row.Id, PlaceholderUnitName});
    }

    struct CategoryRow {
        int Id;
        const char* Name;
        int Kind;
        // Optional, so that a category without a deadline is told apart from one due in 0 days.
        std::optional<int> DueInDays;
        std::optional<int> DefaultPriority;
        bool HasType;
    };
    const std::vector<CategoryRow> categories = {
        {1, "Plumbing", 1, 3, std::nullopt, false},
        {2, "Electrical", 1, 2, 3, true},
        {3, "HVAC", 1, 5, 2, false},
        {4, "Cleaning", 2, std::nullopt, 1, false},
        {5, "Landscaping", 2, 14, std::nullopt, false},
        {6, "Pest Control", 1, 7, 2, true},
        {7, "General Repairs", 1, std::nullopt, std::nullopt, false},
        {8, "Appliances", 3, 10, std::nullopt, true},
        {9, "Preventive Maintenance", 4, 30, 1, false},
    };
    // Categories are kept as finished JSON and sent as they are. Both arms of the conditionals are
    // wrapped in json because they need a common type; Plumbing gets 3 for DueInDays and null for
    // DefaultPriority. A member added here belongs in the "Uncategorized" item of the category
    // lookup too.
    for (const auto& row : categories) {
        data.Categories.push_back(
            {{"Id", row.Id},
             {"Name", row.Name},
             {"IsSelected", false},
             {"Kind", row.Kind},
             {"DueInDays", row.DueInDays ? json(*row.DueInDays) : json(nullptr)},
             {"DefaultPriority", row.DefaultPriority ? json(*row.DefaultPriority) : json(nullptr)},
             {"HasType", row.HasType}});
    }

    // Listed from west to east, and the lookup answers in this order. The offsets are fixed texts
    // for standard time; nothing computes them or adjusts them for daylight saving.
    const std::vector<std::pair<const char*, const char*>> zones = {
        {"Hawaiian Standard Time", "UTC-10:00"},
        {"Alaskan Standard Time", "UTC-09:00"},
        {"Pacific Standard Time", "UTC-08:00"},
        {"Mountain Standard Time", "UTC-07:00"},
        {"Central Standard Time", "UTC-06:00"},
        {"Eastern Standard Time", "UTC-05:00"},
        {"Atlantic Standard Time", "UTC-04:00"},
        {"Newfoundland Standard Time", "UTC-03:30"},
        {"E. South America Standard Time", "UTC-03:00"},
        {"UTC", "UTC"},
        {"GMT Standard Time", "UTC+00:00"},
        {"W. Europe Standard Time", "UTC+01:00"},
        {"Central European Standard Time", "UTC+01:00"},
        {"E. Europe Standard Time", "UTC+02:00"},
        {"South Africa Standard Time", "UTC+02:00"},
        {"Russian Standard Time", "UTC+03:00"},
        {"Arabian Standard Time", "UTC+04:00"},
        {"Pakistan Standard Time", "UTC+05:00"},
        {"India Standard Time", "UTC+05:30"},
        {"Nepal Standard Time", "UTC+05:45"},
        {"SE Asia Standard Time", "UTC+07:00"},
        {"China Standard Time", "UTC+08:00"},
        {"Singapore Standard Time", "UTC+08:00"},
        {"Tokyo Standard Time", "UTC+09:00"},
        {"Cen. Australia Standard Time", "UTC+09:30"},
        {"AUS Eastern Standard Time", "UTC+10:00"},
        {"New Zealand Standard Time", "UTC+12:00"},
        {"Line Islands Standard Time", "UTC+14:00"},
    };
    for (const auto& [id, offset] : zones)
        data.TimeZones.push_back({{"Id", id}, {"UtcOffset", offset}, {"SpareText", nullptr}});

    // Ids follow the position in the list, from 1 for Plumber to 9 for Locksmith, so new names go
    // at the end if existing ids are to stay.
    int vendorType = 1;
    for (const char* name : {"Plumber", "Electrician", "HVAC Contractor", "Cleaning Service", "Landscaper",
                             "Pest Control", "General Contractor", "Elevator Service", "Locksmith"})
        data.VendorTypes.push_back({{"Id", vendorType++}, {"Name", name}, {"IsSelected", false}});
}

} // namespace Sample

// The handlers first take what they need from the request and then answer inside Guarded, which
// supplies the data and the user. They capture this, so the backend has to outlive their use by
// the server. Most inner lambdas refer to the handler's locals and must run before the handler
// returns.
void SampleBackend::InstallLookups(StandinServer& server) {
    server.OnPrefix("GET", S::FacilitiesPath, [this](const RecordedRequest& r) {
        const std::string organization = Tail(r, S::FacilitiesPath);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            json facilities = json::array();
            // For another organisation the loop is skipped and the answer is an empty list, not an
            // error. For the own one the facilities are not narrowed to those the user belongs to.
            if (OwnOrganization(organization, user))
                for (const auto& facility : data.Facilities)
                    facilities.push_back({{"Id", facility.Id}, {"Name", facility.Name}});
            return JsonOf(facilities);
        });
    });
    server.OnPrefix("GET", S::UnitsPath, [this](const RecordedRequest& r) {
        // ToInt yields an optional, and a tail that is no number leaves it empty, so no unit
        // matches and the list stays empty. Facility 12 gives the seeded units 1201 to 1204 and
        // 1299.
        const auto facilityId = ToInt(Tail(r, S::UnitsPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            json units = json::array();
            for (const auto& unit : data.Units)
                if (facilityId && unit.FacilityId == *facilityId) units.push_back(UnitItem(unit));
            return JsonOf(units);
        });
    });
    // users/facility/<id>/<inactive>/<follow-up>: the people of one facility.
    server.OnPrefix("GET", S::FacilityUsersPath, [this](const RecordedRequest& r) {
        // Just the first part, the facility id, is used; the two flags after it don't change the
        // answer.
        const auto parts = Split(Tail(r, S::FacilityUsersPath), '/');
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // A missing or unreadable id ends as a null facility and so as an empty list. The
            // fallback 0 works because the seeded facilities are numbered 11 to 15.
            const SampleFacility* facility = parts.empty() ? nullptr : data.Facility(ToInt(parts[0]).value_or(0));
            if (!facility) return JsonOf(json::array());
            return JsonOf(UsersOf(data, {facility->UserIds.begin(), facility->UserIds.end()}));
        });
    });
    server.On("GET", WithoutQuery(S::UnitsForFacilitiesPath), [this](const RecordedRequest& r) {
        const auto ids = QueryValues(r.Query, "facilityIds");
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            json units = json::array();
            // Units come grouped in the order the facilities were asked for: 13 before 11 gives
            // 1301 to 1305 and 1399 first, then those of 11. An id that can't be read adds nothing
            // and doesn't stop the rest.
            for (const auto& text : ids) {
                const auto id = ToInt(text);
                for (const auto& unit : data.Units)
                    if (id && unit.FacilityId == *id) units.push_back(UnitItem(unit));
            }
            return JsonOf(units);
        });
    });
    server.On("GET", WithoutQuery(S::UsersForFacilitiesPath), [this](const RecordedRequest& r) {
        const auto ids = QueryValues(r.Query, "facilityIds");
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // The set merges people who belong to more than one of the facilities. Facilities 11
            // and 12 list nine ids together, but u-1001 is in both, so eight people are answered.
            std::set<std::string> users;
            for (const auto& text : ids)
                if (const SampleFacility* facility = data.Facility(ToInt(text).value_or(0)))
                    users.insert(facility->UserIds.begin(), facility->UserIds.end());
            return JsonOf(UsersOf(data, users));
        });
    });
    server.OnPrefix("GET", S::OrganizationUsersPath, [this](const RecordedRequest& r) {
        const std::string organization = Tail(r, S::OrganizationUsersPath);
        return Guarded(r, [&](SampleData& data, SampleUser& self) {
            json users = json::array();
            if (OwnOrganization(organization, self))
                for (const auto& user : data.Users)
                    users.push_back(UserItem(user));
            return JsonOf(users);
        });
    });
    // categories/organization/<id>/<first>/<second>: the list filter asks with the first flag set
    // and then also gets the option for work orders without a category (no identifier).
    server.OnPrefix("GET", S::CategoriesPath, [this](const RecordedRequest& r) {
        const auto parts = Split(Tail(r, S::CategoriesPath), '/');
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            json categories = json::array();
            // The check for an empty list comes first because parts[0] is read right after it. A
            // foreign organisation gets the same empty answer.
            if (parts.empty() || !OwnOrganization(parts[0], user)) return JsonOf(categories);
            for (const auto& category : data.Categories)
                categories.push_back(category);
            // Added to the answer and not to data.Categories, so a later call without the flag
            // doesn't see it. It always comes last, and a path that ends after the organisation
            // simply goes without it.
            if (parts.size() > 1 && parts[1] == S::FlagTrueText)
                categories.push_back({{"Id", nullptr},
                                      {"Name", "Uncategorized"},
                                      {"IsSelected", false},
                                      {"Kind", 0},
                                      {"DueInDays", nullptr},
                                      {"DefaultPriority", nullptr},
                                      {"HasType", false}});
            return JsonOf(categories);
        });
    });
    // The people group of the list filter: those who create work orders (the filter matches them
    // against a work order's creator).
    server.OnPrefix("GET", S::FilterGroupPath, [this](const RecordedRequest& r) {
        const auto parts = Split(Tail(r, S::FilterGroupPath), '/');
        return Guarded(r, [&](SampleData& data, SampleUser& self) {
            json group = json::array();
            if (parts.empty() || !OwnOrganization(parts[0], self)) return JsonOf(group);
            for (const auto& user : data.Users) {
                // Technicians are recognised by the exact text of their role, so renaming that
                // role in the sample would let them into the group.
                if (user.Role == "Technician") continue;
                group.push_back({{"SpareNumber", 1},
                                 {"SpareText", user.Role},
                                 {"UserId", user.Id},
                                 {"FirstName", user.FirstName},
                                 {"LastName", user.LastName}});
            }
            return JsonOf(group);
        });
    });
    // Time zones and vendor types are the same for everyone, so neither the path nor the user is
    // looked at. The json constructor turns the stored vector into an array in its seeded order.
    server.On("GET", S::TimeZonesPath, [this](const RecordedRequest& r) {
        return Guarded(r, [](SampleData& data, SampleUser&) { return JsonOf(json(data.TimeZones)); });
    });
    server.On("GET", S::VendorTypesPath, [this](const RecordedRequest& r) {
        return Guarded(r, [](SampleData& data, SampleUser&) { return JsonOf(json(data.VendorTypes)); });
    });
}

} // namespace Jobvane::Standin

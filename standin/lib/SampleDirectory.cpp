// The sample's directory of people and vendors, the notes of its entries, and the two e-mails of
// the e-mail form (kept and handed to the mail sink; nothing is sent out).
#include "core/CoreSettings.h"
#include "standin/lib/SampleBackend.h"
#include "standin/lib/SampleData.h"

#include <QRegularExpression>

#include <algorithm>

namespace Jobvane::Standin {

namespace S = Core::Settings;
using namespace Sample;

namespace {

// Compared with std::string::size() after trimming, so it counts bytes: 1000 bytes pass, 1001 are
// refused, and a letter that takes two bytes in UTF-8 counts twice.
constexpr size_t MaxNoteLength = 1000;

// Cuts blanks at both ends and keeps those inside. For "  ab \n" the first kept index is 2 and the
// last is 3, so the length is 3 - 2 + 1 = 2. Text made of blanks comes back empty, which lets the
// handlers below test for missing input with empty() alone.
std::string Trimmed(const std::string& text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    // Without this return, substr would be called with npos as its start and throw
    // std::out_of_range.
    if (start == std::string::npos) return {};
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// The pattern is static, so it is compiled on the first call and reused. hasMatch() also accepts a
// match inside a longer text, so whether the whole text must be an address is decided by the
// anchors in S::EmailPattern.
bool IsEmailAddress(const std::string& text) {
    static const QRegularExpression pattern(QString::fromLatin1(S::EmailPattern));
    return pattern.match(QString::fromStdString(text)).hasMatch();
}

// One row of the directory list, from an entry.
json RowOf(const json& entry) {
    // The entry is const, and operator[] on a const json object may not be given a missing key.
    // Both seeding loops therefore have to write all of these members, with null or an empty
    // string where there is no value. SpareText carries the type: "Contact" for a person, the
    // vendor type's name for a vendor.
    return {{"Id", entry["Id"]},
            {"Name", entry["Name"]},
            {"Description", entry["Description"]},
            {"PhoneNumber", entry["PhoneNumber"]},
            {"Email", entry["Email"]},
            {"SpareText", entry["TypeName"]},
            {"SpareValue", nullptr}};
}

// The entry's page: its members without the row-only ones, addresses through the request's host.
json DetailOf(const SampleData& data, const json& entry, const RecordedRequest& request) {
    // Works on a copy, because the erase and the rewritten addresses below must not reach the
    // stored entry, which later requests read again.
    json detail = entry;
    detail.erase("Description");
    // The stored value is a file name as used in data.Files, or null. A null stays null in the
    // reply.
    if (detail["ImageUrl"].is_string()) detail["ImageUrl"] = data.FileAddress(request, detail["ImageUrl"]);
    for (auto& attachment : detail["Attachments"])
        attachment["FileUrl"] = data.FileAddress(request, attachment["FileUrl"].get<std::string>());
    return detail;
}

// Builds the stored form of a note for both the seeding and the add handler, so the two cannot
// drift apart. The creation time is written twice, the owning entry's id goes into SpareNumber,
// and ModifiedOn stays null until the edit handler sets it.
json EntryNoteRow(int id, int entryId, const std::string& text, const std::string& by, const QDateTime& on) {
    return {{"Id", id},
            {"Text", text},
            {"CreatedBy", by},
            {"CreatedOn", Iso(on)},
            {"SpareDate", Iso(on)},
            {"SpareNumber", entryId},
            {"ModifiedOn", nullptr}};
}

// Notes are grouped by entry, so finding one by its own id scans every group. The returned pointer
// leads to the stored note itself: writing through it changes the data, and it should be used
// before the notes are added to or removed. With no match the result is {0, nullptr}, so callers
// test the pointer.
std::pair<int, json*> FindEntryNote(SampleData& data, int noteId) {
    for (auto& [entryId, notes] : data.EntryNotes)
        for (auto& note : notes)
            if (note["Id"] == noteId) return {entryId, &note};
    return {0, nullptr};
}

} // namespace

namespace Sample {

// Fills Directory, RemovedEntries and EntryNotes. It reads Now, VendorTypes and Files and asks
// NameOf for the note authors, so that data must be ready before the call. It appends without
// clearing, so a second call would double the entries. Dates are offsets from data.Now, which
// keeps "expires soon" and "expired" true whenever the sample is built.
void SeedDirectory(SampleData& data) {
    const QDateTime now = data.Now;
    struct Person {
        const char* Name;
        const char* Title;
        const char* Phone;
        const char* Email;
        const char* Location;
        // Facility ids, copied into the entry as they stand. The list may be empty, as it is for
        // two of the people below.
        std::vector<int> Facilities;
    };
    // The position in this list decides the id: the first person gets PersonEntryId, the third
    // PersonEntryId + 2. The notes further down refer to those two ids, so inserting or reordering
    // people moves the notes to someone else. A missing phone or e-mail is an empty string, not
    // null.
    const std::vector<Person> people = {
        {"Olivia Bennett",
         "Property Manager",
         "(206) 555-0142",
         "olivia.bennett@northwindps.example",
         "Seattle, WA",
         {11, 14}},
        {"Marcus Johnson",
         "Building Superintendent",
         "(503) 555-0178",
         "marcus.johnson@northwindps.example",
         "Portland, OR",
         {12}},
        {"Sofia Rossi",
         "Tenant, Unit 2B",
         "(206) 555-0199",
         "sofia.rossi@example.com",
         "Harbor View Apartments, 2B",
         {11}},
        {"Ethan Walker",
         "Facilities Director",
         "(208) 555-0111",
         "ethan.walker@riverside-med.example",
         "Boise, ID",
         {13}},
        {"Aisha Patel",
         "School Principal",
         "(509) 555-0163",
         "aisha.patel@oakwood-school.example",
         "Spokane, WA",
         {14}},
        {"Noah Schmidt", "Night Security", "(253) 555-0120", "", "Tacoma, WA", {15}},
        {"Chloe Dubois", "Tenant, Unit 3C", "", "chloe.dubois@example.com", "Harbor View Apartments, 3C", {11}},
        {"Liam O'Connor",
         "Owner's Representative",
         "(206) 555-0107",
         "liam.oconnor@example.com",
         "Seattle, WA",
         {11, 12, 13}},
        {"Emma Nakamura",
         "Office Manager, Suite 210",
         "(503) 555-0155",
         "emma.nakamura@example.com",
         "Maple Street Office Park",
         {12}},
        {"Benjamin Clarke", "Head Custodian", "(509) 555-0181", "", "Oakwood Elementary School", {14}},
        {"Isabella Moreno",
         "Charge Nurse, Emergency Wing",
         "(208) 555-0136",
         "isabella.moreno@riverside-med.example",
         "Riverside Medical Center",
         {13}},
        {"Jack Thompson",
         "Warehouse Supervisor",
         "(253) 555-0194",
         "jack.thompson@example.com",
         "Northgate Distribution Center",
         {15}},
        {"Mia Andersson",
         "Tenant, Unit 1A",
         "(206) 555-0128",
         "mia.andersson@example.com",
         "Harbor View Apartments, 1A",
         {11}},
        {"Henry Adeyemi",
         "IT Manager",
         "(503) 555-0117",
         "henry.adeyemi@example.com",
         "Maple Street Office Park",
         {12}},
        {"Zoe Martin", "Cafeteria Manager", "", "", "Riverside Medical Center", {13}},
        {"Samuel Wright",
         "Leasing Agent",
         "(206) 555-0173",
         "samuel.wright@northwindps.example",
         "Seattle, WA",
         {11, 12}},
        {"Ava Fischer", "Accounts Payable", "(206) 555-0104", "ava.fischer@northwindps.example", "Seattle, WA", {}},
        {"Lucas Ferreira", "Board Member", "(206) 555-0188", "lucas.ferreira@example.com", "Seattle, WA", {}},
        {"Grace Lindqvist",
         "Tenant, Unit 2B",
         "(206) 555-0146",
         "grace.lindqvist@example.com",
         "Harbor View Apartments, 2B",
         {11}},
        {"Daniel Cohen",
         "Parent-Teacher Association",
         "(509) 555-0102",
         "daniel.cohen@example.com",
         "Spokane, WA",
         {14}},
    };
    int id = SampleBackend::PersonEntryId;
    for (const auto& person : people) {
        // Dates rise by 17 days per person: the first lies 400 days back, the twentieth -400 + 19
        // * 17 = -77 days. A twenty-fifth person would land 8 days after now. VendorTypeId is
        // null, which is what keeps people out of a list filtered by vendor type.
        json entry = {{"Id", id},
                      {"SpareNumber1", 1},
                      {"Name", person.Name},
                      {"SpareNumber2", 0},
                      {"TypeName", "Contact"},
                      {"PhoneNumber", person.Phone},
                      {"Email", person.Email},
                      {"Location", person.Location},
                      {"AccountNumber", nullptr},
                      {"Date", Iso(now.addDays(-400 + (id - SampleBackend::PersonEntryId) * 17))},
                      {"SpareText1", nullptr},
                      {"ImageUrl", nullptr},
                      {"FacilityIds", person.Facilities},
                      {"SpareText2", nullptr},
                      {"InsurancePolicyName", nullptr},
                      {"InsurancePolicyNumber", nullptr},
                      {"ExpirationDate", nullptr},
                      {"Attachments", json::array()},
                      {"Description", person.Title},
                      {"VendorTypeId", nullptr}};
        // Gives about one person in three a picture and spreads them over four files. For an id of
        // 7, 7 % 3 is 1 and 1 + 7 % 4 is 4, hence portrait-4.jpg. The extension is provisional and
        // is settled against data.Files after both loops.
        if (id % 3 == 1)
            entry["ImageUrl"] = std::string(ProfileFolder) + "portrait-" + std::to_string(1 + id % 4) + ".jpg";
        data.Directory.push_back(entry);
        ++id;
    }

    struct Vendor {
        const char* Name;
        // Must equal the Id of an item in data.VendorTypes, because the entry takes its type name
        // from that item.
        int Type;
        const char* Phone;
        const char* Email;
        const char* Location;
        std::vector<int> Facilities;
        const char* Policy; // empty: no policy
        // Counted from data.Now; a negative number gives a policy that has already run out, as -20
        // does for the third vendor. Since 0 means no date, expiry on the current day cannot be
        // expressed.
        int ExpiresInDays;  // 0: no expiration date
    };
    // Order matters here as it does for the people. The first vendor, whose policy ends in 12
    // days, gets the note about a certificate that expires soon, and the third, 20 days overdue,
    // gets the one about expired insurance.
    const std::vector<Vendor> vendors = {
        {"Puget Sound Plumbing Co.",
         1,
         "(206) 555-0300",
         "dispatch@pugetplumbing.example",
         "4410 Aurora Ave N, Seattle, WA",
         {11, 12, 14},
         "Liberty Mutual General Liability",
         12},
        {"BrightSpark Electric",
         2,
         "(503) 555-0321",
         "service@brightspark.example",
         "220 SE Grand Ave, Portland, OR",
         {12, 13},
         "Hartford Commercial",
         180},
        {"Cascade Heating & Air",
         3,
         "(208) 555-0334",
         "jobs@cascadehvac.example",
         "1780 W Main St, Boise, ID",
         {13},
         "Travelers Contractor Policy",
         -20},
        {"Sparkle Commercial Cleaning",
         4,
         "(509) 555-0345",
         "hello@sparkleclean.example",
         "902 N Division St, Spokane, WA",
         {14, 11},
         "",
         0},
        {"Evergreen Grounds Care",
         5,
         "(253) 555-0356",
         "office@evergreengrounds.example",
         "310 Pacific Ave, Tacoma, WA",
         {15, 11},
         "Nationwide Landscaping",
         45},
        {"Northwest Pest Solutions",
         6,
         "(206) 555-0367",
         "",
         "77 Rainier Ave S, Seattle, WA",
         {11},
         "Chubb Pest Control",
         300},
        {"Summit General Contractors",
         7,
         "(503) 555-0378",
         "bids@summitgc.example",
         "15 NW 13th Ave, Portland, OR",
         {12, 13, 14, 15},
         "Zurich Builders Risk",
         5},
        {"Vertical Lift Elevator Service",
         8,
         "(208) 555-0389",
         "support@verticallift.example",
         "640 S Vista Ave, Boise, ID",
         {13},
         "AIG Elevator Liability",
         90},
        {"KeyRight Locksmiths", 9, "", "keyright@example.com", "55 Howard St, Spokane, WA", {14}, "", 0},
        {"Rapid Rooter Drain Service",
         1,
         "(253) 555-0401",
         "rapidrooter@example.com",
         "1200 S 38th St, Tacoma, WA",
         {15},
         "State Farm Business",
         60},
        {"Current Electrical Contractors",
         2,
         "(206) 555-0412",
         "office@currentelectric.example",
         "88 Spokane St, Seattle, WA",
         {11},
         "Hartford Commercial",
         400},
        {"ClearView Window Cleaning", 4, "(503) 555-0423", "", "", {12}, "", 0},
        {"Harbor HVAC Mechanical",
         3,
         "(206) 555-0434",
         "service@harborhvac.example",
         "2100 Western Ave, Seattle, WA",
         {11, 15},
         "Travelers Contractor Policy",
         30},
        {"Quick Fix Handyman", 7, "", "", "", {}, "", 0},
    };
    // Numbering restarts for vendors. The twenty people occupy PersonEntryId to PersonEntryId +
    // 19, and the vendors and removed vendors run on from here, so the two ranges must not overlap
    // or a lookup by id becomes ambiguous.
    id = SampleBackend::VendorEntryId;
    // One counter runs through all vendors and on to the first person's lease, so no two
    // attachments seeded here share an id.
    int attachmentId = 401;
    for (const auto& vendor : vendors) {
        // Points into data.VendorTypes, not at a copy, because the loop variable is a reference.
        // The entry below reads the name through this pointer, which is why every Type in the
        // table needs a match.
        const json* type = nullptr;
        for (const auto& item : data.VendorTypes)
            if (item["Id"] == vendor.Type) type = &item;
        // Account and policy numbers are derived from the id, so they differ between vendors: an
        // id of 10 would give NW-40070 and POL-7301130. The optional values wrap both branches in
        // json, since a plain string beside nullptr would become a null char pointer instead of a
        // JSON null. The expiration is cut to the start of its day in UTC.
        json entry = {{"Id", id},
                      {"SpareNumber1", 1},
                      {"Name", vendor.Name},
                      {"SpareNumber2", vendor.Type},
                      {"TypeName", (*type)["Name"]},
                      {"PhoneNumber", vendor.Phone},
                      {"Email", vendor.Email},
                      {"Location", vendor.Location},
                      {"AccountNumber", "NW-" + std::to_string(40000 + id * 7)},
                      {"Date", Iso(now.addDays(-700 + (id - SampleBackend::VendorEntryId) * 31))},
                      {"SpareText1", nullptr},
                      {"ImageUrl", nullptr},
                      {"FacilityIds", vendor.Facilities},
                      {"SpareText2", nullptr},
                      {"InsurancePolicyName", *vendor.Policy ? json(vendor.Policy) : json(nullptr)},
                      {"InsurancePolicyNumber",
                       *vendor.Policy ? json("POL-" + std::to_string(7300000 + id * 113)) : json(nullptr)},
                      {"ExpirationDate", vendor.ExpiresInDays
                                             ? json(Iso(now.addDays(vendor.ExpiresInDays).date().startOfDay(Qt::UTC)))
                                             : json(nullptr)},
                      {"Attachments", json::array()},
                      {"Description", (*type)["Name"]},
                      {"VendorTypeId", vendor.Type}};
        // Attachments hang on the policy: a vendor without one keeps an empty list, whatever its
        // id.
        if (*vendor.Policy) {
            entry["Attachments"].push_back(
                {{"Id", attachmentId++},
                 {"SpareText", nullptr},
                 {"FileName", "Certificate of insurance.pdf"},
                 {"FileUrl", std::string(AttachmentFolder) + "certificate-of-insurance.pdf"}});
            // Odd ids get two further documents, so the sample holds vendors with none, one and
            // several attachments.
            if (id % 2 == 1) {
                entry["Attachments"].push_back({{"Id", attachmentId++},
                                                {"SpareText", nullptr},
                                                {"FileName", "Service agreement.pdf"},
                                                {"FileUrl", std::string(AttachmentFolder) + "service-agreement.pdf"}});
                entry["Attachments"].push_back({{"Id", attachmentId++},
                                                {"SpareText", nullptr},
                                                {"FileName", "W-9.pdf"},
                                                {"FileUrl", std::string(AttachmentFolder) + "w9-form.pdf"}});
            }
            // This sits inside the policy branch, so the first vendor has to keep its policy for
            // the licence scans to show up.
            if (id == SampleBackend::VendorEntryId) {
                // rfind with position 0 can match at the very start only, which makes it a
                // starts-with test. Every matching file becomes an attachment that keeps its own
                // extension, so a name ending in license-scan.png is shown as "Contractor
                // license.png". Such a name needs a dot, or substr would throw.
                for (const auto& [name, file] : data.Files)
                    if (name.rfind(std::string(AttachmentFolder) + "license-scan", 0) == 0)
                        entry["Attachments"].push_back(
                            {{"Id", attachmentId++},
                             {"SpareText", nullptr},
                             {"FileName", "Contractor license" + name.substr(name.rfind('.'))},
                             {"FileUrl", name}});
            }
        }
        // The remainder is 1 here, so 1 + id % 4 is 2 and every vendor with a picture gets
        // portrait-2.
        if (id % 4 == 1)
            entry["ImageUrl"] = std::string(ProfileFolder) + "portrait-" + std::to_string(1 + id % 4) + ".jpg";
        data.Directory.push_back(entry);
        ++id;
    }
    // Vendors the organisation no longer works with, numbered after the listed ones.
    for (const char* name : {"Summit Roofing Co.", "Evergreen Pest Control", "Brightline Painting",
                             "Cascade Glass & Glazing", "Pioneer Fence Company", "Metro Carpet Care"})
        data.RemovedEntries.push_back({{"Id", id++}, {"Name", name}});
    // Pictures are named by the image format the seeding could write.
    for (auto& entry : data.Directory) {
        // Entries without a picture hold null, which could not be converted to the string below.
        if (!entry["ImageUrl"].is_string()) continue;
        std::string name = entry["ImageUrl"];
        // If the .jpg is not among the files, the same name is tried as .png: portrait-4.jpg
        // becomes portrait-4.png. If that is missing too, the next line stores null, so an entry
        // does not point to a picture that was never written.
        if (!data.Files.count(name)) name = name.substr(0, name.rfind('.')) + ".png";
        entry["ImageUrl"] = data.Files.count(name) ? json(name) : json(nullptr);
    }
    // The first person has a picture whatever its position in the pattern above.
    data.Entry(SampleBackend::PersonEntryId)->at("ImageUrl") =
        data.Files.count(std::string(ProfileFolder) + "portrait-2.jpg") ? std::string(ProfileFolder) + "portrait-2.jpg"
                                                                        : std::string(ProfileFolder) + "portrait-2.png";
    // The reference stays usable because nothing is appended to Directory after this point. The
    // other people have no account number and no attachments; this one gets both, so one person's
    // page shows them filled.
    json& person = *data.Entry(SampleBackend::PersonEntryId);
    person["AccountNumber"] = "EMP-2231";
    // Reuses the stored service agreement under another display name; FileName and FileUrl need
    // not agree.
    person["Attachments"].push_back({{"Id", attachmentId++},
                                     {"SpareText", nullptr},
                                     {"FileName", "Signed lease.pdf"},
                                     {"FileUrl", std::string(AttachmentFolder) + "service-agreement.pdf"}});

    // Each row holds the entry id, the text, the author's user id and the age in days relative to
    // now. The rows need not be in date order, because the list handler sorts: the first vendor's
    // -2, -60 and -1 are returned as -1, -2, -60.
    const std::vector<std::tuple<int, const char*, const char*, int>> notes = {
        {SampleBackend::PersonEntryId, "Prefers phone calls before 10 am.", "u-1001", -30},
        {SampleBackend::PersonEntryId, "Approved the new cleaning schedule for the lobby.", "u-1007", -3},
        {SampleBackend::VendorEntryId, "Insurance certificate expires soon; asked for the renewal.", "u-1009", -2},
        {SampleBackend::VendorEntryId, "Reliable, arrives within two hours for emergencies.", "u-1004", -60},
        {SampleBackend::VendorEntryId, "Rates go up 5% from next quarter.", "u-1001", -1},
        {SampleBackend::VendorEntryId + 2, "Insurance expired. Do not dispatch until a new certificate is on file.",
         "u-1009", -5},
        {SampleBackend::PersonEntryId + 2, "Has a dog; call ahead before entering the unit.", "u-1002", -12},
    };
    // Takes ids from the same counter as the add handler, so notes added later continue the
    // numbering. operator[] creates the entry's list on its first note.
    for (const auto& [entryId, text, by, days] : notes)
        data.EntryNotes[entryId].push_back(
            EntryNoteRow(data.NextEntryNoteId++, entryId, text, data.NameOf(by), now.addDays(days)));
}

} // namespace Sample

// Registers the handlers for the list, a single entry, its notes and the two e-mail forms. They
// capture this, so the server must not call them once this object is gone. Handlers parse the body
// or the path's tail first and then do their work inside Guarded, which supplies the data and the
// user.
void SampleBackend::InstallDirectory(StandinServer& server) {
    // Filters, sorts and then cuts out one page, in that order: sorting after the cut would order
    // only within a page, and the total has to count all matches.
    server.On("POST", S::DirectoryListPath, [this](const RecordedRequest& r) {
        const json query = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            if (!query.is_object()) return Refusal("The directory request could not be read.");
            // A missing or negative skip starts at the first row. The clamp also protects the cast
            // to size_t below, where a negative number would turn into a huge one.
            const int skip = std::max(0, Number(query, S::DirectorySkipKey).value_or(0));
            // A missing or negative page size becomes 0, which returns no rows but still the
            // total.
            const int take = std::max(0, Number(query, S::PageSizeKey).value_or(0));
            // Trimming first makes a search of blanks count as no search.
            std::string search = Lower(Trimmed(Text(query, S::DirectorySearchKey)));
            // No type and type 0 both mean everything, people included. Any other value drops the
            // people, whose VendorTypeId is null and so never equals a number.
            const auto type = Number(query, S::DirectoryVendorTypeKey);
            std::vector<const json*> found;
            // A request without an organization is taken as the user's own. Another organization's
            // id gives an empty list with a total of 0, not a refusal.
            if (Number(query, S::DirectoryOrganizationKey).value_or(user.OrganizationId) == user.OrganizationId) {
                for (const auto& entry : data.Directory) {
                    if (type && *type != 0 && entry["VendorTypeId"] != *type) continue;
                    // One matching field is enough. A vendor's Description holds its type name, so
                    // searching for a type finds its vendors, while TypeName itself is not
                    // searched and "Contact" does not bring up all people.
                    static const char* const searched[] = {"Name", "Description", "Email", "PhoneNumber", "Location"};
                    if (!search.empty() && std::none_of(std::begin(searched), std::end(searched), [&](const char* key) {
                            return entry[key].is_string() && Contains(entry[key].get<std::string>(), search);
                        }))
                        continue;
                    // Keeps pointers into data.Directory to avoid copying entries; they are used
                    // within this call only, while the directory is unchanged.
                    found.push_back(&entry);
                }
            }
            // "desc" in any letter case reverses the order; anything else, a missing key included,
            // sorts ascending.
            const bool descending = Lower(Text(query, S::DirectorySecondFixedKey)) == "desc";
            // Both directions use a strict comparison, as std::stable_sort requires, so entries
            // with equal names keep their directory order either way and paging does not shuffle
            // them between requests.
            std::stable_sort(found.begin(), found.end(), [&](const json* a, const json* b) {
                const std::string left = Lower((*a)["Name"]), right = Lower((*b)["Name"]);
                return descending ? left > right : left < right;
            });
            json items = json::array();
            // With 34 matches, a skip of 30 and a take of 20, the loop adds rows 30 to 33 and
            // stops at the end of the list. A skip past the end yields an empty page.
            for (size_t i = static_cast<size_t>(skip); i < found.size() && items.size() < static_cast<size_t>(take);
                 ++i)
                items.push_back(RowOf(*found[i]));
            // TotalCount is the number of matches before the cut, so a client can tell whether
            // more pages follow.
            return JsonOf({{"SpareText1", nullptr},
                           {"SpareNumber", 0},
                           {"TotalCount", found.size()},
                           {"Items", items},
                           {"SpareText2", nullptr}});
        });
    });
    server.OnPrefix("GET", S::DirectoryEntryPath, [this](const RecordedRequest& r) {
        // A tail that is not a number leaves id empty and ends in the same 404 as an unknown id.
        const auto id = ToInt(Tail(r, S::DirectoryEntryPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            const json* entry = id ? data.Entry(*id) : nullptr;
            if (!entry) return Refusal("This directory entry does not exist.", 404);
            return JsonOf(DetailOf(data, *entry, r));
        });
    });
    // One row by its id, e-mail address or exact name.
    server.OnPrefix("GET", S::DirectoryByTextPath, [this](const RecordedRequest& r) {
        const std::string key = Lower(Tail(r, S::DirectoryByTextPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            for (const auto& entry : data.Directory) {
                // The first hit in directory order wins, so people come before vendors. Entries
                // without an e-mail store an empty string, and without the key.empty() test an
                // empty tail would return the first of them. Names are compared whole, ignoring
                // case.
                if (std::to_string(entry["Id"].get<int>()) == key ||
                    (entry["Email"].is_string() && !key.empty() && Lower(entry["Email"]) == key) ||
                    Lower(entry["Name"]) == key)
                    return JsonOf(RowOf(entry));
            }
            return Refusal("No directory entry matches.", 404);
        });
    });
    server.OnPrefix("GET", S::EntryNotePath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::EntryNotePath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // An unreadable id is looked up as 0, which gives the 404 as long as no note carries
            // that number.
            auto [entryId, note] = FindEntryNote(data, id.value_or(0));
            if (!note) return Refusal("This note does not exist.", 404);
            // Null means the note was never edited; LastUpdated then falls back to the creation
            // time, so it holds a date in either case.
            const json& modified = (*note)["ModifiedOn"];
            return JsonOf({{"Id", (*note)["Id"]},
                           {"Text", (*note)["Text"]},
                           {"CreatedOn", (*note)["CreatedOn"]},
                           {"ModifiedOn", modified},
                           {"LastUpdated", modified.is_null() ? (*note)["CreatedOn"] : modified}});
        });
    });
    server.OnPrefix("GET", S::EntryNotesPath, [this](const RecordedRequest& r) {
        const auto id = ToInt(Tail(r, S::EntryNotesPath));
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // The check has to come before EntryNotes is indexed, because operator[] would create
            // an empty list for an id that has no entry. For an existing entry without notes that
            // is harmless and the reply is an empty array.
            if (!id || !data.Entry(*id)) return Refusal("This directory entry does not exist.", 404);
            json rows = json::array();
            const auto& notes = data.EntryNotes[*id];
            // Sorts a copy, so the stored notes keep the order in which they were added.
            std::vector<json> sorted(notes.begin(), notes.end());
            // Newest first. The dates are compared as text, which matches time order as long as
            // Iso writes them all in one fixed-width form. Notes with equal times stay in the
            // order they were added.
            std::stable_sort(sorted.begin(), sorted.end(), [](const json& a, const json& b) {
                return a["CreatedOn"].get<std::string>() > b["CreatedOn"].get<std::string>();
            });
            // Taken by value because ModifiedOn is removed from the row; the single-note handler
            // is where that date can be read.
            for (auto row : sorted) {
                row.erase("ModifiedOn");
                rows.push_back(row);
            }
            return JsonOf(rows);
        });
    });
    server.On("POST", S::AddEntryNotePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser& user) {
            const int entryId = Number(body, S::EntryNoteKey).value_or(0);
            if (!data.Entry(entryId)) return Refusal("This directory entry does not exist.", 404);
            // Trimmed before both checks, so blanks around the text neither count towards the
            // limit nor pass as a note.
            const std::string text = Trimmed(Text(body, S::NoteTextKey));
            if (text.empty()) return Refusal("Please enter a note.");
            if (text.size() > MaxNoteLength) return Refusal("The note is too long.");
            // The number is drawn after all checks, so a refused request does not use one up.
            const int id = data.NextEntryNoteId++;
            data.EntryNotes[entryId].push_back(
                EntryNoteRow(id, entryId, text, data.NameOf(user.Id), QDateTime::currentDateTimeUtc()));
            // The reply is the bare id as text, which lets the caller address the new note at
            // once.
            return JsonText(std::to_string(id));
        });
    });
    server.On("POST", S::EditEntryNotePath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        return Guarded(r, [&](SampleData& data, SampleUser&) {
            // note points at the stored object, so the two assignments below are the whole update.
            // Id, author and creation time stay as they were, and the refusals come first so that
            // a rejected text changes nothing.
            auto [entryId, note] = FindEntryNote(data, Number(body, S::NoteIdKey).value_or(0));
            if (!note) return Refusal("This note does not exist.", 404);
            const std::string text = Trimmed(Text(body, S::EditedEntryNoteTextKey));
            if (text.empty()) return Refusal("Please enter a note.");
            if (text.size() > MaxNoteLength) return Refusal("The note is too long.");
            (*note)["Text"] = text;
            (*note)["ModifiedOn"] = Iso(QDateTime::currentDateTimeUtc());
            return JsonText("Note saved.");
        });
    });

    // ---- E-mail: recorded and printed, never sent ----
    server.On("POST", S::EmailPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        // Filled inside the guarded part when the e-mail is accepted, and doubles as the success
        // flag: after any refusal it is still empty and the sink is not called.
        std::string printed;
        Response response = Guarded(r, [&](SampleData& data, SampleUser& user) {
            if (!body.is_object()) return Refusal("The e-mail could not be read.");
            const std::string to = Trimmed(Text(body, "To"));
            if (to.empty()) return Refusal("Please enter a recipient.");
            // Recipients are separated by commas and checked one by one, with blanks around each
            // ignored. A single bad address refuses the whole e-mail before anything is recorded.
            for (auto address : Split(to, ','))
                if (!IsEmailAddress(Trimmed(address)))
                    return Refusal("\"" + Trimmed(address) + "\" is not an e-mail address.");
            if (Trimmed(Text(body, "Subject")).empty()) return Refusal("Please enter a subject.");
            // Keeps the request body as JSON text, while the sink gets the readable form built
            // next.
            data.SentEmails.push_back(body.dump());
            printed = "E-mail from " + user.Email + " to " + to + "\n  Subject: " + Text(body, "Subject") + "\n  " +
                      Text(body, "Description");
            return JsonText("Your e-mail has been sent.");
        });
        // Runs after Guarded has returned, so the sink is not called from within the guarded work.
        // The sink is optional and may be unset.
        if (!printed.empty() && MailSink_) MailSink_(printed);
        return response;
    });
    // Follows the same course as the e-mail form, but the mail must refer to an existing work
    // order and its recipients come as an array of objects instead of one comma-separated text.
    server.On("POST", S::ReportIssueEmailPath, [this](const RecordedRequest& r) {
        const json body = ParseBody(r);
        std::string printed;
        Response response = Guarded(r, [&](SampleData& data, SampleUser& user) {
            if (!body.is_object()) return Refusal("The e-mail could not be read.");
            const auto id = Number(body, "JobvaneId");
            if (!id || !data.Jobvane(*id)) return Refusal("This work order does not exist.", 404);
            // The order of the tests matters: body is const, so a missing key may not be read with
            // operator[], and emptiness says something useful only once the value is known to be
            // an array.
            if (!body.contains("Recipients") || !body["Recipients"].is_array() || body["Recipients"].empty())
                return Refusal("Please choose at least one recipient.");
            std::string to;
            for (const auto& recipient : body["Recipients"]) {
                const std::string address = Text(recipient, "Email");
                if (!IsEmailAddress(address)) return Refusal("\"" + address + "\" is not an e-mail address.");
                to += (to.empty() ? "" : ", ") + Text(recipient, "Name") + " <" + address + ">";
            }
            if (Trimmed(Text(body, "Subject")).empty()) return Refusal("Please enter a subject.");
            data.SentEmails.push_back(body.dump());
            printed = "Report of work order " + std::to_string(*id) + " from " + user.Email + " to " + to +
                      "\n  Subject: " + Text(body, "Subject") + "\n  " + Text(body, "Description");
            return JsonText("Your report has been sent.");
        });
        // The text starts with fixed words, so it is non-empty whenever the report was accepted,
        // even with an empty description.
        if (!printed.empty() && MailSink_) MailSink_(printed);
        return response;
    });
}

} // namespace Jobvane::Standin

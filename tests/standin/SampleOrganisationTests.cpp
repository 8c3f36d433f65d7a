// The sample organisation of jobvane-standin, driven through the app's own services while signed
// in: what the screens of the work-order, form, people and directory areas read and change.
#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"
#include "core/helpers/TokenReader.h"
#include "core/services/AccountService.h"
#include "core/services/ActivityService.h"
#include "core/services/DirectoryService.h"
#include "core/services/JobvaneService.h"
#include "core/services/LookupService.h"
#include "core/services/NotificationService.h"
#include "standin/lib/SampleBackend.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QUrl>
#include <httplib.h>

#include <functional>
#include <map>
#include <set>

using namespace Jobvane::Core;
using namespace Jobvane::Testing;
using Jobvane::Standin::SampleBackend;

namespace {

// Drives the app's service classes against a sample backend installed on the test server, and
// checks what one call changed by reading it back through another. SetUp installs the backend and
// signs in, which puts a session token into TokenStore for the service calls that follow. Each
// test gets its own fixture, and so its own Backend and Mails, which is why tests may change or
// delete sample records freely. Within one test the calls build on each other, so their order
// matters.
class SampleOrganisationTest : public StandinTest {
protected:
    // Signing in is itself a request, so the base class has to prepare Server and the backend has
    // to be installed on it before SignInAs runs.
    void SetUp() override {
        StandinTest::SetUp();
        Backend.Install(Server);
        SignInAs("alex.morgan@example.org");
    }

    // Replaces the session token, so calling it again in the middle of a test switches the user
    // for the calls after it. The ASSERT leaves this helper but not the test that called it: after
    // a failed sign-in the test goes on with the token it had before.
    void SignInAs(const QString& email) {
        const auto token = AwaitTask(Account.SignInAsync(email, "Welcome123!", nullptr));
        ASSERT_TRUE(token.IsSuccess()) << token.Message().toStdString();
        TokenStore::SetSessionToken(token.DataOrDefault());
    }

    // Gives the list tests one base request, so that each sets only the filter it is about.
    // Query(0, 1) serves where just the total or the newest row is read, Query(0, 100) where all
    // matches must fit on one page.
    static JobvaneListRequest Query(qint32 skip = 0, qint32 take = 25) {
        JobvaneListRequest query;
        query.Skip = skip;
        query.Take = take;
        query.OrganizationId = 1;
        query.UnitIds = QList<std::optional<qint32>>{}; // an empty list filters nothing, as null does
        return query;
    }

    // A failed request is reported here with its message, and the test then continues with
    // whatever DataOrDefault gives, so a second failure about counts may follow from the first.
    JobvaneListPage All(const JobvaneListRequest& query) {
        const auto page = AwaitTask(Jobvanes.GetAllJobvanesAsync(query, nullptr));
        EXPECT_TRUE(page.IsSuccess()) << page.Message().toStdString();
        return page.DataOrDefault();
    }

    // Unlike All, this reports no failure of its own. A request that fails shows up in the
    // caller's expectations about the fields.
    JobvaneDetail Detail(qint32 id) { return AwaitTask(Jobvanes.GetJobvaneDetailAsync(id, nullptr)).DataOrDefault(); }

    // The bytes at an absolute address of the stand-in, fetched without a token like the image loader does.
    httplib::Result Fetch(const QString& address) {
        // Just the port and the path of the address are used. The host is fixed to the local
        // machine and a query string would be dropped. The address must name its port, because
        // QUrl::port() gives -1 when there is none.
        const QUrl url(address);
        httplib::Client client("127.0.0.1", url.port());
        return client.Get(url.path().toStdString());
    }

    // Encodes a one-colour image in memory. The buffer writes straight into bytes, which therefore
    // holds the finished file on return. Callers choose the size, so an image that comes back can
    // be recognised by its dimensions.
    static QByteArray Png(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // Declared before Backend, whose callback writes into it. Members are destroyed in reverse
    // order, so the list is still there for as long as the callback can be called.
    std::vector<std::string> Mails;
    SampleBackend Backend{{}, [this](const std::string& mail) { Mails.push_back(mail); }};
    AccountService Account;
    JobvaneService Jobvanes;
    NotificationService Notifications;
    DirectoryService Directory;
    ActivityService Activities;
    LookupService Lookups;
};

// ---- Lists ----------------------------------------------------------------------------------

TEST_F(SampleOrganisationTest, ListPagesCoverEveryWorkOrderOnceNewestFirst) {
    // Both variables live outside the page loop, so a row repeated on a later page and a wrong
    // order across a page boundary are noticed as well.
    std::set<qint32> seen;
    QDateTime previous;
    // Steps by the page size. If there were 60 work orders, skip would be 0, 25 and 50, and the
    // last page would have to hold 60 - 50 = 10 rows.
    for (qint32 skip = 0; skip < SampleBackend::JobvaneCount; skip += 25) {
        const JobvaneListPage page = All(Query(skip));
        EXPECT_EQ(page.TotalCount, SampleBackend::JobvaneCount);
        EXPECT_EQ(page.Items.size(), std::min(25, SampleBackend::JobvaneCount - skip));
        for (const auto& item : page.Items) {
            // insert() reports false in second when the id was already in the set, which means
            // that two pages overlap.
            EXPECT_TRUE(seen.insert(item.Id).second) << item.Id;
            // A default QDateTime is invalid, so the very first row has nothing to be compared
            // with. Equal times on neighbouring rows are accepted.
            if (previous.isValid()) {
                EXPECT_LE(item.CreatedOn, previous);
            }
            previous = item.CreatedOn;
        }
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(SampleBackend::JobvaneCount));
    // Skipping exactly as many rows as there are gives an empty page that still counts as a
    // success, since All reports a failed request.
    EXPECT_TRUE(All(Query(SampleBackend::JobvaneCount)).Items.isEmpty());

    // The take of 100 brings more than a standard page, so the loop below looks past the first 25
    // rows.
    const auto mine = AwaitTask(Jobvanes.GetMyJobvanesAsync(Query(0, 100), nullptr)).DataOrDefault();
    EXPECT_GT(mine.TotalCount, 25); // enough to page
    for (const auto& item : mine.Items) {
        // Whose work order it is gets checked on the detail, which carries the ids of both roles.
        // Being either the assignee or the follow-up assignee is enough to put it on this list.
        const JobvaneDetail detail = Detail(item.Id);
        EXPECT_TRUE(detail.AssigneeId == SampleBackend::SignedInUserId ||
                    detail.FollowUpAssigneeId == SampleBackend::SignedInUserId)
            << item.Id;
    }
}

TEST_F(SampleOrganisationTest, EachFilterListAndTheSearchNarrowTheTotal) {
    // One row of the table: Set changes a fresh base request, and Holds must then be true for each
    // work order that comes back.
    struct Case {
        const char* Name;
        std::function<void(JobvaneListRequest&)> Set;
        std::function<bool(const JobvaneListItem&)> Holds;
    };
    // The rows also cover less ordinary input: status 5, a null unit id that selects work orders
    // without a unit, and a search text with outer spaces and capitals that must still find
    // "faucet".
    const std::vector<Case> cases = {
        {"closed", [](auto& q) { q.Statuses = QList<qint32>{4}; },
         [](const auto& i) { return i.Status == 4 && i.ClosedOn.has_value(); }},
        {"open or on hold",
         [](auto& q) {
             // Values within one list are alternatives, so a row with status 1 and a row with
             // status 3 both match.
             q.Statuses = QList<qint32>{1, 3};
         },
         [](const auto& i) { return (i.Status == 1 || i.Status == 3) && !i.ClosedOn; }},
        {"unknown status", [](auto& q) { q.Statuses = QList<qint32>{5}; }, [](const auto& i) { return i.Status == 5; }},
        {"high", [](auto& q) { q.Priorities = QList<qint32>{3}; }, [](const auto& i) { return i.Priority == 3; }},
        {"facility", [](auto& q) { q.FacilityIds = QList<std::optional<qint32>>{11}; },
         [](const auto& i) { return i.FacilityName == "Harbor View Apartments"; }},
        {"unit", [](auto& q) { q.UnitIds = QList<std::optional<qint32>>{1102}; },
         [](const auto& i) { return i.UnitName == "Unit 1A"; }},
        {"no unit", [](auto& q) { q.UnitIds = QList<std::optional<qint32>>{std::nullopt}; },
         [](const auto& i) { return i.UnitName.isNull(); }},
        {"assignee", [](auto& q) { q.UserIds = QStringList{"u-1002"}; },
         [](const auto& i) { return i.AssigneeName == "Sam Lee"; }},
        {"creator", [](auto& q) { q.GroupUserIds = QStringList{"u-1007"}; },
         [](const auto& i) { return i.CreatedBy == "Hannah Kim"; }},
        {"category", [](auto& q) { q.CategoryIds = QList<std::optional<qint32>>{1}; },
         [](const auto&) { return true; }},
        {"search", [](auto& q) { q.SearchText = "  FAUCET "; },
         [](const auto& i) { return i.Title.contains("faucet", Qt::CaseInsensitive); }},
        {"two lists at once",
         [](auto& q) {
             // Separate lists must hold together, while the values inside each remain
             // alternatives: status 2, and facility 11 or 13.
             q.Statuses = QList<qint32>{2};
             q.FacilityIds = QList<std::optional<qint32>>{11, 13};
         },
         [](const auto& i) {
             return i.Status == 2 &&
                    (i.FacilityName == "Harbor View Apartments" || i.FacilityName == "Riverside Medical Center");
         }},
    };
    for (const auto& c : cases) {
        // The size of 100 lets all matches arrive on one page. The comparison of Items.size() with
        // TotalCount below depends on that, so a filter matching more than 100 rows would need
        // paging here.
        JobvaneListRequest query = Query(0, 100);
        c.Set(query);
        const JobvaneListPage page = All(query);
        // The two bounds work together. A filter that is ignored would return the full total, and
        // one that matches nothing would leave the loop over the rows with nothing to check.
        EXPECT_GT(page.TotalCount, 0) << c.Name;
        EXPECT_LT(page.TotalCount, SampleBackend::JobvaneCount) << c.Name;
        EXPECT_EQ(page.Items.size(), page.TotalCount) << c.Name;
        for (const auto& item : page.Items)
            EXPECT_TRUE(c.Holds(item)) << c.Name << " " << item.Id;
    }

    // Every work order has exactly one category or none: the category totals add up.
    const auto categories =
        AwaitTask(Jobvanes.GetCategoriesAsync("1", true, true, nullptr)).DataOrDefault(); // with "no category"
    qint32 sum = 0;
    for (const auto& category : categories) {
        // One row per page is enough, because just TotalCount is read from the answer.
        JobvaneListRequest query = Query(0, 1);
        query.CategoryIds = QList<std::optional<qint32>>{category.Id};
        sum += All(query).TotalCount;
    }
    // A work order counted under two categories would push the sum over the total, and one found
    // under none would leave it short.
    EXPECT_EQ(sum, SampleBackend::JobvaneCount);
}

// ---- Changes kept -----------------------------------------------------------------------------

TEST_F(SampleOrganisationTest, ChangesAreKeptAndShowAfterAReload) {
    // The counts below rely on this work order starting with an empty log and no notes.
    const qint32 id = SampleBackend::PlainJobvaneId;
    ASSERT_TRUE(AwaitTask(Jobvanes.ChangeStatusAsync(id, 2, nullptr)).IsSuccess());
    ASSERT_TRUE(AwaitTask(Jobvanes.ChangePriorityAsync(id, 3, nullptr)).IsSuccess());
    // The spaces around the text are deliberate: the note is expected back without them.
    ASSERT_TRUE(AwaitTask(Jobvanes.AddNoteAsync(id, "  Mat ordered from the usual supplier.  ", nullptr)).IsSuccess());
    JobvaneNotificationSettings settings;
    settings.JobvaneId = id;
    // One flag is set to true and the other to false, so both values are shown to survive saving.
    settings.ReadReceiptSendEmail = true;
    settings.WatchersSendInApp = false;
    ASSERT_TRUE(AwaitTask(Jobvanes.UpdateNotificationSettingsAsync(settings, nullptr)).IsSuccess());

    JobvaneDetail detail = Detail(id);
    EXPECT_EQ(detail.Status, 2);
    EXPECT_EQ(detail.Priority, 3);
    ASSERT_TRUE(detail.LatestNote);
    EXPECT_EQ(detail.LatestNote->Text, "Mat ordered from the usual supplier.");
    EXPECT_EQ(detail.ReadReceiptSendEmail, true);
    EXPECT_EQ(detail.WatchersSendInApp, false);
    const auto log = AwaitTask(Jobvanes.GetJobvaneLogAsync(id, nullptr)).DataOrDefault();
    // Four changes were made but three records are expected: the notification settings add none.
    // The check is an ASSERT because log[0] and log[2] are read next.
    ASSERT_EQ(log.size(), 3); // one record per change, newest first
    EXPECT_TRUE(log[0].Changes[0].ChangeText.contains("Note added"));
    // With the newest first, log[2] is the earliest change, the one to status 2, and its text must
    // contain Settings::ColourB.
    EXPECT_TRUE(log[2].Changes[0].ChangeText.contains(Settings::ColourB)) << log[2].Changes[0].ChangeText.toStdString();
    const auto notes = AwaitTask(Jobvanes.GetJobvaneNotesAsync(id, nullptr)).DataOrDefault();
    ASSERT_EQ(notes.size(), 1);
    // Editing takes the work order's id and the note's id, while reading the note back needs the
    // note's id alone. As it is the sole note, the edit has to show in LatestNote too.
    ASSERT_TRUE(AwaitTask(Jobvanes.EditNoteAsync(id, notes[0].Id, "Mat delivered.", nullptr)).IsSuccess());
    EXPECT_EQ(AwaitTask(Jobvanes.GetJobvaneNoteAsync(notes[0].Id, nullptr)).DataOrDefault().Text, "Mat delivered.");
    EXPECT_EQ(Detail(id).LatestNote->Text, "Mat delivered.");

    // Sub-tasks: add, edit, complete, delete.
    const auto added =
        AwaitTask(Jobvanes.AddSubTaskAsync(SampleBackend::RichJobvaneId, 1101, "Dry the floor", nullptr));
    // Stops the test on failure, since added.Data() is dereferenced from here on, both for the
    // unit name and for the id used by the later calls.
    ASSERT_TRUE(added.IsSuccess()) << added.Message().toStdString();
    EXPECT_EQ(added.Data()->UnitName, "Lobby");
    ASSERT_TRUE(
        AwaitTask(Jobvanes.EditSubTaskAsync(added.Data()->Id, 0, "Dry the cabinet floor", nullptr)).IsSuccess());
    ASSERT_TRUE(AwaitTask(Jobvanes.ChangeSubTaskStateAsync(added.Data()->Id, 2, nullptr)).IsSuccess());
    auto subTasks = AwaitTask(Jobvanes.GetSubTasksAsync(SampleBackend::RichJobvaneId, nullptr)).DataOrDefault();
    // Three sub-tasks come with the sample and the new one is appended, so it is the fourth and is
    // found with back(). After the deletion the count has to be three again.
    ASSERT_EQ(subTasks.size(), 4);
    EXPECT_EQ(subTasks.back().Description, "Dry the cabinet floor");
    EXPECT_EQ(subTasks.back().State, 2);
    ASSERT_TRUE(AwaitTask(Jobvanes.DeleteSubTaskAsync(added.Data()->Id, nullptr)).IsSuccess());
    EXPECT_EQ(AwaitTask(Jobvanes.GetSubTasksAsync(SampleBackend::RichJobvaneId, nullptr)).DataOrDefault().size(), 3);

    // Reopening a closed work order clears its closed-on date in the list.
    ASSERT_TRUE(AwaitTask(Jobvanes.ChangeStatusAsync(SampleBackend::ClosedJobvaneId, 1, nullptr)).IsSuccess());
    JobvaneListRequest reopened = Query();
    // The search text is the work order's id written as a number, and exactly one row must come
    // back for it. That brings up the list row without paging through the others.
    reopened.SearchText = QString::number(SampleBackend::ClosedJobvaneId);
    const JobvaneListPage page = All(reopened);
    ASSERT_EQ(page.Items.size(), 1);
    EXPECT_EQ(page.Items[0].Status, 1);
    EXPECT_FALSE(page.Items[0].ClosedOn);
}

TEST_F(SampleOrganisationTest, CreatedWorkOrderAppearsInTheListsAndDetailAndAnUpdateIsKept) {
    // The photo is uploaded before the work order exists. The create request then carries a
    // reference made from the upload result, so this step has to come first.
    const auto photo = AwaitTask(Jobvanes.UploadPhotoAsync(Png(40, 30), nullptr));
    ASSERT_TRUE(photo.IsSuccess()) << photo.Message().toStdString();
    CreateJobvaneRequest create;
    create.Title = "Replace cracked tile in the lobby";
    create.Description = "Near the elevator.";
    create.FacilityId = 11;
    create.UnitId = 1101;
    create.OrganizationId = 1;
    create.Priority = 2;
    create.Status = 1;
    create.AssigneeId = SampleBackend::SignedInUserId;
    // The category is text in a create request but a number in the update request further down.
    // Both name category 7, which reads back as "General Repairs".
    create.CategoryId = "7";
    create.WatcherIds = {"u-1002", "u-1009"};
    create.Photos = {PhotoReference::FromUploadResult(*photo.Data())};
    create.IsRecurring = true;
    // Describes a repeat on Monday and Friday of each second week. FromChoice turns it into the
    // form the request carries, and the detail must return it as recurrence type 2 with an
    // interval of 2.
    RecurrenceChoice weekly;
    weekly.IsWeekly = true;
    weekly.Monday = weekly.Friday = true;
    weekly.RepeatEveryWeeks = 2;
    create.Recurrence = CreateRecurrenceSettings::FromChoice(weekly);
    create.WatchersSendInApp = true;
    const auto created = AwaitTask(Jobvanes.AddJobvaneAsync(create, nullptr));
    ASSERT_TRUE(created.IsSuccess()) << created.Message().toStdString();
    // The answer to a creation is the new id as text. It is converted for the calls that take a
    // number and passed on unchanged to GetByTextAsync.
    const qint32 id = created.DataOrDefault().toInt();
    // Sample ids run without gaps, and a new work order takes the next one. If they began at 1001
    // and there were 50, the last would be 1050 and this one 1051. It holds because nothing was
    // created earlier in the test.
    EXPECT_EQ(id, SampleBackend::FirstJobvaneId + SampleBackend::JobvaneCount);

    EXPECT_EQ(All(Query(0, 1)).Items[0].Id, id); // newest first
    // It is on the personal list as well because the request named the signed-in user as assignee.
    EXPECT_EQ(AwaitTask(Jobvanes.GetMyJobvanesAsync(Query(0, 1), nullptr)).DataOrDefault().Items[0].Id, id);
    const JobvaneDetail detail = AwaitTask(Jobvanes.GetByTextAsync(created.DataOrDefault(), nullptr)).DataOrDefault();
    EXPECT_EQ(detail.Title, create.Title);
    EXPECT_EQ(detail.UnitName, "Lobby");
    EXPECT_EQ(detail.CategoryName, "General Repairs");
    EXPECT_EQ(detail.CreatedById, SampleBackend::SignedInUserId);
    EXPECT_EQ(detail.WatcherIds, create.WatcherIds);
    EXPECT_EQ(detail.WatchersSendInApp, true);
    ASSERT_EQ(detail.Photos.size(), 1);
    EXPECT_EQ(detail.Photos[0].Name, photo.Data()->Name);
    // Both must hold before going on, since the lines below dereference Recurrence. Sunday is
    // checked too, to show that a day left out stays off.
    ASSERT_TRUE(detail.IsRecurring && detail.Recurrence);
    EXPECT_EQ(detail.Recurrence->RecurrenceType, 2);
    EXPECT_TRUE(detail.Recurrence->Monday && detail.Recurrence->Friday && !detail.Recurrence->Sunday);
    EXPECT_EQ(detail.Recurrence->RepeatEveryWeeks, 2);

    // The edit form removes the photo by name, then saves the rest with a new title and no recurrence.
    ASSERT_TRUE(AwaitTask(Jobvanes.PostTextAsync(detail.Photos[0].Name, nullptr)).IsSuccess());
    // An update replaces what was stored and does not merge with it. Two watchers become the one
    // named here, and the recurrence, which this request leaves out, is gone afterwards.
    UpdateJobvaneRequest update;
    update.Id = id;
    update.Title = "Replace two cracked tiles";
    update.FacilityId = 11;
    update.UnitId = 1101;
    update.Priority = 3;
    update.Status = 2;
    update.CategoryId = 7;
    update.WatcherIds = {"u-1002"};
    const auto saved = AwaitTask(Jobvanes.UpdateJobvaneAsync(update, nullptr));
    ASSERT_TRUE(saved.IsSuccess()) << saved.Message().toStdString();
    const JobvaneDetail after = Detail(id);
    EXPECT_EQ(after.Title, "Replace two cracked tiles");
    EXPECT_EQ(after.Priority, 3);
    EXPECT_EQ(after.Status, 2);
    EXPECT_FALSE(after.IsRecurring);
    EXPECT_TRUE(after.Photos.isEmpty());
    EXPECT_EQ(after.WatcherIds, QStringList{"u-1002"});
}

// ---- Refusals ---------------------------------------------------------------------------------

TEST_F(SampleOrganisationTest, UnknownRecordsAre404AndRefusedChangesAre400WithAMessage) {
    // Each create request below is a copy of the one before with its fault corrected and a
    // different one put in, so each is refused for a single reason. When changing one, follow the
    // effect through the later copies.
    CreateJobvaneRequest noTitle;
    noTitle.Title = "   ";
    noTitle.FacilityId = 11;
    noTitle.Priority = 1;
    // Has a proper title now, and a priority of 0 in place of 1 as its fault.
    CreateJobvaneRequest noPriority = noTitle;
    noPriority.Title = "Fix the gate";
    noPriority.Priority = 0;
    // The priority is back to 1, and facility 99 is the fault.
    CreateJobvaneRequest unknownFacility = noPriority;
    unknownFacility.Priority = 1;
    unknownFacility.FacilityId = 99;
    // Facility 11 is known again. What is missing now is a unit, which this category demands and
    // no line here sets.
    CreateJobvaneRequest unitRequired = unknownFacility;
    unitRequired.FacilityId = 11;
    unitRequired.CategoryId = QString::number(SampleBackend::UnitRequiredCategoryId);
    // Title, facility and priority are all filled in, which leaves the closed state of the work
    // order as the ground for refusal.
    UpdateJobvaneRequest closed;
    closed.Id = SampleBackend::ClosedJobvaneId;
    closed.Title = "Anything";
    closed.FacilityId = 11;
    closed.Priority = 1;
    // This work order belongs to facility 12, as the end of the test confirms, so asking for
    // facility 11 is an attempt to move it.
    UpdateJobvaneRequest locked;
    locked.Id = SampleBackend::LockedJobvaneId;
    locked.Title = "Quarterly fire extinguisher check";
    locked.FacilityId = 11;
    locked.Priority = 1;
    locked.CategoryId = SampleBackend::KindFourCategoryId;

    struct Case {
        const char* Name;
        // A function and not a stored code, so building the table sends nothing. The requests go
        // out in the loop, after the total has been taken.
        std::function<int()> Status;
        int Expected;
    };
    // Generic because the services return results of different types. It reduces each of them to
    // its status code, so that all rows fit one table.
    auto code = [](auto result) { return result.StatusCode(); };
    const std::vector<Case> cases = {
        {"detail", [&] { return code(AwaitTask(Jobvanes.GetJobvaneDetailAsync(99999, nullptr))); }, 404},
        {"detail by text", [&] { return code(AwaitTask(Jobvanes.GetByTextAsync("W-12", nullptr))); }, 404},
        {"log", [&] { return code(AwaitTask(Jobvanes.GetJobvaneLogAsync(99999, nullptr))); }, 404},
        {"note", [&] { return code(AwaitTask(Jobvanes.GetJobvaneNoteAsync(1, nullptr))); }, 404},
        {"entry", [&] { return code(AwaitTask(Directory.GetDirectoryEntryAsync(9999, nullptr))); }, 404},
        {"entry note", [&] { return code(AwaitTask(Directory.GetEntryNoteAsync(1, nullptr))); }, 404},
        {"photo name", [&] { return code(AwaitTask(Jobvanes.PostTextAsync("nothing.jpg", nullptr))); }, 404},
        {"no title", [&] { return code(AwaitTask(Jobvanes.AddJobvaneAsync(noTitle, nullptr))); }, 400},
        {"no priority", [&] { return code(AwaitTask(Jobvanes.AddJobvaneAsync(noPriority, nullptr))); }, 400},
        {"unknown facility", [&] { return code(AwaitTask(Jobvanes.AddJobvaneAsync(unknownFacility, nullptr))); }, 400},
        {"unit required", [&] { return code(AwaitTask(Jobvanes.AddJobvaneAsync(unitRequired, nullptr))); }, 400},
        {"update closed", [&] { return code(AwaitTask(Jobvanes.UpdateJobvaneAsync(closed, nullptr))); }, 400},
        {"move locked", [&] { return code(AwaitTask(Jobvanes.UpdateJobvaneAsync(locked, nullptr))); }, 400},
        {"blank note", [&] { return code(AwaitTask(Jobvanes.AddNoteAsync(1001, " \n ", nullptr))); }, 400},
        {"status 9", [&] { return code(AwaitTask(Jobvanes.ChangeStatusAsync(1001, 9, nullptr))); }, 400},
        {"priority of closed",
         [&] { return code(AwaitTask(Jobvanes.ChangePriorityAsync(SampleBackend::ClosedJobvaneId, 3, nullptr))); },
         400},
        {"sub-task unit of another facility",
         [&] { return code(AwaitTask(Jobvanes.AddSubTaskAsync(1001, 1201, "Check", nullptr))); }, 400},
    };
    // Taken before any of the refused requests is sent. The same total afterwards shows that no
    // refused creation left a work order behind.
    const size_t before = All(Query()).TotalCount;
    for (const auto& c : cases)
        EXPECT_EQ(c.Status(), c.Expected) << c.Name;
    EXPECT_EQ(static_cast<size_t>(All(Query()).TotalCount), before);
    EXPECT_EQ(Detail(SampleBackend::LockedJobvaneId).FacilityId, 12);

    // The table compares status codes alone. This repeats one refusal to check that the wording
    // the user sees is the one from Settings.
    const auto refused = AwaitTask(Jobvanes.AddJobvaneAsync(noTitle, nullptr));
    EXPECT_EQ(refused.Message(), Settings::MaxLength100RequiredMessage);
}

// ---- Notifications, directory, activity, profile ----------------------------------------------

TEST_F(SampleOrganisationTest, NotificationCountsFollowMarkReadMarkAllAndDelete) {
    // Both helpers ask the server afresh on each call, so they show the effect of the step just
    // before. The counts arrive as text and are converted here.
    auto count = [&] { return AwaitTask(Notifications.GetNotificationCountAsync(nullptr)).DataOrDefault().toInt(); };
    auto unread = [&] { return AwaitTask(Notifications.GetUnreadCountAsync(nullptr)).DataOrDefault().toInt(); };
    const int total = count();
    const int unreadBefore = unread();
    EXPECT_GE(total, 40);
    EXPECT_GT(unreadBefore, 0);
    EXPECT_LT(unreadBefore, total);
    // The first argument is the page size and the second the number to skip, the reverse of
    // GetActivitiesAsync. With 40 notifications this second page would hold min(25, 15) = 15.
    const auto page = AwaitTask(Notifications.GetNotificationsAsync(25, 25, nullptr)).DataOrDefault();
    EXPECT_EQ(page.size(), std::min(25, total - 25));
    const auto first = AwaitTask(Notifications.GetNotificationsAsync(25, 0, nullptr)).DataOrDefault();
    // The newest notification has to be unread, or marking it would not lower the unread count by
    // one.
    ASSERT_FALSE(first[0].IsRead);
    ASSERT_TRUE(AwaitTask(Notifications.MarkAsReadAsync(first[0].Id, nullptr)).IsSuccess());
    EXPECT_EQ(unread(), unreadBefore - 1);

    // Affects the next deletion alone: that one answers 500 and must leave the count as it was,
    // and the same deletion then succeeds. A repeat after that is 404, because the notification is
    // gone.
    Backend.RefuseNextNotificationDelete();
    EXPECT_EQ(AwaitTask(Notifications.DeleteNotificationAsync(first[1].Id, nullptr)).StatusCode(), 500);
    EXPECT_EQ(count(), total);
    ASSERT_TRUE(AwaitTask(Notifications.DeleteNotificationAsync(first[1].Id, nullptr)).IsSuccess());
    EXPECT_EQ(count(), total - 1);
    EXPECT_EQ(AwaitTask(Notifications.DeleteNotificationAsync(first[1].Id, nullptr)).StatusCode(), 404);

    ASSERT_TRUE(AwaitTask(Notifications.MarkAllAsReadAsync(nullptr)).IsSuccess());
    // Compared as text on purpose. The unread() helper would also give 0 for an empty answer,
    // since toInt() yields 0 for text that is not a number.
    EXPECT_EQ(AwaitTask(Notifications.GetUnreadCountAsync(nullptr)).DataOrDefault(), "0");
    EXPECT_EQ(count(), total - 1);

    // Another user's list is their own.
    SignInAs("priya.raman@example.org");
    EXPECT_GT(unread(), 0);
}

TEST_F(SampleOrganisationTest, DirectoryPagesSearchesAndFiltersByVendorType) {
    // An empty search text and a type of 0 both mean no filtering, as the full listing below uses
    // them together.
    auto page = [&](qint32 skip, qint32 take, QString search, qint32 type) {
        DirectoryListRequest query;
        query.Skip = skip;
        query.Take = take;
        query.OrganizationId = 1;
        query.SearchText = search;
        query.VendorTypeId = type;
        return AwaitTask(Directory.GetDirectoryAsync(query, nullptr)).DataOrDefault();
    };
    const DirectoryPage first = page(0, 20, QString(), 0);
    EXPECT_EQ(first.Items.size(), 20);
    EXPECT_GT(first.TotalCount, 30);
    // This can hold only while the directory has at most 40 entries, because the page is limited
    // to 20. Together with the check above, the sample must have from 31 to 40.
    EXPECT_EQ(page(20, 20, QString(), 0).Items.size(), first.TotalCount - 20);
    for (int i = 1; i < first.Items.size(); ++i)
        EXPECT_LE(first.Items[i - 1].Name.toLower(), first.Items[i].Name.toLower());

    const auto types = AwaitTask(Directory.GetVendorTypesAsync(nullptr)).DataOrDefault();
    ASSERT_FALSE(types.isEmpty());
    const DirectoryPage plumbers = page(0, 20, QString(), types[0].Id);
    EXPECT_EQ(plumbers.TotalCount, 2);
    for (const auto& row : plumbers.Items) {
        // The rows are not asked for their type. Each entry is opened instead, and its type name
        // is compared with the one that was filtered by.
        const auto entry = AwaitTask(Directory.GetDirectoryEntryAsync(row.Id, nullptr)).DataOrDefault();
        EXPECT_EQ(entry.TypeName, types[0].Name);
    }
    // The search ignores case and works together with the type filter: of the two entries of this
    // type, one matches.
    EXPECT_EQ(page(0, 20, "PUGET", types[0].Id).TotalCount, 1);
    EXPECT_EQ(page(0, 20, "no such name", 0).TotalCount, 0);

    // Collected over all rows, so the entry without an email and the one without a phone number
    // may be different ones. The sample has to contain both cases.
    bool withoutEmail = false, withoutPhone = false;
    for (const auto& row : page(0, 100, QString(), 0).Items) {
        withoutEmail |= row.Email.isEmpty();
        withoutPhone |= row.PhoneNumber.isEmpty();
    }
    EXPECT_TRUE(withoutEmail && withoutPhone);

    // An entry's page: facilities, policy, expiration, and attachments served as files.
    const auto vendor =
        AwaitTask(Directory.GetDirectoryEntryAsync(SampleBackend::VendorEntryId, nullptr)).DataOrDefault();
    EXPECT_FALSE(vendor.FacilityIds.isEmpty());
    EXPECT_FALSE(vendor.InsurancePolicyNumber.isEmpty());
    EXPECT_TRUE(vendor.ExpirationDate);
    ASSERT_FALSE(vendor.Attachments.isEmpty());
    const auto file = Fetch(vendor.Attachments[0].FileUrl);
    // A result is false when no answer arrived at all, and it must not be dereferenced then, so
    // this comes before the status check.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    // rfind with position 0 looks at the start of the text alone, so this asks whether the body
    // begins with the PDF signature.
    EXPECT_EQ(file->body.rfind("%PDF", 0), 0u);

    // Entry notes: add, edit, list.
    const auto added =
        AwaitTask(Directory.AddEntryNoteAsync(SampleBackend::BareEntryId, "Called, no answer.", nullptr));
    // The answer to adding a note is its id as text, which the edit below converts to a number.
    // The single note expected later relies on this entry having none at first.
    ASSERT_TRUE(added.IsSuccess());
    ASSERT_TRUE(
        AwaitTask(Directory.EditEntryNoteAsync(added.DataOrDefault().toInt(), "Called back.", nullptr)).IsSuccess());
    const auto notes = AwaitTask(Directory.GetEntryNotesAsync(SampleBackend::BareEntryId, nullptr)).DataOrDefault();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0].Text, "Called back.");
}

TEST_F(SampleOrganisationTest, PhotoUploadIsServedBackAtItsAddress) {
    // This upload names the work order, so the photo belongs to it at once, with no create or
    // update request to attach it.
    const auto upload =
        AwaitTask(Jobvanes.UploadJobvanePhotoAsync(SampleBackend::PlainJobvaneId, Png(64, 48), nullptr));
    ASSERT_TRUE(upload.IsSuccess()) << upload.Message().toStdString();
    const auto served = Fetch(upload.Data()->Address);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    // The image is decoded and its size compared, not its bytes, so the check still holds if the
    // stored file is encoded differently from the one sent.
    const QImage image = QImage::fromData(QByteArray::fromStdString(served->body));
    EXPECT_EQ(image.size(), QSize(64, 48));
    const JobvaneDetail detail = Detail(SampleBackend::PlainJobvaneId);
    ASSERT_EQ(detail.Photos.size(), 1);
    EXPECT_EQ(detail.Photos[0].Address, upload.Data()->Address);
    // GetTextAsync with a photo's name answers with the address of that photo, which has to agree
    // with the upload result and the detail.
    EXPECT_EQ(AwaitTask(Jobvanes.GetTextAsync(detail.Photos[0].Name, nullptr)).DataOrDefault(), upload.Data()->Address);

    // The sample's own photos are real images too.
    const auto sample = Fetch(Detail(SampleBackend::RichJobvaneId).Photos[0].Address);
    ASSERT_TRUE(sample);
    EXPECT_FALSE(QImage::fromData(QByteArray::fromStdString(sample->body)).isNull());

    // Removing the photo by name must also take the file away, so its address answers 404
    // afterwards.
    ASSERT_TRUE(AwaitTask(Jobvanes.PostTextAsync(detail.Photos[0].Name, nullptr)).IsSuccess());
    EXPECT_EQ(Fetch(upload.Data()->Address)->status, 404);
}

TEST_F(SampleOrganisationTest, ProfileUpdateRefreshAndPictureAreKept) {
    // The profile is read in full, two fields are changed and the whole is sent back, so the other
    // fields go out with the values they had.
    UserProfile profile = AwaitTask(Account.GetProfileAsync(SampleBackend::SignedInUserId, nullptr)).DataOrDefault();
    profile.FirstName = "Alexandra";
    profile.TimeZoneId = "India Standard Time";
    ASSERT_TRUE(AwaitTask(Account.UpdateProfileAsync(profile, nullptr)).IsSuccess());
    // The display name is a claim inside the token, so it takes a token issued after the update to
    // show the new first name together with the unchanged last name.
    const auto token = AwaitTask(Account.RefreshTokenAsync(nullptr));
    ASSERT_TRUE(token.IsSuccess());
    const auto claims = TokenReader::ReadClaims(token.DataOrDefault());
    ASSERT_TRUE(claims);
    EXPECT_EQ(TokenReader::FindClaim(*claims, Settings::DisplayNameClaimType), "Alexandra Morgan");

    const auto picture =
        AwaitTask(Jobvanes.UploadProfilePhotoAsync(SampleBackend::SignedInUserId, Png(80, 80), nullptr));
    ASSERT_TRUE(picture.IsSuccess()) << picture.Message().toStdString();
    const UserProfile after =
        AwaitTask(Account.GetProfileAsync(SampleBackend::SignedInUserId, nullptr)).DataOrDefault();
    EXPECT_EQ(after.FirstName, "Alexandra");
    // The offset was not sent. It has to follow from the time zone id, and a zone with a half hour
    // in it shows that minutes are handled too.
    EXPECT_EQ(after.TimeZoneOffset, "UTC+05:30");
    EXPECT_EQ(after.ImageUrl, picture.Data()->Address);
    EXPECT_EQ(Fetch(after.ImageUrl)->status, 200);
    EXPECT_EQ(AwaitTask(Account.GetProfileAsync("u-1004", nullptr)).DataOrDefault().LastName, "Okafor");

    const auto zones = AwaitTask(Lookups.GetTimeZonesAsync(nullptr)).DataOrDefault();
    EXPECT_GT(zones.size(), 20);
}

TEST_F(SampleOrganisationTest, ActivityPagesFollowTheCountWithoutRepeats) {
    const qint32 total = AwaitTask(Activities.GetActivityCountAsync(nullptr)).DataOrDefault();
    EXPECT_GE(total, 60);
    QList<ActivityEntry> all;
    // Here the number to skip comes first. With 60 entries the requests would start at 0, 25 and
    // 50 and bring 25, 25 and 10.
    for (qint32 held = 0; held < total; held += 25)
        all += AwaitTask(Activities.GetActivitiesAsync(held, 25, nullptr)).DataOrDefault();
    ASSERT_EQ(all.size(), total);
    std::set<QString> kinds, entities, actions;
    int actorless = 0;
    for (const auto& entry : all) {
        // Entries without a kind put an empty string into the set, which is why it counts as one
        // of the sixteen.
        kinds.insert(entry.ActivityKind);
        entities.insert(entry.EntityType);
        actions.insert(entry.Action);
        // Adds one for each entry without a user, as true counts as 1.
        actorless += entry.UserId.isEmpty();
    }
    EXPECT_EQ(kinds.size(), 16u); // fifteen change kinds and none
    EXPECT_EQ(entities.size(), 2u);
    EXPECT_GE(actions.size(), 4u);
    EXPECT_GT(actorless, 0);
    // Newest first, starting minutes ago and going back several days.
    EXPECT_LT(all.first().CreatedOn.secsTo(QDateTime::currentDateTimeUtc()), 3600);
    EXPECT_GE(all.last().CreatedOn.daysTo(all.first().CreatedOn), 5);
}

// What the activity log says of a work order, a person or a directory entry is what their own pages
// say: the same title and name, the creator and time of a creation, nothing done to a work order
// before it existed, and nothing removed from the directory that the directory still lists.
TEST_F(SampleOrganisationTest, ActivityAgreesWithTheRecordsItNames) {
    const qint32 total = AwaitTask(Activities.GetActivityCountAsync(nullptr)).DataOrDefault();
    QList<ActivityEntry> all;
    for (qint32 held = 0; held < total; held += 25)
        all += AwaitTask(Activities.GetActivitiesAsync(held, 25, nullptr)).DataOrDefault();
    ASSERT_EQ(all.size(), total);

    std::map<QString, QString> names;
    // Each user's profile is requested once and its name kept, since the same people recur through
    // the log. An unknown user becomes "(nobody)", so an entry that names one fails the comparison
    // instead of stopping the test.
    const auto nameOf = [&](const QString& userId) {
        if (!names.count(userId)) {
            const auto profile = AwaitTask(Account.GetProfileAsync(userId, nullptr));
            names[userId] = profile.IsSuccess()
                                ? profile.Data()->FirstName + QLatin1Char(' ') + profile.Data()->LastName
                                : QStringLiteral("(nobody)");
        }
        return names[userId];
    };
    // What a change names as its new value, read from the record as it is now. (A recurrence's
    // wording is not kept on the record, so it is no row.)
    const auto day = [](const std::optional<QDateTime>& value) {
        return value ? value->toUTC().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    // Maps a kind of change to the field it touched. Each logged new value is compared with the
    // present record, so the sample may not log two different values of the same kind for one work
    // order.
    const std::map<QString, std::function<QString(const JobvaneDetail&)>> jobvaneNow = {
        {"Assignee", [](const JobvaneDetail& d) { return d.AssigneeName; }},
        {"Description", [](const JobvaneDetail& d) { return d.Description; }},
        {"Status",
         [](const JobvaneDetail& d) {
             // Statuses count from 1 and the array from 0, so status 3 reads codes[2], which is
             // StatusCode3. A status outside 1 to 4 gives an empty string and avoids reading past
             // the array.
             const char* const codes[] = {Settings::StatusCode1, Settings::StatusCode2, Settings::StatusCode3,
                                          Settings::StatusCode4};
             return d.Status >= 1 && d.Status <= 4 ? QString::fromUtf8(codes[d.Status - 1]) : QString();
         }},
        {"Priority",
         [](const JobvaneDetail& d) {
             // The same shift by one as for the status, here for priorities 1 to 3.
             const char* const names[] = {Settings::PriorityName1, Settings::PriorityName2, Settings::PriorityName3};
             return d.Priority >= 1 && d.Priority <= 3 ? QString::fromUtf8(names[d.Priority - 1]) : QString();
         }},
        {"DueDate", [&](const JobvaneDetail& d) { return day(d.DueDate); }},
        {"Photo", [](const JobvaneDetail& d) { return d.Photos.isEmpty() ? QString() : d.Photos.last().Name; }},
        {"Unit", [](const JobvaneDetail& d) { return d.UnitName; }},
        {"Facility", [](const JobvaneDetail& d) { return d.FacilityName; }},
    };
    // The counterpart for directory entries. No key may appear in both maps, because the final
    // check adds their sizes.
    const std::map<QString, std::function<QString(const DirectoryEntryDetail&)>> entryNow = {
        {"Name", [](const DirectoryEntryDetail& e) { return e.Name; }},
        {"PhoneNumber", [](const DirectoryEntryDetail& e) { return e.PhoneNumber; }},
        {"Email", [](const DirectoryEntryDetail& e) { return e.Email; }},
        {"Location", [](const DirectoryEntryDetail& e) { return e.Location; }},
        {"Expiration", [&](const DirectoryEntryDetail& e) { return day(e.ExpirationDate); }},
        {"VendorType", [](const DirectoryEntryDetail& e) { return e.TypeName; }},
    };
    // Guards against a check that passes because nothing was compared: it collects the kinds from
    // the two maps that really occur in the log.
    std::set<QString> kindsSeen;
    for (const auto& entry : all) {
        if (jobvaneNow.count(entry.ActivityKind) || entryNow.count(entry.ActivityKind))
            kindsSeen.insert(entry.ActivityKind);
        // Adds the entry's action, type, id and kind to any failure inside this round of the loop,
        // which would otherwise not tell which entry was wrong.
        SCOPED_TRACE((entry.Action + QLatin1Char(' ') + entry.EntityType + QLatin1Char(' ') + entry.JobvaneId +
                      QLatin1Char(' ') + entry.ActivityKind)
                         .toStdString());
        // Starts with the person who acted. A change of assignee names two more people, the
        // previous and the new one, and their names are checked in the same way.
        std::vector<std::pair<QString, QString>> people{{entry.UserId, entry.UserName}};
        if (entry.ActivityKind == QLatin1String("Assignee"))
            people.insert(people.end(), {{entry.OldValueId, entry.OldValue}, {entry.NewValueId, entry.NewValue}});
        for (const auto& [id, name] : people) {
            // An empty id means there is nobody to look up, as with an entry that has no user.
            if (!id.isEmpty()) {
                EXPECT_EQ(nameOf(id).toStdString(), name.toStdString());
            }
        }

        // The log has two entity types, so whatever is not a work order is treated as a directory
        // entry. JobvaneId then holds the directory entry's id.
        if (entry.EntityType == QLatin1String("Jobvane")) {
            const auto detail = AwaitTask(Jobvanes.GetJobvaneDetailAsync(entry.JobvaneId.toInt(), nullptr));
            // Each work order in the log must still exist, whatever the action was. The ASSERT
            // ends the test here, because the detail is dereferenced below.
            ASSERT_TRUE(detail.IsSuccess());
            EXPECT_EQ(entry.Title.toStdString(), detail.Data()->Title.toStdString());
            if (const auto now = jobvaneNow.find(entry.ActivityKind); now != jobvaneNow.end()) {
                EXPECT_EQ(entry.NewValue.toStdString(), now->second(*detail.Data()).toStdString()) << "what it is now";
            }
            // Turns times into text to the whole second, so a difference in milliseconds between
            // the log and the record does not count.
            const auto time = [](const QDateTime& value) { return value.toString(Qt::ISODate).toStdString(); };
            if (entry.Action == QLatin1String("Created")) {
                EXPECT_EQ(entry.UserId.toStdString(), detail.Data()->CreatedById.toStdString());
                EXPECT_EQ(entry.UserName.toStdString(), detail.Data()->CreatedBy.toStdString());
                EXPECT_EQ(time(entry.CreatedOn), time(detail.Data()->CreatedOn));
            } else {
                // Something that happened at the very moment of creation is accepted, but nothing
                // earlier.
                EXPECT_GE(entry.CreatedOn, detail.Data()->CreatedOn) << time(entry.CreatedOn);
            }
        } else {
            const auto listed = AwaitTask(Directory.GetDirectoryEntryAsync(entry.JobvaneId.toInt(), nullptr));
            // A deleted entry has no record left to compare, so its absence is the whole check.
            // The other actions need the entry to be there with the same name.
            if (entry.Action == QLatin1String("Deleted")) {
                EXPECT_EQ(listed.StatusCode(), 404);
            } else {
                ASSERT_TRUE(listed.IsSuccess());
                EXPECT_EQ(entry.Title.toStdString(), listed.Data()->Name.toStdString());
                if (const auto now = entryNow.find(entry.ActivityKind); now != entryNow.end()) {
                    EXPECT_EQ(entry.NewValue.toStdString(), now->second(*listed.Data()).toStdString())
                        << "what it is now";
                }
            }
        }
    }
    // Eight kinds for work orders and six for directory entries make 14, and each has to have
    // occurred in the log at least once.
    EXPECT_EQ(kindsSeen.size(), jobvaneNow.size() + entryNow.size()) << "every kind of change is read";
}

TEST_F(SampleOrganisationTest, EmailsAreRecordedAndNothingIsSent) {
    SendEmailRequest mail;
    mail.To = "olivia.bennett@northwindps.example";
    mail.Subject = "Lobby schedule";
    mail.Description = "See you Monday.";
    ASSERT_TRUE(AwaitTask(Directory.SendEmailAsync(mail, nullptr)).IsSuccess());
    // The refused mail must not be recorded. The two mails expected at the end are the one sent
    // above and the issue report below.
    mail.To = "not an address";
    EXPECT_EQ(AwaitTask(Directory.SendEmailAsync(mail, nullptr)).StatusCode(), 400);

    const auto info =
        AwaitTask(Directory.GetReportIssueInfoAsync(SampleBackend::RichJobvaneId, nullptr)).DataOrDefault();
    EXPECT_EQ(info.FacilityId, SampleBackend::SampleFacilityId);
    const auto recipients = AwaitTask(Directory.GetFacilityRecipientsAsync(info.FacilityId, nullptr)).DataOrDefault();
    ASSERT_FALSE(recipients.isEmpty());
    // The default recipient has to be one of the facility's recipients, so the two answers may not
    // drift apart.
    const auto fallback = AwaitTask(Directory.GetDefaultRecipientAsync(info.FacilityId, nullptr)).DataOrDefault();
    EXPECT_TRUE(
        std::any_of(recipients.begin(), recipients.end(), [&](const auto& r) { return r.Email == fallback.Email; }));
    ReportIssueEmailRequest report;
    report.JobvaneId = QString::number(SampleBackend::RichJobvaneId);
    // A list with one recipient, made of an address and a name taken from the facility's own list.
    // That is why the list must not be empty.
    report.Recipients = {{recipients[0].Email, recipients[0].Name}};
    report.Subject = "Leak is back";
    report.Description = "Water under the sink again.";
    ASSERT_TRUE(AwaitTask(Directory.SendReportIssueEmailAsync(report, nullptr)).IsSuccess());
    EXPECT_EQ(Backend.SentEmails().size(), 2u);
    // Backend keeps its own record and also passes each mail to the fixture's callback, and both
    // must have two. The size is asserted because Mails[1], the report, is read next.
    ASSERT_EQ(Mails.size(), 2u);
    EXPECT_NE(Mails[1].find("Leak is back"), std::string::npos);
}

} // namespace

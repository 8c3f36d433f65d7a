// The edit form against the stand-in back-end: the filling, the locks, the notification row by role,
// the existing photos, and the save with its note, photo removals, recurrence and failures.
#include "tests/ios/JobvaneEditTestSupport.h"

#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneAddEditNotificationsView.h"
#include "ios/Views/PlaceholderTextView.h"
#include "ios/Views/PopUpTextView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/app/Views/SelectableButton.h"

#include <QScopeGuard>

#include <ctime>

using namespace Jobvane;
using namespace Jobvane::Testing;

namespace {

// Adds nothing to its base and gives these tests their own suite name. The names the tests use
// without declaring them, such as Server, OpenEdit, Stored and Save, come from the base or the
// support header.
class JobvaneEditViewControllerTest : public JobvaneEditTest {};

// Keeps the array's order, so comparing the result checks the order of the photos as well as their
// names. An entry without a name adds an empty string and still takes its place in the list.
QStringList Names(const QJsonArray& photos) {
    QStringList names;
    for (const auto& photo : photos)
        names << photo.toObject()["Name"].toString();
    return names;
}

} // namespace

// Opens the form and compares its fields with the stored record. The record holds ids for the
// unit, category and people, so a right name here also proves that the lookups were loaded and
// matched: user-7 shows as Ada Lowe, user-9 as Ben Ode.
TEST_F(JobvaneEditViewControllerTest, FillingFromTheStoredWorkOrderSelectsEveryField) {
    Edit* edit = OpenEdit(Stored());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->titleTextField()->text(), "Leaking roof");
    EXPECT_EQ(edit->descriptionTextField()->text(), "Water in the attic");
    EXPECT_EQ(edit->descriptionTextField()->cursorPosition(), 0) << "the field shows the text from its start";
    EXPECT_EQ(edit->statusTextField()->text(), "Open");
    EXPECT_EQ(edit->facilityTextField()->text(), "Harbour House");
    EXPECT_EQ(edit->unitTextField()->text(), "Roof");
    EXPECT_EQ(edit->CategoryTextFiled()->text(), "Cleaning");
    EXPECT_EQ(edit->priorityTextField()->text(), "Medium");
    EXPECT_EQ(edit->assignToTextField()->text(), "Ada Lowe");
    EXPECT_EQ(edit->followUpAssigneeTextField()->text(), "Ben Ode");
    EXPECT_EQ(edit->followUpAssigneeInstructionTextView()->Value(), "Check the gutter");
    // The expected text comes from the form's own formatter, so this checks which date is shown
    // and leaves the wording of the format open.
    EXPECT_EQ(edit->dueDateTextField()->text(),
              iOS::ViewControllers::JobvaneFormSupport::FormatDueDate(*Stored().DueDate));
    EXPECT_EQ(edit->setAsRecurringTextField()->text(), "Does not repeat");
    EXPECT_EQ(edit->watchersLabel()->text(), "Ben Ode");
    EXPECT_FALSE(edit->IsLoading()) << "the filling's overlay is gone";
    // The creator is never offered as a watcher of their own work order.
    for (const auto& candidate : edit->WatcherCandidates())
        EXPECT_NE(candidate.UserId, "user-42");
    // The count keeps the loop above honest: with an empty candidate list the loop would check
    // nothing and still pass.
    EXPECT_EQ(edit->WatcherCandidates().size(), 2);
}

// An id that matches no loaded user counts as no assignee. The field stays empty and the save
// clears the stored id and name instead of sending user-404 back.
TEST_F(JobvaneEditViewControllerTest, AnAssigneeMissingFromTheUsersLeavesTheFieldEmpty) {
    Core::JobvaneDetail detail = Stored();
    detail.AssigneeId = "user-404";
    Edit* edit = OpenEdit(detail);
    EXPECT_EQ(edit->assignToTextField()->text(), "") << "never the placeholder's name";
    Save(edit);
    EXPECT_TRUE(LastUpdateBody()["AssigneeId"].isNull());
    EXPECT_EQ(LastUpdateBody()["AssigneeName"].toString(), "");
}

// Each row alters a fresh copy of the stored work order and lists which of four fields must then
// be disabled. The lock can come from the work order itself, from its category or from its
// recurrence, and each source disables a different set.
TEST_F(JobvaneEditViewControllerTest, LocksDisableTheFieldsThatMayNotChange) {
    struct Case {
        const char* Name;
        std::function<void(Core::JobvaneDetail&)> Change;
        // The expected disabled state of each field, in the order the rows below list their four
        // values.
        bool Recurrence, Facility, Unit, Category;
    };
    const Case cases[] = {
        {"set-up locked", [](auto& d) { d.IsSetupLocked = true; }, true, true, true, true},
        {"set-up locked, the fixed category name in another case",
         [](auto& d) {
             // The set-up lock normally takes the unit too, but this category name leaves the unit
             // free. The odd capitals show that the name is matched without regard to case.
             d.IsSetupLocked = true;
             d.CategoryName = "preventive MAINTENANCE";
         },
         true, true, false, true},
        {"set-up locked without a category name",
         [](auto& d) {
             // A missing category name must not pass for the fixed one, so the unit stays locked
             // here, unlike in the row above.
             d.IsSetupLocked = true;
             d.CategoryName = QString();
             d.CategoryId.reset();
         },
         true, true, true, true},
        {"own category of kind 4",
         [](auto& d) {
             // Category 2 disables facility, unit and category although the set-up lock is off;
             // the recurrence stays open to change.
             d.CategoryId = 2;
             d.CategoryName = "Internal";
         },
         false, true, true, true},
        {"locked recurrence",
         [](auto& d) {
             d.IsRecurring = true;
             d.Recurrence = Core::RecurrenceSettings{};
             d.Recurrence->RecurrenceType = 2;
             // This flag belongs to the recurrence record and not to the work order, so it
             // disables the recurrence field alone.
             d.Recurrence->IsLocked = true;
         },
         true, false, false, false},
        {"recurring without its recurrence", [](auto& d) { d.IsRecurring = true; }, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        Core::JobvaneDetail detail = Stored();
        c.Change(detail);
        Edit* edit = OpenEdit(detail);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->IsRecurrenceDisabled(), c.Recurrence);
        EXPECT_EQ(edit->IsFacilityDisabled(), c.Facility);
        EXPECT_EQ(edit->IsUnitDisabled(), c.Unit);
        EXPECT_EQ(edit->IsCategoryDisabled(), c.Category);
        // CategoryId may be empty, as in the row that resets it. An empty optional compares
        // unequal to 2, so that row skips this check without a separate test.
        if (detail.CategoryId == 2) {
            EXPECT_EQ(edit->CategoryTextFiled()->text(), "Internal") << "its own kind 4 stays";
        }
        // Holds for both recurring rows, also the one without a recurrence record: the text
        // follows the IsRecurring flag and does not need the details.
        if (detail.IsRecurring) {
            EXPECT_EQ(edit->setAsRecurringTextField()->text(), "Custom...");
        }
    }
}

// The signed-in user is user-42. As creator they get the row with the read-receipt group, as a
// watcher the row without that group, and as neither they get no row and no pop-up at all.
TEST_F(JobvaneEditViewControllerTest, TheNotificationRowFollowsTheUsersRole) {
    struct Case {
        const char* Name;
        QString CreatedById;
        QStringList Watchers;
        bool RowShown, ReadReceiptsShown;
    };
    // The braced list lives until the loop ends, so binding each case by reference is valid.
    for (const Case& c :
         {Case{"creator", "user-42", {"user-9"}, true, true}, Case{"watcher", "user-7", {"user-42"}, true, false},
          Case{"neither", "user-7", {"user-9"}, false, false}}) {
        SCOPED_TRACE(c.Name);
        Core::JobvaneDetail detail = Stored();
        detail.CreatedById = c.CreatedById;
        detail.WatcherIds = c.Watchers;
        Edit* edit = OpenEdit(detail);
        EXPECT_EQ(edit->notificationsTextField()->isVisible(), c.RowShown);
        // Checked beside visibility because a hidden field could still leave its gap in the form.
        EXPECT_EQ(edit->NotificationRowHeight() > 0, c.RowShown);
        EXPECT_EQ(edit->IsNotificationsDisabled(), !c.RowShown);
        auto* popUp = edit->NotificationsPopUp();
        ASSERT_EQ(popUp != nullptr, c.RowShown);
        // The row for neither role ends here: the assertion above has just confirmed that its
        // pop-up is null, and the steps below would dereference it.
        if (!popUp) continue;
        QTest::mouseClick(edit->notificationsTextField(), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return popUp->isVisible(); }));
        EXPECT_EQ(popUp->readReceiptView()->isVisible(), c.ReadReceiptsShown);
        if (c.ReadReceiptsShown) {
            // Shown means usable: the group has the room its boxes need.
            EXPECT_GT(popUp->readReceiptView()->height(), 0);
            EXPECT_GE(popUp->readReceiptView()->height(), popUp->readReceiptView()->minimumSizeHint().height());
            // isVisible stays true for a widget that its parents clip away completely. The visible
            // region is empty in that case, so its height shows that the box can really be seen.
            EXPECT_GT(popUp->readReceiptsSendEmailNotificationButton()->visibleRegion().boundingRect().height(), 0);
        }
        if (c.ReadReceiptsShown) {
            EXPECT_TRUE(popUp->ReadReceiptsSendEmailNotification());
            EXPECT_FALSE(popUp->ReadReceiptsSendInAppNotification()) << "a flag without a value is unticked";
        }
        // The stored watcher flags differ from each other, so swapping the two boxes would fail
        // one of these two checks.
        EXPECT_FALSE(popUp->WatchersSendEmailNotification());
        EXPECT_TRUE(popUp->WatchersSendInAppNotification());
        // The pop-up is closed before the next case opens its own form, so that one pass does not
        // leave it standing over the next.
        Tap(popUp->closeButton());
        WaitUntil([&] { return !popUp->isVisible(); });
    }
}

// A watcher sees no read-receipt boxes and an outsider sees no boxes at all, yet the update
// carries all four flags. They must come from the stored record, or saving would silently switch
// off settings the user could not even see.
TEST_F(JobvaneEditViewControllerTest, FlagsTheUserMayNotChangeAreSentAsStored) {
    struct Case {
        const char* Name;
        QString CreatedById;
        QStringList Watchers;
    };
    for (const Case& c : {Case{"watcher", "user-7", {"user-42"}}, Case{"neither", "user-7", {"user-9"}}}) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        Core::JobvaneDetail detail = Stored();
        detail.CreatedById = c.CreatedById;
        detail.WatcherIds = c.Watchers;
        // All four are stored as true because false is what an unticked box or an absent key would
        // give. With false stored, a lost flag would go unnoticed.
        detail.ReadReceiptSendEmail = true;
        detail.ReadReceiptSendInApp = true;
        detail.WatchersSendEmail = true;
        detail.WatchersSendInApp = true;
        Edit* edit = OpenEdit(detail);
        Save(edit);
        const QJsonObject body = LastUpdateBody();
        // toBool gives false for a missing key, so a flag left out of the body fails just like one
        // sent as false.
        for (const char* flag :
             {"ReadReceiptSendEmail", "ReadReceiptSendInApp", "WatchersSendEmail", "WatchersSendInApp"})
            EXPECT_TRUE(body[flag].toBool()) << flag;
    }
}

// The user's role is worked out again when the watchers list closes. Leaving the watchers removes
// the row together with its pop-up; coming back creates a pop-up anew, with both watcher boxes
// ticked.
TEST_F(JobvaneEditViewControllerTest, AWatcherWhoLeavesTheWatchersLosesTheRowAndBackGetsItTicked) {
    Core::JobvaneDetail detail = Stored();
    detail.CreatedById = "user-7";
    detail.WatcherIds = {"user-42"};
    Edit* edit = OpenEdit(detail);
    edit->ShowWatchersPopUp();
    auto* list = edit->WatchersPopUp();
    ASSERT_NE(list, nullptr);
    // Edits the selection through the form's pointer instead of tapping rows. The form does not
    // react to this change until the Closed signal below tells it that the choice is final.
    edit->SelectedWatcherIds()->removeAll("user-42");
    emit list->Closed(list);
    EXPECT_FALSE(edit->notificationsTextField()->isVisible());
    EXPECT_EQ(edit->NotificationsPopUp(), nullptr);

    edit->ShowWatchersPopUp();
    edit->SelectedWatcherIds()->append("user-42");
    // Emits through the pointer taken at the first opening, so the test relies on the list
    // surviving its first closing.
    emit list->Closed(list);
    EXPECT_TRUE(edit->notificationsTextField()->isVisible());
    ASSERT_NE(edit->NotificationsPopUp(), nullptr);
    // The stored value of this flag is false, as the role test above shows. Ticked here therefore
    // means the default for a new watcher and not the record's old setting.
    EXPECT_TRUE(edit->NotificationsPopUp()->WatchersSendEmailNotification());
    EXPECT_TRUE(edit->NotificationsPopUp()->WatchersSendInAppNotification());
    EXPECT_EQ(Jobvane->WatcherIds, QStringList({"user-42"})) << "the pick list edits the work order's own list";
}

// The images are answered with delays of 500, 0 and 250 ms, so they arrive as second, third,
// first. A form that paired arrivals with names by position would delete the wrong photos.
TEST_F(JobvaneEditViewControllerTest, PhotosAnsweredInReverseKeepTheirNamesAndRemovalsAreDeletedInOrder) {
    // The time makes the addresses new for this run, so a picture cached under an earlier address
    // cannot arrive ahead of the delays set below.
    const std::string tag = std::to_string(QDateTime::currentMSecsSinceEpoch());
    ServeImage("/img/first-" + tag + ".png", std::chrono::milliseconds(500));
    ServeImage("/img/second-" + tag + ".png");
    ServeImage("/img/third-" + tag + ".png", std::chrono::milliseconds(250));
    Core::JobvaneDetail detail = Stored();
    const char* names[] = {"first.jpg", "second.jpg", "third.jpg"};
    const char* paths[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        Core::JobvanePhoto photo;
        photo.Id = 70 + i;
        photo.Name = names[i];
        // Path and Address are different things here: the thumbnail is loaded from Address, while
        // the save sends Path under the key Address, as the check for stored/third.jpg below
        // shows.
        photo.Path = QStringLiteral("stored/%1").arg(names[i]);
        photo.Address = ImageAddress("/img/" + std::string(paths[i]) + "-" + tag + ".png");
        detail.Photos << photo;
    }
    Edit* edit = OpenEdit(detail);
    EXPECT_EQ(edit->photosCountLabel()->text(), iOS::ViewControllers::JobvaneFormSupport::PhotoCountText(3));
    // All three must have arrived before any is picked by index, since the positions stand for the
    // order of arrival.
    ASSERT_TRUE(WaitUntil([&] { return edit->photosStackView()->Thumbnails().size() == 3; }, std::chrono::seconds(5)));
    // The thumbnails stand in order of arrival: second, third, first.
    const auto thumbnails = edit->photosStackView()->Thumbnails();
    // Index 0 is second.jpg. The local list is a copy, so its indexes hold after this tap:
    // first.jpg is still at 2 although the view has only two thumbnails left by then.
    Tap(DeleteControl(thumbnails[0]));
    EXPECT_EQ(edit->photosCountLabel()->text(), iOS::ViewControllers::JobvaneFormSupport::PhotoCountText(2));
    Tap(DeleteControl(thumbnails[2]));
    // Names are kept in the order of the taps, not in the order of the stored photos; the removal
    // requests below follow the same order.
    EXPECT_EQ(edit->DeletedPhotoNames(), QStringList({"second.jpg", "first.jpg"}));
    EXPECT_EQ(edit->photosStackView()->Thumbnails().size(), 1);

    Server.ClearRequests();
    Save(edit);
    std::vector<std::string> sent;
    // Only POST requests are collected, in the order they came in. The comparison then shows that
    // both removals go out before the update that no longer lists those photos.
    for (const auto& request : Server.Requests())
        if (request.Method == "POST") sent.push_back(request.Path);
    EXPECT_EQ(sent, std::vector<std::string>({RemovePath("second.jpg"), RemovePath("first.jpg"), UpdatePath}));
    const QJsonArray photos = LastUpdateBody()["Photos"].toArray();
    EXPECT_EQ(Names(photos), QStringList({"third.jpg"}));
    EXPECT_EQ(photos[0].toObject()["Address"].toString(), "stored/third.jpg");
    EXPECT_TRUE(WaitUntil([&] { return Popped(); }));
}

// With one photo, its removal must hide the label and the count and take the row's height to zero.
// A form that opens without photos must look the same from the start.
TEST_F(JobvaneEditViewControllerTest, RemovingTheLastPhotoCollapsesTheRow) {
    const std::string path = "/img/only-" + std::to_string(QDateTime::currentMSecsSinceEpoch()) + ".png";
    ServeImage(path);
    Core::JobvaneDetail detail = Stored();
    // The four values are id, name, stored path and the address the picture is loaded from.
    detail.Photos << Core::JobvanePhoto{1, "only.jpg", "stored/only.jpg", ImageAddress(path)};
    Edit* edit = OpenEdit(detail);
    ASSERT_TRUE(WaitUntil([&] { return edit->photosStackView()->Thumbnails().size() == 1; }));
    EXPECT_TRUE(edit->photosLabel()->isVisible());
    Tap(DeleteControl(edit->photosStackView()->Thumbnails()[0]));
    EXPECT_FALSE(edit->photosLabel()->isVisible());
    EXPECT_FALSE(edit->photosCountLabel()->isVisible());
    EXPECT_EQ(edit->PhotoRowHeight(), 0);

    Edit* bare = OpenEdit(Stored());
    EXPECT_FALSE(bare->photosLabel()->isVisible());
    EXPECT_EQ(bare->PhotoRowHeight(), 0);
}

// Changes three fields and checks the complete body, because the update replaces the whole record:
// a field the user left alone must be sent with its stored value.
TEST_F(JobvaneEditViewControllerTest, SaveSendsTheWholeWorkOrderAndPops) {
    Edit* edit = OpenEdit(Stored());
    // The spaces at both ends are there for the title check below, which expects them trimmed from
    // the body.
    Type(edit->titleTextField(), QStringLiteral("  Leaking roof, north side  "));
    // For the status and the priority the picked row equals the number that is saved: row 2 is
    // sent as status 2, row 3 below as priority 3.
    Pick(edit->statusTextField(), 2);
    Pick(edit->priorityTextField(), 3);
    Save(edit);
    const QJsonObject body = LastUpdateBody();
    EXPECT_EQ(body["Id"].toInt(), 812);
    EXPECT_EQ(body["UnitId"].toInt(), 13);
    EXPECT_EQ(body["UnitName"].toString(), "Roof");
    EXPECT_EQ(body["FacilityId"].toInt(), 5);
    EXPECT_EQ(body["FacilityName"].toString(), "Harbour House");
    EXPECT_EQ(body["OrganizationId"].toInt(), 17);
    EXPECT_EQ(body["Title"].toString(), "Leaking roof, north side");
    EXPECT_EQ(body["Description"].toString(), "Water in the attic");
    EXPECT_EQ(body["Status"].toInt(), 2);
    EXPECT_EQ(body["Priority"].toInt(), 3);
    EXPECT_EQ(body["AssigneeId"].toString(), "user-7");
    EXPECT_EQ(body["AssigneeName"].toString(), "Ada Lowe");
    EXPECT_EQ(body["CategoryId"].toInt(), 3);
    EXPECT_EQ(body["CategoryName"].toString(), "Cleaning");
    // The date goes out to the second, with no zone or offset attached.
    EXPECT_EQ(body["DueDate"].toString(), Stored().DueDate->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    EXPECT_TRUE(body["ReadReceiptSendEmail"].toBool());
    // The stored record has no value for this flag, and the form sends that as false.
    EXPECT_FALSE(body["ReadReceiptSendInApp"].toBool());
    EXPECT_FALSE(body["WatchersSendEmail"].toBool());
    EXPECT_TRUE(body["WatchersSendInApp"].toBool());
    EXPECT_EQ(body["WatcherIds"].toArray(), QJsonArray({"user-9"}));
    EXPECT_EQ(body["Photos"].toArray(), QJsonArray());
    EXPECT_FALSE(body["IsRecurring"].toBool());
    // The body is const, so reading an absent key gives undefined, which does not count as null.
    // This passes only if the key is sent with an explicit null.
    EXPECT_TRUE(body["Recurrence"].isNull());
    EXPECT_EQ(body["FollowUpAssigneeId"].toString(), "user-9");
    EXPECT_EQ(body["FollowUpInstruction"].toString(), "Check the gutter");
    EXPECT_TRUE(WaitUntil([&] { return Popped(); }));
}

// Tells two cases apart that both leave the form without a chosen category. Picking the
// placeholder means the user wants none, so null is sent; a list that never loaded gave no choice,
// so the stored category is kept.
TEST_F(JobvaneEditViewControllerTest, TheCategoryOnSave) {
    Edit* edit = OpenEdit(Stored());
    Pick(edit->CategoryTextFiled(), 0);
    Save(edit);
    EXPECT_TRUE(LastUpdateBody()["CategoryId"].isNull()) << "the placeholder row is no category";
    EXPECT_EQ(LastUpdateBody()["CategoryName"].toString(), "");

    // Categories that never loaded keep the stored category.
    Server.ClearRequests();
    // The 300 ms hold the first lookup open long enough to cut the connection while it is in
    // flight. The form loads facilities, then categories, then units, so the next two loads are
    // the ones that meet no connection.
    Server.On("GET", FacilitiesPath, [this](const Standin::RecordedRequest&) {
        auto response = Standin::Response::Json(R"([{"Id":5,"Name":"Harbour House"},{"Id":6,"Name":"Mill Yard"}])");
        response.Delay = std::chrono::milliseconds(300);
        return response;
    });
    // With false, OpenEdit does not wait for the filling, which cannot finish until the retry
    // further down.
    Edit* offline = OpenEdit(Stored(), false);
    // The host may go away only once this request is on its way; cut earlier, the facilities
    // themselves would fail and the test would take another path.
    ASSERT_TRUE(WaitUntil([&] { return Requests("GET", FacilitiesPath) == 1; }));
    MakeHostUnreachable();
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::EditOfflineAlert)) << "the categories load";
    ASSERT_TRUE(WaitUntil([&] { return Shown(offline->NoInternetView()); }, std::chrono::seconds(5)))
        << "the units load";
    MakeHostReachable();
    // The retry completes the units and the people, which is enough for a save, while the category
    // list stays unloaded.
    Tap(RetryButton(offline->NoInternetView()));
    WaitForFilling(offline, 5);
    Save(offline);
    ASSERT_EQ(Requests("POST", UpdatePath), 1u);
    EXPECT_EQ(LastUpdateBody()["CategoryId"].toInt(), 3);
    EXPECT_EQ(LastUpdateBody()["CategoryName"].toString(), "Cleaning");
}

// Status 3 is on hold. Moving to it holds the save back until a note is given, the note is sent
// before the update, and a work order that was already on hold is saved without asking.
TEST_F(JobvaneEditViewControllerTest, MovingToOnHoldAsksForANoteFirst) {
    Edit* edit = OpenEdit(Stored());
    Pick(edit->statusTextField(), 3);
    // From here on the counts and positions of requests refer to the saves alone, without the
    // lookups made while opening.
    Server.ClearRequests();
    Tap(edit->saveButton());
    auto* note = edit->NotePopUp();
    ASSERT_NE(note, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return note->isVisible(); }));
    Tap(note->CloseButton());
    // The condition is never true, so this simply waits the full 100 ms and gives an unwanted
    // request time to arrive before the count is checked.
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Server.RequestCount(), 0u) << "closing the prompt sends nothing";
    EXPECT_EQ(edit->NotePopUp(), nullptr);

    Tap(edit->saveButton());
    // Closing the first prompt cleared the form's pointer, so the new prompt has to be fetched
    // again; the wait below also allows for null.
    note = edit->NotePopUp();
    ASSERT_TRUE(WaitUntil([&] { return note && note->isVisible(); }));
    note->NoteTextView()->SetText("  Waiting for parts  ");
    Tap(note->AddButton());
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", UpdatePath) == 1; }));
    const auto requests = Server.Requests();
    // Exactly two requests in a fixed order: the note, then the update. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Path, NotePath);
    EXPECT_NE(requests[0].Body.find("Waiting for parts"), std::string::npos);
    EXPECT_EQ(requests[0].Body.find("  Waiting"), std::string::npos) << "trimmed";
    EXPECT_EQ(requests[1].Path, UpdatePath);
    EXPECT_EQ(LastUpdateBody()["Status"].toInt(), 3);

    // Already on hold, saved on hold: no note.
    Core::JobvaneDetail held = Stored();
    held.Status = 3;
    Edit* again = OpenEdit(held);
    // The 1 is the number of updates already recorded, so that Save waits for the next one instead
    // of being satisfied by the last.
    Save(again, 1);
    // Nothing was cleared since the first form, so 1 is still that form's note, while the updates
    // have gone from one to two.
    EXPECT_EQ(Requests("POST", NotePath), 1u);
    EXPECT_EQ(Requests("POST", UpdatePath), 2u);
}

// Follows the recurrence through four saves: untouched, switched off, newly created, and flagged
// without a record. The requests are not cleared in between, which is why the count passed to Save
// rises from one to the next.
TEST_F(JobvaneEditViewControllerTest, TheRecurrenceOnSave) {
    Core::RecurrenceSettings stored;
    stored.Id = 33;
    stored.RecurrenceType = 3;
    stored.DaysOfMonth = QList<qint32>{10};
    stored.RepeatEveryMonths = 2;
    // A field the form does not show, set so that the test can see it come back unchanged with the
    // record.
    stored.SpareDate = QDateTime(QDate(2023, 9, 1), QTime(6, 0), Qt::UTC);
    Core::JobvaneDetail recurring = Stored();
    recurring.IsRecurring = true;
    recurring.Recurrence = stored;

    // Never opened: the stored record with the work order's id.
    Edit* edit = OpenEdit(recurring);
    Save(edit);
    QJsonObject sent = LastUpdateBody()["Recurrence"].toObject();
    EXPECT_TRUE(LastUpdateBody()["IsRecurring"].toBool());
    EXPECT_EQ(sent["Id"].toInt(), 33);
    // The stored record above has no such id; the save fills in the work order's 812.
    EXPECT_EQ(sent["JobvaneId"].toInt(), 812);
    EXPECT_EQ(sent["DaysOfMonth"].toArray(), QJsonArray({10}));
    EXPECT_EQ(sent["SpareDate"].toString(), "2023-09-01T06:00:00");

    // Set back to "Does not repeat": none.
    edit = OpenEdit(recurring);
    // Row 0 is "Does not repeat". It drops the recurrence, although the stored record is still
    // there to be sent.
    Pick(edit->setAsRecurringTextField(), 0);
    Save(edit, 1);
    EXPECT_FALSE(LastUpdateBody()["IsRecurring"].toBool());
    EXPECT_TRUE(LastUpdateBody()["Recurrence"].isNull());

    // Made recurring now: a new record with the zero date.
    WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    edit = OpenEdit(Stored());
    // Row 1 opens the recurrence pop-up, and the choice takes effect through its submit button.
    Pick(edit->setAsRecurringTextField(), 1);
    auto* popUp = edit->RecurrencePopUp();
    ASSERT_NE(popUp, nullptr);
    popUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
    // Box 1 is Monday, as the body checked below shows.
    Tap(popUp->WeekdayBox(1));
    Tap(popUp->submitButton());
    Save(edit, 2);
    sent = LastUpdateBody()["Recurrence"].toObject();
    EXPECT_TRUE(LastUpdateBody()["IsRecurring"].toBool());
    // Id 0 marks a record the back-end does not know yet, in contrast to the stored 33 that was
    // sent above.
    EXPECT_EQ(sent["Id"].toInt(), 0);
    EXPECT_EQ(sent["RecurrenceType"].toInt(), 2);
    EXPECT_TRUE(sent["Monday"].toBool());
    EXPECT_EQ(sent["SpareDate"].toString(), "0001-01-01T00:00:00");

    // Recurring without its record, never opened: no recurrence rather than an empty one.
    Core::JobvaneDetail bare = Stored();
    bare.IsRecurring = true;
    edit = OpenEdit(bare);
    Save(edit, 3);
    EXPECT_TRUE(LastUpdateBody()["Recurrence"].isNull());
}

// Both answers are status 400 and differ only in the body. With a message the user gets an alert
// and stays on the form; with an empty body the error view comes up and its button repeats the
// save.
TEST_F(JobvaneEditViewControllerTest, AFailedUpdateShowsItsMessageOrTheErrorViewWhoseRetrySavesAgain) {
    // The body is a JSON list holding one string. The alert expected below shows the bare text,
    // without brackets or quotes.
    Server.On("POST", UpdatePath, Standin::Response::Text("[\"The title is already taken\"]", 400));
    Edit* edit = OpenEdit(Stored());
    Tap(edit->saveButton());
    EXPECT_EQ(AnswerAlert(), "The title is already taken");
    EXPECT_TRUE(FormShown(edit));
    EXPECT_FALSE(edit->RetrySave());

    Server.On("POST", UpdatePath, Standin::Response::Text("", 400));
    Save(edit, 1);
    ASSERT_TRUE(WaitUntil([&] { return Shown(edit->ErrorView()); }));
    EXPECT_TRUE(edit->RetrySave());
    Server.On("POST", UpdatePath, Standin::Response::Json("\"812\""));
    Tap(RetryButton(edit->ErrorView()));
    // Three updates in all: the refused one, the one with the empty answer and the retry.
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", UpdatePath) == 3u; }));
    EXPECT_TRUE(WaitUntil([&] { return Popped(); }));
}

// The retry button serves both failed loads and failed saves, so the form remembers which one it
// stands for. The first half shows that a refused save leaves no such memory; the second shows
// that a repeated save does not skip the checks.
TEST_F(JobvaneEditViewControllerTest, ARetrySavesOnlyFromTheSavesOwnErrorViewAndChecksAgain) {
    // A refused save leaves no retry behind: a later failure's retry reloads, it does not save.
    Server.On("POST", UpdatePath, Standin::Response::Text("Refused", 400));
    Edit* edit = OpenEdit(Stored());
    Tap(edit->saveButton());
    EXPECT_EQ(AnswerAlert(), "Refused");
    Server.On("GET", UsersPath(6), Standin::Response::Text("", 500));
    WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    // Row 2 is the facility with id 6, whose users were just set to fail, so this pick brings up
    // the error view of a load.
    Pick(edit->facilityTextField(), 2);
    ASSERT_TRUE(WaitUntil([&] { return Shown(edit->ErrorView()); }, std::chrono::seconds(3)));
    Tap(RetryButton(edit->ErrorView()));
    // Waits for the repeated users request, so that a wrongly repeated save would have had its
    // chance before the count below.
    WaitUntil([&] { return Requests("GET", UsersPath(6)) >= 2; }, std::chrono::seconds(3));
    WaitUntilIdle(edit);
    EXPECT_EQ(Requests("POST", UpdatePath), 1u) << "the retry did not save again";

    // The save's own error view retries the save, with the checks run again.
    Server.On("POST", UpdatePath, Standin::Response::Text("", 400));
    Edit* other = OpenEdit(Stored());
    Save(other, 1);
    ASSERT_TRUE(WaitUntil([&] { return Shown(other->ErrorView()); }));
    // 101 characters are more than the title check accepts. Typed after the failed save, they show
    // that the retry reads the form as it is now and does not resend the earlier body.
    Type(other->titleTextField(), QString(101, QLatin1Char('x')));
    Tap(RetryButton(other->ErrorView()));
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::RequiredFieldsAlert));
    // The two are the refused save of the first form and the failed one of this form; the retry
    // added none.
    EXPECT_EQ(Requests("POST", UpdatePath), 2u) << "an invalid form is not sent";
}

// Declining the question keeps both the form and the typed title. Accepting it on the second try
// leaves the form, and the changes are dropped without a save.
TEST_F(JobvaneEditViewControllerTest, BackAsksAndCancelKeepsTheEdits) {
    Edit* edit = OpenEdit(Stored());
    Type(edit->titleTextField(), QStringLiteral("Changed"));
    Tap(edit->backButton());
    EXPECT_EQ(DeclineAlert(), QString::fromUtf8(iOS::Settings::LeaveEditConfirm));
    EXPECT_TRUE(FormShown(edit));
    EXPECT_EQ(edit->titleTextField()->text(), "Changed");
    Tap(edit->backButton());
    AnswerAlert();
    EXPECT_TRUE(WaitUntil([&] { return Popped(); }));
    EXPECT_EQ(Requests("POST", UpdatePath), 0u);
}

TEST_F(JobvaneEditViewControllerTest, AFacilityMissingFromTheListAlertsAndCloses) {
    Core::JobvaneDetail detail = Stored();
    // The back-end lists facilities 5 and 6, so 99 has no match. Without its facility the form
    // cannot load units or people, and it closes after the alert.
    detail.FacilityId = 99;
    OpenEdit(detail, false);
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::FacilityMissingAlert));
    EXPECT_TRUE(WaitUntil([&] { return Popped(); }));
}

// With no connection at the start, the first filling breaks off before photos, watchers and
// notifications are set up. The retry has to complete all of that and not just the lookups.
TEST_F(JobvaneEditViewControllerTest, AnOfflineStartFinishesItsSetUpAfterTheRetry) {
    const std::string path = "/img/offline-" + std::to_string(QDateTime::currentMSecsSinceEpoch()) + ".png";
    ServeImage(path);
    Core::JobvaneDetail detail = Stored();
    detail.Photos << Core::JobvanePhoto{1, "kept.jpg", "stored/kept.jpg", ImageAddress(path)};
    // Done before opening, so that the very first load already fails.
    MakeHostUnreachable();
    Edit* edit = OpenEdit(detail, false);
    ASSERT_TRUE(WaitUntil([&] { return Shown(edit->NoInternetView()); }, std::chrono::seconds(5)));
    MakeHostReachable();
    Tap(RetryButton(edit->NoInternetView()));
    WaitForFilling(edit, 5);
    EXPECT_EQ(edit->unitTextField()->text(), "Roof");
    EXPECT_TRUE(WaitUntil([&] { return edit->photosStackView()->Thumbnails().size() == 1; }));
    EXPECT_TRUE(edit->notificationsTextField()->isVisible());
    EXPECT_EQ(edit->watchersLabel()->text(), "Ben Ode");
    Save(edit);
    const QJsonObject body = LastUpdateBody();
    // A set-up that was skipped after the retry would show up here as lost watchers or flags, even
    // if the visible fields looked right.
    EXPECT_EQ(body["WatcherIds"].toArray(), QJsonArray({"user-9"}));
    EXPECT_TRUE(body["ReadReceiptSendEmail"].toBool());
    EXPECT_TRUE(body["WatchersSendInApp"].toBool());
}

// The guard swallows quick second taps by the user. Loads the form starts by itself must not pass
// through it, or a form opened shortly after a tap would stay without units and people.
TEST_F(JobvaneEditViewControllerTest, TheFormsOwnUnitsLoadIsNotHeldByTheDoubleTapGuard) {
    iOS::Helpers::UiHelper::PreventDoubleTap(1500);
    Edit* edit = OpenEdit(Stored());
    EXPECT_EQ(edit->unitTextField()->text(), "Roof");
    EXPECT_EQ(edit->assignToTextField()->text(), "Ada Lowe");
    EXPECT_FALSE(edit->IsLoading()) << "the filling's overlay is gone";
}

// Checks that the main fields lie within the window's width. The picture itself is optional and is
// written only when the environment variable names a folder.
TEST_F(JobvaneEditViewControllerTest, ScreenshotOfTheFilledForm) {
    const std::string path = "/img/shot-" + std::to_string(QDateTime::currentMSecsSinceEpoch()) + ".png";
    ServeImage(path);
    Core::JobvaneDetail detail = Stored();
    detail.Photos << Core::JobvanePhoto{1, "shot.jpg", "stored/shot.jpg", ImageAddress(path)};
    Edit* edit = OpenEdit(detail);
    ASSERT_TRUE(WaitUntil([&] { return edit->photosStackView()->Thumbnails().size() == 1; }));
    // Every field fits the phone-wide window.
    for (QWidget* field : std::initializer_list<QWidget*>{edit->titleTextField(), edit->statusTextField(),
                                                          edit->facilityTextField(), edit->saveButton()}) {
        // The field's position is relative to its parent, so it is mapped to the window first.
        // Without that, a field in a nested view would be compared in the wrong coordinates.
        const QRect inWindow(field->mapTo(TheWindow.get(), QPoint(0, 0)), field->size());
        EXPECT_LE(inWindow.right(), TheWindow->width()) << field->objectName().toStdString();
        EXPECT_GE(inWindow.left(), 0) << field->objectName().toStdString();
    }
    const QString out = qEnvironmentVariable("JOBVANE_SCREENSHOT_DIR");
    if (!out.isEmpty()) TheWindow->grab().save(QDir(out).filePath("edit-form.png"));
}

// A retried lookup rebuilds its drop-downs: what the first filling selected is selected again, and
// the locks hold again, so the save sends the stored work order.
TEST_F(JobvaneEditViewControllerTest, ARetriedLookupRestoresWhatTheFillingSetLocksIncluded) {
    struct Case {
        const char* Name;
        std::function<void()> Break;
        // Waits for the failure's view and answers its retry button.
        std::function<QPushButton*(Edit*)> Fail;
        // The stored category: 3 under the set-up lock, or 2, whose kind locks the unit by itself.
        int Category = 3;
    };
    // Returns null on a timeout instead of asserting, since a fatal assertion can only stand in a
    // function without a return value. The loop below asserts on the button it gets back.
    const auto errorRetry = [](Edit* edit) -> QPushButton* {
        if (!WaitUntil([&] { return Shown(edit->ErrorView()); }, std::chrono::seconds(5))) return nullptr;
        return RetryButton(edit->ErrorView());
    };
    const Case cases[] = {
        {"categories fail", [this] { Server.On("GET", CategoriesPath, Standin::Response::Text("", 500)); }, errorRetry},
        {"units fail", [this] { Server.On("GET", UnitsPath(5), Standin::Response::Text("", 500)); }, errorRetry},
        {"units cancelled",
         [this] {
             // The 800 ms leave time to press Cancel on the overlay while the units are still on
             // their way.
             auto slow = Standin::Response::Json(R"([{"Id":13,"Name":"Roof"}])");
             slow.Delay = std::chrono::milliseconds(800);
             Server.On("GET", UnitsPath(5), slow);
         },
         [this, errorRetry](Edit* edit) -> QPushButton* {
             if (!WaitUntil([&] { return Requests("GET", UnitsPath(5)) == 1 && edit->Overlay(); })) return nullptr;
             // Cancelling counts as a failed load and leads to the same error view, so the shared
             // helper can answer it.
             Tap(edit->Overlay()->CancelButton());
             return errorRetry(edit);
         }},
        {"units offline",
         [this] {
             // The slow categories give the test time to cut the connection between two lookups:
             // the categories still arrive, and the units that follow find no host.
             auto slow = Standin::Response::Json(R"([{"Id":3,"Name":"Cleaning","Kind":1}])");
             slow.Delay = std::chrono::milliseconds(300);
             Server.On("GET", CategoriesPath, slow);
         },
         [this](Edit* edit) -> QPushButton* {
             if (!WaitUntil([&] { return Requests("GET", CategoriesPath) == 1; })) return nullptr;
             MakeHostUnreachable();
             if (!WaitUntil([&] { return Shown(edit->NoInternetView()); }, std::chrono::seconds(5))) return nullptr;
             // The host is back before the button is handed over, so that the tap in the loop can
             // succeed.
             MakeHostReachable();
             return RetryButton(edit->NoInternetView());
         }},
        {"units fail, a category that locks the unit",
         [this] { Server.On("GET", UnitsPath(5), Standin::Response::Text("", 500)); }, errorRetry, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Puts the good answers back first, because the previous case replaced some of them; Break
        // then spoils just its own lookup.
        ServeLookups();
        Server.ClearRequests();
        c.Break();
        Core::JobvaneDetail detail = Stored();
        // Category 3 uses the work order's set-up lock. Category 2 leaves that off and relies on
        // the category's kind, which must lock the unit again after the rebuild too.
        const bool setUpLocked = c.Category == 3;
        detail.IsSetupLocked = setUpLocked;
        if (!setUpLocked) {
            detail.CategoryId = c.Category;
            detail.CategoryName = "Internal";
        }
        Edit* edit = OpenEdit(detail, false);
        ASSERT_NE(edit, nullptr);
        QPushButton* retry = c.Fail(edit);
        ASSERT_NE(retry, nullptr);
        // The first loading must be over before the requests are counted, or a late one could be
        // mistaken for the retry's.
        WaitUntilIdle(edit);
        ServeLookups();
        // Which lookup a retry repeats depends on what failed, so both counts are taken and a rise
        // in either one proves that it has started.
        const size_t users = Requests("GET", UsersPath(5));
        const size_t categories = Requests("GET", CategoriesPath);
        Tap(retry);
        ASSERT_TRUE(WaitUntil(
            [&] { return Requests("GET", UsersPath(5)) > users || Requests("GET", CategoriesPath) > categories; }));
        WaitUntilIdle(edit);
        // A short extra wait after the form turns idle, so that work queued at the end of the load
        // is done before the fields are read.
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));

        EXPECT_EQ(edit->CategoryTextFiled()->text(), setUpLocked ? "Cleaning" : "Internal");
        EXPECT_EQ(edit->unitTextField()->text(), "Roof");
        EXPECT_EQ(edit->assignToTextField()->text(), "Ada Lowe");
        EXPECT_EQ(edit->followUpAssigneeTextField()->text(), "Ben Ode");
        EXPECT_TRUE(edit->IsFacilityDisabled());
        EXPECT_TRUE(edit->IsUnitDisabled()) << "the lock holds the rebuilt unit field";
        EXPECT_TRUE(edit->IsCategoryDisabled());
        // The one lock that differs between the two kinds of case: the set-up lock includes the
        // recurrence, the category's own lock does not.
        EXPECT_EQ(edit->IsRecurrenceDisabled(), setUpLocked);
        Save(edit);
        const QJsonObject body = LastUpdateBody();
        EXPECT_EQ(body["CategoryId"].toInt(), c.Category);
        EXPECT_EQ(body["UnitId"].toInt(), 13);
        EXPECT_EQ(body["AssigneeId"].toString(), "user-7");
        EXPECT_EQ(body["FollowUpAssigneeId"].toString(), "user-9");
        EXPECT_EQ(body["FollowUpInstruction"].toString(), "Check the gutter");
    }
}

// The field and the wheel show the day the back-end stored in every zone: Done without turning the
// wheel keeps the day.
TEST_F(JobvaneEditViewControllerTest, TheDueDateIsTheStoredDayInEveryZone) {
    // The zone goes back however the test ends, a failed assertion included, so no later test runs
    // in a zone of this one.
    const QByteArray zoneBefore = qgetenv("TZ");
    // An unset variable and an empty one both read as an empty string, so the difference is kept
    // apart here for the guard to restore.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    const auto restoreZone = qScopeGuard([&] {
        if (hadZone)
            qputenv("TZ", zoneBefore);
        else
            qunsetenv("TZ");
        // The C library keeps its own idea of the zone; tzset makes it read the variable again.
        tzset();
    });
    struct Case {
        const char* Zone;
        int OffsetHours; // of the zone from UTC in January
    };
    // In this notation the sign is reversed: JST-9 lies nine hours ahead of UTC and PST8PDT eight
    // behind. Zones on both sides are needed, because a wrong conversion could move the day back
    // in one and forward in the other.
    for (const Case& c : {Case{"UTC0", 0}, Case{"PST8PDT", -8}, Case{"JST-9", 9}}) {
        SCOPED_TRACE(c.Zone);
        qputenv("TZ", c.Zone);
        tzset();
        // Noon in UTC is 12, 4 and 21 o'clock in the three zones. All fall on the same day, so the
        // sum needs no wrapping.
        ASSERT_EQ(QDateTime(QDate(2025, 1, 10), QTime(12, 0), Qt::UTC).toLocalTime().time().hour(), 12 + c.OffsetHours)
            << "the zone took effect";
        Server.ClearRequests();
        Edit* edit = OpenEdit(Stored());
        const QDate stored = Stored().DueDate->date();
        EXPECT_EQ(edit->DueDatePicker()->Date(), stored) << "the wheel starts on the field's day";
        Platform::Responder::BecomeFirstResponder(edit->dueDateTextField());
        auto* toolbar =
            qobject_cast<Platform::Toolbar*>(Platform::InputViews::InputAccessoryView(edit->dueDateTextField()));
        ASSERT_NE(toolbar, nullptr);
        // The first button is Done. It writes the wheel's date into the field, so a wheel that
        // started on a neighbouring day would change the date here without being turned.
        toolbar->Buttons().constFirst()->click();
        EXPECT_EQ(edit->dueDateTextField()->text(),
                  iOS::ViewControllers::JobvaneFormSupport::FormatDueDate(*Stored().DueDate));
        Save(edit);
        EXPECT_EQ(LastUpdateBody()["DueDate"].toString(),
                  Stored().DueDate->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    }
}

// The instruction belongs to its follow-up assignee: another facility takes both away.
TEST_F(JobvaneEditViewControllerTest, AnotherFacilityTakesTheFollowUpAndItsInstruction) {
    Edit* edit = OpenEdit(Stored());
    ASSERT_EQ(edit->followUpAssigneeInstructionTextView()->Value(), "Check the gutter");
    // Counted before the pick, so that the wait below sees the new request. Asking at once whether
    // the form is idle could be answered before the load has begun.
    const size_t users = Requests("GET", UsersPath(6));
    Pick(edit->facilityTextField(), 2);
    ASSERT_TRUE(WaitUntil([&] { return Requests("GET", UsersPath(6)) > users; }));
    WaitUntilIdle(edit);
    EXPECT_EQ(edit->followUpAssigneeTextField()->text(), "");
    EXPECT_TRUE(edit->followUpAssigneeInstructionTextView()->ShowsPlaceholder());
    // Without a follow-up assignee there is no one to instruct, so the text view is emptied and
    // also closed to typing.
    EXPECT_FALSE(edit->followUpAssigneeInstructionTextView()->isEnabled());
    Save(edit);
    EXPECT_TRUE(LastUpdateBody()["FollowUpAssigneeId"].isNull());
    EXPECT_EQ(LastUpdateBody()["FollowUpInstruction"].toString(), "");
}

// Mended fault: a facility picked while the form still loaded was written into the field and the
// wheel, then ignored, and the save sent it with the stored facility's unit and assignee. While the
// form loads the field refuses any pick, the placeholder's too: what is shown is what is saved.
TEST_F(JobvaneEditViewControllerTest, AFacilityPickWhileTheFormLoadsIsRefused) {
    // Row 2 is the other facility and row 0 the placeholder; both must be refused in the same way.
    for (int row : {2, 0}) {
        SCOPED_TRACE(row);
        Server.ClearRequests();
        auto slow = Standin::Response::Json(R"([{"Id":11,"Name":"Boiler Room"},{"Id":13,"Name":"Roof"}])");
        // Keeps the form loading for 600 ms, long enough for the pick to fall into that time.
        slow.Delay = std::chrono::milliseconds(600);
        Server.On("GET", UnitsPath(5), slow);
        Edit* edit = OpenEdit(Stored(), false);
        ASSERT_TRUE(WaitUntil([&] { return Requests("GET", UnitsPath(5)) == 1; }));
        ASSERT_TRUE(edit->IsLoading());
        Pick(edit->facilityTextField(), row);
        EXPECT_EQ(edit->facilityTextField()->text(), "Harbour House");
        // Row 0 is the placeholder and row 1 Harbour House. The wheel is checked as well as the
        // field, since the two could disagree after a refused pick.
        EXPECT_EQ(edit->FacilityPicker().SelectedRow(), 1);
        WaitForFilling(edit, 5);
        EXPECT_EQ(edit->facilityTextField()->text(), "Harbour House");
        EXPECT_EQ(edit->unitTextField()->text(), "Roof");
        // Checked after the filling is complete, so a pick that was merely postponed would show up
        // as well.
        EXPECT_EQ(Requests("GET", UnitsPath(6)), 0u);
        Save(edit);
        const QJsonObject body = LastUpdateBody();
        EXPECT_EQ(body["FacilityId"].toInt(), 5);
        EXPECT_EQ(body["FacilityName"].toString(), "Harbour House");
        EXPECT_EQ(body["UnitId"].toInt(), 13);
        EXPECT_EQ(body["AssigneeId"].toString(), "user-7");
    }
}

// A facility pick the tap guard refuses loads nothing, leaves no overlay up, and puts the field and
// the wheel back on the facility whose units and people the form holds, so a save never sends a
// facility with another's unit and assignee.
TEST_F(JobvaneEditViewControllerTest, AFacilityPickTheTapGuardRefusesGoesBackToTheFacilityHeld) {
    using FormScreen = iOS::ViewControllers::JobvaneFormViewController;
    struct Case {
        const char* Name;
        // Opens the form with a facility's units and people loaded.
        std::function<FormScreen*()> Open;
        // The row whose pick the guard must refuse. It has to differ from the row the form already
        // holds.
        int Refused;
    };
    const Case cases[] = {
        {"create",
         [this]() -> FormScreen* {
             auto* form = OpenForm();
             // A new form starts without a facility, so one is picked first to give the refused
             // pick something to go back to.
             PickFacility(form, 1);
             return form;
         },
         2},
        {"edit", [this]() -> FormScreen* { return OpenEdit(Stored()); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Turns null if the form is destroyed, so the check after the pick reports a closed form
        // instead of reading freed memory.
        QPointer<FormScreen> form = c.Open();
        ASSERT_TRUE(form);
        const QString held = form->facilityTextField()->text();
        const int heldRow = form->FacilityPicker().SelectedRow();
        ASSERT_FALSE(held.isEmpty());
        ASSERT_NE(heldRow, c.Refused);
        const size_t before = Server.RequestCount();
        // Set after the form is open and filled, so that it meets the pick below and not the one
        // that prepared the form.
        iOS::Helpers::UiHelper::PreventDoubleTap(1500);
        Pick(form->facilityTextField(), c.Refused);
        WaitUntil([] { return false; }, std::chrono::milliseconds(100));
        ASSERT_TRUE(form);
        EXPECT_EQ(Server.RequestCount(), before) << "a refused pick loads nothing";
        EXPECT_FALSE(form->IsLoading());
        EXPECT_TRUE(!form->Overlay() || !form->Overlay()->isVisible());
        EXPECT_EQ(form->facilityTextField()->text(), held);
        EXPECT_EQ(form->FacilityPicker().SelectedRow(), heldRow);
        // The guard is shared by all forms and was set for 1500 ms. It must run out before the
        // next case, whose own picks it would otherwise refuse.
        WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    }
}

// Both forms: Return in the title goes on to the description, Return in the description ends typing.
TEST_F(JobvaneEditViewControllerTest, ReturnInTheTitleGoesOnAndInTheDescriptionEndsTyping) {
    struct Case {
        const char* Name;
        std::function<iOS::ViewControllers::JobvaneFormViewController*()> Open;
    };
    for (const Case& c :
         {Case{"create", [this] { return static_cast<iOS::ViewControllers::JobvaneFormViewController*>(OpenForm()); }},
          Case{"edit",
               [this] { return static_cast<iOS::ViewControllers::JobvaneFormViewController*>(OpenEdit(Stored())); }}}) {
        SCOPED_TRACE(c.Name);
        auto* form = c.Open();
        ASSERT_NE(form, nullptr);
        // A real click gives the title the keyboard focus, from which the two Return keys then
        // move on.
        QTest::mouseClick(form->titleTextField(), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return form->titleTextField()->hasFocus(); }));
        QTest::keyClick(form->titleTextField(), Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return form->descriptionTextField()->hasFocus(); }));
        QTest::keyClick(form->descriptionTextField(), Qt::Key_Return);
        EXPECT_TRUE(WaitUntil([&] { return !form->descriptionTextField()->hasFocus(); }));
        // Typing must end altogether: focus that merely jumped back to the title would pass the
        // check before this one.
        EXPECT_FALSE(form->titleTextField()->hasFocus());
    }
}

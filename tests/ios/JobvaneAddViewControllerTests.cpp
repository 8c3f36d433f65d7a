// The create form driven as a user drives it, against the stand-in back-end: lookups, the fields that
// follow the category and the facility, the create's body, photos, answers, and the mended faults.
#include "tests/ios/JobvaneFormTestSupport.h"

#include "core/helpers/Lookups.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/StateViewPresenter.h"
#include "platform/PopUpPresenter.h"

#include <atomic>
#include <thread>

using namespace Jobvane;
using namespace Jobvane::Testing;

namespace {

// A null pointer counts as not shown, so WaitUntil can poll a state view before the form has one.
bool Shown(QWidget* view) { return view && view->isVisible(); }

// Adds nothing to the shared fixture but a suite name of its own. The form tables further down
// take it by reference, so that their functions can use the fixture's Pick and Tap.
class JobvaneAddViewControllerTest : public JobvaneFormTest {};

TEST_F(JobvaneAddViewControllerTest, OpeningLoadsFacilitiesCategoriesAndPrioritiesInOrder) {
    Form* form = OpenForm();
    ASSERT_NE(form, nullptr);
    const auto requests = Server.Requests();
    // Opening may send more than these two requests, so only the minimum is asserted, and it is
    // asserted before the list is indexed.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].Path, FacilitiesPath);
    EXPECT_EQ(requests[1].Path, CategoriesPath);
    EXPECT_EQ(form->FacilityItems().size(), 3) << "placeholder and two facilities";
    EXPECT_EQ(form->FacilityItems()[0].Name, "Select facility");
    QStringList categories;
    for (const auto& item : form->CategoryItems())
        categories << item.Name;
    EXPECT_EQ(categories, QStringList({"Select category", "Plumbing", "Cleaning"})) << "kind 4 is never offered";
    EXPECT_EQ(form->PriorityItems(), Core::Lookups::PriorityNames());
    EXPECT_TRUE(form->facilityTextField()->isEnabled());
    EXPECT_TRUE(form->priorityTextField()->isEnabled());
    // Units and assignees are loaded for one facility, so their fields stay closed until a
    // facility has been picked.
    EXPECT_FALSE(form->unitTextField()->isEnabled());
    EXPECT_FALSE(form->assignToTextField()->isEnabled());
    EXPECT_EQ(form->setAsRecurringTextField()->text(), "Does not repeat");
    EXPECT_TRUE(form->followUpAssigneeInstructionTextView()->ShowsPlaceholder());
}

TEST_F(JobvaneAddViewControllerTest, AnEmptyLookupLeavesItsFieldDisabled) {
    // The answer has to be replaced before the form opens, because opening is what sends the
    // lookups.
    Server.On("GET", FacilitiesPath, Standin::Response::Json("[]"));
    Form* form = OpenForm();
    EXPECT_FALSE(form->facilityTextField()->isEnabled());
    // Not even the "Select facility" row is there: an empty answer leaves no items at all, where
    // two facilities would give three.
    EXPECT_TRUE(form->FacilityItems().isEmpty());
}

// A lookup whose answer cannot be read failed: the error view, never a field silently left empty.
TEST_F(JobvaneAddViewControllerTest, AnUnreadableLookupShowsTheErrorViewWhoseRetryLoadsIt) {
    for (const char* path : {FacilitiesPath, CategoriesPath}) {
        SCOPED_TRACE(path);
        // Puts the good answers back first, so that in the second round only the categories are
        // broken and the facilities from the first round work again.
        ServeLookups();
        // This is well-formed JSON of the wrong shape, an object where a list is expected, so the
        // request itself is answered and only the reading fails.
        Server.On("GET", path, Standin::Response::Json(R"({"Items": 3})"));
        Form* form = OpenForm();
        ASSERT_TRUE(WaitUntil([&] { return Shown(form->ErrorView()); }));
        ServeLookups();
        // Opening has already asked for this path, so the retry is recognised by the count rising
        // above the value taken just before the tap.
        const size_t loads = Requests("GET", path);
        Tap(form->ErrorView()->findChild<QPushButton*>());
        ASSERT_TRUE(WaitUntil([&] { return Requests("GET", path) > loads; }));
        WaitUntilIdle(form);
        EXPECT_TRUE(WaitUntil([&] { return form->facilityTextField()->isEnabled(); }));
        // The categories are complete again as well: the placeholder, Plumbing and Cleaning.
        EXPECT_EQ(form->CategoryItems().size(), 3);
    }
}

TEST_F(JobvaneAddViewControllerTest, TheCategorySetsDueDatePriorityAndWhetherAUnitIsRequired) {
    Form* form = OpenForm();
    struct Case {
        int Row;
        QString DueDate;
        QString Priority;
        bool PriorityValid;
        bool UnitRequired;
    };
    // The expected text is made by the form's own formatter, so the check is about the three days
    // and does not depend on how a date is written.
    const QString inThreeDays =
        iOS::ViewControllers::JobvaneFormSupport::FormatDueDate(QDateTime::currentDateTime().addDays(3));
    // The order of the rows matters. Row 1 fills the due date and the priority, row 2 has no
    // defaults and must clear both, and row 0, the placeholder, must leave them as they are, which
    // at that point means empty.
    for (const Case& c : {Case{1, inThreeDays, "Medium", true, true}, Case{2, "", "", false, false},
                          Case{0, "unchanged", "unchanged", false, false}}) {
        // Both texts are read before the pick, because "unchanged" can only be judged against what
        // the fields held until then.
        const QString dueBefore = form->dueDateTextField()->text();
        const QString priorityBefore = form->priorityTextField()->text();
        Pick(form->CategoryTextFiled(), c.Row);
        EXPECT_EQ(form->dueDateTextField()->text(), c.DueDate == "unchanged" ? dueBefore : c.DueDate) << c.Row;
        EXPECT_EQ(form->priorityTextField()->text(), c.Priority == "unchanged" ? priorityBefore : c.Priority) << c.Row;
        // The placeholder row makes no statement about the priority's validity, so the false in
        // its entry is not compared.
        if (c.Priority != "unchanged") {
            EXPECT_EQ(form->IsPriorityValid(), c.PriorityValid) << c.Row;
        }
        EXPECT_EQ(form->IsUnitRequired(), c.UnitRequired) << c.Row;
        EXPECT_EQ(form->unitTextField()->Placeholder(), c.UnitRequired ? "Unit (required)" : "Unit (optional)")
            << c.Row;
    }
}

TEST_F(JobvaneAddViewControllerTest, AFacilityPickLoadsUnitsAndUsersOnceAndTheSameFacilityNothing) {
    Form* form = OpenForm();
    // The pick is made once, yet the form may hear of it twice, from the Done button and from the
    // end of editing. The counts of one below show that the second notice starts no further load.
    PickFacility(form, 1);
    EXPECT_EQ(Requests("GET", UnitsPath(5)), 1u) << "Done and the end of editing both ran";
    EXPECT_EQ(Requests("GET", UsersPath(5)), 1u);
    EXPECT_EQ(form->LoadedFacilityId(), 5);
    EXPECT_EQ(form->facilityTextField()->text(), "Harbour House");
    QStringList units;
    for (const auto& item : form->UnitItems())
        units << item.Name;
    EXPECT_EQ(units, QStringList({"Select unit", "Boiler Room", "Roof"})) << "the excluded unit is left out";
    EXPECT_TRUE(form->unitTextField()->isEnabled());
    EXPECT_TRUE(form->assignToTextField()->isEnabled());
    // The list holds the placeholder and three users, so a picked row equals the user's position
    // counted from one.
    ASSERT_EQ(form->FollowUpItems().size(), 4);
    EXPECT_EQ(form->FollowUpItems()[0].Name, "Select follow-up assignee");
    EXPECT_TRUE(form->watchersLabel()->isEnabled());

    // Put straight into the form's list as a marker: picking facility 5 again must leave it there,
    // and a change to facility 6 must remove it.
    form->SelectedWatcherIds()->append("user-7");
    PickFacility(form, 1);
    EXPECT_EQ(Requests("GET", UnitsPath(5)), 1u) << "the same facility loads nothing";
    EXPECT_EQ(*form->SelectedWatcherIds(), QStringList({"user-7"})) << "and keeps the watchers";

    PickFacility(form, 2);
    EXPECT_EQ(Requests("GET", UnitsPath(6)), 1u);
    EXPECT_EQ(Requests("GET", UsersPath(6)), 1u);
    EXPECT_TRUE(form->SelectedWatcherIds()->isEmpty()) << "watchers belong to a facility";

    // Going back to the placeholder undoes the choice. The loaded id returns to 0, the unit's text
    // is emptied, and each field that depends on a facility is closed again.
    Pick(form->facilityTextField(), 0);
    EXPECT_EQ(form->LoadedFacilityId(), 0);
    EXPECT_TRUE(form->unitTextField()->text().isEmpty());
    EXPECT_FALSE(form->unitTextField()->isEnabled());
    EXPECT_FALSE(form->assignToTextField()->isEnabled());
    EXPECT_FALSE(form->followUpAssigneeTextField()->isEnabled());
    EXPECT_FALSE(form->watchersLabel()->isEnabled());
    EXPECT_EQ(form->watchersLabel()->text(), "Watchers");
}

TEST_F(JobvaneAddViewControllerTest, AFollowUpAssigneeEnablesTheInstruction) {
    Form* form = OpenForm();
    PickFacility(form, 1);
    EXPECT_FALSE(form->followUpAssigneeInstructionTextView()->isEnabled());
    Pick(form->followUpAssigneeTextField(), 1);
    EXPECT_EQ(form->followUpAssigneeTextField()->text(), "Ada Lowe");
    EXPECT_TRUE(form->followUpAssigneeInstructionTextView()->isEnabled());
    // Row 0 withdraws the assignee, which closes the instruction and brings its placeholder text
    // back.
    Pick(form->followUpAssigneeTextField(), 0);
    EXPECT_FALSE(form->followUpAssigneeInstructionTextView()->isEnabled());
    EXPECT_TRUE(form->followUpAssigneeInstructionTextView()->ShowsPlaceholder());
    // The text view must keep a usable height while it is disabled and holds nothing but its
    // placeholder.
    EXPECT_GE(form->followUpAssigneeInstructionTextView()->height(), 50);
}

// The create's body for a table of form states.
TEST_F(JobvaneAddViewControllerTest, TheCreateBodyFollowsTheForm) {
    // Fill changes a form that already has its required fields, and Check then reads the JSON body
    // the server received. A case therefore lists only what differs from the plain form.
    struct Case {
        const char* Name;
        std::function<void(JobvaneAddViewControllerTest&, Form*)> Fill;
        std::function<void(const QJsonObject&)> Check;
    };
    const std::vector<Case> cases = {
        {"no unit, no category, no recurrence", [](auto&, Form*) {},
         [](const QJsonObject& body) {
             // Null and empty text are different answers here: a missing unit sends null for both
             // its id and its name, while a missing category sends a null id with an empty name.
             EXPECT_TRUE(body["UnitId"].isNull());
             EXPECT_TRUE(body["UnitName"].isNull());
             EXPECT_TRUE(body["CategoryId"].isNull());
             EXPECT_EQ(body["CategoryName"].toString(), "");
             EXPECT_FALSE(body["IsRecurring"].toBool());
             EXPECT_TRUE(body["Recurrence"].isNull());
             EXPECT_EQ(body["FollowUpInstruction"].toString(), "") << "the placeholder is no instruction";
             EXPECT_TRUE(body["FollowUpAssigneeName"].isNull());
             EXPECT_EQ(body["Status"].toInt(), 1);
             // This is the priority the required fields bring along. The next case sends 2
             // instead, because picking a category replaces it with that category's default.
             EXPECT_EQ(body["Priority"].toInt(), 3);
             EXPECT_EQ(body["FacilityId"].toInt(), 5);
             EXPECT_EQ(body["FacilityName"].toString(), "Harbour House");
             EXPECT_EQ(body["OrganizationId"].toInt(), 17);
             EXPECT_EQ(body["Title"].toString(), "Leaking tap");
             EXPECT_EQ(body["AssigneeId"].toString(), "");
             EXPECT_TRUE(body["ReadReceiptSendEmail"].toBool());
             EXPECT_TRUE(body["WatchersSendInApp"].toBool());
         }},
        {"category, unit, assignee and follow-up",
         [](auto& test, Form* form) {
             // The category goes first because it makes the unit required and overwrites the
             // priority. The unit's row 2 is Roof with id 13, as row 0 is the placeholder.
             test.Pick(form->CategoryTextFiled(), 1);
             test.Pick(form->unitTextField(), 2);
             test.Pick(form->assignToTextField(), 1);
             test.Pick(form->followUpAssigneeTextField(), 3);
             // The placeholder is switched off before the text is set, so that the text counts as
             // typed. The spaces around it are there to show that the body carries the trimmed
             // instruction.
             form->followUpAssigneeInstructionTextView()->TogglePlaceholder();
             form->followUpAssigneeInstructionTextView()->SetText("  Check the seal  ");
         },
         [](const QJsonObject& body) {
             EXPECT_EQ(body["CategoryId"].toString(), "1");
             EXPECT_EQ(body["CategoryName"].toString(), "Plumbing");
             EXPECT_EQ(body["UnitId"].toInt(), 13);
             EXPECT_EQ(body["UnitName"].toString(), "Roof");
             EXPECT_EQ(body["Priority"].toInt(), 2) << "the category's default";
             EXPECT_EQ(body["AssigneeId"].toString(), "user-7");
             EXPECT_EQ(body["AssigneeName"].toString(), "Ada Lowe");
             EXPECT_EQ(body["FollowUpAssigneeId"].toString(), "user-9");
             EXPECT_EQ(body["FollowUpInstruction"].toString(), "Check the seal");
             EXPECT_FALSE(body["DueDate"].isNull());
         }},
        {"a follow-up and its instruction, then another facility",
         [](auto& test, Form* form) {
             test.Pick(form->followUpAssigneeTextField(), 3);
             form->followUpAssigneeInstructionTextView()->TogglePlaceholder();
             form->followUpAssigneeInstructionTextView()->SetText("Check the seal");
             test.Pick(form->facilityTextField(), 2);
             // Three things have to hold before the form is looked at: facility 6 is the loaded
             // one, no load is running and the overlay is gone. Checked earlier, the fields could
             // still be in the middle of the change.
             WaitUntil([&] { return form->LoadedFacilityId() == 6 && !form->IsLoading() && !form->Overlay(); });
             EXPECT_EQ(form->followUpAssigneeTextField()->text(), "");
             EXPECT_FALSE(form->followUpAssigneeInstructionTextView()->isEnabled());
         },
         [](const QJsonObject& body) {
             EXPECT_EQ(body["FacilityId"].toInt(), 6);
             // The assignee belonged to facility 5, so the change of facility has to drop the id
             // and the instruction together.
             EXPECT_TRUE(body["FollowUpAssigneeId"].isNull());
             EXPECT_EQ(body["FollowUpInstruction"].toString(), "") << "no instruction without its assignee";
         }},
        {"weekly recurrence",
         [](auto& test, Form* form) {
             test.Pick(form->setAsRecurringTextField(), 1);
             auto* popUp = form->RecurrencePopUp();
             // The counter starts at 0, so two taps make it every 2 weeks. Another test below taps
             // once and gets 1.
             popUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
             popUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
             // Box 1 is Monday, as the body below shows, and box 2 is Tuesday in the later
             // recurrence test.
             test.Tap(popUp->WeekdayBox(1));
             test.Tap(popUp->submitButton());
         },
         [](const QJsonObject& body) {
             EXPECT_TRUE(body["IsRecurring"].toBool());
             const QJsonObject recurrence = body["Recurrence"].toObject();
             EXPECT_EQ(recurrence["RecurrenceType"].toInt(), 2);
             EXPECT_EQ(recurrence["RepeatEveryWeeks"].toInt(), 2);
             EXPECT_TRUE(recurrence["Monday"].toBool());
             EXPECT_FALSE(recurrence["Sunday"].toBool());
             // Only the fields of the chosen kind are filled: a weekly recurrence leaves the
             // months null and a monthly one leaves the weeks null.
             EXPECT_TRUE(recurrence["RepeatEveryMonths"].isNull());
             EXPECT_FALSE(recurrence["IsLocked"].toBool());
         }},
        {"monthly recurrence",
         [](auto& test, Form* form) {
             test.Pick(form->setAsRecurringTextField(), 1);
             auto* popUp = form->RecurrencePopUp();
             popUp->setMonthlyRecurrenceSwitch()->click();
             // The days are handed over out of order on purpose, since the body has to list them
             // ascending, as 1 and 15.
             popUp->SetSelectedDays({15, 1});
             popUp->CloseDayGrid();
             popUp->SelectMonthRow(2);
             test.Tap(popUp->submitButton());
         },
         [](const QJsonObject& body) {
             const QJsonObject recurrence = body["Recurrence"].toObject();
             EXPECT_EQ(recurrence["RecurrenceType"].toInt(), 3);
             EXPECT_EQ(recurrence["DaysOfMonth"].toArray(), QJsonArray({1, 15}));
             // Row 2 stands for every 3 months, the rows counting from zero. The value travels as
             // text, unlike the number of weeks.
             EXPECT_EQ(recurrence["RepeatEveryMonths"].toString(), "3");
             EXPECT_TRUE(recurrence["RepeatEveryWeeks"].isNull());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The wait below looks for exactly one create, so the requests of the case before must be
        // forgotten first.
        Server.ClearRequests();
        Form* form = OpenForm();
        FillRequired(form);
        c.Fill(*this, form);
        // The picks and taps in Fill may have set the app-wide double-tap guard, and a tap on
        // Create while it is set could be ignored.
        WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
        Tap(form->createButton());
        ASSERT_TRUE(WaitUntil([&] { return Requests("POST", CreatePath) == 1; }));
        c.Check(LastCreateBody());
        // The create ends by opening the detail screen. Waiting for it keeps that navigation from
        // falling into the next case, which opens a form of its own.
        WaitUntil([&] { return Top<DetailStandInScreen>() != nullptr; });
    }
}

TEST_F(JobvaneAddViewControllerTest, MissingRequiredFieldsOrTheSamePersonTwiceSendNothing) {
    Form* form = OpenForm();
    Tap(form->createButton());
    EXPECT_EQ(AnswerAlert(), "Please fill in all required fields.");
    FillRequired(form);
    // The form was complete after the required fields were filled. This category makes the unit
    // required, so the same form is incomplete again.
    Pick(form->CategoryTextFiled(), 1);
    Pick(form->priorityTextField(), 3);
    Tap(form->createButton());
    EXPECT_EQ(AnswerAlert(), "Please fill in all required fields.") << "the category requires a unit";
    Pick(form->unitTextField(), 1);
    // Row 1 is the same user in both lists. With the unit now picked, this clash is the one thing
    // left that can stop the create.
    Pick(form->assignToTextField(), 1);
    Pick(form->followUpAssigneeTextField(), 1);
    Tap(form->createButton());
    EXPECT_EQ(AnswerAlert(), "The assignee and the follow-up assignee cannot be the same person.");
    EXPECT_EQ(Requests("POST", CreatePath), 0u);
    // The form itself turned these creates down, so there is nothing for a later error view to
    // send again.
    EXPECT_FALSE(form->RetryCreate());
}

TEST_F(JobvaneAddViewControllerTest, PhotosUploadFirstInOrderAndTheCreateCarriesTheirEntries) {
    Form* form = OpenForm();
    FillRequired(form);
    form->PhotoPicked(PhotoFile("a.jpg"));
    form->PhotoPicked(PhotoFile("b.jpg", Qt::blue));
    form->PhotoPicked(PhotoFile("c.jpg", Qt::green));
    EXPECT_EQ(form->photosCountLabel()->text(), "Photos (3)");
    // The removal names both the picture and its thumbnail. Taking away the first of the three
    // leaves b.jpg and c.jpg, which are the two uploads expected below.
    form->PhotoRemoved(form->Photos()->at(0), form->addPhotoStackView()->Thumbnails().at(0));
    EXPECT_EQ(form->photosCountLabel()->text(), "Photos (2)");
    EXPECT_EQ(form->Photos()->size(), 2);
    Tap(form->createButton());
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", CreatePath) == 1; }));
    const auto requests = Server.Requests();
    std::vector<std::string> order;
    // Lookups are recorded in the same list, so only the POST requests are kept to compare the
    // order of uploads and create.
    for (const auto& request : requests)
        if (request.Method == "POST") order.push_back(request.Path);
    EXPECT_EQ(order, (std::vector<std::string>{UploadPath, UploadPath, CreatePath}));
    const auto uploads = RequestsTo("POST", UploadPath);
    ASSERT_EQ(uploads[0].Parts.size(), 1u);
    // The bytes the server received are decoded, so the size is that of the picture really sent
    // and not of the one the form holds.
    const QImage sent = QImage::fromData(QByteArray::fromStdString(uploads[0].Parts[0].Content));
    EXPECT_EQ(sent.width(), 800) << "resized to 800 points wide";
    EXPECT_EQ(sent.height(), 600);
    const QJsonArray photos = LastCreateBody()["Photos"].toArray();
    ASSERT_EQ(photos.size(), 2);
    // The names and addresses come from the upload answers, not from the local files, which is why
    // the entry for b.jpg is called photo-1.jpg.
    EXPECT_EQ(photos[0].toObject()["Name"].toString(), "photo-1.jpg");
    EXPECT_EQ(photos[1].toObject()["Address"].toString(), "https://img.example.org/photo-2.jpg");
}

TEST_F(JobvaneAddViewControllerTest, SuccessLeavesTheListAndTheNewDetailOnTheStack) {
    Form* form = OpenForm();
    FillRequired(form);
    Tap(form->createButton());
    auto* detail = WaitForTop<DetailStandInScreen>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->property("JobvaneId").toInt(), 314);
    const auto stack = Navigation()->ViewControllers();
    // The form has left the stack, so going back from the new detail leads to the list and not to
    // a form that has already been sent.
    ASSERT_EQ(stack.size(), 2);
    EXPECT_NE(dynamic_cast<ListStandInScreen*>(stack[0]), nullptr);
}

TEST_F(JobvaneAddViewControllerTest, ARefusalWithAMessageIsAnAlertWithoutOneTheErrorView) {
    Form* form = OpenForm();
    FillRequired(form);
    // The body is a JSON list around one sentence. The alert must show the sentence alone, without
    // brackets and quotes.
    Server.On("POST", CreatePath, Standin::Response::Text(R"(["The title is already taken"])", 400));
    Tap(form->createButton());
    EXPECT_EQ(AnswerAlert(), "The title is already taken") << "the fixed parts are removed";
    EXPECT_FALSE(form->RetryCreate());
    EXPECT_FALSE(Shown(form->ErrorView()));

    // The status is the same 400, but there is no text to show, so the refusal takes the other
    // route, to the error view with its retry.
    Server.On("POST", CreatePath, Standin::Response::Text("", 400));
    Tap(form->createButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(form->ErrorView()); }));
    EXPECT_FALSE(AlertShown());
    EXPECT_TRUE(form->RetryCreate()) << "the create's own error view retries the create";
    Server.On("POST", CreatePath, Standin::Response::Json("\"315\""));
    Tap(form->ErrorView()->findChild<QPushButton*>());
    auto* detail = WaitForTop<DetailStandInScreen>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->property("JobvaneId").toInt(), 315);
    // Three creates were sent in all: the refusal with a message, the one without, and the retry
    // that succeeded.
    EXPECT_EQ(Requests("POST", CreatePath), 3u);
}

TEST_F(JobvaneAddViewControllerTest, WatchersAreTheFacilitysUsersWithoutTheSignedInUser) {
    Form* form = OpenForm();
    PickFacility(form, 1);
    form->ShowWatchersPopUp();
    auto* popUp = form->WatchersPopUp();
    ASSERT_NE(popUp, nullptr);
    QStringList offered;
    for (const auto& user : popUp->Source()->Items())
        offered << user.UserId;
    EXPECT_EQ(offered, QStringList({"user-7", "user-9"})) << "the signed-in user is never offered";
    // The second row is tapped before the first, because the selection keeps the order of the
    // taps: user-9 comes before user-7, and the label names Ben Ode first.
    popUp->watchersTableView()->TapRow({0, 1});
    popUp->watchersTableView()->TapRow({0, 0});
    Tap(popUp->closeButton());
    EXPECT_EQ(*form->SelectedWatcherIds(), QStringList({"user-9", "user-7"}));
    EXPECT_EQ(form->watchersLabel()->text(), "Ben Ode, Ada Lowe");
    form->ShowWatchersPopUp();
    // Pointers are compared here, not contents. The pop-up works on the form's list itself, so a
    // tap in it changes the form's selection without being copied back.
    EXPECT_EQ(popUp->Source()->SelectedKeys(), form->SelectedWatcherIds()) << "the form's own list";
    Tap(popUp->closeButton());
}

TEST_F(JobvaneAddViewControllerTest, ClosingTheRecurrenceBeforeASubmitTakesTheChoiceBack) {
    Form* form = OpenForm();
    Pick(form->setAsRecurringTextField(), 1);
    ASSERT_NE(form->RecurrencePopUp(), nullptr);
    // No recurrence has been submitted yet, so closing has to undo the pick in both the text and
    // the picker's row, and the pop-up is dropped. Its removal is polled because it may follow a
    // little later.
    Tap(form->RecurrencePopUp()->closeButton());
    EXPECT_EQ(form->setAsRecurringTextField()->text(), "Does not repeat");
    EXPECT_EQ(form->RecurrencePicker().SelectedRow(), 0);
    EXPECT_TRUE(WaitUntil([&] { return form->RecurrencePopUp() == nullptr; }));
}

// ---- Mended faults ------------------------------------------------------------------------------

TEST_F(JobvaneAddViewControllerTest, CancelDuringTheUploadsSendsNoCreateAndTheRetryCreatesOnce) {
    Form* form = OpenForm();
    FillRequired(form);
    form->PhotoPicked(PhotoFile("a.jpg"));
    form->PhotoPicked(PhotoFile("b.jpg"));
    // Each upload is held for 1.5 seconds, which leaves time to cancel during the first one while
    // the second photo is still waiting.
    Server.On(
        "POST", UploadPath,
        Standin::Response{
            200, R"({"Id":1,"Name":"p.jpg","Address":"x"})", "application/json", {}, std::chrono::milliseconds(1500)});
    Tap(form->createButton());
    // Cancel sits on the overlay, so the test needs the overlay as well as the first upload under
    // way.
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", UploadPath) == 1 && form->Overlay(); }));
    Tap(form->Overlay()->CancelButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(form->ErrorView()); }));
    // A fixed pause, so that a second upload or a create sent in spite of the cancel would be
    // recorded before the counts are read.
    WaitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(Requests("POST", CreatePath), 0u) << "a cancelled upload ends the create unsent";
    EXPECT_EQ(Requests("POST", UploadPath), 1u);
    EXPECT_FALSE(form->Overlay());

    // The quick answer must be in place before the retry, which uploads again: the create that
    // follows carries both photos.
    Server.On("POST", UploadPath, Standin::Response::Json(R"({"Id":1,"Name":"p.jpg","Address":"x"})"));
    Tap(form->ErrorView()->findChild<QPushButton*>());
    ASSERT_NE(WaitForTop<DetailStandInScreen>(), nullptr);
    EXPECT_EQ(Requests("POST", CreatePath), 1u) << "one work order, not two";
    EXPECT_EQ(LastCreateBody()["Photos"].toArray().size(), 2);
}

TEST_F(JobvaneAddViewControllerTest, AHostLostDuringTheUploadsSendsNoCreate) {
    Form* form = OpenForm();
    FillRequired(form);
    form->PhotoPicked(PhotoFile("a.jpg"));
    form->PhotoPicked(PhotoFile("b.jpg"));
    // The 600 ms delay keeps the first upload open while the host is cut off, so the loss falls
    // between the start of the uploads and the create.
    Server.On(
        "POST", UploadPath,
        Standin::Response{
            200, R"({"Id":1,"Name":"p.jpg","Address":"x"})", "application/json", {}, std::chrono::milliseconds(600)});
    Tap(form->createButton());
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", UploadPath) == 1; }));
    MakeHostUnreachable();
    // A lost host has a view of its own, separate from the error view that a cancel or an empty
    // refusal brings up.
    ASSERT_TRUE(WaitUntil([&] { return Shown(form->NoInternetView()); }));
    MakeHostReachable();
    EXPECT_EQ(Requests("POST", CreatePath), 0u);
    // The interrupted create must also end its loading state, or the form would stay blocked
    // behind it.
    EXPECT_TRUE(WaitUntilIdle(form));
}

TEST_F(JobvaneAddViewControllerTest, AnsweredCreatesLeaveNoRetryThatSendsItAgain) {
    Form* form = OpenForm();
    FillRequired(form);
    Server.On("POST", CreatePath, Standin::Response::Text("Refused", 400));
    Tap(form->createButton());
    EXPECT_EQ(AnswerAlert(), "Refused");
    // An unrelated failure later: its retry repeats the lookups, never the create.
    Server.On("GET", UnitsPath(6), Standin::Response::Text("down", 500));
    // Facility 6 answers its units with status 500, which brings up an error view that has nothing
    // to do with the refused create.
    PickFacility(form, 2);
    ASSERT_TRUE(WaitUntil([&] { return Shown(form->ErrorView()); }));
    Tap(form->ErrorView()->findChild<QPushButton*>());
    // One load of the facilities came from opening the form and the second comes from the retry,
    // so a count of 2 shows that the retry has run.
    WaitUntil([&] { return Requests("GET", FacilitiesPath) == 2; });
    WaitUntilIdle(form);
    EXPECT_EQ(Requests("POST", CreatePath), 1u);
}

TEST_F(JobvaneAddViewControllerTest, AFailedUnitsLoadLetsTheSameFacilityLoadAgain) {
    Server.On("GET", UnitsPath(5), Standin::Response::Text("down", 500));
    Form* form = OpenForm();
    PickFacility(form, 1);
    ASSERT_TRUE(WaitUntil([&] { return Shown(form->ErrorView()); }));
    // The id of the loaded facility is what lets a repeated pick load nothing. After a failed load
    // it has to stay 0, or the same facility could not be loaded again.
    EXPECT_EQ(form->LoadedFacilityId(), 0);
    // The error view is taken away directly and its retry button left alone, so the second request
    // can only come from picking the facility again.
    iOS::StateViewPresenter::Remove(form->ErrorView());
    Server.On("GET", UnitsPath(5), Standin::Response::Json(R"([{"Id":11,"Name":"Boiler Room"}])"));
    PickFacility(form, 1);
    EXPECT_EQ(Requests("GET", UnitsPath(5)), 2u);
    EXPECT_EQ(form->LoadedFacilityId(), 5);
    EXPECT_TRUE(form->unitTextField()->isEnabled());
}

TEST_F(JobvaneAddViewControllerTest, TheCreateSendsTheRecurrenceLastSubmittedNotInputsLeftUnsubmitted) {
    Form* form = OpenForm();
    FillRequired(form);
    Pick(form->setAsRecurringTextField(), 1);
    // The pointer is kept because the test reopens the same pop-up later and then compares it with
    // the form's.
    auto* popUp = form->RecurrencePopUp();
    ASSERT_NE(popUp, nullptr);
    popUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
    Tap(popUp->WeekdayBox(2));
    Tap(popUp->submitButton());
    WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    // Reopened, flipped to monthly, closed without a submit.
    Pick(form->setAsRecurringTextField(), 1);
    // This changes the inputs to monthly but is not submitted, so the pop-up now shows something
    // other than the recurrence the form has accepted.
    popUp->setMonthlyRecurrenceSwitch()->click();
    Tap(popUp->closeButton());
    EXPECT_EQ(form->RecurrencePopUp(), popUp) << "a complete recurrence stays chosen";
    Tap(form->createButton());
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", CreatePath) == 1; }));
    // The body still holds the submitted weekly values: type 2, one tap on the counter for every 1
    // week, and box 2 for Tuesday.
    const QJsonObject recurrence = LastCreateBody()["Recurrence"].toObject();
    EXPECT_EQ(recurrence["RecurrenceType"].toInt(), 2);
    EXPECT_EQ(recurrence["RepeatEveryWeeks"].toInt(), 1);
    EXPECT_TRUE(recurrence["Tuesday"].toBool());
}

TEST_F(JobvaneAddViewControllerTest, ANewIdThatIsNoNumberOpensNothing) {
    Form* form = OpenForm();
    FillRequired(form);
    // The answer has the form of a normal one, a JSON string such as "315", but its content cannot
    // be turned into an id to open.
    Server.On("POST", CreatePath, Standin::Response::Json("\"abc\""));
    Tap(form->createButton());
    EXPECT_FALSE(AnswerAlert().isEmpty());
    EXPECT_EQ(Top<Form>(), form) << "no navigation";
    // The server accepted this create, so a retry left behind would send the same work order a
    // second time.
    EXPECT_FALSE(form->RetryCreate());
}

TEST_F(JobvaneAddViewControllerTest, APhotoWithoutItsFileIsAFailedUpload) {
    Form* form = OpenForm();
    FillRequired(form);
    Platform::Image lost = PhotoFile("gone.jpg");
    // The image's accessibility identifier holds the path of its file. Deleting the file
    // afterwards leaves a picture the form can still take, but one whose upload has no file to
    // read.
    QFile::remove(lost.AccessibilityIdentifier());
    form->PhotoPicked(lost);
    form->PhotoPicked(PhotoFile("kept.jpg"));
    Tap(form->createButton());
    EXPECT_EQ(AnswerAlert(), "Some photos could not be uploaded. The work order was saved without them.");
    ASSERT_NE(WaitForTop<DetailStandInScreen>(), nullptr);
    // The lost photo fails before a request is made, so the server sees one upload and the create
    // carries one entry.
    EXPECT_EQ(Requests("POST", UploadPath), 1u);
    EXPECT_EQ(LastCreateBody()["Photos"].toArray().size(), 1);
}

// Mended fault: a units or users answer for the facility picked before arrived after another pick and
// landed: the form showed the first facility's units, merged both user lists into one assignee list
// and created the work order with a unit and an assignee of the other facility.
TEST_F(JobvaneAddViewControllerTest, ALateAnswerForAFacilityNoLongerPickedNeverLands) {
    // These are the answers for the facility picked first. The second facility has other ids and
    // names, so a mixture would show at once.
    const std::string firstUnits = R"([{"Id":11,"Name":"Boiler Room"},{"Id":13,"Name":"Roof"}])";
    const std::string firstUsers = R"([{"UserId":"user-7","FirstName":"Ada","LastName":"Lowe"}])";
    struct Case {
        const char* Name;
        std::string LatePath; // the first facility's lookup whose answer is held back
        std::string LateBody;
        int NextRow; // picked while it is on its way: the second facility, or the placeholder
    };
    for (const Case& c : {Case{"units, then the second facility", UnitsPath(5), firstUnits, 2},
                          Case{"users, then the second facility", UsersPath(5), firstUsers, 2},
                          Case{"units, then the placeholder", UnitsPath(5), firstUnits, 0}}) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        ServeLookups();
        Server.On("GET", UnitsPath(5), Standin::Response::Json(firstUnits));
        Server.On("GET", UsersPath(5), Standin::Response::Json(firstUsers));
        Server.On("GET", UnitsPath(6), Standin::Response::Json(R"([{"Id":21,"Name":"Loading Bay"}])"));
        Server.On("GET", UsersPath(6),
                  Standin::Response::Json(R"([{"UserId":"user-8","FirstName":"Cy","LastName":"Vale"}])"));
        // The handler stays registered on the server after this round of the loop, so it shares
        // ownership of the flag. The flag is atomic because the handler reads it while the test
        // sets it.
        auto released = std::make_shared<std::atomic<bool>>(false);
        Server.On("GET", c.LatePath, [released, body = c.LateBody](const Standin::RecordedRequest&) {
            // Waits at most 1000 x 10 ms, ten seconds, so that a failed assertion that leaves
            // before the release does not hold the server up for good.
            for (int i = 0; i < 1000 && !*released; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return Standin::Response::Json(body);
        });
        Form* form = OpenForm();
        // The title and the description are typed by hand here, as the shared helper for the
        // required fields would also choose a facility.
        Type(form->titleTextField(), QStringLiteral("Leaking tap"));
        Type(form->descriptionTextField(), QStringLiteral("The tap in room 4 drips"));
        // Each pick waits out the app-wide tap guard, which would refuse its load.
        const auto waitForTapGuard = [] {
            WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
        };
        waitForTapGuard();
        // Only the pick is made and its load is not awaited, because one of its two answers is
        // being held back.
        Pick(form->facilityTextField(), 1);
        ASSERT_TRUE(WaitUntil([&] { return Requests("GET", c.LatePath) == 1; }));
        waitForTapGuard();
        Pick(form->facilityTextField(), c.NextRow);
        if (c.NextRow != 0) {
            // The users are asked for after the units, so this request followed by an idle form
            // means that facility 6 has loaded completely while the first answer is still
            // outstanding.
            ASSERT_TRUE(WaitUntil([&] { return Requests("GET", UsersPath(6)) == 1; }));
            ASSERT_TRUE(WaitUntilIdle(form)) << "the second facility loaded first";
        }
        *released = true;
        // Once no detached task is running, the late answer has been dealt with. Without this wait
        // the checks below could pass merely because it had not arrived yet.
        ASSERT_TRUE(WaitUntil([] { return iOS::DetachedTask::Running() == 0; }));
        EXPECT_TRUE(WaitUntilIdle(form)) << "no overlay is left up";
        // Normally the arrival of the units leads to the request for the users. When the units
        // come for a facility already left, the chain has to end there.
        if (c.LatePath == UnitsPath(5)) {
            EXPECT_EQ(Requests("GET", UsersPath(5)), 0u) << "late units ask for nothing more";
        }

        QStringList units, assignees;
        // The first item is the placeholder and is skipped. On an empty list mid(1) simply gives
        // an empty list.
        for (const auto& item : form->UnitItems().mid(1))
            units << item.Name;
        for (const auto& item : form->AssignToItems().mid(1))
            assignees << item.Name;
        // With the placeholder picked there is no facility to create for, so this case ends after
        // checking that the late units opened no field.
        if (c.NextRow == 0) {
            EXPECT_EQ(form->LoadedFacilityId(), 0);
            EXPECT_EQ(form->unitTextField()->text(), "");
            EXPECT_FALSE(form->unitTextField()->isEnabled());
            EXPECT_FALSE(form->assignToTextField()->isEnabled());
            EXPECT_FALSE(form->watchersLabel()->isEnabled());
            continue;
        }
        EXPECT_EQ(form->facilityTextField()->text(), "Mill Yard");
        EXPECT_EQ(units, QStringList({"Loading Bay"}));
        EXPECT_EQ(assignees, QStringList({"Cy Vale"})) << "one answer only";
        // Row 1 is the first real entry of each list. The ids 21 and user-8 in the body then show
        // that the rows on screen and the values behind them both belong to facility 6.
        Pick(form->unitTextField(), 1);
        Pick(form->assignToTextField(), 1);
        Pick(form->priorityTextField(), 3);
        Tap(form->createButton());
        ASSERT_TRUE(WaitUntil([&] { return Requests("POST", CreatePath) == 1; }));
        const QJsonObject body = LastCreateBody();
        EXPECT_EQ(body["FacilityId"].toInt(), 6);
        EXPECT_EQ(body["UnitId"].toInt(), 21);
        EXPECT_EQ(body["AssigneeId"].toString(), "user-8");
        EXPECT_NE(WaitForTop<DetailStandInScreen>(), nullptr);
    }
}

} // namespace

// The preview: the hand-off from the create form, what the card shows, and the create from it.
#include "tests/ios/JobvaneFormTestSupport.h"

#include "ios/app/Helpers/UiHelper.h"
#include "platform/LayoutConstraint.h"
#include "platform/Screenshot.h"

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::Helpers::UiHelper;

namespace {

bool Shown(QWidget* view) { return view && view->isVisible(); }

class JobvanePreviewTest : public JobvaneFormTest {
protected:
    // A preview pushed over the list with the given request, as the form hands it over.
    Preview* ShowPreview(Core::CreateJobvaneRequest request, QList<Platform::Image> photos = {}) {
        // Each call replaces TheWindow, so a preview returned by an earlier call must not be used
        // after this.
        auto* navigation = OpenWindow();
        // A form under the preview gives the stack of list, form and preview that a real hand-off
        // leaves; the create test counts on both upper screens being removed.
        navigation->PushViewController(new Form, false);
        auto* preview = new Preview;
        // Entries have the form's own shape before an upload: id 0, a null name and the local file
        // path as address. They follow the order of the photos.
        for (const auto& photo : photos)
            request.Photos.append(Core::PhotoReference{0, QString(), photo.AccessibilityIdentifier()});
        // Request and photos are set before the push, so they are in place when the view appears.
        preview->SetRequest(std::move(request));
        preview->SetPhotos(std::make_shared<QList<Platform::Image>>(photos));
        navigation->PushViewController(preview, false);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        return preview;
    }
    // Only required fields are filled. Unit, category, due date, recurrence and follow-up stay
    // unset, and the case with nothing optional depends on that.
    static Core::CreateJobvaneRequest Sample() {
        Core::CreateJobvaneRequest request;
        request.Title = "Leaking tap";
        request.Description = "The tap in room 4 drips";
        request.FacilityId = 5;
        request.FacilityName = "Harbour House";
        request.Priority = 3;
        request.Status = 1;
        request.OrganizationId = 17;
        return request;
    }
};

TEST_F(JobvanePreviewTest, TheHandOffRefusesMissingFieldsAndOtherwiseSendsNothing) {
    Form* form = OpenForm();
    // The form is still empty here, so the tap must end in the alert and push nothing.
    Tap(form->previewButton());
    EXPECT_EQ(AnswerAlert(), "Please fill in all required fields.");
    EXPECT_EQ(Top<Form>(), form) << "nothing pushed";

    FillRequired(form);
    // Row 1 is the first served user, Ada Lowe, just as row 1 of the facilities is Harbour House.
    Pick(form->followUpAssigneeTextField(), 1);
    form->PhotoPicked(PhotoFile("a.jpg"));
    form->PhotoPicked(PhotoFile("b.jpg"));
    // Loading the lookups and picking the facility have already sent requests. Clearing them lets
    // the count of 0 below speak for the preview tap alone.
    Server.ClearRequests();
    Tap(form->previewButton());
    auto* preview = WaitForTop<Preview>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(Server.RequestCount(), 0u) << "no upload, no create";
    const auto& request = preview->Request();
    ASSERT_EQ(request.Photos.size(), 2);
    EXPECT_EQ(request.Photos[0].Address, Folder.filePath("a.jpg"));
    EXPECT_EQ(request.Photos[1].Id, 0);
    // Null and not merely empty: a name comes only with the server's answer to the upload.
    EXPECT_TRUE(request.Photos[1].Name.isNull());
    EXPECT_EQ(request.FollowUpAssigneeName, "Ada Lowe");
    EXPECT_EQ(request.FacilityName, "Harbour House");
    EXPECT_EQ(preview->Photos(), form->Photos()) << "the form's own list";
    EXPECT_EQ(preview->photoCountLabel()->text(), "Photos (2)");
}

TEST_F(JobvanePreviewTest, OptionalRowsCollapseWhenTheyHaveNoValue) {
    // Change edits a fresh sample request, Check reads the preview built from it.
    struct Case {
        const char* Name;
        std::function<void(Core::CreateJobvaneRequest&)> Change;
        std::function<void(Preview*)> Check;
    };
    const std::vector<Case> cases = {
        {"nothing optional", [](auto&) {},
         [](Preview* p) {
             // A row without a value loses its height and its gap as well as its text, so no blank
             // band stays on the card.
             EXPECT_EQ(p->locationIconHeightConstraint()->Constant(), 0);
             EXPECT_EQ(p->locationIconTopConstraint()->Constant(), 0);
             EXPECT_TRUE(p->locationLabel()->text().isEmpty());
             EXPECT_EQ(p->recurringForImageHeight()->Constant(), 0);
             // The gaps of collapsed rows go below zero: -20 for category and due date, -10 for
             // the two follow-up rows.
             EXPECT_EQ(p->categoryToFollowUpAssigneeConstraint()->Constant(), -20);
             // Besides its gap, the category row has collapse constraints of its own, which are
             // switched on and off instead of having their constant changed.
             EXPECT_TRUE(p->CategoryHeadingCollapse()->IsActive());
             EXPECT_TRUE(p->CategoryImageCollapse()->IsActive());
             EXPECT_EQ(p->dueDateToFollowUpAssigneeConstraint()->Constant(), -20);
             EXPECT_EQ(p->dueDateImageHeightConstraint()->Constant(), 0);
             EXPECT_EQ(p->followUpAssigneeToUnderlineConstraint()->Constant(), -10);
             EXPECT_EQ(p->followUpAssigneeImageHeightConstraint()->Constant(), 0);
             EXPECT_EQ(p->followUpInstructionToUnderlineConstraint()->Constant(), -10);
             EXPECT_EQ(p->followUpInstructionImageHeightConstraint()->Constant(), 0);
             EXPECT_EQ(p->PhotoContainerHeight()->Constant(), 0);
             EXPECT_TRUE(p->photoCountLabel()->text().isEmpty());
             EXPECT_TRUE(p->photosLabel()->isHidden());
         }},
        {"everything",
         [](Core::CreateJobvaneRequest& r) {
             r.UnitId = 13;
             r.UnitName = "Roof";
             r.IsRecurring = true;
             // Every second week on Monday. The check below only asks that some text appears, so
             // the wording of the rule is not covered here.
             Core::CreateRecurrenceSettings weekly;
             weekly.RecurrenceType = 2;
             weekly.Monday = true;
             weekly.RepeatEveryWeeks = 2;
             r.Recurrence = weekly;
             r.CategoryName = "Plumbing";
             // Midnight UTC is the sensitive moment: moved to any zone west of it, the label would
             // show Mar 4.
             r.DueDate = QDateTime(QDate(2031, 3, 5), QTime(0, 0), Qt::UTC);
             r.FollowUpAssigneeName = "Ada Lowe";
             r.FollowUpInstruction = "Check it";
         },
         [](Preview* p) {
             EXPECT_EQ(p->locationIconHeightConstraint()->Constant(), 35);
             EXPECT_EQ(p->locationIconTopConstraint()->Constant(), 10);
             EXPECT_EQ(p->locationLabel()->text(), "Roof");
             EXPECT_EQ(p->recurringForImageHeight()->Constant(), 35);
             EXPECT_FALSE(p->recurringForLabel()->text().isEmpty());
             EXPECT_FALSE(p->CategoryHeadingCollapse()->IsActive());
             EXPECT_EQ(p->CategoryLabelText()->text(), "Plumbing");
             EXPECT_EQ(p->duedateLabel()->text(), "Mar 5, 2031");
             EXPECT_EQ(p->followUpAssigneeNameValueLabel()->text(), "Ada Lowe");
             EXPECT_EQ(p->followUpInstructionToUnderlineConstraint()->Constant(), 35);
             EXPECT_EQ(p->followUpAssigneeInstructionValueLabel()->text(), "Check it");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto request = Sample();
        c.Change(request);
        // A new preview for each case, so nothing collapsed or opened by the one before can carry
        // over.
        Preview* preview = ShowPreview(request);
        c.Check(preview);
    }
}

TEST_F(JobvanePreviewTest, PriorityColourPairs) {
    struct Case {
        int Priority;
        QColor Back;
        QColor Text;
        QString Name;
    };
    for (const Case& c : {Case{3, UiHelper::HighPriorityBackColor(), UiHelper::HighPriorityColor(), "High"},
                          Case{2, UiHelper::MediumPriorityBackColor(), UiHelper::MediumPriorityColor(), "Medium"},
                          Case{1, UiHelper::LowPriorityBackColor(), UiHelper::LowPriorityColor(), "Low"}}) {
        auto request = Sample();
        request.Priority = c.Priority;
        Preview* preview = ShowPreview(request);
        EXPECT_EQ(preview->priorityLabel()->text(), c.Name);
        const QString style = preview->priorityLabel()->styleSheet();
        // QColor::name gives the colour as #rrggbb, the form in which the style sheet must hold
        // it.
        EXPECT_TRUE(style.contains(c.Back.name())) << c.Priority;
        // The text keeps the priority's hue, darkened to read on its fill.
        const QRegularExpressionMatch ink = QRegularExpression(QStringLiteral("[^-]color: (#[0-9a-f]{6})")).match(style);
        // The [^-] in the pattern asks for a character other than a hyphen before "color:", which
        // passes over "background-color:" and finds the text colour.
        ASSERT_TRUE(ink.hasMatch()) << style.toStdString();
        const QColor text(ink.captured(1));
        EXPECT_GE(UiHelper::ContrastRatio(text, c.Back), 4.5) << c.Priority;
        // Hue runs from 0 to 1 around the colour circle, so 0.01 allows 3.6 degrees. Lightness is
        // left free, since darkening changes it.
        EXPECT_NEAR(text.hslHueF(), c.Text.hslHueF(), 0.01) << c.Priority;
    }
}

TEST_F(JobvanePreviewTest, ALongInstructionIsCutAndItsLinkTogglesIt) {
    auto request = Sample();
    // 30 characters is the longest instruction shown whole; one more brings the cut and the link.
    request.FollowUpInstruction = QString(30, 'a');
    Preview* preview = ShowPreview(request);
    EXPECT_EQ(preview->followUpAssigneeInstructionValueLabel()->text(), QString(30, 'a')) << "30 characters show whole";
    // -1 stands for no link in the text.
    EXPECT_EQ(preview->LinkStart(), -1);

    request.FollowUpInstruction = QString(31, 'b');
    preview = ShowPreview(request);
    QLabel* label = preview->followUpAssigneeInstructionValueLabel();
    // The label's PlainText property is read here, so the lengths and positions below count
    // visible characters only.
    const QString cut = label->property("PlainText").toString();
    EXPECT_EQ(cut.size(), 30);
    EXPECT_TRUE(cut.endsWith(" See more"));
    // The link is part of the 30 characters: " See more" takes 9, which leaves 21 of the
    // instruction, and the link starts right after them at index 21.
    EXPECT_EQ(preview->LinkStart(), 21);
    // A tap elsewhere on the label does nothing; a tap on the link expands, a second collapses.
    preview->InstructionTapped(QPoint(2, label->contentsRect().top() + 4));
    EXPECT_EQ(label->property("PlainText").toString(), cut);
    // A point over the link's characters, found as a finger would: anywhere on the blue run.
    const auto linkPoint = [&] {
        // Scans in steps of 3 pixels from the top down and from the right edge inwards. " See
        // more" and " See less" are both 9 characters long and LinkStart is read afresh, so the
        // same search works in either state.
        for (int y = 0; y < label->height(); y += 3)
            for (int x = label->width() - 1; x >= 0; x -= 3)
                if (Preview::DidTapTextInRange({x, y}, label, preview->LinkStart(), 9)) return QPoint(x, y);
        // No point of the label hits the link; the callers assert against this value before they
        // tap.
        return QPoint(-1, -1);
    };
    ASSERT_NE(linkPoint(), QPoint(-1, -1));
    preview->InstructionTapped(linkPoint());
    // Expanded, the whole instruction stands before the link, so the link has moved from index 21
    // to 31 and must be searched for again.
    EXPECT_EQ(label->property("PlainText").toString(), QString(31, 'b') + " See less");
    WaitUntil([] { return false; }, std::chrono::milliseconds(30)); // the longer text is laid out
    ASSERT_NE(linkPoint(), QPoint(-1, -1));
    preview->InstructionTapped(linkPoint());
    EXPECT_EQ(label->property("PlainText").toString(), cut);
}

TEST_F(JobvanePreviewTest, CreateUploadsThenCreatesWithTheUploadedEntriesAndOpensTheDetail) {
    auto request = Sample();
    Preview* preview = ShowPreview(request, {PhotoFile("a.jpg"), PhotoFile("b.jpg"), PhotoFile("c.jpg")});
    Tap(preview->CreateBtn());
    auto* detail = WaitForTop<DetailStandInScreen>();
    ASSERT_NE(detail, nullptr);
    // The server answers with the quoted text "314"; the detail must receive it as a number.
    EXPECT_EQ(detail->property("JobvaneId").toInt(), 314);
    // Only the list stays from the old stack, with the detail on top of it, so going back does not
    // return to a form already sent.
    const auto stack = Navigation()->ViewControllers();
    ASSERT_EQ(stack.size(), 2) << "the preview and the form are gone";
    EXPECT_NE(dynamic_cast<ListStandInScreen*>(stack[0]), nullptr);
    // Keeps the POSTs in the order the server received them: the create may go out only after the
    // last upload.
    std::vector<std::string> order;
    for (const auto& r : Server.Requests())
        if (r.Method == "POST") order.push_back(r.Path);
    EXPECT_EQ(order, (std::vector<std::string>{UploadPath, UploadPath, UploadPath, CreatePath}));
    const QJsonArray photos = LastCreateBody()["Photos"].toArray();
    ASSERT_EQ(photos.size(), 3);
    EXPECT_EQ(photos[2].toObject()["Name"].toString(), "photo-3.jpg") << "uploaded entries, not local paths";
}

// Three failures in a row on one preview, each of which must leave it usable for the next try.
TEST_F(JobvanePreviewTest, RefusalsAndFailures) {
    Preview* preview = ShowPreview(Sample());
    // A refusal whose body is a JSON array of messages is shown to the user in an alert.
    Server.On("POST", CreatePath, Standin::Response::Text(R"(["Not allowed"])", 400));
    Tap(preview->CreateBtn());
    EXPECT_EQ(AnswerAlert(), "Not allowed");
    EXPECT_TRUE(WaitUntilIdle(preview));
    // Without a message to show, the same status brings up the error view with its button for
    // another try.
    Server.On("POST", CreatePath, Standin::Response::Text("", 400));
    Tap(preview->CreateBtn());
    ASSERT_TRUE(WaitUntil([&] { return Shown(preview->ErrorView()); }));
    EXPECT_TRUE(WaitUntilIdle(preview)) << "no overlay left behind";
    // Swapped before the retry, which sends the create again and this time gets a successful
    // answer with an unusable id.
    Server.On("POST", CreatePath, Standin::Response::Json("\"x1\""));
    Tap(preview->ErrorView()->findChild<QPushButton*>());
    EXPECT_FALSE(AnswerAlert().isEmpty()) << "an id that is no number is a failure";
    EXPECT_EQ(Top<Preview>(), preview) << "no navigation";
    EXPECT_TRUE(WaitUntilIdle(preview));
}

TEST_F(JobvanePreviewTest, CancelDuringTheUploadsSendsNoCreate) {
    Preview* preview = ShowPreview(Sample(), {PhotoFile("a.jpg"), PhotoFile("b.jpg")});
    // The delay of 1.5 seconds keeps the first upload open long enough for the test to reach the
    // Cancel button.
    Server.On(
        "POST", UploadPath,
        Standin::Response{
            200, R"({"Id":1,"Name":"p.jpg","Address":"x"})", "application/json", {}, std::chrono::milliseconds(1500)});
    Tap(preview->CreateBtn());
    // Waits for the moment when one upload has reached the server and the overlay that carries
    // Cancel is up; an earlier tap would have nothing to cancel.
    ASSERT_TRUE(WaitUntil([&] { return Requests("POST", UploadPath) == 1 && preview->Overlay(); }));
    Tap(preview->Overlay()->CancelButton());
    ASSERT_TRUE(WaitUntil([&] { return Shown(preview->ErrorView()); }));
    // Gives a create sent in spite of the cancel time to arrive; counting at once could miss it.
    WaitUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(Requests("POST", CreatePath), 0u);
    EXPECT_TRUE(WaitUntilIdle(preview));
    // Answers without the delay now, so the retry can run through the uploads to the create.
    Server.On("POST", UploadPath, Standin::Response::Json(R"({"Id":1,"Name":"p.jpg","Address":"x"})"));
    Tap(preview->ErrorView()->findChild<QPushButton*>());
    ASSERT_NE(WaitForTop<DetailStandInScreen>(), nullptr);
    // Requests are not cleared in this test, so a total of 1 means that the retry sent its create
    // and the cancelled run sent none.
    EXPECT_EQ(Requests("POST", CreatePath), 1u);
}

TEST_F(JobvanePreviewTest, ScreenshotsOfTheFilledFormAndItsPreview) {
    Form* form = OpenForm();
    FillRequired(form);
    // Fills optional rows as well, so that the pictures show the card with most of its parts open.
    Pick(form->CategoryTextFiled(), 1);
    Pick(form->unitTextField(), 1);
    Pick(form->assignToTextField(), 1);
    Pick(form->followUpAssigneeTextField(), 3);
    form->PhotoPicked(PhotoFile("a.jpg"));
    form->PhotoPicked(PhotoFile("b.jpg", Qt::darkCyan));
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    // Pictures are saved only when this variable names a folder. Without it the test still walks
    // from the filled form to the preview and checks the title.
    const QString out = qEnvironmentVariable("JOBVANE_SCREENSHOT_DIR");
    if (!out.isEmpty()) TheWindow->grab().save(QDir(out).filePath("create-form.png"));
    Tap(form->previewButton());
    auto* preview = WaitForTop<Preview>();
    ASSERT_NE(preview, nullptr);
    // Lets the pushed preview finish its layout before it is grabbed.
    WaitUntil([] { return false; }, std::chrono::milliseconds(50));
    if (!out.isEmpty()) TheWindow->grab().save(QDir(out).filePath("preview.png"));
    EXPECT_EQ(preview->jobvaneTitle()->text(), "Leaking tap");
}

} // namespace

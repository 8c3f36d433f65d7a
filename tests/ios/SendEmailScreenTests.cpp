// The send e-mail screen in report mode (recipients of the work order's facility, picked in a
// pop-up) and in person mode, against the stand-in back-end.
#include "core/CoreSettings.h"
#include "ios/TableSource/WatchersTableViewCell.h"
#include "ios/ViewControllers/SendEmailViewController.h"
#include "ios/Views/ReportIssueEmailsListView.h"
#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"
#include "platform/Responder.h"
#include "platform/TableView.h"
#include "tests/ios/NotesTestSupport.h"

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::TableSource::WatchersTableViewCell;
using iOS::ViewControllers::SendEmailViewController;
using Standin::Response;

namespace {

// The 123 at the end is the JobvaneId that OpenReport gives the screen; the two have to stay the
// same.
const std::string InfoPath = std::string(Core::Settings::ReportIssuePath) + "123";
// The 5 here and in the default path is the FacilityId that ServeReport answers with, so the
// screen reaches these addresses only by using the first answer.
const std::string RecipientsPath = std::string(Core::Settings::FacilityUsersPath) + "5/true/true";
const std::string DefaultPath = std::string(Core::Settings::DefaultRecipientPath) + "5";

// Name is the first and last name joined by a space, which is the form the tests expect in the To
// line and in the sent request.
std::string Recipient(const char* first, const char* last, const char* email) {
    return nlohmann::json{
        {"Name", std::string(first) + " " + last}, {"FirstName", first}, {"LastName", last}, {"Email", email}}
        .dump();
}
// The order matters: the tests address the pop-up's rows by position, with Ann at 0, Bea at 1 and
// Cal at 2.
const std::string ThreeRecipients = "[" + Recipient("Ann", "Avery", "ann@example.org") + "," +
                                    Recipient("Bea", "Brook", "bea@example.org") + "," +
                                    Recipient("Cal", "Cole", "cal@example.org") + "]";

// The open helpers keep the screen in Screen and the other helpers work on it, so a test has to
// open one first. Answers have to be set before that, because opening the screen starts its load.
class SendEmailScreenTest : public NotesScreensTest {
protected:
    // Sets every answer of report mode, so calling it again also undoes failures a test put in
    // place. The default recipient is Bea unless another address is given.
    void ServeReport(const std::string& defaultEmail = "bea@example.org") {
        Server.On("GET", InfoPath, Response::Json(R"({"FacilityId":5})"));
        Server.On("GET", RecipientsPath, Response::Json(ThreeRecipients));
        Server.On("GET", DefaultPath,
                  Response::Json(nlohmann::json{{"Email", defaultEmail}, {"Name", "Default Person"}}.dump()));
        Server.On("POST", Core::Settings::ReportIssueEmailPath, Response::Json("\"sent\""));
    }
    SendEmailViewController* OpenReport() {
        // A JobvaneId puts the screen in report mode; OpenPerson gives a ToEmail and no JobvaneId.
        Screen = Open<SendEmailViewController>(iOS::Settings::SendEmailViewControllerId,
                                               {{"JobvaneId", 123}, {"Subject", "Leak in room 4"}});
        return Screen;
    }
    SendEmailViewController* OpenPerson() {
        Screen =
            Open<SendEmailViewController>(iOS::Settings::SendEmailViewControllerId, {{"ToEmail", "dana@example.org"}});
        return Screen;
    }
    // The default recipient is the last of the three requests, so once it has been sent only its
    // answer is left to wait for. After a repeated load an earlier request already satisfies the
    // count, and only the idle wait still tells.
    bool Loaded() { return Requests("GET", DefaultPath).size() >= 1 && WaitUntilIdle(Screen); }

    iOS::Views::ReportIssueEmailsListView* OpenPopUp() {
        QTest::mouseClick(Screen->toLabel(), Qt::LeftButton);
        auto* popUp = Screen->RecipientsPopUp();
        // Null when the tap opened nothing or the pop-up is hidden, so a test can assert on the
        // result.
        return popUp && popUp->isVisible() ? popUp : nullptr;
    }
    WatchersTableViewCell* Row(iOS::Views::ReportIssueEmailsListView* popUp, int row) {
        return qobject_cast<WatchersTableViewCell*>(popUp->optionsTableView()->CellForRow({0, row}));
    }
    // A tap flips a row's tick, so the result depends on what was ticked before: with Bea as the
    // default, {0, 1} ticks Ann and unticks Bea.
    void ToggleAndClose(std::initializer_list<int> rows) {
        auto* popUp = OpenPopUp();
        ASSERT_NE(popUp, nullptr);
        for (int row : rows)
            popUp->optionsTableView()->TapRow({0, row});
        Tap(popUp->closeButton());
        // Waits until the overlay is gone, since while it covers the screen the form beneath
        // cannot be used.
        ASSERT_TRUE(WaitUntil([&] { return Platform::PopUpPresenter::Visible(Screen->View()).isEmpty(); }));
    }
    void Fill(const QString& subject, const QString& description) {
        Type(Screen->SubjectTextField(), subject);
        TypeText(Screen->DescriptionTextField(), description);
    }
    nlohmann::json SentRecipients() {
        const auto sent = Requests("POST", Core::Settings::ReportIssueEmailPath);
        // The latest e-mail counts when there were several, and a null value stands for none sent,
        // which differs from an empty list.
        return sent.empty() ? nlohmann::json() : Body(sent.back())["Recipients"];
    }

    SendEmailViewController* Screen = nullptr;
};

} // namespace

TEST_F(SendEmailScreenTest, ReportModeLoadsInOrderTicksTheListedDefaultAndSendsInListOrder) {
    ServeReport();
    ASSERT_NE(OpenReport(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    std::vector<std::string> paths;
    for (const auto& request : Server.Requests())
        paths.push_back(request.Path);
    // Compares the complete list, so an extra request fails the test just as a wrong order does.
    EXPECT_EQ(paths, (std::vector<std::string>{InfoPath, RecipientsPath, DefaultPath}));
    EXPECT_EQ(Screen->JobvaneTitle()->text(), "Work Order #123");
    EXPECT_EQ(Screen->SubjectTextField()->text(), "Leak in room 4");
    EXPECT_EQ(Screen->toLabel()->text(), "Bea Brook");
    EXPECT_FALSE(Screen->ShowsToPlaceholder());

    auto* popUp = OpenPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->optionsTableView()->NumberOfRowsInSection(0), 3);
    // Bea is ticked before any tap, because the default recipient's address matches hers in the
    // list.
    EXPECT_TRUE(Row(popUp, 1)->IsTicked());
    EXPECT_EQ(Row(popUp, 1)->NameLabel()->text(), "Bea Brook");
    EXPECT_FALSE(Row(popUp, 0)->IsTicked());
    // Cal, then Ann: the To line follows the picking order, the request the list's order.
    popUp->optionsTableView()->TapRow({0, 2});
    popUp->optionsTableView()->TapRow({0, 0});
    EXPECT_TRUE(Row(popUp, 2)->IsTicked());
    Tap(popUp->closeButton());
    ASSERT_TRUE(WaitUntil([&] { return Platform::PopUpPresenter::Visible(Screen->View()).isEmpty(); }));
    EXPECT_EQ(Screen->toLabel()->text(), "Bea Brook, Cal Cole, Ann Avery");

    Fill("  Leak in room 4 ", "Water under the sink.  ");
    Tap(Screen->SendEmailBtn());
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    const auto sent = Requests("POST", Core::Settings::ReportIssueEmailPath);
    ASSERT_EQ(sent.size(), 1u);
    // The array must match in order, while the order of keys inside an object does not matter. The
    // number 123 is sent as text, and the spaces around the subject and description are kept.
    EXPECT_EQ(Body(sent[0]), nlohmann::json::parse(R"({"JobvaneId":"123","Recipients":[
        {"Email":"ann@example.org","Name":"Ann Avery"},{"Email":"bea@example.org","Name":"Bea Brook"},
        {"Email":"cal@example.org","Name":"Cal Cole"}],
        "Subject":"  Leak in room 4 ","Description":"Water under the sink.  "})"));
}

// The default is used only when its address is in the facility's list; otherwise nobody is chosen
// and the placeholder stays.
TEST_F(SendEmailScreenTest, ADefaultRecipientNotAmongTheFacilitysIsIgnored) {
    ServeReport("someone.else@example.org");
    ASSERT_NE(OpenReport(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    EXPECT_TRUE(Screen->ShowsToPlaceholder());
    EXPECT_TRUE(Screen->SelectedKeys().isEmpty());
}

TEST_F(SendEmailScreenTest, IncompleteInputIsRefusedWithoutARequest) {
    ServeReport();
    ASSERT_NE(OpenReport(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    struct Case {
        QString Subject;
        QString Description;
        bool UntickAll;
    };
    // Each case lacks exactly one thing: the subject, the description, or a recipient. Spaces and
    // line breaks alone count as empty. The unticking comes last because the recipient is not
    // ticked again afterwards.
    for (const Case& c : {Case{"   ", "Water", false}, Case{"Leak", " \n ", false}, Case{"Leak", "Water", true}}) {
        // Row 1 is Bea, the default and the only one ticked, so this leaves nobody chosen.
        if (c.UntickAll) ToggleAndClose({1});
        Fill(c.Subject, c.Description);
        Tap(Screen->SendEmailBtn());
        // Answering the alert also closes it, so the next case starts with the form free.
        EXPECT_EQ(AnswerAlert(), iOS::Settings::SendEmailRequiredMessage);
    }
    EXPECT_TRUE(Screen->ShowsToPlaceholder()) << "every recipient unticked shows the placeholder";
    EXPECT_TRUE(Requests("POST", Core::Settings::ReportIssueEmailPath).empty());
}

// In this mode the recipient is fixed, so there is no list to load, no arrow to show and no pop-up
// to open.
TEST_F(SendEmailScreenTest, PersonModeSendsToTheGivenAddressOnly) {
    Server.On("POST", Core::Settings::EmailPath, Response::Json("\"sent\""));
    ASSERT_NE(OpenPerson(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Screen->toLabel()->text() == "dana@example.org"; }));
    EXPECT_EQ(Screen->toLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(Screen->JobvaneTitle()->text(), iOS::Settings::SendEmailPersonTitle);
    EXPECT_FALSE(Screen->emailFieldDropdownImage()->isVisible());
    QTest::mouseClick(Screen->toLabel(), Qt::LeftButton);
    EXPECT_EQ(Screen->RecipientsPopUp(), nullptr) << "the To line takes no taps";

    Fill("Keys", " Please return the keys. ");
    Tap(Screen->SendEmailBtn());
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    // One request in the whole test, the e-mail itself.
    ASSERT_EQ(Server.RequestCount(), 1u) << "no recipient requests";
    // The two null fields have to be present: a missing key and a key holding null are not equal
    // in this comparison.
    EXPECT_EQ(Body(Server.LastRequest()),
              nlohmann::json::parse(R"({"Spare1":null,"Spare2":null,"To":"dana@example.org","Subject":"Keys",)"
                                    R"("Description":" Please return the keys. "})"));
}

// Mended: the no-internet retry used to send whatever the form held, unchecked, even before the
// recipients had loaded. It now repeats what found no connection.
TEST_F(SendEmailScreenTest, TheNoInternetRetryRepeatsTheLoadOrTheCheckedSend) {
    ServeReport();
    // Set before the screen opens, so that it is the first load that finds no connection.
    MakeHostUnreachable();
    ASSERT_NE(OpenReport(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->NoInternetView()); }));
    // The title comes from the JobvaneId the screen was given, so it is there without any load.
    EXPECT_EQ(Screen->JobvaneTitle()->text(), "Work Order #123");
    MakeHostReachable();
    TapRetry(Screen->NoInternetView());
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    EXPECT_TRUE(Requests("POST", Core::Settings::ReportIssueEmailPath).empty());
    EXPECT_EQ(Screen->toLabel()->text(), "Bea Brook");

    // Offline at Send with an empty description: the retry runs the checks and sends nothing.
    Fill("Leak", "");
    MakeHostUnreachable();
    Tap(Screen->SendEmailBtn());
    // The connection is looked at before the form: the empty description brings up no alert until
    // the retry has found a connection.
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->NoInternetView()); }));
    MakeHostReachable();
    TapRetry(Screen->NoInternetView());
    EXPECT_EQ(AnswerAlert(), iOS::Settings::SendEmailRequiredMessage);
    EXPECT_TRUE(Requests("POST", Core::Settings::ReportIssueEmailPath).empty());
}

// Mended: a repeated load appended the default recipient a second time, so unticking it once left
// it on the list and it still got the e-mail; the To line also showed the default's name alone.
TEST_F(SendEmailScreenTest, ARepeatedLoadKeepsTheDefaultRecipientOnce) {
    // Three loads, each retried from the error view: the default fails; the recipients fail (the
    // earlier list stays) while the default arrives; then both arrive.
    const auto attempt = [&](bool recipientsFail, bool defaultFails, size_t defaultRequests) {
        // Starts from working answers each time, so the failures of the previous attempt do not
        // carry over.
        ServeReport();
        if (recipientsFail) Server.On("GET", RecipientsPath, Response::Text("down", 500));
        if (defaultFails) Server.On("GET", DefaultPath, Response::Text("down", 500));
        // Only the first attempt opens the screen; the later ones need the error view that the
        // failed attempt before them left.
        if (defaultRequests == 1)
            ASSERT_NE(OpenReport(), nullptr);
        else
            TapRetry(Screen->ErrorView());
        // Waits for an exact number of default requests, which grows by one per attempt. It also
        // shows that the default is asked for even when the recipients have failed.
        ASSERT_TRUE(
            WaitUntil([&] { return Requests("GET", DefaultPath).size() == defaultRequests && WaitUntilIdle(Screen); }));
    };
    // After the first attempt the list is known but nobody is ticked, the second adds Bea from the
    // list that was kept, and the third delivers her again and must change nothing.
    attempt(false, true, 1);
    attempt(true, false, 2);
    attempt(false, false, 3);
    EXPECT_FALSE(Showing(Screen->ErrorView()));
    // The keys are the e-mail addresses, so a second entry for Bea would show up here even if the
    // To line hid it.
    EXPECT_EQ(Screen->SelectedKeys(), QStringList{"bea@example.org"});
    EXPECT_EQ(Screen->toLabel()->text(), "Bea Brook");

    ToggleAndClose({0, 1}); // Ann ticked, Bea unticked
    EXPECT_EQ(Screen->toLabel()->text(), "Ann Avery");
    Fill("Leak", "Water");
    Tap(Screen->SendEmailBtn());
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    EXPECT_EQ(SentRecipients(), nlohmann::json::parse(R"([{"Email":"ann@example.org","Name":"Ann Avery"}])"));
}

// Mended: the information-load flag stayed set after a successful load, so the first retry after a
// failed send loaded the information again instead of sending.
TEST_F(SendEmailScreenTest, TheRetryAfterAFailedSendSends) {
    ServeReport();
    // Placed after ServeReport, which would otherwise set the sending answer back to success.
    Server.On("POST", Core::Settings::ReportIssueEmailPath, Response::Text("down", 500));
    ASSERT_NE(OpenReport(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    Fill("Leak", "Water");
    Tap(Screen->SendEmailBtn());
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->ErrorView()); }));
    Server.On("POST", Core::Settings::ReportIssueEmailPath, Response::Json("\"sent\""));
    TapRetry(Screen->ErrorView());
    ASSERT_TRUE(WaitUntil([&] { return BackBelow(); }));
    // The failed attempt and the repeated one; the form was not filled in again between them.
    EXPECT_EQ(Requests("POST", Core::Settings::ReportIssueEmailPath).size(), 2u);
    EXPECT_EQ(Requests("GET", InfoPath).size(), 1u) << "the retry did not load the information again";
}

TEST_F(SendEmailScreenTest, AFailedInformationLoadIsRetriedAsALoad) {
    ServeReport();
    // The first request fails, so the facility is unknown and the screen has nothing to ask the
    // recipients of.
    Server.On("GET", InfoPath, Response::Text("down", 500));
    ASSERT_NE(OpenReport(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Showing(Screen->ErrorView()); }));
    QTest::mouseClick(Screen->toLabel(), Qt::LeftButton);
    EXPECT_EQ(Screen->RecipientsPopUp(), nullptr) << "no pick-list before the recipients load";
    ServeReport();
    TapRetry(Screen->ErrorView());
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    // The failed load and its retry. No e-mail was sent, so the retry repeated the load and did
    // not take the tap for a send.
    EXPECT_EQ(Requests("GET", InfoPath).size(), 2u);
    EXPECT_TRUE(Requests("POST", Core::Settings::ReportIssueEmailPath).empty());
}

TEST_F(SendEmailScreenTest, Look) {
    ServeReport();
    ASSERT_NE(OpenReport(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Loaded(); }));
    Fill("Leak in room 4", "Water is coming through the ceiling of room 4.\nPlease send someone today.");
    // Ends editing so that no field holds the focus and a blinking cursor cannot make one picture
    // differ from the next.
    Platform::Responder::EndEditing(Screen->View(), true);
    SaveLook("send-email");
    auto* popUp = OpenPopUp();
    ASSERT_NE(popUp, nullptr);
    // Ticks Cal beside the default Bea, so the picture shows both ticked and unticked rows.
    popUp->optionsTableView()->TapRow({0, 2});
    const auto overlays = Platform::PopUpPresenter::Visible(Screen->View());
    // Exactly one overlay, which also makes overlays[0] valid below.
    ASSERT_EQ(overlays.size(), 1);
    // QColor equality compares the colour model as well as the values, so the expected grey at 40
    // percent opacity is brought to plain RGB first.
    EXPECT_EQ(overlays[0]->DimColor(), QColor::fromRgbF(0.6f, 0.6f, 0.6f, 0.4f).toRgb());
    SaveLook("send-email-recipients");
}

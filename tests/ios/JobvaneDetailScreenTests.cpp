// The work-order detail screen against the stand-in back-end: its load and the ways it fails, the
// binding by status and by who the user is, the sub-task rows and the notification settings.
#include "core/helpers/TextFormat.h"
#include "ios/TableSource/SubTaskTableSource.h"
#include "ios/TableSource/SubTaskTableViewCell.h"
#include "ios/Views/BadgeLabel.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/JobvaneDetailNotificationsView.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Views/SelectableButton.h"
#include "platform/LayoutConstraint.h"
#include "platform/PopUpOverlay.h"
#include "platform/Screenshot.h"
#include "platform/UrlOpener.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/JobvaneDetailTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::Helpers::UiHelper;
using iOS::TableSource::SubTaskTableViewCell;
using iOS::ViewControllers::JobvaneDetailViewController;

namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

// isVisible is true only when the table and all its parents are shown, so this needs a window that
// is up. The tests read it as the sign that a load ended in content and not in an error view.
bool ContentShown(JobvaneDetailViewController* screen) { return screen->JobvaneSubtaskTableView()->isVisible(); }

TEST_F(JobvaneDetailTest, LoadsTheWorkOrderItsSubtasksAndUnitsInOrder) {
    Serve(SampleDetail());
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The whole list is compared, so an extra request or a changed order fails as surely as a
    // missing one.
    const std::vector<std::string> expected{"GET " + DetailPath(), "GET " + SubtasksPath(), "GET " + UnitsPath()};
    EXPECT_EQ(Paths(), expected) << "the facility's id travels as decimal text";
    ASSERT_TRUE(ContentShown(screen));
    EXPECT_EQ(screen->TitleLabel()->text(), "#101");
    // Only the unit named exactly like the placeholder goes.
    ASSERT_EQ(screen->Units().size(), 2);
    EXPECT_EQ(screen->Units()[0].Name, "Boiler room");
    // The placeholder's name in lower case survives, which pins the match as case-sensitive.
    EXPECT_EQ(screen->Units()[1].Name, Text(iOS::Settings::PlaceholderUnitName).toLower());
    auto* header = screen->HeaderView();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Title(), "Leaking radiator");
    EXPECT_EQ(header->CreatedOn(), "05 Mar 2025, 4:07 PM") << "created time in the user's zone";
    EXPECT_EQ(header->SubtaskCount(), 2);
    EXPECT_EQ(screen->JobvaneSubtaskTableView()->NumberOfRowsInSection(0), 2);
    auto* footer = screen->FooterView();
    // isHidden reads the label's own flag and does not depend on its parents, so these checks hold
    // even where the footer is scrolled out of sight.
    EXPECT_FALSE(footer->NotesNoRecordLabel()->isHidden());
    EXPECT_TRUE(footer->NoteLastUpdateLabel()->isHidden());
    EXPECT_EQ(footer->NotesDescriptionLabel()->text(), Text(iOS::Settings::NoRecordText));
    EXPECT_TRUE(footer->ChangedMadeLabel()->text().isEmpty());
    EXPECT_EQ(footer->height(), 220);
}

// The footer's summaries read as lines of text, top to bottom: without a note or a change only
// their captions and what says there is none, with no stray line under them; with both, each with
// its date in the user's zone.
TEST_F(JobvaneDetailTest, TheFooterShowsTheLatestNoteAndChangeOrSaysThereIsNone) {
    struct Case {
        const char* What;
        bool Note;
        bool Change;
        QStringList Lines; // the footer's shown texts, by rows, each row from the left
    };
    const QString photos = Text(iOS::Settings::NoPhotosText);
    const Case cases[] = {
        {"neither", false, false, {"Latest note", "No notes yet", "Latest change", "No changes yet", photos}},
        {"a note only",
         true,
         false,
         {"Latest note", "Call the tenant first", "Updated ", "03/06/2025 11:00 AM", "Latest change", "No changes yet",
          photos}},
        {"a change only",
         false,
         true,
         {"Latest note", "No notes yet", "Latest change", "Kim Park", "03/07/2025 11:00 AM", photos}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Core::JobvaneDetail detail = SampleDetail();
        if (c.Note) {
            // A fresh summary goes in first, so that the arrow below has a value to point at and
            // nothing is left over from the sample.
            detail.LatestNote = Core::NoteSummary{};
            detail.LatestNote->Text = "Call the tenant first";
            // 09:00 UTC must come out as 11:00 AM in the expected lines, so the user's zone is two
            // hours ahead here. A summary shown in UTC would fail.
            detail.LatestNote->CreatedOn = QDateTime(QDate(2025, 3, 6), QTime(9, 0), Qt::UTC);
        }
        if (c.Change) {
            detail.LatestLogRecord = Core::JobvaneLogRecord{};
            detail.LatestLogRecord->ChangedBy = "Kim Park";
            detail.LatestLogRecord->CreatedOn = QDateTime(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
        }
        Serve(detail);
        auto* screen = Open();
        ASSERT_NE(screen, nullptr);
        auto* footer = screen->FooterView();
        ASSERT_NE(footer, nullptr);
        // The labels are sorted by position below, so pending layout work is done now; without it
        // they could still sit at old coordinates.
        footer->layout()->activate();
        QList<QLabel*> shown;
        // isVisibleTo asks whether a label would show if the footer did. That skips labels hidden
        // on purpose, or inside a hidden parent, without needing the footer itself on screen.
        for (QLabel* label : footer->findChildren<QLabel*>())
            if (label->isVisibleTo(footer)) shown.append(label);
        // Labels may sit in nested containers, so each origin is mapped to the footer's
        // coordinates before comparing. The top edge decides first and the left edge breaks ties,
        // so two labels count as one row only when their tops are equal to the pixel: "Updated "
        // comes before its date because it lies further left.
        std::sort(shown.begin(), shown.end(), [&](QLabel* a, QLabel* b) {
            const QPoint pa = a->mapTo(footer, QPoint()), pb = b->mapTo(footer, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QStringList lines;
        for (QLabel* label : shown)
            lines << label->text();
        // Joined into one std::string, a mismatch prints as readable text with every line in it.
        EXPECT_EQ(lines.join(" | ").toStdString(), c.Lines.join(" | ").toStdString());
    }
}

TEST_F(JobvaneDetailTest, UnknownWorkOrderIsToldAndLeftWithoutAnotherRequest) {
    Server.On("GET", DetailPath(), Standin::Response::Text("not found", 404));
    // The sub-tasks answer normally, so the 404 on the work order alone decides the outcome.
    Server.On("GET", SubtasksPath(), Standin::Response::Json("[]"));
    auto* screen = Open(Id, false);
    EXPECT_EQ(AnswerAlert(), Text(iOS::Settings::DetailNotFoundMessage));
    // Answering the alert pops the detail screen; one controller left means the user is back at
    // the root.
    ASSERT_TRUE(WaitUntil([&] { return RootNavigation()->ViewControllers().size() == 1; }));
    const size_t requests = Server.RequestCount();
    // The condition never holds, so this simply runs the event loop for 100 ms. A request sent
    // late, after the screen was left, would raise the count taken just before.
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(Server.RequestCount(), requests);
    EXPECT_EQ(Count("GET", UnitsPath()), 0u);
    Q_UNUSED(screen);
}

TEST_F(JobvaneDetailTest, AnyOtherFailedLoadShowsTheErrorViewWhoseRetryLoadsAgain) {
    struct Case {
        const char* Name;
        std::string Path;
        Standin::Response Answer;
    };
    // Two cases fail by status code and three by a body that cannot be used: null, an object
    // lacking a required member, and a number where the units belong. All must end in the same
    // error view, whichever of the three requests is hit.
    for (const Case& c : {Case{"sub-tasks fail", SubtasksPath(), Standin::Response::Text("boom", 500)},
                          Case{"units fail", UnitsPath(), Standin::Response::Text("boom", 500)},
                          Case{"detail without data", DetailPath(), Standin::Response::Json("null")},
                          Case{"detail without its number", DetailPath(),
                               Standin::Response::Json(R"({"FacilityId": 5, "Title": "Leaking radiator"})")},
                          Case{"units unreadable", UnitsPath(), Standin::Response::Json("{\"Units\": 3}")}}) {
        Server.ClearRoutes();
        Server.ClearRequests();
        Serve(SampleDetail());
        // Set after Serve, so that the failing answer replaces the good one for this path. The
        // other way round, the load would succeed.
        Server.On("GET", c.Path, c.Answer);
        auto* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->ErrorView(), nullptr) << c.Name;
        EXPECT_TRUE(screen->ErrorView()->isVisible()) << c.Name;
        EXPECT_FALSE(ContentShown(screen)) << c.Name << ": nothing absent is bound";
        // The alert belongs to the unknown work order; these failures offer a retry instead.
        EXPECT_FALSE(AlertShown()) << c.Name;
        // The good answers are put back and the record emptied before the tap, so the retry can
        // succeed and the count below is the retry's alone.
        Serve(SampleDetail());
        Server.ClearRequests();
        auto* retry = screen->ErrorView()->findChild<QPushButton*>();
        ASSERT_NE(retry, nullptr);
        Tap(retry);
        ASSERT_TRUE(WaitUntil([&] { return ContentShown(screen); })) << c.Name;
        // Three requests mean that the retry starts the whole load again, even when only the units
        // had failed.
        EXPECT_EQ(Paths().size(), 3u) << c.Name;
    }
}

TEST_F(JobvaneDetailTest, OfflineShowsOnlyTheNoInternetView) {
    Serve(SampleDetail());
    Launch();
    // The host goes away before the screen opens, so the very first load is the one that meets it.
    MakeHostUnreachable();
    auto* screen = Open(Id, false);
    ASSERT_TRUE(WaitUntil([&] { return screen->NoInternetView() && screen->NoInternetView()->isVisible(); }));
    EXPECT_FALSE(ContentShown(screen));
    EXPECT_EQ(Server.RequestCount(), 0u);
    auto* retry = screen->NoInternetView()->findChild<QPushButton*>();
    Tap(retry);
    // Waits out the full 400 ms, so that a retry which wrongly swapped the view has time to show
    // it.
    WaitUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_TRUE(screen->NoInternetView()->isVisible()) << "still offline: the retry changes nothing";
    MakeHostReachable();
    // The same button is tapped a second time, so the first retry must keep this view; building a
    // new one would leave the pointer stale.
    Tap(retry);
    ASSERT_TRUE(WaitUntil([&] { return ContentShown(screen); }));
    EXPECT_FALSE(screen->NoInternetView()->isVisible());
}

TEST_F(JobvaneDetailTest, StatusDecidesTheButtonsReopenWidthAndBadges) {
    struct Case {
        int Status;
        bool Edit;
        bool Email;
        bool Reopen;
        // For status 4 this is a lower bound, as a longer title may need more than 60. For the
        // other statuses the width must be exactly 0.
        int ReopenWidth;
        QString Badge;
        QColor Colour;
    };
    const QColor blue(QString::fromUtf8(iOS::Settings::Status2Color));
    for (const Case& c : {Case{1, true, false, false, 0, "Open", UiHelper::HighPriorityColor()},
                          Case{2, true, true, false, 0, "In Progress", blue},
                          Case{3, true, true, false, 0, "On Hold", UiHelper::MediumPriorityColor()},
                          Case{4, false, false, true, 60, "Closed", UiHelper::LowPriorityColor()},
                          Case{5, true, false, false, 0, "", QColor(Qt::black)}}) {
        Server.ClearRoutes();
        auto detail = SampleDetail();
        detail.Status = c.Status;
        // Priority 2 reads "Medium". Status 5 is paired with priority 4, so both badges meet a
        // value they have no name for and must stay empty.
        detail.Priority = c.Status == 5 ? 4 : 2;
        // Five days overdue in every case, so the delay label has a reason to show and only the
        // closed status can hide it.
        detail.DueDate = QDateTime::currentDateTimeUtc().addDays(-5);
        Serve(detail);
        auto* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->HeaderView(), nullptr) << c.Status << ": an unknown status still binds";
        auto* header = screen->HeaderView();
        // For the unknown status the three buttons are left open; the reopen width, the badges and
        // the header's labels are still checked.
        if (c.Status != 5) {
            EXPECT_EQ(!screen->EditButton()->isHidden(), c.Edit) << c.Status;
            EXPECT_EQ(screen->EditButton()->isEnabled(), c.Edit) << c.Status;
            EXPECT_EQ(!screen->SendEmailBtn()->isHidden(), c.Email) << c.Status;
            EXPECT_EQ(!screen->ReopenButton()->isHidden(), c.Reopen) << c.Status;
        }
        const double reopenWidth = screen->ReopenButtonWidthConstraint()->Constant();
        if (c.Reopen) {
            EXPECT_GE(reopenWidth, c.ReopenWidth) << c.Status;
            EXPECT_GE(reopenWidth, screen->ReopenButton()->sizeHint().width()) << "the whole title shows";
        } else {
            EXPECT_EQ(reopenWidth, 0) << c.Status;
        }
        // Laid out for the table's width whatever the status, not for the hidden table's default.
        EXPECT_EQ(header->findChild<QLabel*>("jobvaneTitleLabel")->width(),
                  header->width() - 2 * iOS::Settings::HeaderSideMargin)
            << c.Status;
        // The header hands out a plainer type, while the text colour and border are read from
        // BadgeLabel. The cast is unchecked, so a header that builds this label from another class
        // must change this line too.
        auto* badge = static_cast<iOS::Views::BadgeLabel*>(header->CurrentStatusLabel());
        EXPECT_EQ(badge->text(), c.Badge) << c.Status;
        EXPECT_EQ(badge->TextColor(), c.Colour) << c.Status;
        EXPECT_EQ(badge->BorderWidth(), c.Status == 5 ? 0 : 1) << c.Status;
        auto* priority = static_cast<iOS::Views::BadgeLabel*>(header->JobvanePriorityLabel());
        EXPECT_EQ(priority->text(), c.Status == 5 ? "" : "Medium") << c.Status;
        EXPECT_EQ(header->AddSubtaskButton()->isHidden(), c.Status == 4) << c.Status;
        EXPECT_EQ(header->DelayLabel()->isHidden(), c.Status == 4) << c.Status << ": late unless closed";
    }
}

TEST_F(JobvaneDetailTest, CreatorOrWatcherMayChangeTheNotificationSettings) {
    struct Case {
        const char* Name;
        // "user-42" is the signed-in user throughout these tests: as creator or among the watchers
        // it opens the settings, and any other id does not.
        QString CreatedBy;
        std::optional<QStringList> Watchers; // nothing: the member is absent
        bool Button;
        bool Creator;
    };
    for (const Case& c : {Case{"creator", "user-42", QStringList{}, true, true},
                          Case{"watcher", "user-7", QStringList{"user-3", "user-42"}, true, false},
                          Case{"neither", "user-7", QStringList{"user-3"}, false, false},
                          Case{"neither, no watcher list", "user-7", std::nullopt, false, false}}) {
        Server.ClearRoutes();
        auto detail = SampleDetail();
        detail.CreatedById = c.CreatedBy;
        detail.ReadReceiptSendInApp = true;
        detail.WatchersSendEmail = true;
        // The answer is edited as JSON because the cases need members that are absent altogether,
        // not merely empty or false.
        auto json = Core::Json::ToJson(detail);
        // The JSON was made before the watchers were set, so it is made again after setting them.
        // Without a list, the member is taken out instead.
        if (c.Watchers)
            detail.WatcherIds = *c.Watchers, json = Core::Json::ToJson(detail);
        else
            json.as_object().erase("WatcherIds");
        // Removed after the step above, which may have rebuilt the JSON and would bring the member
        // back.
        json.as_object().erase("ReadReceiptSendEmail");
        Serve(detail);
        // Replaces the detail answer that Serve has just set; the other routes stay as they are.
        Server.On("GET", DetailPath(), Standin::Response::Json(boost::json::serialize(json)));
        auto* screen = Open();
        ASSERT_NE(screen->HeaderView(), nullptr) << c.Name;
        EXPECT_EQ(!screen->HeaderView()->SetNotificationSettingButton()->isHidden(), c.Button) << c.Name;
        auto* popUp = screen->NotificationsPopUp();
        if (!c.Button) {
            EXPECT_EQ(popUp, nullptr) << c.Name;
            // No card is built for a user who may not change the settings, so the checks below
            // would go through a null pointer.
            continue;
        }
        ASSERT_NE(popUp, nullptr) << c.Name;
        EXPECT_EQ(popUp->IsCreator(), c.Creator) << c.Name;
        EXPECT_EQ(screen->IsCreator(), c.Creator) << c.Name;
        EXPECT_EQ(popUp->ReadReceiptView()->isHidden(), !c.Creator) << c.Name;
        EXPECT_FALSE(popUp->ReadReceiptSendEmail()) << c.Name << ": absent counts as false";
        // The detail says true in every case. A watcher's card still reports false, because the
        // read-receipt choices belong to the creator.
        EXPECT_EQ(popUp->ReadReceiptSendInApp(), c.Creator) << c.Name;
        EXPECT_TRUE(popUp->WatchersSendEmail()) << c.Name;
        EXPECT_FALSE(popUp->WatchersSendInApp()) << c.Name;
    }
}

TEST_F(JobvaneDetailTest, NotificationPopUpSavesEveryTapAndCopiesItsChoicesOnClose) {
    auto detail = SampleDetail();
    // The signed-in user is only a watcher here, which is why the read-receipt values are expected
    // as null further down.
    detail.CreatedById = "user-7";
    detail.WatcherIds = {"user-42"};
    Serve(detail);
    Server.On("POST", Core::Settings::NotificationSettingsPath, Standin::Response::Json("\"ok\""));
    auto* screen = Open();
    Tap(screen->HeaderView()->SetNotificationSettingButton());
    auto* popUp = screen->NotificationsPopUp();
    ASSERT_TRUE(WaitUntil([&] { return popUp->isVisible(); }));
    // Drops the requests of the load, so the counts 1, 2 and 3 below are the first save, the
    // failed one and its retry.
    Server.ClearRequests();
    // Turns the watchers' in-app choice from false to true and saves at once. The body carries
    // both watcher values, so e-mail goes along as false.
    Tap(popUp->EditSendInAppButton());
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() == 1; }));
    WaitUntilIdle(screen);
    const auto request = Server.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, Core::Settings::NotificationSettingsPath);
    const std::vector<std::string> order{"JobvaneId", "ReadReceiptSendEmail", "ReadReceiptSendInApp",
                                         "WatchersSendEmail", "WatchersSendInApp"};
    // Read from the raw body, since a QJsonObject keeps its keys sorted and would lose the order
    // in which they were sent.
    EXPECT_EQ(KeysInOrder(request.Body), order);
    const QJsonObject body = BodyOf(request);
    EXPECT_EQ(body["JobvaneId"].toInt(), Id);
    // A missing key would be undefined, not null, so this also pins that the member is sent.
    EXPECT_TRUE(body["ReadReceiptSendEmail"].isNull()) << "a watcher sends no read-receipt values";
    EXPECT_TRUE(body["ReadReceiptSendInApp"].isNull());
    EXPECT_FALSE(body["WatchersSendEmail"].toBool());
    EXPECT_TRUE(body["WatchersSendInApp"].toBool());

    // A failed save: the error view; its retry sends the state as it is then.
    Server.On("POST", Core::Settings::NotificationSettingsPath, Standin::Response::Text("no", 500));
    // E-mail goes from false to true, but its save is refused. The card keeps the new choice, as
    // the retry shows.
    Tap(popUp->EditSendEmailButton());
    ASSERT_TRUE(WaitUntil([&] { return popUp->ErrorView() && popUp->ErrorView()->isVisible(); }));
    // At the failure both choices were true. Setting in-app to false now and finding false in the
    // retried body shows that the body is built anew at the retry and not kept from the failed
    // request.
    popUp->SetWatchersSendInApp(false);
    EXPECT_EQ(Server.RequestCount(), 2u) << "writing a choice sends nothing";
    Server.On("POST", Core::Settings::NotificationSettingsPath, Standin::Response::Json("\"ok\""));
    Tap(popUp->ErrorView()->findChild<QPushButton*>());
    ASSERT_TRUE(WaitUntil([&] { return Server.RequestCount() == 3; }));
    const QJsonObject retried = BodyOf(Server.LastRequest());
    EXPECT_TRUE(retried["WatchersSendEmail"].toBool());
    EXPECT_FALSE(retried["WatchersSendInApp"].toBool());
    WaitUntilIdle(screen);

    Tap(popUp->CloseButton());
    ASSERT_TRUE(WaitUntil([&] { return !screen->PopUpOverlay(); }));
    // The detail's members are optional, and an empty one equals neither true nor false. These two
    // lines therefore also check that closing the card wrote a value.
    EXPECT_EQ(screen->Detail()->WatchersSendEmail, true);
    EXPECT_EQ(screen->Detail()->WatchersSendInApp, false);
    // A watcher's close leaves the read-receipt member without a value instead of filling in
    // false.
    EXPECT_FALSE(screen->Detail()->ReadReceiptSendEmail.has_value());
    EXPECT_EQ(screen->NotificationsPopUp(), popUp) << "the card stays with the screen";
}

TEST_F(JobvaneDetailTest, SubtaskRowsShowTheirStateExpandInPlaceAndIgnoreTapsWhenClosed) {
    auto subtasks = SampleSubtasks();
    subtasks[0].Description = "Drain the heating circuit on the second floor, refill it with treated water, bleed "
                              "every radiator and check the pressure again the morning after";
    // Runs of spaces and a leading one, as typed: the row shows them all.
    subtasks.append(Core::SubTask{13, 1, 0,
                                  " Drain  the circuit   on the second floor,  refill it and bleed every radiator "
                                  "in the building",
                                  7, "Boiler room", 0, false});
    // Finds a pixel that lies on the wanted character by trying every second point, row by row.
    // Positions depend on font and wrapping, so they cannot be written down; nothing comes back if
    // the character is not hit.
    const auto pointOf = [](QLabel* label, int index) -> std::optional<QPoint> {
        for (int y = 1; y < label->height(); y += 2)
            for (int x = 1; x < label->width(); x += 2)
                if (iOS::Views::JobvaneDetailHeaderView::CharacterIndexAt(label, {x, y}) == index) return QPoint(x, y);
        return std::nullopt;
    };
    // The same rows are checked in a work order in progress and in a closed one.
    for (int status : {2, 4}) {
        Server.ClearRoutes();
        auto detail = SampleDetail();
        detail.Status = status;
        Serve(detail, subtasks);
        // The one request that a tap on the first row's checkbox should make. It is answered for
        // the closed work order too, so the zero counted there comes from the row and not from a
        // missing route.
        Server.On("PUT", std::string(Core::Settings::SubTaskPath) + "11/2", Standin::Response::Json("\"ok\""));
        auto* screen = Open();
        auto* table = screen->JobvaneSubtaskTableView();
        // Brings the second row into view before its cell is asked for.
        table->ScrollToRow({0, 1}, Platform::TableView::ScrollPosition::Bottom, false);
        auto* open = qobject_cast<SubTaskTableViewCell*>(table->CellForRow({0, 0}));
        auto* done = qobject_cast<SubTaskTableViewCell*>(table->CellForRow({0, 1}));
        ASSERT_NE(open, nullptr);
        ASSERT_NE(done, nullptr);
        EXPECT_TRUE(done->EditSubTaskButton()->isHidden());
        EXPECT_EQ(done->SubtaskView()->palette().color(QPalette::Window),
                  QColor(QString::fromUtf8(iOS::Settings::SubtaskDoneBackground)));
        EXPECT_FALSE(open->EditSubTaskButton()->isHidden());
        EXPECT_EQ(open->SubTaskDescriptionLabel()->text().contains("Read more"), true);
        if (status == 2) {
            // The long description opens in place by its link.
            const int before = table->RectForRow({0, 0}).height();
            QLabel* label = open->SubTaskDescriptionLabel();
            std::optional<QPoint> link;
            // Character 58 lies inside the link, near its end, so a click there must open the row.
            for (int y = 1; y < label->height() && !link; y += 2)
                for (int x = 1; x < label->width() && !link; x += 2)
                    if (iOS::Views::JobvaneDetailHeaderView::CharacterIndexAt(label, {x, y}) == 58) link = QPoint(x, y);
            ASSERT_TRUE(link);
            QTest::mouseClick(label, Qt::LeftButton, {}, *link);
            // Whether a row is open is kept with the screen's sub-tasks and not in the cell, so it
            // outlasts a cell that is rebuilt.
            EXPECT_TRUE((*screen->Subtasks())[0].IsExpanded);
            // The cell is asked for again instead of reusing the earlier pointer, because opening
            // the row may have replaced it.
            auto* reopened = qobject_cast<SubTaskTableViewCell*>(table->CellForRow({0, 0}));
            EXPECT_TRUE(reopened->SubTaskDescriptionLabel()->text().contains("Show less"));
            EXPECT_GT(table->RectForRow({0, 0}).height(), before);

            // The link is the last nine characters as shown, spaces counted: the character before
            // it opens nothing, its first character opens the row.
            table->ScrollToRow({0, 2}, Platform::TableView::ScrollPosition::Bottom, false);
            auto* spaced = qobject_cast<SubTaskTableViewCell*>(table->CellForRow({0, 2}));
            ASSERT_NE(spaced, nullptr);
            QTextDocument shown;
            // The label holds HTML, where runs of spaces would normally collapse. Reading it back
            // as plain text, which turns non-breaking spaces into ordinary ones, shows whether
            // each typed space survived.
            shown.setHtml(spaced->SubTaskDescriptionLabel()->text());
            EXPECT_EQ(shown.toPlainText(), iOS::TableSource::SubTaskTableSource::CutText(subtasks[2].Description));
            // The cut text is 60 characters long with the link at 51 to 59, so 50 is the last
            // character before it. Losing even one space would shift these positions and open the
            // wrong spot.
            const auto beforeLink = pointOf(spaced->SubTaskDescriptionLabel(), 50);
            ASSERT_TRUE(beforeLink);
            QTest::mouseClick(spaced->SubTaskDescriptionLabel(), Qt::LeftButton, {}, *beforeLink);
            EXPECT_FALSE((*screen->Subtasks())[2].IsExpanded);
            const auto linkStart = pointOf(spaced->SubTaskDescriptionLabel(), 51);
            ASSERT_TRUE(linkStart);
            QTest::mouseClick(spaced->SubTaskDescriptionLabel(), Qt::LeftButton, {}, *linkStart);
            EXPECT_TRUE((*screen->Subtasks())[2].IsExpanded);
            // The three are the load's own requests.
            EXPECT_EQ(Server.RequestCount(), 3u) << "opening a row sends nothing";
            // The table was scrolled down to the third row; the tap below needs the first one
            // back.
            table->ScrollToRow({0, 0}, Platform::TableView::ScrollPosition::Top, false);
        }
        Server.ClearRequests();
        Tap(qobject_cast<SubTaskTableViewCell*>(table->CellForRow({0, 0}))->SubtaskChangeStateCheckboxButton());
        // For the closed work order no request should come, so the wait always runs its full
        // length and is kept to 300 ms. Otherwise it ends with the first request, and 5000 ms is
        // only the limit.
        WaitUntil([&] { return Server.RequestCount() > 0; }, std::chrono::milliseconds(status == 4 ? 300 : 5000));
        EXPECT_EQ(Server.RequestCount(), status == 4 ? 0u : 1u) << status;
        // Lets the state change finish before the next round clears the routes.
        WaitUntilIdle(screen);
    }
}

} // namespace

namespace {

TEST_F(JobvaneDetailTest, LocationLinkOpensOnlyWebAddresses) {
    for (const char* link : {"https://maps.example.org/room-12", "javascript:alert(1)"}) {
        auto opener = std::make_shared<Platform::RecordingUrlOpener>();
        // While this object lives, links go to the recorder, so a click opens no real browser and
        // its address can be checked.
        Platform::ScopedUrlOpener scoped(opener);
        Server.ClearRoutes();
        auto detail = SampleDetail();
        detail.HasLocationLink = true;
        detail.LocationLink = link;
        Serve(detail);
        auto* screen = Open();
        QLabel* location = screen->HeaderView()->LocationNameLabel();
        // The location shows for both links; only what a click does differs.
        ASSERT_TRUE(location->isVisible());
        // Three pixels from the left edge and at half height, the click lands on the start of the
        // text and not on empty space beside a short name.
        QTest::mouseClick(location, Qt::LeftButton, {}, QPoint(3, location->height() / 2));
        if (QString(link).startsWith("https")) {
            EXPECT_EQ(opener->Opened, QList<QUrl>{QUrl(link)});
        } else {
            EXPECT_TRUE(opener->Opened.isEmpty()) << "anything but a web address is left alone";
        }
    }
}

// Renders the richest work order of the sample organisation; the picture goes where
// JOBVANE_SCREENSHOT_DIR points (nothing is written without it).
TEST_F(JobvaneDetailTest, ScreenshotOfASampleWorkOrder) {
    Standin::SampleBackend backend;
    // The sample back-end answers every route here, in place of the single work order the other
    // tests serve.
    backend.Install(Server);
    const auto users = Standin::SampleBackend::DefaultUsers();
    Launch();
    auto* screen = Open(Standin::SampleBackend::RichJobvaneId, false);
    Core::TokenStore::SetSessionToken(QString::fromStdString(backend.MintToken(users.front())));
    Settings().SetUserId(Standin::SampleBackend::SignedInUserId);
    // The first load ran before the token: load again as the signed-in user.
    WaitUntilIdle(screen);
    // Clears whatever the failed first load put over the content, so that it does not end up in
    // the picture.
    screen->HideStateViews();
    // Loads directly instead of tapping a retry and waits for the end, so the header and content
    // can be checked straight after.
    AwaitTask(screen->LoadJobvaneDetailAsync());
    ASSERT_NE(screen->HeaderView(), nullptr);
    ASSERT_TRUE(ContentShown(screen));
    // Photos may arrive after the load itself. The result is ignored: with none after three
    // seconds the test goes on.
    WaitUntil([&] { return screen->FooterView()->PhotosStack()->count() > 0; }, std::chrono::seconds(3));
    const QByteArray folder = qgetenv("JOBVANE_SCREENSHOT_DIR");
    // An unset variable reads as empty, so an ordinary run checks the screen but saves no picture.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), QString::fromUtf8(folder) + "/jobvane-detail.png"));
    }
}

} // namespace

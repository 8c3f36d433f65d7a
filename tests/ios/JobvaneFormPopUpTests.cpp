// The pop-ups the work-order forms share, as views: the custom recurrence with its day grid, the
// notification settings and the watchers pick list.
#include "core/helpers/TextFormat.h"
#include "ios/TableSource/JobvaneWatchersTableSource.h"
#include "ios/Views/CheckBoxLook.h"
#include "ios/Views/DayOfMonthGridView.h"
#include "ios/Views/JobvaneAddEditNotificationsView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/TableSource/WatchersTableViewCell.h"
#include "ios/app/Helpers/UiHelper.h"
#include "platform/LayoutConstraint.h"
#include "platform/Switch.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Jobvane;
using namespace Jobvane::Testing;
using iOS::Views::SetCustomRecurrenceView;

namespace {

// Holds one recurrence pop-up set to weekly, worked through its own controls and without a form
// around it. The two arguments of Configure are the weekly and the monthly switch.
class RecurrencePopUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        iOS::Helpers::UiHelper::SetScreenWidth(375);
        iOS::Helpers::UiHelper::SetScreenHeight(667);
        Window.MakeKeyAndVisible();
        PopUp = SetCustomRecurrenceView::Create();
        PopUp->Configure(true, false);
    }
    // The pop-up is never given a parent here, so nothing else would delete it.
    void TearDown() override { delete PopUp; }
    static void Tap(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    Platform::Window Window;
    SetCustomRecurrenceView* PopUp = nullptr;
};

TEST_F(RecurrencePopUpTest, AFreshPopUpIsWeeklyAndEmpty) {
    EXPECT_TRUE(PopUp->setWeeklyRecurrenceSwitch()->IsOn());
    EXPECT_FALSE(PopUp->setMonthlyRecurrenceSwitch()->IsOn());
    EXPECT_FALSE(PopUp->weeklyRecurrenceView()->isHidden());
    EXPECT_TRUE(PopUp->monthlyRecurrenceView()->isHidden());
    EXPECT_EQ(PopUp->repeatEveryTextfield()->text(), "0");
    for (int day = 0; day < 7; ++day)
        EXPECT_FALSE(PopUp->WeekdayBox(day)->IsSelected());
    // Months start at 1 while weeks start at 0. A fresh weekly form is therefore incomplete until
    // the counter is raised, whereas a monthly one lacks just its days.
    EXPECT_EQ(PopUp->monthlyRepeatEveryMonthOnTextField()->text(), "1");
    EXPECT_TRUE(PopUp->terminatedOnTextField()->text().isEmpty());
    // The total is 510: 260 remains when neither kind is chosen, 180 is the weekly section, and 70
    // more is added while weekly is on.
    EXPECT_EQ(PopUp->HeightConstraint()->Constant(), 260 + 180 + 70);
}

// An incomplete Submit sends no signal and writes nothing to the settings. Each message shown adds
// 20 to its section: two missing weekly inputs make 180 + 40, one missing monthly input makes 130
// + 20.
TEST_F(RecurrencePopUpTest, SubmitShowsWhatIsMissingAndGrowsTheSection) {
    int submitted = 0;
    QObject::connect(PopUp, &SetCustomRecurrenceView::Submitted, [&] { ++submitted; });
    Tap(PopUp->submitButton());
    EXPECT_EQ(PopUp->repeatEveryWeekOnValidationLabel()->text(), "Please choose how many weeks.");
    EXPECT_EQ(PopUp->repeatOnValidationLabel()->text(), "Please choose at least one day.");
    EXPECT_EQ(PopUp->weeklyRecurrenceViewHeightConstraint()->Constant(), 180 + 40);
    EXPECT_EQ(submitted, 0);
    // Submitted records carry type 2 for weekly and 3 for monthly, so 0 means that none has been
    // written yet.
    EXPECT_EQ(PopUp->Settings()->RecurrenceType, 0) << "the record is untouched";

    PopUp->setMonthlyRecurrenceSwitch()->click();
    Tap(PopUp->submitButton());
    EXPECT_EQ(PopUp->repeatEveryMonthOnValidationLabel()->text(), "Please choose at least one day of the month.");
    EXPECT_EQ(PopUp->monthlyRecurrenceViewHeightConstraint()->Constant(), 130 + 20);
    EXPECT_EQ(submitted, 0);
}

TEST_F(RecurrencePopUpTest, TheWeekCounterStaysBetween0And50) {
    PopUp->RepeatEveryCounterDecreaseButton_TouchUpInside();
    EXPECT_EQ(PopUp->repeatEveryTextfield()->text(), "0");
    // Sixty presses from 0 would reach 60, so ten of them must have no effect for the text to stop
    // at 50.
    for (int i = 0; i < 60; ++i)
        PopUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
    EXPECT_EQ(PopUp->repeatEveryTextfield()->text(), "50");
    // A text that is no count starts again from 0 and never leaves the range.
    PopUp->repeatEveryTextfield()->setText("seven");
    PopUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
    EXPECT_EQ(PopUp->repeatEveryTextfield()->text(), "1");
    // A number beyond the range is treated like text that is no count. It restarts from 0, where a
    // decrease stays at 0, and is not cut to 50 and lowered to 49.
    PopUp->repeatEveryTextfield()->setText("999");
    PopUp->RepeatEveryCounterDecreaseButton_TouchUpInside();
    EXPECT_EQ(PopUp->repeatEveryTextfield()->text(), "0");
    EXPECT_FALSE(PopUp->RepeatEveryWeeks().has_value() && *PopUp->RepeatEveryWeeks() > 50);
}

TEST_F(RecurrencePopUpTest, SubmitWritesTheSettings) {
    // Fill works a fresh pop-up as a user would, Expected is the whole record Submit must write,
    // and Weekly is the kind the pop-up must report afterwards.
    struct Case {
        const char* Name;
        std::function<void(SetCustomRecurrenceView*)> Fill;
        Core::RecurrenceSettings Expected;
        bool Weekly;
    };
    Core::RecurrenceSettings weekly;
    weekly.RecurrenceType = 2;
    weekly.Tuesday = true;
    weekly.RepeatEveryWeeks = 1;
    // The whole record is compared, so the day list counts for a weekly recurrence too and must be
    // present but empty.
    weekly.DaysOfMonth = QList<int>();
    Core::RecurrenceSettings monthly;
    monthly.RecurrenceType = 3;
    monthly.DaysOfMonth = QList<int>{1, 15};
    monthly.RepeatEveryMonths = 3;
    const std::vector<Case> cases = {
        {"weekly",
         [](SetCustomRecurrenceView* popUp) {
             // Raises the counter from 0 to 1. At 0 the weeks count as missing and Submit would be
             // refused.
             popUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
             popUp->WeekdayBox(2)->click();
         },
         weekly, true},
        {"monthly",
         [](SetCustomRecurrenceView* popUp) {
             popUp->setMonthlyRecurrenceSwitch()->click();
             popUp->ShowDayGrid();
             // Day 15 is clicked before day 1, so the expected 1, 15 shows that the days are
             // sorted and not kept in click order.
             popUp->DayGrid()->Cell(15)->click();
             popUp->DayGrid()->Cell(1)->click();
             popUp->DayGrid()->CloseButton()->click();
             // Rows count from 0 and months from 1, so row 2 is every 3 months.
             popUp->SelectMonthRow(2);
         },
         monthly, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case makes its own pop-up and leaves the fixture's alone, so no input carries over
        // from one kind to the other.
        auto* popUp = SetCustomRecurrenceView::Create();
        popUp->Configure(true, false);
        int submitted = 0;
        QObject::connect(popUp, &SetCustomRecurrenceView::Submitted, [&] { ++submitted; });
        c.Fill(popUp);
        popUp->submitButton()->click();
        EXPECT_EQ(submitted, 1);
        EXPECT_EQ(*popUp->Settings(), c.Expected);
        EXPECT_EQ(popUp->WeeklySelected(), c.Weekly);
        // Reopened: the inputs show the submitted recurrence again.
        popUp->Configure(popUp->WeeklySelected(), !popUp->WeeklySelected());
        if (c.Weekly) {
            EXPECT_TRUE(popUp->TuesdayChecked());
            EXPECT_FALSE(popUp->MondayChecked());
            EXPECT_EQ(popUp->repeatEveryTextfield()->text(), "1");
        } else {
            EXPECT_EQ(popUp->monthlyRepeatOnTextField()->text(), Core::TextFormat::JoinInts({1, 15}));
            EXPECT_EQ(popUp->monthlyRepeatEveryMonthOnTextField()->text(), "3");
        }
        // Closed reports whether a recurrence has been submitted. Starting from false means the
        // check also fails if the signal never comes.
        bool closedComplete = false;
        QObject::connect(popUp, &SetCustomRecurrenceView::Closed, [&](bool complete) { closedComplete = complete; });
        popUp->closeButton()->click();
        EXPECT_TRUE(closedComplete);
        delete popUp;
    }
}

// Turning one switch on turns the other off and empties the inputs, so values of the abandoned
// kind cannot be submitted. Turning off the one that is on leaves neither chosen, which disables
// Submit and shrinks the pop-up to its bare 260.
TEST_F(RecurrencePopUpTest, AFlipClearsEveryInputAndTheOnlySwitchOffDisablesSubmit) {
    PopUp->RepeatEveryCounterIncreaseButton_TouchUpInside();
    PopUp->WeekdayBox(3)->click();
    PopUp->setMonthlyRecurrenceSwitch()->click();
    EXPECT_FALSE(PopUp->setWeeklyRecurrenceSwitch()->IsOn());
    EXPECT_EQ(PopUp->repeatEveryTextfield()->text(), "0");
    EXPECT_FALSE(PopUp->WednesdayChecked());
    EXPECT_TRUE(PopUp->weeklyRecurrenceView()->isHidden());
    PopUp->setMonthlyRecurrenceSwitch()->click();
    EXPECT_TRUE(PopUp->IsNoneChosen());
    EXPECT_FALSE(PopUp->submitButton()->isEnabled());
    EXPECT_EQ(PopUp->HeightConstraint()->Constant(), 260);
    // Starts as true, the opposite of what is expected, so that a signal that never arrives fails
    // the check.
    bool complete = true;
    QObject::connect(PopUp, &SetCustomRecurrenceView::Closed, [&](bool value) { complete = value; });
    PopUp->cancelButton()->click();
    EXPECT_FALSE(complete) << "nothing was ever submitted";
}

TEST_F(RecurrencePopUpTest, TheDayGridTogglesSortsAndJoins) {
    PopUp->setMonthlyRecurrenceSwitch()->click();
    PopUp->ShowDayGrid();
    auto* grid = PopUp->DayGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->IsShown());
    EXPECT_EQ(grid->Cell(31)->text(), "31");
    // The grid has cells past day 31 to fill its last row, and they let clicks pass through.
    EXPECT_TRUE(grid->Cell(32)->testAttribute(Qt::WA_TransparentForMouseEvents)) << "blank cells take no touches";
    // Day 7 is clicked twice, on and off again, so it must be missing from the result. The others
    // come out of order to show the sorting.
    for (int day : {31, 1, 15, 7, 7})
        grid->Cell(day)->click();
    grid->CloseButton()->click();
    EXPECT_FALSE(grid->IsShown());
    EXPECT_EQ(PopUp->SelectedDays(), QList<int>({1, 15, 31}));
    EXPECT_EQ(PopUp->monthlyRepeatOnTextField()->text(), "1, 15, 31");
    PopUp->ShowDayGrid();
    // The grid is fetched from the pop-up again after each showing, so the check does not depend
    // on the same object being shown twice.
    EXPECT_TRUE(PopUp->DayGrid()->Cell(15)->isChecked()) << "reopened as left";
    EXPECT_FALSE(PopUp->DayGrid()->Cell(7)->isChecked());
    PopUp->DayGrid()->CloseDayGrid();
}

// Setter, click and getter work on the same flag, with the label's colour following the tick. The
// read receipts are there just when Configure is given true.
TEST(NotificationsPopUpTest, EachBoxIsItsFlagAndTheReadReceiptsCollapse) {
    auto* popUp = iOS::Views::JobvaneAddEditNotificationsView::Create();
    popUp->SetWatchersSendEmailNotification(true);
    EXPECT_TRUE(popUp->WatchersSendEmailNotification());
    EXPECT_FALSE(popUp->WatchersSendInAppNotification());
    popUp->watchersSendInAppNotificationButton()->click();
    EXPECT_TRUE(popUp->WatchersSendInAppNotification());
    EXPECT_EQ(popUp->watchersSendInAppNotificationLabel()->palette().color(QPalette::WindowText),
              iOS::Views::CheckBoxLook::TickedColor());
    popUp->watchersSendInAppNotificationButton()->click();
    EXPECT_FALSE(popUp->WatchersSendInAppNotification());
    int closed = 0;
    QObject::connect(popUp, &iOS::Views::JobvaneAddEditNotificationsView::Closed, [&] { ++closed; });
    popUp->closeButton()->click();
    EXPECT_EQ(closed, 1);
    popUp->Configure(false);
    EXPECT_TRUE(popUp->readReceiptView()->isHidden());
    // Hiding goes together with a maximum height of 0, so the closed group can claim no room. Both
    // have to be undone when it opens again.
    EXPECT_EQ(popUp->readReceiptView()->maximumHeight(), 0);
    // Configured again for a creator, the group opens again with its room.
    popUp->Configure(true);
    EXPECT_FALSE(popUp->readReceiptView()->isHidden());
    EXPECT_GT(popUp->readReceiptView()->maximumHeight(), 0);
    popUp->SetReadReceiptsSendEmailNotification(true);
    EXPECT_TRUE(popUp->ReadReceiptsSendEmailNotification());
    delete popUp;
}

// The list of chosen ids is shared with its owner and changed in place at each tap. A tick appends
// the id and an untick removes it, so the order is that of the ticks and not of the rows.
TEST(WatchersListTest, TicksMirrorTheOwnersListInTickOrder) {
    Platform::Window window;
    window.MakeKeyAndVisible();
    auto* popUp = iOS::Views::WatchersListView::Create();
    popUp->resize(335, 500);
    popUp->setParent(&window);
    popUp->show();
    QList<Core::AssigneeItem> users;
    for (const auto& [id, first, last] :
         {std::tuple{"u1", "Ada", "Lowe"}, {"u2", "Ben", "Ode"}, {"u3", "Cy", "Park"}}) {
        Core::AssigneeItem user;
        user.UserId = id;
        user.FirstName = first;
        user.LastName = last;
        users.append(user);
    }
    // The id "gone" belongs to none of the users. It stands for a choice the list cannot show and
    // must leave as it is.
    auto selected = std::make_shared<QStringList>(QStringList{"u2", "gone"});
    popUp->SetItems(users, selected);
    auto* table = popUp->watchersTableView();
    // Asks the table for the cell each time, so a check made after a tap or after new items does
    // not read a cell that is no longer in use.
    auto cell = [&](int row) { return qobject_cast<iOS::TableSource::WatchersTableViewCell*>(table->CellForRow({0, row})); };
    ASSERT_NE(cell(0), nullptr);
    EXPECT_EQ(cell(0)->NameLabel()->text(), "Ada Lowe");
    EXPECT_FALSE(cell(0)->CheckButton()->isChecked());
    EXPECT_TRUE(cell(1)->CheckButton()->isChecked()) << "ids already chosen show ticked";
    table->TapRow({0, 2});
    table->TapRow({0, 0});
    EXPECT_EQ(*selected, QStringList({"u2", "gone", "u3", "u1"})) << "in tick order; unknown ids untouched";
    // The first tap takes u2 out of the front of the list and the second appends it, which moves
    // it behind u1.
    table->TapRow({0, 1});
    table->TapRow({0, 1});
    EXPECT_EQ(*selected, QStringList({"gone", "u3", "u1", "u2"})) << "ticked again moves to the end";
    EXPECT_TRUE(cell(1)->CheckButton()->isChecked());
    // The users are replaced, but the new empty list is not taken over. The one remaining row is
    // u3, still ticked because the first list contains that id.
    popUp->SetItems({users[2]}, std::make_shared<QStringList>());
    EXPECT_EQ(table->NumberOfRowsInSection(0), 1);
    EXPECT_TRUE(cell(0)->CheckButton()->isChecked()) << "the source keeps the list it was made with";
    delete popUp;
}

} // namespace

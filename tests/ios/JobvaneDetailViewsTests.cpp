// The detail screen's own views on their own: the header's measured height, its pairs, the cut
// follow-up instruction and the delay badge; the footer's two heights; the add-note pop-up's limit,
// placeholder and checks; the sub-task pop-up's unit field and modes.
#include "core/CoreSettings.h"
#include "core/helpers/BusyGuard.h"
#include "ios/Views/AddEditSubtaskPopUpView.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/PopUpTextView.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/DropDownTextField.h"
#include "platform/LayoutConstraint.h"
#include "platform/PickerView.h"
#include "platform/Responder.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace Jobvane;
using namespace Jobvane::Testing;
using namespace Jobvane::iOS::Views;

namespace {

// Takes the settings' char constants as UTF-8, so a marker or message with non-ASCII characters
// compares equal to what a view shows.
QString Text(const char* text) { return QString::fromUtf8(text); }

// A point of the label over the character with the given index (scanning the label's area).
std::optional<QPoint> PointOfCharacter(QLabel* label, int index) {
    // Every second pixel is sampled, starting one pixel inside the edge, which is fine enough to
    // hit a glyph and keeps the scan short. The point is in the label's own coordinates, as
    // QTest::mouseClick expects.
    for (int y = 1; y < label->height(); y += 2)
        for (int x = 1; x < label->width(); x += 2)
            if (JobvaneDetailHeaderView::CharacterIndexAt(label, QPoint(x, y)) == index) return QPoint(x, y);
    // No sampled point lies over that character. Callers assert on the result before dereferencing
    // it.
    return std::nullopt;
}

// A rich-text label returns its markup from text(), so the visible characters are recovered
// through a QTextDocument. For other formats the raw text is returned, and anything in it that
// looks like a tag stays as it is.
QString PlainText(QLabel* label) {
    QTextDocument document;
    document.setHtml(label->text());
    return label->textFormat() == Qt::RichText ? document.toPlainText() : label->text();
}

// Gives each test its own window. Placed views become children of that window and are destroyed
// with it after the test body, so a test deletes a view itself just when it wants it gone earlier.
class DetailViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window.MakeKeyAndVisible();
        // Qt gives keyboard focus to a widget only while its window is active, and the pop-up
        // tests depend on focus. A failure here is fatal, so the test body does not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    // Puts a view in the window at the width the detail screen gives it.
    template <class T> T* Place(T* view, int width = 355) {
        // Reparenting a widget hides it in Qt, hence the show() afterwards. The width is set
        // before a test measures anything because wrapping, and so the measured heights, depend on
        // it; the height stays as the view was created.
        view->setParent(&Window);
        view->resize(width, view->height());
        view->show();
        return view;
    }
    Platform::Window Window;
};

TEST_F(DetailViewsTest, HeaderWithEveryOptionalRowEmptyLosesEachPairsRoom) {
    auto* header = Place(JobvaneDetailHeaderView::Create());
    header->SetStatus(1);
    header->SetTitle("Leaking tap");
    header->SetDescription("Kitchen");
    header->SetFacilityName("North Campus");
    // The six optional setters share one signature, so a list of member pointers can clear them in
    // turn. They form the three left and right pairs checked at the end of the test.
    for (auto setter :
         {&JobvaneDetailHeaderView::SetLocationName, &JobvaneDetailHeaderView::SetRecurringFor,
          &JobvaneDetailHeaderView::SetCategoryName, &JobvaneDetailHeaderView::SetDueDate,
          &JobvaneDetailHeaderView::SetFollowUpAssignee, &JobvaneDetailHeaderView::SetFollowUpInstruction})
        (header->*setter)(QString());
    header->UpdateHeight();
    EXPECT_LE(std::abs(header->ExtraHeight()), 2) << "one-line title, description and facility add next to nothing";
    // The collapsed pairs give no room: the rule comes right under the assignee's line, after the
    // usual gap, and the header ends under the sub-task line.
    header->layout()->activate();
    // Maps a part's bottom edge into header coordinates, so that parts sitting in different
    // containers can be compared. The layout has to be activated first, or the positions could
    // still be the old ones.
    const auto bottomOf = [&](QWidget* part) { return part->mapTo(header, QPoint(0, part->height())).y(); };
    auto* assignee = header->findChild<QLabel*>(QStringLiteral("assigneeNameLabel"));
    auto* underline = header->findChild<QWidget*>(QStringLiteral("underline"));
    ASSERT_TRUE(assignee && underline);
    EXPECT_EQ(underline->mapTo(header, QPoint()).y() - bottomOf(assignee), 12);
    // The count label and the add button share the last line, so whichever reaches lower decides
    // where the header ends, with 12 left below it.
    EXPECT_EQ(header->height() - std::max(bottomOf(header->SubtaskCountLabel()), bottomOf(header->AddSubtaskButton())),
              12);
    for (int index = 0; index < 3; ++index) {
        // Height is a signed correction to the designed height: an empty cell gives back 35 rather
        // than reporting 0. When both cells of a pair are empty, the anchors' gap goes to 0 as
        // well.
        EXPECT_EQ(header->PairAt(index).Left->Height, -35);
        EXPECT_EQ(header->PairAt(index).Right->Height, -35);
        EXPECT_EQ(header->PairAt(index).LeftAnchor->Constant(), 0);
        EXPECT_EQ(header->PairAt(index).RightAnchor->Constant(), 0);
        EXPECT_TRUE(header->PairAt(index).Left->Caption->isHidden());
        EXPECT_EQ(header->PairAt(index).Left->Value->height(), 0);
    }
    // A second empty write to a right-hand row only zeroes its collapse constraints.
    header->SetRecurringFor(QString());
    // Repeating the empty write must not take the room away twice: the row stays at -35 and does
    // not go to -70.
    EXPECT_EQ(header->RecurringForHeight(), -35);
    EXPECT_EQ(header->RecurringForRow().ValueCollapse->Constant(), 0);
}

// The rule below a pair hangs from one of two anchors, left or right, and the pair's contribution
// to the header is the larger of its two cell heights. The cases cover each side winning, a tie
// and an empty pair.
TEST_F(DetailViewsTest, PairRuleFollowsTheTallerCell) {
    struct Case {
        const char* Name;
        QString Left;
        QString Right;
        bool LeftActive;
        int Adds; // what the pair adds to the header's height
        int AnchorConstant;
    };
    const QString line = "Room 12";
    const QString twoLines = "A rather long room name that takes two lines at least";
    // An Adds of -1 means "more than 17", because the exact height of wrapped text depends on the
    // font. One line beside an empty cell adds 17, while one line on both sides adds 0, so the
    // contribution depends on both cells and not on one alone.
    for (const Case& c :
         {Case{"left taller", line, QString(), true, 17, 10}, Case{"right taller", QString(), twoLines, false, -1, 10},
          Case{"equal, not zero", line, "Weekly", true, 0, 10},
          Case{"both empty", QString(), QString(), true, -35, 0}}) {
        auto* header = Place(JobvaneDetailHeaderView::Create());
        header->SetCategoryName(c.Left);
        // A date three days ahead keeps lateness out of this test, leaving the texts as the thing
        // that differs between the cases.
        header->SetDueDateValue(QDateTime::currentDateTimeUtc().addDays(3));
        header->SetDueDate(c.Right);
        const auto& pair = header->PairAt(1);
        // Exactly one anchor is active at a time, and a tie goes to the left, including the tie of
        // two empty cells.
        EXPECT_EQ(pair.LeftAnchor->IsActive(), c.LeftActive) << c.Name;
        EXPECT_EQ(pair.RightAnchor->IsActive(), !c.LeftActive) << c.Name;
        // The constant is checked on the left anchor even when the right one is active: it is 10
        // as soon as either cell has text and 0 when both are empty.
        EXPECT_EQ(pair.LeftAnchor->Constant(), c.AnchorConstant) << c.Name;
        const int adds = std::max(header->CategoryHeight(), header->DueDateHeight());
        // Exact values are compared for 17, 0 and -35. The -1 of the "right taller" case falls
        // through to the lower bound.
        if (c.Adds >= 0 || c.Adds == -35)
            EXPECT_EQ(adds, c.Adds) << c.Name;
        else
            EXPECT_GT(adds, 17) << c.Name;
        delete header;
    }
}

TEST_F(DetailViewsTest, InstructionOverThirtyCharactersIsCutAndToggledByTheMarker) {
    // Exactly at the limit: 30 characters are not cut, and a link range of length 0 means there is
    // no marker to tap. One character more would call for the cut form.
    const QString thirty = QString(30, QLatin1Char('a'));
    auto* header = Place(JobvaneDetailHeaderView::Create());
    header->SetFollowUpAssignee("Kim");
    header->SetFollowUpInstruction(thirty);
    EXPECT_EQ(PlainText(header->FollowUpInstructionLabel()), thirty) << "30 characters show in full";
    EXPECT_EQ(header->InstructionLinkRange().second, 0);

    // The label shows every character as given: a leading space and runs of spaces count, so the
    // cut form is 30 characters and the marker sits where the text has it.
    for (const QString& full : {QString("Check the valve twice and call the tenant before leaving"),
                                QString(" Check  the valve   twice and call the tenant before leaving")}) {
        SCOPED_TRACE(full.toStdString());
        auto* cut = Place(JobvaneDetailHeaderView::Create());
        cut->SetFollowUpAssignee("Kim");
        cut->SetFollowUpInstruction(full);
        cut->UpdateHeight();
        QLabel* label = cut->FollowUpInstructionLabel();
        // Lets pending layout and paint events run, so that the hit test below works on the
        // label's final geometry.
        QTest::qWait(0);
        // The cut keeps 21 characters and the marker takes 9, which makes 30. In the first sample
        // the kept part ends with the whole word "twice"; in the second the extra spaces use up
        // four places and it ends after the "t" of that word. Collapsing the spaces would
        // therefore give a different text and a shifted link range.
        const QString collapsed = full.left(21) + Text(iOS::Settings::ReadMoreMarker);
        ASSERT_EQ(PlainText(label), collapsed);
        EXPECT_EQ(PlainText(label).size(), 30);
        EXPECT_EQ(cut->InstructionLinkRange(), qMakePair(21, 9));
        // Created after the first UpdateHeight, so the count covers just what the taps below
        // cause.
        QSignalSpy relaid(cut, &JobvaneDetailHeaderView::HeightChanged);

        // A tap on the first word, or on the character before the marker, changes nothing.
        for (const int index : {0, 20}) {
            const auto point = PointOfCharacter(label, index);
            ASSERT_TRUE(point) << index;
            QTest::mouseClick(label, Qt::LeftButton, {}, *point);
            EXPECT_EQ(PlainText(label), collapsed) << index;
            EXPECT_EQ(relaid.count(), 0) << index;
        }

        // A tap on the marker opens the full text, a tap on the show-less marker cuts it again.
        auto marker = PointOfCharacter(label, 21);
        ASSERT_TRUE(marker);
        const int collapsedHeight = cut->height();
        // Opening the text re-measures the header within the click itself: the signal count and
        // the new height are checked without returning to the event loop.
        QTest::mouseClick(label, Qt::LeftButton, {}, *marker);
        EXPECT_EQ(PlainText(label), full + Text(iOS::Settings::ShowLessMarker));
        EXPECT_EQ(relaid.count(), 1);
        EXPECT_GT(cut->height(), collapsedHeight) << "the header grows with the opened text";
        QTest::qWait(0);
        // The old point is stale once the text has changed, so the marker is looked up again. The
        // show-less marker starts at index full.size(), and adding 8 lands on its ninth character,
        // well inside the link.
        marker = PointOfCharacter(label, int(full.size()) + 8);
        ASSERT_TRUE(marker);
        QTest::mouseClick(label, Qt::LeftButton, {}, *marker);
        EXPECT_EQ(PlainText(label), collapsed);
        // Cutting again restores the earlier height exactly, so toggling does not build up a
        // difference.
        EXPECT_EQ(cut->height(), collapsedHeight);
    }
}

TEST_F(DetailViewsTest, DelayBadgeShowsForALateOpenWorkOrderOnly) {
    for (int status : {1, 4}) {
        auto* header = Place(JobvaneDetailHeaderView::Create());
        header->SetStatus(status);
        // Three days and one minute late is expected to read "3d overdue": the part of a day left
        // over is dropped.
        header->SetDueDateValue(QDateTime::currentDateTimeUtc().addDays(-3).addSecs(-60));
        header->SetCategoryName("Plumbing");
        // The row's text is a fixed string unrelated to the date value set above. The badge still
        // says three days, so it is worked out from the value and not from the text.
        header->SetDueDate("01/02/2025");
        if (status == 1) {
            EXPECT_FALSE(header->DelayLabel()->isHidden());
            EXPECT_EQ(header->DelayLabel()->text(), "3d overdue");
            // The expected width is measured with the label's own font plus 30 of padding, so it
            // holds whichever font the machine supplies. A hidden badge must have width 0, or it
            // would still take room in the row.
            EXPECT_EQ(header->DelayWidthConstraint()->Constant(),
                      QFontMetrics(header->DelayLabel()->font()).horizontalAdvance("3d overdue") + 30);
        } else {
            EXPECT_TRUE(header->DelayLabel()->isHidden()) << "a closed work order is never late";
            EXPECT_EQ(header->DelayWidthConstraint()->Constant(), 0);
        }
        delete header;
    }
}

TEST_F(DetailViewsTest, HeaderButtonsAndLocationLinkReport) {
    auto* header = Place(JobvaneDetailHeaderView::Create());
    QSignalSpy add(header, &JobvaneDetailHeaderView::AddSubtaskTapped);
    QSignalSpy opened(header, &JobvaneDetailHeaderView::OpenUrlRequested);
    QTest::mouseClick(header->AddSubtaskButton(), Qt::LeftButton);
    ASSERT_EQ(add.count(), 1);
    // The signal carries the tapped button as its argument, which tells the receiver where the tap
    // came from.
    EXPECT_EQ(add.at(0).at(0).value<QObject*>(), header->AddSubtaskButton());
    // Only web addresses are opened from the location row.
    for (const char* link :
         {"javascript:alert(1)", "file:///etc/passwd", "tel:123", "not a link", "https://maps.example.org/x"}) {
        header->SetLocationLink(link);
        header->OpenLocationLink();
    }
    // Five links were tried and one signal is expected, so the other four were dropped without a
    // report. The assertion also guards the at(0) that follows.
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toUrl(), QUrl("https://maps.example.org/x"));
}

TEST_F(DetailViewsTest, FooterIsShorterWithoutPhotos) {
    auto* footer = Place(JobvaneDetailFooterView::Create());
    // Before the first LayoutPhotos the count is already 0, yet BaseHeight is the full 320, the
    // height that includes the photo strip.
    EXPECT_EQ(footer->PhotoCount(), 0);
    EXPECT_EQ(footer->BaseHeight(), 320);
    struct Case {
        int Count;
        int Height;
        int Strip;
        QString Text;
    };
    // Without photos the strip's 100 comes off the base: 320 - 100 = 220. Just a count of 0
    // collapses it; -2 is stored and shown as given at full height. Going back to 0 at the end
    // must give 220 again, which shows that the height is worked out from the base and not from
    // the previous height.
    for (const Case& c : {Case{0, 220, 0, Text(iOS::Settings::NoPhotosText)}, Case{1, 320, 100, "Photos (1)"},
                          Case{-2, 320, 100, "Photos (-2)"}, Case{0, 220, 0, Text(iOS::Settings::NoPhotosText)}}) {
        footer->LayoutPhotos(c.Count);
        EXPECT_EQ(footer->height(), c.Height) << c.Count;
        EXPECT_EQ(footer->width(), 355) << "the width stays";
        EXPECT_EQ(footer->PhotosScrollViewHeightConstraint()->Constant(), c.Strip);
        EXPECT_EQ(footer->PhotosCountLabel()->text(), c.Text);
        EXPECT_EQ(footer->PhotoCount(), c.Count);
    }
    QSignalSpy notes(footer, &JobvaneDetailFooterView::NotesTapped);
    QTest::mouseClick(footer->NoteButton(), Qt::LeftButton);
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.at(0).at(0).value<QObject*>(), footer->NoteButton());
}

TEST_F(DetailViewsTest, AddNoteHoldsAtMost299UnitsAndRefusesBlanks) {
    auto* popUp = Place(AddNotePopUpView::Create(), 330);
    // Place keeps the height the view was created with, so the pop-up is given its full size here
    // to leave room for the text view and both buttons.
    popUp->resize(330, 360);
    PopUpTextView* note = popUp->NoteTextView();
    QSignalSpy added(popUp, &AddNotePopUpView::NoteAdded);
    // The placeholder is real text inside the view, so an untouched note is not an empty string.
    // Add has to recognise it, as the next step checks.
    EXPECT_EQ(note->Text(), Text(iOS::Settings::AddNotePlaceholder));

    // Add on the placeholder: the empty-note message, nothing raised.
    QTest::mouseClick(popUp->AddButton(), Qt::LeftButton);
    EXPECT_FALSE(popUp->NoteValidationLabel()->text().isEmpty());
    EXPECT_EQ(added.count(), 0);

    // Editing begins on the placeholder: it goes; blanks only are refused by the core check.
    Platform::Responder::BecomeFirstResponder(note);
    // The placeholder is removed in response to the focus change, so the test waits for that
    // instead of reading the text at once. The earlier message goes with it.
    ASSERT_TRUE(WaitUntil([&] { return note->Text().isEmpty(); }));
    EXPECT_TRUE(popUp->NoteValidationLabel()->text().isEmpty());
    QTest::keyClicks(note, "   ");
    QTest::mouseClick(popUp->AddButton(), Qt::LeftButton);
    EXPECT_EQ(popUp->NoteValidationLabel()->text(), Text(Core::Settings::Required5Message));
    EXPECT_EQ(added.count(), 0);

    // 299 units fit, the 300th is refused whole, a replaced selection counts only the net change.
    note->SetText(QString(298, QLatin1Char('x')));
    // Setting the text does not promise a cursor at the end, so it is moved there before typing.
    // 298 units plus "y" make the 299 allowed.
    note->moveCursor(QTextCursor::End);
    Platform::Responder::BecomeFirstResponder(note);
    QTest::keyClicks(note, "y");
    EXPECT_EQ(note->Text().size(), 299);
    QTest::keyClicks(note, "z");
    EXPECT_EQ(note->Text().size(), 299) << "the 300th unit is refused";
    QApplication::clipboard()->setText("abc");
    QTextCursor selection = note->textCursor();
    selection.setPosition(0);
    selection.setPosition(3, QTextCursor::KeepAnchor);
    note->setTextCursor(selection);
    // The limit applies to the resulting length: 299 - 3 + 3 = 299, so the paste goes in.
    note->paste();
    EXPECT_EQ(note->Text().size(), 299) << "three units replacing three fit";
    EXPECT_TRUE(note->Text().startsWith("abc"));
    selection.setPosition(0);
    selection.setPosition(2, QTextCursor::KeepAnchor);
    note->setTextCursor(selection);
    // Two units are selected and three pasted: 299 - 2 + 3 = 300, one too many. The paste is
    // dropped as a whole and not shortened to fit.
    note->paste();
    EXPECT_TRUE(note->Text().startsWith("abc")) << "a paste that goes beyond is refused whole";
    // The length is what shows the refusal, since an accepted paste would have left 300 units.
    EXPECT_EQ(note->Text().size(), 299);

    // A valid note is handed on untrimmed; Close keeps the text.
    note->SetText("  Parts ordered  ");
    QTest::mouseClick(popUp->AddButton(), Qt::LeftButton);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toString(), "  Parts ordered  ");
    QTest::mouseClick(popUp->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(note->Text(), "  Parts ordered  ");

    // Editing that ends empty brings the placeholder and the message back at once; a text that
    // differs from the placeholder only in case is cleared like it, yet accepted on Add.
    note->SetText(QString());
    Platform::Responder::ResignFirstResponder(note);
    popUp->UpdatePlaceholder(note);
    EXPECT_EQ(note->Text(), Text(iOS::Settings::AddNotePlaceholder));
    EXPECT_EQ(popUp->NoteValidationLabel()->text(), Text(iOS::Settings::NoteEmptyMessage));
    // The placeholder's colour sets it apart from typed text, as both live in the same text
    // property.
    EXPECT_EQ(note->TextColor(), QColor(QString::fromUtf8(iOS::Settings::PlaceholderTextColor)));
    const QString upper = Text(iOS::Settings::AddNotePlaceholder).toUpper();
    note->SetText(upper);
    QTest::mouseClick(popUp->AddButton(), Qt::LeftButton);
    ASSERT_EQ(added.count(), 2);
    popUp->UpdatePlaceholder(note);
    EXPECT_TRUE(note->Text().isEmpty());
    // Another text view's editing changes nothing here.
    PopUpTextView other;
    note->SetText(QString());
    // On the pop-up's own empty note this call would have brought the placeholder back, as above.
    // The note staying empty shows that the argument is checked against the pop-up's own text
    // view.
    popUp->UpdatePlaceholder(&other);
    EXPECT_TRUE(note->Text().isEmpty());
}

// The picker puts a "no unit" row with id "0" in front, so Boiler room is row 1, Roof row 2 and
// Yard row 3. Yard has no id and appears in the picker with an empty one.
QList<Core::Unit> SampleUnits() {
    return {Core::Unit{7, "Boiler room"}, Core::Unit{9, "Roof"}, Core::Unit{std::nullopt, "Yard"}};
}

TEST_F(DetailViewsTest, SubtaskPopUpLocksTheWorkOrdersUnitAndOtherwiseOffersThemAll) {
    {
        auto* popUp = Place(AddEditSubtaskPopUpView::Create(), 330);
        // The arguments are the units, the work order's own unit, the sub-task's unit (0 for
        // none), the description and the edit flag. A work order with a unit fixes the choice, so
        // the field is filled in and disabled.
        popUp->Configure(SampleUnits(), 9, 0, QString(), false);
        EXPECT_EQ(popUp->UnitDropdownTextView()->text(), "Roof");
        EXPECT_FALSE(popUp->UnitDropdownTextView()->isEnabled());
        EXPECT_EQ(popUp->SelectedUnitId(), 9);
        EXPECT_TRUE(popUp->IsUnitChosen());
        EXPECT_FALSE(popUp->IsEditMode());
        ASSERT_EQ(popUp->PickerItems().size(), 4);
        EXPECT_EQ(popUp->PickerItems()[0].Id, "0");
        EXPECT_EQ(popUp->PickerItems()[3].Id, "");
    }
    {
        auto* popUp = Place(AddEditSubtaskPopUpView::Create(), 330);
        // Unit 42 is not in the list. The field stays locked and empty with a selected id of 0,
        // but it counts as chosen; otherwise the user would be stopped by a field that cannot be
        // changed.
        popUp->Configure(SampleUnits(), 42, 0, QString(), false);
        EXPECT_FALSE(popUp->UnitDropdownTextView()->isEnabled());
        EXPECT_TRUE(popUp->UnitDropdownTextView()->text().isEmpty());
        EXPECT_TRUE(popUp->IsUnitChosen());
        EXPECT_EQ(popUp->SelectedUnitId(), 0);
    }
    {
        // No unit of its own: free choice; confirming the first row is "no unit" and blocks saving.
        auto* popUp = Place(AddEditSubtaskPopUpView::Create(), 330);
        popUp->Configure(SampleUnits(), std::nullopt, 0, QString(), false);
        EXPECT_TRUE(popUp->UnitDropdownTextView()->isEnabled());
        EXPECT_TRUE(popUp->IsUnitChosen());
        // Row 2 is Roof because of the leading "no unit" row. Moving the picker is one step and
        // TakePickedUnit is another, which copies the row into the selected id and the field.
        popUp->UnitPicker()->Select(2, 0, false);
        popUp->TakePickedUnit();
        EXPECT_EQ(popUp->SelectedUnitId(), 9);
        EXPECT_EQ(popUp->UnitDropdownTextView()->text(), "Roof");
        popUp->UnitPicker()->Select(0, 0, false);
        // Ending the editing takes the current row too. Row 0 turns IsUnitChosen from its initial
        // true to false and shows the message, so an untouched field and a confirmed "no unit" are
        // different states.
        popUp->OnUnitEditingEnded();
        EXPECT_FALSE(popUp->IsUnitChosen());
        EXPECT_EQ(popUp->UnitValidationErrorLabel()->text(), Text(Core::Settings::Required3Message));
    }
}

TEST_F(DetailViewsTest, SubtaskPopUpModeIsGivenAndItsUnitFieldIsAlwaysSetUp) {
    // The busy guard was just taken elsewhere: the unit field is set up all the same.
    ASSERT_FALSE(Core::BusyGuard::IsBusy(1500));
    auto* popUp = Place(AddEditSubtaskPopUpView::Create(), 330);
    popUp->resize(330, 420);
    // Here the work order has no unit but the sub-task has unit 7, so the sub-task's unit is
    // preselected. Edit mode comes from the last argument and not from whether a description is
    // present.
    popUp->Configure(SampleUnits(), std::nullopt, 7, QString(), true);
    EXPECT_TRUE(popUp->IsEditMode()) << "an edited sub-task with an empty description stays an edit";
    EXPECT_EQ(popUp->AddEditSubtaskTitleLabel()->text(), Text(iOS::Settings::EditSubtaskPopUpTitle));
    EXPECT_EQ(popUp->UnitDropdownTextView()->text(), "Boiler room");
    EXPECT_EQ(popUp->UnitPicker()->SelectedRowInComponent(0), 1);
    EXPECT_EQ(popUp->SelectedUnitId(), 7);

    QSignalSpy saved(popUp, &AddEditSubtaskPopUpView::SubtaskSaved);
    popUp->SubtaskDescriptionTextView()->SetText("Replace the gasket");
    QTest::mouseClick(popUp->AddEditSubtaskButton(), Qt::LeftButton);
    ASSERT_EQ(saved.count(), 1);
    // The second argument of the signal is the edit flag, by which a receiver can tell an update
    // from a new sub-task.
    EXPECT_TRUE(saved.at(0).at(1).toBool());
    EXPECT_EQ(popUp->Description(), "Replace the gasket");
    // The guard is shared state that outlives this test, so the test waits until it is free again.
    // Since a successful query takes the guard, the poll passes 1 to hold it as briefly as
    // possible.
    WaitUntil([] { return !Core::BusyGuard::IsBusy(1); });
}

} // namespace

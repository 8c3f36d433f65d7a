// The shared controls: the floating title, the drop-down fields and the shadowed containers.
#include "ios/Views/ElidedLabel.h"
#include "ios/Views/JobvaneAssignedToAllTableViewCell.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/app/Helpers/DateAttachmentHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Views/CardView.h"
#include "ios/app/Views/DefaultDropDownTextField.h"
#include "ios/app/Views/DropDownTextField.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "ios/app/Views/ToolBar.h"
#include "platform/Window.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace Jobvane;
using namespace Jobvane::Testing;
using namespace Jobvane::iOS::Views;
using iOS::Helpers::UiHelper;

namespace {

// Drives the shared text fields, drop-down fields, shadowed containers and elided labels as live
// widgets and reads back what they show. The fixture puts two floating-title fields in one window;
// Field is the one under test, and a click on Other takes the focus away from it, so a test starts
// with Field empty and unfocused. Tests then move the focus with clicks and poll until an
// animation or a layout pass has done its work. The elided-text test stands outside the fixture
// and builds its own hosts, narrow enough to force a cut.
class SharedControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&Screen);
        Field = new FloatLabeledTextField(&Screen);
        Field->SetPlaceholder("Email address");
        Field->setFixedHeight(52);
        Other = new FloatLabeledTextField(&Screen);
        layout->addWidget(Field);
        layout->addWidget(Other);
        layout->addStretch(1);
        Screen.MakeKeyAndVisible();
        // Qt gives keyboard focus to widgets of the active window, so the click below and the
        // hasFocus() checks in the tests depend on this wait. If it fails, GoogleTest skips the
        // test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Screen));
        // Puts the focus on Other whatever the window focused first, so a later click on Field is
        // a real change of focus.
        QTest::mouseClick(Other, Qt::LeftButton);
    }
    // Taken from the title's own font as a fraction. The label's position rounds it and the text
    // margin rounds it up: a spacing of 14.3 would give y 14 and a top margin of 15.
    double LineHeight() const { return QFontMetricsF(Field->FloatingLabelFont()).lineSpacing(); }
    // The alpha of this colour shows how far a fade has come, which FloatingLabelAlpha() does not
    // tell.
    QColor LabelColor() const { return Field->FloatingLabel()->palette().color(QPalette::WindowText); }

    // Parent of the fields below, so it deletes them with the fixture; the two pointers own
    // nothing.
    Platform::Window Screen;
    FloatLabeledTextField* Field = nullptr;
    FloatLabeledTextField* Other = nullptr;
};

} // namespace

// The state at rest: the title is hidden and waits one line down, while the text margin already
// keeps room for it, so the text need not move when the title appears.
TEST_F(SharedControlsTest, TheTitleTakesThePlaceholderAndLeavesTheTextALineBelow) {
    EXPECT_EQ(Field->FloatingLabel()->text(), "Email address");
    EXPECT_EQ(Field->FloatingLabelAlpha(), 0.0);
    EXPECT_FALSE(Field->FloatingLabel()->isVisible());
    EXPECT_EQ(Field->FloatingLabel()->y(), std::lround(LineHeight()));
    EXPECT_EQ(Field->textMargins().top(), int(std::ceil(LineHeight())));
    EXPECT_EQ(Field->FloatingLabelTextColor(), UiHelper::SecondaryTextColor());
    EXPECT_EQ(Field->FloatingLabelActiveTextColor(), UiHelper::SecondaryTextColor());
}

TEST_F(SharedControlsTest, TypingWithTheFocusFadesTheTitleInAndDeletingFadesItOut) {
    // Both title colours start out equal, so the active one is set apart here for the colour check
    // after the fade.
    Field->SetFloatingLabelActiveTextColor(UiHelper::NeutralGrayColor());
    QTest::mouseClick(Field, Qt::LeftButton);
    ASSERT_TRUE(Field->hasFocus());
    QTest::keyClick(Field, Qt::Key_A);
    EXPECT_TRUE(Field->IsFloatingLabelAnimating());
    // This is the value the fade is heading for, and it is 1.0 from the first key press; the
    // label's colour gets there gradually.
    EXPECT_EQ(Field->FloatingLabelAlpha(), 1.0);
    // Part-way through, the title is still fading in.
    EXPECT_LT(LabelColor().alphaF(), 1.0);
    // Two seconds is the upper limit; the wait ends as soon as the animation does.
    ASSERT_TRUE(WaitUntil([&] { return !Field->IsFloatingLabelAnimating(); }, std::chrono::seconds(2)));
    EXPECT_EQ(Field->FloatingLabel()->y(), 2);
    EXPECT_EQ(LabelColor().rgb(), UiHelper::NeutralGrayColor().rgb());
    EXPECT_DOUBLE_EQ(LabelColor().alphaF(), 1.0);

    // A second character changes nothing more.
    QTest::keyClick(Field, Qt::Key_B);
    EXPECT_FALSE(Field->IsFloatingLabelAnimating());

    // The field holds two characters by now, so it takes both key presses to empty it and send the
    // title away.
    QTest::keyClick(Field, Qt::Key_Backspace);
    QTest::keyClick(Field, Qt::Key_Backspace);
    EXPECT_TRUE(Field->IsFloatingLabelAnimating());
    ASSERT_TRUE(WaitUntil([&] { return !Field->IsFloatingLabelAnimating(); }, std::chrono::seconds(2)));
    EXPECT_EQ(Field->FloatingLabelAlpha(), 0.0);
    EXPECT_FALSE(Field->FloatingLabel()->isVisible());
    EXPECT_EQ(Field->FloatingLabel()->y(), std::lround(LineHeight()));
}

// Other has the focus throughout, so the title appears and goes without a fade, and it takes the
// inactive colour rather than the active one.
TEST_F(SharedControlsTest, TextSetFromCodeWithoutTheFocusShowsTheTitleAtOnceInTheInactiveColour) {
    Field->SetFloatingLabelTextColor(QColor(10, 20, 30));
    Field->SetFloatingLabelActiveTextColor(QColor(200, 0, 0));
    Field->setText("sam@example.org");
    EXPECT_FALSE(Field->IsFloatingLabelAnimating());
    EXPECT_TRUE(Field->FloatingLabel()->isVisible());
    EXPECT_EQ(Field->FloatingLabel()->y(), 2);
    EXPECT_EQ(LabelColor(), QColor(10, 20, 30));
    Field->clear();
    EXPECT_FALSE(Field->IsFloatingLabelAnimating());
    EXPECT_FALSE(Field->FloatingLabel()->isVisible());
}

TEST_F(SharedControlsTest, DropDownFieldsHaveNoCaretNoMenuNoTypingAndRoomForTheArrow) {
    auto* dropDown = new DropDownTextField(&Screen);
    auto* plain = new DefaultDropDownTextField(&Screen);
    Screen.layout()->addWidget(dropDown);
    Screen.layout()->addWidget(plain);
    dropDown->SetPlaceholder("Priority");
    dropDown->setText("High");
    plain->setText("Open");

    for (QLineEdit* field : QList<QLineEdit*>{dropDown, plain}) {
        // Read-only line edits draw no caret; a picker still fills them from code.
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);
        EXPECT_GE(field->textMargins().right(), 30);
        // Compared with its own earlier text, since the two fields hold different values.
        const QString before = field->text();
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, "xyz");
        // Select-all works in an ordinary read-only line edit, so the missing selection has to be
        // checked separately from the unchanged text.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(field->text(), before);
        EXPECT_FALSE(field->hasSelectedText());
    }
    EXPECT_FALSE(dropDown->CanPerformAction("copy:"));
    EXPECT_FALSE(plain->CanPerformAction("paste:"));
    dropDown->SetAutocorrectionType(2);
    // The setter does not take effect: 2 was passed and 1 is still reported.
    EXPECT_EQ(dropDown->AutocorrectionType(), 1);
    EXPECT_EQ(plain->TintColor().alpha(), 0);
    // The floating field keeps its title line above the text; the plain one does not.
    const QRect bounds(0, 0, 200, 52);
    // QRect::right() is 199 for a width of 200, so the text ends at 169, the same edge that
    // adjusted(0, 0, -30, 0) gives below.
    EXPECT_EQ(dropDown->TextRectForBounds(bounds).right(), bounds.right() - 30);
    EXPECT_GT(dropDown->TextRectForBounds(bounds).top(), 0);
    // While editing, the rectangle keeps the full height; the title line is taken off the text
    // rectangle alone.
    EXPECT_EQ(dropDown->EditingRectForBounds(bounds), bounds.adjusted(0, 0, -30, 0));
    EXPECT_EQ(plain->TextRectForBounds(bounds), bounds.adjusted(0, 0, -30, 0));
}

TEST_F(SharedControlsTest, ContainersPutTheirOwnStyleBackAtEveryLayoutPass) {
    // The style a container is expected to return to, whatever was set on it from outside.
    struct Case {
        ShadowedView* View;
        float Opacity;
        int OffsetHeight;
    };
    auto* card = new CardView(&Screen);
    auto* bar = new ToolBar(&Screen);
    for (const Case& c : {Case{card, 0.4f, 1}, Case{bar, 0.1f, 5}}) {
        // Full opacity differs from both expected values, 0.4 and 0.1, so the wait below can tell
        // when the container has put its own back.
        c.View->SetShadowOpacity(1);
        c.View->SetCornerRadius(12);
        EXPECT_EQ(c.View->ShadowOpacity(), 1.0f);
        // Resizing and showing bring on the layout pass that restores the style.
        c.View->resize(200, 80);
        c.View->show();
        ASSERT_TRUE(WaitUntil([&] { return c.View->ShadowOpacity() != 1.0f; }));
        EXPECT_FLOAT_EQ(c.View->ShadowOpacity(), c.Opacity);
        EXPECT_FLOAT_EQ(c.View->CornerRadius(), 5);
        EXPECT_EQ(c.View->ShadowOffsetHeight(), c.OffsetHeight);
        EXPECT_EQ(c.View->ShadowOffsetWidth(), 0);
        // QColor stores alpha as an integer, so 0.4 comes back only approximately.
        EXPECT_NEAR(c.View->AppliedShadowColor().alphaF(), c.Opacity, 0.01);
        EXPECT_EQ(c.View->AppliedShadowOffset(), QPointF(0, c.OffsetHeight));
        EXPECT_EQ(c.View->property("shadowOpacity").toFloat(), c.Opacity);
    }
}

// Text cut for space ends in an ellipsis, never mid-word, and shows whole in the tooltip: the
// entry page's file names (two lines), the detail's latest note and a list row's facility (one).
TEST(ElidedTextTest, TextCutForSpaceEndsInAnEllipsisAndShowsWholeInTheTooltip) {
    Platform::Window window;
    std::unique_ptr<QWidget> tile(iOS::Helpers::DateAttachmentHelpers::CreateAttachmentView(
        QStringLiteral("https://files.example.org/c.pdf"), QStringLiteral("Certificate of insurance.pdf"),
        QStringLiteral(".pdf"), {}));
    std::unique_ptr<JobvaneDetailFooterView> footer(JobvaneDetailFooterView::Create());
    // Too narrow for the note on one line, which forces the cut.
    footer->resize(240, footer->height());
    JobvaneAssignedToAllTableViewCell row;
    row.resize(200, row.sizeHint().height());
    struct Case {
        const char* What;
        ElidedLabel* Label;
        QString Text;
        QWidget* Host;
        int Lines;
    };
    auto* fileName = tile->findChild<ElidedLabel*>(QStringLiteral("AttachmentName"));
    // The accessors' results are cast to reach IsElided() and ShownText(); a label of another
    // class gives null and stops the test at the assertion below.
    auto* note = qobject_cast<ElidedLabel*>(footer->NotesDescriptionLabel());
    auto* facility = qobject_cast<ElidedLabel*>(row.FacilityLabel());
    ASSERT_TRUE(fileName && note && facility);
    const Case cases[] = {
        {"file name", fileName, QStringLiteral("Certificate of insurance.pdf"), tile.get(), 2},
        {"latest note", note,
         QStringLiteral("Replaced the supply line; the trap has a hairline crack and needs a new washer."),
         footer.get(), 1},
        {"row facility", facility, QStringLiteral("Harbor View Apartments and Community Centre North Wing"), &row, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        c.Label->setText(c.Text);
        c.Host->show();
        // Lets the pending layout run, so that the label has its final width before the shown text
        // is read.
        QApplication::processEvents();
        const QString shown = c.Label->ShownText();
        EXPECT_TRUE(c.Label->IsElided());
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        const QStringList lines = shown.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), c.Lines) << shown.toStdString();
        // Every line before the last holds whole words of the text, in order, and no ellipsis.
        QString rest = c.Text;
        // Stops before the last line, so one-line cases skip the loop. Were the first line
        // "Certificate of", the rest would shrink to "insurance.pdf" for the next one.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            EXPECT_FALSE(lines[i].contains(QChar(0x2026))) << "only the last line is cut: " << lines[i].toStdString();
            EXPECT_TRUE(rest.startsWith(lines[i]) && rest.mid(lines[i].size()).startsWith(QLatin1Char(' ')))
                << "a line of whole words: " << lines[i].toStdString();
            rest = rest.mid(lines[i].size()).trimmed();
        }
        for (const QString& line : lines) {
            EXPECT_LE(c.Label->fontMetrics().horizontalAdvance(line), c.Label->contentsRect().width());
            // Whole words before the ellipsis: a line starts where a word of the text starts.
            EXPECT_TRUE(c.Text.contains(QLatin1Char(' ') + line.left(3)) || c.Text.startsWith(line.left(3)))
                << line.toStdString();
        }
        EXPECT_EQ(c.Label->text(), c.Text) << "the text itself stays whole";
    }
    EXPECT_EQ(tile->toolTip(), "Certificate of insurance.pdf");
    // A cut label without a tooltip of its own shows the whole text in one.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), note->mapToGlobal(QPoint(2, 2)));
    // Delivered synchronously, so the tooltip can be read on the next line.
    QApplication::sendEvent(note, &help);
    EXPECT_EQ(QToolTip::text(), note->text());
    // The tooltip is shared by the whole application and would otherwise outlast this test.
    QToolTip::hideText();
}

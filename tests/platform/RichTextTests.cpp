// Attributed text and the rich-text label: ranges in UTF-16 units, the character under a tap,
// colours actually drawn, and HTML from the back-end read without loading anything it names.
#include "platform/AttributedText.h"
#include "platform/HtmlDocument.h"
#include "platform/RichTextLabel.h"
#include "tests/support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Jobvane::Platform;

namespace {

const QColor Link("#007aff");

TEST(AttributedTextTest, RangesCountUtf16UnitsAndAreCutToTheText) {
    // "😀" is two UTF-16 units, so "Read" starts at 3.
    AttributedText text(QString::fromUtf8("A😀 Read more"));
    // The letter A is unit 0, the emoji units 1 and 2, a space 3, "Read" 4 to 7, a space 8 and
    // "more" 9 to 12, which makes 13.
    ASSERT_EQ(text.Length(), 13);
    struct Case {
        TextRange Range;
        int Start;
        int Length;
    };
    // A start of -1 marks ranges that must add no format. {10, 50} is cut at the end to 3 units,
    // and {-2, 4} covers -2 to 1, of which 0 and 1 remain. A range starting at the end, or with a
    // zero or negative length, leaves nothing.
    const Case cases[] = {
        {{4, 9}, 4, 9}, {{10, 50}, 10, 3}, {{-2, 4}, 0, 2}, {{13, 1}, -1, 0}, {{5, 0}, -1, 0}, {{3, -1}, -1, 0},
    };
    for (const auto& c : cases) {
        // Each case colours its own copy, so formats do not pile up and the original stays plain
        // for the checks after the loop.
        AttributedText colored = text;
        colored.AddForegroundColor(c.Range, Link);
        SCOPED_TRACE(testing::Message() << c.Range.Location << "," << c.Range.Length);
        if (c.Start < 0) {
            EXPECT_TRUE(colored.Formats().isEmpty());
            continue;
        }
        ASSERT_EQ(colored.Formats().size(), 1);
        EXPECT_EQ(colored.Formats()[0].start, c.Start);
        EXPECT_EQ(colored.Formats()[0].length, c.Length);
    }
    // Ranges exclude their end: {0, 3} underlines units 0 to 2, and the link {4, 4} holds for 4 to
    // 7 but not 8.
    text.AddUnderline({0, 3}, Qt::red);
    text.AddLink({4, 4}, "https://example.test/");
    EXPECT_TRUE(text.IsUnderlinedAt(2));
    EXPECT_FALSE(text.IsUnderlinedAt(3));
    EXPECT_EQ(text.LinkAt(7), "https://example.test/");
    EXPECT_EQ(text.LinkAt(8), "");
}

class RichTextLabelTest : public ::testing::Test {
protected:
    // Font and width decide where lines wrap and where characters lie, so they are set before a
    // test measures anything.
    void SetUp() override {
        Label.setFont(QFont("DejaVu Sans", 14));
        Label.resize(200, 100);
        Label.show();
    }
    // A cut text with a "read more" link over its last 9 characters, as rows show long texts.
    AttributedText ReadMore(const QString& start) {
        AttributedText text(start + "Read more");
        text.AddForegroundColor({text.Length() - 9, 9}, Link);
        return text;
    }
    RichTextLabel Label;
};

TEST_F(RichTextLabelTest, AnswersTheCharacterUnderAPointOnEveryLine) {
    Label.SetAttributedText(ReadMore(QString::fromUtf8("The pump 😀 in the east wing leaks again. ")));
    // More than two line heights means the loop below really crosses line breaks.
    ASSERT_GT(Label.heightForWidth(200), 2 * QFontMetrics(Label.font()).height()) << "wraps at the label's width";
    // The 40 spare pixels leave about 20 above the text, which puts the point at y 2 outside it.
    Label.resize(200, Label.heightForWidth(200) + 40); // taller than its text: the text is centred
    const QString text = Label.Text();
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is one character on screen, and a tap on it answers the index of its
        // first unit. Spaces are skipped because one at a line break may have no area to hit.
        if (text[i].isLowSurrogate() || text[i] == ' ') continue;
        const QRectF rect = Label.CharacterRect(i);
        ASSERT_FALSE(rect.isEmpty()) << i;
        EXPECT_EQ(Label.CharacterIndexAt(rect.center().toPoint()), i) << "character " << i;
    }
    EXPECT_EQ(Label.CharacterIndexAt(QPoint(100, 2)), -1) << "above the centred text";
    // The last character ends the last line, so five pixels to its right is beside the text but
    // still at the height of a line.
    const QRectF last = Label.CharacterRect(text.size() - 1);
    EXPECT_EQ(Label.CharacterIndexAt(QPoint(int(last.right()) + 5, int(last.center().y()))), -1)
        << "after the end of the last line";
    RichTextLabel empty;
    EXPECT_EQ(empty.CharacterIndexAt(QPoint(1, 1)), -1);
    EXPECT_EQ(empty.heightForWidth(200), 0);
}

TEST_F(RichTextLabelTest, ATapOnTheLinkRangeIsToldFromATapElsewhere) {
    Label.SetAttributedText(ReadMore("Check the valve. "));
    Label.resize(300, Label.heightForWidth(300));
    // "Check the valve. " has 17 units, so the link is {17, 9} and the tap at offset 2 hits unit
    // 19, the "a" of "Read".
    const TextRange link{Label.GetAttributedText().Length() - 9, 9};
    QSignalSpy characters(&Label, &RichTextLabel::CharacterTapped);

    QTest::mouseClick(&Label, Qt::LeftButton, {}, Label.CharacterRect(link.Location + 2).center().toPoint());
    EXPECT_TRUE(characters.isEmpty()) << "taps are off until enabled";

    Label.SetTapEnabled(true);
    const QPoint onLink = Label.CharacterRect(link.Location + 2).center().toPoint();
    const QPoint offLink = Label.CharacterRect(2).center().toPoint();
    QTest::mouseClick(&Label, Qt::LeftButton, {}, onLink);
    QTest::mouseClick(&Label, Qt::LeftButton, {}, offLink);
    // Fatal on a mismatch, because the next lines index into the recorded signals. The first index
    // picks the signal, the second its argument.
    ASSERT_EQ(characters.size(), 2);
    EXPECT_EQ(characters[0][0].toInt(), link.Location + 2);
    EXPECT_EQ(characters[1][0].toInt(), 2);
    EXPECT_TRUE(Label.IsPointInRange(onLink, link));
    EXPECT_FALSE(Label.IsPointInRange(offLink, link));
}

TEST_F(RichTextLabelTest, DrawsRangeColoursAndTheTextColourElsewhere) {
    Label.SetTextColor(Qt::black);
    Label.SetAttributedText(ReadMore("Valve "));
    Label.resize(300, Label.heightForWidth(300));
    const QImage image = Label.grab().toImage();
    auto countColour = [&](QRectF area, auto predicate) {
        int count = 0;
        // The area is rounded outwards to whole pixels and then clipped, since reading a colour
        // outside the image is not valid.
        const QRect pixels = area.toAlignedRect().intersected(image.rect());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                count += predicate(image.pixelColor(x, y));
        return count;
    };
    // The link colour has red 0 and blue 255, so it passes here, while its lightness of about 127
    // fails the dark test. Black does the opposite, and a white background passes neither. The
    // wide margins leave room for blended pixels at glyph edges.
    auto bluish = [](QColor c) { return c.blue() > 180 && c.red() < 120; };
    auto dark = [](QColor c) { return c.lightness() < 80; };
    // "Valve " fills indexes 0 to 5, so the link runs from 6 to 14. The plain area stops at 4,
    // before the space.
    const QRectF link = Label.CharacterRect(6).united(Label.CharacterRect(14));
    const QRectF plain = Label.CharacterRect(0).united(Label.CharacterRect(4));
    EXPECT_GT(countColour(link, bluish), 10);
    EXPECT_EQ(countColour(link, dark), 0);
    EXPECT_GT(countColour(plain, dark), 10);
    EXPECT_EQ(countColour(plain, bluish), 0);
}

TEST(HtmlTextTest, KeepsColoursUnderlinesAndLinksButNotFontsOrImages) {
    const auto text = AttributedText::FromHtml(
        "<p>Status <span style=\"color:#ff0000\">Open</span> to <u>Closed</u> <b style=\"font-size:30pt\">now</b> "
        "<a href=\"https://example.test/wo/7\">details</a><img src=\"x.png\"></p><p>Second<br>line &amp; more</p>");
    // Paragraph ends and line breaks both become a newline, the entity is decoded, and the image
    // leaves no character behind.
    ASSERT_EQ(text.Text(), "Status Open to Closed now details\nSecond\nline & more");
    EXPECT_EQ(text.ForegroundColorAt(text.Text().indexOf("Open")), QColor("#ff0000"));
    // An invalid colour means the range sets none, so the label's own text colour applies.
    EXPECT_FALSE(text.ForegroundColorAt(0).isValid());
    EXPECT_TRUE(text.IsUnderlinedAt(text.Text().indexOf("Closed")));
    EXPECT_FALSE(text.IsUnderlinedAt(text.Text().indexOf("now")));
    EXPECT_EQ(text.LinkAt(text.Text().indexOf("details") + 3), "https://example.test/wo/7");
    for (const auto& range : text.Formats()) {
        EXPECT_FALSE(range.format.hasProperty(QTextFormat::FontWeight)) << "the label's font holds";
        EXPECT_FALSE(range.format.hasProperty(QTextFormat::FontPointSize));
    }
    EXPECT_TRUE(AttributedText::FromHtml("").IsEmpty());
    // Markup cut off inside a tag still yields the text before it, including the trailing space.
    EXPECT_EQ(AttributedText::FromHtml("<p>unclosed <span style='color:").Text(), "unclosed ");
}

class HtmlResourceTest : public Jobvane::Testing::StandinTest {};

TEST_F(HtmlResourceTest, NamedResourcesAreNeverLoaded) {
    QTemporaryDir folder;
    QImage picture(37, 23, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString picturePath = folder.filePath("picture.png");
    ASSERT_TRUE(picture.save(picturePath));
    const QUrl fileImage = QUrl::fromLocalFile(picturePath);
    const QUrl webImage(QString("http://127.0.0.1:%1/picture.png").arg(Server.Port()));
    // No such file is created. Only the request for it matters, and that is recorded by address.
    const QUrl styleSheet = QUrl::fromLocalFile(folder.filePath("style.css"));
    const QString html = QString("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body>"
                                 "<p>before <img src=\"%2\"> <img src=\"%3\"> after</p></body></html>")
                             .arg(styleSheet.toString(), fileImage.toString(), webImage.toString());

    // A stock document reads the local picture: the check below would catch a document that does.
    QTextDocument stock;
    stock.setHtml(html);
    // Asking for the size forces a layout, which is when the document fetches its images.
    stock.documentLayout()->documentSize();
    ASSERT_FALSE(stock.resource(QTextDocument::ImageResource, fileImage).isNull());

    HtmlDocument document;
    document.setHtml(html);
    document.documentLayout()->documentSize();
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, fileImage).isNull());
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, webImage).isNull());
    EXPECT_TRUE(document.RefusedResources().contains(fileImage));
    EXPECT_TRUE(document.RefusedResources().contains(webImage));
    // The test never asks for the style sheet itself, so this entry shows that reading the HTML
    // did and was refused.
    EXPECT_TRUE(document.RefusedResources().contains(styleSheet));

    RichTextLabel label;
    label.SetHtml(html);
    label.show();
    // Painting is forced as well, so a load put off until drawing would also reach the server.
    label.grab();
    // The three spaces are those before, between and after the two images, which add no character
    // of their own.
    EXPECT_EQ(label.Text(), "before   after");
    EXPECT_TRUE(Server.Requests().empty()) << "nothing went out to the web address";
}

} // namespace

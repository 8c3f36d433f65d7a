/*
 * Keeps a text together with a list of format ranges over it. Each kind of attribute becomes a
 * format with just its own properties, and Add cuts its range to the text before storing it.
 * Queries merge the formats that cover a character, in the order they were added. FromHtml lets a
 * document parse the markup, then rebuilds the text and its attributes from the fragments.
 */
#include "platform/AttributedText.h"

#include "platform/HtmlDocument.h"

#include <QTextBlock>
#include <QTextFragment>

#include <algorithm>

namespace Jobvane::Platform {

void AttributedText::Add(TextRange range, const QTextCharFormat& format) {
    // In a text of 10 units, location 8 with length 5 becomes 8 to 10, and location -2 with length
    // 5 becomes 0 to 3. The sum is taken in 64 bits, so a very large length can't overflow.
    const int start = std::clamp(range.Location, 0, Length());
    const int end = std::clamp(qint64(range.Location) + std::max(0, range.Length), qint64(start), qint64(Length()));
    if (end <= start) return;
    Formats_.append({start, end - start, format});
}

void AttributedText::AddForegroundColor(TextRange range, const QColor& color) {
    QTextCharFormat format;
    format.setForeground(color);
    Add(range, format);
}

void AttributedText::MapForegroundColors(const std::function<QColor(const QColor&)>& map) {
    // Ranges that hold only an underline or a link have no foreground and stay as they are.
    for (QTextLayout::FormatRange& range : Formats_)
        if (range.format.hasProperty(QTextFormat::ForegroundBrush))
            range.format.setForeground(map(range.format.foreground().color()));
}

void AttributedText::AddUnderline(TextRange range, const QColor& color) {
    QTextCharFormat format;
    format.setFontUnderline(true);
    if (color.isValid()) format.setUnderlineColor(color);
    Add(range, format);
}

void AttributedText::AddLink(TextRange range, const QString& address) {
    QTextCharFormat format;
    format.setAnchor(true);
    format.setAnchorHref(address);
    Add(range, format);
}

// Merging replaces only the properties the later format sets, so a link and a colour over the same
// character both survive. An index outside the text gives an empty format.
QTextCharFormat AttributedText::FormatAt(int index) const {
    QTextCharFormat merged;
    for (const auto& range : Formats_)
        if (index >= range.start && index < range.start + range.length) merged.merge(range.format);
    return merged;
}

QString AttributedText::LinkAt(int index) const { return FormatAt(index).anchorHref(); }

QColor AttributedText::ForegroundColorAt(int index) const {
    const QTextCharFormat format = FormatAt(index);
    // Without a foreground the colour is invalid, which tells a caller that none was set.
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor();
}

bool AttributedText::IsUnderlinedAt(int index) const { return FormatAt(index).fontUnderline(); }

AttributedText AttributedText::FromHtml(const QString& html) {
    HtmlDocument document;
    document.setHtml(html);
    AttributedText result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The break goes in before the paragraph's ranges are measured, so their positions count
        // it. Two paragraphs "a" and "b" give "a\nb", with "b" at 2.
        if (block != document.begin()) result.Text_ += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            QString text = fragment.text();
            // Images and other embedded objects are left out; line breaks inside a paragraph are "\n".
            text.remove(QChar::ObjectReplacementCharacter);
            text.replace(QChar::LineSeparator, QLatin1Char('\n'));
            if (text.isEmpty()) continue;
            // Measured after the replacements and before the append, so the range fits the text as
            // it is stored.
            const TextRange range{int(result.Text_.size()), int(text.size())};
            result.Text_ += text;
            const QTextCharFormat source = fragment.charFormat();
            // A brush without a style paints nothing, so its colour is not taken over.
            if (source.hasProperty(QTextFormat::ForegroundBrush) && source.foreground().style() != Qt::NoBrush)
                result.AddForegroundColor(range, source.foreground().color());
            if (source.fontUnderline()) result.AddUnderline(range, source.underlineColor());
            if (source.isAnchor() && !source.anchorHref().isEmpty()) result.AddLink(range, source.anchorHref());
        }
    }
    return result;
}

} // namespace Jobvane::Platform

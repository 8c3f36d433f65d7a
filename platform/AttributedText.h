#pragma once
// Text with attributes over ranges: a foreground colour, an underline (with its own colour) and a
// link address. Ranges count UTF-16 units, as QString indices do. The font is not part of it: a
// label draws the whole text in its own font.
#include <QColor>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <functional>

namespace Jobvane::Platform {

struct TextRange {
    int Location = 0;
    int Length = 0;
    bool Contains(int index) const { return index >= Location && index < Location + Length; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

class AttributedText {
public:
    AttributedText() = default;
    explicit AttributedText(QString text) : Text_(std::move(text)) {}

    const QString& Text() const { return Text_; }
    int Length() const { return int(Text_.size()); }
    bool IsEmpty() const { return Text_.isEmpty(); }

    // A range that reaches past the text is cut at its end; one that lies outside it adds nothing.
    void AddForegroundColor(TextRange range, const QColor& color);
    // An invalid colour underlines in the text's colour.
    void AddUnderline(TextRange range, const QColor& color = {});
    void AddLink(TextRange range, const QString& address);
    // The link address over the character, empty when none.
    QString LinkAt(int index) const;
    QColor ForegroundColorAt(int index) const;
    bool IsUnderlinedAt(int index) const;

    // Every foreground colour given to a range becomes what the function makes of it (a colour
    // darkened to read on the label's background).
    void MapForegroundColors(const std::function<QColor(const QColor&)>& map);

    // The formats for a text layout, in the order they were added (later ones win).
    const QList<QTextLayout::FormatRange>& Formats() const { return Formats_; }

    // HTML from the back-end as attributed text: its colours, underlines and links are kept; fonts,
    // sizes and images are not, and no resource the HTML names is ever loaded. Paragraphs and line
    // breaks become "\n".
    static AttributedText FromHtml(const QString& html);

private:
    void Add(TextRange range, const QTextCharFormat& format);
    QTextCharFormat FormatAt(int index) const;

    QString Text_;
    QList<QTextLayout::FormatRange> Formats_;
};

} // namespace Jobvane::Platform

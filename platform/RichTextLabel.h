#pragma once
// A word-wrapped label for attributed text: the label's font over the whole text, colours,
// underlines and links over ranges. It answers which character lies under a point, laid out as
// it is drawn (as wide as the label, no padding at the line ends), so a tap on a range of the text
// (a "read more" link) can be told from a tap elsewhere.
#include "platform/AttributedText.h"

#include <QWidget>

#include <memory>

class QTextLayout;

namespace Jobvane::Platform {

class RichTextLabel : public QWidget {
    Q_OBJECT
public:
    explicit RichTextLabel(QWidget* parent = nullptr);
    ~RichTextLabel() override;

    // Plain text (no attributes) or attributed text; either replaces the other.
    void SetText(const QString& text);
    QString Text() const { return Text_.Text(); }
    void SetAttributedText(AttributedText text);
    const AttributedText& GetAttributedText() const { return Text_; }
    // The label's HTML: its colours, underlines and links, in the label's font; nothing it names
    // is loaded.
    void SetHtml(const QString& html) { SetAttributedText(AttributedText::FromHtml(html)); }

    // The colour of text no range colours (the palette's window text otherwise).
    void SetTextColor(const QColor& color);
    QColor TextColor() const;
    // Horizontal alignment of each line and vertical alignment of the text block (left and
    // vertically centred, as a label is by default).
    void SetAlignment(Qt::Alignment alignment);
    Qt::Alignment Alignment() const { return Alignment_; }

    // While enabled, a tap on the label is the label's: it raises Tapped (and CharacterTapped
    // when it fell on a character) and goes no further (a row under the label is not selected).
    void SetTapEnabled(bool enabled);
    bool IsTapEnabled() const { return TapEnabled_; }

    // The character under a point of the label, -1 when the point is on no character.
    int CharacterIndexAt(QPoint point) const;
    // The rectangle a character is drawn in, in the label's coordinates (empty when out of range).
    QRectF CharacterRect(int index) const;
    // Whether the point falls on a character inside the range.
    bool IsPointInRange(QPoint point, TextRange range) const { return range.Contains(CharacterIndexAt(point)); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Tapped(QPoint position);
    void CharacterTapped(int characterIndex);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The text laid out at a width of the text area; cached until the text, font or width change.
    QTextLayout& LayoutAt(int width) const;
    void TextChanged();
    // Where the laid-out text starts inside the label as it stands.
    QPointF TextOrigin() const;
    double TextHeight(int width) const;

    AttributedText Text_;
    Qt::Alignment Alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool TapEnabled_ = false;
    bool Pressed_ = false;
    mutable std::unique_ptr<QTextLayout> Layout_;
    mutable int LayoutWidth_ = -1;
};

} // namespace Jobvane::Platform

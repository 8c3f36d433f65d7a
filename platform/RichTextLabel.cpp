/*
 * Lays attributed text out with QTextLayout and serves measuring, painting and hit testing from
 * one cached layout. LayoutAt compares widths alone, so whatever else shapes the lines (text,
 * font, alignment) has to go through TextChanged to drop the cache. Painting and both character
 * lookups use the width of contentsRect() and shift by TextOrigin, which keeps a tap matched to
 * the glyph on screen. A press claimed while taps are enabled becomes a tap when the release lands
 * inside the label.
 */
#include "platform/RichTextLabel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace Jobvane::Platform {

RichTextLabel::RichTextLabel(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

RichTextLabel::~RichTextLabel() = default;

void RichTextLabel::SetText(const QString& text) { SetAttributedText(AttributedText(text)); }

void RichTextLabel::SetAttributedText(AttributedText text) {
    Text_ = std::move(text);
    TextChanged();
}

void RichTextLabel::SetTextColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
    update();
}

QColor RichTextLabel::TextColor() const { return palette().color(QPalette::WindowText); }

void RichTextLabel::SetAlignment(Qt::Alignment alignment) {
    Alignment_ = alignment;
    TextChanged();
}

void RichTextLabel::SetTapEnabled(bool enabled) { TapEnabled_ = enabled; }

void RichTextLabel::TextChanged() {
    // Marks the layout stale so the next LayoutAt call rebuilds it; updateGeometry() then makes
    // the parent layout ask for the height again.
    LayoutWidth_ = -1;
    updateGeometry();
    update();
}

// The returned reference lasts until a rebuild, which a call with another width or a call after
// TextChanged brings about.
QTextLayout& RichTextLabel::LayoutAt(int width) const {
    if (Layout_ && LayoutWidth_ == width) return *Layout_;
    // "\n" breaks the line as a label does; the line separator keeps the text's length and indices.
    QString text = Text_.Text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    Layout_ = std::make_unique<QTextLayout>(text, font());
    // Only the horizontal part concerns the lines; TextOrigin applies the vertical part to the
    // whole block.
    QTextOption option(Alignment_ & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Layout_->setTextOption(option);
    Layout_->setFormats(Text_.Formats());
    Layout_->setCacheEnabled(true);
    Layout_->beginLayout();
    double y = 0;
    for (QTextLine line = Layout_->createLine(); line.isValid(); line = Layout_->createLine()) {
        line.setLineWidth(std::max(0, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    Layout_->endLayout();
    LayoutWidth_ = width;
    return *Layout_;
}

double RichTextLabel::TextHeight(int width) const {
    if (Text_.IsEmpty()) return 0;
    const QTextLayout& layout = LayoutAt(width);
    return layout.lineCount() == 0 ? 0 : layout.boundingRect().height();
}

// For a width of 200 with side margins of 10 each, the text is laid out at 180; a text height of
// 33.2 rounds up to 34 so the last row of pixels is not cut.
int RichTextLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int textWidth = std::max(0, width - margins.left() - margins.right());
    return int(std::ceil(TextHeight(textWidth))) + margins.top() + margins.bottom();
}

QSize RichTextLabel::sizeHint() const {
    // The text on one line, as far as it has one (each "\n" starts a line of its own).
    const QMargins margins = contentsMargins();
    const QFontMetricsF metrics(font());
    double widest = 0;
    for (const QString& line : Text_.Text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = int(std::ceil(widest)) + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize RichTextLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    const int line = Text_.IsEmpty() ? 0 : QFontMetrics(font()).height();
    return QSize(margins.left() + margins.right(), line + margins.top() + margins.bottom());
}

QPointF RichTextLabel::TextOrigin() const {
    const QRect area = contentsRect();
    const double height = TextHeight(area.width());
    double y = area.top();
    // In an area 100 high, text 40 high starts 30 down when centred and 60 down at the bottom;
    // text taller than the area gets a negative shift and sticks out above it.
    if (Alignment_ & Qt::AlignVCenter)
        y += (area.height() - height) / 2;
    else if (Alignment_ & Qt::AlignBottom)
        y += area.height() - height;
    return QPointF(area.left(), y);
}

int RichTextLabel::CharacterIndexAt(QPoint point) const {
    if (Text_.IsEmpty()) return -1;
    const QTextLayout& layout = LayoutAt(contentsRect().width());
    // TextOrigin lays out at the same width, so it hits the cache and the layout reference stays
    // valid.
    const QPointF at = QPointF(point) - TextOrigin();
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (at.y() < line.y() || at.y() >= line.y() + line.height()) continue;
        // naturalTextRect() covers just the text itself, so the blank space beside a short or
        // centred line counts as no character.
        const QRectF drawn = line.naturalTextRect();
        if (at.x() < drawn.left() || at.x() >= drawn.right()) return -1;
        const int index = line.xToCursor(at.x(), QTextLine::CursorOnCharacter);
        // The cursor position can be the one past the line's end: a line starting at 10 with
        // length 5 holds 10 to 14, and 15 is turned into -1.
        return index >= line.textStart() + line.textLength() ? -1 : index;
    }
    return -1;
}

QRectF RichTextLabel::CharacterRect(int index) const {
    if (index < 0 || index >= Text_.Length()) return {};
    const QTextLayout& layout = LayoutAt(contentsRect().width());
    const QTextLine line = layout.lineForTextPosition(index);
    if (!line.isValid()) return {};
    const double left = line.cursorToX(index);
    const double right = line.cursorToX(index + 1);
    return QRectF(left, line.y(), right - left, line.height()).translated(TextOrigin());
}

void RichTextLabel::paintEvent(QPaintEvent*) {
    if (Text_.IsEmpty()) return;
    QPainter painter(this);
    painter.setPen(TextColor());
    LayoutAt(contentsRect().width()).draw(&painter, TextOrigin());
}

void RichTextLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange) TextChanged();
    QWidget::changeEvent(event);
}

void RichTextLabel::mousePressEvent(QMouseEvent* event) {
    // The base handler ignores the event, which lets it travel on to the parent widget.
    if (!TapEnabled_ || event->button() != Qt::LeftButton) {
        Pressed_ = false;
        QWidget::mousePressEvent(event);
        return;
    }
    Pressed_ = true;
    event->accept();
}

void RichTextLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = Pressed_ && TapEnabled_ && rect().contains(event->position().toPoint());
    Pressed_ = false;
    if (!tapped) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const QPoint position = event->position().toPoint();
    // Looked up before Tapped is emitted, so the index refers to the text the user tapped even if
    // a receiver replaces it.
    const int index = CharacterIndexAt(position);
    // A receiver may change or drop the label.
    QPointer<RichTextLabel> self(this);
    emit Tapped(position);
    if (self && index >= 0) emit CharacterTapped(index);
}

} // namespace Jobvane::Platform

#include "ios/Views/BadgeLabel.h"

#include <QPainter>
#include <QPainterPath>

namespace Jobvane::iOS::Views {

BadgeLabel::BadgeLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setContentsMargins(8, 2, 8, 2);
}

void BadgeLabel::SetTextColor(QColor color) {
    TextColor_ = color;
    update();
}
void BadgeLabel::SetBackgroundColor(QColor color) {
    Background_ = color;
    update();
}
void BadgeLabel::SetBorderColor(QColor color) {
    BorderColor_ = color;
    update();
}
void BadgeLabel::SetBorderWidth(double width) {
    BorderWidth_ = width;
    update();
}
void BadgeLabel::SetCornerRadius(double radius) {
    CornerRadius_ = radius;
    update();
}

void BadgeLabel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box =
        QRectF(rect()).adjusted(BorderWidth_ / 2, BorderWidth_ / 2, -BorderWidth_ / 2, -BorderWidth_ / 2);
    QPainterPath path;
    path.addRoundedRect(box, CornerRadius_, CornerRadius_);
    painter.fillPath(path, Background_);
    if (BorderWidth_ > 0) painter.strokePath(path, QPen(BorderColor_, BorderWidth_));
    painter.setPen(TextColor_);
    painter.setFont(font());
    painter.drawText(contentsRect(), int(alignment()), text());
}

} // namespace Jobvane::iOS::Views

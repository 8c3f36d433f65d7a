#include "ios/Views/BadgeLabel.h"

#include "ios/app/Helpers/UiHelper.h"

#include <QPainter>
#include <QStyle>

namespace Jobvane::iOS::Views {

namespace {
constexpr int HorizontalPadding = 10;
}

BadgeLabel::BadgeLabel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    // The box is painted here; the label's own background stays off.
    setAttribute(Qt::WA_TranslucentBackground);
}

void BadgeLabel::SetBackgroundColor(const QColor& color) {
    if (BackgroundColor_ == color) return;
    BackgroundColor_ = color;
    update();
}

void BadgeLabel::SetBorderColor(const QColor& color) {
    if (BorderColor_ == color) return;
    BorderColor_ = color;
    update();
}

void BadgeLabel::SetBorderWidth(double width) {
    if (BorderWidth_ == width) return;
    BorderWidth_ = width;
    update();
}

QColor BadgeLabel::TextColor() const { return palette().color(QPalette::WindowText); }

void BadgeLabel::SetTextColor(const QColor& color) {
    if (TextColor() == color) return;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void BadgeLabel::SetCornerRadius(double radius) {
    CornerRadius_ = radius;
    update();
}

QSize BadgeLabel::sizeHint() const {
    const QSize shown = fontMetrics().size(Qt::TextSingleLine, text().isEmpty() ? QStringLiteral(" ") : text());
    return QSize(shown.width() + 2 * HorizontalPadding, QLabel::sizeHint().height());
}

void BadgeLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double half = BorderWidth_ / 2;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    painter.setPen(BorderWidth_ > 0 ? QPen(BorderColor_, BorderWidth_) : QPen(Qt::NoPen));
    painter.setBrush(BackgroundColor_);
    painter.drawRoundedRect(box, CornerRadius_, CornerRadius_);

    // The text colour the screens set is the theme's (light, as it also fills and borders); it is
    // painted darkened as far as it must be to read on the fill, or, without one, on white and on
    // what lies behind.
    QPalette shown = palette();
    const QColor behind = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                         : QColor(Qt::white);
    const QColor ink =
        BackgroundColor_.alpha() == 255
            ? Helpers::UiHelper::ReadableTextColor(TextColor(), {BackgroundColor_})
            : Helpers::UiHelper::ReadableTextColor(TextColor(), {QColor(Qt::white), behind});
    shown.setColor(QPalette::WindowText, ink);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), shown,
                          isEnabled(), text(), QPalette::WindowText);
}

} // namespace Jobvane::iOS::Views

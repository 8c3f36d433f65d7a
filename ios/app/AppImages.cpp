/*
 * Turns an image name and a side length into a freshly painted pixmap. Named compares the name
 * with the constants in Settings and passes the matching paint function to Draw, which prepares a
 * transparent canvas of 100 by 100 units and runs the function on it. The paint functions
 * therefore work in fixed coordinates, whatever the size asked for, and layer their shapes so that
 * later ones cover earlier ones. Nothing is cached: a repeated request paints again.
 */
#include "ios/app/AppImages.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace Jobvane::iOS {

namespace {

using Helpers::UiHelper;

// Draws on a square canvas of 100 x 100 units, scaled to the side asked for.
QPixmap Draw(int side, const std::function<void(QPainter&)>& paint) {
    // Two pixels are stored per logical unit, and the device pixel ratio makes the painter account
    // for it, so the scale below uses the plain side. For side 24 the pixmap is 48 x 48 pixels,
    // the scale is 0.24, and 100 canvas units span 24 logical units.
    constexpr int Scale = 2;
    QPixmap pixmap(side * Scale, side * Scale);
    pixmap.setDevicePixelRatio(Scale);
    // A new pixmap's contents are undefined, so the area around the shapes must be cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 100.0, side / 100.0);
    paint(painter);
    return pixmap;
}

// The width is in canvas units and shrinks with the picture: 7 at side 24 gives 1.68 logical
// units.
QPen Stroke(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void CheckBox(QPainter& painter, bool checked) {
    const QColor red = UiHelper::BrandRedColor();
    const QRectF box(8, 8, 84, 84);
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(red);
        painter.drawRoundedRect(box, 16, 16);
        painter.setPen(Stroke(Qt::white, 11));
        painter.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(28, 52);
        tick.lineTo(44, 67);
        tick.lineTo(73, 35);
        painter.drawPath(tick);
    } else {
        // The outline straddles the box's edge, reaching 3.5 units beyond it, from 4.5 to 95.5, so
        // it still fits the canvas.
        painter.setPen(Stroke(UiHelper::NeutralGrayColor(), 7));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 16, 16);
    }
}

void Envelope(QPainter& painter) {
    painter.setPen(Stroke(UiHelper::NeutralGrayColor(), 7));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(8, 20, 84, 60), 8, 8);
    QPainterPath flap;
    flap.moveTo(12, 26);
    flap.lineTo(50, 55);
    flap.lineTo(88, 26);
    painter.drawPath(flap);
}

void Padlock(QPainter& painter) {
    const QColor gray = UiHelper::NeutralGrayColor();
    painter.setPen(Stroke(gray, 8));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(30, 46);
    shackle.lineTo(30, 32);
    // Starts at the left, (30, 30), and sweeps clockwise over the top to (70, 30); a positive
    // sweep would run through the bottom instead.
    shackle.arcTo(QRectF(30, 10, 40, 40), 180, -180);
    shackle.lineTo(70, 46);
    painter.drawPath(shackle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gray);
    // Painted after the shackle, whose legs end at 46, so that the body, starting at 44, covers
    // their round ends.
    painter.drawRoundedRect(QRectF(18, 44, 64, 48), 8, 8);
    // The keyhole is opaque white, a disc with a slot below it, and not a transparent cut-out.
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(50, 64), 7, 7);
    painter.drawRect(QRectF(47, 64, 6, 14));
}

void Success(QPainter& painter) {
    const QColor green(Settings::SuccessColor);
    painter.setPen(Qt::NoPen);
    QColor halo = green;
    // Only the copy becomes translucent; the inner disc and its 14-unit margin need the full
    // green.
    halo.setAlphaF(0.15f);
    painter.setBrush(halo);
    painter.drawEllipse(QRectF(0, 0, 100, 100));
    painter.setBrush(green);
    painter.drawEllipse(QRectF(14, 14, 72, 72));
    painter.setPen(Stroke(Qt::white, 8));
    painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(33, 51);
    tick.lineTo(45, 63);
    tick.lineTo(68, 38);
    painter.drawPath(tick);
}

void Logo(QPainter& painter) {
    // A clipboard with a tick: a work order done.
    const QColor red = UiHelper::BrandRedColor();
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawRoundedRect(QRectF(4, 4, 92, 92), 22, 22);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(26, 22, 48, 60), 6, 6);
    painter.setBrush(red.darker(130));
    painter.drawRoundedRect(QRectF(38, 16, 24, 12), 4, 4);
    painter.setPen(Stroke(red, 7));
    // An open path is filled as if closed, so the darker red brush left from the clip would
    // otherwise fill the tick.
    painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(37, 54);
    tick.lineTo(46, 63);
    tick.lineTo(63, 44);
    painter.drawPath(tick);
}

// The tab icons are shapes only: the tab bar paints them in its own tint, chosen or not.
const QColor TabInk(Qt::black);

void DirectoryTab(QPainter& painter) {
    // An address book: a bound cover with a person on it.
    painter.setPen(Stroke(TabInk, 7));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(22, 10, 60, 80), 8, 8);
    painter.drawLine(QPointF(14, 30), QPointF(28, 30));
    painter.drawLine(QPointF(14, 50), QPointF(28, 50));
    painter.drawLine(QPointF(14, 70), QPointF(28, 70));
    painter.setPen(Qt::NoPen);
    painter.setBrush(TabInk);
    painter.drawEllipse(QPointF(52, 40), 10, 10);
    // Angles are in sixteenths of a degree, so 180 * 16 is a half turn: the upper half of the
    // ellipse, flat at y = 69, forms the shoulders.
    painter.drawChord(QRectF(34, 54, 36, 30), 0, 180 * 16);
}

void ActivityTab(QPainter& painter) {
    // A pulse line.
    painter.setPen(Stroke(TabInk, 8));
    painter.setBrush(Qt::NoBrush);
    QPainterPath pulse;
    pulse.moveTo(6, 54);
    pulse.lineTo(28, 54);
    pulse.lineTo(40, 18);
    pulse.lineTo(58, 84);
    pulse.lineTo(70, 54);
    pulse.lineTo(94, 54);
    painter.drawPath(pulse);
}

void JobvaneTab(QPainter& painter) {
    // A clipboard with lines of a work order.
    painter.setPen(Stroke(TabInk, 7));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(18, 14, 64, 80), 8, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(TabInk);
    // The filled clip spans 6 to 22 and so covers the middle of the board's top edge at 14.
    painter.drawRoundedRect(QRectF(34, 6, 32, 16), 5, 5);
    painter.setPen(Stroke(TabInk, 7));
    for (const double y : {42.0, 58.0, 74.0})
        painter.drawLine(QPointF(32, y), QPointF(68, y));
}

void NotificationsTab(QPainter& painter) {
    // A bell.
    painter.setPen(Qt::NoPen);
    painter.setBrush(TabInk);
    QPainterPath bell;
    bell.moveTo(16, 76);
    bell.lineTo(84, 76);
    bell.lineTo(74, 62);
    bell.lineTo(74, 42);
    // From the right side, (74, 40), counter-clockwise over the top to (26, 40), the opposite
    // direction to the padlock's shackle.
    bell.arcTo(QRectF(26, 14, 48, 52), 0, 180);
    bell.lineTo(26, 62);
    bell.closeSubpath();
    painter.drawPath(bell);
    painter.drawEllipse(QPointF(50, 86), 9, 9);
    painter.drawEllipse(QPointF(50, 12), 6, 6);
}

void ProfileTab(QPainter& painter) {
    // A person in a circle.
    painter.setPen(Stroke(TabInk, 7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(6, 6, 88, 88));
    painter.setPen(Qt::NoPen);
    painter.setBrush(TabInk);
    painter.drawEllipse(QPointF(50, 38), 15, 15);
    // The shoulders end flat at y = 80, where their corners lie about 39.7 units from the centre,
    // just inside the ring's inner edge at 40.5.
    painter.drawChord(QRectF(24, 58, 52, 44), 0, 180 * 16);
}

} // namespace

QPixmap AppImages::Named(const QString& name, int side) {
    // A side of zero or less has no canvas to paint on, so it gives a null pixmap, even for a
    // known name.
    if (side <= 0) return {};
    // The check box needs a lambda to supply its state; the other paint functions take just the
    // painter and are passed directly.
    if (name == QLatin1String(Settings::CheckedImageName)) return Draw(side, [](QPainter& p) { CheckBox(p, true); });
    if (name == QLatin1String(Settings::UncheckedImageName)) return Draw(side, [](QPainter& p) { CheckBox(p, false); });
    if (name == QLatin1String(Settings::EmailImageName)) return Draw(side, Envelope);
    if (name == QLatin1String(Settings::PasswordImageName)) return Draw(side, Padlock);
    if (name == QLatin1String(Settings::SuccessImageName)) return Draw(side, Success);
    if (name == QLatin1String(Settings::LogoImageName)) return Draw(side, Logo);
    if (name == QLatin1String(Settings::DirectoryTabImageName)) return Draw(side, DirectoryTab);
    if (name == QLatin1String(Settings::ActivityTabImageName)) return Draw(side, ActivityTab);
    if (name == QLatin1String(Settings::JobvaneTabImageName)) return Draw(side, JobvaneTab);
    if (name == QLatin1String(Settings::NotificationsTabImageName)) return Draw(side, NotificationsTab);
    if (name == QLatin1String(Settings::ProfileTabImageName)) return Draw(side, ProfileTab);
    return {};
}

} // namespace Jobvane::iOS

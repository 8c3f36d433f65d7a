/*
 * Paints a fixed set of icons in code and hands them out by name. A request first looks in a table
 * that lives for the whole run; on a miss the name picks a drawing routine, which paints in point
 * coordinates on a transparent canvas with twice as many pixels each way, and the result is stored
 * with that scale. The table has no lock, so requests belong on one thread.
 */
#include "ios/app/Helpers/ImageResources.h"

#include "ios/app/UiSettings.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace Jobvane::iOS::Helpers {
namespace {

constexpr qreal Scale = 2.0;

// Sizes come in points: 20 x 20 gives a bitmap of 40 x 40 pixels. A new QImage holds uninitialised
// memory, so the fill is what makes the unpainted parts transparent.
QImage Canvas(int pointsWide, int pointsHigh) {
    QImage canvas(int(pointsWide * Scale), int(pointsHigh * Scale), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

QImage DrawDeleteIcon() {
    QImage canvas = Canvas(20, 20);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Scale, Scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Settings::DeleteIconColor));
    painter.drawEllipse(QRectF(1, 1, 18, 18));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
    painter.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    return canvas;
}

QImage DrawPlaceholder() {
    QImage canvas = Canvas(100, 100);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Scale, Scale);
    painter.fillRect(QRectF(0, 0, 100, 100), QColor(Settings::PlaceholderBackgroundColor));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Settings::PlaceholderGlyphColor));
    painter.drawEllipse(QRectF(62, 22, 14, 14));
    QPainterPath hills;
    hills.moveTo(14, 78);
    hills.lineTo(40, 44);
    hills.lineTo(56, 64);
    hills.lineTo(66, 54);
    hills.lineTo(86, 78);
    hills.closeSubpath();
    painter.drawPath(hills);
    return canvas;
}

QImage DrawFileIcon(const QString& caption, const QColor& band) {
    QImage canvas = Canvas(80, 80);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(Scale, Scale);
    // The top right corner is cut off from (50, 4) to (64, 18); the two lines drawn after the
    // outline complete the folded corner.
    QPainterPath page;
    page.moveTo(16, 4);
    page.lineTo(50, 4);
    page.lineTo(64, 18);
    page.lineTo(64, 76);
    page.lineTo(16, 76);
    page.closeSubpath();
    painter.setPen(QPen(QColor(Settings::FileIconOutlineColor), 1.5));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    painter.drawLine(QPointF(50, 4), QPointF(50, 18));
    painter.drawLine(QPointF(50, 18), QPointF(64, 18));
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    // The band starts at 10 and the page at 16, so it sticks out 6 points on the left.
    painter.drawRoundedRect(QRectF(10, 44, 44, 20), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the band; without a new one the
    // caption would not appear.
    painter.setPen(Qt::white);
    painter.drawText(QRectF(10, 44, 44, 20), Qt::AlignCenter, caption);
    return canvas;
}

QImage Draw(const QString& name) {
    if (name == QLatin1String(Settings::DeleteIconName)) return DrawDeleteIcon();
    if (name == QLatin1String(Settings::RemoteImagePlaceholderName)) return DrawPlaceholder();
    if (name == QLatin1String(Settings::PdfIconName))
        return DrawFileIcon(QStringLiteral("PDF"), QColor(Settings::PdfIconColor));
    if (name == QLatin1String(Settings::PictureIconName))
        return DrawFileIcon(QStringLiteral("IMG"), QColor(Settings::PictureIconColor));
    if (name == QLatin1String(Settings::DocumentIconName))
        return DrawFileIcon(QStringLiteral("DOC"), QColor(Settings::DocumentIconColor));
    return {};
}

} // namespace

Platform::Image ImageResources::Named(const QString& name) {
    static QHash<QString, Platform::Image> drawn;
    if (auto found = drawn.constFind(name); found != drawn.constEnd()) return *found;
    QImage bitmap = Draw(name);
    // An unknown name is not stored, so each such request goes through the comparisons again.
    if (bitmap.isNull()) return {};
    Platform::Image image(std::move(bitmap), Scale);
    drawn.insert(name, image);
    return image;
}

} // namespace Jobvane::iOS::Helpers

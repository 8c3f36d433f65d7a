/*
 * Builds small interface pieces for dates and attachments: a toolbar with one button, conversions
 * between UTC and local time, and a tile that shows a file's icon and name. The functions keep no
 * state. CreateAttachmentView asks FileIconFor for its picture and leaves the tap to the caller's
 * handler.
 */
#include "ios/app/Helpers/DateAttachmentHelpers.h"

#include "ios/Views/ElidedLabel.h"
#include "ios/app/Helpers/ImageResources.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/ImageView.h"
#include "platform/Toolbar.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace Jobvane::iOS::Helpers {

// The bar is created without a parent, so the caller has to take ownership. Its width is read from
// the host once and doesn't follow later resizes; without a host it is 0.
Platform::Toolbar* DateAttachmentHelpers::CreateDoneToolbar(const QString& title, QObject*, QWidget* hostView,
                                                            std::function<void()> handler) {
    auto* toolbar = new Platform::Toolbar;
    toolbar->setGeometry(0, 0, hostView ? hostView->width() : 0, Settings::DoneToolbarHeight);
    toolbar->AddFlexibleSpace();
    toolbar->AddButton(title, std::move(handler));
    return toolbar;
}

// Changes the representation, not the instant: 14:00 local time at two hours ahead of UTC becomes
// 12:00 UTC, and ToDateTime turns it back.
QDateTime DateAttachmentHelpers::ToNSDate(const QDateTime& dateTime) { return dateTime.toUTC(); }

QDateTime DateAttachmentHelpers::ToDateTime(const QDateTime& platformDate) { return platformDate.toLocalTime(); }

QWidget*
DateAttachmentHelpers::CreateAttachmentView(const QString& address, const QString& displayName,
                                            const QString& extension,
                                            std::function<void(QWidget* sender, const QString& address)> onTap) {
    // Has no parent yet; the caller places the tile and owns it. Icon and name are its children
    // and are deleted with it.
    auto* tile = new QPushButton;
    tile->setObjectName(QStringLiteral("AttachmentTile"));
    tile->setFlat(true);
    tile->setStyleSheet(QStringLiteral("#AttachmentTile { border: none; background: transparent; }"));
    tile->setFixedSize(Settings::AttachmentTileWidth, Settings::AttachmentTileHeight);

    const int side = Settings::AttachmentIconSide;
    auto* icon = new Platform::ImageView(FileIconFor(extension), tile);
    icon->setObjectName(QStringLiteral("AttachmentIcon"));
    icon->setGeometry(0, 0, side, side);
    // Lets taps on the icon reach the button beneath; the name label does the same, so the whole
    // tile reacts.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Broken between words over its lines, the last ending in an ellipsis when the name needs more;
    // the whole name in the tile's tooltip.
    auto* name = new Views::ElidedLabel(tile);
    name->setText(displayName);
    name->SetMaximumLines(Settings::AttachmentNameLines);
    name->setObjectName(QStringLiteral("AttachmentName"));
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    tile->setToolTip(displayName);
    const QFont font = UiHelper::FontFace2(Settings::AttachmentNameFontSize);
    name->setFont(font);
    QPalette palette = name->palette();
    QColor text = palette.color(QPalette::WindowText);
    // Only the opacity changes; the colour itself stays the one the label's palette already had.
    text.setAlphaF(Settings::AttachmentNameAlpha);
    palette.setColor(QPalette::WindowText, text);
    name->setPalette(palette);
    // At most two lines, as wide as the icon, resting on the tile's bottom.
    const int height = QFontMetrics(font).lineSpacing() * Settings::AttachmentNameLines;
    // The top edge is counted up from the bottom. With a line spacing of 14, two lines take 28, so
    // in a tile 110 high the label starts at 82, just under the 80-point icon.
    name->setGeometry(0, Settings::AttachmentTileHeight - height, side, height);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Address and handler are captured by value because they are used long after this function
    // returns. The tile is also the context object, so the connection ends with it. An empty
    // handler is skipped, since calling an empty std::function throws.
    QObject::connect(tile, &QPushButton::clicked, tile, [tile, address, onTap] {
        if (onTap) onTap(tile, address);
    });
    return tile;
}

// Checks PDF first, then pictures, then documents, and the first match wins. An extension in none
// of the lists gives a null image; the tile is still built, with its name and tap intact.
Platform::Image DateAttachmentHelpers::FileIconFor(const QString& extension) {
    if (extension == QLatin1String(Settings::PdfExtension))
        return ImageResources::Named(QString::fromUtf8(Settings::PdfIconName));
    for (const char* picture : Settings::PictureExtensions)
        if (extension == QLatin1String(picture))
            return ImageResources::Named(QString::fromUtf8(Settings::PictureIconName));
    for (const char* document : Settings::DocumentExtensions)
        if (extension == QLatin1String(document))
            return ImageResources::Named(QString::fromUtf8(Settings::DocumentIconName));
    return {};
}

} // namespace Jobvane::iOS::Helpers

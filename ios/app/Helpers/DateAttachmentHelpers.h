#pragma once
// A keyboard toolbar variant, conversions between the platform's date and the app's date-time, and
// the tiles of a directory entry's attachments.
#include "platform/Image.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QWidget;

namespace Jobvane::Platform {
class Toolbar;
}

namespace Jobvane::iOS::Helpers {

class DateAttachmentHelpers {
public:
    DateAttachmentHelpers() = delete;

    // A bar as wide as the host, 44 high: a flexible space and one button with the title that runs
    // the handler. The second argument has no effect; the bar does nothing with any text field.
    static Platform::Toolbar* CreateDoneToolbar(const QString& title, QObject* unused, QWidget* hostView,
                                                std::function<void()> handler);

    // The platform's date is an instant (UTC). A date-time in local time (the default of a date-time
    // made from a date and a time) is taken as local.
    static QDateTime ToNSDate(const QDateTime& dateTime);
    // The instant as a local date-time.
    static QDateTime ToDateTime(const QDateTime& platformDate);

    // A tappable 90 x 110 tile: the file-type icon (80 square) at the top left, the display name
    // below it; a tap hands the tile and the address to the handler.
    static QWidget* CreateAttachmentView(const QString& address, const QString& displayName, const QString& extension,
                                         std::function<void(QWidget* sender, const QString& address)> onTap);

    // The icon for a file extension (dot included, exact letter case), or a null image.
    static Platform::Image FileIconFor(const QString& extension);
};

} // namespace Jobvane::iOS::Helpers

/*
 * Checks an address against the caller's schemes and passes it to one process-wide opener, held in
 * Current() and swapped by Install. Open refuses an address before it looks at the opener.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace Jobvane::Platform {

namespace {
std::shared_ptr<UrlOpener>& Current() {
    static std::shared_ptr<UrlOpener> current;
    return current;
}
} // namespace

bool UrlOpener::IsAllowed(const QUrl& url, const QStringList& allowedSchemes) {
    // An address without a scheme is relative, so example.org fails here. With tel allowed,
    // tel:5550100 passes without a host; only http and https need one.
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme().toLower();
    if (!allowedSchemes.contains(scheme, Qt::CaseInsensitive)) return false;
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.host().isEmpty()) return false;
    return true;
}

bool UrlOpener::Open(const QUrl& url, const QStringList& allowedSchemes) {
    if (!IsAllowed(url, allowedSchemes)) return false;
    // Held for the call, so an opener replaced from inside it stays alive until it returns.
    const std::shared_ptr<UrlOpener> opener = Current();
    return opener && opener->OpenUrl(url);
}

std::shared_ptr<UrlOpener> UrlOpener::Install(std::shared_ptr<UrlOpener> opener) {
    std::swap(Current(), opener);
    return opener;
}

std::shared_ptr<UrlOpener> UrlOpener::Installed() { return Current(); }

bool SystemUrlOpener::OpenUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

} // namespace Jobvane::Platform

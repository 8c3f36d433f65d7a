#pragma once
// Hands an address to the system (the browser, the phone app, the mail app). Screens call
// UrlOpener::Open with the schemes they mean to open; anything else is refused and nothing
// happens. The app installs the system opener at start-up; tests install a recording one, so no
// test ever starts a browser. Without an opener installed nothing is opened.
#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace Jobvane::Platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Opens the address through the installed opener when it is a valid address whose scheme is
    // one of `allowedSchemes` (compared without case) and, for web addresses, names a host. False,
    // with nothing opened, otherwise or when the opener could not open it.
    static bool Open(const QUrl& url, const QStringList& allowedSchemes);
    static bool IsAllowed(const QUrl& url, const QStringList& allowedSchemes);

    // The opener Open uses from now on; returns the one it replaces (null: none).
    static std::shared_ptr<UrlOpener> Install(std::shared_ptr<UrlOpener> opener);
    static std::shared_ptr<UrlOpener> Installed();

protected:
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// The desktop's handler for the address (QDesktopServices).
class SystemUrlOpener : public UrlOpener {
protected:
    bool OpenUrl(const QUrl& url) override;
};

// Keeps the addresses it was given and opens nothing; what it answers is settable.
class RecordingUrlOpener : public UrlOpener {
public:
    QList<QUrl> Opened;
    bool Answer = true;

protected:
    bool OpenUrl(const QUrl& url) override {
        Opened.append(url);
        return Answer;
    }
};

// Installs an opener for the length of a scope (a test) and puts the earlier one back.
class ScopedUrlOpener {
public:
    explicit ScopedUrlOpener(std::shared_ptr<UrlOpener> opener) : Previous_(UrlOpener::Install(std::move(opener))) {}
    ~ScopedUrlOpener() { UrlOpener::Install(std::move(Previous_)); }
    ScopedUrlOpener(const ScopedUrlOpener&) = delete;
    ScopedUrlOpener& operator=(const ScopedUrlOpener&) = delete;

private:
    std::shared_ptr<UrlOpener> Previous_;
};

} // namespace Jobvane::Platform

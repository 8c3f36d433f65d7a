#pragma once
// Loads images from web addresses for image views: a download queue with a bound on parallel
// downloads, one download per address however many ask for it, a memory cache and a disk cache of
// the downloaded bytes. Image hosts get plain requests: no authorization header, no cookies, no
// cached credentials, whatever the session holds.
#include "platform/Image.h"

#include <QCache>
#include <QFlags>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace Jobvane::Platform {

class ImageView;
class RemoteImageDownload;

class RemoteImageLoader : public QObject {
    Q_OBJECT
public:
    enum Option {
        NoOptions = 0,
        // Skip both caches and download again (the result still fills them).
        RefreshCached = 1 << 3,
        // Hand the image to the completion only; the image view keeps its placeholder.
        AvoidAutoSetImage = 1 << 10,
    };
    Q_DECLARE_FLAGS(Options, Option)

    struct Result {
        Image LoadedImage; // null when loading failed
        QString Error;     // empty on success
        bool FromCache = false;
    };

    // Told the image (null on failure), the reason of a failure and the address asked for.
    using Completion = std::function<void(const Image& image, const QString& error, const QUrl& url)>;

    // The disk cache lives in the given folder (created when first written).
    explicit RemoteImageLoader(QString diskCacheFolder, QObject* parent = nullptr);
    ~RemoteImageLoader() override;

    // The app's loader, with its disk cache in the app's cache folder.
    static RemoteImageLoader* Shared();

    // Only absolute http and https addresses are loaded.
    static bool IsLoadable(const QUrl& url);

    QCoro::Task<Result> LoadAsync(QUrl url, Options options = NoOptions);

    // Shows the placeholder in the view at once, then loads the address; unless AvoidAutoSetImage is
    // given the loaded image replaces the placeholder. The completion runs after that, unless the
    // view went away or was given another address in the meantime.
    void SetImage(ImageView* view, QUrl url, Image placeholder = {}, Options options = NoOptions,
                  Completion completed = {});
    // The view's pending load ends without touching the view or calling its completion.
    static void CancelCurrentLoad(ImageView* view);

    Image MemoryCachedImage(const QUrl& url) const;
    bool IsOnDisk(const QUrl& url) const;
    QString DiskCacheFolder() const { return DiskFolder_; }
    void ClearMemoryCache();
    void ClearDiskCache();

    int ActiveDownloads() const { return Active_; }
    int QueuedDownloads() const { return static_cast<int>(Queue_.size()); }

    void SetMaxConcurrentDownloads(int count);
    void SetTimeout(std::chrono::milliseconds timeout) { Timeout_ = timeout; }
    void SetMaxDownloadBytes(qint64 bytes) { MaxBytes_ = bytes; }
    void SetMemoryCacheBytes(qint64 bytes);
    void SetDiskCacheBytes(qint64 bytes) { DiskBytes_ = bytes; }

private:
    static QString KeyFor(const QUrl& url);
    QString DiskPathFor(const QString& key) const;
    Image ReadFromDisk(const QString& key);
    void WriteToDisk(const QString& key, const QByteArray& data);
    void TrimDisk();
    void RememberInMemory(const QString& key, const Image& image);
    void PumpQueue();
    QCoro::Task<> RunDownload(std::shared_ptr<RemoteImageDownload> download);
    QCoro::Task<> FillView(QPointer<ImageView> view, quint64 ticket, QUrl url, Options options, Completion completed);

    QString DiskFolder_;
    QNetworkAccessManager* Network_;
    QCache<QString, Image> Memory_;
    QHash<QString, std::shared_ptr<RemoteImageDownload>> InFlight_;
    std::deque<std::shared_ptr<RemoteImageDownload>> Queue_;
    QHash<RemoteImageDownload*, QPointer<QNetworkReply>> Replies_;
    int Active_ = 0;
    int MaxConcurrent_;
    std::chrono::milliseconds Timeout_;
    qint64 MaxBytes_;
    qint64 DiskBytes_;
    bool Destroying_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RemoteImageLoader::Options)

} // namespace Jobvane::Platform

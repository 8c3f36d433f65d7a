/*
 * Fetches images over HTTP and hands them out through a memory cache and a disk cache. A request
 * looks in memory, then on disk, then joins a running download of the same address or queues a new
 * one. The number of running downloads is limited, and one that ends makes room for the next.
 * Received bytes are stored only if they decode to an image. Callers wait in coroutines on a
 * shared download object, which holds its outcome before it signals. A view carries the ticket of
 * its latest request, so an older load that ends late is ignored.
 */
#include "platform/RemoteImageLoader.h"

#include "platform/ImageCodec.h"
#include "platform/ImageView.h"
#include "platform/PlatformSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QVariant>
#include <qcoro/qcorosignal.h>

#include <algorithm>

namespace Jobvane::Platform {

// One download of one address, shared by everyone who asked for that address while it ran.
class RemoteImageDownload : public QObject {
    Q_OBJECT
public:
    RemoteImageDownload(QString key, QUrl url) : Key(std::move(key)), Url(std::move(url)) {}
    QString Key;
    QUrl Url;
    RemoteImageLoader::Result Outcome;
    bool Done = false;

    // The outcome and the flag are set before the signal, because a waiter may resume inside the
    // emit and read them at once. A caller that comes later sees Done and does not wait for a
    // signal already sent.
    void Finish(RemoteImageLoader::Result outcome) {
        Outcome = std::move(outcome);
        Done = true;
        emit Finished();
    }

signals:
    void Finished();
};

// Tells when a reply ended either way: it finished, or it was deleted unfinished with the
// transport that owned it (the loader went away while the request had not started), which never
// says finished. A download that waited only for the finish would then wait for ever.
class ReplyEnd : public QObject {
    Q_OBJECT
public:
    explicit ReplyEnd(QNetworkReply* reply) {
        connect(reply, &QNetworkReply::finished, this, &ReplyEnd::Ended);
        // Queued: the download goes on after the deletion, not inside it.
        connect(reply, &QObject::destroyed, this, &ReplyEnd::Ended, Qt::QueuedConnection);
    }

signals:
    void Ended();
};

namespace {

constexpr const char* TicketProperty = "jobvaneRemoteImageTicket";

// Tickets start at 1, so the 0 read from a view that never had one matches no load.
quint64 NextTicket() {
    static quint64 ticket = 0;
    return ++ticket;
}

// Image hosts are told nothing about the session: no cookies are kept or sent.
class NoCookieJar : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

// Cost in units of 1024 bytes, the same unit as the cache limit: a bitmap of 40000 bytes costs 39.
// The minimum of 1 keeps tiny images from counting as free.
qint64 CostOf(const Image& image) { return std::max<qint64>(1, image.Bitmap().sizeInBytes() / 1024); }

} // namespace

RemoteImageLoader::RemoteImageLoader(QString diskCacheFolder, QObject* parent)
    : QObject(parent), DiskFolder_(std::move(diskCacheFolder)), Network_(new QNetworkAccessManager(this)),
      MaxConcurrent_(Settings::RemoteImageMaxConcurrentDownloads), Timeout_(Settings::RemoteImageTimeout),
      MaxBytes_(Settings::RemoteImageMaxBytes), DiskBytes_(Settings::RemoteImageDiskCacheBytes) {
    Network_->setCookieJar(new NoCookieJar(Network_));
    // RunDownload owns each reply and deletes it itself; a second owner would delete it twice.
    Network_->setAutoDeleteReplies(false);
    Network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    Memory_.setMaxCost(Settings::RemoteImageMemoryCacheBytes / 1024);
}

RemoteImageLoader::~RemoteImageLoader() {
    // Whoever waits for a running download hears that it ended; nothing is written any more.
    Destroying_ = true;
    // Queued downloads will not start now, but they are in InFlight_ too, so the last loop tells
    // their waiters as well.
    Queue_.clear();
    // Works on a copy, since an abort can resume a download at once, and that download removes its
    // own entry from Replies_.
    const auto replies = Replies_.values();
    for (const auto& reply : replies)
        if (reply) reply->abort();
    for (const auto& download : InFlight_)
        if (!download->Done) download->Finish({{}, QString::fromUtf8(Settings::RemoteImageCancelledMessage)});
}

RemoteImageLoader* RemoteImageLoader::Shared() {
    // The application object owns the loader. The pointer turns null when the loader is deleted,
    // and the next call then makes a new one.
    static QPointer<RemoteImageLoader> shared;
    if (!shared) {
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                   .filePath(QString::fromUtf8(Settings::RemoteImageCacheFolderName));
        shared = new RemoteImageLoader(folder, QCoreApplication::instance());
    }
    return shared;
}

bool RemoteImageLoader::IsLoadable(const QUrl& url) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The fragment is not sent to a server, so a.png#top and a.png share one download and one cache
// entry.
QString RemoteImageLoader::KeyFor(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

QString RemoteImageLoader::DiskPathFor(const QString& key) const {
    // The file name is a digest of the address, so no part of an address reaches the file system.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(DiskFolder_).filePath(QString::fromLatin1(digest));
}

void RemoteImageLoader::SetMaxConcurrentDownloads(int count) {
    // With a limit of 0 the queue would never move. A lower limit does not stop downloads already
    // running; it only holds back new ones.
    MaxConcurrent_ = std::max(1, count);
    PumpQueue();
}

// Anything below 1024 bytes becomes a limit of 0, and since each image costs at least 1, nothing
// is then kept.
void RemoteImageLoader::SetMemoryCacheBytes(qint64 bytes) { Memory_.setMaxCost(std::max<qint64>(0, bytes / 1024)); }

Image RemoteImageLoader::MemoryCachedImage(const QUrl& url) const {
    const Image* cached = Memory_.object(KeyFor(url));
    // Returned by value, because the cache may delete its own object at the next insert.
    return cached ? *cached : Image();
}

// Looks only for the file; ReadFromDisk can still reject it as too old or damaged.
bool RemoteImageLoader::IsOnDisk(const QUrl& url) const { return QFileInfo::exists(DiskPathFor(KeyFor(url))); }

void RemoteImageLoader::ClearMemoryCache() { Memory_.clear(); }

void RemoteImageLoader::ClearDiskCache() {
    QDir folder(DiskFolder_);
    if (!folder.exists()) return;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files))
        QFile::remove(entry.absoluteFilePath());
}

void RemoteImageLoader::RememberInMemory(const QString& key, const Image& image) {
    // The cache owns the new object and deletes it when it is replaced, pushed out, or too costly
    // to be kept at all.
    Memory_.insert(key, new Image(image), CostOf(image));
}

Image RemoteImageLoader::ReadFromDisk(const QString& key) {
    const QString path = DiskPathFor(key);
    const QFileInfo info(path);
    if (!info.exists()) return {};
    // Age counts from when the entry was written; reading it does not make it younger.
    const auto age = std::chrono::seconds(info.lastModified().secsTo(QDateTime::currentDateTime()));
    if (age > Settings::RemoteImageDiskCacheMaxAge) {
        QFile::remove(path);
        return {};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    file.close();
    Image image = ImageCodec::Decode(data);
    if (image.IsNull()) QFile::remove(path); // a damaged entry is fetched again
    return image;
}

void RemoteImageLoader::WriteToDisk(const QString& key, const QByteArray& data) {
    if (DiskFolder_.isEmpty() || !QDir().mkpath(DiskFolder_)) return;
    // The data goes to a temporary file that takes the final name only on commit, so a failed
    // write leaves an earlier entry as it was.
    QSaveFile file(DiskPathFor(key));
    if (!file.open(QIODevice::WriteOnly)) return;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return;
    }
    if (file.commit()) TrimDisk();
}

void RemoteImageLoader::TrimDisk() {
    QDir folder(DiskFolder_);
    QFileInfoList entries = folder.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed); // oldest first
    qint64 total = 0;
    for (const QFileInfo& entry : entries)
        total += entry.size();
    // Trimming goes down to three quarters of the limit, so that not every later write has to trim
    // again. With a limit of 1000 and eleven files of 100, the target is 750 and the four oldest
    // go, leaving 700.
    const qint64 target = DiskBytes_ / 4 * 3;
    if (total <= DiskBytes_) return;
    for (const QFileInfo& entry : entries) {
        if (total <= target) break;
        if (QFile::remove(entry.absoluteFilePath())) total -= entry.size();
    }
}

QCoro::Task<RemoteImageLoader::Result> RemoteImageLoader::LoadAsync(QUrl url, Options options) {
    if (!IsLoadable(url)) co_return Result{{}, QString::fromUtf8(Settings::RemoteImageBadAddressMessage)};
    const QString key = KeyFor(url);
    // A refresh skips both caches but still joins a download of the same address that is already
    // under way.
    if (!(options & RefreshCached)) {
        if (const Image* cached = Memory_.object(key)) co_return Result{*cached, {}, true};
        Image fromDisk = ReadFromDisk(key);
        if (!fromDisk.IsNull()) {
            RememberInMemory(key, fromDisk);
            co_return Result{std::move(fromDisk), {}, true};
        }
    }
    std::shared_ptr<RemoteImageDownload> download = InFlight_.value(key);
    if (!download) {
        download = std::make_shared<RemoteImageDownload>(key, url);
        // Registered before the queue is pumped: a download that ends inside that call removes its
        // entry, and inserting it afterwards would leave a finished one behind.
        InFlight_.insert(key, download);
        Queue_.push_back(download);
        PumpQueue();
    }
    // The download may have ended inside PumpQueue already; waiting for its signal then would
    // never end. From here on only the download object is used, so a waiter can resume while the
    // loader is being destroyed.
    if (!download->Done) co_await qCoro(download.get(), &RemoteImageDownload::Finished);
    // A copy: QCoro's task moves from an lvalue handed to co_return, and other callers share this outcome.
    Result outcome = download->Outcome;
    co_return outcome;
}

void RemoteImageLoader::PumpQueue() {
    while (!Destroying_ && Active_ < MaxConcurrent_ && !Queue_.empty()) {
        auto next = Queue_.front();
        Queue_.pop_front();
        // Counted before the start, since the download may end within the call and take its count
        // off again.
        ++Active_;
        RunDownload(std::move(next)); // runs on; it reports through the download object
    }
}

QCoro::Task<> RemoteImageLoader::RunDownload(std::shared_ptr<RemoteImageDownload> download) {
    Result outcome;
    QByteArray data;
    try {
        QNetworkRequest request(download->Url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        // Caching is done by this class alone, so the network layer neither answers from a cache
        // nor fills one.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setMaximumRedirectsAllowed(Settings::RemoteImageMaxRedirects);
        request.setRawHeader("Accept", Settings::RemoteImageAcceptHeader);

        // Deleted later: the reply may be finishing inside a call of its own (an abort).
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(Network_->get(request),
                                                                       [](QNetworkReply* r) { r->deleteLater(); });
        // Lets the destructor find and abort the reply while the download waits.
        Replies_.insert(download.get(), reply.get());
        QString failure;
        auto abortWith = [&failure, r = reply.get()](const char* message) {
            // The first reason wins, and it is noted before the abort because the abort can resume
            // the waiting download at once, which then reads it.
            if (failure.isEmpty()) failure = QString::fromUtf8(message);
            r->abort();
        };
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, reply.get(), [&] { abortWith(Settings::RemoteImageTimedOutMessage); });
        timer.start(Timeout_);
        const qint64 limit = MaxBytes_;
        connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&, limit](qint64 received, qint64 total) {
            // The total is -1 when the server gives no length; the received count then enforces
            // the limit.
            if (received > limit || total > limit) abortWith(Settings::RemoteImageTooLargeMessage);
        });
        const QPointer<QNetworkReply> alive(reply.get());
        // A reply that has already finished does not signal again, so it must not be waited for.
        if (!reply->isFinished()) {
            const ReplyEnd end(reply.get());
            co_await qCoro(&end, &ReplyEnd::Ended);
        }
        if (!alive) {
            // Deleted with the transport: the loader is gone (its waiters were told), and so is
            // everything of it this download could touch.
            (void)reply.release();
            co_return;
        }
        timer.stop();
        Replies_.remove(download.get());

        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The order matters: after an abort the reply reports only a cancelled operation, so the
        // reason noted here is asked first. A status of 0 means no HTTP answer came, and the
        // reply's own error text is used; a 404 gives the status message with its number.
        if (Destroying_) {
            outcome.Error = QString::fromUtf8(Settings::RemoteImageCancelledMessage);
        } else if (!failure.isEmpty()) {
            outcome.Error = failure;
        } else if (status < 200 || status > 299) {
            outcome.Error =
                status ? QString::fromUtf8(Settings::RemoteImageStatusMessage).arg(status) : reply->errorString();
        } else if (reply->error() != QNetworkReply::NoError) {
            outcome.Error = reply->errorString();
        } else {
            data = reply->readAll();
            if (data.size() > limit) outcome.Error = QString::fromUtf8(Settings::RemoteImageTooLargeMessage);
        }
    } catch (const std::exception& e) {
        outcome.Error = QString::fromUtf8(e.what());
    } catch (...) {
        outcome.Error = QString::fromUtf8(Settings::RemoteImageCancelledMessage);
    }

    if (Destroying_) {
        // The destructor tells the waiters; the loader's state is no longer to be touched.
        co_return;
    }
    if (outcome.Error.isEmpty()) {
        QString error;
        outcome.LoadedImage = ImageCodec::Decode(data, &error);
        if (outcome.LoadedImage.IsNull()) {
            outcome.Error = error;
        } else {
            RememberInMemory(download->Key, outcome.LoadedImage);
            WriteToDisk(download->Key, data);
        }
    }
    // The slot and the entry are released before the waiters hear of it, as one of them may ask
    // for the same address again right away and must get a new download, not this finished one.
    --Active_;
    InFlight_.remove(download->Key);
    download->Finish(std::move(outcome));
    PumpQueue();
}

void RemoteImageLoader::SetImage(ImageView* view, QUrl url, Image placeholder, Options options, Completion completed) {
    QPointer<ImageView> target(view);
    const quint64 ticket = NextTicket();
    if (view) {
        // Stamping the view makes every earlier load for it stale. Without a view the load still
        // runs and reports to the completion.
        view->setProperty(TicketProperty, QVariant::fromValue(ticket));
        view->SetImage(std::move(placeholder));
    }
    FillView(target, ticket, std::move(url), options, std::move(completed));
}

void RemoteImageLoader::CancelCurrentLoad(ImageView* view) {
    // Only the link to the view is cut: the download goes on and still fills the caches, but
    // neither the view nor the completion hears of it.
    if (view) view->setProperty(TicketProperty, QVariant::fromValue(NextTicket()));
}

QCoro::Task<> RemoteImageLoader::FillView(QPointer<ImageView> view, quint64 ticket, QUrl url, Options options,
                                          Completion completed) {
    // Tells a load that never had a view, whose completion still runs, from one whose view was
    // deleted meanwhile, which ends silently.
    const bool hadView = !view.isNull();
    const Result result = co_await LoadAsync(url, options);
    if (hadView && (!view || view->property(TicketProperty).value<quint64>() != ticket)) co_return;
    if (view && !result.LoadedImage.IsNull() && !(options & AvoidAutoSetImage)) view->SetImage(result.LoadedImage);
    if (!completed) co_return;
    // SetImage does not wait for this task, so an exception from the completion has no caller to
    // reach and is logged here.
    try {
        completed(result.LoadedImage, result.Error, url);
    } catch (const std::exception& e) {
        qWarning("Image load completion failed: %s", e.what());
    } catch (...) {
        qWarning("Image load completion failed");
    }
}

} // namespace Jobvane::Platform

#include "RemoteImageLoader.moc"

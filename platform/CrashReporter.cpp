/*
 * Records how the process died and posts the record at a later start. Start prepares the message,
 * its buffers and the file paths, and only then installs the handlers that read them. A fatal
 * signal or an uncaught exception fills in the remaining fields, and WriteReport packs them into a
 * partial file that is renamed when complete. The next Start looks for finished reports in the
 * folder, posts them and removes those the endpoint accepts. Usage events are separate: lines
 * appended to a file in the same folder.
 */
#include "platform/CrashReporter.h"

#include "core/BuildConfig.h"
#include "core/api/ApiClientFactory.h"
#include "platform/PlatformSettings.h"
#include "platform/crash_report.pb-c.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QSysInfo>
#include <QUrl>
#include <QtDebug>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace Jobvane::Platform {
namespace {

namespace S = Settings;
using Report = Jobvane__Platform__CrashReport;

// InstallHandlers and RemoveHandlers match PreviousActions to this array by position.
constexpr int FatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int FatalSignalCount = static_cast<int>(std::size(FatalSignals));

// Everything the dying process touches is prepared at start, so writing a report allocates
// nothing and calls only what is safe inside a signal handler.
struct CrashState {
    Report Message;
    char AppKey[S::CrashReportKeyCapacity];
    char AppVersion[S::CrashReportVersionCapacity];
    char OperatingSystem[S::CrashReportSystemCapacity];
    char ExceptionType[S::CrashReportExceptionTypeCapacity];
    void* RawFrames[S::CrashReportMaxFrames];
    uint64_t Frames[S::CrashReportMaxFrames];
    uint8_t Packed[S::CrashReportMaxBytes];
    char PartialPath[PATH_MAX];
    char FinalPath[PATH_MAX];
};

// Static storage, so it exists without being allocated. The message's pointers lead into these
// buffers, which must therefore stay in place.
CrashState g_Crash;
alignas(16) char g_SignalStack[S::CrashSignalStackBytes];

// Set by the first thread that starts writing a report; any other thread that fails meanwhile
// waits for that report to end the process.
std::atomic<bool> g_Writing{false};
// An atomic built on a lock could hang the handler if the interrupted thread were holding that
// lock.
static_assert(std::atomic<bool>::is_always_lock_free);

// What Start and Stop need to undo or report. The handlers use only g_Crash and g_Writing, never
// this, since it holds a QString and is created on first use.
struct ClientState {
    bool Started = false;
    bool HandlersInstalled = false;
    bool OwnSignalStack = false;
    bool UsageEnabled = false;
    QString UsageFile;
    struct sigaction PreviousActions[FatalSignalCount] = {};
    std::terminate_handler PreviousTerminate = nullptr;
    int Uploads = 0;
};

ClientState& State() {
    static ClientState state;
    return state;
}

// ---- Inside the dying process: async-signal-safe only ------------------------------------------

// Copies at most capacity - 1 bytes and never splits a UTF-8 sequence.
void CopyText(char* target, size_t capacity, const char* text) {
    // The capacity must be at least 1, for the closing zero. With capacity 4 the bytes 61 62 C3 A9
    // stop at length 3; the byte there, A9, continues a sequence, so the length drops to 2 and
    // "ab" is copied without half a character.
    size_t length = 0;
    while (text[length] != '\0' && length + 1 < capacity)
        ++length;
    if (text[length] != '\0')
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    for (size_t i = 0; i < length; ++i)
        target[i] = text[i];
    target[length] = '\0';
}

// The names are literals that live as long as the process, so the message can point at them
// without a copy.
const char* SignalName(int signalNumber) {
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "";
    }
}

// A failure inside the handler itself, or a second one, then ends the process the ordinary way.
void RestoreDefaultActions() {
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int signalNumber : FatalSignals)
        sigaction(signalNumber, &action, nullptr);
}

// pause returns after a signal has been handled, hence the loop. The thread stays here until the
// reporting one ends the process.
[[noreturn]] void WaitForTheReportingThread() {
    for (;;)
        pause();
}

bool WriteAll(int fd, const uint8_t* data, size_t length) {
    while (length > 0) {
        // write may take fewer bytes than it was given, so the loop goes on with the rest. An
        // interrupted call is tried again; any other error gives up.
        const ssize_t written = write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

void WriteReport() {
    Report& message = g_Crash.Message;
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    // Whole seconds and nanoseconds become milliseconds: 2 s and 345,678,901 ns give 2345.
    message.crashed_at_unix_ms = static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;

    const int depth = backtrace(g_Crash.RawFrames, S::CrashReportMaxFrames);
    for (int i = 0; i < depth; ++i)
        g_Crash.Frames[i] = reinterpret_cast<uintptr_t>(g_Crash.RawFrames[i]);
    message.n_frames = depth > 0 ? static_cast<size_t>(depth) : 0;
    // When the report is too big for the buffer, the frames are given up first, as the other
    // fields still tell what happened. If it doesn't fit even then, no file is written, because
    // packing doesn't check the buffer's size.
    if (jobvane__platform__crash_report__get_packed_size(&message) > sizeof g_Crash.Packed) message.n_frames = 0;
    if (jobvane__platform__crash_report__get_packed_size(&message) > sizeof g_Crash.Packed) return;
    const size_t length = jobvane__platform__crash_report__pack(&message, g_Crash.Packed);

    // Mode 0600 lets only the user's own account read the report.
    const int fd = open(g_Crash.PartialPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    bool written = WriteAll(fd, g_Crash.Packed, length);
    // The call stands before the && so that it runs even after a failed write; the same goes for
    // close, which must happen in any case. Syncing before the rename keeps a finished name from
    // standing for data that never reached the disk.
    written = fsync(fd) == 0 && written;
    written = close(fd) == 0 && written;
    // Both paths are in the same folder, so the rename happens in one step and a reader of
    // finished reports never meets half of one. After a failure the partial file is removed.
    if (written)
        rename(g_Crash.PartialPath, g_Crash.FinalPath);
    else
        unlink(g_Crash.PartialPath);
}

void OnFatalSignal(int signalNumber, siginfo_t* info, void*) {
    // Comes first, so that a fault while writing the report ends the process instead of entering
    // this handler again.
    RestoreDefaultActions();
    // exchange returns the old value: the first thread gets false and goes on, a later one gets
    // true and waits, so two threads never fill the one message at once.
    if (g_Writing.exchange(true)) WaitForTheReportingThread();
    Report& message = g_Crash.Message;
    message.kind = JOBVANE__PLATFORM__CRASH_REPORT__KIND__FATAL_SIGNAL;
    message.signal_number = signalNumber;
    message.signal_name = const_cast<char*>(SignalName(signalNumber));
    message.signal_code = info ? info->si_code : 0;
    message.fault_address = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    WriteReport();
    // The signal is blocked while its handler runs; it ends the process with the default action
    // as soon as the handler returns.
    raise(signalNumber);
}

[[noreturn]] void OnTerminate() {
    // With the default actions back, the abort at the end doesn't reach OnFatalSignal, which would
    // otherwise treat this failure as a signal as well.
    RestoreDefaultActions();
    if (g_Writing.exchange(true)) WaitForTheReportingThread();
    Report& message = g_Crash.Message;
    message.kind = JOBVANE__PLATFORM__CRASH_REPORT__KIND__UNCAUGHT_EXCEPTION;
    // Only the type: an exception's message may quote anything, secrets included.
    const std::type_info* type = abi::__cxa_current_exception_type();
    // The type is null when terminate was called with no exception in flight; the report then
    // carries an empty text. The name is written in its mangled form, as demangling would
    // allocate.
    CopyText(g_Crash.ExceptionType, sizeof g_Crash.ExceptionType, type ? type->name() : "");
    WriteReport();
    std::abort();
}

// ---- At start -------------------------------------------------------------------------------

void CopyText(char* target, size_t capacity, const QString& text) {
    // The temporary UTF-8 bytes live until the call ends, which is long enough. The conversion
    // allocates, so this overload is for use at start only.
    CopyText(target, capacity, text.toUtf8().constData());
}

// The image is loaded at an address that can differ from run to run, so frames mean something only
// relative to it: a frame at 0x1234 in an image based at 0x1000 is offset 0x234. Gives 0 when the
// image can't be found.
uint64_t ImageBase() {
    Dl_info info = {};
    if (dladdr(reinterpret_cast<void*>(&ImageBase), &info) == 0) return 0;
    return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

QString OperatingSystem() {
    return QStringLiteral("%1 (%2 %3, %4)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
             QSysInfo::currentCpuArchitecture());
}

// Fills g_Crash with what can be known before a crash. On false the paths are not usable, and
// Start then installs no handlers.
bool PrepareReport(const QString& folder, const QString& appKey, const QString& appVersion) {
    const qint64 startedAt = QDateTime::currentMSecsSinceEpoch();
    const qint64 processId = QCoreApplication::applicationPid();
    // Start time and process id together keep launches apart: a start at 1700000000000 in process
    // 42 puts 1700000000000-42 between prefix and suffix.
    const QString fileName = QStringLiteral("%1%2-%3%4")
                                 .arg(QString::fromUtf8(S::CrashReportFilePrefix))
                                 .arg(startedAt)
                                 .arg(processId)
                                 .arg(QString::fromUtf8(S::CrashReportFileSuffix));
    const QByteArray finalPath = QFile::encodeName(QDir(folder).absoluteFilePath(fileName));
    const QByteArray partialPath = finalPath + S::CrashReportPartialSuffix;
    // The closing zero needs a byte too, hence >=. The partial path is the final one with a suffix
    // added, so checking it covers both; a path cut short would name another file.
    if (partialPath.size() >= PATH_MAX) {
        qWarning() << "Crash reports are off: the data folder's path is too long:" << folder;
        return false;
    }
    CopyText(g_Crash.FinalPath, sizeof g_Crash.FinalPath, finalPath.constData());
    CopyText(g_Crash.PartialPath, sizeof g_Crash.PartialPath, partialPath.constData());

    CopyText(g_Crash.AppKey, sizeof g_Crash.AppKey, appKey);
    CopyText(g_Crash.AppVersion, sizeof g_Crash.AppVersion, appVersion);
    CopyText(g_Crash.OperatingSystem, sizeof g_Crash.OperatingSystem, OperatingSystem());
    g_Crash.ExceptionType[0] = '\0';

    Report& message = g_Crash.Message;
    // Resets the whole message, so it has to come before the fields are set.
    jobvane__platform__crash_report__init(&message);
    message.format_version = S::CrashReportFormatVersion;
    message.app_key = g_Crash.AppKey;
    message.app_version = g_Crash.AppVersion;
    message.operating_system = g_Crash.OperatingSystem;
    message.process_id = static_cast<uint64_t>(processId);
    message.started_at_unix_ms = startedAt;
    // The message keeps the pointer, not the text, so what OnTerminate later copies into this
    // buffer is in the report without setting the field again.
    message.exception_type = g_Crash.ExceptionType;
    message.image_base = ImageBase();
    message.frames = g_Crash.Frames;
    message.n_frames = 0;

    // The first call of backtrace may load the unwinder, which allocates: do it now.
    backtrace(g_Crash.RawFrames, S::CrashReportMaxFrames);
    return true;
}

void InstallHandlers(ClientState& state) {
    // Clears the mark for this installation; left set, it would make the first failing thread wait
    // instead of writing.
    g_Writing = false;
    // A stack of its own lets the handler run when the main thread's stack has overflowed.
    stack_t current = {};
    // Only when the thread has no alternate stack yet, so one set up by someone else stays in use.
    // sigaltstack acts on the calling thread alone, so Start belongs on the main thread.
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t stack = {};
        stack.ss_sp = g_SignalStack;
        stack.ss_size = sizeof g_SignalStack;
        state.OwnSignalStack = sigaltstack(&stack, nullptr) == 0;
    }
    struct sigaction action = {};
    action.sa_sigaction = &OnFatalSignal;
    // SA_SIGINFO passes the signal's details to the handler, and SA_ONSTACK makes it run on the
    // alternate stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < FatalSignalCount; ++i)
        sigaction(FatalSignals[i], &action, &state.PreviousActions[i]);
    state.PreviousTerminate = std::set_terminate(&OnTerminate);
    state.HandlersInstalled = true;
}

void RemoveHandlers(ClientState& state) {
    // Without an earlier install the saved actions are empty, and restoring them would replace
    // handlers that others had set.
    if (!state.HandlersInstalled) return;
    for (int i = 0; i < FatalSignalCount; ++i)
        sigaction(FatalSignals[i], &state.PreviousActions[i], nullptr);
    std::set_terminate(state.PreviousTerminate);
    // Only a stack that InstallHandlers set up is taken down.
    if (state.OwnSignalStack) {
        stack_t stack = {};
        stack.ss_flags = SS_DISABLE;
        sigaltstack(&stack, nullptr);
        state.OwnSignalStack = false;
    }
    state.HandlersInstalled = false;
}

// The name filter matches whole names, so a partial file, which has one more suffix, is not taken
// for a finished report.
QString ReportPattern() {
    return QString::fromUtf8(S::CrashReportFilePrefix) + QLatin1Char('*') + QString::fromUtf8(S::CrashReportFileSuffix);
}

// A report left half-written by a process that died while writing it can never be completed.
void RemoveStalePartialReports(const QString& folder) {
    // Younger partial files are left alone, since another running process may be writing one. With
    // a maximum age of one hour the cutoff would be 3600 seconds ago.
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(
        std::chrono::duration_cast<std::chrono::seconds>(S::CrashReportPartialMaxAge).count() * -1);
    const QStringList pattern{ReportPattern() + QString::fromUtf8(S::CrashReportPartialSuffix)};
    for (const QFileInfo& file : QDir(folder).entryInfoList(pattern, QDir::Files)) {
        if (file.lastModified().toUTC() < cutoff) QFile::remove(file.absoluteFilePath());
    }
}

// The file's bytes when it holds a report of ours.
std::optional<QByteArray> ReadReport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > S::CrashReportMaxBytes) return std::nullopt;
    QByteArray bytes = file.readAll();
    Report* report = jobvane__platform__crash_report__unpack(nullptr, static_cast<size_t>(bytes.size()),
                                                             reinterpret_cast<const uint8_t*>(bytes.constData()));
    if (!report) return std::nullopt;
    // Foreign bytes can happen to unpack, so the version is checked as well: PrepareReport sets
    // it, and 0 means the field was absent. It is read before the message is freed.
    const bool ours = report->format_version != 0;
    jobvane__platform__crash_report__free_unpacked(report, nullptr);
    if (!ours) return std::nullopt;
    return bytes;
}

// Posts each pending report; a report goes only when the endpoint has taken it.
QCoro::Task<> UploadPendingReportsAsync(QString folder, QUrl endpoint, QByteArray appKey) {
    // The parameters are taken by value because the coroutine outlives the call that started it;
    // references would dangle after the first wait.
    ++State().Uploads;
    // The destructor takes the count down on each way out, early return and exception included, so
    // IsUploading can't stay true.
    struct Finished {
        ~Finished() { --State().Uploads; }
    } finished;
    try {
        const QFileInfoList reports =
            QDir(folder).entryInfoList(QStringList{ReportPattern()}, QDir::Files, QDir::Time | QDir::Reversed);
        if (reports.isEmpty()) co_return;
        const Core::OwnTransport manager;
        // A redirect is not an acceptance; the report waits for the next launch.
        manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        // The unique_ptr below owns each reply; deletion by the manager as well would free it
        // twice.
        manager->setAutoDeleteReplies(false);
        for (const QFileInfo& file : reports) {
            const QString path = file.absoluteFilePath();
            const std::optional<QByteArray> body = ReadReport(path);
            // Removed, as it would otherwise be met again at each launch and never be sent.
            if (!body) {
                qWarning() << "Discarding an unreadable crash report:" << path;
                QFile::remove(path);
                continue;
            }
            QNetworkRequest request(endpoint);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(S::CrashReportContentType));
            if (!appKey.isEmpty()) request.setRawHeader(S::CrashReportKeyHeader, appKey);
            request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
            request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
            request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
            request.setTransferTimeout(static_cast<int>(S::CrashReportUploadTimeout.count()));
            std::unique_ptr<QNetworkReply> reply(manager->post(request, *body));
            // A reply that has already finished won't send the signal again, and waiting for it
            // would never end.
            if (!reply->isFinished()) co_await qCoro(reply.get(), &QNetworkReply::finished);
            // Without an HTTP answer, as after a timeout, the attribute is missing and the status
            // is 0. So 204 removes the file, while 302 and 0 keep it.
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status >= 200 && status <= 299) {
                QFile::remove(path);
            } else {
                qWarning() << "A crash report was not uploaded; it stays for the next launch:" << status
                           << reply->errorString();
            }
        }
    } catch (const std::exception& e) {
        qWarning() << "Uploading crash reports failed:" << e.what();
    } catch (...) {
        qWarning() << "Uploading crash reports failed.";
    }
}

// Keeps the usage file small: past its limit, the older half of the events goes.
void TrimUsageEvents(const QString& path) {
    QFile file(path);
    if (file.size() <= S::UsageEventsMaxBytes || !file.open(QIODevice::ReadWrite)) return;
    const QByteArray events = file.readAll();
    // Cuts at a line break, so no event is kept in part. In "aaaa\nbbbb\ncccc\n", 15 bytes, the
    // search starts at 7 and finds the break at 9, leaving "cccc\n". With no break in the second
    // half nothing is kept.
    const qsizetype lineStart = events.indexOf('\n', events.size() / 2);
    const QByteArray kept = lineStart < 0 ? QByteArray() : events.mid(lineStart + 1);
    file.resize(0);
    file.write(kept);
}

} // namespace

// Returns false and changes nothing when already started; Stop has to come before another Start.
// Each module is set up only when its flag is given.
bool CrashReporter::Start(QString appKey, Modules modules, Options options) {
    ClientState& state = State();
    if (state.Started) return false;
    const QString folder = options.DataFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               : options.DataFolder;
    if (!QDir().mkpath(folder)) qWarning() << "The reporting folder could not be created:" << folder;
    // The build's endpoint is used only when the option is unset. An option set to an empty text
    // stays empty and turns uploading off.
    const QString endpoint = options.Endpoint.value_or(QString::fromUtf8(Core::BuildConfig::CrashEndpoint));
    const QString version = options.AppVersion.isEmpty() ? QCoreApplication::applicationVersion() : options.AppVersion;
    state.Started = true;

    if (modules.testFlag(Module::CrashReports)) {
        // The order matters: a handler that ran before the preparation would find no message and
        // no paths. If the preparation fails, reports of earlier runs are still sent.
        if (PrepareReport(folder, appKey, version)) InstallHandlers(state);
        RemoveStalePartialReports(folder);
        if (!endpoint.isEmpty()) {
            // Runs on by itself; the launch does not wait for it.
            auto upload = UploadPendingReportsAsync(folder, QUrl(endpoint), appKey.toUtf8());
        }
    }
    if (modules.testFlag(Module::UsageAnalytics)) {
        // The flag and the path come before the first event, because TrackEvent drops it without
        // them.
        state.UsageEnabled = true;
        state.UsageFile = QDir(folder).absoluteFilePath(QString::fromUtf8(S::UsageEventsFileName));
        TrimUsageEvents(state.UsageFile);
        TrackEvent(QString::fromUtf8(S::UsageAppStartedEvent));
    }
    return true;
}

// Gives the signals and the terminate handler back and stops recording events. An upload under way
// is not cancelled and still counts in IsUploading.
void CrashReporter::Stop() {
    ClientState& state = State();
    RemoveHandlers(state);
    state.UsageEnabled = false;
    state.UsageFile.clear();
    state.Started = false;
}

bool CrashReporter::IsStarted() { return State().Started; }

void CrashReporter::TrackEvent(QString name) {
    const ClientState& state = State();
    // One event a line: line breaks and tabs inside a name would split it.
    name = name.simplified();
    if (!state.UsageEnabled || name.isEmpty()) return;
    QFile file(state.UsageFile);
    // The file is opened for each event and closed on return, so an event doesn't wait in a buffer
    // for a later one. If it can't be opened, the event is dropped.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write(
        (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + QLatin1Char('\t') + name + QLatin1Char('\n'))
            .toUtf8());
}

// Counts uploads still running, including one started before a Stop.
bool CrashReporter::IsUploading() { return State().Uploads > 0; }

} // namespace Jobvane::Platform

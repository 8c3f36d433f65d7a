// The crash and usage reporting client: real crashes of a child process, real uploads to the
// stand-in back-end.
#include "core/api/TokenStore.h"
#include "platform/CrashReporter.h"
#include "platform/PlatformSettings.h"
#include "platform/crash_report.pb-c.h"
#include "tests/support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <stdexcept>
#include <typeinfo>

using namespace Jobvane::Platform;
using namespace Jobvane::Testing;
using Jobvane::Standin::RecordedRequest;
using Jobvane::Standin::Response;
namespace S = Jobvane::Platform::Settings;

namespace {

const QString AppKey = QStringLiteral("test-app-key");
// The child receives this value as its secret, and the upload test uses it as the session token.
// Being distinctive, it can be searched for in a report's raw bytes.
const QString Secret = QStringLiteral("session-secret-7f3a");
constexpr const char* UploadPath = "/crash-reports";

// An unpacked message owns nested allocations, so it has to go back to protobuf-c as a whole. The
// null allocator matches the one passed to unpack in Decode; the two must stay the same.
struct ReportDeleter {
    void operator()(Jobvane__Platform__CrashReport* report) const {
        jobvane__platform__crash_report__free_unpacked(report, nullptr);
    }
};
using DecodedReport = std::unique_ptr<Jobvane__Platform__CrashReport, ReportDeleter>;

// Malformed bytes give a null pointer, so callers assert the result before reading a field.
DecodedReport Decode(const QByteArray& bytes) {
    return DecodedReport(jobvane__platform__crash_report__unpack(nullptr, static_cast<size_t>(bytes.size()),
                                                                 reinterpret_cast<const uint8_t*>(bytes.constData())));
}

// A missing file and an empty one both read as an empty array. Tests that care whether a report
// exists list the folder instead.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The fatal assertion needs a void function and leaves only this helper, not the calling test.
// Existing content is replaced, and the file is closed when the QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The pattern has to match the whole name, so a file with anything after the report suffix, such
// as an unfinished part, is not counted.
QStringList Reports(const QTemporaryDir& folder) {
    return QDir(folder.path())
        .entryList({QString::fromUtf8(S::CrashReportFilePrefix) + "*" + QString::fromUtf8(S::CrashReportFileSuffix)},
                   QDir::Files);
}

// The reporter and the token store are static and outlive each test, so the fixture resets both. A
// running upload is waited for first, then the reporter stops, and the base fixture comes down
// last because uploads talk to its server.
class CrashReporterTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
    }
    void TearDown() override {
        WaitUntil([] { return !CrashReporter::IsUploading(); });
        CrashReporter::Stop();
        Jobvane::Core::TokenStore::SetSessionToken(QString());
        StandinTest::TearDown();
    }

    struct Child {
        qint64 ProcessId = 0;
        // Standard output only. In the "segv" mode it carries the address of the fault as a
        // decimal number.
        QByteArray Output;
    };

    // Runs the child until it dies the given way.
    static Child CrashChild(const QTemporaryDir& folder, const QString& mode) {
        QProcess child;
        // Error output goes straight to the test's own stream, so that standard output holds only
        // what the child reports on purpose.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(JOBVANE_CRASH_CHILD), {folder.path(), AppKey, Secret, mode});
        EXPECT_TRUE(child.waitForStarted());
        // The id has to be taken while the child runs, because QProcess returns 0 once the process
        // has ended.
        const qint64 processId = child.processId();
        EXPECT_TRUE(child.waitForFinished(30'000));
        // CrashExit means that the child did not exit by itself. An ordinary exit, even with a
        // failure code, does not pass.
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << mode.toStdString();
        return {processId, child.readAllStandardOutput()};
    }

    // The next launch: starts the client on the folder and waits for its uploads to end.
    static void Launch(const QTemporaryDir& folder, std::optional<QString> endpoint) {
        CrashReporter::Options options;
        options.DataFolder = folder.path();
        options.Endpoint = std::move(endpoint);
        ASSERT_TRUE(CrashReporter::Start(AppKey, CrashReporter::Module::CrashReports, options));
        // Waiting comes before Stop so that the requests and file removals of this launch are
        // finished when the caller checks them. Stopping then lets a later call start the client
        // again, since Start refuses while it runs.
        ASSERT_TRUE(WaitUntil([] { return !CrashReporter::IsUploading(); }));
        CrashReporter::Stop();
    }

    QString Endpoint() const { return QString::fromStdString(Server.Origin()) + UploadPath; }

    // Tests that loop over cases make a local folder for each case instead, so that one case's
    // report is not counted in the next.
    QTemporaryDir Folder;
};

} // namespace

TEST_F(CrashReporterTest, CrashLeavesOneDecodableReport) {
    // A signal case leaves ExceptionType empty, and the exception case has signal 0 and no signal
    // name. Checking both sides of each pair shows that a report never mixes the two kinds.
    struct Case {
        QString Mode;
        Jobvane__Platform__CrashReport__Kind Kind;
        int Signal;
        std::string SignalName;
        std::string ExceptionType;
    };
    // Each mode is handed to the child as its last argument. The expected exception type comes
    // from typeid because its spelling depends on the compiler.
    const Case cases[] = {
        {"segv", JOBVANE__PLATFORM__CRASH_REPORT__KIND__FATAL_SIGNAL, SIGSEGV, "SIGSEGV", ""},
        // The handler runs on a stack of its own when the thread's stack is used up.
        {"overflow", JOBVANE__PLATFORM__CRASH_REPORT__KIND__FATAL_SIGNAL, SIGSEGV, "SIGSEGV", ""},
        {"abort", JOBVANE__PLATFORM__CRASH_REPORT__KIND__FATAL_SIGNAL, SIGABRT, "SIGABRT", ""},
        {"exception", JOBVANE__PLATFORM__CRASH_REPORT__KIND__UNCAUGHT_EXCEPTION, 0, "",
         typeid(std::runtime_error).name()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode.toStdString());
        QTemporaryDir folder;
        // These two readings enclose the child's whole life, which gives the order checked below:
        // before, started, crashed, after. A crash time ahead of the start time fails as well.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const Child child = CrashChild(folder, c.Mode);
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        const QStringList reports = Reports(folder);
        ASSERT_EQ(reports.size(), 1);
        // Nothing half-written is left beside it.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                  QStringList({reports[0], QString::fromUtf8(S::UsageEventsFileName)}));
        const QByteArray bytes = ReadFile(folder.filePath(reports[0]));
        const DecodedReport report = Decode(bytes);
        ASSERT_TRUE(report);

        EXPECT_EQ(report->format_version, S::CrashReportFormatVersion);
        EXPECT_STREQ(report->app_key, "test-app-key");
        EXPECT_STREQ(report->app_version, "9.8.7");
        EXPECT_NE(std::string(report->operating_system), "");
        // A match ties the report to the child, as the test process has an id of its own.
        EXPECT_EQ(report->process_id, static_cast<uint64_t>(child.ProcessId));
        EXPECT_EQ(report->kind, c.Kind);
        EXPECT_EQ(report->signal_number, c.Signal);
        EXPECT_EQ(report->signal_name, c.SignalName);
        EXPECT_EQ(report->exception_type, c.ExceptionType);
        // Only this mode is held to an exact address, since the child prints the one it is about
        // to touch. Trimming removes the line end before the number is parsed.
        if (c.Mode == "segv") {
            EXPECT_EQ(report->fault_address, child.Output.trimmed().toULongLong());
        }
        EXPECT_GE(report->started_at_unix_ms, before);
        EXPECT_LE(report->started_at_unix_ms, report->crashed_at_unix_ms);
        EXPECT_LE(report->crashed_at_unix_ms, after);
        EXPECT_NE(report->image_base, 0u);
        // The count is a fatal check and asks for at least three frames, so a report holding
        // little more than the crashing address does not pass.
        ASSERT_GT(report->n_frames, 2u);
        for (size_t i = 0; i < report->n_frames; ++i)
            EXPECT_NE(report->frames[i], 0u);

        // The session token (also the exception's message) stays out of the report.
        EXPECT_FALSE(bytes.contains(Secret.toUtf8()));
        // The child's start was recorded as one usage event.
        const QList<QByteArray> events = ReadFile(folder.filePath(S::UsageEventsFileName)).split('\n');
        // One line ending in a newline splits into two parts, the line and an empty rest. A second
        // event would make three.
        ASSERT_EQ(events.size(), 2);
        EXPECT_TRUE(events[0].endsWith("\tAppStarted")) << events[0].toStdString();
        EXPECT_TRUE(events[1].isEmpty());
    }
}

TEST_F(CrashReporterTest, NextStartUploadsThePendingReportAndRemovesIt) {
    CrashChild(Folder, QStringLiteral("segv"));
    ASSERT_EQ(Reports(Folder).size(), 1);
    // The bytes are read before the launch because a successful upload deletes the file they are
    // compared with.
    const QByteArray bytes = ReadFile(Folder.filePath(Reports(Folder)[0]));
    Server.OnRaw("POST", UploadPath, [](const RecordedRequest&) { return Response::Text("", 201); });
    // A signed-in session must not lend its token to the reporting service.
    Jobvane::Core::TokenStore::SetSessionToken(Secret);

    Launch(Folder, Endpoint());

    // A fatal check, because LastRequest below needs a request to return. It also rules out a
    // report being sent twice.
    ASSERT_EQ(Server.RequestCount(), 1u);
    const RecordedRequest request = Server.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, UploadPath);
    EXPECT_EQ(request.Header("Content-Type"), "application/x-protobuf");
    EXPECT_EQ(request.Header("X-App-Key"), "test-app-key");
    EXPECT_FALSE(request.HasHeader("Authorization"));
    // The file goes out byte for byte, without being decoded and packed again.
    EXPECT_EQ(request.Body, bytes.toStdString());
    EXPECT_TRUE(Reports(Folder).isEmpty());
}

TEST_F(CrashReporterTest, ReportStaysUntilTheEndpointTakesIt) {
    struct Case {
        std::string Name;
        std::optional<QString> Endpoint; // unset: the stand-in's
        int Status;
        size_t Requests;
    };
    const Case cases[] = {
        {"no endpoint", QString(), 201, 0},
        {"server error", std::nullopt, 500, 1},
        {"rejected", std::nullopt, 401, 1},
        {"redirected", std::nullopt, 302, 1},
        {"unreachable", QStringLiteral("http://127.0.0.1:1/crash-reports"), 201, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        CrashChild(folder, QStringLiteral("abort"));
        ASSERT_EQ(Reports(folder).size(), 1);
        const QString path = folder.filePath(Reports(folder)[0]);
        const QByteArray bytes = ReadFile(path);
        // The server is shared by all the cases. Without clearing, the "rejected" case would count
        // its own request plus the one from "server error" and see 2 instead of 1.
        Server.ClearRoutes();
        Server.ClearRequests();
        Server.OnRaw("POST", UploadPath, [status = c.Status](const RecordedRequest&) {
            Response response = Response::Text("", status);
            if (status == 302) response.Headers.emplace("Location", "/elsewhere");
            return response;
        });

        Launch(folder, c.Endpoint.value_or(Endpoint()));

        EXPECT_EQ(Server.RequestCount(), c.Requests);
        // A deleted report would read as empty and fail here too, so this one comparison covers
        // both removal and change.
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

TEST_F(CrashReporterTest, UnreadableLeftoversAreDiscardedWithoutUpload) {
    const QString garbage = Folder.filePath("crash-1-1.report");
    const QString empty = Folder.filePath("crash-2-2.report");
    const QString stalePart = Folder.filePath("crash-3-3.report.part");
    const QString freshPart = Folder.filePath("crash-4-4.report.part");
    WriteFile(garbage, QByteArray("\xff\xff\xff\xff not a report", 18));
    WriteFile(empty, QByteArray());
    WriteFile(stalePart, QByteArray("\x08\x01", 2));
    // Both parts have the same content, so age is the only thing that can decide which of them
    // goes.
    WriteFile(freshPart, QByteArray("\x08\x01", 2));
    {
        // The modification time can only be set on an open file. The part is moved back by 3600
        // seconds, one hour, and the block closes it before the client starts.
        QFile file(stalePart);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    // The route would accept an upload, so a count of zero shows that the client chose not to
    // send.
    Server.OnRaw("POST", UploadPath, [](const RecordedRequest&) { return Response::Text("", 201); });

    Launch(Folder, Endpoint());

    EXPECT_EQ(Server.RequestCount(), 0u);
    // A part still being written by a live process is left to it.
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"crash-4-4.report.part"});
}

TEST_F(CrashReporterTest, UsageEventsAreRecordedLocallyOneALine) {
    // Events tracked while the client is not running are dropped, not kept for the next start. The
    // call after Stop below checks the other end.
    CrashReporter::TrackEvent(QStringLiteral("BeforeStart"));
    CrashReporter::Options options;
    options.DataFolder = Folder.path();
    // An endpoint is set on purpose: without one, the zero request count at the end would prove
    // nothing.
    options.Endpoint = Endpoint();
    ASSERT_TRUE(CrashReporter::Start(AppKey, CrashReporter::Module::UsageAnalytics, options));
    // A second start is refused while the client runs, and the line count below shows that it adds
    // no second AppStarted.
    EXPECT_FALSE(CrashReporter::Start(AppKey, CrashReporter::Module::UsageAnalytics, options));
    CrashReporter::TrackEvent(QStringLiteral("OpenedJobs"));
    // Tabs separate the fields and newlines the records, so neither may survive in a name. Runs of
    // white space become one space and the ends are trimmed, giving "Two lines"; the blank name
    // that follows has nothing left and is dropped.
    CrashReporter::TrackEvent(QStringLiteral(" Two\nlines\t"));
    CrashReporter::TrackEvent(QStringLiteral(" "));
    CrashReporter::Stop();
    CrashReporter::TrackEvent(QStringLiteral("AfterStop"));

    const QList<QByteArray> lines = ReadFile(Folder.filePath(S::UsageEventsFileName)).split('\n');
    // Three recorded events, each ended by a newline, split into four parts with an empty last
    // one.
    ASSERT_EQ(lines.size(), 4);
    const QByteArray names[] = {"AppStarted", "OpenedJobs", "Two lines"};
    for (int i = 0; i < 3; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        ASSERT_EQ(fields.size(), 2) << lines[i].toStdString();
        EXPECT_TRUE(QDateTime::fromString(QString::fromUtf8(fields[0]), Qt::ISODateWithMs).isValid());
        EXPECT_EQ(fields[1], names[i]);
    }
    // Usage events never go to the reporting endpoint.
    EXPECT_EQ(Server.RequestCount(), 0u);
}

TEST_F(CrashReporterTest, OversizedUsageFileKeepsItsNewerHalf) {
    const QString path = Folder.filePath(S::UsageEventsFileName);
    QByteArray events;
    // The loop stops at the first line that takes the file over the limit, so the excess is less
    // than one line.
    for (int i = 0; events.size() <= S::UsageEventsMaxBytes; ++i)
        events += "2024-01-01T00:00:00.000Z\tEvent" + QByteArray::number(i) + '\n';
    WriteFile(path, events);
    // Every line ends in a newline, so the split leaves an empty last part. With three lines there
    // are three newlines and four parts, and index 3 - 1 = 2 is the newest event.
    const QByteArray lastOld = events.split('\n').at(events.count('\n') - 1);

    CrashReporter::Options options;
    options.DataFolder = Folder.path();
    ASSERT_TRUE(CrashReporter::Start(AppKey, CrashReporter::Module::UsageAnalytics, options));

    const QList<QByteArray> lines = ReadFile(path).split('\n');
    // The 100 bytes leave room for the AppStarted line that the start adds after the older half is
    // cut.
    EXPECT_LE(ReadFile(path).size(), S::UsageEventsMaxBytes / 2 + 100);
    // The cut falls between lines: a file halved at an arbitrary byte would most likely open with
    // a broken record.
    EXPECT_TRUE(lines.first().startsWith("2024-01-01T00:00:00.000Z\tEvent")) << lines.first().toStdString();
    // Counting from the end, the last part is empty, the one before it is AppStarted, and the
    // third is the newest of the old events, which the cut must keep.
    EXPECT_EQ(lines.at(lines.size() - 3), lastOld);
    EXPECT_TRUE(lines.at(lines.size() - 2).endsWith("\tAppStarted"));
}

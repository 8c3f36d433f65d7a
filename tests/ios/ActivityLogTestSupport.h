#pragma once
// The activity log as its tests meet it: a remembered session, the tab interface with the log on
// its tab, the stand-in's pages of entries, and stand-ins for the screens its links open that
// other parts of the app provide.
#include "core/CoreSettings.h"
#include "core/helpers/BusyGuard.h"
#include "ios/TableSource/ActivityLogTableViewCell.h"
#include "ios/ViewControllers/ActivityLogViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "tests/ios/AppTestFixture.h"

#include <QDateTime>
#include <QTest>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Jobvane::Testing {

// What a person's profile and a directory entry's page are handed, for the links' tests.
class ProfileStandInScreen : public iOS::ViewControllers::BaseViewController {
    Q_OBJECT
    Q_PROPERTY(QString UserId MEMBER UserId)
    Q_PROPERTY(bool IsOtherUser MEMBER IsOtherUser)
public:
    QString UserId;
    bool IsOtherUser = false;
};

class DirectoryPageStandInScreen : public iOS::ViewControllers::BaseViewController {
    Q_OBJECT
    Q_PROPERTY(int EntryId MEMBER EntryId)
public:
    int EntryId = 0;
};

// One entry as the back-end sends it.
struct ActivityJson {
    std::string EntityType = "Jobvane";
    std::string Action = "Updated";
    std::string Kind;
    std::string EntityId = "12";
    std::string EntityName = "Leaking tap";
    std::string ActorId = "u-1";
    std::string ActorName = "Sam Lee";
    std::string Context = "User";
    nlohmann::json OldValueId = nullptr;
    nlohmann::json OldValue = nullptr;
    nlohmann::json NewValueId = nullptr;
    nlohmann::json NewValue = nullptr;
    QDateTime CreatedOn = QDateTime::currentDateTimeUtc().addSecs(-600);

    nlohmann::json ToJson() const {
        return {{"Action", Action},
                {"JobvaneId", EntityId},
                {"UserName", ActorName.empty() ? nlohmann::json(nullptr) : nlohmann::json(ActorName)},
                {"UserId", ActorId.empty() ? nlohmann::json(nullptr) : nlohmann::json(ActorId)},
                {"Title", EntityName},
                {"Context", Context},
                {"CreatedOn", CreatedOn.toUTC().toString(Qt::ISODate).chopped(1).toStdString()},
                {"ActivityKind", Kind},
                {"OldValueId", OldValueId},
                {"OldValue", OldValue},
                {"NewValueId", NewValueId},
                {"NewValue", NewValue},
                {"EntityType", EntityType}};
    }
};

// A description change of work order `id`: always shown.
// The user's time-zone setting whose clock reads between noon and one o'clock now: the log's
// Today and Yesterday are the user's days, and a test whose entries span the last hour would see
// some of them on yesterday when run just after midnight in a zone of fixed offset.
inline int MiddayOffsetSeconds() { return (12 - QDateTime::currentDateTimeUtc().time().hour()) * 3600; }
inline QString MiddayZone() {
    const int hours = MiddayOffsetSeconds() / 3600;
    return QStringLiteral("UTC%1%2:00").arg(hours < 0 ? '-' : '+').arg(std::abs(hours), 2, 10, QChar('0'));
}
// Today's date on that clock.
inline QDate MiddayToday() { return QDateTime::currentDateTimeUtc().addSecs(MiddayOffsetSeconds()).date(); }

inline ActivityJson ShownEntry(int id, const QDateTime& on) {
    ActivityJson entry;
    entry.Kind = "Description";
    entry.EntityId = std::to_string(id);
    entry.CreatedOn = on;
    return entry;
}
// A look at work order `id` without values: the log leaves it out.
inline ActivityJson DroppedEntry(int id, const QDateTime& on) {
    ActivityJson entry = ShownEntry(id, on);
    entry.Action = "Viewed";
    entry.Kind.clear();
    return entry;
}

class ActivityLogTest : public AppTest {
protected:
    using Screen = iOS::ViewControllers::ActivityLogViewController;
    using Cell = iOS::TableSource::ActivityLogTableViewCell;

    void SetUp() override {
        AppTest::SetUp();
        const QString home = QString::fromUtf8(iOS::Settings::HomeStoryboard);
        Platform::Storyboard::Register(home, QString::fromUtf8(iOS::Settings::ProfileViewControllerId),
                                       [] { return new ProfileStandInScreen; });
        Platform::Storyboard::Register(home, QString::fromUtf8(iOS::Settings::DirectoryDetailPageViewControllerId),
                                       [] { return new DirectoryPageStandInScreen; });
        Server.On("GET", Core::Settings::UnreadCountPath, Standin::Response::Json(R"("4")"));
        // A work-order detail opened by a link fails quietly (its error view, no alert).
        Server.OnPrefix("GET", Core::Settings::JobvaneDetailPath,
                        [](const Standin::RecordedRequest&) { return Standin::Response::Text("down", 500); });
        Serve({});
    }

    void TearDown() override {
        AppTest::TearDown();
        // The next test registers the app's own screens again.
        Platform::Storyboard::Unregister(QString::fromUtf8(iOS::Settings::HomeStoryboard));
    }

    // The back-end's entries, newest first, paged by the offset and length of each request; the
    // count is their number unless given.
    void Serve(std::vector<ActivityJson> entries, int total = -1) {
        auto all = std::make_shared<std::vector<nlohmann::json>>();
        for (const auto& entry : entries)
            all->push_back(entry.ToJson());
        Server.On("POST", Core::Settings::ActivityListPath, [all](const Standin::RecordedRequest& request) {
            const auto body = nlohmann::json::parse(request.Body, nullptr, false);
            const int start = std::stoi(body.value(Core::Settings::ActivityOffsetKey, std::string("0")));
            const int length = std::stoi(body.value(Core::Settings::ActivityPageSizeKey, std::string("0")));
            nlohmann::json page = nlohmann::json::array();
            for (int i = start; i < int(all->size()) && i < start + length; ++i)
                page.push_back((*all)[size_t(i)]);
            return Standin::Response::Json(page.dump());
        });
        Server.On("GET", Core::Settings::ActivityCountPath,
                  Standin::Response::Json(std::to_string(total < 0 ? int(all->size()) : total)));
    }

    // A remembered session; the app opens on its tab interface. Unless told otherwise the user's
    // clock reads about noon (MiddayZone), so entries of the last hour or two never fall on
    // yesterday, whatever the hour the tests run at.
    void StoreSession(const QString& zone = MiddayZone()) {
        Settings().SetAccessToken(Token.isEmpty() ? MakeToken(SampleClaims()) : Token);
        Settings().SetRememberMe(true);
        Settings().SetOrganizationId(QStringLiteral("17"));
        Settings().SetUserId(QStringLiteral("user-42"));
        Settings().SetTimeZone(zone);
    }

    Platform::NavigationController* ActivityNavigation() const {
        auto* tabs = Tabs();
        return tabs ? qobject_cast<Platform::NavigationController*>(tabs->ViewControllers().value(1)) : nullptr;
    }

    // Launches, opens the Activity tab and waits for the first page, the badge and the count.
    Screen* ShowLog(const QString& zone = MiddayZone()) {
        StoreSession(zone);
        Launch();
        if (!Tabs()) return nullptr;
        Tabs()->SetSelectedIndex(1);
        auto* navigation = ActivityNavigation();
        Log = navigation ? qobject_cast<Screen*>(navigation->TopViewController()) : nullptr;
        if (Log) WaitForLoads(1);
        return Log;
    }

    // Waits until the given number of count requests went out (each load ends with one).
    bool WaitForLoads(size_t loads) {
        const bool done = WaitUntil([&] { return Requests("GET", Core::Settings::ActivityCountPath).size() >= loads; });
        WaitUntilIdle(Log);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
        return done;
    }

    std::vector<Standin::RecordedRequest> Requests(const std::string& method, const std::string& path) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) found.push_back(request);
        return found;
    }
    // The offsets of the page requests, in order.
    std::vector<std::string> Offsets() const {
        std::vector<std::string> offsets;
        for (const auto& request : Requests("POST", Core::Settings::ActivityListPath))
            offsets.push_back(nlohmann::json::parse(request.Body).value(Core::Settings::ActivityOffsetKey, ""));
        return offsets;
    }

    Platform::TableView* Table() const { return Log->ActivityLogTableView(); }
    Cell* CellAt(Platform::IndexPath path) const {
        Table()->ScrollToRow(path, Platform::TableView::ScrollPosition::None, false);
        return qobject_cast<Cell*>(Table()->CellForRow(path));
    }
    // Every row's description, section by section.
    QStringList Descriptions() const {
        QStringList texts;
        for (int section = 0; section < Table()->NumberOfSections(); ++section)
            for (int row = 0; row < Table()->NumberOfRowsInSection(section); ++row)
                texts << CellAt({section, row})->DescriptionLabel()->Text();
        return texts;
    }
    // The header labels of the sections, in order, as the source makes them.
    QStringList Headers() const {
        QStringList texts;
        for (int section = 0; section < Table()->NumberOfSections(); ++section) {
            std::unique_ptr<QWidget> header(Log->LogSource()->GetViewForHeader(Table(), section));
            auto* label = header->findChild<QLabel*>(QStringLiteral("DayLabel"));
            texts << (label ? label->text() : QString());
        }
        return texts;
    }

    // A tap on the first character of the run of the row's sentence that reads `text`.
    static void TapRun(Cell* cell, const QString& text) {
        ASSERT_NE(cell, nullptr) << "no row to tap " << text.toStdString();
        auto* label = cell->DescriptionLabel();
        const int index = int(label->Text().indexOf(text));
        ASSERT_GE(index, 0) << label->Text().toStdString();
        QTest::mouseClick(label, Qt::LeftButton, {}, label->CharacterRect(index).center().toPoint());
    }

    template <class T> T* PushedOnActivity() const {
        auto* navigation = ActivityNavigation();
        return navigation ? qobject_cast<T*>(navigation->TopViewController()) : nullptr;
    }
    void GoBack() {
        auto* navigation = ActivityNavigation();
        if (navigation && navigation->TopViewController() != Log) navigation->PopViewController(false);
    }

    Screen* Log = nullptr;
    // The session's token; empty: one of the sample claims.
    QString Token;
};

} // namespace Jobvane::Testing

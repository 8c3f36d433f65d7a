#pragma once
// The work-order list as its tests meet it: a remembered session, the list screen on its tab, the
// stand-in's answers for its loads, and pages of sample work orders.
#include "core/CoreSettings.h"
#include "core/models/JobvaneListPage.h"
#include "core/models/Json.h"
#include "core/models/UserProfile.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "tests/ios/AppTestFixture.h"

#include <string>
#include <vector>

namespace Jobvane::Testing {

// A work order of the sample pages: numbered from the given id, open, medium priority.
inline Core::JobvaneListItem SampleJobvane(int id, int status = 1, int priority = 2) {
    Core::JobvaneListItem item;
    item.Id = id;
    item.Title = QStringLiteral("Work order %1").arg(id);
    item.Description = QStringLiteral("Description of work order %1").arg(id);
    item.FacilityName = QStringLiteral("North Campus");
    item.UnitName = QStringLiteral("Room %1").arg(100 + id);
    item.CreatedBy = QStringLiteral("Casey Jones");
    item.AssigneeName = QStringLiteral("Sam Rivers");
    item.Status = status;
    item.Priority = priority;
    return item;
}

inline Core::JobvaneListPage SamplePage(int count, int total, int firstId = 1) {
    Core::JobvaneListPage page;
    page.TotalCount = total;
    for (int i = 0; i < count; ++i)
        page.Items.append(SampleJobvane(firstId + i));
    return page;
}

template <class T> std::string JsonOf(const T& record) { return Core::Json::ToJsonText(record).toStdString(); }

class JobvaneListTest : public AppTest {
protected:
    using Screen = iOS::ViewControllers::JobvaneViewController;

    void SetUp() override {
        AppTest::SetUp();
        Core::UserProfile profile;
        profile.TimeZoneOffset = QStringLiteral("UTC+02:00");
        Server.OnPrefix("GET", Core::Settings::ProfilePath, [profile](const Standin::RecordedRequest&) {
            return Standin::Response::Json(JsonOf(profile));
        });
        ServePages(SamplePage(25, 40, 1), SamplePage(25, 26, 1001));
        Server.On("GET", Core::Settings::UnreadCountPath, Standin::Response::Json(R"("5")"));
    }

    // The first pages of both lists (all, then mine).
    void ServePages(const Core::JobvaneListPage& all, const Core::JobvaneListPage& mine) {
        Server.On("POST", Core::Settings::AllJobvanesPath, Standin::Response::Json(JsonOf(all)));
        Server.On("POST", Core::Settings::MyJobvanesPath, Standin::Response::Json(JsonOf(mine)));
    }

    // A remembered session of the sample user (organisation 17, user-42), no zone stored yet.
    void StoreSession() {
        Settings().SetAccessToken(MakeToken(SampleClaims()));
        Settings().SetRememberMe(true);
        Settings().SetOrganizationId(QStringLiteral("17"));
        Settings().SetUserId(QStringLiteral("user-42"));
    }

    // Launches into the tab interface and waits for the list's first load to end.
    Screen* ShowList(bool waitForLoad = true) {
        StoreSession();
        Launch();
        auto* tabs = Tabs();
        if (!tabs) return nullptr;
        auto* navigation = qobject_cast<Platform::NavigationController*>(tabs->SelectedViewController());
        auto* screen = navigation ? qobject_cast<Screen*>(navigation->TopViewController()) : nullptr;
        if (screen && waitForLoad) WaitForLoads(screen, 1);
        return screen;
    }

    // Waits until the given number of assigned-to-me first pages went out and the overlay is down.
    void WaitForLoads(Screen* screen, size_t count) {
        WaitUntil([&] { return Requests("POST", Core::Settings::MyJobvanesPath).size() >= count; });
        WaitUntilIdle(screen);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }

    std::vector<Standin::RecordedRequest> Requests(const std::string& method, const std::string& path) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) found.push_back(request);
        return found;
    }
    static QJsonObject Body(const Standin::RecordedRequest& request) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.Body)).object();
    }

    // Brings the row into view (its WillDisplay runs) and taps it.
    static void ShowRow(Platform::TableView* table, int row) {
        table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Middle, false);
    }
    static void TapRow(Platform::TableView* table, int row) {
        ShowRow(table, row);
        table->TapRow({0, row});
    }
};

} // namespace Jobvane::Testing

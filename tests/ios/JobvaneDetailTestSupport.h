#pragma once
// Opening the work-order detail screen in the app's window with a signed-in user, and the sample
// work order, sub-tasks and units the tests serve from the stand-in back-end.
#include "core/CoreSettings.h"
#include "core/api/TokenStore.h"
#include "core/models/JobvaneDetail.h"
#include "core/models/Json.h"
#include "core/models/SubTask.h"
#include "core/models/Unit.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "tests/ios/AppTestFixture.h"

#include <QJsonArray>
#include <QPointer>
#include <QVariantMap>
#include <nlohmann/json.hpp>

namespace Jobvane::Testing {

class JobvaneDetailTest : public AppTest {
protected:
    static constexpr int Id = 101;
    static constexpr int FacilityId = 5;

    static std::string DetailPath(int id = Id) { return Core::Settings::JobvaneDetailPath + std::to_string(id); }
    static std::string SubtasksPath(int id = Id) { return Core::Settings::SubTaskListPath + std::to_string(id); }
    static std::string UnitsPath(int facility = FacilityId) {
        return Core::Settings::UnitsPath + std::to_string(facility);
    }

    static Core::JobvaneDetail SampleDetail() {
        Core::JobvaneDetail detail;
        detail.Id = Id;
        detail.FacilityId = FacilityId;
        detail.FacilityName = "North Campus";
        detail.UnitId = 7;
        detail.UnitName = "Boiler room";
        detail.Title = "Leaking radiator";
        detail.Description = "Water under the radiator in room 12";
        detail.CreatedBy = "Alex Moore";
        detail.CreatedById = "user-7";
        detail.CreatedOn = QDateTime(QDate(2025, 3, 5), QTime(14, 7), Qt::UTC);
        detail.AssigneeName = "Sam Rivers";
        detail.CategoryName = "Plumbing";
        detail.Status = 2;
        detail.Priority = 3;
        return detail;
    }
    static QList<Core::SubTask> SampleSubtasks() {
        Core::SubTask open;
        open.Id = 11;
        open.State = 1;
        open.Description = "Turn off the valve";
        open.UnitId = 7;
        open.UnitName = "Boiler room";
        Core::SubTask done;
        done.Id = 12;
        done.State = 2;
        done.Description = "Tell the tenant";
        done.UnitId = 7;
        done.UnitName = "Boiler room";
        return {open, done};
    }
    static QList<Core::Unit> SampleUnits() {
        return {Core::Unit{7, "Boiler room"}, Core::Unit{8, QString::fromUtf8(iOS::Settings::PlaceholderUnitName)},
                Core::Unit{9, QString::fromUtf8(iOS::Settings::PlaceholderUnitName).toLower()}};
    }
    template <class T> static std::string JsonOf(const T& value) { return Core::Json::ToJsonText(value).toStdString(); }

    // Serves the work order, its sub-tasks and its units (the last given wins, as later routes do).
    void Serve(const Core::JobvaneDetail& detail, const QList<Core::SubTask>& subtasks = SampleSubtasks(),
               const QList<Core::Unit>& units = SampleUnits()) {
        Server.On("GET", DetailPath(detail.Id), Standin::Response::Json(JsonOf(detail)));
        Server.On("GET", SubtasksPath(detail.Id), Standin::Response::Json(JsonOf(subtasks)));
        Server.On("GET", UnitsPath(detail.FacilityId), Standin::Response::Json(JsonOf(units)));
    }

    // The app launched, the user signed in (user-42), and a plain first screen: the screen below
    // whatever the test pushes.
    void SignIn() {
        Launch();
        Core::TokenStore::SetSessionToken(MakeToken(SampleClaims()));
        Settings().SetUserId("user-42");
        Settings().SetTimeZone("UTC+02:00");
        Below = new Platform::ViewController;
        auto* navigation = new Platform::NavigationController(Below);
        navigation->SetNavigationBarHidden(true);
        TheWindow->SetRootViewController(navigation);
    }
    // The screen registered under the identifier, with the properties set, pushed as its opener pushes it.
    template <class T> T* Push(const char* identifier, const QVariantMap& properties) {
        auto* screen = Instantiate<T>(iOS::Settings::JobvaneStoryboard, identifier, properties);
        if (screen) RootNavigation()->PushViewController(screen, false);
        return screen;
    }

    // The detail of the work order pushed over the plain first screen of a signed-in app. Waits for
    // the first load to end.
    iOS::ViewControllers::JobvaneDetailViewController* Open(int id = Id, bool waitForLoad = true) {
        SignIn();
        auto* screen = Push<iOS::ViewControllers::JobvaneDetailViewController>(
            iOS::Settings::JobvaneDetailViewControllerId, {{"JobvaneId", id}});
        if (!screen) return nullptr;
        if (waitForLoad) {
            WaitUntil([&] { return Server.RequestCount() > 0; });
            WaitUntilIdle(screen);
        }
        return screen;
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : Server.Requests())
            paths.push_back(request.Method + " " + request.Path);
        return paths;
    }
    size_t Count(const std::string& method, const std::string& path) const {
        size_t count = 0;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) ++count;
        return count;
    }
    static QJsonObject BodyOf(const Standin::RecordedRequest& request) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.Body)).object();
    }
    // The keys of a JSON body in the order they were sent.
    static std::vector<std::string> KeysInOrder(const std::string& body) {
        std::vector<std::string> keys;
        const auto value = nlohmann::ordered_json::parse(body);
        for (auto it = value.begin(); it != value.end(); ++it)
            keys.push_back(it.key());
        return keys;
    }

    QPointer<Platform::ViewController> Below;
};

} // namespace Jobvane::Testing

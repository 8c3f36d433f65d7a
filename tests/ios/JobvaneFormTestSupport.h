#pragma once
// The create form and its preview as a signed-in user meets them: a window with the work-order list
// (a stand-in screen) under the form, the lookups of a small organisation served per test, and
// helpers to pick a drop-down row as a finger would (open, turn the wheel, Done).
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvanePreviewViewController.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/InputViews.h"
#include "platform/PickerView.h"
#include "platform/Responder.h"
#include "platform/Storyboard.h"
#include "platform/Toolbar.h"
#include "tests/ios/AppTestFixture.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <atomic>

namespace Jobvane::Testing {

// The list below the form, and the detail a create opens.
class ListStandInScreen : public iOS::ViewControllers::BaseViewController {
    Q_OBJECT
};
class DetailStandInScreen : public iOS::ViewControllers::BaseViewController {
    Q_OBJECT
};

class JobvaneFormTest : public AppTest {
protected:
    using Form = iOS::ViewControllers::JobvaneAddViewController;
    using Preview = iOS::ViewControllers::JobvanePreviewViewController;

    static constexpr const char* FacilitiesPath = "facilities/organization/17";
    static constexpr const char* CategoriesPath = "categories/organization/17/false/false";
    static constexpr const char* UploadPath = "photos/upload";
    static constexpr const char* CreatePath = "jobvanes/create";
    static std::string UnitsPath(int facility) { return "units/facility/" + std::to_string(facility); }
    static std::string UsersPath(int facility) { return "users/facility/" + std::to_string(facility) + "/true/true"; }

    void SetUp() override {
        AppTest::SetUp();
        Settings().SetOrganizationId(QStringLiteral("17"));
        Settings().SetUserId(QStringLiteral("user-42"));
        Settings().SetUserDisplayName(QStringLiteral("Sam Rivers"));
        Settings().SetTimeZone(QString());
        Core::TokenStore::SetSessionToken(MakeToken(SampleClaims()));
        iOS::Helpers::UiHelper::SetScreenWidth(375);
        iOS::Helpers::UiHelper::SetScreenHeight(667);
        iOS::Helpers::ImageFileHelpers::SetDocumentsFolder(Folder.filePath(QStringLiteral("Documents")));
        Platform::Storyboard::Register(QString::fromUtf8(iOS::Settings::JobvaneStoryboard),
                                       QString::fromUtf8(iOS::Settings::JobvaneDetailViewControllerId),
                                       [] { return new DetailStandInScreen; });
        WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
        ServeLookups();
    }

    // Two facilities, three categories (one of kind 4), units with the excluded one, three users
    // (the signed-in one among them).
    void ServeLookups() {
        Server.On("GET", FacilitiesPath,
                  Standin::Response::Json(R"([{"Id":5,"Name":"Harbour House"},{"Id":6,"Name":"Mill Yard"}])"));
        Server.On("GET", CategoriesPath,
                  Standin::Response::Json(
                      R"([{"Id":1,"Name":"Plumbing","Kind":1,"DueInDays":3,"DefaultPriority":2,"HasType":true},
                          {"Id":2,"Name":"Internal","Kind":4},
                          {"Id":3,"Name":"Cleaning","Kind":1,"DueInDays":null,"DefaultPriority":null,"HasType":false}])"));
        for (int facility : {5, 6}) {
            Server.On(
                "GET", UnitsPath(facility),
                Standin::Response::Json(
                    R"([{"Id":11,"Name":"Boiler Room"},{"Id":12,"Name":"Common Area"},{"Id":13,"Name":"Roof"}])"));
            Server.On("GET", UsersPath(facility),
                      Standin::Response::Json(R"([{"UserId":"user-7","FirstName":"Ada","LastName":"Lowe"},
                                                  {"UserId":"user-42","FirstName":"Sam","LastName":"Rivers"},
                                                  {"UserId":"user-9","FirstName":"Ben","LastName":"Ode"}])"));
        }
        Server.On("POST", UploadPath, [this](const Standin::RecordedRequest&) {
            const int n = ++Uploads;
            return Standin::Response::Json(
                QStringLiteral(R"({"Id":%1,"Name":"photo-%1.jpg","Address":"https://img.example.org/photo-%1.jpg"})")
                    .arg(n)
                    .toStdString());
        });
        Server.On("POST", CreatePath, Standin::Response::Json("\"314\""));
    }

    // A new window whose navigation, its bar hidden, starts at a stand-in screen of the given class.
    template <class Root = ListStandInScreen> Platform::NavigationController* OpenWindow() {
        TheWindow = std::make_unique<Platform::Window>();
        auto* navigation = new Platform::NavigationController(new Root);
        navigation->SetNavigationBarHidden(true);
        TheWindow->SetRootViewController(navigation);
        TheWindow->MakeKeyAndVisible();
        EXPECT_TRUE(QTest::qWaitForWindowActive(TheWindow.get()));
        return navigation;
    }

    // The list with the form pushed on it, lookups loaded.
    Form* OpenForm() {
        auto* navigation = OpenWindow();
        auto* form = Platform::Storyboard::FromName(QString::fromUtf8(iOS::Settings::JobvaneStoryboard))
                         .InstantiateViewController<Form>(QString::fromUtf8(iOS::Settings::JobvaneAddViewControllerId));
        navigation->PushViewController(form, false);
        WaitUntil([&] { return Requests("GET", CategoriesPath) >= 1; });
        WaitUntilIdle(form);
        WaitUntil([] { return false; }, std::chrono::milliseconds(20));
        return form;
    }

    Platform::NavigationController* Navigation() const { return RootNavigation(); }

    size_t Requests(const std::string& method, const std::string& path) const {
        size_t count = 0;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) ++count;
        return count;
    }
    std::vector<Standin::RecordedRequest> RequestsTo(const std::string& method, const std::string& path) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) found.push_back(request);
        return found;
    }
    QJsonObject LastCreateBody() const {
        const auto creates = RequestsTo("POST", CreatePath);
        if (creates.empty()) return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(creates.back().Body)).object();
    }

    // Picks the facility and waits for its units and users.
    void PickFacility(Form* form, int row) {
        const size_t users = Server.RequestCount();
        Pick(form->facilityTextField(), row);
        WaitUntil([&] { return Server.RequestCount() >= users + 2; }, std::chrono::seconds(3));
        WaitUntilIdle(form);
        WaitUntil([] { return !iOS::Helpers::UiHelper::IsDoubleTapGuardSet(); }, std::chrono::seconds(2));
    }

    // A form whose required fields are filled: title, description, first facility, priority.
    void FillRequired(Form* form) {
        Type(form->titleTextField(), QStringLiteral("Leaking tap"));
        Type(form->descriptionTextField(), QStringLiteral("The tap in room 4 drips"));
        PickFacility(form, 1);
        Pick(form->priorityTextField(), 3);
    }

    // A photo kept as a file, as the photo pop-up hands it over.
    Platform::Image PhotoFile(const QString& name, QColor colour = Qt::red) {
        QImage bitmap(40, 30, QImage::Format_RGB32);
        bitmap.fill(colour);
        const QString path = Folder.filePath(name);
        bitmap.save(path, "JPEG");
        Platform::Image image(bitmap);
        image.SetAccessibilityIdentifier(path);
        return image;
    }

    std::atomic<int> Uploads = 0;
};

} // namespace Jobvane::Testing

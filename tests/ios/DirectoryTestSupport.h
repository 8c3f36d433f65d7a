#pragma once
// The directory screens as their tests meet them: a remembered session, the tab interface on the
// Directory tab, the stand-in's answers for the directory's loads, and pages of entries.
#include "core/CoreSettings.h"
#include "core/models/DirectoryPage.h"
#include "core/models/Json.h"
#include "core/models/VendorType.h"
#include "ios/ViewControllers/DirectoryViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/TabBarController.h"
#include "platform/TableView.h"
#include "tests/ios/AppTestFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Jobvane::Testing {

template <class T> std::string DirectoryJsonOf(const T& record) { return Core::Json::ToJsonText(record).toStdString(); }

inline Core::DirectoryEntry SampleEntry(int id) {
    Core::DirectoryEntry entry;
    entry.Id = id;
    entry.Name = QStringLiteral("entry %1").arg(id);
    entry.Description = QStringLiteral("Vendor %1").arg(id);
    entry.PhoneNumber = QStringLiteral("+1 (206) 555-%1").arg(1000 + id);
    entry.Email = QStringLiteral("entry%1@example.org").arg(id);
    return entry;
}

// The total is stored as given and not checked against the count, so a page can promise more than
// it holds: (25, 40) carries ids 1 to 25, and (15, 40, 26) carries the remaining 26 to 40.
inline Core::DirectoryPage SampleDirectoryPage(int count, int total, int firstId = 1) {
    Core::DirectoryPage page;
    page.TotalCount = total;
    for (int i = 0; i < count; ++i)
        page.Items.append(SampleEntry(firstId + i));
    return page;
}

inline QList<Core::VendorType> SampleVendorTypes() {
    QList<Core::VendorType> types;
    // The ids have gaps and do not start at 0, so a row index used in place of an id gives a wrong
    // value.
    for (const auto& [id, name] : {std::pair{3, "Plumbing"}, std::pair{5, "Electrical"}, std::pair{8, "Cleaning"}})
        types.append(Core::VendorType{id, QString::fromUtf8(name), false});
    return types;
}

class DirectoryTest : public AppTest {
protected:
    using Screen = iOS::ViewControllers::DirectoryViewController;

    void SetUp() override {
        AppTest::SetUp();
        ServePage(SampleDirectoryPage(25, 40));
        Server.On("GET", Core::Settings::VendorTypesPath,
                  Standin::Response::Json(DirectoryJsonOf(SampleVendorTypes())));
        // The quotes inside the raw literal belong to the body: the count travels as a JSON
        // string, not as a number.
        Server.On("GET", Core::Settings::UnreadCountPath, Standin::Response::Json(R"("5")"));
    }

    // Every list request gets this same page, whatever it asks for, until the next call replaces
    // the answer.
    void ServePage(const Core::DirectoryPage& page) {
        Server.On("POST", Core::Settings::DirectoryListPath, Standin::Response::Json(DirectoryJsonOf(page)));
    }

    // A remembered session of the sample user (organisation 17, user-42).
    void StoreSession() {
        Settings().SetAccessToken(MakeToken(SampleClaims()));
        Settings().SetRememberMe(true);
        Settings().SetOrganizationId(QStringLiteral("17"));
        Settings().SetUserId(QStringLiteral("user-42"));
        Settings().SetTimeZone(QStringLiteral("UTC+00:00"));
    }

    Platform::NavigationController* DirectoryNavigation() const {
        auto* tabs = Tabs();
        return tabs ? qobject_cast<Platform::NavigationController*>(tabs->SelectedViewController()) : nullptr;
    }

    // Launches into the tab interface, opens the Directory tab and waits for its first load.
    Screen* ShowDirectory() {
        StoreSession();
        Launch();
        auto* tabs = Tabs();
        if (!tabs) return nullptr;
        tabs->SetSelectedIndex(0);
        auto* navigation = DirectoryNavigation();
        auto* screen = navigation ? qobject_cast<Screen*>(navigation->TopViewController()) : nullptr;
        if (screen) WaitForLists(screen, 1);
        return screen;
    }

    // Waits until the given number of directory requests went out and the overlay is down.
    void WaitForLists(Screen* screen, size_t count) {
        // The count includes earlier loads: after ShowDirectory has seen one request, the next
        // load is awaited with 2.
        EXPECT_TRUE(WaitUntil([&] { return Lists().size() >= count; }));
        WaitUntilIdle(screen);
        // The condition never holds, so this lets the full 30 ms pass and gives work that follows
        // the load time to finish.
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }

    std::vector<Standin::RecordedRequest> Requests(const std::string& method, const std::string& path) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) found.push_back(request);
        return found;
    }
    std::vector<Standin::RecordedRequest> Lists() const { return Requests("POST", Core::Settings::DirectoryListPath); }
    static nlohmann::json Body(const Standin::RecordedRequest& request) { return nlohmann::json::parse(request.Body); }
    // Needs at least one recorded list request, since back() has no meaning on an empty vector;
    // wait for the load first.
    nlohmann::json LastListBody() const { return Body(Lists().back()); }

    static void ShowRow(Platform::TableView* table, int row) {
        table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Middle, false);
    }
    static void TapRetry(QWidget* stateView) { Tap(stateView->findChild<QAbstractButton*>("RetryButton")); }
    // Null counts as not showing, so a view can be polled before it exists.
    static bool Showing(QWidget* view) { return view && view->isVisible(); }
};

} // namespace Jobvane::Testing

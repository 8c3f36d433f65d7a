#pragma once
// The notification list as a signed-in user meets it: the tab interface in the window with the
// notifications tab chosen, notifications served from per-test routes, and stand-in screens for
// the screens a row opens.
#include "core/CoreSettings.h"
#include "ios/ViewControllers/NotificationViewController.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/TableView.h"
#include "tests/ios/AppTestFixture.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Jobvane::Testing {

class NotificationTest : public AppTest {
protected:
    using Screen = iOS::ViewControllers::NotificationViewController;

    // What a test can vary in one item; a designated initializer such as {.IsRead = true} leaves
    // the other defaults. TargetId is a JSON value rather than a string, so a test can also send a
    // number or null.
    struct Row {
        std::string Type = "JobvaneCreated";
        nlohmann::json TargetId = "1001";
        bool IsRead = false;
    };

    static nlohmann::json Item(int index) { return Item(index, Row{}); }
    static nlohmann::json Item(int index, const Row& row) {
        return {{"Id", "n" + std::to_string(index)},
                {"Type", row.Type},
                {"TargetId", row.TargetId},
                {"CreatedOn", "2026-12-16T10:00:00"},
                {"Description", "Notification " + std::to_string(index)},
                {"SpareText", nullptr},
                {"IsRead", row.IsRead}};
    }
    // The index is absolute and odd indexes are read: from 20 with count 3 gives n20 unread, n21
    // read, n22 unread. Starting from an explicit array makes a count of 0 dump as "[]" and not
    // "null".
    static std::string Page(int from, int count) {
        nlohmann::json items = nlohmann::json::array();
        for (int i = from; i < from + count; ++i)
            items.push_back(Item(i, {.IsRead = i % 2 == 1}));
        return items.dump();
    }
    static std::string Quote(const std::string& text) { return "\"" + text + "\""; }

    // Pages of `total` notifications, and both counts as the given texts.
    void Serve(int total, const std::string& unread = "3", std::string count = {}) {
        if (count.empty()) count = std::to_string(total);
        // The total is captured by value because the handler runs after Serve has returned.
        Server.On("POST", Core::Settings::NotificationListPath, [total](const Standin::RecordedRequest& request) {
            const auto body = nlohmann::json::parse(request.Body);
            // The screen sends offset and page size as JSON strings; a plain number here would
            // make get throw.
            const int offset = std::stoi(body[Core::Settings::NotificationOffsetKey].get<std::string>());
            const int take = std::stoi(body[Core::Settings::PageSizeKey].get<std::string>());
            // Clamped at both ends. With a total of 25 and pages of 20, offset 0 gives 20 items,
            // offset 20 gives 5, and offset 40 gives an empty page instead of a negative count.
            return Standin::Response::Json(Page(offset, std::max(0, std::min(take, total - offset))));
        });
        // Both counts go out as JSON strings, so 3 is sent with its quotes. Quote does not escape,
        // so the texts must hold no quotes or backslashes.
        Server.On("GET", Core::Settings::UnreadCountPath, Standin::Response::Json(Quote(unread)));
        Server.On("GET", Core::Settings::NotificationCountPath, Standin::Response::Json(Quote(count)));
    }

    // The tab interface in the window with the notifications tab chosen; waits for the first load.
    Screen* Show() {
        TheWindow = std::make_unique<Platform::Window>();
        auto* tabs = Platform::Storyboard::FromName(QString::fromUtf8(iOS::Settings::HomeStoryboard))
                         .InstantiateViewController<Platform::TabBarController>(
                             QString::fromUtf8(iOS::Settings::HomeTabBarControllerId));
        auto* navigation = new Platform::NavigationController(tabs);
        navigation->SetNavigationBarHidden(true);
        TheWindow->SetRootViewController(navigation);
        TheWindow->MakeKeyAndVisible();
        tabs->SetSelectedIndex(iOS::Settings::NotificationsTabIndex);
        Tabs_ = tabs;
        auto* tab = qobject_cast<Platform::NavigationController*>(tabs->SelectedViewController());
        auto* screen = tab ? qobject_cast<Screen*>(tab->TopViewController()) : nullptr;
        // Reset before connecting, so a second Show counts only its own loads.
        Loads = 0;
        if (!screen) return nullptr;
        QObject::connect(screen, &Screen::NotificationsLoaded, screen, [this] { ++Loads; });
        // The first load started when the tab came into view; it ends on the event loop, after this.
        WaitForLoad(screen, 1);
        return screen;
    }
    // Until the given number of full reloads (the first included) have finished.
    bool WaitForLoad(Screen* screen, int loads) {
        // The count runs on from Show: the first reload after it is load 2, not 1. Idleness is
        // only waited for once the loads are in.
        return WaitUntil([&] { return Loads >= loads; }) && WaitUntilIdle(screen);
    }
    Platform::TabBarItem* NotificationsItem() const {
        return Tabs_ ? Tabs_->ViewControllers().at(iOS::Settings::NotificationsTabIndex)->GetTabBarItem() : nullptr;
    }
    // Follows whichever tab is selected, and needs Show to have run.
    Platform::NavigationController* TabNavigation() const {
        return qobject_cast<Platform::NavigationController*>(Tabs_->SelectedViewController());
    }

    std::vector<Standin::RecordedRequest> Requests(const std::string& method, const std::string& path) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) found.push_back(request);
        return found;
    }
    // rfind with position 0 matches only at the start, which suits paths that end in an id.
    std::vector<Standin::RecordedRequest> RequestsUnder(const std::string& method, const std::string& prefix) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path.rfind(prefix, 0) == 0) found.push_back(request);
        return found;
    }

    // Opens the row's menu with its button.
    static QWidget* OpenMenu(Screen* screen, int row) {
        auto* table = screen->NotificationTableView();
        // Scrolled without animation so that the cell lookup right after it sees the final
        // position.
        table->ScrollToRow({0, row}, Platform::TableView::ScrollPosition::Middle, false);
        auto* cell = table->CellForRow({0, row});
        if (!cell) return nullptr;
        auto* button = cell->findChild<QAbstractButton*>(QStringLiteral("MenuButton"));
        Tap(button);
        return screen->Source()->MenuOverlay();
    }
    // A null menu gives a null button, so the result of OpenMenu can be passed straight in.
    static QAbstractButton* MenuButton(QWidget* menu, const char* name) {
        return menu ? menu->findChild<QAbstractButton*>(QString::fromUtf8(name)) : nullptr;
    }

    // Becomes null by itself when the tab controller is destroyed, so it never dangles.
    QPointer<Platform::TabBarController> Tabs_;
    int Loads = 0;
};

} // namespace Jobvane::Testing

#pragma once
// The app with a session of the sample organisation the stand-in back-end serves, and what a user
// can still reach on a screen: whether a click lands on a control or on something covering it.
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Storyboard.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/AppTestFixture.h"

#include <QTest>
#include <QWidget>

namespace Jobvane::Testing {

class SampleSessionTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Backend.Install(Server);
    }

    static Standin::SampleUser User() { return Standin::SampleBackend::DefaultUsers().front(); }

    // What a sign-in keeps of Alex Morgan's session: the token in memory and the claims in the settings.
    void KeepSession() {
        const Standin::SampleUser user = User();
        Token = QString::fromStdString(Backend.MintToken(user));
        Core::TokenStore::SetSessionToken(Token);
        Settings().SetOrganizationId(QString::number(user.OrganizationId));
        Settings().SetUserId(QString::fromStdString(user.Id));
        Settings().SetUserDisplayName(QString::fromStdString(user.FirstName + " " + user.LastName));
        Settings().SetTimeZone(QString::fromStdString(user.TimeZoneOffset));
    }

    // A screen of the storyboard, set up and pushed over a plain first screen, as another screen
    // opens it.
    template <class Screen = Platform::ViewController>
    Screen* Push(const char* storyboard, const char* identifier,
                 const std::function<void(Platform::ViewController*)>& setUp = {}) {
        auto* navigation = new Platform::NavigationController(new Platform::ViewController);
        navigation->SetNavigationBarHidden(true);
        TheWindow->SetRootViewController(navigation);
        auto* screen = Platform::Storyboard::FromName(QString::fromUtf8(storyboard))
                           .InstantiateViewController(QString::fromUtf8(identifier));
        EXPECT_NE(screen, nullptr) << identifier;
        if (!screen) return nullptr;
        if (setUp) setUp(screen);
        navigation->PushViewController(screen, false);
        return qobject_cast<Screen*>(screen);
    }

    QString Token;
    Standin::SampleBackend Backend;
};

// The widget a click at the control's centre lands on.
inline QWidget* WidgetAtCentreOf(QWidget* control) {
    QWidget* window = control->window();
    return window->childAt(control->mapTo(window, control->rect().center()));
}

// Whether a click at the control's centre reaches it rather than something over it.
inline bool IsReachable(QWidget* control) {
    if (!control || !control->isVisible()) return false;
    QWidget* hit = WidgetAtCentreOf(control);
    return hit == control || control->isAncestorOf(hit);
}

// A click at the control's centre, on whatever lies there, as a user's click would be.
inline void ClickAtCentreOf(QWidget* control) {
    QWidget* window = control->window();
    const QPoint centre = control->mapTo(window, control->rect().center());
    QWidget* hit = window->childAt(centre);
    if (!hit) hit = window;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, centre));
}

} // namespace Jobvane::Testing

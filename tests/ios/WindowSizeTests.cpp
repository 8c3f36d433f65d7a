// The window resized by the user, against the stand-in's sample organisation: at the smallest size
// and at a large one the screens lay out without one control over another, and the tab titles
// stay apart. JOBVANE_SCREENSHOTS=DIR writes DIR/size-WIDTHxHEIGHT-SCREEN.png.
#include "ios/ViewControllers/JobvaneAddViewController.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/ViewControllers/JobvaneViewController.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/LoginViewController.h"
#include "platform/RichTextLabel.h"
#include "platform/Screenshot.h"
#include "platform/TabBarButton.h"
#include "platform/TabBarItem.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/AppTestFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <functional>

namespace Jobvane::Testing {
namespace {

using iOS::ViewControllers::JobvaneAddViewController;
using iOS::ViewControllers::JobvaneDetailViewController;
using iOS::ViewControllers::JobvaneViewController;
using iOS::ViewControllers::LoginViewController;
using Standin::SampleBackend;

class WindowSizeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The sample organisation's answers must be in place before a test calls Launch, as the
        // app may send requests from then on.
        Backend.Install(Server);
    }

    // The controls a user reads or presses, shown in the window, and where they show.
    static QList<QPair<QWidget*, QRect>> Controls(QWidget* window) {
        QList<QPair<QWidget*, QRect>> controls;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // A control scrolled or clipped out of its parent still counts as visible in Qt, but
            // its visible region is empty, so it is left out.
            if (!widget->isVisible() || widget->visibleRegion().isEmpty()) continue;
            const auto* label = qobject_cast<QLabel*>(widget);
            // A label counts only when it has text or a picture; buttons and input fields count
            // even when empty, since they can be pressed or typed in.
            const bool shows = (label && (!label->text().isEmpty() || !label->pixmap().isNull())) ||
                               qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                               qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<Platform::RichTextLabel*>(widget);
            if (!shows) continue;
            // Only the part that shows is measured, moved into window coordinates so that controls
            // with different parents compare. A control at (10, 100) with its top 20 rows clipped
            // is listed at (10, 120).
            const QRect seen = widget->visibleRegion().boundingRect();
            controls.append({widget, QRect(widget->mapTo(window, seen.topLeft()), seen.size())});
        }
        return controls;
    }
    // Pairs of controls that cover one another (a control inside another is not a pair).
    static QStringList Overlaps(QWidget* window) {
        QStringList overlaps;
        const auto controls = Controls(window);
        // Starting j after i checks each pair once and no control against itself: 4 controls give
        // 6 pairs.
        for (qsizetype i = 0; i < controls.size(); ++i)
            for (qsizetype j = i + 1; j < controls.size(); ++j) {
                const auto& [a, ra] = controls[i];
                const auto& [b, rb] = controls[j];
                // intersects() needs a shared pixel, so neighbours that merely meet pass: columns
                // 0 to 99 and 100 to 199 do not overlap.
                if (a->isAncestorOf(b) || b->isAncestorOf(a) || !ra.intersects(rb)) continue;
                // Names a control for the failure text: its object name, then the first 20
                // characters of a label or the class name of anything else.
                const auto name = [](QWidget* w) {
                    const auto* label = qobject_cast<QLabel*>(w);
                    return w->objectName() + QLatin1Char('/') +
                           (label ? label->text().left(20) : QString::fromLatin1(w->metaObject()->className()));
                };
                overlaps << name(a) + QStringLiteral(" over ") + name(b);
            }
        return overlaps;
    }
    void Save(const QSize& size, const char* screen) const {
        const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOTS");
        if (folder.isEmpty()) return;
        // A picture that cannot be saved fails the test but does not stop it, so the layout checks
        // still run.
        EXPECT_TRUE(Platform::Screenshot::Save(
            TheWindow.get(),
            QStringLiteral("%1/size-%2x%3-%4.png").arg(folder).arg(size.width()).arg(size.height()).arg(screen)));
    }
    // The condition is never true, so the wait runs its full 60 ms and gives pending layout time
    // to finish. The false it returns is expected and ignored.
    static void Settle() {
        WaitUntil([] { return false; }, std::chrono::milliseconds(60));
    }

    SampleBackend Backend;
};

// The window takes any size from 320 x 480 up, with no upper bound, and each screen fills it.
TEST_F(WindowSizeTest, TheWindowResizesFromItsSmallestSizeUp) {
    Launch();
    EXPECT_EQ(TheWindow->minimumSize(), QSize(320, 480));
    EXPECT_EQ(TheWindow->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    // Qt holds a resize to the minimum size, so asking for 200 x 200 gives 320 x 480.
    TheWindow->resize(200, 200);
    EXPECT_EQ(TheWindow->size(), QSize(320, 480)) << "never smaller than the smallest screen laid out";
    TheWindow->resize(1000, 900);
    EXPECT_EQ(TheWindow->size(), QSize(1000, 900));
    EXPECT_EQ(Root()->View()->size(), QSize(1000, 900));
    EXPECT_EQ(iOS::Helpers::UiHelper::ScreenWidth(), 1000) << "what opens next is laid out for the new size";
}

// At 320 x 480 and at 1000 x 900: the sign-in screen, the list with its tabs, a work order's detail
// and the create form show no control over another, and the tab titles do not touch.
TEST_F(WindowSizeTest, NothingOverlapsAtTheSmallestAndALargeSize) {
    // Each size goes through the whole walk from sign-in to create form, with the app launched
    // anew.
    for (const QSize size : {QSize(320, 480), QSize(1000, 900)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        // The pass before ended signed in; a null token makes this launch start at the sign-in
        // screen again.
        Settings().SetAccessToken(QString());
        Launch();
        // Resized before signing in, so the screens that follow are opened at this size and not
        // only stretched to it.
        TheWindow->resize(size);
        auto* login = WaitForTop<LoginViewController>();
        ASSERT_NE(login, nullptr);
        Settle();
        // The pairs are joined one per line, so a failure prints each overlap; an empty text means
        // there are none.
        EXPECT_EQ(Overlaps(TheWindow.get()).join(QLatin1Char('\n')).toStdString(), "") << "sign-in";
        Save(size, "sign-in");

        const auto user = SampleBackend::DefaultUsers().front();
        Type(login->emailAddressTextField(), QString::fromStdString(user.Email));
        Type(login->passwordTextField(), QString::fromStdString(user.Password));
        Tap(login->signInButton());
        ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
        auto* navigation = qobject_cast<Platform::NavigationController*>(Tabs()->SelectedViewController());
        auto* list = qobject_cast<JobvaneViewController*>(navigation->TopViewController());
        ASSERT_NE(list, nullptr);
        // The list's first load ends with the assigned-to-me page.
        ASSERT_TRUE(WaitUntil([&] {
            // The copy keeps begin and end on one and the same list of requests.
            const auto requests = Server.Requests();
            return std::any_of(requests.begin(), requests.end(),
                               [](const auto& r) { return r.Path == Core::Settings::MyJobvanesPath; }) &&
                   !list->IsLoading() && !list->Overlay();
        }));
        Settle();
        EXPECT_EQ(Overlaps(TheWindow.get()).join(QLatin1Char('\n')).toStdString(), "") << "list";
        Save(size, "list");
        QRect previous;
        // The loop ends at the first index for which the bar has no button, so it follows the
        // number of tabs.
        for (int i = 0; Platform::TabBarButton* tab = Tabs()->TabButton(i); ++i) {
            // TitleRect is in the button's own coordinates; mapped to the window, the titles of
            // different tabs can be compared.
            const QRect title(tab->mapTo(TheWindow.get(), tab->TitleRect().topLeft()), tab->TitleRect().size());
            EXPECT_GE(title.left(), 0);
            // right() is the last column inside the title, so at a width of 320 it may be 319 at
            // most.
            EXPECT_LE(title.right(), size.width() - 1);
            if (previous.isValid()) {
                // Asks for at least one free column between titles: if one ends at column 79, the
                // next must start at 81 or later.
                EXPECT_GT(title.left(), previous.right() + 1) << "tab " << i << " touches the one before";
            }
            previous = title;
        }

        list->OpenJobvaneDetail(SampleBackend::RichJobvaneId);
        auto* detail = qobject_cast<JobvaneDetailViewController*>(navigation->TopViewController());
        ASSERT_NE(detail, nullptr);
        // The header view is waited for as well, so the check does not run on a screen still
        // lacking its main content.
        ASSERT_TRUE(WaitUntil([&] { return detail->HeaderView() && !detail->IsLoading() && !detail->Overlay(); }));
        Settle();
        EXPECT_EQ(Overlaps(TheWindow.get()).join(QLatin1Char('\n')).toStdString(), "") << "detail";
        Save(size, "detail");
        // The detail is left only once it is idle, so no request of its own is still running when
        // the list comes back.
        WaitUntilIdle(detail);
        // Popped without animation, so the list is on top again for its add button, and the form
        // then lands on the same stack.
        navigation->PopViewController(false);
        Settle();

        list->AddJobvaneBtn()->click();
        auto* form = qobject_cast<JobvaneAddViewController*>(navigation->TopViewController());
        ASSERT_NE(form, nullptr);
        // Facilities, then categories: the form is set up when the second is in.
        ASSERT_TRUE(WaitUntil([&] {
            const auto requests = Server.Requests();
            // rfind with position 0 tests for a prefix: "categories/7" matches, while a path with
            // "categories/" further in does not.
            return std::any_of(requests.begin(), requests.end(),
                               [](const auto& r) { return r.Path.rfind("categories/", 0) == 0; }) &&
                   !form->IsLoading() && !form->Overlay();
        }));
        Settle();
        EXPECT_EQ(Overlaps(TheWindow.get()).join(QLatin1Char('\n')).toStdString(), "") << "create form";
        Save(size, "create");
    }
}

} // namespace
} // namespace Jobvane::Testing

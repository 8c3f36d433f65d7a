// jobvane-screenshot: renders one screen of the app headless to a PNG, so anyone can look at it.
//
//   jobvane-screenshot SCREEN OUT.png [--size WIDTHxHEIGHT]
//
// SCREEN is one of the shell's own states (overlay, error, no-internet, alert, keyboard, tabs)
// or STORYBOARD/IDENTIFIER of a screen registered with the storyboard registry.
#include "ios/app/Storyboards.h"
#include "platform/Screenshot.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Helpers/UiHelper.h"
#include "platform/InputViews.h"
#include "platform/LayoutConstraint.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <map>

using namespace Jobvane;
using iOS::Helpers::UiHelper;
using iOS::ViewControllers::BaseViewController;

namespace {

// A plain screen with a heading, to show the shell's states over.
class SampleScreen : public BaseViewController {
public:
    explicit SampleScreen(QString heading) : Heading(std::move(heading)) {}
    // Read once, when ViewDidLoad builds the label; changing it later leaves the shown text as it
    // was.
    QString Heading;
    // Puts the screen into the state to be pictured. It is handed the screen, so the lambdas in
    // ShellScreens need no capture.
    std::function<void(SampleScreen*)> AfterAppear;

protected:
    void ViewDidLoad() override {
        BaseViewController::ViewDidLoad();
        auto* layout = new QVBoxLayout(View());
        auto* label = new QLabel(Heading, View());
        label->setFont(UiHelper::FontFace2(20));
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
        // The stretch takes the spare height, so the heading stays at the top and the area below
        // it is free for the state on show.
        layout->addStretch(1);
    }
    void ViewDidAppear(bool animated) override {
        BaseViewController::ViewDidAppear(animated);
        // The member is emptied before the callback runs, so a second appearance doesn't stack
        // another loader, alert or form on the first. Empty is fine too: the tab screens never set
        // it.
        if (AfterAppear) std::exchange(AfterAppear, nullptr)(this);
    }
};

Platform::ViewController* InNavigation(Platform::ViewController* screen) {
    auto* navigation = new Platform::NavigationController(screen);
    navigation->SetNavigationBarHidden(true);
    return navigation;
}

// Puts a finished state view over a screen that is already up. Qt hides a widget when its parent
// changes, so show() has to follow setParent().
void PinStateView(SampleScreen* screen, QWidget* state) {
    state->setParent(screen->View());
    state->show();
    Platform::LayoutConstraint::PinEdges(state, 5);
}

// Maps a name to a factory, not to a ready screen: only the chosen entry creates widgets, and each
// call of it makes a new controller. The caller must have a QApplication by then.
const std::map<QString, std::function<Platform::ViewController*()>>& ShellScreens() {
    static const std::map<QString, std::function<Platform::ViewController*()>> screens{
        {"overlay",
         [] {
             auto* screen = new SampleScreen("Work orders");
             // Nothing turns the loader off again, so it is still up when the picture is taken.
             screen->AfterAppear = [](SampleScreen* s) { s->ShowLoader(true); };
             return InNavigation(screen);
         }},
        {"error",
         [] {
             auto* screen = new SampleScreen("Work orders");
             screen->AfterAppear = [](SampleScreen* s) { PinStateView(s, UiHelper::CreateErrorStateView({})); };
             return InNavigation(screen);
         }},
        {"no-internet",
         [] {
             auto* screen = new SampleScreen("Work orders");
             screen->AfterAppear = [](SampleScreen* s) { PinStateView(s, UiHelper::CreateNoInternetView({})); };
             return InNavigation(screen);
         }},
        {"alert",
         [] {
             auto* screen = new SampleScreen("Work orders");
             screen->AfterAppear = [](SampleScreen* s) {
                 // The result is dropped: nothing here waits for an answer, and the question stays
                 // open for the picture.
                 UiHelper::ShowConfirmAsync("Discard the changes to this work order?", s);
             };
             return InNavigation(screen);
         }},
        {"keyboard",
         [] {
             auto* screen = new SampleScreen("New work order");
             screen->AfterAppear = [](SampleScreen* s) {
                 auto* scroll = new Platform::ScrollView(s->View());
                 // Leaves the top 40 pixels to the heading; a view 800 high gets a scroll area 760
                 // high.
                 scroll->setGeometry(0, 40, s->View()->width(), s->View()->height() - 40);
                 auto* content = new QWidget;
                 auto* layout = new QVBoxLayout(content);
                 // Ends up at the "Description" field, the lowest. Five rows of at least 44 + 40
                 // pixels lie above it, so it starts 420 or more down the content.
                 QLineEdit* last = nullptr;
                 for (const char* name : {"Title", "Facility", "Unit", "Category", "Due date", "Description"}) {
                     last = new QLineEdit(content);
                     last->setPlaceholderText(QString::fromUtf8(name));
                     last->setMinimumHeight(44);
                     layout->addWidget(last);
                     layout->addSpacing(40);
                 }
                 scroll->setWidget(content);
                 scroll->show();
                 // Registration and the toolbar come before the field takes focus, so both are in
                 // place when that call brings up the keyboard.
                 s->RegisterForKeyboardNotifications();
                 Platform::InputViews::SetInputAccessoryView(
                     last, UiHelper::CreateDoneToolbar("Done", last, s->View(), [] {}));
                 Platform::Responder::BecomeFirstResponder(last);
             };
             return InNavigation(screen);
         }},
        {"tabs",
         [] {
             auto* tabs = new Platform::TabBarController;
             QList<Platform::ViewController*> screens;
             for (const char* title : {"Activity", "Directory", "Work orders", "Notifications", "Profile"}) {
                 auto* screen = new SampleScreen(QString::fromUtf8(title));
                 screen->GetTabBarItem()->SetTitle(QString::fromUtf8(title));
                 screens.append(screen);
             }
             tabs->SetViewControllers(screens);
             // Indexes follow the title list from 0: 2 selects "Work orders", and the badge below
             // goes to 3, "Notifications".
             tabs->SetSelectedIndex(2);
             screens[3]->GetTabBarItem()->SetBadgeValue("3");
             return InNavigation(tabs);
         }},
    };
    return screens;
}

// Returns the exit code for bad arguments, so main can return the call itself. A failed write
// gives 1, success 0.
int Usage() {
    std::fprintf(stderr, "usage: jobvane-screenshot SCREEN OUT.png [--size WIDTHxHEIGHT]\n"
                         "SCREEN: overlay, error, no-internet, alert, keyboard, tabs, or STORYBOARD/IDENTIFIER\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // QApplication picks its platform plugin while it is constructed, so this must come first. A
    // value already set wins, which lets the tool run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Jobvane::iOS::Storyboards::RegisterAll();
    QStringList arguments = app.arguments().mid(1);
    QSize size = Platform::Window::DefaultSize();
    // The option may stand anywhere, as it is cut out before the names are counted. Without a
    // value it stays in the list, and after SCREEN and OUT.png it makes a third argument, which
    // ends in the usage text.
    if (const int at = arguments.indexOf("--size"); at >= 0 && at + 1 < arguments.size()) {
        // Anchored at both ends, so "390x844" gives 390 by 844, while "390X844" or "-390x844" is
        // refused.
        static const QRegularExpression pattern("^(\\d+)x(\\d+)$");
        const auto match = pattern.match(arguments[at + 1]);
        if (!match.hasMatch()) return Usage();
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        arguments.remove(at, 2);
    }
    if (arguments.size() != 2) return Usage();
    const QString name = arguments[0];
    const QString out = arguments[1];

    Platform::ViewController* root = nullptr;
    if (auto shell = ShellScreens().find(name); shell != ShellScreens().end()) {
        root = shell->second();
    } else if (const int slash = name.indexOf('/'); slash > 0) {
        // Splits at the first slash: "Main/Login" has it at 4, giving "Main" and "Login". A later
        // slash stays in the identifier, and a leading one is refused because the storyboard name
        // would be empty.
        root = Platform::Storyboard::FromName(name.left(slash)).InstantiateViewController(name.mid(slash + 1));
    }
    if (!root) {
        std::fprintf(stderr, "unknown screen: %s\n", qPrintable(name));
        return Usage();
    }

    Platform::Window window(size);
    // Set before the root goes in, so views that load with the window and ask UiHelper for the
    // screen size get the requested one.
    UiHelper::SetScreenWidth(size.width());
    UiHelper::SetScreenHeight(size.height());
    window.SetRootViewController(root);
    window.MakeKeyAndVisible();
    if (!Platform::Screenshot::Save(&window, out)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    // The path alone goes to standard output and errors go to standard error, so a script can
    // capture it.
    std::printf("%s\n", qPrintable(out));
    return 0;
}

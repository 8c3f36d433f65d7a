#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace Jobvane::Platform {

class NavigationController;
class TabBarController;
class TabBarItem;
class Window;

enum class ModalPresentationStyle {
    FullScreen,     // covers the presenter, which disappears underneath
    OverFullScreen, // lies over the presenter, which stays in view (alerts, pickers over a pop-up)
};

// One screen: owns its view, loaded on first use, and hears the life-cycle calls as it comes into
// and goes out of view. Containers (navigation, tabs) and the window decide when that happens.
// Replaced, popped and dismissed controllers are deleted later, never under a running flow.
class ViewController : public QObject {
    Q_OBJECT
public:
    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // The screen's view; the first call loads it (LoadView, then ViewDidLoad).
    QWidget* View();
    bool IsViewLoaded() const { return !View_.isNull(); }
    void LoadViewIfNeeded() { View(); }

    QString Title() const { return Title_; }
    void SetTitle(QString title);
    QString StoryboardIdentifier() const { return StoryboardIdentifier_; }
    void SetStoryboardIdentifier(QString identifier) { StoryboardIdentifier_ = std::move(identifier); }

    // Containment.
    ViewController* ParentViewController() const { return Parent_; }
    QList<ViewController*> ChildViewControllers() const;
    NavigationController* GetNavigationController() const;
    TabBarController* GetTabBarController() const;
    // The item the tab bar shows for this screen; made on first use.
    TabBarItem* GetTabBarItem();
    // The window whose view tree holds this screen, else null.
    Window* GetWindow() const;

    // Modal presentation over the whole window. Presenting from a screen that already presents
    // something presents from the topmost presented screen instead. Completions run at once.
    void PresentViewController(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this screen presents, or this screen when it was presented.
    void DismissViewController(bool animated, std::function<void()> completion = {});
    ViewController* PresentedViewController() const { return Presented_; }
    ViewController* PresentingViewController() const { return Presenting_; }
    ModalPresentationStyle GetModalPresentationStyle() const { return PresentationStyle_; }
    void SetModalPresentationStyle(ModalPresentationStyle style) { PresentationStyle_ = style; }

    bool IsAppeared() const { return Appearance_ == AppearanceState::Appeared; }
    // Whether the screen is on its way out for good (popped, replaced, dismissed, or inside a
    // container or presenter that is), as against hidden while it stays in its stack (another tab
    // selected, a screen pushed over it). Containers mark a screen before telling it it disappears.
    bool IsLeaving() const;
    void MarkLeaving() { Leaving_ = true; }

    // Life-cycle delivery, for containers and the window. Each call reaches the screen once per
    // transition and is passed on to the children in view.
    void SendWillAppear(bool animated);
    void SendDidAppear(bool animated);
    void SendWillDisappear(bool animated);
    void SendDidDisappear(bool animated);

    // For containers.
    void AddChildViewController(ViewController* child);
    void RemoveFromParentViewController();

signals:
    void TitleChanged(const QString& title);

protected:
    // Builds the view; the default is a plain white view. Overrides call SetView.
    virtual void LoadView();
    void SetView(QWidget* view);
    virtual void ViewDidLoad() {}
    virtual void ViewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void ViewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void ViewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void ViewDidDisappear(bool animated) { Q_UNUSED(animated); }
    // The children whose views are in view while this screen is (the top of a navigation stack,
    // the selected tab).
    virtual QList<ViewController*> VisibleChildren() const { return {}; }

private:
    enum class AppearanceState { Disappeared, Appearing, Appeared, Disappearing };
    void DismissPresented(bool animated);
    ViewController* PresentationContext();

    QPointer<QWidget> View_;
    QString Title_;
    QString StoryboardIdentifier_;
    QPointer<ViewController> Parent_;
    QList<QPointer<ViewController>> Children_;
    QPointer<ViewController> Presented_;
    QPointer<ViewController> Presenting_;
    QPointer<TabBarItem> TabBarItem_;
    ModalPresentationStyle PresentationStyle_ = ModalPresentationStyle::FullScreen;
    AppearanceState Appearance_ = AppearanceState::Disappeared;
    bool LoadingView_ = false;
    bool Leaving_ = false;
};

} // namespace Jobvane::Platform

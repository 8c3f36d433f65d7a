/*
 * Keeps a screen's view, its place among containers and presented screens, and its appearance
 * state in step. View() loads on demand, the containment calls maintain Parent_ and Children_, and
 * presenting links screens through Presented_ and Presenting_. Presenting and dismissing both
 * drive the four Send methods, which move Appearance_ along, call the virtual hook and then pass
 * the call to the visible children.
 */
#include "platform/ViewController.h"

#include "platform/NavigationController.h"
#include "platform/PlatformSettings.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/Window.h"

#include <QLoggingCategory>
#include <QPalette>

namespace Jobvane::Platform {

Q_LOGGING_CATEGORY(LogViewController, "jobvane.platform.viewcontroller")

ViewController::ViewController(QObject* parent) : QObject(parent) {}

ViewController::~ViewController() {
    // The view goes with its controller; children's views went with it already.
    delete View_.data();
}

QWidget* ViewController::View() {
    // While LoadView runs, LoadingView_ makes a nested View() return null instead of starting a
    // second load.
    if (!View_ && !LoadingView_) {
        LoadingView_ = true;
        LoadView();
        // An override that set no view gets the plain one, so ViewDidLoad runs with a view in
        // place and may call View() itself.
        if (!View_) ViewController::LoadView();
        LoadingView_ = false;
        ViewDidLoad();
    }
    return View_;
}

void ViewController::LoadView() {
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QColor(Settings::ScreenBackgroundColor));
    view->setPalette(palette);
    SetView(view);
}

void ViewController::SetView(QWidget* view) {
    View_ = view;
    if (view && view->objectName().isEmpty()) view->setObjectName(QString::fromLatin1(metaObject()->className()));
}

void ViewController::SetTitle(QString title) {
    if (Title_ == title) return;
    Title_ = std::move(title);
    emit TitleChanged(Title_);
}

QList<ViewController*> ViewController::ChildViewControllers() const {
    QList<ViewController*> children;
    for (const auto& child : Children_)
        if (child) children.append(child);
    return children;
}

NavigationController* ViewController::GetNavigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself. A
    // presented screen has no Parent_ and gets null.
    for (ViewController* parent = Parent_; parent; parent = parent->Parent_)
        if (auto* navigation = qobject_cast<NavigationController*>(parent)) return navigation;
    return nullptr;
}

TabBarController* ViewController::GetTabBarController() const {
    for (ViewController* parent = Parent_; parent; parent = parent->Parent_)
        if (auto* tabs = qobject_cast<TabBarController*>(parent)) return tabs;
    return nullptr;
}

TabBarItem* ViewController::GetTabBarItem() {
    if (!TabBarItem_) TabBarItem_ = new TabBarItem(Title_, this);
    return TabBarItem_;
}

Window* ViewController::GetWindow() const {
    if (!View_) return nullptr;
    return qobject_cast<Window*>(View_->window());
}

void ViewController::AddChildViewController(ViewController* child) {
    if (!child || child == this || child->Parent_ == this) return;
    // Leaving the old parent first keeps a child in one Children_ list at a time; setParent then
    // hands its deletion to the new parent.
    child->RemoveFromParentViewController();
    child->Parent_ = this;
    child->setParent(this);
    Children_.append(child);
}

void ViewController::RemoveFromParentViewController() {
    if (!Parent_) return;
    Parent_->Children_.removeAll(QPointer<ViewController>(this));
    Parent_ = nullptr;
    // Without a QObject parent nothing deletes the controller, so the caller has to place or
    // delete it.
    setParent(nullptr);
}

ViewController* ViewController::PresentationContext() {
    ViewController* context = this;
    while (context->Parent_)
        context = context->Parent_;
    return context;
}

void ViewController::PresentViewController(ViewController* controller, bool animated,
                                           std::function<void()> completion) {
    if (!controller) return;
    ViewController* from = this;
    // With A presenting B, a call on A for C ends up at B, so a screen presents at most one other.
    while (from->Presented_)
        from = from->Presented_;
    Window* window = from->GetWindow();
    if (!window) window = Window::KeyWindow();
    if (!window) {
        qCWarning(LogViewController) << "No window to present" << controller->metaObject()->className() << "in";
        controller->deleteLater();
        return;
    }
    controller->RemoveFromParentViewController();
    controller->setParent(from);
    // The links are set before the life-cycle calls, so the hooks can already ask who presents
    // whom.
    controller->Presenting_ = from;
    from->Presented_ = controller;

    ViewController* context = from->PresentationContext();
    const bool fullScreen = controller->PresentationStyle_ == ModalPresentationStyle::FullScreen;
    const bool inView = window->isVisible();
    // Only a full-screen presentation makes the outermost container under it disappear; an
    // OverFullScreen one leaves that state alone. The new view is shown between the will and did
    // calls.
    if (inView && fullScreen) context->SendWillDisappear(animated);
    if (inView) controller->SendWillAppear(animated);
    window->AddPresentedView(controller->View());
    if (inView && fullScreen) context->SendDidDisappear(animated);
    if (inView) controller->SendDidAppear(animated);
    if (completion) completion();
}

void ViewController::DismissViewController(bool animated, std::function<void()> completion) {
    // If A presents B and B presents C, a call on B removes C, and a call on C removes C through
    // B.
    if (Presented_)
        DismissPresented(animated);
    else if (Presenting_)
        Presenting_->DismissPresented(animated);
    if (completion) completion();
}

void ViewController::DismissPresented(bool animated) {
    QPointer<ViewController> target = Presented_;
    if (!target) return;
    // The stack comes down from the top. Dismissing a full-screen C over B makes B appear again,
    // which is why inView is read only after this.
    if (target->Presented_) target->DismissPresented(animated);
    if (!target) return;

    ViewController* context = PresentationContext();
    const bool fullScreen = target->PresentationStyle_ == ModalPresentationStyle::FullScreen;
    const bool inView = target->IsAppeared();
    // Marked before the hooks run, so ViewWillDisappear sees IsLeaving() true.
    target->MarkLeaving();
    if (inView) target->SendWillDisappear(animated);
    if (inView && fullScreen) context->SendWillAppear(animated);
    if (target->View_) target->View_->hide();
    if (inView) target->SendDidDisappear(animated);
    if (inView && fullScreen) context->SendDidAppear(animated);

    Presented_ = nullptr;
    target->Presenting_ = nullptr;
    target->deleteLater();
}

bool ViewController::IsLeaving() const {
    for (const ViewController* screen = this; screen;
         screen = screen->Parent_ ? screen->Parent_.data() : screen->Presenting_.data())
        if (screen->Leaving_) return true;
    return false;
}

void ViewController::SendWillAppear(bool animated) {
    if (Appearance_ == AppearanceState::Appearing || Appearance_ == AppearanceState::Appeared) return;
    // Set before the hook, so a nested call from it returns at the check above. From Disappearing
    // the call still goes through, which turns back an unfinished disappearance.
    Appearance_ = AppearanceState::Appearing;
    LoadViewIfNeeded();
    ViewWillAppear(animated);
    for (ViewController* child : VisibleChildren())
        child->SendWillAppear(animated);
}

void ViewController::SendDidAppear(bool animated) {
    if (Appearance_ == AppearanceState::Appeared) return;
    // A did call that arrives without its will call sends that one first, so the hooks run in
    // pairs.
    if (Appearance_ != AppearanceState::Appearing) SendWillAppear(animated);
    Appearance_ = AppearanceState::Appeared;
    ViewDidAppear(animated);
    for (ViewController* child : VisibleChildren())
        child->SendDidAppear(animated);
}

void ViewController::SendWillDisappear(bool animated) {
    if (Appearance_ == AppearanceState::Disappearing || Appearance_ == AppearanceState::Disappeared) return;
    Appearance_ = AppearanceState::Disappearing;
    ViewWillDisappear(animated);
    for (ViewController* child : VisibleChildren())
        child->SendWillDisappear(animated);
}

void ViewController::SendDidDisappear(bool animated) {
    if (Appearance_ == AppearanceState::Disappeared) return;
    if (Appearance_ != AppearanceState::Disappearing) SendWillDisappear(animated);
    Appearance_ = AppearanceState::Disappeared;
    ViewDidDisappear(animated);
    for (ViewController* child : VisibleChildren())
        child->SendDidDisappear(animated);
}

} // namespace Jobvane::Platform

/*
 * Runs a stack of screens: push, pop, pop to root and replacing the stack edit Stack_ and
 * Openers_, then, when the top changes, Transition swaps the views, sends the appearance calls and
 * hands the keyboard over. Openers_ is keyed by the screen above and holds a control of the screen
 * below, so going back looks up the entry of a screen that leaves. Stack_ holds guarded pointers,
 * which turn null when a screen is destroyed elsewhere. Leaving screens are detached and scheduled
 * for deletion after the transition, which still needs them.
 */
#include "platform/NavigationController.h"

#include "platform/ContainerView.h"
#include "platform/Font.h"
#include "platform/KeyboardNavigation.h"
#include "platform/ModalFocus.h"
#include "platform/PlatformSettings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Jobvane::Platform {

// The root joins the stack without a Transition: there is no view yet, and LoadView places
// whatever the stack holds by then.
NavigationController::NavigationController(ViewController* root, QObject* parent) : ViewController(parent) {
    if (root) {
        AddChildViewController(root);
        Stack_.append(root);
    }
}

void NavigationController::LoadView() {
    auto* container = new ContainerView;
    Container_ = container;
    auto* bar = new QWidget(container);
    bar->setObjectName(QStringLiteral("NavigationBar"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(Settings::TabBarColor));
    bar->setPalette(palette);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 0, 8, 0);
    auto* back = new QPushButton(QStringLiteral("\u2039 ") + QString::fromUtf8(Settings::NavigationBackTitle), bar);
    back->setFlat(true);
    back->setFont(Font::Sized(back->font(), Settings::NavigationButtonFontSize));
    connect(back, &QPushButton::clicked, this, [this] { PopViewController(true); });
    auto* title = new QLabel(bar);
    title->setAlignment(Qt::AlignCenter);
    QFont font = Font::Sized(title->font(), Settings::NavigationTitleFontSize);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(back);
    layout->addWidget(title, 1);
    // Balances the back button on the left, so that the title stays centred while that button
    // shows.
    layout->addSpacing(back->sizeHint().width());
    Bar_ = bar;
    BackButton_ = back;
    TitleLabel_ = title;
    Content_ = new QWidget(container);
    SetView(container);
    for (const auto& controller : Stack_) {
        // Screens under the top load their views when they come back into view.
        if (controller != Stack_.last() && !controller->IsViewLoaded()) continue;
        // View() loads a view on first use; here that can happen for the top screen alone, the
        // others having passed the check above.
        QWidget* view = controller->View();
        view->setParent(Content_);
        view->setVisible(controller == Stack_.last());
    }
    container->SetLayoutHandler([this] { LayOut(); });
    UpdateBar();
}

QLabel* NavigationController::TitleLabel() const { return TitleLabel_; }

QPushButton* NavigationController::BackButton() const { return BackButton_; }

// A hidden bar counts as height 0, so the content takes its place: in a container 600 high, a bar
// of 50 would leave 550 for the screens, a hidden one all 600. Does nothing until LoadView has
// made the container.
void NavigationController::LayOut() {
    if (!Container_) return;
    const int barHeight = NavigationBarHidden_ ? 0 : Settings::NavigationBarHeight;
    Bar_->setGeometry(0, 0, Container_->width(), barHeight);
    Bar_->setVisible(!NavigationBarHidden_);
    Content_->setGeometry(0, barHeight, Container_->width(), Container_->height() - barHeight);
    // Covered screens are resized too. IsViewLoaded is asked first, because View() would load the
    // ones that still wait.
    for (const auto& controller : Stack_)
        if (controller && controller->IsViewLoaded()) controller->View()->setGeometry(Content_->rect());
}

// Reads the top screen afresh, so a title change in a covered screen, whose connection from an
// earlier Transition remains, leaves the bar's text as it is.
void NavigationController::UpdateBar() {
    if (!Bar_) return;
    ViewController* top = TopViewController();
    TitleLabel_->setText(top ? top->Title() : QString());
    BackButton_->setVisible(Stack_.size() > 1);
}

QList<ViewController*> NavigationController::ViewControllers() const {
    QList<ViewController*> controllers;
    for (const auto& controller : Stack_)
        if (controller) controllers.append(controller);
    return controllers;
}

// Skips entries that have gone null, so the highest living screen counts as the top.
ViewController* NavigationController::TopViewController() const {
    for (auto it = Stack_.crbegin(); it != Stack_.crend(); ++it)
        if (*it) return *it;
    return nullptr;
}

// Follows presentations to their end: if the top presents A and A presents B, the answer is B.
ViewController* NavigationController::VisibleViewController() const {
    ViewController* top = TopViewController();
    if (!top) return nullptr;
    ViewController* visible = top;
    while (visible->PresentedViewController())
        visible = visible->PresentedViewController();
    return visible;
}

QList<ViewController*> NavigationController::VisibleChildren() const {
    if (ViewController* top = TopViewController()) return {top};
    return {};
}

// The arriving screen is shown, raised and given the keyboard before the leaving one is hidden,
// and the "did" calls follow once both views are in their final state. While this controller is
// out of view the views are still swapped, but no appearance call is sent and the focus is left
// alone. Either screen may be null.
void NavigationController::Transition(ViewController* from, ViewController* to, bool animated, bool arriving,
                                      QWidget* opener) {
    const bool inView = IsAppeared();
    if (inView && from) from->SendWillDisappear(animated);
    if (to && IsViewLoaded()) {
        QWidget* view = to->View();
        view->setParent(Content_);
        view->setGeometry(Content_->rect());
        if (inView) to->SendWillAppear(animated);
        view->show();
        view->raise();
        // Before the screen that leaves is hidden: hidden with the keyboard in it, it would have Qt
        // pass the keyboard on to a control of Qt's choosing (a tab of the bar).
        if (inView) FocusScreen(view, arriving, opener);
    } else if (inView && to) {
        to->SendWillAppear(animated);
    }
    if (from && from->IsViewLoaded()) from->View()->hide();
    if (inView && from) from->SendDidDisappear(animated);
    if (inView && to) to->SendDidAppear(animated);
    // Drops the connection of an earlier visit first; otherwise a screen that came to the top
    // three times would update the bar three times for one title change.
    if (to) disconnect(to, &ViewController::TitleChanged, this, nullptr);
    if (to) connect(to, &ViewController::TitleChanged, this, [this] { UpdateBar(); });
    UpdateBar();
}

// Tries in turn the opener, if it is still usable inside this view, then whatever already has the
// keyboard in it, then the typing start of an arriving screen, and last the view itself.
void NavigationController::FocusScreen(QWidget* view, bool arriving, QWidget* opener) {
    if (!view->isVisible()) return;
    if (opener && view->isAncestorOf(opener) && opener->isVisible() && opener->isEnabled()) {
        ModalFocus::FocusBehindLayers(opener, Qt::PopupFocusReason);
        return;
    }
    if (QWidget* focused = QApplication::focusWidget(); focused && view->isAncestorOf(focused)) return;
    // Coming back with its opener gone, a screen takes no field of its own choosing.
    QWidget* typing = arriving ? KeyboardNavigation::TypingStart(view) : nullptr;
    ModalFocus::FocusBehindLayers(typing ? typing : view, Qt::OtherFocusReason);
}

// A screen whose view itself has the keyboard gives null, since a widget is not its own ancestor.
// A screen pushed from there gets a null opener, and FocusScreen falls through to its later
// choices on the way back.
QWidget* NavigationController::FocusedInTop() const {
    ViewController* top = TopViewController();
    QWidget* focused = QApplication::focusWidget();
    return top && top->IsViewLoaded() && focused && top->View()->isAncestorOf(focused) ? focused : nullptr;
}

void NavigationController::PushViewController(ViewController* controller, bool animated) {
    // A screen in the stack twice would share one Openers_ entry between both places and be
    // deleted by the first pop.
    if (!controller || Stack_.contains(QPointer<ViewController>(controller))) return;
    ViewController* from = TopViewController();
    // Must be read before Transition, which moves the keyboard into the new screen.
    if (from) Openers_.insert(controller, FocusedInTop());
    AddChildViewController(controller);
    Stack_.append(controller);
    Transition(from, controller, animated, true);
}

// With [A, B], B is taken off and A comes back with the keyboard on Openers_[B], the control of A
// that led to B. Null entries go first so that size() counts living screens; with fewer than two,
// nothing happens and null is returned. The returned screen lives until its deferred deletion
// runs, so callers must not keep it.
ViewController* NavigationController::PopViewController(bool animated) {
    Stack_.removeAll(QPointer<ViewController>());
    if (Stack_.size() < 2) return nullptr;
    ViewController* popped = Stack_.takeLast();
    popped->MarkLeaving();
    Transition(popped, TopViewController(), animated, false, Openers_.take(popped));
    popped->RemoveFromParentViewController();
    popped->deleteLater();
    return popped;
}

// From [R, A, B, C] one transition runs, from C to R. A and B were already covered, so they get no
// appearance calls from it and are just hidden and detached.
void NavigationController::PopToRootViewController(bool animated) {
    Stack_.removeAll(QPointer<ViewController>());
    if (Stack_.size() < 2) return;
    ViewController* from = TopViewController();
    QList<QPointer<ViewController>> removed = Stack_.mid(1);
    Stack_ = Stack_.mid(0, 1);
    for (const auto& controller : removed)
        if (controller) controller->MarkLeaving();
    // The root's control that opened the first of them.
    const QPointer<QWidget> opener = Openers_.value(removed.first());
    for (const auto& controller : removed)
        Openers_.remove(controller);
    Transition(from, TopViewController(), animated, false, opener);
    for (const auto& controller : removed) {
        if (!controller) continue;
        if (controller->IsViewLoaded()) controller->View()->hide();
        controller->RemoveFromParentViewController();
        controller->deleteLater();
    }
}

// Openers for the new stack are gathered in a separate map, because the loop and the later lookup
// of the returning screen's opener still read the old one. Screens found in both stacks stay
// alive; the others are marked before the transition and removed after it. Null entries in the
// list are skipped.
void NavigationController::SetViewControllers(const QList<ViewController*>& controllers, bool animated) {
    ViewController* from = TopViewController();
    QWidget* focused = FocusedInTop();
    QList<QPointer<ViewController>> old = Stack_;
    QHash<const ViewController*, QPointer<QWidget>> openers;
    Stack_.clear();
    for (ViewController* controller : controllers) {
        if (!controller) continue;
        AddChildViewController(controller);
        // A screen put in the place of another takes over its opener (a new work order's detail,
        // in place of its form, goes back to the list's +); one put on top, the control that has
        // the keyboard now.
        const qsizetype at = Stack_.size();
        // The root has no screen below it and so no opener. A screen that already had one keeps
        // it, even at another depth.
        if (at > 0) {
            if (Openers_.contains(controller))
                openers.insert(controller, Openers_.value(controller));
            else if (at < old.size() && old[at])
                openers.insert(controller, Openers_.value(old[at]));
            else
                openers.insert(controller, focused);
        }
        Stack_.append(controller);
    }
    for (const auto& controller : old)
        if (controller && !Stack_.contains(controller)) controller->MarkLeaving();
    ViewController* to = TopViewController();
    if (from != to) {
        // Back to a screen of the stack: to the control that opened the one above it.
        const qsizetype below = old.indexOf(QPointer<ViewController>(to));
        // With old [A, B, C] and new [A], A is found at 0 and the opener is that of old[1], B. A
        // top that was not in the old stack gives -1 and counts as arriving.
        const bool arriving = below < 0;
        QWidget* opener = !arriving && below + 1 < old.size() ? Openers_.value(old[below + 1]).data() : nullptr;
        Openers_ = openers;
        Transition(from, to, animated, arriving, opener);
    } else {
        Openers_ = openers;
    }
    for (const auto& controller : old) {
        if (!controller || Stack_.contains(controller)) continue;
        if (controller->IsViewLoaded()) controller->View()->hide();
        controller->RemoveFromParentViewController();
        controller->deleteLater();
    }
    // Needed when the top stays but the depth changes: going from [A, B] to [B] runs no
    // Transition, yet the back button must go.
    UpdateBar();
}

// The change is immediate whatever `animated` says. Before the view is loaded just the flag is
// kept, and the container's layout handler applies it later.
void NavigationController::SetNavigationBarHidden(bool hidden, bool animated) {
    Q_UNUSED(animated);
    NavigationBarHidden_ = hidden;
    LayOut();
}

QWidget* NavigationController::NavigationBar() const { return Bar_; }

} // namespace Jobvane::Platform

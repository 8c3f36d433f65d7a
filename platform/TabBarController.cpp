/*
 * Shows one of several child screens above a row of tab buttons. The view is built on demand, so
 * the list and the selection may be set before it exists; building it then makes the buttons and
 * attaches the selected screen. A change of selection goes through one method, which sends the
 * appearance calls, swaps the views, updates the buttons and emits the signal. Controllers and
 * buttons share their indexes, so the bar is rebuilt whenever the list changes.
 */
#include "platform/TabBarController.h"

#include "platform/ContainerView.h"
#include "platform/KeyboardNavigation.h"
#include "platform/PlatformSettings.h"
#include "platform/TabBarButton.h"
#include "platform/TabBarItem.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>

namespace Jobvane::Platform {

TabBarController::TabBarController(QObject* parent) : ViewController(parent) {}

void TabBarController::LoadView() {
    auto* container = new ContainerView;
    Container_ = container;
    Content_ = new QWidget(container);
    auto* bar = new QWidget(container);
    bar->setObjectName(QStringLiteral("TabBar"));
    // The screen's own controls come before the bar in the Tab order.
    bar->setProperty(KeyboardNavigation::TabOrderLastProperty, true);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor(Settings::TabBarColor));
    bar->setPalette(palette);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Bar_ = bar;
    SetView(container);
    // Needs Bar_ set, since it returns early without one; buttons for controllers given before the
    // view was loaded are made here.
    RebuildBar();
    // A selection made before loading had no content widget to go into, so its view is attached
    // now.
    if (ViewController* selected = SelectedViewController()) {
        selected->View()->setParent(Content_);
        selected->View()->show();
    }
    container->SetLayoutHandler([this] { LayOut(); });
}

void TabBarController::LayOut() {
    if (!Container_) return;
    const int barHeight = Settings::TabBarHeight;
    // In a container 600 high with a bar of 50, the screen gets 0 to 550 and the bar the rest.
    Content_->setGeometry(0, 0, Container_->width(), Container_->height() - barHeight);
    Bar_->setGeometry(0, Container_->height() - barHeight, Container_->width(), barHeight);
    for (const auto& controller : Controllers_)
        if (controller && controller->IsViewLoaded()) controller->View()->setGeometry(Content_->rect());
}

void TabBarController::RebuildBar() {
    if (!Bar_) return;
    for (const auto& button : Buttons_)
        delete button.data();
    Buttons_.clear();
    auto* layout = static_cast<QHBoxLayout*>(Bar_->layout());
    for (int i = 0; i < Controllers_.size(); ++i) {
        auto* button = new TabBarButton(Controllers_[i]->GetTabBarItem(), Bar_);
        button->SetSelected(i == SelectedIndex_);
        button->installEventFilter(this);
        // The handler captures the index, which holds only as long as the list stays as it was
        // when the button was made.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            SetSelectedIndex(i);
            // A click on the tab already selected returns early from SetSelectedIndex, yet the
            // keyboard may stand on another tab, so it is moved here as well.
            KeepKeyboardOnSelectedTab();
        });
        layout->addWidget(button, 1);
        Buttons_.append(button);
    }
}

void TabBarController::SetViewControllers(const QList<ViewController*>& controllers) {
    // Read before the list changes, because only the screen that was selected gets the
    // disappearance calls.
    ViewController* old = SelectedViewController();
    const bool inView = IsAppeared();
    for (const auto& controller : Controllers_) {
        if (!controller || controllers.contains(controller.data())) continue;
        controller->MarkLeaving();
        if (inView && controller == old) controller->SendWillDisappear(false);
        if (controller->IsViewLoaded()) controller->View()->hide();
        if (inView && controller == old) controller->SendDidDisappear(false);
        controller->RemoveFromParentViewController();
        // Dropped controllers are deleted from here, but only once control is back in the event
        // loop, so one whose own code led to this call can still return.
        controller->deleteLater();
    }
    Controllers_.clear();
    for (ViewController* controller : controllers) {
        // Null entries are left out and do not take up an index: from A, null, B the second tab is
        // B at index 1.
        if (!controller) continue;
        AddChildViewController(controller);
        Controllers_.append(controller);
    }
    // With no selection, index 0 passes the check for an unchanged index even if it was selected
    // before. An empty list stays at -1 and emits nothing.
    SelectedIndex_ = -1;
    RebuildBar();
    if (!Controllers_.isEmpty()) SetSelectedIndex(0);
}

QList<ViewController*> TabBarController::ViewControllers() const {
    QList<ViewController*> controllers;
    for (const auto& controller : Controllers_)
        if (controller) controllers.append(controller);
    return controllers;
}

ViewController* TabBarController::SelectedViewController() const {
    if (SelectedIndex_ < 0 || SelectedIndex_ >= Controllers_.size()) return nullptr;
    return Controllers_[SelectedIndex_];
}

QList<ViewController*> TabBarController::VisibleChildren() const {
    if (ViewController* selected = SelectedViewController()) return {selected};
    return {};
}

void TabBarController::SetSelectedIndex(int index) {
    if (index < 0 || index >= Controllers_.size() || index == SelectedIndex_) return;
    ViewController* from = SelectedViewController();
    ViewController* to = Controllers_[index];
    const bool inView = IsAppeared();
    if (inView && from) from->SendWillDisappear(false);
    // Set between the two notifications: the leaving screen still finds the old selection in its
    // WillDisappear, the coming one finds the new selection in its WillAppear.
    SelectedIndex_ = index;
    QWidget* focused = QApplication::focusWidget();
    if (IsViewLoaded() && to) {
        QWidget* view = to->View();
        view->setParent(Content_);
        view->setGeometry(Content_->rect());
        if (inView) to->SendWillAppear(false);
        view->show();
        // The keyboard in the screen that leaves goes to the one that comes, before Qt passes it on
        // to a control of its own choosing.
        if (focused && from && from->IsViewLoaded() && from->View()->isAncestorOf(focused))
            view->setFocus(Qt::OtherFocusReason);
    } else if (inView && to) {
        to->SendWillAppear(false);
    }
    // Hidden only after the new view is shown and has taken over the keyboard.
    if (from && from->IsViewLoaded()) from->View()->hide();
    if (inView && from) from->SendDidDisappear(false);
    if (inView && to) to->SendDidAppear(false);
    for (int i = 0; i < Buttons_.size(); ++i)
        if (Buttons_[i]) Buttons_[i]->SetSelected(i == SelectedIndex_);
    KeepKeyboardOnSelectedTab();
    // Emitted last, so listeners find the views, the appearance calls and the buttons already
    // settled.
    emit SelectedIndexChanged(index);
}

void TabBarController::KeepKeyboardOnSelectedTab() {
    // On the bar the keyboard is on the selected tab (a click chose another than the one it was
    // on), so no ring stays on a tab that is not selected.
    QWidget* focused = QApplication::focusWidget();
    TabBarButton* selected = TabButton(SelectedIndex_);
    if (selected && focused != selected && Bar_ && Bar_->isAncestorOf(focused))
        selected->setFocus(Qt::OtherFocusReason);
}

bool TabBarController::eventFilter(QObject* watched, QEvent* event) {
    // The keyboard given back to a tab that a click has since left (by a layer that went, the
    // loading overlay of the screen that left) goes on to the selected one; only Tab and Shift+Tab
    // reach the others.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Moving the focus raises FocusIn again on the selected tab, but there the focused widget
        // is the selected one, so the second call does nothing.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) KeepKeyboardOnSelectedTab();
    }
    return ViewController::eventFilter(watched, event);
}

QWidget* TabBarController::TabBar() const { return Bar_; }

TabBarButton* TabBarController::TabButton(int index) const {
    if (index < 0 || index >= Buttons_.size()) return nullptr;
    return Buttons_[index];
}

} // namespace Jobvane::Platform

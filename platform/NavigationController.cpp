#include "platform/NavigationController.h"

#include "platform/ContainerView.h"
#include "platform/Font.h"
#include "platform/PlatformSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Jobvane::Platform {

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
    layout->addSpacing(back->sizeHint().width());
    Bar_ = bar;
    BackButton_ = back;
    TitleLabel_ = title;
    Content_ = new QWidget(container);
    SetView(container);
    for (const auto& controller : Stack_) {
        // Screens under the top load their views when they come back into view.
        if (controller != Stack_.last() && !controller->IsViewLoaded()) continue;
        QWidget* view = controller->View();
        view->setParent(Content_);
        view->setVisible(controller == Stack_.last());
    }
    container->SetLayoutHandler([this] { LayOut(); });
    UpdateBar();
}

QLabel* NavigationController::TitleLabel() const { return TitleLabel_; }

QPushButton* NavigationController::BackButton() const { return BackButton_; }

void NavigationController::LayOut() {
    if (!Container_) return;
    const int barHeight = NavigationBarHidden_ ? 0 : Settings::NavigationBarHeight;
    Bar_->setGeometry(0, 0, Container_->width(), barHeight);
    Bar_->setVisible(!NavigationBarHidden_);
    Content_->setGeometry(0, barHeight, Container_->width(), Container_->height() - barHeight);
    for (const auto& controller : Stack_)
        if (controller && controller->IsViewLoaded()) controller->View()->setGeometry(Content_->rect());
}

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

ViewController* NavigationController::TopViewController() const {
    for (auto it = Stack_.crbegin(); it != Stack_.crend(); ++it)
        if (*it) return *it;
    return nullptr;
}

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

void NavigationController::Transition(ViewController* from, ViewController* to, bool animated) {
    const bool inView = IsAppeared();
    if (inView && from) from->SendWillDisappear(animated);
    if (to && IsViewLoaded()) {
        QWidget* view = to->View();
        view->setParent(Content_);
        view->setGeometry(Content_->rect());
        if (inView) to->SendWillAppear(animated);
        view->show();
        view->raise();
    } else if (inView && to) {
        to->SendWillAppear(animated);
    }
    if (from && from->IsViewLoaded()) from->View()->hide();
    if (inView && from) from->SendDidDisappear(animated);
    if (inView && to) to->SendDidAppear(animated);
    if (to) disconnect(to, &ViewController::TitleChanged, this, nullptr);
    if (to) connect(to, &ViewController::TitleChanged, this, [this] { UpdateBar(); });
    UpdateBar();
}

void NavigationController::PushViewController(ViewController* controller, bool animated) {
    if (!controller || Stack_.contains(QPointer<ViewController>(controller))) return;
    ViewController* from = TopViewController();
    AddChildViewController(controller);
    Stack_.append(controller);
    Transition(from, controller, animated);
}

ViewController* NavigationController::PopViewController(bool animated) {
    Stack_.removeAll(QPointer<ViewController>());
    if (Stack_.size() < 2) return nullptr;
    ViewController* popped = Stack_.takeLast();
    Transition(popped, TopViewController(), animated);
    popped->RemoveFromParentViewController();
    popped->deleteLater();
    return popped;
}

void NavigationController::PopToRootViewController(bool animated) {
    Stack_.removeAll(QPointer<ViewController>());
    if (Stack_.size() < 2) return;
    ViewController* from = TopViewController();
    QList<QPointer<ViewController>> removed = Stack_.mid(1);
    Stack_ = Stack_.mid(0, 1);
    Transition(from, TopViewController(), animated);
    for (const auto& controller : removed) {
        if (!controller) continue;
        if (controller->IsViewLoaded()) controller->View()->hide();
        controller->RemoveFromParentViewController();
        controller->deleteLater();
    }
}

void NavigationController::SetViewControllers(const QList<ViewController*>& controllers, bool animated) {
    ViewController* from = TopViewController();
    QList<QPointer<ViewController>> old = Stack_;
    Stack_.clear();
    for (ViewController* controller : controllers) {
        if (!controller) continue;
        AddChildViewController(controller);
        Stack_.append(controller);
    }
    ViewController* to = TopViewController();
    if (from != to) Transition(from, to, animated);
    for (const auto& controller : old) {
        if (!controller || Stack_.contains(controller)) continue;
        if (controller->IsViewLoaded()) controller->View()->hide();
        controller->RemoveFromParentViewController();
        controller->deleteLater();
    }
    UpdateBar();
}

void NavigationController::SetNavigationBarHidden(bool hidden, bool animated) {
    Q_UNUSED(animated);
    NavigationBarHidden_ = hidden;
    LayOut();
}

QWidget* NavigationController::NavigationBar() const { return Bar_; }

} // namespace Jobvane::Platform

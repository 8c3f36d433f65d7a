/*
 * Runs a handler that places the children, after each resize and also when it is set, so the first
 * layout needs no resize.
 */
#include "platform/ContainerView.h"

namespace Jobvane::Platform {

ContainerView::ContainerView(QWidget* parent) : QWidget(parent) {}

void ContainerView::SetLayoutHandler(std::function<void()> handler) {
    LayoutHandler_ = std::move(handler);
    RunLayout();
}

void ContainerView::RunLayout() {
    if (LayoutHandler_) LayoutHandler_();
}

void ContainerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RunLayout();
}

} // namespace Jobvane::Platform

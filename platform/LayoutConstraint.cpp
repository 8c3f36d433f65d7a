/*
 * Keeps a widget's size and edges in step with constants that can change later. Each constraint is
 * a child object of its view, and that parent link is the only registry: every change ends in
 * Apply, which gathers the view's constraints again and recomputes the whole result. Edge
 * constraints also filter the superview's events, so a resize there leads to the same
 * recomputation.
 */
#include "platform/LayoutConstraint.h"

#include <QEvent>
#include <QWidget>

#include <cmath>
#include <optional>

namespace Jobvane::Platform {

LayoutConstraint::LayoutConstraint(QWidget* view, LayoutAttribute attribute, double constant)
    : QObject(view), View_(view), Attribute_(attribute), Constant_(constant) {}

LayoutConstraint* LayoutConstraint::Size(QWidget* view, LayoutAttribute dimension, double constant) {
    if (!view || (dimension != LayoutAttribute::Width && dimension != LayoutAttribute::Height)) return nullptr;
    auto* constraint = new LayoutConstraint(view, dimension, constant);
    Apply(view);
    return constraint;
}

LayoutConstraint* LayoutConstraint::Inset(QWidget* view, LayoutAttribute edge, double constant) {
    if (!view || edge == LayoutAttribute::Width || edge == LayoutAttribute::Height) return nullptr;
    auto* constraint = new LayoutConstraint(view, edge, constant);
    // Only the parent at this moment is watched; a view given another parent later does not follow
    // the new one's resizes.
    if (QWidget* superview = view->parentWidget()) superview->installEventFilter(constraint);
    Apply(view);
    return constraint;
}

QList<LayoutConstraint*> LayoutConstraint::PinEdges(QWidget* view, double inset) {
    QList<LayoutConstraint*> constraints;
    for (auto edge :
         {LayoutAttribute::Leading, LayoutAttribute::Top, LayoutAttribute::Trailing, LayoutAttribute::Bottom})
        if (auto* constraint = Inset(view, edge, inset)) constraints.append(constraint);
    return constraints;
}

void LayoutConstraint::SetConstant(double constant) {
    Constant_ = constant;
    Apply(View_);
}

void LayoutConstraint::SetActive(bool active) {
    Active_ = active;
    Apply(View_);
}

bool LayoutConstraint::eventFilter(QObject* watched, QEvent* event) {
    // Returns the base result, so the superview still handles its own resize.
    if (event->type() == QEvent::Resize && View_ && watched == View_->parentWidget() && Active_) Apply(View_);
    return QObject::eventFilter(watched, event);
}

void LayoutConstraint::Apply(QWidget* view) {
    if (!view) return;
    // The latest active constraint of each attribute wins.
    std::optional<double> values[6];
    // Children come in the order they were added, so a later constraint overwrites an earlier one.
    // Direct children only, or constraints of nested views would count too. The enum's value is
    // the index: a new attribute needs a larger array.
    for (auto* constraint : view->findChildren<LayoutConstraint*>(QString(), Qt::FindDirectChildrenOnly))
        if (constraint->Active_) values[int(constraint->Attribute_)] = constraint->Constant_;
    const auto& width = values[int(LayoutAttribute::Width)];
    const auto& height = values[int(LayoutAttribute::Height)];
    if (width) {
        view->setFixedWidth(std::max(0, int(std::lround(*width))));
    } else {
        // Undoes an earlier setFixedWidth once no width constraint is active; it also clears width
        // limits set on the view elsewhere.
        view->setMinimumWidth(0);
        view->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (height) {
        view->setFixedHeight(std::max(0, int(std::lround(*height))));
    } else {
        view->setMinimumHeight(0);
        view->setMaximumHeight(QWIDGETSIZE_MAX);
    }

    QWidget* superview = view->parentWidget();
    const auto& leading = values[int(LayoutAttribute::Leading)];
    const auto& top = values[int(LayoutAttribute::Top)];
    const auto& trailing = values[int(LayoutAttribute::Trailing)];
    const auto& bottom = values[int(LayoutAttribute::Bottom)];
    // With size constraints alone the position stays untouched, so a Qt layout can go on placing
    // the view.
    if (!superview || (!leading && !top && !trailing && !bottom)) return;

    // One axis: both edges give position and length; one edge gives the position with the
    // length the view has (or is fixed to).
    auto axis = [](const std::optional<double>& start, const std::optional<double>& end, double available,
                   double current) -> std::pair<double, double> {
        // In a superview 300 wide, insets 10 and 20 give position 10 and length 270; a trailing
        // inset of 20 alone with length 80 gives position 200.
        if (start && end) return {*start, std::max(0.0, available - *start - *end)};
        if (start) return {*start, current};
        if (end) return {available - *end - current, current};
        return {-1, current};
    };
    const QRect frame = view->geometry();
    auto [x, w] = axis(leading, trailing, superview->width(), width.value_or(frame.width()));
    auto [y, h] = axis(top, bottom, superview->height(), height.value_or(frame.height()));
    // Replaces the axis placeholder of -1 with the present position.
    if (!leading && !trailing) x = frame.x();
    if (!top && !bottom) y = frame.y();
    const QRect rounded(int(std::lround(x)), int(std::lround(y)), int(std::lround(w)), int(std::lround(h)));
    if (rounded != frame) view->setGeometry(rounded);
}

} // namespace Jobvane::Platform

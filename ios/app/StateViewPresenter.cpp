#include "ios/app/StateViewPresenter.h"

#include "ios/app/Helpers/LoadingOverlay.h"
#include "ios/app/Helpers/UiHelper.h"
#include "platform/LayoutConstraint.h"
#include "platform/ModalFocus.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace Jobvane::iOS {

namespace {
constexpr double Inset = 5;
constexpr char KeepClearProperty[] = "JobvaneKeepClear";

using Platform::LayoutAttribute;
using Platform::LayoutConstraint;

// The row a kept control takes: the bar it sits in (a container a good deal shorter than the
// screen), or else the control itself (a Back at the top of a scrolling form).
QWidget* RowOf(QWidget* control, QWidget* host) {
    QWidget* parent = control->parentWidget();
    if (!parent || parent == host || parent->height() * 4 > host->height()) return control;
    return parent;
}

// The top and bottom insets that leave every kept control of the host reachable.
std::pair<double, double> Insets(QWidget* host) {
    double top = Inset;
    double bottom = Inset;
    if (host->layout()) host->layout()->activate();
    const auto controls = host->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (!StateViewPresenter::IsKeptClear(control) || !control->isVisibleTo(host)) continue;
        QWidget* row = RowOf(control, host);
        // A control scrolled out of sight is brought back first, or the view would cover the way back.
        for (QWidget* ancestor = row->parentWidget(); ancestor && ancestor != host; ancestor = ancestor->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(ancestor);
                scroll && scroll->widget() && scroll->widget()->isAncestorOf(row)) {
                scroll->ensureWidgetVisible(row);
                break;
            }
        const QRect frame(row->mapTo(host, QPoint(0, 0)), row->size());
        if (frame.center().y() < host->height() / 2)
            top = std::max(top, frame.y() + frame.height() + Inset);
        else
            bottom = std::max(bottom, host->height() - frame.y() + Inset);
    }
    return {top, bottom};
}

void Place(QWidget* view, QWidget* host) {
    const auto [top, bottom] = Insets(host);
    for (auto* constraint : view->findChildren<LayoutConstraint*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (constraint->Attribute() == LayoutAttribute::Top) constraint->SetConstant(top);
        if (constraint->Attribute() == LayoutAttribute::Bottom) constraint->SetConstant(bottom);
    }
}
} // namespace

void StateViewPresenter::Show(QPointer<QWidget>& slot, Kind kind, QWidget* host, std::function<void()> retry) {
    if (!host) return;
    const bool made = !slot;
    if (made) {
        slot = kind == Kind::Error ? Helpers::UiHelper::CreateErrorStateView(std::move(retry))
                                   : Helpers::UiHelper::CreateNoInternetView(std::move(retry));
        slot->setObjectName(kind == Kind::Error ? QStringLiteral("ErrorView") : QStringLiteral("NoInternetView"));
    }
    slot->setParent(host);
    // The constraints belong to the view and follow the host's size from then on; a second show
    // places the same view again instead of adding four more.
    if (made) LayoutConstraint::PinEdges(slot, Inset);
    Place(slot, host);
    slot->show();
    slot->raise();
    // The controls the view covers keep their place for the keyboard: one that has it, or is to have
    // it back when the busy overlay goes (a Cancel shows the view under it), hands it to the Retry,
    // so a Return never presses a control out of sight (it sent a cancelled note again).
    QWidget* focused = QApplication::focusWidget();
    const bool covered = focused && host->isAncestorOf(focused) && !slot->isAncestorOf(focused) && !IsKeptClear(focused);
    bool busy = false;
    for (QWidget* up = focused; up && !busy; up = up->parentWidget())
        busy = qobject_cast<Helpers::LoadingOverlay*>(up) != nullptr;
    if (covered || busy)
        if (auto* retry = slot->findChild<QPushButton*>())
            Platform::ModalFocus::FocusBehindLayers(retry, Qt::OtherFocusReason);
}

void StateViewPresenter::Remove(QWidget* view) {
    if (view) view->hide();
}

void StateViewPresenter::KeepClear(QWidget* control) {
    if (control) control->setProperty(KeepClearProperty, true);
}

bool StateViewPresenter::IsKeptClear(const QWidget* control) {
    return control && control->property(KeepClearProperty).toBool();
}

} // namespace Jobvane::iOS

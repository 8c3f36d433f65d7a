#include "ios/app/StateViewPresenter.h"

#include "ios/app/Helpers/UiHelper.h"
#include "platform/LayoutConstraint.h"

namespace Jobvane::iOS {

namespace {
constexpr double Inset = 5;
}

void StateViewPresenter::Show(QPointer<QWidget>& slot, Kind kind, QWidget* host, std::function<void()> retry) {
    if (!host) return;
    const bool made = !slot;
    if (made) {
        slot = kind == Kind::Error ? Helpers::UiHelper::CreateErrorStateView(std::move(retry))
                                   : Helpers::UiHelper::CreateNoInternetView(std::move(retry));
        slot->setObjectName(kind == Kind::Error ? QStringLiteral("ErrorView") : QStringLiteral("NoInternetView"));
    }
    slot->setParent(host);
    slot->show();
    slot->raise();
    // The constraints belong to the view and follow the host's size from then on; a second show
    // places the same view again instead of adding four more.
    if (made)
        Platform::LayoutConstraint::PinEdges(slot, Inset);
    else
        Platform::LayoutConstraint::Apply(slot);
}

void StateViewPresenter::Remove(QWidget* view) {
    if (view) view->hide();
}

} // namespace Jobvane::iOS

/*
 * Puts a widget on a dimmed layer over a host, and finds or takes down the layers already there.
 * Both forms of Show go through one helper, which either brings back the live layer the widget
 * already sits on or builds a new one. No list of layers is kept: they are looked up among the
 * host's direct children.
 */
#include "platform/PopUpPresenter.h"

#include "platform/PopUpOverlay.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QLoggingCategory>

#include <optional>

namespace Jobvane::Platform {

Q_LOGGING_CATEGORY(LogPopUp, "jobvane.platform.popup")

namespace {

PopUpOverlay* Place(QWidget* content, QWidget* host, const std::optional<PopUpSize>& size) {
    if (!host) host = Window::KeyWindow();
    if (!host) {
        qCWarning(LogPopUp) << "No window to show a pop-up on";
        // The caller has handed the content over, so it is freed here and must not be used after a
        // null return.
        delete content;
        return nullptr;
    }
    // A pop-up already shown on a layer of this host keeps that layer: never a second one under it.
    if (auto* shown = content ? qobject_cast<PopUpOverlay*>(content->parentWidget()) : nullptr;
        shown && !shown->IsDismissed() && shown->Host() == host) {
        if (size) shown->SetSize(*size);
        shown->show();
        shown->raise();
        if (auto* window = qobject_cast<Window*>(host->window())) window->RaiseKeyboardLayer();
        shown->LayOut();
        return shown;
    }
    auto* overlay = new PopUpOverlay(host, content);
    // Replaces the rule the constructor took from the content's explicit size.
    if (size) overlay->SetSize(*size);
    if (auto* window = qobject_cast<Window*>(host)) {
        window->AddPresentedView(overlay);
    } else {
        overlay->LayOut();
        overlay->show();
        overlay->raise();
        if (auto* window = qobject_cast<Window*>(host->window())) window->RaiseKeyboardLayer();
    }
    overlay->LayOut();
    return overlay;
}

} // namespace

PopUpOverlay* PopUpPresenter::Show(QWidget* content, QWidget* host) { return Place(content, host, std::nullopt); }

PopUpOverlay* PopUpPresenter::Show(QWidget* content, QWidget* host, const PopUpSize& size) {
    return Place(content, host, size);
}

QList<PopUpOverlay*> PopUpPresenter::Visible(QWidget* host) {
    if (!host) host = Window::KeyWindow();
    QList<PopUpOverlay*> overlays;
    if (!host) return overlays;
    // A dismissed layer stays a child of the host until its deferred deletion runs, so being found
    // here does not mean it is still up.
    for (auto* overlay : host->findChildren<PopUpOverlay*>(QString(), Qt::FindDirectChildrenOnly))
        if (!overlay->IsDismissed() && overlay->Content() && !overlay->property("IsAlert").toBool())
            overlays.append(overlay);
    return overlays;
}

void PopUpPresenter::DismissAll(QWidget* host) {
    for (auto* overlay : Visible(host))
        overlay->Dismiss();
}

} // namespace Jobvane::Platform

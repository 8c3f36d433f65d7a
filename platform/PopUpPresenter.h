#pragma once
#include "platform/PopUpOverlay.h"

#include <QList>

class QWidget;

namespace Jobvane::Platform {

// Shows pop-ups centred over a dimmed full-screen overlay. The host (the key window when none is
// given) keeps the overlay above everything shown before it; the keyboard stays above all. A
// pop-up has at most one layer: showing it again while its layer is up brings that layer forward.
// A pop-up's size follows the host's by its size rule, at every size of the window (PopUpSize).
//   auto* overlay = PopUpPresenter::Show(popUp, View(), {PopUpSide::OfHost(1, 40)});
//   ... later, when the pop-up reports back: overlay->Dismiss();
class PopUpPresenter {
public:
    PopUpPresenter() = delete;

    // Null when there is no host to show on (the content is then deleted). Content that already
    // sits on a layer of the host gets that layer back (with the size rule, when one is given).
    static PopUpOverlay* Show(QWidget* content, QWidget* host = nullptr);
    static PopUpOverlay* Show(QWidget* content, QWidget* host, const PopUpSize& size);
    // The overlays currently shown on a host (the key window when none is given), oldest first.
    static QList<PopUpOverlay*> Visible(QWidget* host = nullptr);
    // Dismisses every overlay shown on the host.
    static void DismissAll(QWidget* host = nullptr);
};

} // namespace Jobvane::Platform

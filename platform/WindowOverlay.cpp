#include "platform/WindowOverlay.h"

#include "platform/PopUpOverlay.h"
#include "platform/PopUpPresenter.h"

namespace Jobvane::Platform {

WindowOverlay::WindowOverlay(QWidget* content, QColor dim, QObject* parent)
    : QObject(parent), Content_(content), Dim_(dim) {
    if (Content_) Content_->hide();
}

WindowOverlay::~WindowOverlay() {
    // A content not on a layer has no other owner.
    if (Content_ && !Layer_) delete Content_.data();
    if (Layer_) Layer_->Dismiss();
}

void WindowOverlay::Show(QWidget* host) {
    if (!Content_) return;
    if (Layer_) Hide();
    Layer_ = Size_ ? PopUpPresenter::Show(Content_, host, *Size_) : PopUpPresenter::Show(Content_, host);
    if (!Layer_) return;
    Layer_->SetDimColor(Dim_);
}

void WindowOverlay::SetSize(const PopUpSize& size) {
    Size_ = size;
    if (Layer_) Layer_->SetSize(size);
}

void WindowOverlay::Hide() {
    if (!Layer_) return;
    // Off the layer first, so the layer's deletion leaves the content alone.
    if (Content_) {
        Content_->hide();
        Content_->setParent(nullptr);
    }
    Layer_->Dismiss();
    Layer_ = nullptr;
}

bool WindowOverlay::IsShown() const { return Layer_ && !Layer_->IsDismissed(); }

} // namespace Jobvane::Platform

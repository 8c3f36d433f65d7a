#include "platform/PopUpOverlay.h"

#include "platform/ModalFocus.h"
#include "platform/PlatformSettings.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Jobvane::Platform {

PopUpSide PopUpSide::OfHost(double share, double less) {
    PopUpSide side;
    side.Kind_ = Kind::Host;
    side.Share_ = share;
    side.Less_ = less;
    return side;
}

PopUpSide PopUpSide::Points(double points) {
    PopUpSide side;
    side.Kind_ = Kind::Points;
    side.Points_ = points;
    return side;
}

PopUpSide PopUpSide::Own() { return PopUpSide(); }

PopUpSide PopUpSide::AtMost(double share, double less) const {
    PopUpSide side = *this;
    side.CapShare_ = share;
    side.CapLess_ = less;
    return side;
}

double PopUpSide::Length(double host, double own) const {
    const double length = Kind_ == Kind::Host ? host * Share_ - Less_ : Kind_ == Kind::Points ? Points_ : own;
    return std::min(length, host * CapShare_ - CapLess_);
}

QSize PopUpSize::Fit(const PopUpSize& size, QSize room, const QWidget* content) {
    // Inside the layer with a margin on each side, whatever the rules ask; above the content's
    // minimum wherever that leaves room for it.
    const auto bounded = [](double length, int least, int most) {
        return std::clamp(int(std::lround(std::max(length, double(least)))), 0, std::max(0, most));
    };
    const QSize least = content->minimumSizeHint().expandedTo(QSize(0, 0));
    const QSize hint = content->sizeHint();
    const int margin = Settings::PopUpWindowMargin;
    const int width = bounded(size.Width.Length(room.width(), hint.width()), least.width(), room.width() - 2 * margin);
    const int own = content->hasHeightForWidth() ? content->heightForWidth(width) : hint.height();
    const int height = bounded(size.Height.Length(room.height(), own), least.height(), room.height() - 2 * margin);
    return QSize(width, height);
}

PopUpOverlay::PopUpOverlay(QWidget* host, QWidget* content)
    : QWidget(host), Host_(host), Content_(content), DimColor_(QColor(Settings::DimmingColor)) {
    setObjectName(QStringLiteral("PopUpOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    if (content) {
        if (content->testAttribute(Qt::WA_Resized))
            Size_ = {PopUpSide::Points(content->width()), PopUpSide::Points(content->height())};
        content->setParent(this);
        content->show();
        // Watched only once it sits here and shows: from now on its leaving takes the layer away.
        content->installEventFilter(this);
        connect(content, &QObject::destroyed, this, &PopUpOverlay::ContentLeft);
    }
    if (host) host->installEventFilter(this);
    LayOut();
    ModalFocus::Install(this)->SetFirstControlWhenOpenedByKey(true);
}

// The content dies with the layer: its going must not call back into a layer being destroyed.
PopUpOverlay::~PopUpOverlay() { StopWatchingContent(); }

void PopUpOverlay::StopWatchingContent() {
    if (Content_) {
        Content_->removeEventFilter(this);
        disconnect(Content_, nullptr, this, nullptr);
    }
}

void PopUpOverlay::SetDimColor(QColor color) {
    DimColor_ = color;
    update();
}

void PopUpOverlay::SetSize(const PopUpSize& size) {
    Size_ = size;
    CentreContent();
}

void PopUpOverlay::LayOut() {
    if (Host_ && parentWidget() == Host_) setGeometry(Host_->rect());
    CentreContent();
}

void PopUpOverlay::CentreContent() {
    if (!Content_) return;
    const QSize size = PopUpSize::Fit(Size_, this->size(), Content_);
    if (Content_->size() != size) Content_->resize(size);
    // A pop-up that cannot shrink to the layer keeps its top (with its close button) in view.
    Content_->move(std::max(0, (width() - Content_->width()) / 2), std::max(0, (height() - Content_->height()) / 2));
}

void PopUpOverlay::Dismiss() {
    if (Dismissed_) return;
    Dismissed_ = true;
    hide();
    emit Dismissed();
    deleteLater();
}

void PopUpOverlay::ContentLeft() {
    StopWatchingContent();
    Dismiss();
}

bool PopUpOverlay::event(QEvent* event) {
    // The content's layout changed what it asks for (a message shown, a section opened).
    if (event->type() == QEvent::LayoutRequest && !Dismissed_) CentreContent();
    return QWidget::event(event);
}

void PopUpOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), DimColor_);
}

void PopUpOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    CentreContent();
}

void PopUpOverlay::mousePressEvent(QMouseEvent* event) {
    // The layer takes every touch outside the pop-up, so nothing underneath reacts.
    event->accept();
    if (!Content_ || !Content_->geometry().contains(event->position().toPoint())) emit BackgroundTapped();
}

bool PopUpOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Host_ && event->type() == QEvent::Resize) LayOut();
    // Hidden for keeps (not merely unseen with a hidden screen) or moved to another parent.
    if (watched == Content_ && !Dismissed_ &&
        ((event->type() == QEvent::HideToParent && Content_->isHidden()) ||
         (event->type() == QEvent::ParentChange && Content_->parentWidget() != this)))
        ContentLeft();
    return QWidget::eventFilter(watched, event);
}

} // namespace Jobvane::Platform

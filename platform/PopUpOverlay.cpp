#include "platform/PopUpOverlay.h"

#include "platform/ModalFocus.h"
#include "platform/PlatformSettings.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Jobvane::Platform {

PopUpOverlay::PopUpOverlay(QWidget* host, QWidget* content)
    : QWidget(host), Host_(host), Content_(content), DimColor_(QColor(Settings::DimmingColor)) {
    setObjectName(QStringLiteral("PopUpOverlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    if (content) {
        if (!content->testAttribute(Qt::WA_Resized)) content->resize(content->sizeHint());
        content->setParent(this);
        content->show();
        // Watched only once it sits here and shows: from now on its leaving takes the layer away.
        content->installEventFilter(this);
        connect(content, &QObject::destroyed, this, &PopUpOverlay::ContentLeft);
    }
    if (host) host->installEventFilter(this);
    LayOut();
    ModalFocus::Install(this);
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

void PopUpOverlay::LayOut() {
    if (Host_ && parentWidget() == Host_) setGeometry(Host_->rect());
    CentreContent();
}

void PopUpOverlay::CentreContent() {
    if (Content_) {
        const QSize size = Content_->size();
        Content_->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    }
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

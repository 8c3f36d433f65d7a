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
    }
    if (host) host->installEventFilter(this);
    LayOut();
    ModalFocus::Install(this);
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
    return QWidget::eventFilter(watched, event);
}

} // namespace Jobvane::Platform

/*
 * Draws a spinner whose timer only moves a step counter on and asks for a repaint; the picture
 * follows from the step, so stopping freezes it and starting goes on from there.
 */
#include "platform/ActivityIndicatorView.h"

#include <QPainter>

namespace Jobvane::Platform {

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget* parent) : QWidget(parent), Style_(style) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(sizeHint());
    Timer_.setInterval(80);
    connect(&Timer_, &QTimer::timeout, this, [this] {
        Step_ = (Step_ + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::SetColor(QColor color) {
    Color_ = color;
    update();
}

void ActivityIndicatorView::StartAnimating() { Timer_.start(); }

void ActivityIndicatorView::StopAnimating() { Timer_.stop(); }

QSize ActivityIndicatorView::sizeHint() const { return Style_ == Style::Large ? QSize(37, 37) : QSize(20, 20); }

void ActivityIndicatorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double radius = std::min(width(), height()) / 2.0;
    for (int i = 0; i < 12; ++i) {
        QColor spoke = Color_;
        // The alpha runs from 0.25 to 1. At step 0 spoke 0 gets 0.25 and spoke 11 gets 1. Adding
        // 12 keeps the remainder from going negative: spoke 0 at step 11 gives 1, not -11.
        spoke.setAlphaF(0.25 + 0.75 * ((12 + i - Step_) % 12) / 11.0);
        painter.setPen(QPen(spoke, radius / 5.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.9));
        painter.rotate(30);
    }
}

} // namespace Jobvane::Platform

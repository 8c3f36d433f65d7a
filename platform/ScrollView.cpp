#include "platform/ScrollView.h"

#include <QScrollBar>

#include <cmath>

namespace Jobvane::Platform {

ScrollView::ScrollView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ScrollView::SetContentInset(QMarginsF inset) {
    ContentInset_ = inset;
    // The inset is room the viewport gives up at its edges, so the content can scroll that much further.
    setViewportMargins(int(std::lround(inset.left())), int(std::lround(inset.top())), int(std::lround(inset.right())),
                       int(std::lround(inset.bottom())));
}

QPointF ScrollView::ContentOffset() const {
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void ScrollView::SetContentOffset(QPointF offset) {
    horizontalScrollBar()->setValue(int(std::lround(offset.x())));
    verticalScrollBar()->setValue(int(std::lround(offset.y())));
}

} // namespace Jobvane::Platform

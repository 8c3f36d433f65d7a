#include "ios/Views/FlowLayout.h"

#include <algorithm>

namespace Jobvane::iOS::Views {

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing)
    : HorizontalSpacing_(horizontalSpacing), VerticalSpacing_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { Items_.append(item); }

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= Items_.size()) return nullptr;
    return Items_.takeAt(index);
}

QSize FlowLayout::sizeHint() const {
    // All on one line.
    int width = 0, height = 0;
    for (QLayoutItem* item : Items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        width += (width > 0 ? HorizontalSpacing_ : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize FlowLayout::minimumSize() const {
    // The widest item alone on its line.
    QSize size;
    for (QLayoutItem* item : Items_)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int FlowLayout::Arrange(const QRect& rect, bool place) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.y();
    // One line at a time: its items, then as high as its highest, as a row of a box layout would
    // make them (each within its own maximum).
    QList<std::pair<QLayoutItem*, int>> line;
    int x = area.x(), lineHeight = 0;
    const auto endLine = [&] {
        if (place)
            for (const auto& [item, left] : line) {
                const QSize hint = item->sizeHint();
                item->setGeometry(QRect(left, y, hint.width(), std::min(lineHeight, item->maximumSize().height())));
            }
        y += lineHeight;
        line.clear();
    };
    for (QLayoutItem* item : Items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        // A new line when this item would pass the right edge, unless it is the line's first.
        if (!line.isEmpty() && x + hint.width() > area.x() + area.width()) {
            endLine();
            y += VerticalSpacing_;
            x = area.x();
            lineHeight = 0;
        }
        line.append({item, x});
        x += hint.width() + HorizontalSpacing_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    endLine();
    return y - rect.y() + contentsMargins().bottom();
}

} // namespace Jobvane::iOS::Views

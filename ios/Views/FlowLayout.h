#pragma once
#include <QLayout>
#include <QList>

namespace Jobvane::iOS::Views {

// Items side by side from the left, in the order added, going on in a new line below when the
// next no longer fits the width: a row of badges that a narrow window breaks in two instead of
// pushing the last past the edge. Each item keeps its own size; the layout is as tall as its lines.
class FlowLayout : public QLayout {
public:
    FlowLayout(int horizontalSpacing, int verticalSpacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(Items_.size()); }
    QLayoutItem* itemAt(int index) const override { return Items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items in the rectangle (or only measures); the height they take.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> Items_;
    int HorizontalSpacing_;
    int VerticalSpacing_;
};

} // namespace Jobvane::iOS::Views

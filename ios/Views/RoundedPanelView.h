#pragma once
#include <QColor>
#include <QWidget>

namespace Jobvane::iOS::Views {

// A white panel with rounded corners: the detail screen's header and footer and its pop-up cards.
// Children are not clipped; content keeps clear of the corners through the layout's margins.
class RoundedPanelView : public QWidget {
    Q_OBJECT
public:
    explicit RoundedPanelView(double cornerRadius, QWidget* parent = nullptr);

    double CornerRadius() const { return CornerRadius_; }
    void SetCornerRadius(double radius);
    QColor BackgroundColor() const { return Background_; }
    void SetBackgroundColor(QColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double CornerRadius_;
    QColor Background_ = Qt::white;
};

} // namespace Jobvane::iOS::Views

#pragma once
#include <QColor>
#include <QLabel>

namespace Jobvane::iOS::Views {

// A short centred text in a rounded box with its own fill and border, as the list rows show a
// work order's priority and status. Colours and the border are plain properties, painted by the
// label itself, so filling a reused row changes values only and restyles nothing.
class BadgeLabel : public QLabel {
    Q_OBJECT
public:
    explicit BadgeLabel(QWidget* parent = nullptr);

    QColor BackgroundColor() const { return BackgroundColor_; }
    void SetBackgroundColor(const QColor& color);
    QColor BorderColor() const { return BorderColor_; }
    void SetBorderColor(const QColor& color);
    double BorderWidth() const { return BorderWidth_; }
    void SetBorderWidth(double width);
    QColor TextColor() const;
    void SetTextColor(const QColor& color);
    double CornerRadius() const { return CornerRadius_; }
    void SetCornerRadius(double radius);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor BackgroundColor_ = Qt::transparent;
    QColor BorderColor_ = Qt::transparent;
    double BorderWidth_ = 0;
    double CornerRadius_ = 0;
};

} // namespace Jobvane::iOS::Views

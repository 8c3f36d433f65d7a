#pragma once
#include <QColor>
#include <QLabel>

namespace Jobvane::iOS::Views {

// A short text in a rounded box: the status, priority and delay badges of the detail header. Its
// colours and border are properties a binding sets and a test reads back.
class BadgeLabel : public QLabel {
    Q_OBJECT
public:
    explicit BadgeLabel(QWidget* parent = nullptr);

    QColor TextColor() const { return TextColor_; }
    void SetTextColor(QColor color);
    QColor BackgroundColor() const { return Background_; }
    void SetBackgroundColor(QColor color);
    QColor BorderColor() const { return BorderColor_; }
    void SetBorderColor(QColor color);
    double BorderWidth() const { return BorderWidth_; }
    void SetBorderWidth(double width);
    double CornerRadius() const { return CornerRadius_; }
    void SetCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor TextColor_ = Qt::black;
    QColor Background_ = Qt::transparent;
    QColor BorderColor_ = Qt::transparent;
    double BorderWidth_ = 0;
    double CornerRadius_ = 4;
};

} // namespace Jobvane::iOS::Views

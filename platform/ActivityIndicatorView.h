#pragma once
#include <QColor>
#include <QTimer>
#include <QWidget>

namespace Jobvane::Platform {

// The spinning wheel of a busy view: twelve spokes turning while it animates.
class ActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    enum class Style { Large = 0, Medium = 1 };
    explicit ActivityIndicatorView(Style style = Style::Large, QWidget* parent = nullptr);

    void SetColor(QColor color);
    QColor Color() const { return Color_; }
    void StartAnimating();
    void StopAnimating();
    bool IsAnimating() const { return Timer_.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style Style_;
    QColor Color_ = Qt::gray;
    QTimer Timer_;
    int Step_ = 0;
};

} // namespace Jobvane::Platform

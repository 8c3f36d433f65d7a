#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

class QGraphicsDropShadowEffect;

namespace Jobvane::iOS::Views {

// A rounded container with a drop shadow. Every layout pass first puts the five style values back
// to the class's own and then applies them, so values set from outside last only until the next
// layout pass.
class ShadowedView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor ShadowColor READ ShadowColor WRITE SetShadowColor)
    Q_PROPERTY(float CornerRadius READ CornerRadius WRITE SetCornerRadius)
    Q_PROPERTY(int shadowOffsetHeight READ ShadowOffsetHeight WRITE SetShadowOffsetHeight)
    Q_PROPERTY(int shadowOffsetWidth READ ShadowOffsetWidth WRITE SetShadowOffsetWidth)
    Q_PROPERTY(float shadowOpacity READ ShadowOpacity WRITE SetShadowOpacity)
public:
    struct Style {
        QColor ShadowColor;
        float CornerRadius = 0;
        int ShadowOffsetHeight = 0;
        int ShadowOffsetWidth = 0;
        float ShadowOpacity = 0;
    };

    ShadowedView(Style defaults, QWidget* parent);

    QColor ShadowColor() const { return Current_.ShadowColor; }
    void SetShadowColor(QColor color);
    float CornerRadius() const { return Current_.CornerRadius; }
    void SetCornerRadius(float radius);
    int ShadowOffsetHeight() const { return Current_.ShadowOffsetHeight; }
    void SetShadowOffsetHeight(int height);
    int ShadowOffsetWidth() const { return Current_.ShadowOffsetWidth; }
    void SetShadowOffsetWidth(int width);
    float ShadowOpacity() const { return Current_.ShadowOpacity; }
    void SetShadowOpacity(float opacity);

    // The class's values, then applied to the view.
    void ApplyStyle();
    // The layout pass: runs on every size change and when the view is first shown.
    void LayoutSubviews();

    // What is drawn now (for tests): the shadow's colour with its opacity, and its offset.
    QColor AppliedShadowColor() const;
    QPointF AppliedShadowOffset() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Style Defaults_;
    Style Current_;
    QPointer<QGraphicsDropShadowEffect> Shadow_;
};

} // namespace Jobvane::iOS::Views

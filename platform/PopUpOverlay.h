#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace Jobvane::Platform {

// A dimmed layer over the whole of its host with one pop-up centred on it. It keeps covering the
// host when the host changes size. Dismiss takes the layer and its pop-up away.
class PopUpOverlay : public QWidget {
    Q_OBJECT
public:
    // The content is reparented to the overlay; an explicitly sized content keeps its size,
    // any other takes its size hint.
    PopUpOverlay(QWidget* host, QWidget* content);

    QWidget* Content() const { return Content_; }
    QWidget* Host() const { return Host_; }
    void SetDimColor(QColor color);
    QColor DimColor() const { return DimColor_; }

    // Hides the overlay, tells Dismissed, and deletes it (with its content) later. Once only.
    void Dismiss();
    bool IsDismissed() const { return Dismissed_; }

    // Places the overlay over the host and centres the content again.
    void LayOut();
    void CentreContent();

signals:
    void BackgroundTapped();
    void Dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> Host_;
    QPointer<QWidget> Content_;
    QColor DimColor_;
    bool Dismissed_ = false;
};

} // namespace Jobvane::Platform

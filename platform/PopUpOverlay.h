#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace Jobvane::Platform {

// A dimmed layer over the whole of its host with one pop-up centred on it. It keeps covering the
// host when the host changes size. The layer lives exactly as long as its pop-up is shown on it:
// Dismiss, the pop-up hidden for keeps, moved off the layer or destroyed all take the layer away,
// so no empty layer is ever left over a screen.
class PopUpOverlay : public QWidget {
    Q_OBJECT
public:
    // The content is reparented to the overlay; an explicitly sized content keeps its size,
    // any other takes its size hint.
    PopUpOverlay(QWidget* host, QWidget* content);
    ~PopUpOverlay() override;

    QWidget* Content() const { return Content_; }
    QWidget* Host() const { return Host_; }
    void SetDimColor(QColor color);
    QColor DimColor() const { return DimColor_; }

    // Hides the overlay, tells Dismissed, and deletes it (with the content still on it) later. Once only.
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
    // The content stopped being shown here (hidden for keeps, moved away or gone): the layer goes.
    void ContentLeft();
    void StopWatchingContent();

    QPointer<QWidget> Host_;
    QPointer<QWidget> Content_;
    QColor DimColor_;
    bool Dismissed_ = false;
};

} // namespace Jobvane::Platform

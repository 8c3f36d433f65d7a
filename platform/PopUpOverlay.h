#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

namespace Jobvane::Platform {

// How one side of a pop-up follows the same side of the layer it sits on (the window or a screen),
// worked out again whenever the layer changes size: a pop-up open while the window is resized is
// laid out as if it had been opened at the new size.
//   PopUpSide::OfHost(1, 40)              40 points narrower than the host
//   PopUpSide::Points(300)                300 points, where the host has room for them
//   PopUpSide::Own().AtMost(0.78)         what the content asks for, at most 0.78 of the host
class PopUpSide {
public:
    // A share of the host's side less some points.
    static PopUpSide OfHost(double share, double less = 0);
    // A fixed length, the phone's.
    static PopUpSide Points(double points);
    // What the content asks for: its size hint's width; the height its width needs.
    static PopUpSide Own();
    // Never longer than a share of the host's side less some points.
    PopUpSide AtMost(double share, double less = 0) const;

    // The side's length on a host side of `host` points, for content that asks for `own`.
    double Length(double host, double own) const;
    bool IsOwn() const { return Kind_ == Kind::Own; }

private:
    enum class Kind { Host, Points, Own };
    Kind Kind_ = Kind::Own;
    double Share_ = 1;
    double Less_ = 0;
    double Points_ = 0;
    double CapShare_ = 1;
    double CapLess_ = 0;
};

// A pop-up's width and height, each by its own rule. Whatever the rules, the layer keeps the pop-up
// inside itself, Settings::PopUpWindowMargin from each edge (a length fixed for a phone gives way
// only where the window has no room for it), and no smaller than its content's minimum size where
// there is room for that.
struct PopUpSize {
    PopUpSide Width = PopUpSide::Own();
    PopUpSide Height = PopUpSide::Own();

    // The pop-up's size on a layer of `room`.
    static QSize Fit(const PopUpSize& size, QSize room, const QWidget* content);
};

// A dimmed layer over the whole of its host with one pop-up centred on it. It keeps covering the
// host when the host changes size, and lays the pop-up out again for the new size by the pop-up's
// size rule. The layer lives exactly as long as its pop-up is shown on it: Dismiss, the pop-up hidden
// for keeps, moved off the layer or destroyed all take the layer away, so no empty layer is ever left
// over a screen.
class PopUpOverlay : public QWidget {
    Q_OBJECT
public:
    // The content is reparented to the overlay. Without a size rule, an explicitly sized content
    // keeps its size (where the host has room for it), any other takes what it asks for.
    PopUpOverlay(QWidget* host, QWidget* content);
    ~PopUpOverlay() override;

    QWidget* Content() const { return Content_; }
    QWidget* Host() const { return Host_; }
    void SetDimColor(QColor color);
    QColor DimColor() const { return DimColor_; }
    // The pop-up's size rule; the pop-up is laid out by it at once and after every change of size.
    void SetSize(const PopUpSize& size);
    const PopUpSize& Size() const { return Size_; }

    // Hides the overlay, tells Dismissed, and deletes it (with the content still on it) later. Once only.
    void Dismiss();
    bool IsDismissed() const { return Dismissed_; }

    // Places the overlay over the host and sizes and centres the content again.
    void LayOut();
    void CentreContent();

signals:
    void BackgroundTapped();
    void Dismissed();

protected:
    bool event(QEvent* event) override;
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
    PopUpSize Size_;
    bool Dismissed_ = false;
};

} // namespace Jobvane::Platform

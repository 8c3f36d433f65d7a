#pragma once
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <functional>

#include "platform/ViewController.h"

namespace Jobvane::Platform {

// The phone-sized window of the app: the screen every view lives on. Its size is the screen size
// (375 x 667 points unless configured, and whatever the user resizes it to, at least 320 x 480);
// one point is one device-independent pixel.
// Layers, bottom to top: the root screen, then pop-ups and presented screens in the order shown,
// then the keyboard.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QSize size = DefaultSize(), QWidget* parent = nullptr);
    ~Window() override;

    // The configured screen size: the settings' default, or JOBVANE_WINDOW_SIZE ("WIDTHxHEIGHT").
    static QSize DefaultSize();
    static QSize MinimumSize();

    // The window the app shows; the first window made becomes key until another is made key.
    static Window* KeyWindow();
    void MakeKeyAndVisible();

    // The root screen; replacing it dismisses what the old root presents and deletes the old root
    // later. The window owns its root.
    ViewController* RootViewController() const { return Root_; }
    void SetRootViewController(ViewController* controller);

    QRectF Bounds() const { return QRectF(QPointF(0, 0), QSizeF(size())); }

    // Places a view over the whole window, above everything shown so far (presented screens,
    // pop-up overlays), modal for the keyboard while shown. The keyboard stays on top.
    void AddPresentedView(QWidget* view);
    // The keyboard's own layer, kept above everything else.
    void SetKeyboardLayer(QWidget* layer);
    QWidget* KeyboardLayer() const { return KeyboardLayer_; }
    void RaiseKeyboardLayer();

    // Asked when the user closes the window (its close button, the window manager's key): false
    // keeps the window open, the guard having taken the close over (it asks, and calls
    // CloseWithoutAsking when the answer is to go). Ending the program by other means asks nothing.
    void SetCloseGuard(std::function<bool()> guard) { CloseGuard_ = std::move(guard); }
    void CloseWithoutAsking();

signals:
    void RootViewControllerChanged(ViewController* controller);
    // The screen took a new size (the user resized the window).
    void SizeChanged(QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutLayers();

    QPointer<ViewController> Root_;
    QPointer<QWidget> KeyboardLayer_;
    QList<QPointer<QWidget>> FullWindowViews_;
    std::function<bool()> CloseGuard_;
    bool CloseAsked_ = false;
};

} // namespace Jobvane::Platform

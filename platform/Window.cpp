/*
 * Hosts the root screen, the presented views over it and the keyboard layer as children of one
 * widget, and turns showing and hiding the window into appearance calls on the root. The root and
 * presented views are stretched to the window on each resize, and the keyboard layer is raised
 * again after one of them is placed. KeyWindow_ is shared by the process and clears itself when
 * its window is deleted.
 */
#include "platform/Window.h"

#include "platform/Font.h"
#include "platform/Keyboard.h"
#include "platform/KeyboardNavigation.h"
#include "platform/ModalFocus.h"
#include "platform/PlatformSettings.h"
#include "platform/ViewController.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QRegularExpression>

namespace Jobvane::Platform {

namespace {
QPointer<Window> KeyWindow_;
} // namespace

Window::Window(QSize size, QWidget* parent) : QWidget(parent) {
    // Resizable like any desktop window, down to the smallest size every screen lays out in.
    setMinimumSize(MinimumSize());
    // With the 320 x 480 minimum, a requested 200 x 900 becomes 320 x 900.
    resize(size.expandedTo(MinimumSize()));
    setWindowTitle(QString::fromUtf8(Settings::WindowTitle));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(Settings::ScreenBackgroundColor));
    setPalette(palette);
    if (!KeyWindow_) KeyWindow_ = this;
    // The simulated keyboard follows the focus from the first window on, and the desktop's keyboard
    // reaches every control.
    Keyboard::Instance();
    KeyboardNavigation::Instance();
    // Text no screen sizes itself is in points of the window too.
    static const bool defaultFontSized = [] {
        // The static initializer runs this for the first window only, so further windows do not
        // size the application font again.
        QApplication::setFont(Font::Sized(QApplication::font(), Settings::DefaultFontSize));
        return true;
    }();
    Q_UNUSED(defaultFontSized);
}

Window::~Window() {
    // The root goes first, while the views it placed here still exist.
    delete Root_.data();
}

QSize Window::MinimumSize() { return QSize(Settings::MinimumWindowWidth, Settings::MinimumWindowHeight); }

QSize Window::DefaultSize() {
    const QString configured = qEnvironmentVariable(Settings::WindowSizeVariable);
    // Two numbers of two to five digits around an x: 414x896 gives 414 by 896. An unset variable
    // or other text, such as 5x900, falls back to the default size.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{2,5})\\s*[xX]\\s*(\\d{2,5})\\s*$"));
    if (const auto match = pattern.match(configured); match.hasMatch())
        return QSize(match.captured(1).toInt(), match.captured(2).toInt());
    return QSize(Settings::DefaultWindowWidth, Settings::DefaultWindowHeight);
}

Window* Window::KeyWindow() { return KeyWindow_; }

void Window::MakeKeyAndVisible() {
    KeyWindow_ = this;
    show();
    activateWindow();
}

void Window::SetRootViewController(ViewController* controller) {
    if (controller == Root_) return;
    // The old root is held here while Root_ changes, because the calls interleave: old will
    // disappear, new will appear, old did disappear, new did appear.
    QPointer<ViewController> old = Root_;
    const bool inView = isVisible();
    if (old) {
        // Whatever the old root presents goes with it.
        if (old->PresentedViewController()) old->DismissViewController(false);
        old->MarkLeaving();
        if (inView) old->SendWillDisappear(false);
    }
    Root_ = controller;
    if (controller) {
        controller->RemoveFromParentViewController();
        controller->setParent(this);
        if (inView) controller->SendWillAppear(false);
        QWidget* view = controller->View();
        view->setParent(this);
        view->setGeometry(rect());
        view->lower();
        view->show();
    }
    if (old) {
        if (old->View()) old->View()->hide();
        if (inView) old->SendDidDisappear(false);
        // Detached from the window, the old root lives until the event loop handles deleteLater,
        // so a flow still running in it can finish.
        old->setParent(nullptr);
        old->deleteLater();
    }
    if (controller && inView) controller->SendDidAppear(false);
    RaiseKeyboardLayer();
    emit RootViewControllerChanged(controller);
}

void Window::AddPresentedView(QWidget* view) {
    if (!view) return;
    view->setParent(this);
    view->setGeometry(rect());
    // A view shown again moves to the end of the list instead of being listed twice.
    FullWindowViews_.removeAll(QPointer<QWidget>(view));
    FullWindowViews_.append(view);
    // Modal for the keyboard as for the mouse.
    ModalFocus::Install(view);
    view->show();
    view->raise();
    RaiseKeyboardLayer();
}

void Window::SetKeyboardLayer(QWidget* layer) {
    KeyboardLayer_ = layer;
    if (layer) {
        layer->setParent(this);
        layer->installEventFilter(this);
        RaiseKeyboardLayer();
    }
}

void Window::RaiseKeyboardLayer() {
    if (KeyboardLayer_) KeyboardLayer_->raise();
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    // Anything placed after the keyboard is put below it again.
    if (event->type() == QEvent::Show && watched == KeyboardLayer_) KeyboardLayer_->raise();
    return QWidget::eventFilter(watched, event);
}

void Window::LayOutLayers() {
    if (Root_ && Root_->IsViewLoaded()) Root_->View()->setGeometry(rect());
    // Deleted views have become null QPointers and are dropped. A view since moved to another
    // parent is skipped below and keeps its size.
    FullWindowViews_.removeAll(QPointer<QWidget>());
    for (const auto& view : FullWindowViews_)
        if (view->parentWidget() == this) view->setGeometry(rect());
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutLayers();
    emit SizeChanged(size());
}

void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // SetRootViewController sends these calls only while the window is visible, so a root set
    // earlier gets them here.
    if (Root_ && !Root_->IsAppeared()) {
        Root_->SendWillAppear(false);
        Root_->SendDidAppear(false);
    }
}

void Window::CloseWithoutAsking() {
    CloseAsked_ = true;
    close();
}

void Window::closeEvent(QCloseEvent* event) {
    // std::exchange clears the flag as it reads it, so CloseWithoutAsking lets one close through
    // and the next asks the guard again.
    if (!std::exchange(CloseAsked_, false) && CloseGuard_ && !CloseGuard_()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (Root_ && Root_->IsAppeared()) {
        Root_->SendWillDisappear(false);
        Root_->SendDidDisappear(false);
    }
}

} // namespace Jobvane::Platform

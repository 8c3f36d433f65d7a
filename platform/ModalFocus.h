#pragma once
// Keeps the keyboard inside a modal layer (a pop-up's dimmed layer, an alert, a presented screen)
// for as long as the layer is shown, as the layer keeps the mouse: Tab and Shift+Tab cycle through
// the layer's controls, no key reaches a control behind it, and Escape does what the layer's own
// close or cancel does. Showing the layer takes the focus into it; when the layer goes, the focus
// returns to the control that had it before, or, when another layer is still up, into that one.
// A text input whose input view is up (a picker in the keyboard's place) keeps its keys: the
// picker is above the layer. A control under the layers that is to have the keyboard next (a
// screen's first field, chosen while a layer is up) gets it when the layers go.
//   ModalFocus::Install(overlay);                     // the overlay's own hook
//   ModalFocus::MarkCancel(closeButton);              // Escape presses it
//   ModalFocus::FocusBehindLayers(field, reason);     // now, or when the layers over it go
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QWidget;

namespace Jobvane::Platform {

class ModalFocus : public QObject {
    Q_OBJECT
public:
    // Makes the layer modal for the keyboard from the moment it is shown; the object belongs to the
    // layer. Calling it again answers the same object.
    static ModalFocus* Install(QWidget* layer);
    static ModalFocus* Of(const QWidget* layer);

    // Marks a button as its layer's close or cancel: Escape presses it.
    static void MarkCancel(QAbstractButton* button);
    // Gives the keyboard to the control at once when no layer of its window is up over it;
    // otherwise the layers give it there when they go, instead of where it was before them.
    static void FocusBehindLayers(QWidget* control, Qt::FocusReason reason);

    QWidget* Layer() const { return Layer_; }
    // What Escape does instead of pressing the marked cancel button.
    void SetEscapeAction(std::function<void()> action) { Escape_ = std::move(action); }
    // The control that takes the focus when the layer is shown. Without one, the first text input
    // that brings no panel up takes it (typing belongs there), else the layer itself, from which
    // Tab reaches the first control.
    void SetInitialFocus(QWidget* widget) { Initial_ = widget; }
    // A layer that the keyboard opened and that has nothing to type into starts on its first
    // control, ringed, so that Return presses it at once; opened by a click it holds the keyboard
    // itself, and the first Tab reaches that control. Pop-ups ask for this.
    void SetFirstControlWhenOpenedByKey(bool first) { FirstControlByKey_ = first; }
    // The controls Tab reaches inside the layer, in the order it reaches them.
    QList<QWidget*> Controls() const;

    ~ModalFocus() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ModalFocus(QWidget* layer);
    void Activate();
    void Deactivate();
    void FocusInside(QWidget* target, Qt::FocusReason reason);
    void MoveFocus(bool forward);
    void PressEscape();
    // The control to give the focus back to when a layer above this one goes.
    QWidget* ReturnTarget() const;
    // Runs on the application's events while a layer is up: Tab, Shift+Tab and Escape.
    static bool HandleKey(QWidget* receiver, int key);
    friend class ModalKeys;

    QPointer<QWidget> Layer_;
    QPointer<QWidget> Initial_;
    // The control that had the focus before the layer came up, and the last one inside it.
    QPointer<QWidget> Previous_;
    QPointer<QWidget> LastInside_;
    std::function<void()> Escape_;
    bool FirstControlByKey_ = false;
    bool Active_ = false;
};

} // namespace Jobvane::Platform

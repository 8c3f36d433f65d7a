#pragma once
// What the desktop's keyboard does for every control of the app, beyond typing:
// - a button takes the focus from Tab, never from a click, so a focus mark shows only on what the
//   keyboard reached (a button that must never take the focus says so with Qt::NoFocus);
// - Return presses the focused button, as Space does;
// - Tab leaves a text box instead of typing a tab into it, so no box is a trap, and passes a scroll
//   area by (the controls inside it are the stops; the area scrolls to show them);
// - the control the keyboard reached wears a ring, and only the ring: the style's own focus frame
//   (a pale box behind a button's caption) is never drawn; text inputs show their caret instead,
//   and a view that marks its own current item (a table's row) says so with DrawsOwnFocusProperty;
// - a one-line field not being edited shows the start of its text, whether the text was set or
//   typed (Qt would leave it scrolled to where the caret was);
// - a part of the window marked with TabOrderLastProperty (the tab bar) comes after the screen in
//   the Tab order: with no control holding the keyboard, the first Tab starts on the screen, and
//   so does the keyboard Qt gives a window that becomes active with none; the keyboard Qt passes
//   on by itself (its control hidden) never lands there.
// The first window installs it; it serves the whole application.
#include <QObject>
#include <QPointer>

class QWidget;

namespace Jobvane::Platform {

class KeyboardNavigation : public QObject {
    Q_OBJECT
public:
    static KeyboardNavigation& Instance();
    static constexpr const char* DrawsOwnFocusProperty = "DrawsOwnFocus";
    static constexpr const char* TabOrderLastProperty = "TabOrderLast";

    // The control that wears the ring, or null when none does.
    QWidget* RingedWidget() const;
    // The ring's look for a view that marks its own current item: place it over the item.
    static QWidget* CreateRing(QWidget* parent);
    // The widget, when it takes the focus next, wears the ring whatever the user pressed last: a
    // layer's default button shows which button Return presses.
    void RingOnFocus(QWidget* widget) { RingOnFocus_ = widget; }
    // The widget that took the focus last, though it may have given it up since.
    QWidget* LastFocused() const { return LastFocused_; }
    // Whether the user's latest press was a key rather than a button of the mouse.
    bool KeyPressedLast() const { return KeyPressedLast_; }
    // The control inside the area that the keyboard is on: it has the focus, or it had it last and
    // no control has it now; null when the keyboard is elsewhere.
    static QWidget* KeyboardIn(const QWidget* area);

    // A key the user pressed, told by a filter that handles keys before this one (a layer's Tab):
    // the focus it moves is the keyboard's.
    void KeyPressed(int key);

    // The controls Tab reaches inside the area, in the order it reaches them.
    static QList<QWidget*> TabStops(const QWidget* area);
    // Where typing begins in the area: its first text input that brings no panel up (a field a
    // picker fills opens only when asked); null without one.
    static QWidget* TypingStart(const QWidget* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardNavigation();
    void FocusIn(QWidget* widget, Qt::FocusReason reason);
    static void CaretAfterText(QWidget* field);
    void PlaceRing(QWidget* target);
    void FitRing();

    QPointer<QWidget> Ring_;
    QPointer<QWidget> Ringed_;
    QPointer<QWidget> LastFocused_;
    bool KeyboardFocus_ = false;
    // Whether the user's latest press was a key rather than a button of the mouse.
    bool KeyPressedLast_ = false;
    // The user's last key or click was Tab or Shift+Tab.
    bool TabPressedLast_ = false;
    QPointer<QWidget> RingOnFocus_;
};

} // namespace Jobvane::Platform

#pragma once
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

class QKeyEvent;
class QWidget;

namespace Jobvane::Platform {

// The on-screen keyboard on the desktop. A desktop has a physical keyboard, so a plain text input
// shows no panel and the keyboard stays down for it. A text input with an input view (a picker, a
// date) brings that view up at the bottom of its window in the keyboard's place, with the field's
// accessory view above it; when no such input has the focus any more it goes down. Each change is
// announced through the default NotificationCenter, with the frames actually shown (window
// coordinates) and animation in the user info, exactly as screens expect from a phone. A panel up
// while its window is resized follows it, announced again with its new frame.
class Keyboard : public QObject {
    Q_OBJECT
public:
    static Keyboard& Instance();

    static const QString WillShowNotification;
    static const QString DidShowNotification;
    static const QString WillHideNotification;
    static const QString DidHideNotification;
    static const QString FrameBeginUserInfoKey;        // QRectF
    static const QString FrameEndUserInfoKey;          // QRectF
    static const QString AnimationDurationUserInfoKey; // double, seconds
    static const QString AnimationCurveUserInfoKey;    // int

    bool IsVisible() const { return Visible_; }
    // Where the keyboard (with its accessory) covers its window; empty while it is down.
    QRectF Frame() const { return Visible_ ? Frame_ : QRectF(); }
    double Height() const { return Frame().height(); }
    // The text input the keyboard serves while it is up.
    QWidget* Field() const { return Field_; }
    // True while the keyboard announces that it goes down; Field() is the field it served.
    bool IsResigning() const { return Resigning_; }
    // The layer of the keyboard in a window, while it is up.
    QWidget* Layer() const { return Layer_; }

    // Whether a widget takes typed text (and so keeps the focus from taps meant to end editing).
    static bool IsTextInput(const QWidget* widget);
    // Whether a text input brings a panel up when it takes the focus: only one with an input view.
    static bool ShowsPanel(const QWidget* field);

    // On the desktop a field with an input view reached by Tab (or given the focus back when a
    // pop-up or its own panel closed) holds its panel back, as a closed list would: a click, Space,
    // Return or the down arrow opens it, and only then does editing begin. While the panel is up it
    // keeps the keys: Tab goes nowhere else, Return or Escape press its bar's last button (Done) and
    // leave the focus on the field, panel down, and the arrow keys go to the panel when it takes
    // them (a calendar's days).
    bool IsHeldBack(const QWidget* field) const { return field && field == HeldBack_; }
    // Opens the panel of a field that holds it back.
    void Open(QWidget* field);

    // Called when the field's input or accessory view changes; shows the new ones if it is up.
    void ReloadInputViews(QWidget* field);

    // Brings the keyboard up for a field (down for a plain one), or takes it down. Focus changes
    // call these on their own.
    void Show(QWidget* field);
    void Hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Keyboard();
    void OnFocusChanged(QWidget* old, QWidget* now);
    void NoteFocusIn(QWidget* widget, Qt::FocusReason reason);
    bool HandleKey(QWidget* receiver, QKeyEvent* event);
    void Finish(QWidget* field);
    // The window the panel is up in took a new size: the panel is laid out again at its foot and
    // announced with its new frame, as when it comes up at that size.
    void FollowWindow();
    QRectF LayOut(QWidget* field, bool place);
    void DetachViews();

    QPointer<QWidget> Field_;
    QPointer<QWidget> Layer_;
    QPointer<QWidget> ShownInput_;
    QPointer<QWidget> ShownAccessory_;
    QPointer<QWidget> HeldBack_;
    // The field whose panel was up when a pop-up took the focus: it opens again when it comes back.
    QPointer<QWidget> Suspended_;
    QRectF Frame_;
    bool Visible_ = false;
    bool Resigning_ = false;
};

} // namespace Jobvane::Platform

#pragma once
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

class QWidget;

namespace Jobvane::Platform {

// The on-screen keyboard on the desktop. A desktop has a physical keyboard, so a plain text input
// shows no panel and the keyboard stays down for it. A text input with an input view (a picker, a
// date) brings that view up at the bottom of its window in the keyboard's place, with the field's
// accessory view above it; when no such input has the focus any more it goes down. Each change is
// announced through the default NotificationCenter, with the frames actually shown (window
// coordinates) and animation in the user info, exactly as screens expect from a phone.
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

    // Called when the field's input or accessory view changes; shows the new ones if it is up.
    void ReloadInputViews(QWidget* field);

    // Brings the keyboard up for a field (down for a plain one), or takes it down. Focus changes
    // call these on their own.
    void Show(QWidget* field);
    void Hide();

private:
    Keyboard();
    void OnFocusChanged(QWidget* old, QWidget* now);
    QRectF LayOut(QWidget* field, bool place);
    void DetachViews();

    QPointer<QWidget> Field_;
    QPointer<QWidget> Layer_;
    QPointer<QWidget> ShownInput_;
    QPointer<QWidget> ShownAccessory_;
    QRectF Frame_;
    bool Visible_ = false;
    bool Resigning_ = false;
};

} // namespace Jobvane::Platform

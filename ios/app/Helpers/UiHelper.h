#pragma once
#include "platform/Toolbar.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <initializer_list>

class QWidget;

namespace Jobvane::Platform {
class ViewController;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::Helpers {

// What every screen needs and no screen owns: the screen size, the app-wide double-tap guard,
// fonts, awaitable alerts, keyboard toolbars, the error and no-internet views, theme colours.
class UiHelper {
public:
    UiHelper() = delete;

    // The phone screen's size in points, recorded from the window at launch.
    static double ScreenWidth();
    static void SetScreenWidth(double width);
    static double ScreenHeight();
    static void SetScreenHeight(double height);

    // True means a guarded tap happened less than `milliseconds` ago anywhere in the app and this
    // tap is to be ignored; false sets the guard for `milliseconds`.
    static bool PreventDoubleTap(int milliseconds);
    static bool IsDoubleTapGuardSet();

    // The configured faces at `size` points (one point is one pixel of the window).
    static QFont FontFace1(double size);
    static QFont FontFace2(double size);
    static QFont FontFace3(double size);
    static QFont FontFace4(double size);

    // A tap anywhere on the view ends editing in it (the keyboard goes down).
    static void DismissKeyboardOnTap(QWidget* view);

    // Alerts that complete only when the user taps a button: OK -> true; Cancel or the second
    // title -> false. An alert that goes away untapped (its screen closed) completes with false.
    // On the keyboard Escape answers false (the only button of a one-button alert), and Return
    // answers true, unless the question is `Destructive` (OK throws work away or deletes): then
    // Return answers Cancel, so a key pressed out of habit loses nothing.
    enum class Question { Plain, Destructive };
    static QCoro::Task<bool> ShowAlertAsync(QString message, Platform::ViewController* presenter);
    static QCoro::Task<bool> ShowFixedAlertAsync(Platform::ViewController* presenter);
    static QCoro::Task<bool> ShowConfirmAsync(QString message, Platform::ViewController* presenter,
                                              Question question = Question::Plain);
    static QCoro::Task<bool> ShowChoiceAsync(QString message, Platform::ViewController* presenter, QString firstTitle,
                                             QString secondTitle, Question question = Question::Plain);
    // What an alert shows of a message, which may be the back-end's answer: an HTML page's text
    // (its markup is never rendered; the alert shows plain text), cut to a few lines.
    static QString AlertText(const QString& message);

    // A 44-point bar as wide as the host with one button at its right end. Its tap makes `next`
    // the first responder, or else, when a host is given, lets a tap on the host end editing.
    static Platform::Toolbar* CreateToolbar(const QString& title, QWidget* next, QWidget* host);
    // The same bar whose button runs the handler; the field gives up the first responder.
    // Install it with Platform::InputViews::SetInputAccessoryView(field, toolbar).
    static Platform::Toolbar* CreateDoneToolbar(const QString& title, QWidget* field, QWidget* host,
                                                std::function<void()> handler);

    // The full-screen state views with their retry button; the caller adds and pins them.
    static QWidget* CreateErrorStateView(std::function<void()> retry);
    static QWidget* CreateNoInternetView(std::function<void()> retry);

    // Theme colours.
    static QColor NeutralGrayColor();
    static QColor BrandRedColor();
    static QColor LinkBlueColor();
    static QColor HighPriorityColor();
    static QColor HighPriorityBackColor();
    static QColor MediumPriorityColor();
    static QColor MediumPriorityBackColor();
    static QColor LowPriorityColor();
    static QColor LowPriorityBackColor();
    static QColor SecondaryTextColor();

    // The theme colours of priorities and statuses double as fills and borders, where they are
    // light on purpose. As text, a colour is darkened in its own hue just enough to read at 4.5:1
    // on every given background.
    static QColor ReadableTextColor(const QColor& colour, std::initializer_list<QColor> backgrounds);
    static double ContrastRatio(const QColor& a, const QColor& b);

    // A transparent square for drawing an icon of the given side in points, sharp on a screen of
    // twice the density; and the round-ended line the bar and row icons are drawn with.
    static QPixmap BlankIcon(int side);
    static QPen IconPen(const QColor& colour);

    // Paints the widget's own background in one flat colour (its children keep theirs).
    static void FillBackground(QWidget* view, const QColor& colour);
};

} // namespace Jobvane::iOS::Helpers

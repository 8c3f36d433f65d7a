#pragma once
class QWidget;

namespace Jobvane::Platform {

// First-responder handling over Qt's focus: the first responder is the focus widget of the
// active window. A text input with an input view that becomes first responder brings that view up
// in the keyboard's place (a plain one is typed into on the desktop's keyboard). While the keyboard
// announces that it goes down, the field it served still counts as first responder.
class Responder {
public:
    Responder() = delete;

    // Activates the widget's window when needed; true when the widget then has the focus.
    static bool BecomeFirstResponder(QWidget* widget);
    // Gives the focus up when the widget has it; true when it no longer has it.
    static bool ResignFirstResponder(QWidget* widget);
    static bool IsFirstResponder(const QWidget* widget);
    static QWidget* FirstResponder();
    // Ends editing inside a view: the first responder within it gives the focus up, so the keyboard
    // goes down. True when nothing inside the view is first responder afterwards.
    static bool EndEditing(QWidget* view, bool force = true);
};

} // namespace Jobvane::Platform

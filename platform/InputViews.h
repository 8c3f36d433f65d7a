#pragma once
class QWidget;

namespace Jobvane::Platform {

// What a text field shows in the keyboard's place while it is first responder:
// - an input view replaces the keyboard (a picker wheel);
// - an input accessory view sits above the keyboard or the input view (the Done toolbar).
// The field owns both from then on: they are deleted with it, or when replaced.
class InputViews {
public:
    InputViews() = delete;

    static void SetInputView(QWidget* field, QWidget* view);
    static QWidget* InputView(const QWidget* field);
    static void SetInputAccessoryView(QWidget* field, QWidget* view);
    static QWidget* InputAccessoryView(const QWidget* field);
};

} // namespace Jobvane::Platform

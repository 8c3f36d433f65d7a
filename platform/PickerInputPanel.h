#pragma once
// A text field's input view: while the field is being edited, the panel stands at the bottom of the
// field's window in place of the keyboard, with the accessory (a Done toolbar) above the input view
// (a picker view). The field takes no typing while it has one; the arrow keys turn the picker.
#include <QPointer>
#include <QWidget>

#include <QLineEdit>
class QVBoxLayout;

namespace Jobvane::Platform {

class PickerInputPanel : public QWidget {
    Q_OBJECT
public:
    // The field's panel, made on first use; it goes when the field goes.
    static PickerInputPanel* For(QLineEdit* field);
    // The field's panel when it has one, otherwise null.
    static PickerInputPanel* Existing(const QLineEdit* field);

    // Either may be null; the panel takes the views over and shows them in this order.
    void SetInputView(QWidget* view);
    void SetInputAccessoryView(QWidget* view);
    QWidget* InputView() const { return InputView_; }
    QWidget* InputAccessoryView() const { return Accessory_; }

    QLineEdit* Field() const { return Field_; }
    bool IsShowing() const { return isVisible(); }

    // Shows the panel at the bottom of the field's window, or hides it.
    void ShowPanel();
    void HidePanel();

signals:
    void WillShow(int height);
    void WillHide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PickerInputPanel(QLineEdit* field);
    void Rebuild();
    void PlaceInWindow();

    QPointer<QLineEdit> Field_;
    QPointer<QWidget> InputView_;
    QPointer<QWidget> Accessory_;
    QVBoxLayout* Layout_;
};

} // namespace Jobvane::Platform

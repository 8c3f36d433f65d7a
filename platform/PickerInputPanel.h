#pragma once
// A picker view as a text field's input view: while the field edits, the keyboard shows the picker
// (with the accessory, a Done toolbar, above it) in its own place. The field then takes no typing:
// what it shows comes from the wheel, which the arrow keys also turn. Taps on the picker leave the
// field editing, as on a phone.
#include <QObject>
#include <QPointer>

#include <QLineEdit>
class QWidget;

namespace Jobvane::Platform {

class PickerView;

class PickerInputPanel : public QObject {
    Q_OBJECT
public:
    // Makes the picker (and the accessory, when given) the field's input views; the field owns them
    // from then on. Calling it again replaces them.
    static PickerInputPanel* Attach(QLineEdit* field, PickerView* picker, QWidget* accessory = nullptr);
    // The field's panel, or null when it has none.
    static PickerInputPanel* Of(const QLineEdit* field);

    QLineEdit* Field() const { return Field_; }
    PickerView* Picker() const { return Picker_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PickerInputPanel(QLineEdit* field);

    QPointer<QLineEdit> Field_;
    QPointer<PickerView> Picker_;
};

} // namespace Jobvane::Platform

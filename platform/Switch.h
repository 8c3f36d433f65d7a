#pragma once
// An on/off switch. A tap flips it and reports the change; setting it from code reports nothing.
#include <QAbstractButton>

namespace Jobvane::Platform {

class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool IsOn() const { return isChecked(); }
    // Animation is not simulated: the knob moves at once either way.
    void SetOn(bool on, bool animated = false);

    QSize sizeHint() const override;

signals:
    // The user flipped the switch.
    void ValueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Jobvane::Platform

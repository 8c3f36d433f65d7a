/*
 * Draws an on/off toggle over QAbstractButton, whose checked flag is the state it paints, and
 * passes user clicks on as ValueChanged.
 */
#include "platform/Switch.h"

#include "platform/PlatformSettings.h"

#include <QPainter>

namespace Jobvane::Platform {

Switch::Switch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    // Tab reaches the switch, but a click leaves the focus where it was, such as in a text field
    // being edited.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this](bool on) { emit ValueChanged(on); });
}

void Switch::SetOn(bool on, bool animated) {
    Q_UNUSED(animated);
    const QSignalBlocker blocker(this);
    setChecked(on);
    update();
}

QSize Switch::sizeHint() const { return {Settings::SwitchWidth, Settings::SwitchHeight}; }

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QString::fromUtf8(IsOn() ? Settings::SwitchOnColor : Settings::SwitchOffColor)));
    painter.drawRoundedRect(track, radius, radius);
    // In a 50 by 28 widget the track spans 1 to 49 and is 26 high, giving a knob 22 wide at x 3
    // when off and 25 when on.
    const double knob = track.height() - 4;
    const double x = IsOn() ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

} // namespace Jobvane::Platform

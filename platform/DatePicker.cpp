/*
 * Wraps a calendar widget as a picker panel that reports the user's choices but not the changes
 * made by code. Both setters raise a flag around the calendar call, and the selection handler
 * stays silent while it is up. Keys handled here change the selection without the flag, so they
 * are reported like taps.
 */
#include "platform/DatePicker.h"

#include "platform/PlatformSettings.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace Jobvane::Platform {

DatePicker::DatePicker(QWidget* parent) : QWidget(parent), Calendar_(new QCalendarWidget(this)) {
    setObjectName(QStringLiteral("DatePicker"));
    Calendar_->setObjectName(QStringLiteral("DatePickerCalendar"));
    Calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar_->setGridVisible(false);
    // Taps on the picker leave the field editing, as on a phone.
    Calendar_->setFocusPolicy(Qt::NoFocus);
    // The calendar's inner widgets have focus policies of their own, so changing the calendar's
    // alone would still let a tap take the focus.
    for (QWidget* child : Calendar_->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Calendar_);
    setStyleSheet(QStringLiteral("#DatePicker { background: %1; }").arg(QString::fromUtf8(Settings::KeyboardColor)));
    connect(Calendar_, &QCalendarWidget::selectionChanged, this, [this] {
        if (!Setting_) emit DateChanged(Calendar_->selectedDate());
    });
}

QDate DatePicker::Date() const { return Calendar_->selectedDate(); }

void DatePicker::SetDate(QDate date) {
    Setting_ = true;
    Calendar_->setSelectedDate(date < MinimumDate() ? MinimumDate() : date);
    Setting_ = false;
}

QDate DatePicker::MinimumDate() const { return Calendar_->minimumDate(); }

void DatePicker::SetMinimumDate(QDate date) {
    // Raising the minimum can move the selected date along with it, and that move must not be
    // reported as a choice.
    Setting_ = true;
    Calendar_->setMinimumDate(date);
    Setting_ = false;
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    QDate date = Calendar_->selectedDate();
    switch (event->key()) {
    case Qt::Key_Left:
        date = date.addDays(-1);
        break;
    case Qt::Key_Right:
        date = date.addDays(1);
        break;
    case Qt::Key_Up:
        // One row of the calendar, the same weekday a week earlier.
        date = date.addDays(-7);
        break;
    case Qt::Key_Down:
        date = date.addDays(7);
        break;
    case Qt::Key_PageUp:
        date = date.addMonths(-1);
        break;
    // A day the target month lacks becomes its last: 31 January goes to the end of February.
    case Qt::Key_PageDown:
        date = date.addMonths(1);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // The key is already accepted, so a step out of range does nothing and is not passed on.
    if (date < MinimumDate() || date > Calendar_->maximumDate()) return;
    // As a tap on the day: the picker reports it.
    Calendar_->setSelectedDate(date);
}

QSize DatePicker::sizeHint() const { return {Settings::PickerPanelWidth, Settings::PickerPanelHeight}; }

} // namespace Jobvane::Platform

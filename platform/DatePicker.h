#pragma once
// A date-only picker, shown as a text field's input view in the keyboard's place (install it with
// InputViews::SetInputView and a Done toolbar as accessory). It never offers a day before its
// minimum date. The date it holds is a calendar day; callers turn it into a moment as they need.
#include <QDate>
#include <QWidget>

class QCalendarWidget;

namespace Jobvane::Platform {

class DatePicker : public QWidget {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate Date() const;
    // A day before the minimum shows the minimum.
    void SetDate(QDate date);
    QDate MinimumDate() const;
    void SetMinimumDate(QDate date);

    QCalendarWidget* Calendar() const { return Calendar_; }
    QSize sizeHint() const override;

protected:
    // From the field's keyboard: the arrows move a day or a week, Page Up and Down a month.
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // The user picked another day (not sent for SetDate).
    void DateChanged(QDate date);

private:
    QCalendarWidget* Calendar_;
    bool Setting_ = false;
};

} // namespace Jobvane::Platform

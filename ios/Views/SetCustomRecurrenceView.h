#pragma once
// The pop-up in which a form's user makes a work order repeat: weekly (every N weeks, 0 to 50, on
// ticked weekdays) or monthly (every 1 to 12 months on days picked in the day grid), each behind its
// own switch, and an optional end date. It owns one RecurrenceSettings record (or works in the one
// the edit form hands in): Submit checks the inputs, writes them into the record and raises
// Submitted; Close and Cancel raise Closed with whether the record holds a complete recurrence.
// Every Configure clears the inputs and fills them again from the record.
//
// The properties below read the controls as they stand. What a form sends is the recurrence last
// submitted (SubmittedChoice): inputs changed afterwards and left without a submit are not a choice.
#include "core/models/RecurrenceChoice.h"
#include "core/models/RecurrenceSettings.h"

#include "ios/app/Views/SelectableButton.h"
#include "platform/DatePicker.h"
#include "platform/PickerView.h"
#include "platform/Switch.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace Jobvane::Platform {
class DatePicker;
class LayoutConstraint;
class PickerView;
class Switch;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::Views {

class DayOfMonthGridView;
class SelectableButton;

class SetCustomRecurrenceView : public QWidget {
    Q_OBJECT
public:
    explicit SetCustomRecurrenceView(QWidget* parent = nullptr);
    ~SetCustomRecurrenceView() override;

    static SetCustomRecurrenceView* Create();
    // The recurrence choices of both forms' drop-down (one list object): row 0 does not repeat.
    static std::shared_ptr<QStringList> RecurrenceOptions();

    // Prepares a showing. The first call fixes the record: `settings` when given (the pop-up then
    // writes into it; it must outlive the pop-up), else a new empty one. Later calls keep it.
    void Configure(bool weekly, bool monthly, Core::RecurrenceSettings* settings = nullptr);
    // Checks the record (true) or the inputs (false), shows the messages and sizes the section.
    bool Validate(bool fromSettings);

    // Once configured, as high as the sections shown ask (HeightConstraint), whatever the width.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;

    bool IsWeekly() const;
    bool SundayChecked() const;
    bool MondayChecked() const;
    bool TuesdayChecked() const;
    bool WednesdayChecked() const;
    bool ThursdayChecked() const;
    bool FridayChecked() const;
    bool SaturdayChecked() const;
    // The week count when weekly, the month count (1 to 12) when monthly; no value for a text that
    // is no such number.
    std::optional<int> RepeatEveryWeeks() const;
    std::optional<int> RepeatEveryMonths() const;
    // The end date's calendar day at midnight UTC, so the day travels unchanged; no value when empty.
    std::optional<QDateTime> TerminatedOn() const;
    bool IsNoneChosen() const;
    QScrollArea* RecurrenceScrollView() const { return scrollView_; }

    QList<int>& SelectedDays() { return SelectedDays_; }
    const QList<int>& SelectedDays() const { return SelectedDays_; }
    void SetSelectedDays(QList<int> days) { SelectedDays_ = std::move(days); }
    bool WeeklySelected() const { return WeeklySelected_; }
    void SetWeeklySelected(bool weekly) { WeeklySelected_ = weekly; }
    const Core::RecurrenceSettings* Settings() const { return Settings_; }

    // The inputs as they stand, and the recurrence last submitted (no value before a complete one).
    Core::RecurrenceChoice Choice() const;
    std::optional<Core::RecurrenceChoice> SubmittedChoice() const;
    static Core::RecurrenceChoice ChoiceOf(const Core::RecurrenceSettings& settings);

    // Actions.
    void CancelButton_TouchUpInside();
    void CloseButton_TouchUpInside();
    void RepeatEveryCounterDecreaseButton_TouchUpInside();
    void RepeatEveryCounterIncreaseButton_TouchUpInside();
    void RepeatOnButton_TouchUpInside(QPushButton* sender);
    void SetWeeklyRecurrence_ValueChanged(bool on);
    void SetMonthlyRecurrence_ValueChanged(bool on);
    void SubmitButton_TouchUpInside();
    void MonthsDone();
    void EndDateDone();
    void ShowDayGrid();
    void CloseDayGrid();
    void SelectMonthRow(int row);

    // Outlets.
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QWidget* monthlyRecurrenceView() const { return monthlyRecurrenceView_; }
    Platform::LayoutConstraint* monthlyRecurrenceViewHeightConstraint() const { return monthlyHeight_; }
    QLineEdit* monthlyRepeatEveryMonthOnTextField() const { return monthlyRepeatEveryMonthOnTextField_; }
    QLineEdit* monthlyRepeatOnTextField() const { return monthlyRepeatOnTextField_; }
    QLabel* repeatEveryMonthOnValidationLabel() const { return repeatEveryMonthOnValidationLabel_; }
    QLineEdit* repeatEveryTextfield() const { return repeatEveryTextfield_; }
    QLabel* repeatEveryWeekOnValidationLabel() const { return repeatEveryWeekOnValidationLabel_; }
    QLabel* repeatOnValidationLabel() const { return repeatOnValidationLabel_; }
    QPushButton* decreaseButton() const { return decreaseButton_; }
    QPushButton* increaseButton() const { return increaseButton_; }
    QScrollArea* scrollView() const { return scrollView_; }
    Platform::Switch* setMonthlyRecurrenceSwitch() const { return setMonthlyRecurrenceSwitch_; }
    Platform::Switch* setWeeklyRecurrenceSwitch() const { return setWeeklyRecurrenceSwitch_; }
    QPushButton* submitButton() const { return submitButton_; }
    QLineEdit* terminatedOnTextField() const { return terminatedOnTextField_; }
    QWidget* terminatedOnView() const { return terminatedOnView_; }
    Platform::LayoutConstraint* terminatedOnViewHeightConstraint() const { return endDateHeight_; }
    QWidget* weeklyRecurrenceView() const { return weeklyRecurrenceView_; }
    Platform::LayoutConstraint* weeklyRecurrenceViewHeightConstraint() const { return weeklyHeight_; }
    Platform::LayoutConstraint* HeightConstraint() const { return Height_; }
    // Sunday first.
    SelectableButton* WeekdayBox(int day) const { return Weekdays_[size_t(day)]; }
    QLabel* WeekdayLabel(int day) const { return WeekdayLabels_[size_t(day)]; }
    Platform::PickerView* MonthsPicker() const { return MonthsPicker_; }
    Platform::DatePicker* EndDatePicker() const { return EndDatePicker_; }
    DayOfMonthGridView* DayGrid() const { return DayGrid_; }

signals:
    // Whether the record holds a complete recurrence (Validate(true)).
    void Closed(bool isComplete);
    void Submitted(QObject* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // "Repeat every" and the controls after it: beside it, or under it where the pop-up is narrow.
    struct CaptionedRowParts {
        QBoxLayout* Row;
        QLabel* Caption;
        QBoxLayout* Controls;
    };
    QBoxLayout* CaptionedRow(QWidget* section, QBoxLayout* controls);

    void ShowWeeklySection(bool show);
    void ShowMonthlySection(bool show);
    void ShowEndDateRow(bool show);
    void UpdateHeight();
    void ResetInputs();
    void SetLabel(QLabel* label, const QString& text);
    bool Checked(int day) const;
    std::optional<int> Counter() const;

    QPointer<QPushButton> cancelButton_;
    QPointer<QPushButton> closeButton_;
    QPointer<QWidget> monthlyRecurrenceView_;
    QPointer<QLineEdit> monthlyRepeatEveryMonthOnTextField_;
    QPointer<QLineEdit> monthlyRepeatOnTextField_;
    QPointer<QLabel> repeatEveryMonthOnValidationLabel_;
    QPointer<QLineEdit> repeatEveryTextfield_;
    QPointer<QLabel> repeatEveryWeekOnValidationLabel_;
    QPointer<QLabel> repeatOnValidationLabel_;
    QPointer<QPushButton> decreaseButton_;
    QPointer<QPushButton> increaseButton_;
    QPointer<QScrollArea> scrollView_;
    QPointer<Platform::Switch> setMonthlyRecurrenceSwitch_;
    QPointer<Platform::Switch> setWeeklyRecurrenceSwitch_;
    QPointer<QPushButton> submitButton_;
    QPointer<QLineEdit> terminatedOnTextField_;
    QPointer<QWidget> terminatedOnView_;
    QPointer<QWidget> weeklyRecurrenceView_;
    std::array<SelectableButton*, 7> Weekdays_{};
    std::array<QLabel*, 7> WeekdayLabels_{};
    Platform::LayoutConstraint* weeklyHeight_ = nullptr;
    Platform::LayoutConstraint* monthlyHeight_ = nullptr;
    Platform::LayoutConstraint* endDateHeight_ = nullptr;
    Platform::LayoutConstraint* Height_ = nullptr;
    QPointer<Platform::PickerView> MonthsPicker_;
    QPointer<Platform::DatePicker> EndDatePicker_;
    DayOfMonthGridView* DayGrid_ = nullptr;

    QList<CaptionedRowParts> CaptionedRows_;
    QList<int> SelectedDays_;
    std::shared_ptr<QStringList> MonthCounts_;
    Core::RecurrenceSettings* Settings_ = nullptr;
    std::unique_ptr<Core::RecurrenceSettings> OwnSettings_;
    bool WeeklySelected_ = true;
    bool FirstConfigure_ = true;
    double WeeklySectionHeight_ = 0;
    double MonthlySectionHeight_ = 0;
    double EndDateRowHeight_ = 0;
};

} // namespace Jobvane::iOS::Views

/*
 * Lets the user build a weekly or monthly repeat rule and stores it in a Core::RecurrenceSettings.
 * Configure has to run first: it binds the settings, notes the section heights and fills the
 * inputs. A switch change shows one section or none and clears all inputs. Submitting checks the
 * inputs, copies them to the settings and emits Submitted, while closing or cancelling checks the
 * stored settings and reports the result with Closed. The day grid works on SelectedDays_ through
 * a pointer, so the picked days reach the settings only on submit.
 */
#include "ios/Views/SetCustomRecurrenceView.h"

#include "core/helpers/TextFormat.h"
#include "ios/Views/CheckBoxLook.h"
#include "ios/Views/DayOfMonthGridView.h"
#include "ios/Views/PopUpChrome.h"
#include "ios/app/Helpers/DateAttachmentHelpers.h"
#include "ios/app/Helpers/PickerViewDefaultModel.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/SelectableButton.h"
#include "platform/DatePicker.h"
#include "platform/InputViews.h"
#include "platform/LayoutConstraint.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/Pressable.h"
#include "platform/Responder.h"
#include "platform/Switch.h"
#include "platform/Toolbar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// Read-only, so the text changes only from code: the counter buttons, the pickers' Done bars, the
// day grid or a reset.
QLineEdit* MakeField(const QString& name, const QString& placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setReadOnly(true);
    field->setFixedHeight(36);
    field->setFont(UiHelper::FontFace1(Settings::FormFontSize));
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 6px; padding: 0 8px; }")
                             .arg(Text(Settings::DayGridBorderColor)));
    return field;
}

// Starts hidden and without text; SetLabel shows it once there is a message. Its fixed height is
// the same amount that Validate adds to a section for each message, so the two have to stay equal.
QLabel* MakeMessage(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(UiHelper::FontFace1(Settings::FormSmallFontSize));
    label->setFixedHeight(int(Settings::ValidationLabelHeight));
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, QColor(Text(Settings::FormErrorColor)));
    label->setPalette(look);
    label->hide();
    return label;
}

// The C locale keeps month and day names the same on every device. TerminatedOn parses the field
// with the same locale and format, so a change here has to be made there too.
QString FormatEndDate(QDate date) { return QLocale::c().toString(date, Text(Settings::EndDateFormat)); }

// Used both for the column's side margins and for the free width worked out in resizeEvent; a
// margin changed in one place alone would make the rows switch direction at the wrong width.
constexpr int ContentSide = 24;
} // namespace

// One list, made at the first call and shared by all callers: a change made through the pointer is
// seen by each of them.
std::shared_ptr<QStringList> SetCustomRecurrenceView::RecurrenceOptions() {
    static const auto options = std::make_shared<QStringList>(
        QStringList{Text(Settings::RecurrenceNoneChoice), Text(Settings::RecurrenceCustomChoice)});
    return options;
}

// The view comes without a parent, so the caller has to give it one or delete it.
SetCustomRecurrenceView* SetCustomRecurrenceView::Create() { return new SetCustomRecurrenceView; }

SetCustomRecurrenceView::SetCustomRecurrenceView(QWidget* parent) : QWidget(parent) {
    // The name must be set before StyleCard, which builds its selector from it.
    setObjectName(QStringLiteral("SetCustomRecurrenceView"));
    PopUpChrome::StyleCard(this);

    closeButton_ = PopUpChrome::MakeCloseButton(this);
    scrollView_ = new QScrollArea(this);
    scrollView_->setObjectName(QStringLiteral("scrollView"));
    scrollView_->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, and with the horizontal bar switched off there is no
    // way to scroll sideways. That is why resizeEvent has to restack rows that do not fit.
    scrollView_->setWidgetResizable(true);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollView_->viewport()->setStyleSheet(QStringLiteral("background: white;"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scrollViewSubView"));
    scrollView_->setWidget(content);

    setWeeklyRecurrenceSwitch_ = new Platform::Switch(content);
    setWeeklyRecurrenceSwitch_->setObjectName(QStringLiteral("setWeeklyRecurrenceSwitch"));
    // The row has no parent until it is added to the column further down, which then takes it
    // over.
    auto switchRow = [content](const char* text, Platform::Switch* control) {
        auto* row = new QHBoxLayout;
        row->addWidget(PopUpChrome::MakeLabel(Text(text), QString(), content), 1);
        row->addWidget(control);
        return row;
    };

    // Weekly section: the week counter and the seven weekday boxes.
    weeklyRecurrenceView_ = new QWidget(content);
    weeklyRecurrenceView_->setObjectName(QStringLiteral("weeklyRecurrenceView"));
    decreaseButton_ =
        PopUpChrome::MakeButton(QStringLiteral("\u2212"), QStringLiteral("decreaseButton"), weeklyRecurrenceView_);
    increaseButton_ =
        PopUpChrome::MakeButton(QStringLiteral("+"), QStringLiteral("increaseButton"), weeklyRecurrenceView_);
    for (QPushButton* button : {decreaseButton_.data(), increaseButton_.data()}) {
        button->setFixedSize(36, 36);
        // A round button this small has no room for the filled button's side padding: the symbol
        // would be clipped to nothing.
        button->setStyleSheet(button->styleSheet() + QStringLiteral(" QPushButton { padding: 0; }"));
    }
    repeatEveryTextfield_ = MakeField(QStringLiteral("repeatEveryTextfield"), QString(), weeklyRecurrenceView_);
    repeatEveryTextfield_->setFixedWidth(56);
    repeatEveryTextfield_->setAlignment(Qt::AlignCenter);
    // Tab skips the counter field, since only the buttons on either side change it.
    repeatEveryTextfield_->setFocusPolicy(Qt::NoFocus);
    repeatEveryWeekOnValidationLabel_ =
        MakeMessage(QStringLiteral("repeatEveryWeekOnValidationLabel"), weeklyRecurrenceView_);
    repeatOnValidationLabel_ = MakeMessage(QStringLiteral("repeatOnValidationLabel"), weeklyRecurrenceView_);
    auto* counter = new QHBoxLayout;
    counter->setSpacing(8);
    counter->addWidget(decreaseButton_);
    counter->addWidget(repeatEveryTextfield_);
    counter->addWidget(increaseButton_);
    counter->addWidget(PopUpChrome::MakeLabel(Text(Settings::WeeksText), QString(), weeklyRecurrenceView_), 1);
    auto* days = new QGridLayout;
    days->setSpacing(2);
    // Index 0 is Sunday and 6 is Saturday. The weekday texts, Weekdays_, WeekdayLabels_ and the
    // flags array in Configure all have to keep this order, as Checked relies on it.
    for (int day = 0; day < 7; ++day) {
        const QString name = Text(Settings::WeekdayTexts[day]);
        // The object name has to differ from day to day: RepeatOnButton_TouchUpInside finds the
        // label of a box by comparing names.
        Weekdays_[size_t(day)] = CheckBoxLook::MakeBox(name + QStringLiteral("CheckboxButton"), weeklyRecurrenceView_);
        auto* label = new QLabel(name, weeklyRecurrenceView_);
        label->setObjectName(name + QStringLiteral("Label"));
        label->setFont(UiHelper::FontFace1(Settings::FormSmallFontSize));
        label->setAlignment(Qt::AlignCenter);
        WeekdayLabels_[size_t(day)] = label;
        days->addWidget(Weekdays_[size_t(day)], 0, day, Qt::AlignHCenter);
        days->addWidget(label, 1, day, Qt::AlignHCenter);
        SelectableButton* box = Weekdays_[size_t(day)];
        connect(box, &QPushButton::clicked, this, [this, box] { RepeatOnButton_TouchUpInside(box); });
    }
    auto* weekly = new QVBoxLayout(weeklyRecurrenceView_);
    weekly->setContentsMargins(0, 4, 0, 0);
    weekly->setSpacing(6);
    weekly->addLayout(CaptionedRow(weeklyRecurrenceView_, counter));
    weekly->addWidget(repeatEveryWeekOnValidationLabel_);
    weekly->addWidget(PopUpChrome::MakeLabel(Text(Settings::RepeatOnText), QString(), weeklyRecurrenceView_));
    weekly->addLayout(days);
    weekly->addWidget(repeatOnValidationLabel_);
    weekly->addStretch(1);

    // Made after the weekly section, so that Tab reaches it after that section's controls, as the
    // card reads, not between the weekly switch and the counter below it.
    setMonthlyRecurrenceSwitch_ = new Platform::Switch(content);
    setMonthlyRecurrenceSwitch_->setObjectName(QStringLiteral("setMonthlyRecurrenceSwitch"));

    // Monthly section: the month count and the days of the month.
    monthlyRecurrenceView_ = new QWidget(content);
    monthlyRecurrenceView_->setObjectName(QStringLiteral("monthlyRecurrenceView"));
    monthlyRepeatEveryMonthOnTextField_ =
        MakeField(QStringLiteral("monthlyRepeatEveryMonthOnTextField"), QString(), monthlyRecurrenceView_);
    monthlyRepeatEveryMonthOnTextField_->setFixedWidth(70);
    monthlyRepeatOnTextField_ = MakeField(QStringLiteral("monthlyRepeatOnTextField"), Text(Settings::OnDaysPlaceholder),
                                          monthlyRecurrenceView_);
    repeatEveryMonthOnValidationLabel_ =
        MakeMessage(QStringLiteral("repeatEveryMonthOnValidationLabel"), monthlyRecurrenceView_);
    auto* months = new QHBoxLayout;
    months->setSpacing(8);
    months->addWidget(monthlyRepeatEveryMonthOnTextField_);
    months->addWidget(PopUpChrome::MakeLabel(Text(Settings::MonthsText), QString(), monthlyRecurrenceView_), 1);
    auto* monthly = new QVBoxLayout(monthlyRecurrenceView_);
    monthly->setContentsMargins(0, 4, 0, 0);
    monthly->setSpacing(6);
    monthly->addLayout(CaptionedRow(monthlyRecurrenceView_, months));
    monthly->addWidget(monthlyRepeatOnTextField_);
    monthly->addWidget(repeatEveryMonthOnValidationLabel_);
    monthly->addStretch(1);

    // End-date row.
    terminatedOnView_ = new QWidget(content);
    terminatedOnView_->setObjectName(QStringLiteral("terminatedOnView"));
    terminatedOnTextField_ =
        MakeField(QStringLiteral("terminatedOnTextField"), Text(Settings::EndsOnPlaceholder), terminatedOnView_);
    auto* endRow = new QVBoxLayout(terminatedOnView_);
    endRow->setContentsMargins(0, 10, 0, 0);
    endRow->addWidget(terminatedOnTextField_);
    endRow->addStretch(1);

    cancelButton_ = new QPushButton(Text(Settings::FormCancelTitle), content);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setMinimumHeight(40);
    cancelButton_->setFont(UiHelper::FontFace1(Settings::FormFontSize));
    cancelButton_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: 1px solid %1; "
                                                "border-radius: 20px; padding: 0 18px; }")
                                     .arg(UiHelper::LinkBlueColor().name()));
    submitButton_ = PopUpChrome::MakeButton(Text(Settings::SubmitButtonTitle), QStringLiteral("submitButton"), content);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(cancelButton_, 1);
    buttons->addWidget(submitButton_, 1);

    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(ContentSide, 0, ContentSide, 16);
    column->setSpacing(8);
    column->addLayout(switchRow(Settings::WeeklySwitchText, setWeeklyRecurrenceSwitch_));
    column->addWidget(weeklyRecurrenceView_);
    column->addLayout(switchRow(Settings::MonthlySwitchText, setMonthlyRecurrenceSwitch_));
    column->addWidget(monthlyRecurrenceView_);
    column->addWidget(terminatedOnView_);
    // Takes up the spare height, so the buttons stay at the bottom when the sections are
    // collapsed.
    column->addStretch(1);
    column->addLayout(buttons);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(24, 16, 16, 0);
    top->addWidget(PopUpChrome::MakeHeading(Text(Settings::RecurrencePopUpTitle), this), 1);
    top->addWidget(closeButton_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(scrollView_, 1);

    // The three sections' heights as the layout starts them.
    weeklyHeight_ = Platform::LayoutConstraint::Size(weeklyRecurrenceView_, Platform::LayoutAttribute::Height,
                                                     Settings::WeeklySectionHeight);
    monthlyHeight_ = Platform::LayoutConstraint::Size(monthlyRecurrenceView_, Platform::LayoutAttribute::Height,
                                                      Settings::MonthlySectionHeight);
    endDateHeight_ = Platform::LayoutConstraint::Size(terminatedOnView_, Platform::LayoutAttribute::Height,
                                                      Settings::EndDateRowHeight);

    connect(closeButton_, &QPushButton::clicked, this, &SetCustomRecurrenceView::CloseButton_TouchUpInside);
    connect(cancelButton_, &QPushButton::clicked, this, &SetCustomRecurrenceView::CancelButton_TouchUpInside);
    connect(submitButton_, &QPushButton::clicked, this, &SetCustomRecurrenceView::SubmitButton_TouchUpInside);
    connect(decreaseButton_, &QPushButton::clicked, this,
            &SetCustomRecurrenceView::RepeatEveryCounterDecreaseButton_TouchUpInside);
    connect(increaseButton_, &QPushButton::clicked, this,
            &SetCustomRecurrenceView::RepeatEveryCounterIncreaseButton_TouchUpInside);
    connect(setWeeklyRecurrenceSwitch_, &Platform::Switch::ValueChanged, this,
            &SetCustomRecurrenceView::SetWeeklyRecurrence_ValueChanged);
    connect(setMonthlyRecurrenceSwitch_, &Platform::Switch::ValueChanged, this,
            &SetCustomRecurrenceView::SetMonthlyRecurrence_ValueChanged);

    // The end date: a date-only picker from today on, with its Done bar.
    EndDatePicker_ = new Platform::DatePicker;
    // The earliest date is fixed when the view is made. Configure therefore moves a stored date
    // that has passed to today before giving it to the picker.
    EndDatePicker_->SetMinimumDate(QDate::currentDate());
    EndDatePicker_->SetDate(QDate::currentDate());
    Platform::InputViews::SetInputView(terminatedOnTextField_, EndDatePicker_);
    Platform::InputViews::SetInputAccessoryView(
        terminatedOnTextField_, Helpers::DateAttachmentHelpers::CreateDoneToolbar(Text(Settings::DoneTitle), nullptr,
                                                                                  window(), [this] { EndDateDone(); }));

    // The month count: a wheel of 1 to 12.
    MonthCounts_ = std::make_shared<QStringList>();
    for (int month = 1; month <= Settings::MonthCountMax; ++month)
        MonthCounts_->append(QString::number(month));
    MonthsPicker_ = new Platform::PickerView;
    MonthsPicker_->SetModel(
        std::make_shared<Helpers::PickerViewDefaultModel>(monthlyRepeatEveryMonthOnTextField_, MonthCounts_));
    Platform::PickerInputPanel::Attach(monthlyRepeatEveryMonthOnTextField_, MonthsPicker_,
                                       UiHelper::CreateDoneToolbar(Text(Settings::DoneTitle),
                                                                   monthlyRepeatEveryMonthOnTextField_, this,
                                                                   [this] { MonthsDone(); }));
    // Puts "1" into the field at once, so the month count has a value even if the wheel is never
    // opened.
    SelectMonthRow(0);

    // The days field never edits: a click, Space or Return opens the day grid, after the two
    // pickers have closed (Tab passing the field opens nothing).
    const auto openGrid = [this] {
        Platform::Responder::ResignFirstResponder(monthlyRepeatEveryMonthOnTextField_);
        Platform::Responder::ResignFirstResponder(terminatedOnTextField_);
        ShowDayGrid();
    };
    Platform::Pressable::Install(monthlyRepeatOnTextField_, openGrid);
}

// The grid is made without a parent, so this view has to delete it. It also holds a pointer to
// SelectedDays_ and must not outlive that list; this body runs before the members are destroyed.
SetCustomRecurrenceView::~SetCustomRecurrenceView() { delete DayGrid_; }

// The first call binds the settings for good; later calls take only the two switch states from
// their arguments and fill the inputs from the settings already bound. A settings object passed in
// is not owned and has to outlive the view, since Submit writes to it. With null, the view makes
// its own.
void SetCustomRecurrenceView::Configure(bool weekly, bool monthly, Core::RecurrenceSettings* settings) {
    if (FirstConfigure_) {
        // The full heights must be read now, before a section is collapsed: the Show methods set a
        // hidden section's constant to 0, and a later reading would return that 0 as the full
        // height.
        WeeklySectionHeight_ = weeklyHeight_->Constant() + 30;
        MonthlySectionHeight_ = monthlyHeight_->Constant();
        EndDateRowHeight_ = endDateHeight_->Constant();
        if (settings) {
            Settings_ = settings;
        } else {
            OwnSettings_ = std::make_unique<Core::RecurrenceSettings>();
            Settings_ = OwnSettings_.get();
        }
        // The constraint is kept inactive and serves as the place for the wanted height:
        // UpdateHeight writes it and sizeHint hands it to the layout. Until it exists, the card
        // keeps its natural size.
        Height_ = Platform::LayoutConstraint::Size(this, Platform::LayoutAttribute::Height, 0);
        Height_->SetActive(false);
        FirstConfigure_ = false;
    }
    setWeeklyRecurrenceSwitch_->SetOn(weekly);
    setMonthlyRecurrenceSwitch_->SetOn(monthly);
    // These three calls come before the inputs are filled because each of them ends in
    // ResetInputs. Called afterwards, they would wipe the stored values just shown.
    ShowWeeklySection(weekly);
    ShowMonthlySection(monthly);
    ShowEndDateRow(true);

    const Core::RecurrenceSettings& stored = *Settings_;
    // Type 2 is a weekly rule and 3 a monthly one, as SubmitButton_TouchUpInside writes them. With
    // another type the inputs keep their reset state, apart from the end date.
    if (stored.RecurrenceType == 2) {
        // A missing week count leaves the field blank instead of "0"; Counter then finds no number
        // in it.
        repeatEveryTextfield_->setText(stored.RepeatEveryWeeks ? QString::number(*stored.RepeatEveryWeeks) : QString());
        const bool flags[] = {stored.Sunday,   stored.Monday, stored.Tuesday, stored.Wednesday,
                              stored.Thursday, stored.Friday, stored.Saturday};
        // The handler toggles, and ResetInputs has just unticked all boxes, so one call ticks a
        // box. With Monday and Friday stored, boxes 1 and 5 are toggled and the others stay off.
        for (int day = 0; day < 7; ++day)
            if (flags[day]) RepeatOnButton_TouchUpInside(Weekdays_[size_t(day)]);
    } else if (stored.RecurrenceType == 3) {
        // A copy, so picking days in the grid leaves the stored list alone until Submit.
        SelectedDays_ = stored.DaysOfMonth.value_or(QList<int>());
        if (Settings_->DaysOfMonth && !Settings_->DaysOfMonth->isEmpty()) {
            // Sorts the stored list itself, so the field reads in ascending order: 15, 1, 8 is
            // shown as 1, 8, 15. SelectedDays_ was copied before this and is sorted when the grid
            // closes.
            std::sort(Settings_->DaysOfMonth->begin(), Settings_->DaysOfMonth->end());
            monthlyRepeatOnTextField_->setText(Core::TextFormat::JoinInts(*Settings_->DaysOfMonth));
        }
        // A stored count of 3 selects row 2, which reads "3". A missing count gives row 0, and a
        // count outside the list is brought to its nearest end by the clamp in SelectMonthRow.
        SelectMonthRow(stored.RepeatEveryMonths ? *stored.RepeatEveryMonths - 1 : 0);
    }
    if (stored.TerminatedOn) {
        // The end date is stored as midnight UTC, so the day has to be read in UTC. In a zone five
        // hours behind, midnight on the 10th is still the evening of the 9th, and the date would
        // slip by a day.
        const QDate end = stored.TerminatedOn->toUTC().date();
        // The picker takes today in place of a past date, while the field goes on showing the
        // stored one. The two differ until Done copies the picker's date to the field.
        EndDatePicker_->SetDate(end < QDate::currentDate() ? QDate::currentDate() : end);
        terminatedOnTextField_->setText(FormatEndDate(end));
    }
}

// Visibility is set first because UpdateHeight asks which sections are hidden. ResetInputs clears
// the inputs of both sections and the end date, not just this section's, so values have to be
// filled in after this call.
void SetCustomRecurrenceView::ShowWeeklySection(bool show) {
    weeklyRecurrenceView_->setVisible(show);
    weeklyHeight_->SetConstant(show ? WeeklySectionHeight_ : 0);
    UpdateHeight();
    ResetInputs();
}

void SetCustomRecurrenceView::ShowMonthlySection(bool show) {
    monthlyRecurrenceView_->setVisible(show);
    monthlyHeight_->SetConstant(show ? MonthlySectionHeight_ : 0);
    UpdateHeight();
    ResetInputs();
}

// Submit is enabled together with the row, so switching both kinds off also disables it. The
// card's height is not updated here: UpdateHeight counts the row in with whichever section shows.
void SetCustomRecurrenceView::ShowEndDateRow(bool show) {
    terminatedOnView_->setVisible(show);
    endDateHeight_->SetConstant(show ? EndDateRowHeight_ : 0);
    submitButton_->setEnabled(show);
    ResetInputs();
}

// With the weekly section showing, the card asks for the base, weekly and end-date heights; with
// only the monthly one, for the base, monthly and end-date heights; with neither, for the base
// alone. If both show for a moment during a switch, weekly wins, and the call that hides the other
// section sets the final value.
void SetCustomRecurrenceView::UpdateHeight() {
    if (!Height_) return;
    double height = Settings::RecurrenceBaseHeight;
    // isHidden tells whether the section itself was hidden. isVisible would not do, as it is also
    // false while the card has not been shown yet.
    if (!weeklyRecurrenceView_->isHidden())
        height += WeeklySectionHeight_ + EndDateRowHeight_;
    else if (!monthlyRecurrenceView_->isHidden())
        height += MonthlySectionHeight_ + EndDateRowHeight_;
    // The height the pop-up asks for; the layer it sits on keeps it clear of the window's edges (and
    // the content scrolls), at whatever size the window is now or later.
    Height_->SetConstant(height);
    // Tells the parent layout to ask for sizeHint again; without it the new height would not be
    // picked up.
    updateGeometry();
}

// The width stays the layout's own, and only the height is replaced: 480.6 is returned as 481.
QSize SetCustomRecurrenceView::sizeHint() const {
    const QSize hint = QWidget::sizeHint();
    return Height_ ? QSize(hint.width(), int(std::lround(Height_->Constant()))) : hint;
}

// The word-wrapped labels give the layout a height that depends on its width, and a parent layout
// would then use that in place of sizeHint. Saying no once Height_ exists makes the wanted height
// count.
bool SetCustomRecurrenceView::hasHeightForWidth() const { return !Height_ && QWidget::hasHeightForWidth(); }

// Places the caption before its controls and records the parts, so that resizeEvent can turn the
// row later. A row built without this method would stay side by side on a narrow card.
QBoxLayout* SetCustomRecurrenceView::CaptionedRow(QWidget* section, QBoxLayout* controls) {
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight);
    row->setSpacing(8);
    auto* caption = PopUpChrome::MakeLabel(Text(Settings::RepeatEveryText), QString(), section);
    row->addWidget(caption);
    row->addLayout(controls, 1);
    CaptionedRows_.append({row, caption, controls});
    return row;
}

void SetCustomRecurrenceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A pop-up too narrow for a counter beside its caption (a small window) puts the counter under
    // it, so no part of the row is cut or pushed out of the card.
    const int room = width() - scrollView_->verticalScrollBar()->sizeHint().width() - 2 * ContentSide;
    for (const CaptionedRowParts& parts : CaptionedRows_) {
        // The caption is measured as one unwrapped line, because a wrapping label's size hint can
        // be narrower. A caption of 100, spacing of 8 and controls of 150 need 258, so with 256
        // free the controls go underneath.
        const int beside = parts.Caption->fontMetrics().horizontalAdvance(parts.Caption->text()) +
                           parts.Row->spacing() + parts.Controls->sizeHint().width();
        const auto direction = beside <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Set only on a real change, so that an ordinary resize does not invalidate the layout
        // again.
        if (parts.Row->direction() != direction) parts.Row->setDirection(direction);
    }
}

// Brings all inputs back to their starting state. A single switch change runs this several times,
// once for each Show call, so it must stay harmless to repeat and must not be called once values
// have been filled in.
void SetCustomRecurrenceView::ResetInputs() {
    // Starts at 0, a count that Counter accepts and Validate refuses, so the user has to raise it
    // before submitting a weekly rule.
    repeatEveryTextfield_->setText(QStringLiteral("0"));
    for (SelectableButton* box : Weekdays_) {
        // Ticking first makes the toggle below end in the unticked state, whatever the box was
        // before, and the look of box and label is updated on the same path as a click.
        box->SetSelected(true);
        RepeatOnButton_TouchUpInside(box);
    }
    monthlyRepeatOnTextField_->clear();
    SelectMonthRow(0);
    terminatedOnTextField_->clear();
    EndDatePicker_->SetDate(QDate::currentDate());
    for (QLabel* label : {repeatEveryWeekOnValidationLabel_.data(), repeatOnValidationLabel_.data(),
                          repeatEveryMonthOnValidationLabel_.data()})
        SetLabel(label, QString());
    // Cleared in place: a grid that still exists points at this very list.
    SelectedDays_.clear();
    // The next showing of the grid builds a fresh one.
    delete DayGrid_;
    // ShowDayGrid builds a new grid only when this is null, and the destructor deletes it too, so
    // the pointer must not keep the old address.
    DayGrid_ = nullptr;
}

// The text doubles as the error state: Validate counts the labels with text in them, so an empty
// string means that the check passed and hides the label.
void SetCustomRecurrenceView::SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

// Toggles a box and restyles it with its label. Configure and ResetInputs call this as well as the
// click, so they have to know the box's state beforehand. A sender of another type is ignored.
void SetCustomRecurrenceView::RepeatOnButton_TouchUpInside(QPushButton* sender) {
    auto* box = qobject_cast<SelectableButton*>(sender);
    if (!box) return;
    QLabel* label = nullptr;
    for (int day = 0; day < 7; ++day)
        if (Weekdays_[size_t(day)]->objectName() == box->objectName()) label = WeekdayLabels_[size_t(day)];
    box->SetSelected(!box->IsSelected());
    CheckBoxLook::Apply(box, label, box->IsSelected());
}

// Gives nothing for a blank field, a text that is no whole number, a negative count or one above
// WeekCountMax. Zero is a valid count here, since the buttons go down to it; Validate is what
// rejects it.
std::optional<int> SetCustomRecurrenceView::Counter() const {
    bool number = false;
    const int count = repeatEveryTextfield_->text().trimmed().toInt(&number);
    if (!number || count < 0 || count > Settings::WeekCountMax) return std::nullopt;
    return count;
}

// Stops at 0: 3 becomes 2, and 0 stays 0.
void SetCustomRecurrenceView::RepeatEveryCounterDecreaseButton_TouchUpInside() {
    // A text that is no count in range starts again from 0.
    const int count = Counter().value_or(0);
    if (count != 0)
        repeatEveryTextfield_->setText(QString::number(count - 1));
    else
        repeatEveryTextfield_->setText(QStringLiteral("0"));
}

// A blank field counts as 0 and becomes 1; at WeekCountMax the count stays where it is.
void SetCustomRecurrenceView::RepeatEveryCounterIncreaseButton_TouchUpInside() {
    const int count = Counter().value_or(0);
    repeatEveryTextfield_->setText(QString::number(std::min(count + 1, Settings::WeekCountMax)));
}

// Turning weekly on turns monthly off, so the two are not on together. Each Show call resets the
// inputs, so whatever was entered for the other kind is lost. Turning it off hides both sections
// and the end-date row and leaves the card at its base height.
void SetCustomRecurrenceView::SetWeeklyRecurrence_ValueChanged(bool on) {
    if (on) {
        setMonthlyRecurrenceSwitch_->SetOn(false, true);
        ShowWeeklySection(true);
        ShowEndDateRow(true);
        ShowMonthlySection(false);
    } else {
        ShowWeeklySection(false);
        ShowEndDateRow(false);
        ShowMonthlySection(false);
    }
}

// The mirror of the weekly handler. After ShowMonthlySection(true) the weekly section may still be
// showing, and UpdateHeight then gives the weekly height; hiding the weekly section last makes it
// count again and arrive at the monthly height.
void SetCustomRecurrenceView::SetMonthlyRecurrence_ValueChanged(bool on) {
    if (on) {
        setWeeklyRecurrenceSwitch_->SetOn(false, true);
        ShowMonthlySection(true);
        ShowEndDateRow(true);
        ShowWeeklySection(false);
    } else {
        ShowMonthlySection(false);
        ShowEndDateRow(false);
        ShowWeeklySection(false);
    }
}

// Moves the wheel and the field together. The clamp needs a list with at least one entry, since
// its upper bound would otherwise lie below 0.
void SetCustomRecurrenceView::SelectMonthRow(int row) {
    row = std::clamp(row, 0, int(MonthCounts_->size()) - 1);
    MonthsPicker_->Select(row, 0, true);
    // Read back from the picker, so the field shows the row that the wheel really holds: row 2
    // gives "3".
    monthlyRepeatEveryMonthOnTextField_->setText(MonthCounts_->value(MonthsPicker_->SelectedRowInComponent(0)));
}

void SetCustomRecurrenceView::MonthsDone() {
    // A negative row, meaning no selection, counts as the first one.
    const int row = std::max(0, MonthsPicker_->SelectedRowInComponent(0));
    monthlyRepeatEveryMonthOnTextField_->setText(MonthCounts_->value(row));
    Platform::Responder::ResignFirstResponder(monthlyRepeatEveryMonthOnTextField_);
    SelectMonthRow(row);
}

// The end date is taken over only here. TerminatedOn reads the field and not the picker, so a date
// that was turned to without pressing Done is not stored.
void SetCustomRecurrenceView::EndDateDone() {
    terminatedOnTextField_->setText(FormatEndDate(EndDatePicker_->Date()));
    Platform::Responder::ResignFirstResponder(terminatedOnTextField_);
}

// The grid is made at the first opening and reused until ResetInputs deletes it. Connecting inside
// the branch gives each grid one connection; connecting at each opening would run CloseDayGrid
// several times for one closing.
void SetCustomRecurrenceView::ShowDayGrid() {
    Platform::Responder::ResignFirstResponder(monthlyRepeatOnTextField_);
    if (!DayGrid_) {
        DayGrid_ = new DayOfMonthGridView(&SelectedDays_);
        connect(DayGrid_, &DayOfMonthGridView::Closed, this, &SetCustomRecurrenceView::CloseDayGrid);
    }
    DayGrid_->Show();
}

// Sorting in place also puts the days that Submit stores in ascending order. The field must be
// rewritten here because Validate looks at its text, not at the list, to see whether a day was
// picked.
void SetCustomRecurrenceView::CloseDayGrid() {
    std::sort(SelectedDays_.begin(), SelectedDays_.end());
    monthlyRepeatOnTextField_->setText(Core::TextFormat::JoinInts(SelectedDays_));
}

// Also false when both switches are off, so false alone does not mean monthly; IsNoneChosen tells
// the two apart.
bool SetCustomRecurrenceView::IsWeekly() const { return setWeeklyRecurrenceSwitch_->IsOn(); }
// The day has to lie between 0, Sunday, and 6, Saturday.
bool SetCustomRecurrenceView::Checked(int day) const { return Weekdays_[size_t(day)]->IsSelected(); }
bool SetCustomRecurrenceView::SundayChecked() const { return Checked(0); }
bool SetCustomRecurrenceView::MondayChecked() const { return Checked(1); }
bool SetCustomRecurrenceView::TuesdayChecked() const { return Checked(2); }
bool SetCustomRecurrenceView::WednesdayChecked() const { return Checked(3); }
bool SetCustomRecurrenceView::ThursdayChecked() const { return Checked(4); }
bool SetCustomRecurrenceView::FridayChecked() const { return Checked(5); }
bool SetCustomRecurrenceView::SaturdayChecked() const { return Checked(6); }

// A count of 0 is returned as 0, not as nothing; Submit gets here only after Validate has turned
// it down.
std::optional<int> SetCustomRecurrenceView::RepeatEveryWeeks() const {
    if (!IsWeekly()) return std::nullopt;
    return Counter();
}

// Gives nothing in weekly mode, so that a submitted weekly rule carries no month count, even
// though the field always has one selected. The valid range starts at 1, not at 0 as for weeks.
std::optional<int> SetCustomRecurrenceView::RepeatEveryMonths() const {
    if (IsWeekly()) return std::nullopt;
    bool number = false;
    const int months = monthlyRepeatEveryMonthOnTextField_->text().trimmed().toInt(&number);
    if (!number || months < 1 || months > Settings::MonthCountMax) return std::nullopt;
    return months;
}

// An empty field means a rule without an end. Otherwise the day becomes midnight UTC, which
// Configure turns back into the same day by reading it in UTC.
std::optional<QDateTime> SetCustomRecurrenceView::TerminatedOn() const {
    const QString text = terminatedOnTextField_->text();
    if (text.isEmpty()) return std::nullopt;
    const QDate date = QLocale::c().toDate(text, Text(Settings::EndDateFormat));
    if (!date.isValid()) return std::nullopt;
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

bool SetCustomRecurrenceView::IsNoneChosen() const {
    return !setWeeklyRecurrenceSwitch_->IsOn() && !setMonthlyRecurrenceSwitch_->IsOn();
}

// Checks either the stored settings or the live inputs and returns whether the rule is complete.
// It also changes the view: the messages of the kind being checked are set or cleared, and that
// section's height is adjusted to them.
bool SetCustomRecurrenceView::Validate(bool fromSettings) {
    bool weeklyCase = false;
    if (fromSettings) {
        if (!Settings_) return false;
        // Decided by the stored type, not by the switch, so the section checked need not be the
        // one showing. Any type other than 2 is checked as monthly.
        weeklyCase = Settings_->RecurrenceType == 2;
        if (weeklyCase) {
            const auto& s = *Settings_;
            const bool anyDay =
                s.Sunday || s.Monday || s.Tuesday || s.Wednesday || s.Thursday || s.Friday || s.Saturday;
            SetLabel(repeatEveryWeekOnValidationLabel_,
                     s.RepeatEveryWeeks ? QString() : Text(Settings::WeekCountMessage));
            SetLabel(repeatOnValidationLabel_, anyDay ? QString() : Text(Settings::WeekdaysMessage));
        } else {
            SetLabel(repeatEveryMonthOnValidationLabel_,
                     Settings_->DaysOfMonth ? QString() : Text(Settings::DaysOfMonthMessage));
        }
    } else {
        weeklyCase = IsWeekly();
        if (weeklyCase) {
            const auto count = Counter();
            bool anyDay = false;
            for (int day = 0; day < 7; ++day)
                anyDay = anyDay || Checked(day);
            // A count that is missing or out of range is treated like 0, so all three give the
            // same message.
            SetLabel(repeatEveryWeekOnValidationLabel_,
                     count.value_or(0) == 0 ? Text(Settings::WeekCountMessage) : QString());
            SetLabel(repeatOnValidationLabel_, anyDay ? QString() : Text(Settings::WeekdaysMessage));
        } else {
            SetLabel(repeatEveryMonthOnValidationLabel_,
                     monthlyRepeatOnTextField_->text().isEmpty() ? Text(Settings::DaysOfMonthMessage) : QString());
        }
    }
    if (weeklyCase) {
        const int messages = int(!repeatEveryWeekOnValidationLabel_->text().isEmpty()) +
                             int(!repeatOnValidationLabel_->text().isEmpty());
        // Worked out from the full section height each time, so repeated failures do not add up.
        // With both the count and the days missing, the section grows by two label heights; with
        // both given, it returns to its full height.
        weeklyHeight_->SetConstant(WeeklySectionHeight_ + messages * Settings::ValidationLabelHeight);
        return messages == 0;
    }
    // The monthly section has a single message, so it grows by one label height at most.
    const bool missing = !repeatEveryMonthOnValidationLabel_->text().isEmpty();
    monthlyHeight_->SetConstant(MonthlySectionHeight_ + (missing ? Settings::ValidationLabelHeight : 0));
    return !missing;
}

// Nothing is written if the check fails, so the settings keep their earlier rule whole. Otherwise
// each field is overwritten, including those of the other kind, so nothing of an earlier weekly
// rule stays behind in a monthly one.
void SetCustomRecurrenceView::SubmitButton_TouchUpInside() {
    if (!Validate(false)) return;
    Core::RecurrenceSettings& s = *Settings_;
    s.RecurrenceType = IsWeekly() ? 2 : 3;
    s.Sunday = SundayChecked();
    s.Monday = MondayChecked();
    s.Tuesday = TuesdayChecked();
    s.Wednesday = WednesdayChecked();
    s.Thursday = ThursdayChecked();
    s.Friday = FridayChecked();
    s.Saturday = SaturdayChecked();
    s.RepeatEveryWeeks = RepeatEveryWeeks();
    // A weekly rule stores an empty list of days here, which is not the same as no list: the
    // optional has a value.
    s.DaysOfMonth = IsWeekly() ? QList<int>() : SelectedDays_;
    s.RepeatEveryMonths = RepeatEveryMonths();
    s.TerminatedOn = TerminatedOn();
    // Set before the signal, so that a receiver already finds the new state.
    WeeklySelected_ = IsWeekly();
    emit Submitted(this);
}

// Checks the stored settings, not the inputs: changes that were not submitted stay out of the
// settings, and the receiver learns whether the rule from before is complete.
void SetCustomRecurrenceView::CloseButton_TouchUpInside() { emit Closed(Validate(true)); }

void SetCustomRecurrenceView::CancelButton_TouchUpInside() { emit Closed(Validate(true)); }

// Takes the inputs as they stand, without checking them, so the result may be incomplete: the week
// count is missing if the field holds no valid number, and the days may be empty.
Core::RecurrenceChoice SetCustomRecurrenceView::Choice() const {
    Core::RecurrenceChoice choice;
    choice.IsWeekly = IsWeekly();
    choice.Sunday = SundayChecked();
    choice.Monday = MondayChecked();
    choice.Tuesday = TuesdayChecked();
    choice.Wednesday = WednesdayChecked();
    choice.Thursday = ThursdayChecked();
    choice.Friday = FridayChecked();
    choice.Saturday = SaturdayChecked();
    choice.RepeatEveryWeeks = RepeatEveryWeeks();
    choice.DaysOfMonth = SelectedDays_;
    choice.RepeatEveryMonths = RepeatEveryMonths();
    choice.TerminatedOn = TerminatedOn();
    return choice;
}

// Works from the settings passed in alone and leaves the inputs out of it. A missing list of days
// becomes an empty one, as the choice holds a plain list.
Core::RecurrenceChoice SetCustomRecurrenceView::ChoiceOf(const Core::RecurrenceSettings& settings) {
    Core::RecurrenceChoice choice;
    choice.IsWeekly = settings.RecurrenceType == 2;
    choice.Sunday = settings.Sunday;
    choice.Monday = settings.Monday;
    choice.Tuesday = settings.Tuesday;
    choice.Wednesday = settings.Wednesday;
    choice.Thursday = settings.Thursday;
    choice.Friday = settings.Friday;
    choice.Saturday = settings.Saturday;
    choice.RepeatEveryWeeks = settings.RepeatEveryWeeks;
    choice.DaysOfMonth = settings.DaysOfMonth.value_or(QList<int>());
    choice.RepeatEveryMonths = settings.RepeatEveryMonths;
    choice.TerminatedOn = settings.TerminatedOn;
    return choice;
}

// Returns the stored rule only if it is complete, and nothing before Configure has bound the
// settings. Type 2 with a count of 2 and Friday set gives a choice; the same without a day gives
// nothing, and so does type 3 with an empty list of days. A type other than 2 or 3 never counts as
// complete.
std::optional<Core::RecurrenceChoice> SetCustomRecurrenceView::SubmittedChoice() const {
    if (!Settings_) return std::nullopt;
    const auto& s = *Settings_;
    const bool anyDay = s.Sunday || s.Monday || s.Tuesday || s.Wednesday || s.Thursday || s.Friday || s.Saturday;
    const bool complete = (s.RecurrenceType == 2 && s.RepeatEveryWeeks && anyDay) ||
                          (s.RecurrenceType == 3 && s.DaysOfMonth && !s.DaysOfMonth->isEmpty());
    if (!complete) return std::nullopt;
    return ChoiceOf(s);
}

} // namespace Jobvane::iOS::Views

/*
 * Builds the fields the work-order forms have in common, fills their wheels from back-end lookups,
 * reacts to each pick and copies the result into a create or update request. The widgets must be
 * built before LayOutFields places them and before BindDropDowns wraps them, and the wrappers must
 * exist before a field is filled or disabled. A facility pick drives the rest: its units are
 * fetched first, then its users, from which the assignee, follow-up and watcher choices come. Both
 * fetches share one lookup number, so an answer for an earlier pick is recognised and dropped. In
 * the wheels of facilities, units and users row 0 is a placeholder, so row n stands for element n
 * - 1 of the list behind it.
 */
#include "ios/ViewControllers/JobvaneFormViewController.h"

#include "core/helpers/Lookups.h"
#include "core/helpers/TextFormat.h"
#include "core/helpers/Validator.h"
#include "core/models/CreateJobvaneRequest.h"
#include "core/models/UpdateJobvaneRequest.h"
#include "core/services/JobvaneService.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/DateAttachmentHelpers.h"
#include "ios/app/Helpers/PickerViewCategoryModel.h"
#include "ios/app/Helpers/PickerViewDefaultModel.h"
#include "ios/app/Helpers/PickerViewWithIdModel.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/EditingEvents.h"
#include "platform/InputViews.h"
#include "platform/LayoutConstraint.h"
#include "platform/NavigationController.h"
#include "platform/PopUpOverlay.h"
#include "platform/Pressable.h"
#include "platform/Responder.h"
#include "platform/WindowOverlay.h"

#include <QHBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::ViewControllers {

using Helpers::PickerItem;
using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

JobvaneFormViewController::JobvaneFormViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = true, .DismissKeyboardOnTap = true, .ErrorViewOnCancel = true});
}

// RecurrenceOverlay_ is set to null wherever else it is deleted, so nothing is freed twice here.
// An overlay that was never opened is null, which delete accepts.
JobvaneFormViewController::~JobvaneFormViewController() {
    delete RecurrenceOverlay_;
    delete NotificationsOverlay_;
    delete WatchersOverlay_;
}

void JobvaneFormViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    if (auto* navigation = GetNavigationController()) navigation->SetNavigationBarHidden(true);
}

// Hides the bar again on each appearance: the navigation controller is shared with the other
// screens on its stack, and one of them may have brought the bar back since ViewDidLoad ran.
void JobvaneFormViewController::ViewWillAppear(bool animated) {
    BaseViewController::ViewWillAppear(animated);
    if (auto* navigation = GetNavigationController()) navigation->SetNavigationBarHidden(true);
}

// ---- Rows -----------------------------------------------------------------------------------------

QLabel* JobvaneFormViewController::BuildHeader(QWidget* content, const char* heading, const QString& headingName) {
    // The button is kept in a member, while the heading is returned so that the caller can pass it
    // to LayOutFields, which places both.
    backButton_ = FormStyle::MakeBackButton(QStringLiteral("backButton"), content);
    auto* label = new QLabel(Text(heading), content);
    label->setObjectName(headingName);
    label->setFont(UiHelper::FontFace2(Settings::FormHeadingFontSize));
    return label;
}

// Creates the widgets under `content` without placing them. Each message label belongs to the
// field above it and is written by that field's check.
void JobvaneFormViewController::BuildTextFields(QWidget* content) {
    using FormWidgets::Field;
    using FormWidgets::MessageLabel;
    titleTextField_ =
        Field<Views::FloatLabeledTextField>(QStringLiteral("titleTextField"), Settings::TitleFieldPlaceholder, content);
    titleValidationErrorLabel_ = MessageLabel(QStringLiteral("titleValidationErrorLabel"), content);
    descriptionTextField_ = Field<Views::FloatLabeledTextField>(QStringLiteral("descriptionTextField"),
                                                                Settings::DescriptionFieldPlaceholder, content);
    descriptionValidationErrorLabel_ = MessageLabel(QStringLiteral("descriptionValidationErrorLabel"), content);
}

void JobvaneFormViewController::BuildLookupFields(QWidget* content) {
    using FormWidgets::Field;
    using FormWidgets::MessageLabel;
    facilityTextField_ = Field<Views::DropDownTextField>(QStringLiteral("facilityTextField"),
                                                         Settings::FacilityFieldPlaceholder, content);
    facilityValidationErrorLabel_ = MessageLabel(QStringLiteral("facilityValidationErrorLabel"), content);
    unitTextField_ =
        Field<Views::DropDownTextField>(QStringLiteral("unitTextField"), Settings::UnitOptionalPlaceholder, content);
    unitValidationErrorLabel_ = MessageLabel(QStringLiteral("unitValidationErrorLabel"), content);
    CategoryTextFiled_ = Field<Views::DropDownTextField>(QStringLiteral("CategoryTextFiled"),
                                                         Settings::CategoryFieldPlaceholder, content);
    priorityTextField_ = Field<Views::DropDownTextField>(QStringLiteral("priorityTextField"),
                                                         Settings::PriorityFieldPlaceholder, content);
    priorityValidationErrorLabel_ = MessageLabel(QStringLiteral("priorityValidationErrorLabel"), content);
    assignToTextField_ = Field<Views::DropDownTextField>(QStringLiteral("assignToTextField"),
                                                         Settings::AssignToFieldPlaceholder, content);
    followUpAssigneeTextField_ = Field<Views::DropDownTextField>(QStringLiteral("followUpAssigneeTextField"),
                                                                 Settings::FollowUpFieldPlaceholder, content);
    followUpAssigneeTextViewHeaderLabel_ = new QLabel(content);
    followUpAssigneeTextViewHeaderLabel_->setObjectName(QStringLiteral("followUpAssigneeTextViewHeaderLabel"));
    followUpAssigneeTextViewHeaderLabel_->setFont(UiHelper::FontFace1(Settings::FormSmallFontSize));
    FormWidgets::SetLabelColor(followUpAssigneeTextViewHeaderLabel_, Settings::FormThemeColor);
    followUpAssigneeInstructionTextView_ = new Views::PlaceholderTextView(content);
    followUpAssigneeInstructionTextView_->setObjectName(QStringLiteral("followUpAssigneeInstructionTextView"));
    followUpAssigneeInstructionTextView_->setFont(UiHelper::FontFace1(Settings::FormFontSize));
    // The text view is given the small label as its header, so the label has to exist first.
    // LayOutFields still places the two as separate rows, the label directly above the text.
    followUpAssigneeInstructionTextView_->SetHeaderLabel(followUpAssigneeTextViewHeaderLabel_);
    // Kept in a member because AdjustInstructionHeight later changes its constant as the text
    // grows or shrinks.
    InstructionHeight_ = Platform::LayoutConstraint::Size(
        followUpAssigneeInstructionTextView_, Platform::LayoutAttribute::Height, Settings::InstructionMinHeight);
    dueDateTextField_ = Field<Views::FloatLabeledTextField>(QStringLiteral("dueDateTextField"),
                                                            Settings::DueDateFieldPlaceholder, content);
    setAsRecurringTextField_ = Field<Views::DropDownTextField>(QStringLiteral("setAsRecurringTextField"),
                                                               Settings::RecurrenceFieldPlaceholder, content);
    notificationsTextField_ = Field<Views::DropDownTextField>(QStringLiteral("notificationsTextField"),
                                                              Settings::NotificationsFieldPlaceholder, content);
    // The field works as a button for the settings pop-up: it takes no typing, and its text is a
    // fixed caption, not a value. It must not be read as something the user entered.
    notificationsTextField_->setReadOnly(true);
    notificationsTextField_->setText(Text(Settings::NotificationsFieldPlaceholder));
}

void JobvaneFormViewController::BuildWatchersRow(QWidget* content) {
    watchersRow_ = new QWidget(content);
    watchersRow_->setObjectName(QStringLiteral("watchersRow"));
    watchersHeaderLabel_ = new QLabel(watchersRow_);
    watchersHeaderLabel_->setObjectName(QStringLiteral("watchersHeaderLabel"));
    watchersHeaderLabel_->setFont(UiHelper::FontFace1(Settings::FormSmallFontSize));
    watchersLabel_ = new QLabel(watchersRow_);
    watchersLabel_->setObjectName(QStringLiteral("watchersLabel"));
    // The label shows people's names, which are data. Without the plain format QLabel would guess,
    // and a name containing something like <b> would be rendered as markup.
    watchersLabel_->setTextFormat(Qt::PlainText);
    watchersLabel_->setFont(UiHelper::FontFace1(Settings::FormFontSize));
    watchersLabel_->setWordWrap(true);
    watchersLabel_->setMinimumHeight(30);
    auto* watchersColumn = new QVBoxLayout(watchersRow_);
    watchersColumn->setContentsMargins(0, 4, 0, 4);
    watchersColumn->setSpacing(0);
    watchersColumn->addWidget(watchersHeaderLabel_);
    watchersColumn->addWidget(watchersLabel_);
}

// These labels are not among the rows of LayOutFields. The layout it returns is where a form can
// add them below the common fields.
void JobvaneFormViewController::BuildPhotoLabels(QWidget* content) {
    photosLabel_ = new QLabel(Text(Settings::PhotosTitle), content);
    photosLabel_->setObjectName(QStringLiteral("photosLabel"));
    photosLabel_->setFont(UiHelper::FontFace1(Settings::FormFontSize));
    photosCountLabel_ = new QLabel(content);
    photosCountLabel_->setObjectName(QStringLiteral("photosCountLabel"));
    photosCountLabel_->setFont(UiHelper::FontFace1(Settings::FormSmallFontSize));
}

// Stacks the back button, the heading and the rows from top to bottom and returns the layout so
// the caller can append its own rows. The widgets in `afterDescription` go between the
// description's message and the facility, each treated like the common rows. All fields must have
// been built, since their pointers are read here.
QVBoxLayout* JobvaneFormViewController::LayOutFields(QWidget* content, QLabel* heading,
                                                     std::initializer_list<QWidget*> afterDescription) {
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 12, 20, 24);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->addWidget(backButton_);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(heading);
    layout->addSpacing(8);
    QList<QWidget*> rows{titleTextField_, titleValidationErrorLabel_, descriptionTextField_,
                         descriptionValidationErrorLabel_};
    rows.append(QList<QWidget*>(afterDescription));
    rows.append(QList<QWidget*>{facilityTextField_, facilityValidationErrorLabel_, unitTextField_,
                                unitValidationErrorLabel_, CategoryTextFiled_, priorityTextField_,
                                priorityValidationErrorLabel_, assignToTextField_, followUpAssigneeTextField_,
                                followUpAssigneeTextViewHeaderLabel_, followUpAssigneeInstructionTextView_,
                                dueDateTextField_, setAsRecurringTextField_, notificationsTextField_, watchersRow_});
    for (QWidget* widget : rows) {
        layout->addWidget(widget);
        // Text fields, the instruction and the watchers row get a line beneath them; message and
        // header labels do not. As the line follows its field at once, a field's message ends up
        // below the line: title, line, message.
        if (qobject_cast<QLineEdit*>(widget) || widget == followUpAssigneeInstructionTextView_ ||
            widget == watchersRow_) {
            QWidget* underline = FormStyle::MakeUnderline(widget->objectName() + QStringLiteral("Underline"), content);
            layout->addWidget(underline);
            // This one line is remembered so that it can be reached together with the
            // notifications field.
            if (widget == notificationsTextField_) notificationsUnderline_ = underline;
        }
    }
    layout->addSpacing(12);
    return layout;
}

// ---- Set-up ---------------------------------------------------------------------------------------

void JobvaneFormViewController::BindDropDowns() {
    // A wrapper takes the field's pointer as it is now, so the fields must be built already. It
    // starts without a wheel and answers row 0 until Install runs. Binding again would drop the
    // link to a wheel already installed.
    RecurrencePicker_ = FormDropDown(setAsRecurringTextField_);
    FacilityPicker_ = FormDropDown(facilityTextField_);
    CategoryPicker_ = FormDropDown(CategoryTextFiled_);
    UnitPicker_ = FormDropDown(unitTextField_);
    AssignToPicker_ = FormDropDown(assignToTextField_);
    FollowUpPicker_ = FormDropDown(followUpAssigneeTextField_);
    PriorityPicker_ = FormDropDown(priorityTextField_);
}

// The starting state before any lookup has answered. Each field is enabled again by the method
// that fills its list, and only if that list has rows. The category and recurrence fields are not
// locked here.
void JobvaneFormViewController::DisableLookupFields() {
    SetFacilityDisabled(true);
    SetUnitDisabled(true);
    SetAssignToDisabled(true);
    SetFollowUpDisabled(true);
    SetPriorityDisabled(true);
    SetWatchersText(QString());
    SetWatchersDisabled(true);
}

void JobvaneFormViewController::SetUpDueDatePicker() {
    DueDatePicker_ = new Platform::DatePicker;
    DueDatePicker_->SetMinimumDate(QDate::currentDate());
    // Read-only, so the text can come only from the date wheel or from a category's default and
    // stays in the form that FormatDueDate writes.
    dueDateTextField_->setReadOnly(true);
    Platform::InputViews::SetInputView(dueDateTextField_, DueDatePicker_);
    Platform::InputViews::SetInputAccessoryView(
        dueDateTextField_, Helpers::DateAttachmentHelpers::CreateDoneToolbar(
                               Text(Settings::DoneTitle), dueDateTextField_, View(), [this] { DueDateDone(); }));
}

void JobvaneFormViewController::SetUpRecurrencePicker() {
    RecurrenceOptions_ = Views::SetCustomRecurrenceView::RecurrenceOptions();
    RecurrencePicker_.Install(
        std::make_shared<Helpers::PickerViewDefaultModel>(setAsRecurringTextField_, RecurrenceOptions_), View(),
        [this] { RecurrenceDone(); });
    // Recurrence has no placeholder row: option 0 is a real choice, the one without a custom
    // recurrence, so the field shows its name from the start.
    RecurrencePicker_.Select(0);
    setAsRecurringTextField_->setText(RecurrenceOptions_->value(RecurrencePicker_.SelectedRow()));
}

void JobvaneFormViewController::ConnectFieldEvents() {
    // textChanged fires for text set by code as well as for typing, so filling the form with
    // stored values also brings the flags up to date. CheckFields reads only those flags and does
    // not look at the title or description text again.
    connect(titleTextField_, &QLineEdit::textChanged, this, &JobvaneFormViewController::ValidateTitle);
    connect(descriptionTextField_, &QLineEdit::textChanged, this, &JobvaneFormViewController::ValidateDescription);
    // Return in the title goes on to the description; Return in the description ends the typing.
    connect(titleTextField_, &QLineEdit::returnPressed, this,
            [this] { Platform::Responder::BecomeFirstResponder(descriptionTextField_); });
    connect(descriptionTextField_, &QLineEdit::returnPressed, this,
            [this] { Platform::Responder::ResignFirstResponder(descriptionTextField_); });
    // Runs a handler when a field's editing ends, however it ends. The same handlers sit behind
    // the Done bar, and they give up the keyboard themselves, so one pick can run a handler twice.
    // Each must therefore give the same result the second time.
    auto onEnd = [this](QWidget* field, std::function<void()> handler) {
        connect(Platform::EditingEvents::Of(field), &Platform::EditingEvents::DidEndEditing, this, handler);
    };
    onEnd(setAsRecurringTextField_, [this] { RecurrenceDone(); });
    onEnd(unitTextField_, [this] { UnitDone(); });
    onEnd(assignToTextField_, [this] { AssignToDone(); });
    onEnd(followUpAssigneeTextField_, [this] { FollowUpDone(); });
    onEnd(priorityTextField_, [this] { PriorityDone(); });
    onEnd(CategoryTextFiled_, [this] { CategoryDone(); });
    // What the facility field shows as its editing begins is what a refused pick goes back to.
    connect(Platform::EditingEvents::Of(facilityTextField_), &Platform::EditingEvents::DidBeginEditing, this,
            [this] { ShownFacilityRow_ = FacilityPicker_.SelectedRow(); });
}

void JobvaneFormViewController::ConnectPopUpRows() {
    // The settings open on a click, Space or Return, editing in the other fields ended first; Tab
    // passing the field opens nothing.
    const auto notifications = [this] {
        // Ending the editing first lets a field that is still open run its own handler before the
        // pop-up covers the form.
        EndEditingInFields();
        ShowNotificationSettingsPopUp();
    };
    Platform::Pressable::Install(notificationsTextField_, notifications);

    // The watchers row answers a tap only while enabled (the watchers label takes no touches otherwise).
    const auto watchers = [this] {
        if (watchersLabel_->isEnabled()) ShowWatchersPopUp();
    };
    Platform::Pressable::Install(watchersLabel_, watchers);
}

void JobvaneFormViewController::SetUpInstruction() {
    followUpAssigneeInstructionTextView_->SetPlaceholder(Text(Settings::InstructionPlaceholder));
    // Comes after SetPlaceholder because disabling shows the placeholder, which must be set by
    // then. The instruction stays locked until a follow-up assignee is picked.
    SetInstructionDisabled(true);
    auto* events = Platform::EditingEvents::Of(followUpAssigneeInstructionTextView_);
    // Beginning and ending both call the same toggle.
    connect(events, &Platform::EditingEvents::DidBeginEditing, this,
            &JobvaneFormViewController::ToggleInstructionPlaceholder);
    connect(events, &Platform::EditingEvents::DidEndEditing, this,
            &JobvaneFormViewController::ToggleInstructionPlaceholder);
    connect(followUpAssigneeInstructionTextView_, &Platform::TextView::ContentHeightChanged, this,
            &JobvaneFormViewController::AdjustInstructionHeight);
    // Also writes the unit's placeholder for the optional case, so flag and wording agree before a
    // category is picked.
    SetIsUnitRequired(false);
}

// ---- Lookups ------------------------------------------------------------------------------------

QCoro::Task<bool> JobvaneFormViewController::FetchFacilitiesAsync() {
    // The user may leave while the request is running, which destroys the screen but not this
    // coroutine. The guarded pointer has to be tested after each wait before a member is touched.
    QPointer<JobvaneFormViewController> self(this);
    auto result = co_await RequestAsync([&](auto source) {
        return AppDelegate::JobvaneService().GetFacilitiesAsync(AppDelegate::Settings().OrganizationId(), source);
    });
    // `self` is tested first. An empty result means the request did not complete, so there is no
    // answer to judge and no error view is raised here.
    if (!self || !result) co_return false;
    // An answer that could not be read is a failure like any other, never an empty list.
    if (!Succeeded(*result)) {
        ShowLookupFailure(StateView::Error);
        co_return false;
    }
    // Data() may be dereferenced here only because Succeeded has been checked above.
    Facilities_ = *result->Data();
    // The rows made once at their full size, the placeholder first: an organisation may have
    // thousands of facilities.
    FacilityItems_->clear();
    FacilityItems_->reserve(Facilities_.size() + 1);
    // The placeholder is added only when there are facilities. An organisation without them gets
    // an empty list, so no wheel is installed and the field stays disabled.
    if (!Facilities_.isEmpty())
        FacilityItems_->append(PickerItem{QStringLiteral("0"), Text(Settings::FacilityPickerPlaceholder)});
    // Keeps the order of Facilities_, which the row arithmetic elsewhere relies on. With
    // facilities 12 and 15 the rows are 0, 12 and 15, so row 2 is Facilities_[1].
    for (const auto& facility : std::as_const(Facilities_))
        FacilityItems_->append(PickerItem{QString::number(facility.Id), facility.Name});
    facilityTextField_->clear();
    SetFacilityDisabled(true);
    // A new list has no pick yet, so the form cannot be sent until a facility is chosen again or
    // set through PickFacilityById.
    IsFacilityValid_ = false;
    if (!FacilityItems_->isEmpty()) {
        // The Done bar cannot wait for a coroutine, so FacilityDone is started as a detached task.
        // It guards itself against the screen going away.
        FacilityPicker_.Install(std::make_shared<Helpers::PickerViewWithIdModel>(facilityTextField_, FacilityItems_),
                                View(), [this] { DetachedTask::Start(FacilityDone()); });
        SetFacilityDisabled(false);
    }
    facilityTextField_->clear();
    FacilityPicker_.Select(0);
    // Nothing is loaded for the new list, so the row that FacilityPickRefused goes back to is the
    // placeholder.
    HeldFacilityRow_ = 0;
    Platform::Responder::ResignFirstResponder(facilityTextField_);
    co_return true;
}

// Returns the list and leaves Categories_ alone: the caller stores it and then calls
// FillCategoryPicker. No value means the request failed or the screen is gone, while an empty list
// is a proper answer.
QCoro::Task<std::optional<QList<Core::Category>>> JobvaneFormViewController::FetchCategoriesAsync() {
    QPointer<JobvaneFormViewController> self(this);
    auto result = co_await RequestAsync([&](auto source) {
        return AppDelegate::JobvaneService().GetCategoriesAsync(AppDelegate::Settings().OrganizationId(), false, false,
                                                                source);
    });
    if (!self || !result) co_return std::nullopt;
    if (!Succeeded(*result)) {
        ShowLookupFailure(StateView::Error);
        co_return std::nullopt;
    }
    co_return *result->Data();
}

void JobvaneFormViewController::FillCategoryPicker() {
    // As the facilities: made once at their full size, the placeholder first.
    CategoryItems_->clear();
    CategoryItems_->reserve(Categories_.size() + 1);
    if (!Categories_.isEmpty())
        CategoryItems_->append({QStringLiteral("0"), Text(Settings::CategoryPickerPlaceholder), false});
    // A category's id is optional and becomes an empty string when there is none. That does no
    // harm to the pick, because ApplyCategory finds the category by name.
    for (const auto& category : std::as_const(Categories_))
        CategoryItems_->append({category.Id ? QString::number(*category.Id) : QString(QStringLiteral("")),
                                category.Name, category.HasType});
    if (!CategoryItems_->isEmpty()) {
        CategoryPicker_.Install(std::make_shared<Helpers::PickerViewCategoryModel>(CategoryTextFiled_, CategoryItems_),
                                View(), [this] { CategoryDone(); });
    }
    CategoryPicker_.Select(0);
    Platform::Responder::ResignFirstResponder(CategoryTextFiled_);
}

void JobvaneFormViewController::SetUpPriorityPicker() {
    *PriorityItems_ = Core::Lookups::PriorityNames();
    priorityTextField_->clear();
    // Disabled through the field's own method, which leaves the colours as they are, and enabled
    // again below once there are names to offer.
    SetPriorityDisabled(true);
    if (!PriorityItems_->isEmpty()) {
        // The position in this list is the priority itself: FillRequestBasics sends the selected
        // row as the number. Row 2 is sent as 2, and row 0 counts as no priority, so the order of
        // the names must not change.
        PriorityPicker_.Install(std::make_shared<Helpers::PickerViewDefaultModel>(priorityTextField_, PriorityItems_),
                                View(), [this] { PriorityDone(); });
        SetPriorityDisabled(false);
    }
    priorityTextField_->clear();
    PriorityPicker_.Select(0);
    IsPriorityValid_ = false;
    Platform::Responder::ResignFirstResponder(priorityTextField_);
}

// Loads the units of the selected facility and fills their wheel. It answers true also when the
// placeholder is selected, where it only empties and locks the field, and false when the load
// failed, did not complete or was overtaken by a newer pick.
QCoro::Task<bool> JobvaneFormViewController::FetchUnitsAsync() {
    QPointer<JobvaneFormViewController> self(this);
    unitTextField_->clear();
    SetUnitDisabled(true);
    IsUnitValid_ = false;
    const int row = FacilityPicker_.SelectedRow();
    // The row is compared with the list because it is about to be used as an index: row 0 would
    // give -1, and a wheel may hold more rows than a list that has since been replaced.
    if (row > 0 && row - 1 < Facilities_.size()) {
        // Written before the request, so the second handler of the same pick sees it as loaded.
        LoadedFacilityId_ = Facilities_[row - 1].Id;
        // A new lookup: what is on its way for an earlier pick is dropped, and the units and users of
        // the facility picked before go now, so nothing sent meanwhile carries one of them.
        const quint64 lookup = OverlayLookup_ = ++FacilityLookup_;
        // The unit wheel may still stand on an old row during the request. With Units_ empty,
        // FillRequestBasics finds nothing behind that row and sends no unit.
        Units_.clear();
        Users_.reset();
        auto result = co_await AwaitAsync([&](auto source) {
            return AppDelegate::JobvaneService().GetUnitsAsync(QString::number(LoadedFacilityId_), source);
        });
        // An overtaken answer leaves without touching LoadedFacilityId_, which by now belongs to
        // the newer pick or has been cleared by the placeholder.
        if (!self || !TakeLookupAnswer(lookup)) co_return false;
        if (!result) {
            // A load that did not complete leaves no facility counted as loaded.
            LoadedFacilityId_ = 0;
            co_return false;
        }
        if (!Succeeded(*result)) {
            // Forgetting the facility lets the user pick the same one again to retry. Otherwise
            // FacilityDone would take it as loaded and return early.
            LoadedFacilityId_ = 0;
            ShowLoader(false);
            ShowLookupFailure(StateView::Error);
            co_return false;
        }
        Units_ = *result->Data();
        // Must happen before the rows are made, so that Units_ and the wheel stay in step. If the
        // second of three units is removed, the last becomes Units_[1] and row 2, and row - 1
        // still finds it.
        Units_.removeIf([](const Core::Unit& unit) { return unit.Name == Text(Settings::ExcludedUnitName); });
        UnitItems_->clear();
        for (const auto& unit : Units_)
            UnitItems_->append(
                PickerItem{unit.Id ? QString::number(*unit.Id) : QString(QStringLiteral("")), unit.Name});
        // A facility without units keeps the field disabled and gets no placeholder row.
        if (!UnitItems_->isEmpty()) {
            UnitItems_->prepend(PickerItem{QStringLiteral("0"), Text(Settings::UnitPickerPlaceholder)});
            UnitPicker_.Install(std::make_shared<Helpers::PickerViewWithIdModel>(unitTextField_, UnitItems_), View(),
                                [this] { UnitDone(); });
            SetUnitDisabled(false);
        }
    }
    unitTextField_->clear();
    IsUnitValid_ = false;
    UnitPicker_.Select(0);
    Platform::Responder::ResignFirstResponder(unitTextField_);
    // The loader is still up after a successful load of units. FetchUsersAsync, which follows,
    // takes it down.
    co_return true;
}

// Loads the people of the selected facility for the assignee, and through UsersLoaded for whatever
// else depends on them. It must run after FetchUnitsAsync, because it takes over the lookup number
// set there and does not start one of its own.
QCoro::Task<bool> JobvaneFormViewController::FetchUsersAsync() {
    QPointer<JobvaneFormViewController> self(this);
    assignToTextField_->clear();
    SetAssignToDisabled(true);
    SetWatchersText(QString());
    SetWatchersDisabled(true);
    const int row = FacilityPicker_.SelectedRow();
    AssignToItems_->clear();
    if (row > 0 && row - 1 < Facilities_.size()) {
        const QString facilityId = QString::number(Facilities_[row - 1].Id);
        // The users belong to the lookup of the units before them.
        const quint64 lookup = FacilityLookup_;
        auto result = co_await AwaitAsync(
            [&](auto source) { return AppDelegate::JobvaneService().GetFacilityUsersAsync(facilityId, source); });
        if (!self || !TakeLookupAnswer(lookup)) co_return false;
        if (!result) {
            // Units without users count as not loaded, so picking the same facility again fetches
            // both.
            LoadedFacilityId_ = 0;
            co_return false;
        }
        ShowLoader(false);
        if (!Succeeded(*result)) {
            LoadedFacilityId_ = 0;
            ShowLookupFailure(StateView::Error);
            co_return false;
        }
        Users_ = *result->Data();
        for (const auto& user : *Users_)
            AssignToItems_->append(PickerItem{user.UserId, JobvaneFormSupport::FullName(user)});
        if (!AssignToItems_->isEmpty()) {
            // Added after the users, which moves each of them down by one: the user at index 0 of
            // Users_ is row 1.
            AssignToItems_->prepend(PickerItem{QStringLiteral("0"), Text(Settings::AssigneePickerPlaceholder)});
            AssignToPicker_.Install(
                std::make_shared<Helpers::PickerViewWithIdModel>(assignToTextField_, AssignToItems_), View(),
                [this] { AssignToDone(); });
            SetAssignToDisabled(false);
            // Watchers are chosen from the facility's people, so the row opens together with the
            // assignee field and stays locked when there are none.
            SetWatchersDisabled(false);
        }
        // Called before the assignee field and its wheel are reset below, so an assignee selected
        // inside it would not last. It runs for an empty list of users too, but not when the
        // placeholder facility is selected.
        UsersLoaded();
    }
    assignToTextField_->clear();
    AssignToPicker_.Select(0);
    Platform::Responder::ResignFirstResponder(assignToTextField_);
    // Repeated for the path with no facility selected, which skips the request and the call above.
    ShowLoader(false);
    co_return true;
}

// Turns a list of assignee rows into the follow-up wheel by exchanging its placeholder for the
// follow-up one. The list comes by value because it is changed here and the assignee wheel must
// keep its own.
void JobvaneFormViewController::FillFollowUpPicker(QList<PickerItem> items, AssigneePlaceholderRow placeholder) {
    // A new list has no follow-up assignee picked, so no instruction for one.
    followUpAssigneeTextField_->clear();
    SetFollowUpDisabled(true);
    SetInstructionDisabled(true);
    *FollowUpItems_ = std::move(items);
    if (!FollowUpItems_->isEmpty()) {
        // With First the caller vouches that the placeholder leads the list, and whatever stands
        // there is removed. Otherwise it is looked for by its text, and a list without it loses
        // nothing.
        if (placeholder == AssigneePlaceholderRow::First) {
            FollowUpItems_->removeFirst();
        } else {
            const QString assigneePlaceholder = Text(Settings::AssigneePickerPlaceholder);
            const auto named = std::find_if(FollowUpItems_->begin(), FollowUpItems_->end(),
                                            [&](const PickerItem& item) { return item.Name == assigneePlaceholder; });
            if (named != FollowUpItems_->end()) FollowUpItems_->erase(named);
        }
        // Back in row 0, so the people keep their places: placeholder, Ann, Ben becomes new
        // placeholder, Ann, Ben, and Ben is row 2 in both wheels. SelectFollowUpById counts on
        // this.
        FollowUpItems_->prepend(PickerItem{QStringLiteral("0"), Text(Settings::FollowUpPickerPlaceholder)});
        FollowUpPicker_.Install(
            std::make_shared<Helpers::PickerViewWithIdModel>(followUpAssigneeTextField_, FollowUpItems_), View(),
            [this] { FollowUpDone(); });
        SetFollowUpDisabled(false);
    }
    followUpAssigneeTextField_->clear();
    FollowUpPicker_.Select(0);
    Platform::Responder::ResignFirstResponder(followUpAssigneeTextField_);
}

// ---- Done handlers --------------------------------------------------------------------------------

void JobvaneFormViewController::RecurrenceDone() {
    // Giving up the keyboard below ends the field's editing, which calls this handler again.
    // Without the guard a single pick could open the pop-up twice.
    if (UiHelper::PreventDoubleTap(Settings::DoubleTapInterval)) return;
    const int row = RecurrencePicker_.SelectedRow();
    setAsRecurringTextField_->setText(RecurrenceOptions_->value(row));
    Platform::Responder::ResignFirstResponder(setAsRecurringTextField_);
    if (row != 0) {
        ShowRecurrencePopUp();
        return;
    }
    // Row 0 drops any custom recurrence chosen before.
    RecurrenceCleared();
    // Deleted at once, unlike in RecurrenceClosed, because this runs from the field's handlers and
    // not from a signal of the pop-up itself.
    delete RecurrenceOverlay_;
    RecurrenceOverlay_ = nullptr;
}

void JobvaneFormViewController::CategoryDone() { ApplyCategory(); }

// Applies what a category brings with it: the due date, the priority and whether a unit is
// required. Going back to the placeholder lifts the unit requirement but leaves the date and
// priority as they stand, since the user may have set them.
void JobvaneFormViewController::ApplyCategory() {
    const int row = CategoryPicker_.SelectedRow();
    CategoryTextFiled_->setText(row != 0 ? CategoryItems_->value(row).Name : QString());
    Platform::Responder::ResignFirstResponder(CategoryTextFiled_);
    if (row < 1) {
        CategoryTextFiled_->SetPlaceholder(Text(Settings::CategoryFieldPlaceholder));
        SetIsUnitRequired(false);
        return;
    }
    const QString name = CategoryTextFiled_->text();
    // The match is on the name shown, and the first category with that name supplies the defaults.
    const auto found = std::find_if(Categories_.cbegin(), Categories_.cend(),
                                    [&](const Core::Category& category) { return category.Name == name; });
    if (found == Categories_.cend()) return;
    // The days are optional, so 0 is a real value and means due today, while 3 puts the wheel
    // three days ahead. Field and wheel are set together, so opening the wheel starts from the
    // date shown.
    if (found->DueInDays) {
        const QDateTime due = QDateTime::currentDateTime().addDays(*found->DueInDays);
        dueDateTextField_->setText(JobvaneFormSupport::FormatDueDate(due));
        DueDatePicker_->SetDate(due.date());
    } else {
        // A category without a number of days empties the due date, including one the user had
        // picked, and puts the wheel back on today.
        dueDateTextField_->clear();
        DueDatePicker_->SetDate(QDate::currentDate());
    }
    // No default priority becomes 0, which SetPriority treats as a request to clear the field.
    SetPriority(found->DefaultPriority.value_or(0));
    SetIsUnitRequired(found->HasType);
    // SetPriority changes the flag but not the message label. This check brings the label in line
    // with the new text.
    ValidatePriority();
}

void JobvaneFormViewController::UnitDone() {
    const int row = UnitPicker_.SelectedRow();
    unitTextField_->setText(row >= 1 ? UnitItems_->value(row).Name : QString());
    Platform::Responder::ResignFirstResponder(unitTextField_);
    // For row 0 the id is "0", or empty when the list has no rows. SelectUnitById ignores both, so
    // the field stays empty.
    SelectUnitById(UnitItems_->value(row).Id);
    // This decides last and overrides the flag SelectUnitById may have set. When the unit is
    // optional, any choice passes and an earlier message is removed.
    if (IsUnitRequired_) {
        IsUnitValid_ =
            FieldCheck::Run(&Core::Validator::ValidateRequired3, unitTextField_->text(), unitValidationErrorLabel_);
    } else {
        unitValidationErrorLabel_->clear();
        IsUnitValid_ = true;
    }
}

void JobvaneFormViewController::PriorityDone() {
    const int row = PriorityPicker_.SelectedRow();
    priorityTextField_->setText(row >= 1 ? PriorityItems_->value(row) : QString());
    Platform::Responder::ResignFirstResponder(priorityTextField_);
    SetPriority(row);
    ValidatePriority();
}

void JobvaneFormViewController::AssignToDone() {
    const int row = AssignToPicker_.SelectedRow();
    assignToTextField_->setText(row >= 1 ? AssignToItems_->value(row).Name : QString());
    Platform::Responder::ResignFirstResponder(assignToTextField_);
    // The person is found through the text just shown, so nothing further is selected when the
    // users are not loaded or the name is unknown.
    if (const auto user = FindUserByName(assignToTextField_->text())) SelectAssigneeById(user->UserId);
}

void JobvaneFormViewController::FollowUpDone() {
    const int row = FollowUpPicker_.SelectedRow();
    followUpAssigneeTextField_->setText(row != 0 ? FollowUpItems_->value(row).Name : QString());
    Platform::Responder::ResignFirstResponder(followUpAssigneeTextField_);
    // The text must not be empty: a user without a name would match the empty text of row 0 and
    // unlock the instruction although nobody was picked.
    if (const auto user = FindUserByName(followUpAssigneeTextField_->text());
        user && !followUpAssigneeTextField_->text().isEmpty())
        SelectFollowUpById(user->UserId);
    else
        SetInstructionDisabled(true);
}

// Runs from the Done bar; ConnectFieldEvents does not tie it to the end of editing. Leaving the
// field another way keeps the text it had.
void JobvaneFormViewController::DueDateDone() {
    dueDateTextField_->setText(JobvaneFormSupport::FormatDueDate(QDateTime(DueDatePicker_->Date(), QTime(0, 0))));
    Platform::Responder::ResignFirstResponder(dueDateTextField_);
}

// Sets wheel, text and flag for a known facility but loads nothing: units and users have to be
// fetched separately. An id that is not in the list changes nothing and answers false. It expects
// a facility's own id, as "0" is the placeholder's.
bool JobvaneFormViewController::PickFacilityById(const QString& id) {
    for (int row = 0; row < FacilityItems_->size(); ++row)
        if (FacilityItems_->at(row).Id == id) {
            FacilityPicker_.Select(row);
            facilityTextField_->setText(FacilityItems_->at(row).Name);
            IsFacilityValid_ = true;
            return true;
        }
    return false;
}

// ---- The facility's pick ------------------------------------------------------------------------

bool JobvaneFormViewController::TakeLookupAnswer(quint64 lookup) {
    // Suppose pick A is lookup 5 and pick B lookup 6: A's late answer carries 5 and is dropped. As
    // B raised the overlay anew, OverlayLookup_ is 6 and the overlay stays. Had the placeholder
    // followed A instead, FacilityLookup_ would be 6 but OverlayLookup_ still 5, and the overlay
    // would be lowered here.
    if (lookup == FacilityLookup_) return true;
    // No newer lookup raised an overlay of its own (the placeholder was picked): this one's goes.
    if (lookup == OverlayLookup_) {
        // Cleared so that a second request under the same number does not lower an overlay again.
        OverlayLookup_ = 0;
        ShowLoader(false);
    }
    return false;
}

// Handles a finished facility pick in one of three ways: it puts back a refused one, clears
// everything that depends on the facility for the placeholder, or loads the units of a new one. A
// facility that is already loaded is left alone, so its unit and assignee survive.
QCoro::Task<> JobvaneFormViewController::FacilityDone() {
    QPointer<JobvaneFormViewController> self(this);
    if (FacilityPickWaits()) {
        // Refused: the wheel and the field keep the facility shown, which is the one the form loads
        // and the one a save sends.
        ShowFacilityRow(ShownFacilityRow_);
        Platform::Responder::ResignFirstResponder(facilityTextField_);
        co_return;
    }
    const int row = FacilityPicker_.SelectedRow();
    facilityTextField_->setText(row > 0 ? FacilityItems_->value(row).Name : QString());
    Platform::Responder::ResignFirstResponder(facilityTextField_);
    if (row == 0) {
        IsUnitValid_ = false;
        unitTextField_->clear();
        SetUnitDisabled(true);
        assignToTextField_->clear();
        followUpAssigneeTextField_->clear();
        SetAssignToDisabled(true);
        SetFollowUpDisabled(true);
        SetInstructionDisabled(true);
        // With no facility counted as loaded, picking the previous one again starts a fresh load.
        LoadedFacilityId_ = 0;
        HeldFacilityRow_ = 0;
        // No facility: what is on its way for the one picked before is dropped.
        ++FacilityLookup_;
        FacilityCleared();
        co_return;
    }
    // Asked a second time because giving up the keyboard above can run the field's other handler,
    // which may have started a load meanwhile.
    if (FacilityPickWaits() || row - 1 >= Facilities_.size()) co_return;
    // 0 means that no facility is loaded, so it must not count as a match.
    if (LoadedFacilityId_ != 0 && LoadedFacilityId_ == Facilities_[row - 1].Id) co_return;
    // Watchers belong to a facility.
    SelectedWatcherIds_->clear();
    co_await LoadPickedUnitsAsync();
    if (!self) co_return;
    // The row is read again after the wait, as the wheel may have moved while the units were
    // loading.
    SelectFacilityById(FacilityItems_->value(FacilityPicker_.SelectedRow()).Id);
}

// Goes back to the row in HeldFacilityRow_, whereas FacilityDone goes back to the row noted when
// the editing began.
void JobvaneFormViewController::FacilityPickRefused() {
    // Both handlers of one pick ask the guard; the second finds its own pick loading.
    if (FacilityPicker_.SelectedRow() == HeldFacilityRow_) return;
    ShowFacilityRow(HeldFacilityRow_);
}

// Changes only what is seen. Flags, loaded facility and lookup number stay as they are, which is
// right for undoing a pick that was never taken up.
void JobvaneFormViewController::ShowFacilityRow(int row) {
    FacilityPicker_.Select(row);
    facilityTextField_->setText(row > 0 ? FacilityItems_->value(row).Name : QString());
}

QCoro::Task<> JobvaneFormViewController::FacilityEditingEnded() {
    QPointer<JobvaneFormViewController> self(this);
    // Asked before the pick runs, which may start a load of its own.
    const bool refused = FacilityPickWaits();
    // The task runs at once up to its first wait, so the field's text is already set when it is
    // checked below. If it began a load, the tests further down find that load and do not start
    // another.
    DetachedTask::Start(FacilityDone());
    // A refused pick is put back there; nothing more is checked or loaded.
    if (!self || refused) co_return;
    // Leaving the field without a facility writes the message here, whereas FacilityDone alone
    // leaves the label untouched.
    IsFacilityValid_ =
        FieldCheck::Run(&Core::Validator::ValidateRequired2, facilityTextField_->text(), facilityValidationErrorLabel_);
    if (!IsFacilityValid_) co_return;
    const int row = FacilityPicker_.SelectedRow();
    if (row == 0) {
        for (QLineEdit* field :
             {static_cast<QLineEdit*>(facilityTextField_), static_cast<QLineEdit*>(unitTextField_),
              static_cast<QLineEdit*>(assignToTextField_), static_cast<QLineEdit*>(followUpAssigneeTextField_)})
            field->clear();
        SetUnitDisabled(true);
        SetAssignToDisabled(true);
        SetFollowUpDisabled(true);
        SetInstructionDisabled(true);
        co_return;
    }
    if (FacilityPickWaits() || row - 1 >= Facilities_.size()) co_return;
    if (LoadedFacilityId_ != 0 && LoadedFacilityId_ == Facilities_[row - 1].Id) co_return;
    co_await LoadPickedUnitsAsync();
}

// ---- Selecting values -----------------------------------------------------------------------------

void JobvaneFormViewController::SetPriority(int priority) {
    // With five names, 1 to 4 are accepted. 0, a negative number or 5 clears the field, so a
    // default the list does not know can never select a wrong row.
    if (priority > 0 && priority < PriorityItems_->size()) {
        PriorityPicker_.Select(priority, true);
        priorityTextField_->setText(PriorityItems_->value(PriorityPicker_.SelectedRow()));
        IsPriorityValid_ = true;
    } else {
        PriorityPicker_.Select(0, true);
        priorityTextField_->clear();
        IsPriorityValid_ = false;
    }
}

// CheckFields looks at IsUnitValid_ only while this is set, so an optional unit cannot hold up the
// form.
void JobvaneFormViewController::SetIsUnitRequired(bool required) {
    IsUnitRequired_ = required;
    unitTextField_->SetPlaceholder(
        Text(required ? Settings::UnitRequiredPlaceholder : Settings::UnitOptionalPlaceholder));
}

void JobvaneFormViewController::SelectUnitById(const QString& id) {
    // An empty id belongs to a unit that came without one and "0" to the placeholder; neither
    // identifies a unit. An unknown id likewise leaves wheel, text and flag unchanged.
    if (id.isEmpty() || id == QStringLiteral("0")) return;
    for (int row = 0; row < UnitItems_->size(); ++row)
        if (UnitItems_->at(row).Id == id) {
            UnitPicker_.Select(row);
            unitTextField_->setText(UnitItems_->at(row).Name);
            IsUnitValid_ = true;
            return;
        }
}

void JobvaneFormViewController::SelectFollowUpById(const QString& userId) {
    if (userId.isEmpty() || !Users_) {
        SetInstructionDisabled(true);
        return;
    }
    const auto found = std::find_if(Users_->cbegin(), Users_->cend(),
                                    [&](const Core::AssigneeItem& user) { return user.UserId == userId; });
    // Someone who no longer belongs to the facility cannot be followed up: the wheel returns to
    // the placeholder and the instruction is locked.
    if (found == Users_->cend()) {
        SetInstructionDisabled(true);
        FollowUpPicker_.Select(0, true);
        return;
    }
    // The index in Users_ is turned into a row by adding 1 for the placeholder, so index 1 is row
    // 2. This holds only while FollowUpItems_ lists the people in the order of Users_.
    const int index = int(found - Users_->cbegin());
    SetInstructionDisabled(false);
    FollowUpPicker_.Select(index + 1, true);
    followUpAssigneeTextField_->setText(FollowUpItems_->value(index + 1).Name);
}

// Compares full names trimmed on both sides, so a blank left at either end does not prevent a
// match. Of two people with the same name the first is returned. There is no value until the users
// are loaded.
std::optional<Core::AssigneeItem> JobvaneFormViewController::FindUserByName(const QString& name) const {
    if (!Users_) return std::nullopt;
    for (const auto& user : *Users_)
        if (JobvaneFormSupport::FullName(user).trimmed() == name.trimmed()) return user;
    return std::nullopt;
}

// ---- Checks -----------------------------------------------------------------------------------------

void JobvaneFormViewController::ValidateTitle() {
    IsTitleValid_ =
        FieldCheck::Run(&Core::Validator::ValidateMaxLength100, titleTextField_->text(), titleValidationErrorLabel_);
}

void JobvaneFormViewController::ValidateDescription() {
    IsDescriptionValid_ = FieldCheck::Run(&Core::Validator::ValidateRequired1, descriptionTextField_->text(),
                                          descriptionValidationErrorLabel_);
}

void JobvaneFormViewController::ValidatePriority() {
    IsPriorityValid_ =
        FieldCheck::Run(&Core::Validator::ValidateRequired4, priorityTextField_->text(), priorityValidationErrorLabel_);
}

// Decides from the flags the earlier checks left behind, then from ExtraFieldsValid for what a
// form adds. The first problem found raises one alert and ends the check.
bool JobvaneFormViewController::CheckFields() {
    const bool valid = IsTitleValid_ && IsDescriptionValid_ && IsFacilityValid_ && (!IsUnitRequired_ || IsUnitValid_) &&
                       IsPriorityValid_ && ExtraFieldsValid();
    if (!valid) {
        UiHelper::ShowAlertAsync(Text(Settings::RequiredFieldsAlert), this); // not awaited
        return false;
    }
    const QString assignee = assignToTextField_->text();
    // Two empty fields are not the same person, so both must be filled. The comparison is on the
    // names shown, so two people with equal names are treated as one.
    if (!assignee.isEmpty() && !followUpAssigneeTextField_->text().isEmpty() &&
        assignee == followUpAssigneeTextField_->text()) {
        UiHelper::ShowAlertAsync(Text(Settings::SamePersonAlert), this); // not awaited
        return false;
    }
    return true;
}

// RetrySubmit_ stays set when the host cannot be reached and when the submit goes ahead. It is
// dropped when a field needs correcting, as repeating the same submit would not help.
bool JobvaneFormViewController::StartSubmit() {
    RetrySubmit_ = true;
    if (!CheckReachable()) return false;
    if (!CheckFields()) {
        RetrySubmit_ = false;
        return false;
    }
    return true;
}

// Fills the members both requests share and tells the caller whether a facility was picked.
// Without a picked unit or facility those members keep the request's own defaults. Nothing is
// validated here, so StartSubmit should have passed first.
template <class Request> bool JobvaneFormViewController::FillRequestBasics(Request& request) const {
    const int unitRow = UnitPicker_.SelectedRow();
    if (unitRow > 0 && unitRow - 1 < Units_.size()) {
        request.UnitId = Units_[unitRow - 1].Id;
        request.UnitName = Units_[unitRow - 1].Name;
    }
    const int facilityRow = FacilityPicker_.SelectedRow();
    const bool facilityPicked = facilityRow > 0 && facilityRow - 1 < Facilities_.size();
    if (facilityPicked) {
        request.FacilityId = Facilities_[facilityRow - 1].Id;
        request.FacilityName = Facilities_[facilityRow - 1].Name;
    }
    // An id that is not a number becomes 0 here, as toInt gives no error of its own.
    request.OrganizationId = AppDelegate::Settings().OrganizationId().toInt();
    request.Title = titleTextField_->text().trimmed();
    request.Description = descriptionTextField_->text().trimmed();
    request.Priority = PriorityPicker_.SelectedRow();
    return facilityPicked;
}

// The template's body is visible only in this source file, so the forms link against these two
// instantiations. A further request type needs its own line here.
template bool JobvaneFormViewController::FillRequestBasics(Core::CreateJobvaneRequest&) const;
template bool JobvaneFormViewController::FillRequestBasics(Core::UpdateJobvaneRequest&) const;

void JobvaneFormViewController::ShowLookupFailure(StateView kind) {
    // The failure came from loading a list, so a retry must not count as a repeated submit.
    RetrySubmit_ = false;
    if (kind == StateView::Error)
        ShowErrorView();
    else
        ShowNoInternetView();
}

// ---- Looks --------------------------------------------------------------------------------------

void JobvaneFormViewController::SetFacilityDisabled(bool disabled) { FacilityPicker_.SetDisabled(disabled); }
void JobvaneFormViewController::SetUnitDisabled(bool disabled) { UnitPicker_.SetDisabled(disabled); }
void JobvaneFormViewController::SetAssignToDisabled(bool disabled) { AssignToPicker_.SetDisabled(disabled); }
void JobvaneFormViewController::SetFollowUpDisabled(bool disabled) { FollowUpPicker_.SetDisabled(disabled); }

// Unlike the other drop-downs this does not go through FormDropDown, so it blocks input and
// touches without changing the text or title colours.
void JobvaneFormViewController::SetPriorityDisabled(bool disabled) {
    priorityTextField_->setEnabled(!disabled);
    priorityTextField_->setAttribute(Qt::WA_TransparentForMouseEvents, disabled);
}

void JobvaneFormViewController::SetInstructionDisabled(bool disabled) {
    auto* view = followUpAssigneeInstructionTextView_.data();
    // Only disabling touches the look. Enabling leaves the text and colour as they are, and the
    // toggle at the beginning of editing follows from there.
    if (disabled) {
        view->ShowPlaceholder();
        view->setEnabled(false);
        view->SetTextColor(QColor(Text(Settings::FormDisabledColor)));
    } else {
        view->setEnabled(true);
    }
}

void JobvaneFormViewController::SetWatchersText(const QString& text) {
    if (!text.isEmpty()) {
        watchersHeaderLabel_->setText(Text(Settings::WatchersTitle));
        watchersLabel_->setText(text);
        FormWidgets::SetLabelColor(watchersLabel_, Settings::FormEnabledColor);
    } else {
        // With nobody chosen the title moves from the small header into the row itself and acts as
        // a placeholder. The empty header is also the sign by which SetWatchersDisabled knows that
        // no names are shown.
        watchersHeaderLabel_->clear();
        watchersLabel_->setText(Text(Settings::WatchersTitle));
        FormWidgets::SetLabelColor(watchersLabel_, Settings::FormDisabledColor);
    }
}

void JobvaneFormViewController::SetWatchersDisabled(bool disabled) {
    watchersLabel_->setEnabled(!disabled);
    watchersLabel_->setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    FormWidgets::SetLabelColor(watchersHeaderLabel_, disabled ? Settings::FormDisabledColor : Settings::FormThemeColor);
    // An enabled row keeps the dark colour only when it shows names. When enabling a row that has
    // names, set the text first, because the header is read here.
    if (disabled || watchersHeaderLabel_->text().isEmpty())
        FormWidgets::SetLabelColor(watchersLabel_, Settings::FormDisabledColor);
}

void JobvaneFormViewController::AdjustInstructionHeight() {
    // Adjusts the constraint made in BuildLookupFields; adding a new one on each change would
    // leave several height rules on the same view.
    InstructionHeight_->SetConstant(
        followUpAssigneeInstructionTextView_->FittingHeight(Settings::InstructionMinHeight));
}

void JobvaneFormViewController::ToggleInstructionPlaceholder() {
    followUpAssigneeInstructionTextView_->TogglePlaceholder();
}

void JobvaneFormViewController::EndEditingInFields() {
    // Covers the text fields anywhere below the view, including those a form adds itself. The
    // instruction is a text view and is not reached.
    for (auto* field : View()->findChildren<QLineEdit*>())
        Platform::Responder::ResignFirstResponder(field);
}

// ---- Pop-ups ------------------------------------------------------------------------------------

void JobvaneFormViewController::ShowPopUp(Platform::WindowOverlay* overlay, const Platform::PopUpSide& height) {
    // The inset is counted twice, once for each side of the host. The height differs from pop-up
    // to pop-up and is left to the caller.
    overlay->SetSize({Platform::PopUpSide::OfHost(1, 2 * Settings::FormPopUpSideInset), height});
    overlay->Show();
    // Remembers which overlay is up, since RemoveOverlay has to take down whichever one was shown
    // last.
    OverlayView_ = overlay;
}

// Handles both kinds of overlay: a window overlay is hidden and can be shown again, the other kind
// is dismissed. With nothing remembered both casts give null and the call does nothing.
void JobvaneFormViewController::RemoveOverlay() {
    if (auto* overlay = qobject_cast<Platform::WindowOverlay*>(OverlayView_.data())) overlay->Hide();
    if (auto* layer = qobject_cast<Platform::PopUpOverlay*>(OverlayView_.data())) layer->Dismiss();
}

void JobvaneFormViewController::ShowNotificationSettingsPopUp() {
    Platform::Responder::ResignFirstResponder(notificationsTextField_);
    if (!NotificationsOverlay_) return;
    // The pop-up is reused, so this line runs at every opening. The unique connection keeps the
    // close signal from calling the slot once more each time, and it works because the slot is a
    // member function and not a lambda.
    connect(NotificationsPopUp_, &Views::JobvaneAddEditNotificationsView::Closed, this,
            &JobvaneFormViewController::RemoveOverlay, Qt::UniqueConnection);
    ShowPopUp(
        NotificationsOverlay_,
        Platform::PopUpSide::Points(Settings::NotificationsPopUpHeight).AtMost(Settings::FormPopUpMaxHeightRatio));
}

void JobvaneFormViewController::OpenWatchersPopUp() {
    // Made at the first opening and reused afterwards; the destructor deletes the overlay.
    if (!WatchersOverlay_) {
        WatchersPopUp_ = Views::WatchersListView::Create();
        WatchersOverlay_ = new Platform::WindowOverlay(WatchersPopUp_, QColor(Text(Settings::FormOverlayColor)));
    }
    ShowPopUp(WatchersOverlay_, Platform::PopUpSide::OfHost(Settings::FormPopUpMaxHeightRatio));
    connect(WatchersPopUp_, &Views::WatchersListView::Closed, this, &JobvaneFormViewController::WatchersClosed,
            Qt::UniqueConnection);
    // Handed over at each opening because the candidates and the chosen ids change with the
    // facility. The ids are passed as a pointer, and WatchersClosed reads the choice through the
    // same one.
    WatchersPopUp_->SetItems(WatcherCandidates_, SelectedWatcherIds_);
}

void JobvaneFormViewController::WatchersClosed() {
    SetWatchersText(Core::TextFormat::JoinSelectedNames(WatcherCandidates_, *SelectedWatcherIds_));
    RemoveOverlay();
}

void JobvaneFormViewController::RecurrenceClosed(bool isComplete) {
    RemoveOverlay();
    // A completed recurrence keeps its row and its overlay, so the pop-up can be shown again with
    // what was entered. Otherwise the field falls back to option 0 and the overlay is discarded.
    if (isComplete) return;
    RecurrencePicker_.Select(0);
    setAsRecurringTextField_->setText(RecurrenceOptions_->value(RecurrencePicker_.SelectedRow()));
    // Deleted later: the pop-up's own close button is what raised this.
    if (RecurrenceOverlay_) RecurrenceOverlay_->deleteLater();
    RecurrenceOverlay_ = nullptr;
    // The overlay lives on until the event loop deletes it, so the pointer would not turn null by
    // itself yet and RemoveOverlay could still reach it.
    OverlayView_ = nullptr;
}

} // namespace Jobvane::iOS::ViewControllers

#pragma once
// What the create and the edit form of a work order have in common: the fields both show, their
// drop-downs and the lists behind them, the checks, the pop-ups for the recurrence, the notification
// settings and the watchers, and the handlers that run alike on both. Each form adds its loading,
// its own fields and what its button sends.
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/Facility.h"
#include "core/models/Unit.h"
#include "ios/ViewControllers/JobvaneFormSupport.h"
#include "ios/Views/JobvaneAddEditNotificationsView.h"
#include "ios/Views/PlaceholderTextView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Helpers/CategoryPickerItem.h"
#include "ios/app/Helpers/PickerItem.h"
#include "ios/app/Views/DropDownTextField.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "platform/DatePicker.h"
#include "platform/PopUpOverlay.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <qcoro/qcorotask.h>

#include <initializer_list>
#include <memory>
#include <optional>

namespace Jobvane::Platform {
class LayoutConstraint;
class WindowOverlay;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::ViewControllers {

class JobvaneFormViewController : public BaseViewController {
    Q_OBJECT
public:
    ~JobvaneFormViewController() override;

    // Outlets.
    Views::DropDownTextField* assignToTextField() const { return assignToTextField_; }
    QPushButton* backButton() const { return backButton_; }
    Views::DropDownTextField* CategoryTextFiled() const { return CategoryTextFiled_; }
    Views::FloatLabeledTextField* descriptionTextField() const { return descriptionTextField_; }
    QLabel* descriptionValidationErrorLabel() const { return descriptionValidationErrorLabel_; }
    Views::FloatLabeledTextField* dueDateTextField() const { return dueDateTextField_; }
    Views::DropDownTextField* facilityTextField() const { return facilityTextField_; }
    QLabel* facilityValidationErrorLabel() const { return facilityValidationErrorLabel_; }
    Views::PlaceholderTextView* followUpAssigneeInstructionTextView() const {
        return followUpAssigneeInstructionTextView_;
    }
    Views::DropDownTextField* followUpAssigneeTextField() const { return followUpAssigneeTextField_; }
    Views::DropDownTextField* notificationsTextField() const { return notificationsTextField_; }
    QLabel* photosCountLabel() const { return photosCountLabel_; }
    QLabel* photosLabel() const { return photosLabel_; }
    Views::DropDownTextField* priorityTextField() const { return priorityTextField_; }
    QLabel* priorityValidationErrorLabel() const { return priorityValidationErrorLabel_; }
    Views::DropDownTextField* setAsRecurringTextField() const { return setAsRecurringTextField_; }
    Views::FloatLabeledTextField* titleTextField() const { return titleTextField_; }
    QLabel* titleValidationErrorLabel() const { return titleValidationErrorLabel_; }
    Views::DropDownTextField* unitTextField() const { return unitTextField_; }
    QLabel* unitValidationErrorLabel() const { return unitValidationErrorLabel_; }
    QLabel* watchersLabel() const { return watchersLabel_; }

    // What the form holds.
    const QList<Core::Facility>& Facilities() const { return Facilities_; }
    const QList<Core::Unit>& Units() const { return Units_; }
    const QList<Core::Category>& Categories() const { return Categories_; }
    const QList<Core::AssigneeItem>& WatcherCandidates() const { return WatcherCandidates_; }
    const QList<Helpers::CategoryPickerItem>& CategoryItems() const { return *CategoryItems_; }
    std::shared_ptr<QStringList> SelectedWatcherIds() const { return SelectedWatcherIds_; }
    bool IsUnitRequired() const { return IsUnitRequired_; }
    FormDropDown& FacilityPicker() { return FacilityPicker_; }
    FormDropDown& UnitPicker() { return UnitPicker_; }
    FormDropDown& CategoryPicker() { return CategoryPicker_; }
    FormDropDown& PriorityPicker() { return PriorityPicker_; }
    FormDropDown& AssignToPicker() { return AssignToPicker_; }
    FormDropDown& FollowUpPicker() { return FollowUpPicker_; }
    FormDropDown& RecurrencePicker() { return RecurrencePicker_; }
    Platform::DatePicker* DueDatePicker() const { return DueDatePicker_; }
    Views::SetCustomRecurrenceView* RecurrencePopUp() const { return RecurrencePopUp_; }
    Views::JobvaneAddEditNotificationsView* NotificationsPopUp() const { return NotificationsPopUp_; }
    Views::WatchersListView* WatchersPopUp() const { return WatchersPopUp_; }

    // Done handlers (the toolbar's button and the end of editing).
    // A facility picked: its units and users load (once per facility); the placeholder row empties
    // what depends on the facility.
    QCoro::Task<> FacilityDone();
    QCoro::Task<> FacilityEditingEnded();
    void RecurrenceDone();
    void CategoryDone();
    void UnitDone();
    void PriorityDone();
    void AssignToDone();
    void FollowUpDone();
    void DueDateDone();

    // Pop-ups.
    void ShowNotificationSettingsPopUp();
    virtual void ShowRecurrencePopUp() = 0;
    virtual void ShowWatchersPopUp() = 0;

protected:
    explicit JobvaneFormViewController(QObject* parent);

    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;

    // The shared rows, built in the order they stand on the screen (which is also the order of focus).
    // The back button and the form's heading.
    QLabel* BuildHeader(QWidget* content, const char* heading, const QString& headingName);
    // Title and description with their messages.
    void BuildTextFields(QWidget* content);
    // Facility to notifications: the drop-downs, the follow-up instruction and the due date.
    void BuildLookupFields(QWidget* content);
    void BuildWatchersRow(QWidget* content);
    void BuildPhotoLabels(QWidget* content);
    // The screen's column: the back button, the heading and the field rows, each field underlined;
    // `afterDescription` are the form's own rows between the description and the facility.
    QVBoxLayout* LayOutFields(QWidget* content, QLabel* heading, std::initializer_list<QWidget*> afterDescription);

    // Set-up steps both forms take.
    // The drop-downs over their fields.
    void BindDropDowns();
    // Every drop-down disabled and the watchers row empty, until the lookups fill them.
    void DisableLookupFields();
    // The due date's wheel: date only, from today on.
    void SetUpDueDatePicker();
    void SetUpRecurrencePicker();
    // The checks while typing and the Done handlers at the end of editing of the shared fields.
    void ConnectFieldEvents();
    // The notification row's pop-up and the watchers row's tap.
    void ConnectPopUpRows();
    // The follow-up instruction: its placeholder, disabled until a follow-up assignee is picked.
    void SetUpInstruction();

    // The lookups' shared steps. A task answers false when its load stopped: the screen gone, a
    // cancel, or a failure whose view is up.
    // The organisation's facilities into the facility drop-down.
    QCoro::Task<bool> FetchFacilitiesAsync();
    // The organisation's categories, no value when the load stopped.
    QCoro::Task<std::optional<QList<Core::Category>>> FetchCategoriesAsync();
    // The category drop-down over the categories held.
    void FillCategoryPicker();
    void SetUpPriorityPicker();
    // The picked facility's units into the unit drop-down; with no facility picked the drop-down stays empty.
    // Each load of units starts a new facility lookup, whose users follow it (below).
    QCoro::Task<bool> FetchUnitsAsync();
    // The picked facility's users into the assignee drop-down and the watchers row.
    QCoro::Task<bool> FetchUsersAsync();
    // Runs once the users arrived, before the loader goes.
    virtual void UsersLoaded() {}
    // Whether an answer of the lookup is the form's to show: false, with nothing touched, once another
    // facility or the placeholder was picked; in the latter case this lookup's overlay goes.
    bool TakeLookupAnswer(quint64 lookup);
    // Which row of the assignee list is its placeholder: the one of the placeholder's name, or the first.
    enum class AssigneePlaceholderRow { Named, First };
    // The follow-up drop-down over the assignee list, its placeholder row in place of the assignee's.
    void FillFollowUpPicker(QList<Helpers::PickerItem> items, AssigneePlaceholderRow placeholder);

    // Picks the facility of the id in its drop-down; false when the drop-down has none of that id.
    bool PickFacilityById(const QString& id);
    // The form's steps around a pick of the facility.
    // The placeholder row picked: what else the form empties.
    virtual void FacilityCleared() = 0;
    // Whether a pick is refused for now (a load still running): the field keeps what it showed.
    virtual bool FacilityPickWaits() const { return false; }
    // Loads the picked facility's units.
    virtual QCoro::Task<> LoadPickedUnitsAsync() = 0;
    // The picked facility's units are about to load: it is now the one the form holds.
    void FacilityLoadBegins() { HeldFacilityRow_ = FacilityPicker_.SelectedRow(); }
    // A pick the tap guard refused loads nothing: the field and the wheel go back to the facility the
    // form holds units and people of, so what is shown is what a save sends.
    void FacilityPickRefused();
    // The wheel on the facility row and the field showing its name (none for the placeholder).
    void ShowFacilityRow(int row);
    virtual void SelectFacilityById(const QString& id) = 0;

    // Applies the category picked: its due date, priority and whether a unit is required.
    void ApplyCategory();
    void SetPriority(int priority);
    void SetIsUnitRequired(bool required);
    void SelectUnitById(const QString& id);
    // What a form does with an assignee that is not (or no longer) among the facility's users differs.
    virtual void SelectAssigneeById(const QString& userId) = 0;
    void SelectFollowUpById(const QString& userId);
    std::optional<Core::AssigneeItem> FindUserByName(const QString& name) const;
    void ValidateTitle();
    void ValidateDescription();
    void ValidatePriority();
    // The checks of the form's button in order; the alert of the first that fails.
    bool CheckFields();
    // A press of the form's button: false when it goes no further (offline, whose view's retry presses
    // it again, or a check failed).
    bool StartSubmit();
    // The fields every request of the forms carries: unit, facility, organisation, title, description
    // and priority. Answers whether a facility is picked.
    template <class Request> bool FillRequestBasics(Request& request) const;
    // The form's own required fields beyond the shared ones.
    virtual bool ExtraFieldsValid() const { return true; }
    // A failure of a lookup: its view replaces the submit's, whose retry must not submit.
    void ShowLookupFailure(StateView kind);

    void SetFacilityDisabled(bool disabled);
    void SetUnitDisabled(bool disabled);
    void SetAssignToDisabled(bool disabled);
    void SetFollowUpDisabled(bool disabled);
    void SetPriorityDisabled(bool disabled);
    void SetInstructionDisabled(bool disabled);
    void SetWatchersDisabled(bool disabled);
    void SetWatchersText(const QString& text);
    void AdjustInstructionHeight();
    void ToggleInstructionPlaceholder();
    void EndEditingInFields();

    // Pop-ups: 40 points narrower than the window, as high as the rule says.
    void ShowPopUp(Platform::WindowOverlay* overlay, const Platform::PopUpSide& height);
    void RemoveOverlay();
    // Shows the watchers pop-up over the current candidates.
    void OpenWatchersPopUp();
    virtual void WatchersClosed();
    void RecurrenceClosed(bool isComplete);
    // Row 0 of the recurrence drops a custom recurrence; a form may drop more with it.
    virtual void RecurrenceCleared() {}

    // Outlets.
    QPointer<Views::DropDownTextField> assignToTextField_;
    QPointer<QPushButton> backButton_;
    QPointer<Views::DropDownTextField> CategoryTextFiled_;
    QPointer<Views::FloatLabeledTextField> descriptionTextField_;
    QPointer<QLabel> descriptionValidationErrorLabel_;
    QPointer<Views::FloatLabeledTextField> dueDateTextField_;
    QPointer<Views::DropDownTextField> facilityTextField_;
    QPointer<QLabel> facilityValidationErrorLabel_;
    QPointer<Views::PlaceholderTextView> followUpAssigneeInstructionTextView_;
    QPointer<Views::DropDownTextField> followUpAssigneeTextField_;
    QPointer<QLabel> followUpAssigneeTextViewHeaderLabel_;
    QPointer<Views::DropDownTextField> notificationsTextField_;
    QPointer<QLabel> photosCountLabel_;
    QPointer<QLabel> photosLabel_;
    QPointer<Views::DropDownTextField> priorityTextField_;
    QPointer<QLabel> priorityValidationErrorLabel_;
    QPointer<Views::DropDownTextField> setAsRecurringTextField_;
    QPointer<Views::FloatLabeledTextField> titleTextField_;
    QPointer<QLabel> titleValidationErrorLabel_;
    QPointer<Views::DropDownTextField> unitTextField_;
    QPointer<QLabel> unitValidationErrorLabel_;
    QPointer<QLabel> watchersHeaderLabel_;
    QPointer<QLabel> watchersLabel_;
    QPointer<QWidget> watchersRow_;
    QPointer<QWidget> notificationsUnderline_;
    Platform::LayoutConstraint* InstructionHeight_ = nullptr;

    FormDropDown RecurrencePicker_{nullptr};
    FormDropDown FacilityPicker_{nullptr};
    FormDropDown CategoryPicker_{nullptr};
    FormDropDown UnitPicker_{nullptr};
    FormDropDown AssignToPicker_{nullptr};
    FormDropDown FollowUpPicker_{nullptr};
    FormDropDown PriorityPicker_{nullptr};
    QPointer<Platform::DatePicker> DueDatePicker_;

    QList<Core::Facility> Facilities_;
    QList<Core::Unit> Units_;
    std::optional<QList<Core::AssigneeItem>> Users_;
    QList<Core::Category> Categories_;
    QList<Core::AssigneeItem> WatcherCandidates_;
    std::shared_ptr<QStringList> RecurrenceOptions_;
    std::shared_ptr<QList<Helpers::PickerItem>> FacilityItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QList<Helpers::PickerItem>> UnitItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QList<Helpers::PickerItem>> AssignToItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QList<Helpers::PickerItem>> FollowUpItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QList<Helpers::CategoryPickerItem>> CategoryItems_ =
        std::make_shared<QList<Helpers::CategoryPickerItem>>();
    std::shared_ptr<QStringList> PriorityItems_ = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> SelectedWatcherIds_;

    QPointer<Views::SetCustomRecurrenceView> RecurrencePopUp_;
    QPointer<Views::JobvaneAddEditNotificationsView> NotificationsPopUp_;
    QPointer<Views::WatchersListView> WatchersPopUp_;
    Platform::WindowOverlay* RecurrenceOverlay_ = nullptr;
    Platform::WindowOverlay* NotificationsOverlay_ = nullptr;
    Platform::WindowOverlay* WatchersOverlay_ = nullptr;
    // The overlay of the pop-up shown last.
    QPointer<QObject> OverlayView_;

    bool IsTitleValid_ = false;
    bool IsDescriptionValid_ = false;
    bool IsFacilityValid_ = false;
    bool IsUnitValid_ = false;
    bool IsPriorityValid_ = false;
    bool IsUnitRequired_ = false;
    qint32 LoadedFacilityId_ = 0;
    // The facility lookups (the units, then the users, of one pick): the current one, and the one whose
    // requests raised the overlay last. A pick of another facility or of the placeholder starts a new
    // one, so an answer for a facility no longer picked is dropped before it touches the form.
    quint64 FacilityLookup_ = 0;
    quint64 OverlayLookup_ = 0;
    // The facility row the field showed as its editing began.
    int ShownFacilityRow_ = 0;
    // The facility row whose units were loaded last (or are on their way); 0 for none.
    int HeldFacilityRow_ = 0;
    // The error or offline view's retry runs the form's button again (create or save).
    bool RetrySubmit_ = false;
    bool RetryUnits_ = false;
    bool SetUpFinished_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

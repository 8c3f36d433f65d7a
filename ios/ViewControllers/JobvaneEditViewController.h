#pragma once
// The screen on which a user changes an existing work order. The detail screen hands it the work
// order it shows (the same object); the form fills every field from it, locks what may not change,
// shows the existing photos (which it may remove but not add) and a status drop-down, and Save sends
// the whole work order back. The lookups run in a fixed chain: facilities, categories, priorities,
// status, then the filling, which loads the units and users of the stored facility.
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/Facility.h"
#include "core/models/JobvaneDetail.h"
#include "core/models/JobvanePhoto.h"
#include "core/models/Unit.h"
#include "core/models/UpdateJobvaneRequest.h"
#include "ios/ViewControllers/JobvaneFormSupport.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneAddEditNotificationsView.h"
#include "ios/Views/PhotoStripView.h"
#include "ios/Views/PlaceholderTextView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Helpers/CategoryPickerItem.h"
#include "ios/app/Helpers/PickerItem.h"
#include "ios/app/Views/DropDownTextField.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "platform/DatePicker.h"
#include "platform/Image.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Jobvane::Platform {
class LayoutConstraint;
class PopUpOverlay;
class WindowOverlay;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::ViewControllers {

class JobvaneEditViewController : public BaseViewController {
    Q_OBJECT
    // Set by the detail screen before the push: the work order it shows, which the form edits in place.
    Q_PROPERTY(std::shared_ptr<Core::JobvaneDetail> Jobvane READ Jobvane WRITE SetJobvane)
public:
    explicit JobvaneEditViewController(QObject* parent = nullptr);
    ~JobvaneEditViewController() override;

    std::shared_ptr<Core::JobvaneDetail> Jobvane() const { return Jobvane_; }
    void SetJobvane(std::shared_ptr<Core::JobvaneDetail> jobvane) { Jobvane_ = std::move(jobvane); }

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
    Views::PhotoStripView* photosStackView() const { return photosStackView_; }
    Views::DropDownTextField* priorityTextField() const { return priorityTextField_; }
    QLabel* priorityValidationErrorLabel() const { return priorityValidationErrorLabel_; }
    QPushButton* saveButton() const { return saveButton_; }
    Views::DropDownTextField* setAsRecurringTextField() const { return setAsRecurringTextField_; }
    Views::DropDownTextField* statusTextField() const { return statusTextField_; }
    QLabel* statusValidationErrorLabel() const { return statusValidationErrorLabel_; }
    Views::FloatLabeledTextField* titleTextField() const { return titleTextField_; }
    QLabel* titleValidationErrorLabel() const { return titleValidationErrorLabel_; }
    Views::DropDownTextField* unitTextField() const { return unitTextField_; }
    QLabel* unitValidationErrorLabel() const { return unitValidationErrorLabel_; }
    QLabel* watchersLabel() const { return watchersLabel_; }
    // The notification row's height: 0 while the row is taken away.
    int NotificationRowHeight() const;
    int PhotoRowHeight() const;

    // What the form holds.
    const QList<Core::Facility>& Facilities() const { return Facilities_; }
    const QList<Core::Unit>& Units() const { return Units_; }
    const QList<Core::Category>& Categories() const { return Categories_; }
    const QList<Core::AssigneeItem>& WatcherCandidates() const { return WatcherCandidates_; }
    const QList<Helpers::CategoryPickerItem>& CategoryItems() const { return *CategoryItems_; }
    const QStringList& DeletedPhotoNames() const { return DeletedPhotoNames_; }
    std::shared_ptr<QStringList> SelectedWatcherIds() const { return SelectedWatcherIds_; }
    bool RetrySave() const { return RetrySave_; }
    bool IsUnitRequired() const { return IsUnitRequired_; }
    FormDropDown& FacilityPicker() { return FacilityPicker_; }
    FormDropDown& UnitPicker() { return UnitPicker_; }
    FormDropDown& CategoryPicker() { return CategoryPicker_; }
    FormDropDown& PriorityPicker() { return PriorityPicker_; }
    FormDropDown& StatusPicker() { return StatusPicker_; }
    FormDropDown& AssignToPicker() { return AssignToPicker_; }
    FormDropDown& FollowUpPicker() { return FollowUpPicker_; }
    FormDropDown& RecurrencePicker() { return RecurrencePicker_; }
    Platform::DatePicker* DueDatePicker() const { return DueDatePicker_; }
    Views::SetCustomRecurrenceView* RecurrencePopUp() const { return RecurrencePopUp_; }
    Views::JobvaneAddEditNotificationsView* NotificationsPopUp() const { return NotificationsPopUp_; }
    Views::WatchersListView* WatchersPopUp() const { return WatchersPopUp_; }
    Views::AddNotePopUpView* NotePopUp() const { return NotePopUp_; }
    // Which drop-downs take no touches (the locks and the lookups decide).
    bool IsRecurrenceDisabled() const;
    bool IsFacilityDisabled() const;
    bool IsUnitDisabled() const;
    bool IsCategoryDisabled() const;
    bool IsNotificationsDisabled() const;

    // Lookups and the filling.
    QCoro::Task<> LoadFacilitiesAsync();
    QCoro::Task<> LoadCategoriesAsync();
    // `guarded`: a pick of the user, which the double-tap guard lets through once; the form's own
    // loads (the filling, the retries) always run.
    QCoro::Task<> LoadUnitsAsync(bool guarded = false);
    QCoro::Task<> LoadUsersAsync();
    QCoro::Task<> FillFromJobvaneAsync();
    void ApplyLocks();

    // Done handlers.
    void RecurrenceDone();
    QCoro::Task<> FacilityDone();
    QCoro::Task<> FacilityEditingEnded();
    void UnitDone();
    void AssignToDone();
    void FollowUpDone();
    void PriorityDone();
    void StatusDone();
    void CategoryDone();
    void DueDateDone();

    // Pop-ups and photos.
    void ShowRecurrencePopUp();
    void ShowNotificationSettingsPopUp();
    void ShowWatchersPopUp();
    void PhotoLoaded(const Core::JobvanePhoto& photo, const Platform::Image& image);
    void PhotoRemoved(QWidget* thumbnail);

    // Actions.
    void BackButton_TouchedUp();
    void SaveButton_TouchedUp();
    QCoro::Task<> SaveAsync();
    // The update as the form stands (the photos are those still on the work order).
    Core::UpdateJobvaneRequest BuildRequest();

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    QCoro::Task<> SetUpAsync();
    // The set-up steps that wait for the back-end to answer: the existing photos and the notification
    // row. Run once, after the first facilities load (at once, or after an offline start's retry).
    void FinishSetUp();
    void SetUpPriorityPicker();
    QCoro::Task<> SetUpStatusPicker();
    void SetFollowUpAssigneeItems(QList<Helpers::PickerItem> items);
    QCoro::Task<> SelectFacilityByIdAsync(QString id);
    void SelectFacilityById(const QString& id);
    void SelectUnitById(const QString& id);
    void SelectAssigneeById(const QString& userId);
    void SelectFollowUpById(const QString& userId);
    void SelectCategoryById(const QString& categoryId);
    void SetPriority(int priority);
    void SetStatus(int status);
    void SetUpRecurrenceFromJobvane(bool isRecurring);
    void SetUpNotificationSettings();
    void SetNotificationFieldVisible(bool visible);
    void ShowPhotos();
    void RefreshPhotoCount();
    void ShowInstructionText(const QString& text);
    void ValidateTitle();
    void ValidateDescription();
    void ValidatePriority();
    void SetIsUnitRequired(bool required);
    // A failure of a lookup: its view replaces the save's, whose retry must not save.
    void ShowLookupFailure(StateView kind);
    bool CheckFields();
    void ShowNotePrompt();
    QCoro::Task<> AddNoteAndSaveAsync(QString note);
    // False when the user cancelled or the screen is gone: the save stops.
    QCoro::Task<bool> DeletePhotoAsync(QString name);
    QCoro::Task<> ConfirmBackAsync();
    void ShowPopUp(Platform::WindowOverlay* overlay, QWidget* popUp, std::optional<double> height, bool capped);
    void RemoveOverlay();
    void RecurrenceClosed(bool isComplete);
    void WatchersClosed();
    void SetRecurrenceDisabled(bool disabled);
    void SetFacilityDisabled(bool disabled);
    void SetUnitDisabled(bool disabled);
    void SetAssignToDisabled(bool disabled);
    void SetFollowUpDisabled(bool disabled);
    void SetInstructionDisabled(bool disabled);
    void SetPriorityDisabled(bool disabled);
    void SetStatusDisabled(bool disabled);
    void SetCategoryDisabled(bool disabled);
    void SetNotificationsDisabled(bool disabled);
    void SetWatchersDisabled(bool disabled);
    void SetWatchersText(const QString& text);
    void AdjustInstructionHeight();
    void EndEditingInFields();
    std::optional<Core::AssigneeItem> FindUserByName(const QString& name) const;
    std::optional<Core::AssigneeItem> UserAt(const QList<Helpers::PickerItem>& items, int row) const;
    bool IsCreator() const;

    std::shared_ptr<Core::JobvaneDetail> Jobvane_;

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
    QPointer<QWidget> notificationsUnderline_;
    QPointer<QLabel> photosCountLabel_;
    QPointer<QLabel> photosLabel_;
    QPointer<Views::PhotoStripView> photosStackView_;
    QPointer<Views::DropDownTextField> priorityTextField_;
    QPointer<QLabel> priorityValidationErrorLabel_;
    QPointer<QPushButton> saveButton_;
    QPointer<Views::DropDownTextField> setAsRecurringTextField_;
    QPointer<Views::DropDownTextField> statusTextField_;
    QPointer<QLabel> statusValidationErrorLabel_;
    QPointer<QLabel> headingLabel_;
    QPointer<Views::FloatLabeledTextField> titleTextField_;
    QPointer<QLabel> titleValidationErrorLabel_;
    QPointer<Views::DropDownTextField> unitTextField_;
    QPointer<QLabel> unitValidationErrorLabel_;
    QPointer<QLabel> watchersHeaderLabel_;
    QPointer<QLabel> watchersLabel_;
    Platform::LayoutConstraint* InstructionHeight_ = nullptr;

    FormDropDown RecurrencePicker_{nullptr};
    FormDropDown FacilityPicker_{nullptr};
    FormDropDown UnitPicker_{nullptr};
    FormDropDown AssignToPicker_{nullptr};
    FormDropDown FollowUpPicker_{nullptr};
    FormDropDown PriorityPicker_{nullptr};
    FormDropDown StatusPicker_{nullptr};
    FormDropDown CategoryPicker_{nullptr};
    QPointer<Platform::DatePicker> DueDatePicker_;

    QList<Core::Facility> Facilities_;
    QList<Core::Unit> Units_;
    std::optional<QList<Core::AssigneeItem>> Users_;
    // No value until a categories load succeeds.
    std::optional<QList<Core::Category>> LoadedCategories_;
    QList<Core::Category> Categories_;
    QList<Core::AssigneeItem> WatcherCandidates_;
    std::shared_ptr<QStringList> RecurrenceOptions_;
    std::shared_ptr<QList<Helpers::PickerItem>> FacilityItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QList<Helpers::PickerItem>> UnitItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QList<Helpers::PickerItem>> AssignToItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QList<Helpers::PickerItem>> FollowUpItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::shared_ptr<QStringList> PriorityItems_ = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> StatusItems_ = std::make_shared<QStringList>();
    std::shared_ptr<QList<Helpers::CategoryPickerItem>> CategoryItems_ =
        std::make_shared<QList<Helpers::CategoryPickerItem>>();
    QStringList DeletedPhotoNames_;
    std::shared_ptr<QStringList> SelectedWatcherIds_ = std::make_shared<QStringList>();

    QPointer<Views::SetCustomRecurrenceView> RecurrencePopUp_;
    QPointer<Views::JobvaneAddEditNotificationsView> NotificationsPopUp_;
    QPointer<Views::WatchersListView> WatchersPopUp_;
    QPointer<Views::AddNotePopUpView> NotePopUp_;
    Platform::WindowOverlay* RecurrenceOverlay_ = nullptr;
    Platform::WindowOverlay* NotificationsOverlay_ = nullptr;
    Platform::WindowOverlay* WatchersOverlay_ = nullptr;
    QPointer<Platform::PopUpOverlay> NoteOverlay_;
    QPointer<QObject> OverlayView_;

    bool IsTitleValid_ = false;
    bool IsDescriptionValid_ = false;
    bool IsFacilityValid_ = false;
    bool IsUnitValid_ = false;
    bool IsPriorityValid_ = false;
    bool IsStatusValid_ = false;
    bool IsUnitRequired_ = false;
    bool LoadingFacilities_ = false;
    bool LoadingUnits_ = false;
    bool LoadingUsers_ = false;
    bool LoadingCategories_ = false;
    bool StatusNameResolved_ = false;
    qint32 LoadedFacilityId_ = 0;
    bool RetrySave_ = false;
    bool RetryUnits_ = false;
    qint32 OriginalStatus_ = 0;
    bool SetUpFinished_ = false;
    bool PhotosShown_ = false;
    // The note of a move to status 3 reached the back-end: a retried save does not ask again.
    bool NoteSent_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

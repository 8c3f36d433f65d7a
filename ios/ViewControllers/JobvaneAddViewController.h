#pragma once
// The screen on which a user creates a work order: title, description, facility and unit, category,
// priority, assignee, follow-up assignee with an instruction, due date, recurrence, notification
// settings, watchers and photos. Create uploads the photos and sends the work order; Preview shows it
// first on the preview screen. The lookups run in a fixed order: facilities, categories, then the
// priorities; units and users follow each pick of another facility.
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/CreateJobvaneRequest.h"
#include "core/models/Facility.h"
#include "core/models/Unit.h"
#include "ios/ViewControllers/JobvaneFormSupport.h"
#include "ios/Views/JobvaneAddEditNotificationsView.h"
#include "ios/Views/PhotoStripView.h"
#include "ios/Views/PlaceholderTextView.h"
#include "ios/Views/SetCustomRecurrenceView.h"
#include "ios/Views/WatchersListView.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Helpers/CategoryPickerItem.h"
#include "ios/app/Helpers/PickerItem.h"
#include "ios/app/Views/AddMediaView.h"
#include "ios/app/Views/DropDownTextField.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "platform/DatePicker.h"
#include "platform/Image.h"
#include "platform/PopUpOverlay.h"

#include <QLabel>
#include <QPushButton>

#include <QList>
#include <QPointer>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Jobvane::Platform {
class DatePicker;
class LayoutConstraint;
class PopUpOverlay;
class ScrollView;
class WindowOverlay;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::Views {
class AddMediaView;
class DropDownTextField;
class FloatLabeledTextField;
class JobvaneAddEditNotificationsView;
class PhotoStripView;
class PlaceholderTextView;
class SetCustomRecurrenceView;
class WatchersListView;
} // namespace Jobvane::iOS::Views

namespace Jobvane::iOS::ViewControllers {

class JobvaneAddViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit JobvaneAddViewController(QObject* parent = nullptr);
    ~JobvaneAddViewController() override;

    // Outlets.
    Views::DropDownTextField* assignToTextField() const { return assignToTextField_; }
    QPushButton* addPhotoButton() const { return addPhotoButton_; }
    Views::PhotoStripView* addPhotoStackView() const { return addPhotoStackView_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    Views::DropDownTextField* CategoryTextFiled() const { return CategoryTextFiled_; }
    QPushButton* createButton() const { return createButton_; }
    Views::FloatLabeledTextField* descriptionTextField() const { return descriptionTextField_; }
    QLabel* descriptionValidationErrorLabel() const { return descriptionValidationErrorLabel_; }
    Views::FloatLabeledTextField* dueDateTextField() const { return dueDateTextField_; }
    Views::DropDownTextField* facilityTextField() const { return facilityTextField_; }
    QLabel* facilityValidationErrorLabel() const { return facilityValidationErrorLabel_; }
    Views::PlaceholderTextView* followUpAssigneeInstructionTextView() const {
        return followUpAssigneeInstructionTextView_;
    }
    Views::DropDownTextField* followUpAssigneeTextField() const { return followUpAssigneeTextField_; }
    QLabel* followUpAssigneeTextViewHeaderLabel() const { return followUpAssigneeTextViewHeaderLabel_; }
    Platform::LayoutConstraint* followUpAssigneeTextViewHeightConstraint() const { return InstructionHeight_; }
    Views::DropDownTextField* notificationsTextField() const { return notificationsTextField_; }
    QLabel* photosCountLabel() const { return photosCountLabel_; }
    QLabel* photosLabel() const { return photosLabel_; }
    QPushButton* previewButton() const { return previewButton_; }
    Views::DropDownTextField* priorityTextField() const { return priorityTextField_; }
    QLabel* priorityValidationErrorLabel() const { return priorityValidationErrorLabel_; }
    Views::DropDownTextField* setAsRecurringTextField() const { return setAsRecurringTextField_; }
    QLabel* titleLabel() const { return titleLabel_; }
    Views::FloatLabeledTextField* titleTextField() const { return titleTextField_; }
    QLabel* titleValidationErrorLabel() const { return titleValidationErrorLabel_; }
    Views::DropDownTextField* unitTextField() const { return unitTextField_; }
    QLabel* unitValidationErrorLabel() const { return unitValidationErrorLabel_; }
    QLabel* watchersHeaderLabel() const { return watchersHeaderLabel_; }
    QLabel* watchersLabel() const { return watchersLabel_; }
    QPushButton* backButton() const { return backButton_; }

    // What the form holds.
    const QList<Core::Facility>& Facilities() const { return Facilities_; }
    const QList<Core::Unit>& Units() const { return Units_; }
    const std::optional<QList<Core::AssigneeItem>>& Users() const { return Users_; }
    const QList<Core::Category>& Categories() const { return Categories_; }
    const QList<Core::AssigneeItem>& WatcherCandidates() const { return WatcherCandidates_; }
    const QList<Helpers::PickerItem>& FacilityItems() const { return *FacilityItems_; }
    const QList<Helpers::PickerItem>& UnitItems() const { return *UnitItems_; }
    const QList<Helpers::PickerItem>& AssignToItems() const { return *AssignToItems_; }
    const QList<Helpers::PickerItem>& FollowUpItems() const { return *FollowUpItems_; }
    const QList<Helpers::CategoryPickerItem>& CategoryItems() const { return *CategoryItems_; }
    const QStringList& PriorityItems() const { return *PriorityItems_; }
    std::shared_ptr<QStringList> SelectedWatcherIds() const { return SelectedWatcherIds_; }
    std::shared_ptr<QList<Platform::Image>> Photos() const { return Photos_; }
    const QList<Core::PhotoReference>& UploadedPhotos() const { return UploadedPhotos_; }
    const std::optional<Core::Category>& SelectedCategory() const { return SelectedCategory_; }
    qint32 LoadedFacilityId() const { return LoadedFacilityId_; }
    bool RetryCreate() const { return RetryCreate_; }
    bool RetryUnits() const { return RetryUnits_; }
    bool IsTitleValid() const { return IsTitleValid_; }
    bool IsDescriptionValid() const { return IsDescriptionValid_; }
    bool IsFacilityValid() const { return IsFacilityValid_; }
    bool IsUnitValid() const { return IsUnitValid_; }
    bool IsPriorityValid() const { return IsPriorityValid_; }
    bool IsUnitRequired() const { return IsUnitRequired_; }
    void SetIsUnitRequired(bool required);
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
    Views::AddMediaView* AddMediaPopUp() const { return AddMediaPopUp_; }

    // Lookups.
    QCoro::Task<> LoadFacilitiesAsync();
    QCoro::Task<> LoadCategoriesAsync();
    QCoro::Task<> LoadUnitsAsync();
    QCoro::Task<> LoadUsersAsync();
    void SetUpPriorityPicker();
    void SetUpRecurrencePicker();
    void SetFollowUpAssigneeItems(QList<Helpers::PickerItem> items);

    // Done handlers (the toolbar's button and the end of editing).
    void RecurrenceDone();
    QCoro::Task<> FacilityDone();
    QCoro::Task<> FacilityEditingEnded();
    void CategoryDone();
    void UnitDone();
    void PriorityDone();
    void AssignToDone();
    void FollowUpDone();
    void DueDateDone();

    void ApplyCategory();
    void SetPriority(int priority);
    void SelectFacilityById(const QString& id);
    void SelectUnitById(const QString& id);
    void SelectAssigneeById(const QString& userId);
    void SelectFollowUpById(const QString& userId);
    void ValidateTitle();
    void ValidateDescription();
    void ValidatePriority();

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
    void ApplyFonts();

    // Pop-ups.
    void ShowRecurrencePopUp();
    void RecurrenceClosed(bool isComplete);
    void RecurrenceSubmitted();
    void ShowNotificationSettingsPopUp();
    void NotificationsClosed();
    void ShowWatchersPopUp();
    void WatchersClosed();
    void ShowAddMediaPopUp();
    void PhotoPicked(const Platform::Image& photo);
    void AddMediaClosed();
    void PhotoRemoved(const Platform::Image& photo, QWidget* thumbnail);

    // Actions.
    void BackButton_TouchedUp();
    void CancelButton_TouchUpInside();
    void CreateButton_TouchUpInside();
    void PreviewButton_TouchedUp();
    void AddPhotoButton_TouchUpInside();

    QCoro::Task<> CreateJobvaneAsync();
    // The request as the form stands, with the given photo entries.
    Core::CreateJobvaneRequest BuildRequest(QList<Core::PhotoReference> photos, bool forPreview);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewWillAppear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    QCoro::Task<> SetUpAsync();
    void FinishSetUp();
    // The checks of Create and Preview in order; the alert of the first that fails.
    bool CheckFields();
    // A failure of a lookup: its view replaces the create's.
    void ShowLookupFailure(StateView kind);
    // Fills a lookup's drop-down after a successful load.
    void FillLookup(FormDropDown& dropDown, qsizetype rows, const std::function<void()>& install,
                    const std::function<void()>& enable);
    void ShowPopUp(Platform::WindowOverlay* overlay, QWidget* popUp, std::optional<double> height, bool capped);
    void RemoveOverlay();
    void RefreshPhotoCount();
    std::optional<Core::AssigneeItem> FindUserByName(const QString& name) const;
    QString FullName(const Core::AssigneeItem& user) const;

    // Outlets.
    QPointer<QPushButton> addPhotoButton_;
    QPointer<Views::PhotoStripView> addPhotoStackView_;
    QPointer<Views::DropDownTextField> assignToTextField_;
    QPointer<QPushButton> backButton_;
    QPointer<QPushButton> cancelButton_;
    QPointer<Views::DropDownTextField> CategoryTextFiled_;
    QPointer<QPushButton> createButton_;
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
    QPointer<QPushButton> previewButton_;
    QPointer<Views::DropDownTextField> priorityTextField_;
    QPointer<QLabel> priorityValidationErrorLabel_;
    QPointer<Views::DropDownTextField> setAsRecurringTextField_;
    QPointer<QLabel> titleLabel_;
    QPointer<Views::FloatLabeledTextField> titleTextField_;
    QPointer<QLabel> titleValidationErrorLabel_;
    QPointer<Views::DropDownTextField> unitTextField_;
    QPointer<QLabel> unitValidationErrorLabel_;
    QPointer<QWidget> watchersRow_;
    QPointer<QLabel> watchersHeaderLabel_;
    QPointer<QLabel> watchersLabel_;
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
    std::shared_ptr<QList<Platform::Image>> Photos_ = std::make_shared<QList<Platform::Image>>();
    QList<Core::PhotoReference> UploadedPhotos_;
    std::shared_ptr<QStringList> SelectedWatcherIds_;
    std::optional<Core::Category> SelectedCategory_;

    QPointer<Views::SetCustomRecurrenceView> RecurrencePopUp_;
    QPointer<Views::JobvaneAddEditNotificationsView> NotificationsPopUp_;
    QPointer<Views::WatchersListView> WatchersPopUp_;
    QPointer<Views::AddMediaView> AddMediaPopUp_;
    Platform::WindowOverlay* RecurrenceOverlay_ = nullptr;
    Platform::WindowOverlay* NotificationsOverlay_ = nullptr;
    Platform::WindowOverlay* WatchersOverlay_ = nullptr;
    QPointer<Platform::PopUpOverlay> AddMediaOverlay_;
    // The overlay of the pop-up shown last.
    QPointer<QObject> OverlayView_;

    bool IsTitleValid_ = false;
    bool IsDescriptionValid_ = false;
    bool IsFacilityValid_ = false;
    bool IsUnitValid_ = false;
    bool IsPriorityValid_ = false;
    bool IsUnitRequired_ = false;
    qint32 LoadedFacilityId_ = 0;
    bool PhotoUploadFailed_ = false;
    bool RetryCreate_ = false;
    bool RetryUnits_ = false;
    bool SetUpFinished_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

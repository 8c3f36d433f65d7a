/*
 * Declares the create form as a layer over JobvaneFormViewController. Fields, validation flags and
 * lists that are used here but not declared in the class body come from the base, and the
 * using-declarations make the named base methods public. The class itself adds the photos, the
 * chosen category, the add-photo pop-up and the sending of the request. The base reaches back into
 * it through the overridden virtual methods, and BuildRequest serves both sending and preview,
 * told apart by its forPreview flag.
 */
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
#include "ios/ViewControllers/JobvaneFormViewController.h"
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

// A method marked override replaces what the base does, while one named in a using-declaration
// runs the base's code unchanged. Moving a name from one group to the other changes the form's
// behaviour, not just its visibility.
class JobvaneAddViewController : public JobvaneFormViewController {
    Q_OBJECT
public:
    explicit JobvaneAddViewController(QObject* parent = nullptr);
    ~JobvaneAddViewController() override;

    // Outlets.
    QPushButton* addPhotoButton() const { return addPhotoButton_; }
    // The outlets declared in this class are QPointers, so such a getter gives null before the
    // widget is assigned and again after Qt has destroyed it. Callers get a plain pointer that
    // they do not own.
    Views::PhotoStripView* addPhotoStackView() const { return addPhotoStackView_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QPushButton* createButton() const { return createButton_; }
    QLabel* followUpAssigneeTextViewHeaderLabel() const { return followUpAssigneeTextViewHeaderLabel_; }
    // Hands out the base's InstructionHeight_ under the outlet's name; it is the same object, not
    // a second constraint.
    Platform::LayoutConstraint* followUpAssigneeTextViewHeightConstraint() const { return InstructionHeight_; }
    QPushButton* previewButton() const { return previewButton_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* watchersHeaderLabel() const { return watchersHeaderLabel_; }

    // What the form holds.
    const std::optional<QList<Core::AssigneeItem>>& Users() const { return Users_; }
    // The list getters dereference their pointer without a test, so the list object must exist
    // before the call, even if it is empty. The returned reference shows later changes to the
    // list.
    const QList<Helpers::PickerItem>& FacilityItems() const { return *FacilityItems_; }
    const QList<Helpers::PickerItem>& UnitItems() const { return *UnitItems_; }
    const QList<Helpers::PickerItem>& AssignToItems() const { return *AssignToItems_; }
    const QList<Helpers::PickerItem>& FollowUpItems() const { return *FollowUpItems_; }
    const QStringList& PriorityItems() const { return *PriorityItems_; }
    // Returns a share of the list, not a copy: a photo that another holder adds or removes is seen
    // by this form as well.
    std::shared_ptr<QList<Platform::Image>> Photos() const { return Photos_; }
    const QList<Core::PhotoReference>& UploadedPhotos() const { return UploadedPhotos_; }
    // An empty optional stands for no category; test it before reading the value.
    const std::optional<Core::Category>& SelectedCategory() const { return SelectedCategory_; }
    qint32 LoadedFacilityId() const { return LoadedFacilityId_; }
    bool RetryCreate() const { return RetrySubmit_; }
    bool RetryUnits() const { return RetryUnits_; }
    bool IsTitleValid() const { return IsTitleValid_; }
    bool IsDescriptionValid() const { return IsDescriptionValid_; }
    bool IsFacilityValid() const { return IsFacilityValid_; }
    bool IsUnitValid() const { return IsUnitValid_; }
    bool IsPriorityValid() const { return IsPriorityValid_; }
    Views::AddMediaView* AddMediaPopUp() const { return AddMediaPopUp_; }

    // Lookups.
    QCoro::Task<> LoadFacilitiesAsync();
    QCoro::Task<> LoadCategoriesAsync();
    QCoro::Task<> LoadUnitsAsync();
    QCoro::Task<> LoadUsersAsync();
    using JobvaneFormViewController::SetUpPriorityPicker;
    // Takes the list by value, so a caller that is done with its own can move it in.
    void SetFollowUpAssigneeItems(QList<Helpers::PickerItem> items);

    using JobvaneFormViewController::ApplyCategory;
    using JobvaneFormViewController::SetIsUnitRequired;
    using JobvaneFormViewController::SetPriority;
    using JobvaneFormViewController::SetUpRecurrencePicker;
    // Being virtual, a selection that base code makes through this call runs this class's version
    // too.
    void SelectFacilityById(const QString& id) override;
    using JobvaneFormViewController::SelectUnitById;
    void SelectAssigneeById(const QString& userId) override;
    using JobvaneFormViewController::SelectFollowUpById;
    using JobvaneFormViewController::ValidateDescription;
    using JobvaneFormViewController::ValidatePriority;
    using JobvaneFormViewController::ValidateTitle;

    using JobvaneFormViewController::AdjustInstructionHeight;
    using JobvaneFormViewController::EndEditingInFields;
    using JobvaneFormViewController::SetAssignToDisabled;
    using JobvaneFormViewController::SetFacilityDisabled;
    using JobvaneFormViewController::SetFollowUpDisabled;
    using JobvaneFormViewController::SetInstructionDisabled;
    using JobvaneFormViewController::SetPriorityDisabled;
    using JobvaneFormViewController::SetUnitDisabled;
    using JobvaneFormViewController::SetWatchersDisabled;
    using JobvaneFormViewController::SetWatchersText;
    using JobvaneFormViewController::ToggleInstructionPlaceholder;
    void ApplyFonts();

    // Pop-ups.
    void ShowRecurrencePopUp() override;
    using JobvaneFormViewController::RecurrenceClosed;
    void RecurrenceSubmitted();
    void NotificationsClosed();
    void ShowWatchersPopUp() override;
    using JobvaneFormViewController::WatchersClosed;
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
    void ViewDidAppear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // Private, yet still called: the base reaches these two overrides through its own virtual
    // declarations, which the access level chosen here does not block.
    void FacilityCleared() override;
    QCoro::Task<> LoadPickedUnitsAsync() override;
    QCoro::Task<> SetUpAsync();
    void FinishSetUp();
    void RefreshPhotoCount();

    // A QPointer turns null by itself when its widget is destroyed, so a late callback can test it
    // instead of touching freed memory.
    QPointer<QPushButton> addPhotoButton_;
    QPointer<Views::PhotoStripView> addPhotoStackView_;
    QPointer<QPushButton> cancelButton_;
    QPointer<QPushButton> createButton_;
    QPointer<QPushButton> previewButton_;
    QPointer<QLabel> titleLabel_;

    // Built together with the object, so Photos() has a list to share before the first photo is
    // picked. Replacing the pointer later would leave earlier holders with the old list.
    std::shared_ptr<QList<Platform::Image>> Photos_ = std::make_shared<QList<Platform::Image>>();
    // Kept apart from the pictures in Photos_: these are references, in the type that BuildRequest
    // takes.
    QList<Core::PhotoReference> UploadedPhotos_;
    std::optional<Core::Category> SelectedCategory_;

    // The pop-up and its overlay are tracked separately, because either pointer can turn null
    // without the other.
    QPointer<Views::AddMediaView> AddMediaPopUp_;
    QPointer<Platform::PopUpOverlay> AddMediaOverlay_;

    bool PhotoUploadFailed_ = false;
    bool TitleFocused_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

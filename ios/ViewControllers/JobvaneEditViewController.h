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
#include "ios/ViewControllers/JobvaneFormViewController.h"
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

class JobvaneEditViewController : public JobvaneFormViewController {
    Q_OBJECT
    // Set by the detail screen before the push: the work order it shows, which the form edits in place.
    Q_PROPERTY(std::shared_ptr<Core::JobvaneDetail> Jobvane READ Jobvane WRITE SetJobvane)
public:
    explicit JobvaneEditViewController(QObject* parent = nullptr);
    ~JobvaneEditViewController() override;

    std::shared_ptr<Core::JobvaneDetail> Jobvane() const { return Jobvane_; }
    void SetJobvane(std::shared_ptr<Core::JobvaneDetail> jobvane) { Jobvane_ = std::move(jobvane); }

    // Outlets.
    Views::PhotoStripView* photosStackView() const { return photosStackView_; }
    QPushButton* saveButton() const { return saveButton_; }
    Views::DropDownTextField* statusTextField() const { return statusTextField_; }
    QLabel* statusValidationErrorLabel() const { return statusValidationErrorLabel_; }
    // The notification row's height: 0 while the row is taken away.
    int NotificationRowHeight() const;
    int PhotoRowHeight() const;

    // What the form holds.
    const QStringList& DeletedPhotoNames() const { return DeletedPhotoNames_; }
    bool RetrySave() const { return RetrySubmit_; }
    FormDropDown& StatusPicker() { return StatusPicker_; }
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
    void StatusDone();

    // Pop-ups and photos.
    void ShowRecurrencePopUp() override;
    void ShowWatchersPopUp() override;
    QString LeaveQuestion() const override;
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
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    void FacilityCleared() override;
    // A pick while the form loads is left to the load.
    bool FacilityPickWaits() const override { return IsLoading(); }
    QCoro::Task<> LoadPickedUnitsAsync() override;
    QCoro::Task<> SetUpAsync();
    // The set-up steps that wait for the back-end to answer: the existing photos and the notification
    // row. Run once, after the first facilities load (at once, or after an offline start's retry).
    void FinishSetUp();
    QCoro::Task<> SetUpStatusPicker();
    void SetFollowUpAssigneeItems(QList<Helpers::PickerItem> items);
    void UsersLoaded() override;
    QCoro::Task<> SelectFacilityByIdAsync(QString id);
    void SelectFacilityById(const QString& id) override;
    void SelectAssigneeById(const QString& userId) override;
    void SelectCategoryById(const QString& categoryId);
    void SetStatus(int status);
    void SetUpRecurrenceFromJobvane(bool isRecurring);
    // The stored follow-up assignee selected, and with it the stored instruction.
    void SelectStoredFollowUp();
    // After a retried lookup rebuilt drop-downs the filling had set: the stored choices and the
    // locks over them again.
    void RestoreUnitAndPeople();
    void RestoreCategory();
    bool ShowsStoredFacility() const;
    const Core::Category* StoredCategory() const;
    void SetUpNotificationSettings();
    void SetNotificationFieldVisible(bool visible);
    void ShowPhotos();
    void RefreshPhotoCount();
    void ShowInstructionText(const QString& text);
    bool ExtraFieldsValid() const override { return IsStatusValid_; }
    void ShowNotePrompt();
    QCoro::Task<> AddNoteAndSaveAsync(QString note);
    // False when the user cancelled or the screen is gone: the save stops.
    QCoro::Task<bool> DeletePhotoAsync(QString name);
    QCoro::Task<> ConfirmBackAsync();
    void WatchersClosed() override;
    // Row 0 of the recurrence: the work order loses its recurrence when it is saved.
    void RecurrenceCleared() override;
    void SetRecurrenceDisabled(bool disabled);
    void SetStatusDisabled(bool disabled);
    void SetCategoryDisabled(bool disabled);
    void SetNotificationsDisabled(bool disabled);
    std::optional<Core::AssigneeItem> UserAt(const QList<Helpers::PickerItem>& items, int row) const;
    bool IsCreator() const;

    std::shared_ptr<Core::JobvaneDetail> Jobvane_;

    // Outlets.
    QPointer<Views::PhotoStripView> photosStackView_;
    QPointer<QPushButton> saveButton_;
    QPointer<Views::DropDownTextField> statusTextField_;
    QPointer<QLabel> statusValidationErrorLabel_;
    QPointer<QLabel> headingLabel_;

    FormDropDown StatusPicker_{nullptr};

    // No value until a categories load succeeds.
    std::optional<QList<Core::Category>> LoadedCategories_;
    std::shared_ptr<QStringList> StatusItems_ = std::make_shared<QStringList>();
    QStringList DeletedPhotoNames_;

    QPointer<Views::AddNotePopUpView> NotePopUp_;
    QPointer<Platform::PopUpOverlay> NoteOverlay_;

    bool IsStatusValid_ = false;
    bool LoadingFacilities_ = false;
    bool LoadingUnits_ = false;
    bool LoadingUsers_ = false;
    bool LoadingCategories_ = false;
    bool StatusNameResolved_ = false;
    qint32 OriginalStatus_ = 0;
    bool PhotosShown_ = false;
    // The form was filled from the stored work order once.
    bool Filled_ = false;
    // The note of a move to status 3 reached the back-end: a retried save does not ask again.
    bool NoteSent_ = false;
};

} // namespace Jobvane::iOS::ViewControllers

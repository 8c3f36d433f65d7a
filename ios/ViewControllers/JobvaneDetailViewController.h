#pragma once
#include "core/models/JobvaneDetail.h"
#include "core/models/SubTask.h"
#include "core/models/Unit.h"
#include "ios/TableSource/SubTaskTableSource.h"
#include "ios/Views/AddEditSubtaskPopUpView.h"
#include "ios/Views/AddNotePopUpView.h"
#include "ios/Views/JobvaneDetailFooterView.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/Views/JobvaneDetailNotificationsView.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/Views/AddMediaView.h"
#include "platform/Image.h"
#include "platform/PopUpOverlay.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <utility>

namespace Jobvane::Platform {
class LayoutConstraint;
}

namespace Jobvane::iOS::ViewControllers {

// One work order: given its number, the screen loads the work order, its sub-tasks and the units of
// its facility, and shows them in one table (header, sub-task rows, footer). From here the user
// changes status and priority, reopens, adds, edits, completes and deletes sub-tasks, adds photos,
// changes the notification settings, and opens the edit form, the notes, the change log and the
// e-mail form. Every appearance loads the work order anew (except the one right after the photo
// picker), so what other screens changed shows at once.
class JobvaneDetailViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(int JobvaneId READ JobvaneId WRITE SetJobvaneId)
public:
    explicit JobvaneDetailViewController(QObject* parent = nullptr);
    ~JobvaneDetailViewController() override;

    int JobvaneId() const { return JobvaneId_; }
    void SetJobvaneId(int id) { JobvaneId_ = id; }

    // The loaded work order (null until a load got it) and what came with it.
    std::shared_ptr<Core::JobvaneDetail> Detail() const { return Detail_; }
    const std::shared_ptr<QList<Core::SubTask>>& Subtasks() const { return Subtasks_; }
    const QList<Core::Unit>& Units() const { return Units_; }
    bool IsCreator() const { return IsCreator_; }

    // Outlets and the views the binding made.
    QPushButton* BackButton() const { return BackButton_; }
    QPushButton* EditButton() const { return EditButton_; }
    QPushButton* ReopenButton() const { return ReopenButton_; }
    QPushButton* SendEmailBtn() const { return SendEmailBtn_; }
    QLabel* TitleLabel() const { return TitleLabel_; }
    Platform::LayoutConstraint* ReopenButtonWidthConstraint() const { return ReopenWidth_; }
    Platform::TableView* JobvaneSubtaskTableView() const { return Table_; }
    Views::JobvaneDetailHeaderView* HeaderView() const { return HeaderView_; }
    Views::JobvaneDetailFooterView* FooterView() const { return FooterView_; }
    Views::JobvaneDetailNotificationsView* NotificationsPopUp() const { return NotificationsPopUp_; }
    Views::AddEditSubtaskPopUpView* SubtaskPopUp() const { return SubtaskPopUp_; }
    Views::AddNotePopUpView* AddNotePopUp() const { return AddNotePopUp_; }
    Views::AddMediaView* MediaView() const { return MediaView_; }
    TableSource::SubTaskTableSource* SubtaskSource() const { return SubtaskSource_; }
    Platform::PopUpOverlay* PopUpOverlay() const { return PopUpOverlay_; }
    Platform::PopUpOverlay* OptionsOverlay() const { return OptionsOverlay_; }
    QWidget* FullPhotoView() const { return FullPhotoView_; }

    QCoro::Task<> LoadJobvaneDetailAsync();
    void BindJobvaneDetail();

    // Navigation.
    void BackButton_TouchedUp();
    void EditButton_TouchedUp();
    void SendEmailBtn_TouchedUp();
    void ReOpenButton_TouchedUpInside();
    void OpenJobvaneLog();
    void OpenJobvaneNotes();

    // Status, priority, reopen and the note before the on-hold status.
    void ShowStatusPopUp();
    void ShowPriorityPopUp();
    void StatusOptionTapped(int value);
    void PriorityOptionTapped(int value);
    void CloseOptionsPopUp();
    void OnNoteAdded(const QString& note);
    void OnAddNoteClosed();
    QCoro::Task<> ReopenJobvaneAsync();
    QCoro::Task<> ChangeJobvaneStatusAsync();
    QCoro::Task<> ChangeJobvanePriorityAsync();
    QCoro::Task<> AddNoteAndChangeStatusAsync();

    // Sub-tasks: the table source's rows call the three row handlers.
    void OnAddSubtaskTapped();
    void ShowSubtaskPopUp(std::optional<int> subTaskId = std::nullopt);
    void ToggleSubtaskState(int subTaskId);
    void DeleteSubtask(int subTaskId);
    void OnSubtaskSaved(bool isEditMode);
    void CloseSubtaskPopUp();
    QCoro::Task<> AddSubtaskAsync();
    QCoro::Task<> EditSubtaskAsync();
    QCoro::Task<> ChangeSubtaskStateAsync();
    QCoro::Task<> DeleteSubtaskAsync();

    // Photos.
    void ShowAddMediaPopUp();
    void CloseMediaPopUp();
    QCoro::Task<> OnImagePicked(Platform::Image image);
    QCoro::Task<> AddPhotoAsync(Platform::Image image);
    void ShowPhotos();
    void ShowFullPhoto(const Platform::Image& image);

    // Notification settings.
    void ShowNotificationSettingsPopUp();
    void OnNotificationSettingsClosed();

    // The back-end's refusal in an alert (three fixed texts taken out) when it has a message, else
    // the error view.
    QCoro::Task<> ShowMessageAlertAsync(QString message);

    // Retry flags, for tests.
    struct PendingActions {
        bool AddSubtask = false;
        bool EditSubtask = false;
        bool ToggleSubtask = false;
        bool DeleteSubtask = false;
        bool Reopen = false;
        bool StatusChange = false;
        bool PriorityChange = false;
        bool NoteAndStatus = false;
    };
    const PendingActions& Pending() const { return Pending_; }
    bool PhotoPicked() const { return PhotoPicked_; }
    bool ScrollPhotosToEnd() const { return ScrollPhotosToEnd_; }
    int ChosenStatus() const { return ChosenStatus_; }
    int ChosenPriority() const { return ChosenPriority_; }
    std::optional<int> SelectedSubtaskId() const { return SelectedSubtaskId_; }

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    void ViewDidDisappear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    QCoro::Task<> RetryAsync();
    Platform::PopUpOverlay* ShowOverlay(QWidget* content, const Platform::PopUpSize& size);
    // Every pop-up and options card the screen shows, with its layer, taken away.
    void TakeDownPopUps();
    void ShowOptionsCard(bool status);
    void AddPhotoThumbnail(const Platform::Image& image);
    void ApplyStripOffset();
    Core::SubTask* FindSubtask(int id);
    void ShowNotLoadedAlert();
    void Push(Platform::ViewController* screen);
    static Platform::ViewController* Instantiate(const char* identifier);

    int JobvaneId_ = 0;
    std::shared_ptr<Core::JobvaneDetail> Detail_;
    std::shared_ptr<QList<Core::SubTask>> Subtasks_ = std::make_shared<QList<Core::SubTask>>();
    QList<Core::Unit> Units_;
    PendingActions Pending_;
    QString PendingSubtaskDescription_;
    QString PendingNote_;
    int PendingUnitId_ = 0;
    std::optional<int> SelectedSubtaskId_;
    int ChosenStatus_ = 0;
    int ChosenPriority_ = 0;
    bool ScrollPhotosToEnd_ = false;
    bool PhotoPicked_ = false;
    bool IsCreator_ = false;
    int PhotoGeneration_ = 0;
    std::optional<int> PendingStripOffset_;

    QPointer<QPushButton> BackButton_;
    QPointer<QPushButton> EditButton_;
    QPointer<QPushButton> ReopenButton_;
    QPointer<QPushButton> SendEmailBtn_;
    QPointer<QLabel> TitleLabel_;
    Platform::LayoutConstraint* ReopenWidth_ = nullptr;
    QPointer<Platform::TableView> Table_;
    QPointer<Views::JobvaneDetailHeaderView> HeaderView_;
    QPointer<Views::JobvaneDetailFooterView> FooterView_;
    QPointer<Views::JobvaneDetailNotificationsView> NotificationsPopUp_;
    QPointer<Views::AddEditSubtaskPopUpView> SubtaskPopUp_;
    QPointer<Views::AddNotePopUpView> AddNotePopUp_;
    QPointer<Views::AddMediaView> MediaView_;
    QPointer<TableSource::SubTaskTableSource> SubtaskSource_;
    QPointer<Platform::PopUpOverlay> PopUpOverlay_;
    QPointer<Platform::PopUpOverlay> OptionsOverlay_;
    QPointer<QWidget> FullPhotoView_;
    // The bar's underline and the table: hidden until a bind shows them (the bar always shows).
    QList<QPointer<QWidget>> ContentViews_;
};

} // namespace Jobvane::iOS::ViewControllers

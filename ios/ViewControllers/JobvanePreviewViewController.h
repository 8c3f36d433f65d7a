/*
 * Declares the screen controller behind the preview, with a small helper for gaps between rows
 * that can change size. The request and the photos come in through SetRequest and SetPhotos: the
 * request is held as the screen's own object, while the photo list is shared with whoever set it.
 * What the card shows is reached through outlets: labels and buttons for the content,
 * LayoutConstraint for sizes and SpacingConstraint for the gaps. The outlets start null and both
 * inputs start empty, so neither gives anything useful until it has been set. What an upload
 * brought back is kept beside the inputs, as a list of references and a failure flag.
 */
#pragma once
// A new work order as the create form filled it, on one read-only card, before anything is sent:
// rows without a value collapse, a long follow-up instruction is cut with a link that expands and
// collapses it, the picked photos show as thumbnails. Create uploads the photos and sends the work
// order; on success the preview and the form give way to the new work order's detail.
#include "core/models/CreateJobvaneRequest.h"
#include "ios/ViewControllers/JobvaneFormSupport.h"
#include "ios/Views/PhotoStripView.h"
#include "ios/app/BaseViewController.h"
#include "platform/Image.h"

#include <QLabel>
#include <QPushButton>

#include <QList>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <memory>

class QLabel;
class QPushButton;

namespace Jobvane::Platform {
class LayoutConstraint;
}

namespace Jobvane::iOS::Views {
class PhotoStripView;
}

namespace Jobvane::iOS::ViewControllers {

// A vertical gap between two rows whose constant a screen changes later; a negative constant
// (a collapsed row drawing its neighbours together) shows as no gap.
class SpacingConstraint : public QObject {
    Q_OBJECT
public:
    // The spacer is an ordinary widget lying between two rows. This object does not own it and
    // only refers to it, so its Qt parent decides how long it lives.
    SpacingConstraint(QWidget* spacer, double constant);
    double Constant() const { return Constant_; }
    // By the rule above, 12 asks for a gap of 12 and -8 for none at all, so callers may pass a
    // negative constant without clamping it first.
    void SetConstant(double constant);

private:
    // A QPointer turns null when the widget is deleted, so a constraint that outlives the view
    // tree holds no dangling pointer.
    QPointer<QWidget> Spacer_;
    double Constant_ = 0;
};

class JobvanePreviewViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit JobvanePreviewViewController(QObject* parent = nullptr);

    // The reference points into this controller: it ends with the screen, and a later SetRequest
    // changes what it shows. Copy the request if it has to last longer.
    const Core::CreateJobvaneRequest& Request() const { return Request_; }
    // Taken by value and moved into place, so a caller that passes a temporary or uses std::move
    // pays for no extra copy.
    void SetRequest(Core::CreateJobvaneRequest request) { Request_ = std::move(request); }
    // The form's list of picked photos itself.
    std::shared_ptr<QList<Platform::Image>> Photos() const { return Photos_; }
    // Only the pointer is taken, so photos added or removed by another holder of the list show up
    // here too. A null pointer would replace the empty default list, and Photos() would then
    // return null.
    void SetPhotos(std::shared_ptr<QList<Platform::Image>> photos) { Photos_ = std::move(photos); }
    const QList<Core::PhotoReference>& UploadedPhotos() const { return UploadedPhotos_; }
    bool PhotoUploadFailed() const { return PhotoUploadFailed_; }

    void FillPreview();
    // Whether the tap at `point` (label coordinates) falls on a character of the range [start, start + length).
    static bool DidTapTextInRange(QPoint point, QLabel* label, int start, int length);
    // A tap on the instruction label at `point`: the link switches between the cut and the whole text.
    void InstructionTapped(QPoint point);

    void BackButton_TouchedUp();
    void CreateButton_TouchedUp();
    // Returns a QCoro task, so a caller can either await the whole run or start it detached from a
    // button handler.
    QCoro::Task<> CreateFromPreviewAsync();

    // Outlets.
    QLabel* assigneeLabel() const { return assigneeLabel_; }
    QLabel* CategoryLabelText() const { return CategoryLabelText_; }
    SpacingConstraint* categoryToFollowUpAssigneeConstraint() const { return categoryToFollowUpAssigneeConstraint_; }
    QPushButton* CreateBtn() const { return CreateBtn_; }
    QLabel* createdByLabel() const { return createdByLabel_; }
    QLabel* dateLabel() const { return dateLabel_; }
    QLabel* descriptionLabel() const { return descriptionLabel_; }
    QLabel* dueDateHeaderLabel() const { return dueDateHeaderLabel_; }
    Platform::LayoutConstraint* dueDateImageHeightConstraint() const { return dueDateImageHeightConstraint_; }
    QLabel* duedateLabel() const { return duedateLabel_; }
    SpacingConstraint* dueDateToFollowUpAssigneeConstraint() const { return dueDateToFollowUpAssigneeConstraint_; }
    QLabel* facilityLabel() const { return facilityLabel_; }
    Platform::LayoutConstraint* followUpAssigneeImageHeightConstraint() const {
        return followUpAssigneeImageHeightConstraint_;
    }
    QLabel* followUpAssigneeInstructionHeaderLabel() const { return followUpAssigneeInstructionHeaderLabel_; }
    QLabel* followUpAssigneeInstructionValueLabel() const { return followUpAssigneeInstructionValueLabel_; }
    QLabel* followUpAssigneeNameHeaderLabel() const { return followUpAssigneeNameHeaderLabel_; }
    QLabel* followUpAssigneeNameValueLabel() const { return followUpAssigneeNameValueLabel_; }
    SpacingConstraint* followUpAssigneeToUnderlineConstraint() const { return followUpAssigneeToUnderlineConstraint_; }
    Platform::LayoutConstraint* followUpInstructionImageHeightConstraint() const {
        return followUpInstructionImageHeightConstraint_;
    }
    SpacingConstraint* followUpInstructionToUnderlineConstraint() const {
        return followUpInstructionToUnderlineConstraint_;
    }
    Views::PhotoStripView* imageContainer() const { return imageContainer_; }
    QLabel* locationHeaderLabel() const { return locationHeaderLabel_; }
    Platform::LayoutConstraint* locationIconHeightConstraint() const { return locationIconHeightConstraint_; }
    QLabel* locationIconImage() const { return locationIconImage_; }
    SpacingConstraint* locationIconTopConstraint() const { return locationIconTopConstraint_; }
    QLabel* locationLabel() const { return locationLabel_; }
    QLabel* photoCountLabel() const { return photoCountLabel_; }
    QLabel* photosLabel() const { return photosLabel_; }
    QLabel* PreiveCategoryHeading() const { return PreiveCategoryHeading_; }
    QLabel* PreviewCategoryImage() const { return PreviewCategoryImage_; }
    QLabel* priorityLabel() const { return priorityLabel_; }
    QLabel* recurringForHeadingLabel() const { return recurringForHeadingLabel_; }
    Platform::LayoutConstraint* recurringForImageHeight() const { return recurringForImageHeight_; }
    QLabel* recurringForLabel() const { return recurringForLabel_; }
    QLabel* statusLabel() const { return statusLabel_; }
    QLabel* jobvaneTitle() const { return jobvaneTitle_; }
    QPushButton* backButton() const { return backButton_; }
    Platform::LayoutConstraint* CategoryImageCollapse() const { return CategoryImageCollapse_; }
    Platform::LayoutConstraint* CategoryHeadingCollapse() const { return CategoryHeadingCollapse_; }
    Platform::LayoutConstraint* PhotoContainerHeight() const { return PhotoContainerHeight_; }
    // The link range of the instruction's current form.
    int LinkStart() const { return LinkStart_; }

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;
    // A QLabel has no clicked signal, so a tap on one has to be picked up as an event. In Qt,
    // returning true keeps the event from the watched object and false lets it through.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetInstructionForm(const QString& text);

    Core::CreateJobvaneRequest Request_;
    // Starts as an empty list and not as null, so Photos() can be dereferenced even before
    // SetPhotos has been called.
    std::shared_ptr<QList<Platform::Image>> Photos_ = std::make_shared<QList<Platform::Image>>();
    QList<Core::PhotoReference> UploadedPhotos_;
    // Kept apart from the list above because an empty list alone cannot tell a failed upload from
    // a work order without photos.
    bool PhotoUploadFailed_ = false;
    // 0 is a real character position, the start of the text, so -1 stands for no link.
    int LinkStart_ = -1;

    // The widget outlets are QPointers: Qt deletes child widgets along with their parent, and
    // these then read null.
    QPointer<QLabel> assigneeLabel_;
    QPointer<QLabel> CategoryLabelText_;
    // The constraint outlets are plain pointers. They start null but do not clear themselves when
    // the object goes, so they must not be used once the view they belong to is gone.
    SpacingConstraint* categoryToFollowUpAssigneeConstraint_ = nullptr;
    QPointer<QPushButton> CreateBtn_;
    QPointer<QLabel> createdByLabel_;
    QPointer<QLabel> dateLabel_;
    QPointer<QLabel> descriptionLabel_;
    QPointer<QLabel> dueDateHeaderLabel_;
    Platform::LayoutConstraint* dueDateImageHeightConstraint_ = nullptr;
    QPointer<QLabel> duedateLabel_;
    SpacingConstraint* dueDateToFollowUpAssigneeConstraint_ = nullptr;
    QPointer<QLabel> facilityLabel_;
    Platform::LayoutConstraint* followUpAssigneeImageHeightConstraint_ = nullptr;
    QPointer<QLabel> followUpAssigneeInstructionHeaderLabel_;
    QPointer<QLabel> followUpAssigneeInstructionValueLabel_;
    QPointer<QLabel> followUpAssigneeNameHeaderLabel_;
    QPointer<QLabel> followUpAssigneeNameValueLabel_;
    SpacingConstraint* followUpAssigneeToUnderlineConstraint_ = nullptr;
    Platform::LayoutConstraint* followUpInstructionImageHeightConstraint_ = nullptr;
    SpacingConstraint* followUpInstructionToUnderlineConstraint_ = nullptr;
    QPointer<Views::PhotoStripView> imageContainer_;
    QPointer<QLabel> locationHeaderLabel_;
    Platform::LayoutConstraint* locationIconHeightConstraint_ = nullptr;
    QPointer<QLabel> locationIconImage_;
    SpacingConstraint* locationIconTopConstraint_ = nullptr;
    QPointer<QLabel> locationLabel_;
    QPointer<QLabel> photoCountLabel_;
    QPointer<QLabel> photosLabel_;
    QPointer<QLabel> PreiveCategoryHeading_;
    QPointer<QLabel> PreviewCategoryImage_;
    QPointer<QLabel> priorityLabel_;
    QPointer<QLabel> recurringForHeadingLabel_;
    Platform::LayoutConstraint* recurringForImageHeight_ = nullptr;
    QPointer<QLabel> recurringForLabel_;
    QPointer<QLabel> statusLabel_;
    QPointer<QLabel> jobvaneTitle_;
    QPointer<QPushButton> backButton_;
    Platform::LayoutConstraint* CategoryImageCollapse_ = nullptr;
    Platform::LayoutConstraint* CategoryHeadingCollapse_ = nullptr;
    Platform::LayoutConstraint* PhotoContainerHeight_ = nullptr;
};

} // namespace Jobvane::iOS::ViewControllers

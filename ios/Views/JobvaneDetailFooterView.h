#pragma once
#include "ios/Views/RoundedPanelView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace Jobvane::Platform {
class LayoutConstraint;
}

namespace Jobvane::iOS::Views {

// The block below a work order's sub-tasks: the latest note and the latest change, the photo strip
// with its count, and the notes, change-log and add-photos buttons. It holds nothing of the work
// order but the photo count; the detail screen makes a new one for every bind and fills it.
// Its height depends only on whether there are photos.
class JobvaneDetailFooterView : public RoundedPanelView {
    Q_OBJECT
public:
    explicit JobvaneDetailFooterView(QWidget* parent = nullptr);
    static JobvaneDetailFooterView* Create();

    int BaseHeight() const { return BaseHeight_; }
    int CurrentHeight() const { return CurrentHeight_; }
    int PhotoCount() const { return PhotoCount_; }

    // What the detail screen fills.
    QWidget* PhotosStackView() const { return PhotosStackView_; }
    QHBoxLayout* PhotosStack() const { return PhotosStack_; }
    QScrollArea* PhotosScrollView() const { return PhotosScrollView_; }
    QLabel* LogNoRecordLabel() const { return LogNoRecordLabel_; }
    QLabel* NotesNoRecordLabel() const { return NotesNoRecordLabel_; }
    QLabel* NoteLastUpdateLabel() const { return NoteLastUpdateLabel_; }
    QLabel* LogsLastUpdateLabel() const { return LogsLastUpdateLabel_; }
    QLabel* NotesLastUpdateValueLabel() const { return NotesLastUpdateValueLabel_; }
    QLabel* ChangedMadeLabel() const { return ChangedMadeLabel_; }
    QLabel* NotesDescriptionLabel() const { return NotesDescriptionLabel_; }
    // Read by tests.
    QLabel* PhotosCountLabel() const { return PhotosCountLabel_; }
    Platform::LayoutConstraint* PhotosScrollViewHeightConstraint() const { return StripHeight_; }
    QPushButton* LogButton() const { return LogButton_; }
    QPushButton* NoteButton() const { return NoteButton_; }
    QPushButton* AddPhotosButton() const { return AddPhotosButton_; }

    // Stores the count and sizes the strip and the footer: with photos the full height and a
    // strip, without them the strip collapses and the footer loses the strip's height.
    void LayoutPhotos(int photoCount);

    void LogButton_TouchUpInside();
    void NoteButton_TouchUpInside();
    void AddPhotosButton_TouchUpInside();

signals:
    void LogTapped(QObject* sender);
    void NotesTapped(QObject* sender);
    void AddPhotosTapped(QObject* sender);

private:
    int BaseHeight_;
    int CurrentHeight_;
    int PhotoCount_ = 0;
    QPointer<QLabel> ChangedMadeLabel_;
    QPointer<QLabel> LogNoRecordLabel_;
    QPointer<QLabel> LogsLastUpdateLabel_;
    QPointer<QLabel> NoteLastUpdateLabel_;
    QPointer<QLabel> NotesDescriptionLabel_;
    QPointer<QLabel> NotesLastUpdateValueLabel_;
    QPointer<QLabel> NotesNoRecordLabel_;
    QPointer<QLabel> PhotosCountLabel_;
    QPointer<QScrollArea> PhotosScrollView_;
    Platform::LayoutConstraint* StripHeight_ = nullptr;
    QPointer<QWidget> PhotosStackView_;
    QHBoxLayout* PhotosStack_ = nullptr;
    QPointer<QPushButton> LogButton_;
    QPointer<QPushButton> NoteButton_;
    QPointer<QPushButton> AddPhotosButton_;
};

} // namespace Jobvane::iOS::Views

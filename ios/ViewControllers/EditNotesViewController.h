#pragma once
#include "ios/Views/NoteTextView.h"
#include "ios/app/BaseViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// One note of a work order or of a directory entry, with when it was written and last changed; the
// user changes its text and saves. Opened by the notes screen, which reloads its list when this
// screen goes after a save (or Back, which saves nothing).
class EditNotesViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(int NoteId READ NoteId WRITE SetNoteId)
    Q_PROPERTY(int ParentId READ ParentId WRITE SetParentId)
    Q_PROPERTY(bool IsJobvaneNotes READ IsJobvaneNotes WRITE SetIsJobvaneNotes)
public:
    explicit EditNotesViewController(QObject* parent = nullptr);

    int NoteId() const { return NoteId_; }
    void SetNoteId(int id) { NoteId_ = id; }
    // The work order (sent with the edit) or the directory entry the note belongs to.
    int ParentId() const { return ParentId_; }
    void SetParentId(int id) { ParentId_ = id; }
    bool IsJobvaneNotes() const { return IsJobvaneNotes_; }
    void SetIsJobvaneNotes(bool jobvaneNotes) { IsJobvaneNotes_ = jobvaneNotes; }

    // Outlets.
    QPushButton* BackButton() const { return BackButton_; }
    QLabel* CreatedOnLabel() const { return CreatedOnLabel_; }
    QLabel* LastModifiedLabel() const { return LastModifiedLabel_; }
    Views::NoteTextView* NoteTextView() const { return NoteTextView_; }
    QPushButton* SaveButton() const { return SaveButton_; }

    void BackButton_TouchUpInside();
    void SaveButton_TouchUpInside();
    QCoro::Task<> LoadNoteAsync();
    QCoro::Task<> SaveNoteAsync();

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // The note check, then the save; a failed check shows its message and sends nothing.
    QCoro::Task<> CheckAndSaveAsync();
    QString TrimmedText() const;
    template <class Note> void ShowNote(const Note& note);

    int NoteId_ = 0;
    int ParentId_ = 0;
    bool IsJobvaneNotes_ = false;
    // The save found no connection: the no-internet retry saves instead of loading.
    bool SavePending_ = false;
    // The load is what the error view's retry repeats; cleared when a load succeeds or Save is tapped.
    bool LoadPending_ = false;

    QPointer<QPushButton> BackButton_;
    QPointer<QLabel> CreatedOnLabel_;
    QPointer<QLabel> LastModifiedLabel_;
    QPointer<Views::NoteTextView> NoteTextView_;
    QPointer<QPushButton> SaveButton_;
};

} // namespace Jobvane::iOS::ViewControllers

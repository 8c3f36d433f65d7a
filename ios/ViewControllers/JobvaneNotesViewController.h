#pragma once
#include "ios/TableSource/JobvaneNotesTableSource.h"
#include "ios/TableSource/NoteRow.h"
#include "ios/Views/NoteTextView.h"
#include "ios/app/BaseViewController.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <qcoro/qcorotask.h>

namespace Jobvane::iOS::ViewControllers {

// The notes of one work order (IsJobvaneNotes true, ParentId its number) or of one directory entry
// (false, ParentId the entry's id): a count, the rows, and a box in which the user writes a new
// note. Each row's Edit opens the edit-note screen; the list is loaded afresh at every appearance.
class JobvaneNotesViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(int ParentId READ ParentId WRITE SetParentId)
    Q_PROPERTY(bool IsJobvaneNotes READ IsJobvaneNotes WRITE SetIsJobvaneNotes)
public:
    explicit JobvaneNotesViewController(QObject* parent = nullptr);

    int ParentId() const { return ParentId_; }
    void SetParentId(int id) { ParentId_ = id; }
    bool IsJobvaneNotes() const { return IsJobvaneNotes_; }
    void SetIsJobvaneNotes(bool jobvaneNotes) { IsJobvaneNotes_ = jobvaneNotes; }

    // The rows of the last successful load.
    const TableSource::NoteRows& Notes() const { return Notes_; }

    // Outlets.
    QPushButton* AddNoteButton() const { return AddNoteButton_; }
    QPushButton* BackButton() const { return BackButton_; }
    QLabel* CountLabel() const { return CountLabel_; }
    Platform::TableView* NotesTableView() const { return NotesTableView_; }
    Views::NoteTextView* NoteTextView() const { return NoteTextView_; }

    void AddNoteBtn_TouchedUp();
    void BackButton_TouchedUp();
    QCoro::Task<> LoadNotesAsync();
    QCoro::Task<> SubmitNoteAsync();
    void BindNotes();
    // Opens the edit-note screen for the row.
    void OpenEditNote(int row);
    // Whether the box shows its placeholder rather than a typed note.
    bool ShowsPlaceholder() const;

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    QCoro::Task<> AddNoteAsync();
    void UpdatePlaceholder();
    void ShowPlaceholder();
    QString TrimmedText() const;

    int ParentId_ = 0;
    bool IsJobvaneNotes_ = false;
    TableSource::NoteRows Notes_;
    QPointer<TableSource::JobvaneNotesTableSource> NotesSource_;
    // The list load is what the error view's retry repeats; cleared when a load succeeds, so a
    // retry after a failed add sends the note again rather than reloading.
    bool LoadPending_ = false;

    QPointer<QPushButton> AddNoteButton_;
    QPointer<QPushButton> BackButton_;
    QPointer<QLabel> CountLabel_;
    QPointer<Platform::TableView> NotesTableView_;
    QPointer<Views::NoteTextView> NoteTextView_;
};

} // namespace Jobvane::iOS::ViewControllers

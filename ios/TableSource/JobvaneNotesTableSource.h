#pragma once
#include "ios/TableSource/NoteRow.h"
#include "platform/TableView.h"

#include <QPointer>

namespace Jobvane::iOS::ViewControllers {
class JobvaneNotesViewController;
}

namespace Jobvane::iOS::TableSource {

class JobvaneNotesTableViewCell;

// The rows of the notes screen. Work-order notes longer than the cut length show their start and
// a coloured more-marker; a tap on the marker shows the whole text and a less-marker, and a tap on
// that cuts it again. Directory notes are shown whole. Each row's Edit asks the screen to open the
// edit-note screen for that row.
class JobvaneNotesTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    JobvaneNotesTableSource(NoteRows notes, ViewControllers::JobvaneNotesViewController* owner);

    void UpdateNotes(NoteRows notes) { Rows_ = std::move(notes); }
    const NoteRows& Rows() const { return Rows_; }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;

    // The text a row shows: the whole note, or its cut or expanded form ending in a marker.
    QString ShownText(const NoteRow& row) const;
    // Whether the row is a cut work-order note (its last marker-length characters are the tap target).
    bool IsCut(const NoteRow& row) const;

private:
    void FillCell(JobvaneNotesTableViewCell* cell, const NoteRow& row) const;
    void OnEditTapped(JobvaneNotesTableViewCell* cell);
    void OnMarkerTapped(JobvaneNotesTableViewCell* cell);

    NoteRows Rows_;
    QPointer<ViewControllers::JobvaneNotesViewController> Owner_;
    QPointer<Platform::TableView> Table_;
};

} // namespace Jobvane::iOS::TableSource

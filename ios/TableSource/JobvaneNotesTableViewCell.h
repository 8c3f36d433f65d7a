#pragma once
#include "platform/RichTextLabel.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace Jobvane::iOS::TableSource {

// One note: its author, its time, its text and an Edit button. A cut note ends in a coloured
// marker; a tap on the marker (and only there) raises MarkerTapped.
class JobvaneNotesTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit JobvaneNotesTableViewCell(QWidget* parent = nullptr);

    // The reuse key; also the cell's registration name.
    static QString Key();
    // Registers the cell with the table under Key and dequeues one.
    static JobvaneNotesTableViewCell* Create(Platform::TableView* tableView);

    // Outlets.
    QLabel* CreatedByLabel() const { return CreatedByLabel_; }
    QPushButton* EditNote() const { return EditNote_; }
    Platform::RichTextLabel* NotesLabel() const { return NotesLabel_; }
    QLabel* TimeLabel() const { return TimeLabel_; }
    Platform::RichTextLabel* NoteLabel() const { return NotesLabel_; }

    QString CreatedBy() const { return CreatedByLabel_->text(); }
    void SetCreatedBy(const QString& text) { CreatedByLabel_->setText(text); }
    QString Time() const { return TimeLabel_->text(); }
    void SetTime(const QString& text) { TimeLabel_->setText(text); }
    // The text the row shows; its last `markerLength` characters (0: none) are the coloured tap target.
    void SetNote(const QString& text, int markerLength);
    Platform::TextRange MarkerRange() const { return MarkerRange_; }

    void EditNote_TouchUpInside();

signals:
    void EditTapped(JobvaneNotesTableViewCell* cell);
    void MarkerTapped(JobvaneNotesTableViewCell* cell);

private:
    void OnCharacterTapped(int index);

    Platform::TextRange MarkerRange_;
    QPointer<QLabel> CreatedByLabel_;
    QPointer<QPushButton> EditNote_;
    QPointer<Platform::RichTextLabel> NotesLabel_;
    QPointer<QLabel> TimeLabel_;
};

} // namespace Jobvane::iOS::TableSource

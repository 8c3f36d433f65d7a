#pragma once
#include "ios/Views/RoundedPanelView.h"

#include "ios/Views/PopUpTextView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace Jobvane::iOS::Views {

// The small card in which the user writes one note before a work order goes to the on-hold
// status (the detail screen and the edit form show it). It only collects and checks the text; its
// owner shows it over a dimmed overlay, listens to Closed and NoteAdded and takes it away.
class AddNotePopUpView : public RoundedPanelView {
    Q_OBJECT
public:
    explicit AddNotePopUpView(QWidget* parent = nullptr);
    static AddNotePopUpView* Create();

    // Outlets.
    QPushButton* AddButton() const { return AddButton_; }
    QPushButton* CloseButton() const { return CloseButton_; }
    PopUpTextView* NoteTextView() const { return NoteTextView_; }
    QLabel* NoteValidationLabel() const { return NoteValidationLabel_; }

    // Editing begun or ended on the note: the placeholder goes or comes back.
    void UpdatePlaceholder(QObject* textView);
    void AddButton_TouchUpInside();
    void CloseButton_TouchUpInside();

    // The note's length limit in UTF-16 units: a change is allowed only while the result stays
    // below the maximum.
    static bool AllowsChange(qsizetype currentLength, qsizetype replacedLength, qsizetype insertedLength);

signals:
    void Closed(QObject* sender);
    // The note exactly as typed (untrimmed).
    void NoteAdded(const QString& note);

private:
    QPointer<QPushButton> AddButton_;
    QPointer<QPushButton> CloseButton_;
    QPointer<PopUpTextView> NoteTextView_;
    QPointer<QLabel> NoteValidationLabel_;
};

} // namespace Jobvane::iOS::Views

/*
 * Applies the length rule at the three ways a user's text comes in: key presses, pasted or dropped
 * data, and input-method commits. Each override measures the incoming text and the selection it
 * would replace, asks Accepts, and either drops the change whole or passes it to QPlainTextEdit.
 */
#include "ios/Views/NoteTextView.h"

#include "ios/app/UiSettings.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace Jobvane::iOS::Views {

NoteTextView::NoteTextView(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("NoteTextView"));
    setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; background: white; }")
                      .arg(QString::fromUtf8(Settings::NotesBoxBorderColor)));
    document()->setDocumentMargin(Settings::NotesBoxInset);
    // Tab moves the focus on instead of entering a tab character, which the printable test in
    // keyPressEvent would not count.
    setTabChangesFocus(true);
}

// With MaxLength 10 and 9 units present, typing one more gives 10 and is refused, so 9 is the most
// a user can reach. A loaded text of 15 with 3 selected accepts 2 in their place, since 14 is not
// longer than 15.
bool NoteTextView::Accepts(qsizetype replaced, qsizetype inserted) const {
    if (MaxLength_ <= 0) return true;
    const qsizetype current = toPlainText().size();
    const qsizetype after = current - replaced + inserted;
    return after < MaxLength_ || after <= current;
}

// selectionEnd is never before selectionStart, whichever way the user selected; without a
// selection the result is 0.
qsizetype NoteTextView::SelectedLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void NoteTextView::keyPressEvent(QKeyEvent* event) {
    // Only keys that insert text can make it longer; deletions and moves always pass.
    QString inserted = event->text();
    // The event's own text for these keys is a control character, which isPrint rejects; as a
    // newline it counts as one unit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) inserted = QStringLiteral("\n");
    // Ctrl and Meta combinations are taken as commands; a paste is checked in insertFromMimeData
    // instead.
    const bool inserts = !inserted.isEmpty() && (inserted.at(0).isPrint() || inserted == QStringLiteral("\n")) &&
                         !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
    if (inserts && !Accepts(SelectedLength(), inserted.size())) {
        // Marks the refused key as handled, so it does not travel on to the parent widget.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void NoteTextView::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && !Accepts(SelectedLength(), source->text().size())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

// Only committed text counts. While the user is still composing, the commit string is empty, and
// inserting 0 units can never lengthen the text, so it passes.
void NoteTextView::inputMethodEvent(QInputMethodEvent* event) {
    if (!Accepts(SelectedLength(), event->commitString().size())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

} // namespace Jobvane::iOS::Views

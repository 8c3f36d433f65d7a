/*
 * Puts a question in front of typed and pasted text: keyPressEvent and insertFromMimeData both go
 * through Allows and drop the input when the ShouldChangeText callback says no. Text set from code
 * through SetText is not asked about. Focus changes reach the base class first and are then
 * reported as signals.
 */
#include "ios/Views/PopUpTextView.h"

#include "ios/app/UiSettings.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace Jobvane::iOS::Views {

PopUpTextView::PopUpTextView(QWidget* parent) : QPlainTextEdit(parent) {
    document()->setDocumentMargin(Settings::TextViewInset);
    SetBorderColor(QColor(QString::fromUtf8(Settings::TextViewBorderColor)));
}

QColor PopUpTextView::TextColor() const { return palette().color(QPalette::Text); }

void PopUpTextView::SetTextColor(QColor color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Text, color);
    setPalette(colours);
}

void PopUpTextView::SetBorderColor(QColor color) {
    setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; background: white; }").arg(color.name()));
}

void PopUpTextView::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit EditingBegan(this);
}

void PopUpTextView::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    emit EditingEnded(this);
}

// With no callback set, everything is allowed. With 10 characters in the view, 3 of them selected
// and 5 coming in, the callback can work out a result of 12.
bool PopUpTextView::Allows(const QString& newText) const {
    if (!ShouldChangeText) return true;
    return ShouldChangeText(toPlainText().size(), textCursor().selectedText().size(), newText);
}

void PopUpTextView::keyPressEvent(QKeyEvent* event) {
    QString typed = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) typed = QStringLiteral("\n");
    // Only keys that insert text are asked about; deleting and moving always pass.
    const bool inserts = !typed.isEmpty() && (typed == QStringLiteral("\n") || typed.at(0).isPrint());
    // The paste shortcut passes here because the key event does not carry the pasted text;
    // insertFromMimeData asks about it instead.
    if (inserts && !event->matches(QKeySequence::Paste) && !Allows(typed)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void PopUpTextView::insertFromMimeData(const QMimeData* source) {
    if (source && source->hasText() && !Allows(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace Jobvane::iOS::Views

#pragma once
#include <QPlainTextEdit>

class QMimeData;

namespace Jobvane::iOS::Views {

// The note box of the notes and edit-note screens: a bordered text view with room around the
// text, and an optional length rule for what the user types or pastes (texts the screen sets are
// taken as they are).
//
// The rule refuses a change whole when it would leave the box at MaxLength UTF-16 units or more
// AND make the text longer. So a box never grows to the limit, yet a longer note loaded from the
// back-end can still be shortened, a character at a time.
class NoteTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit NoteTextView(QWidget* parent = nullptr);

    // 0: no rule.
    int MaxLength() const { return MaxLength_; }
    void SetMaxLength(int length) { MaxLength_ = length; }

    // Whether replacing `replaced` units of the current text by `inserted` units passes the rule.
    bool Accepts(qsizetype replaced, qsizetype inserted) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    qsizetype SelectedLength() const;
    int MaxLength_ = 0;
};

} // namespace Jobvane::iOS::Views

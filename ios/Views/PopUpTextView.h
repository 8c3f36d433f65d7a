#pragma once
#include <QColor>
#include <QPlainTextEdit>

#include <functional>

namespace Jobvane::iOS::Views {

// A multi-line text view for the pop-ups that show their placeholder as the text itself: it
// reports when editing begins and ends (focus in and out), and asks before every typed or pasted
// change whether it may happen, so a length limit refuses a change whole instead of cutting it.
class PopUpTextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PopUpTextView(QWidget* parent = nullptr);

    // Asked with the text's current length in UTF-16 units, the length of the part the change
    // replaces and the text that would replace it; false refuses the change.
    std::function<bool(qsizetype currentLength, qsizetype replacedLength, const QString& newText)> ShouldChangeText;

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    QColor TextColor() const;
    void SetTextColor(QColor color);
    void SetBorderColor(QColor color);

signals:
    void EditingBegan(QObject* textView);
    void EditingEnded(QObject* textView);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool Allows(const QString& newText) const;
};

} // namespace Jobvane::iOS::Views

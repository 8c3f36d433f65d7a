#pragma once
#include <QLabel>

namespace Jobvane::iOS::Views {

// Plain text that, when it needs more room than it has, ends in an ellipsis instead of being cut
// mid-letter at the edge: an e-mail address has no break to wrap at. One line unless more are
// allowed; over several lines the text breaks between words, and only the last line is elided.
// The text itself stays whole (text(), copying), and a text shown cut shows whole in its tooltip
// (unless the owner set a tooltip of its own).
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void SetMaximumLines(int lines);
    int MaximumLines() const { return MaximumLines_; }

    // What is painted at the current size, lines separated by "\n".
    QString ShownText() const;
    bool IsElided() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int MaximumLines_ = 1;
};

} // namespace Jobvane::iOS::Views

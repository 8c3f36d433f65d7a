#pragma once
#include <QLabel>
#include <QStringList>

namespace Jobvane::iOS::Views {

// Plain text that, when it needs more room than it has, ends in an ellipsis instead of being cut
// mid-letter at the edge: an e-mail address has no break to wrap at. One line unless more are
// allowed; over several lines the text breaks between words, only the last line is elided, and the
// label is as tall as the lines it shows. The text itself stays whole (text(), copying), and a text
// shown cut shows whole in its tooltip (unless the owner set a tooltip of its own). Measuring and
// painting read only as much of the text as the lines can show, so a text of many kilobytes costs
// what a screenful of it does.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    void SetMaximumLines(int lines);
    int MaximumLines() const { return MaximumLines_; }

    // What is painted at the current size, lines separated by "\n".
    QString ShownText() const;
    bool IsElided() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Shown {
        QStringList Lines;
        bool Elided = false;
    };
    // The lines the text takes at a width of the contents.
    Shown LinesAt(int width) const;
    // The contents margins around the text, across and down.
    QSize Around() const;
    // The height the lines take as painted, margins included.
    int LinesHeight(const QStringList& lines) const;
    // The text's first line, as far as any window could show it.
    QString FirstLineStart() const;

    int MaximumLines_ = 1;
};

} // namespace Jobvane::iOS::Views

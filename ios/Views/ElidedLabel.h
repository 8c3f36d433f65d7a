#pragma once
#include <QLabel>

namespace Jobvane::iOS::Views {

// One line of plain text that, when wider than its room, ends in an ellipsis instead of being cut
// mid-letter at the edge: an e-mail address has no break to wrap at. The text itself stays whole
// (text(), copying, a tooltip).
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    // What is painted at the current width.
    QString ShownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Jobvane::iOS::Views

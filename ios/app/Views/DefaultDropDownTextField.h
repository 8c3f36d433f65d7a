#pragma once
#include <QColor>
#include <QLineEdit>
#include <QRect>

namespace Jobvane::iOS::Views {

// A plain text field that serves as a drop-down picker: no caret, no edit menu, and its text never
// runs into the rightmost 30 points, where its arrow is.
class DefaultDropDownTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit DefaultDropDownTextField(QWidget* parent = nullptr);

    bool CanPerformAction(const QString& action) const;
    int AutocorrectionType() const;
    void SetAutocorrectionType(int type);
    QColor TintColor() const;

    QRect TextRectForBounds(const QRect& bounds) const;
    QRect EditingRectForBounds(const QRect& bounds) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyTextRect();
};

} // namespace Jobvane::iOS::Views

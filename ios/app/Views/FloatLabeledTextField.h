#pragma once
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QVariantAnimation>

namespace Jobvane::iOS::Views {

// A text field whose placeholder floats up as a small title once text is entered. The title fades
// in (or out) over 0.3 seconds while the field has the focus, and changes at once otherwise.
class FloatLabeledTextField : public QLineEdit {
    Q_OBJECT
public:
    explicit FloatLabeledTextField(QWidget* parent = nullptr);
    ~FloatLabeledTextField() override;

    QLabel* FloatingLabel() const { return FloatingLabel_; }
    QColor FloatingLabelTextColor() const { return FloatingLabelTextColor_; }
    void SetFloatingLabelTextColor(QColor color);
    QColor FloatingLabelActiveTextColor() const { return FloatingLabelActiveTextColor_; }
    void SetFloatingLabelActiveTextColor(QColor color);
    QFont FloatingLabelFont() const;
    void SetFloatingLabelFont(const QFont& font);

    // The placeholder is also the floating title's text.
    QString Placeholder() const { return placeholderText(); }
    void SetPlaceholder(const QString& placeholder);

    // Where the text sits inside the given bounds: below the title's line.
    virtual QRect TextRectForBounds(const QRect& bounds) const;
    virtual QRect EditingRectForBounds(const QRect& bounds) const;
    QRect ClearButtonRectForBounds(const QRect& bounds) const;

    // The title's alpha as the field last set it (the end value of a running fade), and whether a
    // fade runs.
    double FloatingLabelAlpha() const { return LabelAlpha_; }
    bool IsFloatingLabelAnimating() const;

    // Places the title for the current text and focus; runs on every change of either.
    void LayoutSubviews();

protected:
    // The platform's own rectangle for the bounds (the whole field, as a borderless field has it).
    static QRect PlatformTextRect(const QRect& bounds) { return bounds; }
    // Applies the text rectangle of the current state as the line edit's text margins.
    void ApplyTextRect();

    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetUp();
    double LineHeight() const;
    void ShowLabel(double alpha, double y);

    QPointer<QLabel> FloatingLabel_;
    QColor FloatingLabelTextColor_;
    QColor FloatingLabelActiveTextColor_;
    QPointer<QVariantAnimation> Animation_;
    double LabelAlpha_ = 0;
    double LabelY_ = 0;
    double ShownAlpha_ = 0;
};

} // namespace Jobvane::iOS::Views

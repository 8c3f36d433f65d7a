#pragma once
// A multi-line text input whose owner sizes it to its text: ContentHeight is the height the whole
// text needs at the view's current width, and ContentHeightChanged follows every change of it.
#include <QPlainTextEdit>

namespace Jobvane::Platform {

class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    QColor TextColor() const;
    void SetTextColor(QColor color);

    // Points the text needs at the current width, margins included.
    double ContentHeight() const;

signals:
    void ContentHeightChanged(double height);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    double LastHeight_ = -1;
    void ReportHeight();
};

} // namespace Jobvane::Platform

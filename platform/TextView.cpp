/*
 * Keeps an owner informed of the height the text needs, as the view shows no scroll bars: edits
 * and resizes both end in ReportHeight, which measures a throwaway copy of the text and signals
 * only a changed result.
 */
#include "platform/TextView.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

#include <cmath>

namespace Jobvane::Platform {

TextView::TextView(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &TextView::ReportHeight);
}

QColor TextView::TextColor() const { return palette().color(QPalette::Text); }

void TextView::SetTextColor(QColor color) {
    QPalette look = palette();
    look.setColor(QPalette::Text, color);
    setPalette(look);
}

double TextView::ContentHeight() const {
    // A plain-text layout counts lines; measure the text as a rich document of the same width
    // to get points.
    QTextDocument measure;
    measure.setDefaultFont(font());
    measure.setDocumentMargin(document()->documentMargin());
    measure.setPlainText(toPlainText());
    // A viewport without width yet falls back to the widget's own width.
    const double textWidth = viewport()->width() > 0 ? viewport()->width() : QWidget::width();
    measure.setTextWidth(textWidth);
    const QMargins margins = contentsMargins();
    // Rounds up so a fractional last line still fits: 40.2 with margins of 2 and 2 gives 45.
    return std::ceil(measure.size().height()) + margins.top() + margins.bottom();
}

void TextView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    ReportHeight();
}

void TextView::ReportHeight() {
    const double height = ContentHeight();
    if (height == LastHeight_) return;
    // Stored before the signal, so a slot that resizes the view re-enters here and stops once the
    // height is unchanged.
    LastHeight_ = height;
    emit ContentHeightChanged(height);
}

} // namespace Jobvane::Platform

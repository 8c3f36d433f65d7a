#include "ios/Views/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace Jobvane::iOS::Views {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void ElidedLabel::SetMaximumLines(int lines) {
    MaximumLines_ = std::max(1, lines);
    updateGeometry();
    update();
}

QString ElidedLabel::ShownText() const {
    const int width = contentsRect().width();
    const QFontMetrics metrics = fontMetrics();
    const QString whole = text();
    if (MaximumLines_ == 1) return metrics.elidedText(whole, Qt::ElideRight, width);
    // Lines broken between words; what does not fit on the lines before the last goes on the
    // last, elided there. A word wider than a line is elided on its own line.
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == MaximumLines_ - 1) {
            lines.append(metrics.elidedText(whole.mid(line.textStart()).simplified(), Qt::ElideRight, width));
            break;
        }
        lines.append(
            metrics.elidedText(whole.mid(line.textStart(), line.textLength()).trimmed(), Qt::ElideRight, width));
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

bool ElidedLabel::IsElided() const { return ShownText().contains(QChar(0x2026)) && !text().contains(QChar(0x2026)); }

QSize ElidedLabel::minimumSizeHint() const {
    // Any width will do: the text gives way, never the screen.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("\u2026")), QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (IsElided())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

} // namespace Jobvane::iOS::Views

#include "ios/Views/ElidedLabel.h"

#include "ios/app/UiSettings.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace Jobvane::iOS::Views {

namespace {
const QChar Ellipsis(0x2026);

// The start of the text that the given lines of the given width can show at most: no character
// is drawn narrower than a pixel, so none past it ever shows, and no line of a window holds more
// characters than a label asks to be wide. Never ends inside a surrogate pair.
QString ShowablePart(const QString& text, int lines, int width, bool* cut) {
    const int perLine = std::clamp(width, 0, Settings::ElidedLabelHintLength) + 1;
    const qsizetype limit = qsizetype(lines) * perLine + 1;
    *cut = text.size() > limit;
    if (!*cut) return text;
    QString part = text.left(limit);
    if (part.back().isHighSurrogate()) part.chop(1);
    return part;
}
} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void ElidedLabel::SetMaximumLines(int lines) {
    MaximumLines_ = std::max(1, lines);
    // Over several lines the height follows the width: the label's own flag for that, which its
    // every new text sets again from this.
    setWordWrap(MaximumLines_ > 1);
    updateGeometry();
    update();
}

ElidedLabel::Shown ElidedLabel::LinesAt(int width) const {
    const QFontMetrics metrics = fontMetrics();
    bool cut = false;
    const QString whole = ShowablePart(text(), MaximumLines_, width, &cut);
    Shown shown;
    // A line ends in the ellipsis where it is too long, and also where text that does not show
    // follows it.
    const auto elide = [&](const QString& line, bool more) {
        QString result = metrics.elidedText(line, Qt::ElideRight, width);
        if (more && !result.endsWith(Ellipsis)) {
            while (!result.isEmpty() && metrics.horizontalAdvance(result + Ellipsis) > width)
                result.chop(1);
            result += Ellipsis;
        }
        shown.Elided = shown.Elided || result != line;
        return result;
    };
    if (MaximumLines_ == 1) {
        shown.Lines.append(elide(whole, cut));
        return shown;
    }
    // Lines broken between words; what does not fit on the lines before the last goes on the
    // last, elided there. A word wider than a line is elided on its own line.
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (shown.Lines.size() == MaximumLines_ - 1) {
            shown.Lines.append(elide(whole.mid(line.textStart()).simplified(), cut));
            cut = false;
            break;
        }
        shown.Lines.append(elide(whole.mid(line.textStart(), line.textLength()).trimmed(), false));
    }
    layout.endLayout();
    if (shown.Lines.isEmpty()) shown.Lines.append(QString());
    if (cut) shown.Lines.last() = elide(shown.Lines.last(), true);
    return shown;
}

QString ElidedLabel::ShownText() const { return LinesAt(contentsRect().width()).Lines.join(QLatin1Char('\n')); }

bool ElidedLabel::IsElided() const { return LinesAt(contentsRect().width()).Elided; }

QSize ElidedLabel::Around() const {
    const QMargins frame = contentsMargins();
    return QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
}

int ElidedLabel::LinesHeight(const QStringList& lines) const {
    // As the painting lays the lines out, which spaces them wider than the font's line spacing.
    QString shown = lines.join(QLatin1Char('\n'));
    if (shown.isEmpty()) shown = QStringLiteral(" ");
    const QRect room(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::AlignTop, shown).height() + Around().height();
}

QString ElidedLabel::FirstLineStart() const {
    return text().left(Settings::ElidedLabelHintLength).section(QLatin1Char('\n'), 0, 0);
}

QSize ElidedLabel::sizeHint() const {
    // As wide as the text on one line, as far as any window could show it, and so one line high.
    const QString start = FirstLineStart();
    return QSize(fontMetrics().horizontalAdvance(start) + Around().width(), LinesHeight({start}));
}

QSize ElidedLabel::minimumSizeHint() const {
    // Any width will do: the text gives way, never the screen.
    return QSize(fontMetrics().horizontalAdvance(Ellipsis) + Around().width(), LinesHeight({FirstLineStart()}));
}

int ElidedLabel::heightForWidth(int width) const {
    if (MaximumLines_ == 1) return LinesHeight({FirstLineStart()});
    return LinesHeight(LinesAt(std::max(0, width - Around().width())).Lines);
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

/*
 * Converts fixed texts, arguments, numbers and flags into the text pieces that the services join
 * into a path.
 */
#include "core/services/ServicePath.h"

#include <QUrl>

namespace Jobvane::Core {

QString ServicePath::Fixed(const char* text) { return QString::fromUtf8(text); }

// Percent-encoding yields pure ASCII, so Latin-1 loses nothing: "a/b" becomes "a%2Fb". Dots stay
// unescaped, hence IsSegment.
QString ServicePath::Segment(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

bool ServicePath::IsSegment(const QString& text) {
    return !text.isEmpty() && text != QLatin1String(".") && text != QLatin1String("..");
}

QString ServicePath::Number(qint32 value) { return QString::number(value); }

QString ServicePath::Flag(bool value) { return Fixed(value ? Settings::FlagTrueText : Settings::FlagFalseText); }

} // namespace Jobvane::Core

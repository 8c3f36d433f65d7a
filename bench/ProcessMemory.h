#pragma once
// What the memory lines of the benchmarks read: the heap in use, and the process's peak resident
// size since the last reset (Linux: VmHWM, reset through clear_refs); and the lines themselves.
#include "bench/SideBySide.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <malloc.h>

#include <cstddef>
#include <map>
#include <string>

namespace Jobvane::Bench {

inline size_t HeapInUse() { return mallinfo2().uordblks; }

inline void ResetPeakRss() {
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly)) file.write("5");
}

// In kilobytes; 0 where the system does not tell.
inline double ReadPeakRss() {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// A ratio line of the kilobytes measured with `many` rows over those with `few` (0 when either is
// missing), its baseline naming both: "WHAT of 25 rows (X KB; 1000 rows: Y KB)".
inline RatioLine MemoryLine(const std::map<int, double>& kilobytes, int few, int many, const char* what, double goal) {
    const double small = kilobytes.count(few) ? kilobytes.at(few) : 0;
    const double large = kilobytes.count(many) ? kilobytes.at(many) : 0;
    const std::string baseline = QStringLiteral("%1 of %2 rows (%3 KB; %4 rows: %5 KB)")
                                     .arg(QLatin1String(what))
                                     .arg(few)
                                     .arg(small, 0, 'f', 0)
                                     .arg(many)
                                     .arg(large, 0, 'f', 0)
                                     .toStdString();
    return RatioLine{small > 0 && large > 0 ? large / small : 0.0, baseline, goal};
}

} // namespace Jobvane::Bench

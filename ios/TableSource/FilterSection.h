#pragma once
#include "core/models/FilterOption.h"

#include <QList>
#include <QString>

#include <optional>

namespace Jobvane::iOS::TableSource {

// One option group of the list filter: its header text, its number (1 to 7 in display order) and
// its options, each with its tick.
struct FilterSection {
    QString Title;
    std::optional<qint32> Number;
    QList<Core::FilterOption> Options;
};

} // namespace Jobvane::iOS::TableSource

#pragma once
// One row of a drop-down field: the chosen thing's identifier as decimal text and the name shown.
#include <QString>

namespace Jobvane::iOS::Helpers {

struct PickerItem {
    QString Id = QStringLiteral("0");
    QString Name;
};

} // namespace Jobvane::iOS::Helpers

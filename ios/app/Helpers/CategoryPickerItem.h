#pragma once
// One row of the category drop-down: identifier as decimal text, name, and whether the row shows
// the type caption.
#include <QString>

namespace Jobvane::iOS::Helpers {

struct CategoryPickerItem {
    QString Id = QStringLiteral("0");
    QString Name;
    bool ShowTypeLabel = false;
};

} // namespace Jobvane::iOS::Helpers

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

// Only texts and a flag, so a list of thousands of rows grows and takes its placeholder row in front by
// moving its rows' bytes, not by copying each row.
Q_DECLARE_TYPEINFO(Jobvane::iOS::Helpers::CategoryPickerItem, Q_RELOCATABLE_TYPE);

#pragma once
// One row of a drop-down field: the chosen thing's identifier as decimal text and the name shown.
#include <QString>

namespace Jobvane::iOS::Helpers {

struct PickerItem {
    QString Id = QStringLiteral("0");
    QString Name;
};

} // namespace Jobvane::iOS::Helpers

// Only texts, so a list of thousands of rows grows and takes its placeholder row in front by
// moving its rows' bytes, not by copying each row.
Q_DECLARE_TYPEINFO(Jobvane::iOS::Helpers::PickerItem, Q_RELOCATABLE_TYPE);

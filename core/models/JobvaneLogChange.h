#pragma once
// One change inside a change-log record; ChangeText is an HTML fragment describing it.
#include "core/models/Json.h"

#include <QString>

namespace Jobvane::Core {

struct JobvaneLogChange {
    QString Field1;
    QString Field2;
    QString Field3;
    QString ChangeText;

    static auto JsonFields() {
        using R = JobvaneLogChange;
        return std::make_tuple(Json::Field("Field1", &R::Field1), Json::Field("Field2", &R::Field2),
                               Json::Field("Field3", &R::Field3), Json::Field("ChangeText", &R::ChangeText));
    }

    bool operator==(const JobvaneLogChange&) const = default;
};

} // namespace Jobvane::Core

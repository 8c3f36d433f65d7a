#pragma once
// The recipient the report-issue form proposes for a facility.
#include "core/models/Json.h"

#include <QString>

namespace Jobvane::Core {

struct DefaultRecipient {
    QString Email;
    QString Name;

    static auto JsonFields() {
        using R = DefaultRecipient;
        return std::make_tuple(Json::Field("Email", &R::Email), Json::Field("Name", &R::Name));
    }

    bool operator==(const DefaultRecipient&) const = default;
};

} // namespace Jobvane::Core

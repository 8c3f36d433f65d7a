/*
 * Pairs an e-mail address with a name, as a plain value that ReportIssueEmailRequest lists in its
 * Recipients.
 */
#pragma once
// One recipient of the report-issue e-mail.
#include "core/models/Json.h"

#include <QString>

namespace Jobvane::Core {

struct EmailRecipient {
    QString Email;
    QString Name;

    static auto JsonFields() {
        using R = EmailRecipient;
        return std::make_tuple(Json::Field("Email", &R::Email), Json::Field("Name", &R::Name));
    }

    bool operator==(const EmailRecipient&) const = default;
};

} // namespace Jobvane::Core

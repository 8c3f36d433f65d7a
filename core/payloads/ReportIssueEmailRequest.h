#pragma once
// The body of a report-issue e-mail about a work order. Recipients is a list of its own,
// empty (never null) when no recipient is chosen.
#include "core/models/Json.h"
#include "core/payloads/EmailRecipient.h"

#include <QList>
#include <QString>

namespace Jobvane::Core {

struct ReportIssueEmailRequest {
    QString JobvaneId;
    QList<EmailRecipient> Recipients;
    QString Subject;
    QString Description;

    static auto JsonFields() {
        using R = ReportIssueEmailRequest;
        return std::make_tuple(Json::Field("JobvaneId", &R::JobvaneId), Json::Field("Recipients", &R::Recipients),
                               Json::Field("Subject", &R::Subject), Json::Field("Description", &R::Description));
    }

    bool operator==(const ReportIssueEmailRequest&) const = default;
};

} // namespace Jobvane::Core

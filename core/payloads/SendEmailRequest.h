#pragma once
// The body of an e-mail to a person of the directory. Spare1 and Spare2 are never set.
#include "core/models/Json.h"

#include <QString>

namespace Jobvane::Core {

struct SendEmailRequest {
    QString Spare1;
    QString Spare2;
    QString To;
    QString Subject;
    QString Description;

    static auto JsonFields() {
        using R = SendEmailRequest;
        return std::make_tuple(Json::Field("Spare1", &R::Spare1), Json::Field("Spare2", &R::Spare2),
                               Json::Field("To", &R::To), Json::Field("Subject", &R::Subject),
                               Json::Field("Description", &R::Description));
    }

    bool operator==(const SendEmailRequest&) const = default;
};

} // namespace Jobvane::Core

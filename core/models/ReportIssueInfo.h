/*
 * A flat record read and written through its member table; its plain numbers need a real value
 * when the member is present, while the two optional ones also take null.
 */
#pragma once
// What the report-issue e-mail form needs of a work order: its facility.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct ReportIssueInfo {
    qint32 SpareNumber1 = 0;
    std::optional<qint32> SpareOptionalNumber;
    QString SpareText1;
    // A missing member leaves 0; null or 1.5 raises ReadError, while 12.0 counts as whole and
    // reads as 12.
    qint32 FacilityId = 0;
    QString SpareText2;
    qint32 SpareNumber2 = 0;
    QString SpareText3;
    QString SpareText4;
    qint32 SpareNumber3 = 0;
    qint32 SpareNumber4 = 0;
    // JSON null empties it and is written back as null; a whole 12 is read into a double and so
    // goes out as 12.0.
    std::optional<double> SpareAmount;

    static auto JsonFields() {
        using R = ReportIssueInfo;
        return std::make_tuple(
            Json::Field("SpareNumber1", &R::SpareNumber1), Json::Field("SpareOptionalNumber", &R::SpareOptionalNumber),
            Json::Field("SpareText1", &R::SpareText1), Json::Field("FacilityId", &R::FacilityId),
            Json::Field("SpareText2", &R::SpareText2), Json::Field("SpareNumber2", &R::SpareNumber2),
            Json::Field("SpareText3", &R::SpareText3), Json::Field("SpareText4", &R::SpareText4),
            Json::Field("SpareNumber3", &R::SpareNumber3), Json::Field("SpareNumber4", &R::SpareNumber4),
            Json::Field("SpareAmount", &R::SpareAmount));
    }

    bool operator==(const ReportIssueInfo&) const = default;
};

} // namespace Jobvane::Core

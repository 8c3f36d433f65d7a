/*
 * Holds the flat values of one row, with names in place of the identifiers behind them, so a row
 * can be shown without further lookups. JsonFields maps every member to a key of the same name.
 */
#pragma once
// One row of the work-order lists.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct JobvaneListItem {
    qint32 Id = 0;
    QString UnitName;
    QString FacilityName;
    QString SpareText1;
    QString Title;
    QString Description;
    QString CreatedBy;
    QDateTime CreatedOn;
    qint32 Status = 0;
    qint32 Priority = 0;
    QString SpareText2;
    QString AssigneeName;
    QString SpareText3;
    // No value is distinct from an invalid date-time; test it before use.
    std::optional<QDateTime> ClosedOn;

    static auto JsonFields() {
        using R = JobvaneListItem;
        return std::make_tuple(Json::Field("Id", &R::Id), Json::Field("UnitName", &R::UnitName),
                               Json::Field("FacilityName", &R::FacilityName), Json::Field("SpareText1", &R::SpareText1),
                               Json::Field("Title", &R::Title), Json::Field("Description", &R::Description),
                               Json::Field("CreatedBy", &R::CreatedBy), Json::Field("CreatedOn", &R::CreatedOn),
                               Json::Field("Status", &R::Status), Json::Field("Priority", &R::Priority),
                               Json::Field("SpareText2", &R::SpareText2), Json::Field("AssigneeName", &R::AssigneeName),
                               Json::Field("SpareText3", &R::SpareText3), Json::Field("ClosedOn", &R::ClosedOn));
    }

    // Covers every member, the spare ones included, so two rows with the same Id are unequal as
    // soon as one shown or spare value differs.
    bool operator==(const JobvaneListItem&) const = default;
};

} // namespace Jobvane::Core

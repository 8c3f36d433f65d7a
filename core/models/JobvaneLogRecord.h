/*
 * Holds who made a change and when, together with the list of single changes.
 * JobvaneLogRow::FromRecords flattens these records into display rows, and JsonFields maps every
 * member to a key of the same name.
 */
#pragma once
// One record of a work order's change log.
#include "core/models/JobvaneLogChange.h"
#include "core/models/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct JobvaneLogRecord {
    std::optional<QDateTime> OptionalDate;
    QString ChangedBy;
    QDateTime CreatedOn;
    // Kept as the back-end sends it (a date-time or a whole number).
    Json::Value SpareValue;
    // May be empty; FromRecords then falls back to Description. With one change or more,
    // Description does not reach the rows.
    QList<JobvaneLogChange> Changes;
    QString Description;
    qint32 SpareNumber = 0;
    // Keeps "no number" apart from 0, which SpareNumber above cannot do.
    std::optional<qint32> SpareOptionalNumber;

    static auto JsonFields() {
        using R = JobvaneLogRecord;
        return std::make_tuple(Json::Field("OptionalDate", &R::OptionalDate), Json::Field("ChangedBy", &R::ChangedBy),
                               Json::Field("CreatedOn", &R::CreatedOn), Json::Field("SpareValue", &R::SpareValue),
                               Json::Field("Changes", &R::Changes), Json::Field("Description", &R::Description),
                               Json::Field("SpareNumber", &R::SpareNumber),
                               Json::Field("SpareOptionalNumber", &R::SpareOptionalNumber));
    }

    bool operator==(const JobvaneLogRecord&) const = default;
};

} // namespace Jobvane::Core

#pragma once
// One display row of the change-log screen, built on the device and never sent.
#include "core/models/JobvaneLogRecord.h"
#include "core/models/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Jobvane::Core {

struct JobvaneLogRow {
    QString Spare1;
    QString Spare2;
    QString Spare3;
    QString ChangedBy;
    // An HTML fragment.
    QString Text;
    std::optional<QDateTime> OptionalDate;
    QDateTime CreatedOn;
    Json::Value SpareValue;

    // The rows of a change log, record by record in order: one row per change (its ChangeText), or
    // one row with the record's Description when the record has no changes. Each row carries its
    // record's ChangedBy, OptionalDate, CreatedOn and SpareValue. The log screen sorts them itself.
    static QList<JobvaneLogRow> FromRecords(const QList<JobvaneLogRecord>& records);

    static auto JsonFields() {
        using R = JobvaneLogRow;
        return std::make_tuple(Json::Field("Spare1", &R::Spare1), Json::Field("Spare2", &R::Spare2),
                               Json::Field("Spare3", &R::Spare3), Json::Field("ChangedBy", &R::ChangedBy),
                               Json::Field("Text", &R::Text), Json::Field("OptionalDate", &R::OptionalDate),
                               Json::Field("CreatedOn", &R::CreatedOn), Json::Field("SpareValue", &R::SpareValue));
    }

    bool operator==(const JobvaneLogRow&) const = default;
};

} // namespace Jobvane::Core

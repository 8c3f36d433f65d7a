/*
 * Flattens change-log records into rows, copying the shared values of a record into each of its
 * rows.
 */
#include "core/models/JobvaneLogRow.h"

namespace Jobvane::Core {

QList<JobvaneLogRow> JobvaneLogRow::FromRecords(const QList<JobvaneLogRecord>& records) {
    QList<JobvaneLogRow> rows;
    // Spare1, Spare2 and Spare3 are not set and stay null.
    const auto rowOf = [](const JobvaneLogRecord& record, const QString& text) {
        JobvaneLogRow row;
        row.ChangedBy = record.ChangedBy;
        row.Text = text;
        row.OptionalDate = record.OptionalDate;
        row.CreatedOn = record.CreatedOn;
        row.SpareValue = record.SpareValue;
        return row;
    };
    for (const auto& record : records) {
        // Records with 2, 0 and 1 changes give 2 + 1 + 1 = 4 rows.
        if (record.Changes.isEmpty()) {
            rows.push_back(rowOf(record, record.Description));
            continue;
        }
        for (const auto& change : record.Changes)
            rows.push_back(rowOf(record, change.ChangeText));
    }
    return rows;
}

} // namespace Jobvane::Core

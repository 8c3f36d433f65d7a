#pragma once
// One note of a work order as the notes list carries it.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>

#include <tuple>

namespace Jobvane::Core {

struct JobvaneNoteRow {
    qint32 Id = 0;
    QString Text;
    QString CreatedBy;
    QDateTime CreatedOn;
    QDateTime SpareDate;
    // Screen state: whether the row shows the whole of a long text. Never read from the answer, so
    // every loaded row starts cut.
    bool IsExpanded = false;

    static auto JsonFields() {
        return std::make_tuple(Json::Field("Id", &JobvaneNoteRow::Id), Json::Field("Text", &JobvaneNoteRow::Text),
                               Json::Field("CreatedBy", &JobvaneNoteRow::CreatedBy),
                               Json::Field("CreatedOn", &JobvaneNoteRow::CreatedOn),
                               Json::Field("SpareDate", &JobvaneNoteRow::SpareDate));
    }

    bool operator==(const JobvaneNoteRow&) const = default;
};

} // namespace Jobvane::Core

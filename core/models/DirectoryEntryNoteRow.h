#pragma once
// One note of a directory entry as the notes list carries it. Its members share their names with
// JobvaneNoteRow, so the notes screen reads either kind of row the same way.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>

#include <tuple>

namespace Jobvane::Core {

struct DirectoryEntryNoteRow {
    qint32 Id = 0;
    QString Text;
    QString CreatedBy;
    QDateTime CreatedOn;
    QDateTime SpareDate;
    qint32 SpareNumber = 0;

    static auto JsonFields() {
        return std::make_tuple(Json::Field("Id", &DirectoryEntryNoteRow::Id),
                               Json::Field("Text", &DirectoryEntryNoteRow::Text),
                               Json::Field("CreatedBy", &DirectoryEntryNoteRow::CreatedBy),
                               Json::Field("CreatedOn", &DirectoryEntryNoteRow::CreatedOn),
                               Json::Field("SpareDate", &DirectoryEntryNoteRow::SpareDate),
                               Json::Field("SpareNumber", &DirectoryEntryNoteRow::SpareNumber));
    }

    bool operator==(const DirectoryEntryNoteRow&) const = default;
};

} // namespace Jobvane::Core

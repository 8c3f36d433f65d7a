/*
 * Plain data whose JSON form comes wholly from its member table, which the record codec walks for
 * both reading and writing.
 */
#pragma once
// The newest note of a work order, as the work-order detail carries it.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct NoteSummary {
    qint32 SpareNumber = 0;
    QString Text;
    QDateTime CreatedOn;
    // Takes JSON of whatever kind without a type check; when the member is missing it stays null
    // and is written back as null.
    Json::Value SpareValue;
    QString SpareText;
    qint32 SpareLast = 0;

    static auto JsonFields() {
        using R = NoteSummary;
        return std::make_tuple(Json::Field("SpareNumber", &R::SpareNumber), Json::Field("Text", &R::Text),
                               Json::Field("CreatedOn", &R::CreatedOn), Json::Field("SpareValue", &R::SpareValue),
                               Json::Field("SpareText", &R::SpareText), Json::Field("SpareLast", &R::SpareLast));
    }

    bool operator==(const NoteSummary&) const = default;
};

} // namespace Jobvane::Core

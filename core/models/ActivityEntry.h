/*
 * Carries an activity record between the back-end's JSON and the app. JsonFields pairs each JSON
 * name with the member that holds its value, so the struct itself has no parsing code. A new
 * member takes part in the comparison at once, but is tied to the JSON only after it is added to
 * that table.
 */
#pragma once
// One entry of the activity feed.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct ActivityEntry {
    QString SpareText1;
    QString SpareText2;
    qint32 SpareNumber1 = 0;
    QString Action;
    QString JobvaneId;
    QString UserName;
    QString UserId;
    QString Title;
    QString Context;
    QDateTime CreatedOn;
    QString SpareText3;
    QString SpareText4;
    QString ActivityKind;
    // The back-end sends the two value identifiers as a number or a text; both read as text.
    QString OldValueId;
    QString OldValue;
    QString NewValueId;
    QString NewValue;
    qint32 SpareNumber2 = 0;
    QString EntityType;
    Json::Value SpareValue;

    static auto JsonFields() {
        using R = ActivityEntry;
        // Both value identifiers name TextOrNumber explicitly, as their QString type alone does
        // not tell that a number may arrive.
        return std::make_tuple(
            Json::Field("SpareText1", &R::SpareText1), Json::Field("SpareText2", &R::SpareText2),
            Json::Field("SpareNumber1", &R::SpareNumber1), Json::Field("Action", &R::Action),
            Json::Field("JobvaneId", &R::JobvaneId), Json::Field("UserName", &R::UserName),
            Json::Field("UserId", &R::UserId), Json::Field("Title", &R::Title), Json::Field("Context", &R::Context),
            Json::Field("CreatedOn", &R::CreatedOn), Json::Field("SpareText3", &R::SpareText3),
            Json::Field("SpareText4", &R::SpareText4), Json::Field("ActivityKind", &R::ActivityKind),
            Json::FieldAs<Json::TextOrNumber>("OldValueId", &R::OldValueId), Json::Field("OldValue", &R::OldValue),
            Json::FieldAs<Json::TextOrNumber>("NewValueId", &R::NewValueId), Json::Field("NewValue", &R::NewValue),
            Json::Field("SpareNumber2", &R::SpareNumber2), Json::Field("EntityType", &R::EntityType),
            Json::Field("SpareValue", &R::SpareValue));
    }

    // Qt compares dates by instant and treats null and empty texts as equal, so entries that
    // compare equal can still differ in those details.
    bool operator==(const ActivityEntry&) const = default;
};

} // namespace Jobvane::Core

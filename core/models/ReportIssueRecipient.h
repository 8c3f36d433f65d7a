/*
 * Keeps one recipient as independent plain values, with a single member table driving both
 * directions of the JSON; no name is derived from another.
 */
#pragma once
// A user who can receive the report-issue e-mail. It reads the same answer as AssigneeItem, so
// FirstName and LastName share their names.
#include "core/models/Json.h"

#include <QString>
#include <QtGlobal>

namespace Jobvane::Core {

struct ReportIssueRecipient {
    qint32 SpareNumber1 = 0;
    QString SpareText;
    QString Name;
    QString FirstName;
    QString Email;
    QString LastName;
    QString SpareText2;
    // The codec assigns the parsed value, so the copy lives in the record's own storage and
    // outlasts the scratch arena that FromJsonText parses into.
    Json::Value SpareValue;
    qint32 SpareNumber2 = 0;
    qint32 SpareNumber3 = 0;
    QString SpareText3;
    QString SpareText4;
    QString SpareText5;

    static auto JsonFields() {
        using R = ReportIssueRecipient;
        return std::make_tuple(Json::Field("SpareNumber1", &R::SpareNumber1), Json::Field("SpareText", &R::SpareText),
                               Json::Field("Name", &R::Name), Json::Field("FirstName", &R::FirstName),
                               Json::Field("Email", &R::Email), Json::Field("LastName", &R::LastName),
                               Json::Field("SpareText2", &R::SpareText2), Json::Field("SpareValue", &R::SpareValue),
                               Json::Field("SpareNumber2", &R::SpareNumber2),
                               Json::Field("SpareNumber3", &R::SpareNumber3), Json::Field("SpareText3", &R::SpareText3),
                               Json::Field("SpareText4", &R::SpareText4), Json::Field("SpareText5", &R::SpareText5));
    }

    // Qt compares a null and an empty QString as equal, so two equal records can still write
    // different JSON, null against "".
    bool operator==(const ReportIssueRecipient&) const = default;
};

} // namespace Jobvane::Core

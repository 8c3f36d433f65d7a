/*
 * Gathers a work order's own values with its nested parts: watcher identifiers, photos, the latest
 * note, the latest log record and the recurrence. It holds data only; JsonFields ties every member
 * to a JSON key of the same name, and photos and log records bring such tables of their own.
 * Optional members keep "no value" apart from zero, false or a real date, so code that reads them
 * has to test for a value first.
 */
#pragma once
// One work order as the detail screen shows it and the edit form starts from it.
#include "core/models/JobvaneLogRecord.h"
#include "core/models/JobvanePhoto.h"
#include "core/models/Json.h"
#include "core/models/NoteSummary.h"
#include "core/models/RecurrenceSettings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct JobvaneDetail {
    qint32 Id = 0;
    // May be absent, unlike FacilityId below, so a work order without a unit is not confused with
    // unit 0.
    std::optional<qint32> UnitId;
    QString UnitName;
    qint32 FacilityId = 0;
    QString FacilityName;
    QString SpareText1;
    QString Title;
    QString Description;
    QString CreatedBy;
    // Default-constructed it is invalid, not empty; WriteDateTime in Json.cpp spells an invalid
    // date-time as 0001-01-01T00:00:00.
    QDateTime CreatedOn;
    QString FollowUpAssigneeId;
    QString FollowUpAssigneeName;
    QString FollowUpInstruction;
    // Three states for this and the next three switches: no value, false and true. Testing the
    // optional itself only tells whether a value is there, not whether the switch is on.
    std::optional<bool> ReadReceiptSendEmail;
    std::optional<bool> ReadReceiptSendInApp;
    std::optional<bool> WatchersSendEmail;
    std::optional<bool> WatchersSendInApp;
    qint32 Status = 0;
    qint32 Priority = 0;
    std::optional<qint32> CategoryId;
    QString CategoryName;
    QString AssigneeId;
    QString AssigneeName;
    // Locks the recurrence, category and facility fields of the edit form.
    bool IsSetupLocked = false;
    QString CreatedById;
    std::optional<QDateTime> DueDate;
    qint32 SpareNumber = 0;
    QList<QString> WatcherIds;
    QList<JobvanePhoto> Photos;
    // No value when the work order has no note.
    std::optional<NoteSummary> LatestNote;
    // No value when the work order has no change-log record.
    std::optional<JobvaneLogRecord> LatestLogRecord;
    bool IsRecurring = false;
    // Described only when IsRecurring is true.
    std::optional<RecurrenceSettings> Recurrence;
    bool HasLocationLink = false;
    QString LocationLink;

    // The keys are text and the members are pointers, so renaming a member leaves its JSON key as
    // it was unless the text is changed too.
    static auto JsonFields() {
        using R = JobvaneDetail;
        return std::make_tuple(
            Json::Field("Id", &R::Id), Json::Field("UnitId", &R::UnitId), Json::Field("UnitName", &R::UnitName),
            Json::Field("FacilityId", &R::FacilityId), Json::Field("FacilityName", &R::FacilityName),
            Json::Field("SpareText1", &R::SpareText1), Json::Field("Title", &R::Title),
            Json::Field("Description", &R::Description), Json::Field("CreatedBy", &R::CreatedBy),
            Json::Field("CreatedOn", &R::CreatedOn), Json::Field("FollowUpAssigneeId", &R::FollowUpAssigneeId),
            Json::Field("FollowUpAssigneeName", &R::FollowUpAssigneeName),
            Json::Field("FollowUpInstruction", &R::FollowUpInstruction),
            Json::Field("ReadReceiptSendEmail", &R::ReadReceiptSendEmail),
            Json::Field("ReadReceiptSendInApp", &R::ReadReceiptSendInApp),
            Json::Field("WatchersSendEmail", &R::WatchersSendEmail),
            Json::Field("WatchersSendInApp", &R::WatchersSendInApp), Json::Field("Status", &R::Status),
            Json::Field("Priority", &R::Priority), Json::Field("CategoryId", &R::CategoryId),
            Json::Field("CategoryName", &R::CategoryName), Json::Field("AssigneeId", &R::AssigneeId),
            Json::Field("AssigneeName", &R::AssigneeName), Json::Field("IsSetupLocked", &R::IsSetupLocked),
            Json::Field("CreatedById", &R::CreatedById), Json::Field("DueDate", &R::DueDate),
            Json::Field("SpareNumber", &R::SpareNumber), Json::Field("WatcherIds", &R::WatcherIds),
            Json::Field("Photos", &R::Photos), Json::Field("LatestNote", &R::LatestNote),
            Json::Field("LatestLogRecord", &R::LatestLogRecord), Json::Field("IsRecurring", &R::IsRecurring),
            Json::Field("Recurrence", &R::Recurrence), Json::Field("HasLocationLink", &R::HasLocationLink),
            Json::Field("LocationLink", &R::LocationLink));
    }

    // Compares member by member, lists in order. Qt counts a null QString equal to an empty one,
    // although Writer::String writes the first as null and the second as "", so equal values can
    // still differ as JSON.
    bool operator==(const JobvaneDetail&) const = default;
};

} // namespace Jobvane::Core

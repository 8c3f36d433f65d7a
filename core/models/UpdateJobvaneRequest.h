#pragma once
// The body of a work-order update.
#include "core/models/JobvaneDetail.h"
#include "core/models/Json.h"
#include "core/models/PhotoReference.h"
#include "core/models/RecurrenceChoice.h"
#include "core/models/RecurrenceSettings.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct UpdateJobvaneRequest {
    qint32 Id = 0;
    std::optional<qint32> UnitId;
    QString UnitName;
    qint32 FacilityId = 0;
    QString FacilityName;
    qint32 OrganizationId = 0;
    QString SpareText1;
    QString Title;
    QString Description;
    qint32 Priority = 0;
    qint32 Status = 0;
    QString AssigneeId;
    QString AssigneeName;
    std::optional<qint32> CategoryId;
    QString CategoryName;
    bool SpareFlag = false;
    QString SpareText2;
    std::optional<QDateTime> DueDate;
    bool ReadReceiptSendEmail = false;
    bool ReadReceiptSendInApp = false;
    bool WatchersSendEmail = false;
    bool WatchersSendInApp = false;
    QList<QString> WatcherIds;
    QList<PhotoReference> Photos;
    bool IsRecurring = false;
    std::optional<RecurrenceSettings> Recurrence;
    QString FollowUpAssigneeId;
    QString FollowUpInstruction;

    // The recurrence an update sends. Not recurring: none. Recurring with the pop-up never opened:
    // the loaded work order's own recurrence; otherwise a new one from the pop-up's values. When
    // the loaded work order already recurs, its recurrence's Id, SpareDate and IsLocked are kept;
    // a work order made recurring now sends Id 0, IsLocked false and the zero date-time as SpareDate.
    // A recurring work order loaded without its recurrence sends none unless the pop-up made one.
    // JobvaneId is the loaded work order's identifier in every case.
    static std::optional<RecurrenceSettings> BuildRecurrence(bool isRecurring, const JobvaneDetail& loaded,
                                                             const std::optional<RecurrenceChoice>& choice);

    static auto JsonFields() {
        using R = UpdateJobvaneRequest;
        return std::make_tuple(
            Json::Field("Id", &R::Id), Json::Field("UnitId", &R::UnitId), Json::Field("UnitName", &R::UnitName),
            Json::Field("FacilityId", &R::FacilityId), Json::Field("FacilityName", &R::FacilityName),
            Json::Field("OrganizationId", &R::OrganizationId), Json::Field("SpareText1", &R::SpareText1),
            Json::Field("Title", &R::Title), Json::Field("Description", &R::Description),
            Json::Field("Priority", &R::Priority), Json::Field("Status", &R::Status),
            Json::Field("AssigneeId", &R::AssigneeId), Json::Field("AssigneeName", &R::AssigneeName),
            Json::Field("CategoryId", &R::CategoryId), Json::Field("CategoryName", &R::CategoryName),
            Json::Field("SpareFlag", &R::SpareFlag), Json::Field("SpareText2", &R::SpareText2),
            Json::Field("DueDate", &R::DueDate), Json::Field("ReadReceiptSendEmail", &R::ReadReceiptSendEmail),
            Json::Field("ReadReceiptSendInApp", &R::ReadReceiptSendInApp),
            Json::Field("WatchersSendEmail", &R::WatchersSendEmail),
            Json::Field("WatchersSendInApp", &R::WatchersSendInApp), Json::Field("WatcherIds", &R::WatcherIds),
            Json::Field("Photos", &R::Photos), Json::Field("IsRecurring", &R::IsRecurring),
            Json::Field("Recurrence", &R::Recurrence), Json::Field("FollowUpAssigneeId", &R::FollowUpAssigneeId),
            Json::Field("FollowUpInstruction", &R::FollowUpInstruction));
    }

    bool operator==(const UpdateJobvaneRequest&) const = default;
};

} // namespace Jobvane::Core

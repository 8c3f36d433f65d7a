/*
 * Gathers what a create sends and lists in JsonFields the JSON name of each member. The struct
 * applies no rules of its own: whoever fills it keeps identifiers and names in step and decides
 * whether a recurrence goes along. Status starts at 0, so the value 1 has to be assigned before
 * sending. CreateRecurrenceSettings::FromChoice builds the recurrence from the user's choice.
 */
#pragma once
// The body of a work-order create.
#include "core/models/CreateRecurrenceSettings.h"
#include "core/models/Json.h"
#include "core/models/PhotoReference.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct CreateJobvaneRequest {
    // Empty when no unit is given; the facility identifier below has no such state and starts at
    // 0.
    std::optional<qint32> UnitId;
    QString UnitName;
    qint32 FacilityId = 0;
    QString FacilityName;
    qint32 OrganizationId = 0;
    QString SpareText1;
    QString Title;
    QString Description;
    qint32 Priority = 0;
    // A new work order is always sent with status 1.
    qint32 Status = 0;
    QString AssigneeId;
    QString AssigneeName;
    // The category identifier as decimal text (empty when it has none); null when no category is picked.
    QString CategoryId;
    QString CategoryName;
    bool SpareFlag = false;
    std::optional<QDateTime> DueDate;
    bool ReadReceiptSendEmail = false;
    bool ReadReceiptSendInApp = false;
    bool WatchersSendEmail = false;
    bool WatchersSendInApp = false;
    QList<QString> WatcherIds;
    QList<PhotoReference> Photos;
    // Nothing here ties this flag to Recurrence; code that sets one has to set the other to match.
    bool IsRecurring = false;
    std::optional<CreateRecurrenceSettings> Recurrence;
    QString FollowUpAssigneeId;
    QString FollowUpInstruction;
    // Filled only by the preview.
    QString FollowUpAssigneeName;

    static auto JsonFields() {
        using R = CreateJobvaneRequest;
        // The table covers every member, FollowUpAssigneeName included, although only the preview
        // fills that one.
        return std::make_tuple(
            Json::Field("UnitId", &R::UnitId), Json::Field("UnitName", &R::UnitName),
            Json::Field("FacilityId", &R::FacilityId), Json::Field("FacilityName", &R::FacilityName),
            Json::Field("OrganizationId", &R::OrganizationId), Json::Field("SpareText1", &R::SpareText1),
            Json::Field("Title", &R::Title), Json::Field("Description", &R::Description),
            Json::Field("Priority", &R::Priority), Json::Field("Status", &R::Status),
            Json::Field("AssigneeId", &R::AssigneeId), Json::Field("AssigneeName", &R::AssigneeName),
            Json::Field("CategoryId", &R::CategoryId), Json::Field("CategoryName", &R::CategoryName),
            Json::Field("SpareFlag", &R::SpareFlag), Json::Field("DueDate", &R::DueDate),
            Json::Field("ReadReceiptSendEmail", &R::ReadReceiptSendEmail),
            Json::Field("ReadReceiptSendInApp", &R::ReadReceiptSendInApp),
            Json::Field("WatchersSendEmail", &R::WatchersSendEmail),
            Json::Field("WatchersSendInApp", &R::WatchersSendInApp), Json::Field("WatcherIds", &R::WatcherIds),
            Json::Field("Photos", &R::Photos), Json::Field("IsRecurring", &R::IsRecurring),
            Json::Field("Recurrence", &R::Recurrence), Json::Field("FollowUpAssigneeId", &R::FollowUpAssigneeId),
            Json::Field("FollowUpInstruction", &R::FollowUpInstruction),
            Json::Field("FollowUpAssigneeName", &R::FollowUpAssigneeName));
    }

    // Qt treats null and empty texts as equal, so this does not tell a request without a category
    // from one whose category has no identifier; only isNull on CategoryId does.
    bool operator==(const CreateJobvaneRequest&) const = default;
};

} // namespace Jobvane::Core

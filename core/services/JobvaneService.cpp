/*
 * Maps every work-order operation, from whole orders and lookups to sub-tasks, photos, notes and
 * status changes, onto one ApiHelper call whose task is returned without being awaited. Each
 * method picks a fixed path, puts its identifiers into the address or into a body, and chooses the
 * verb; the template argument decides what the answer is read as. Single text values bound for the
 * address must first pass ServicePath::IsSegment, otherwise the method returns a refusal and makes
 * no call. Lists of facilities go through JoinValues instead, which accepts an absent or empty
 * list. No state is kept between calls.
 */
#include "core/services/JobvaneService.h"

#include "core/CoreSettings.h"
#include "core/api/ApiHelper.h"
#include "core/payloads/AddSubTaskPayload.h"
#include "core/payloads/ChangePriorityPayload.h"
#include "core/payloads/ChangeStatusPayload.h"
#include "core/payloads/EditSubTaskPayload.h"
#include "core/services/ServicePath.h"

namespace Jobvane::Core {
namespace {

// Gives the settings' keys and paths a short spelling; the address helper below and JoinValues use
// it too.
QString Fixed(const char* text) { return ServicePath::Fixed(text); }

// The sub-task path followed by the sub-task's identifier.
QString SubTaskAddress(qint32 subTaskId) { return Fixed(Settings::SubTaskPath) + ServicePath::Number(subTaskId); }

} // namespace

// ---- Whole work orders ----

QCoro::Task<ApiResult<QString>> JobvaneService::AddJobvaneAsync(CreateJobvaneRequest request,
                                                                CancellationSourcePtr source) const {
    // The request object is moved in whole as the body, so creating and updating differ here only
    // in request type and path. Both answer with text rather than with the work order.
    return ApiHelper::PostAsync<QString>(Fixed(Settings::CreateJobvanePath), std::move(request), std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::UpdateJobvaneAsync(UpdateJobvaneRequest request,
                                                                   CancellationSourcePtr source) const {
    return ApiHelper::PostAsync<QString>(Fixed(Settings::UpdateJobvanePath), std::move(request), std::move(source));
}

QCoro::Task<ApiResult<JobvaneDetail>> JobvaneService::GetJobvaneDetailAsync(qint32 jobvaneId,
                                                                            CancellationSourcePtr source) const {
    // Shares its path with GetByTextAsync, which appends a text instead of a number. A change to
    // this path therefore affects both.
    return ApiHelper::GetAsync<JobvaneDetail>(Fixed(Settings::JobvaneDetailPath) + ServicePath::Number(jobvaneId),
                                              std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::UpdateNotificationSettingsAsync(JobvaneNotificationSettings settings,
                                                                                CancellationSourcePtr source) const {
    return ApiHelper::PostAsync<QString>(Fixed(Settings::NotificationSettingsPath), std::move(settings),
                                         std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::PostIdAsync(qint32 id, CancellationSourcePtr source) const {
    // The identifier in the address is all this request carries, so nullptr takes the place of a
    // body.
    return ApiHelper::PostAsync<QString>(Fixed(Settings::PostIdPath) + ServicePath::Number(id), nullptr,
                                         std::move(source));
}

QCoro::Task<ApiResult<JobvaneDetail>> JobvaneService::GetByTextAsync(QString id, CancellationSourcePtr source) const {
    // Unlike the qint32 overload of this lookup by number, a text can hold anything, so it is
    // tested before it is added to the detail path. A rejected text gives a refusal typed as
    // JobvaneDetail, which the caller handles like any other result.
    if (!ServicePath::IsSegment(id)) return ServicePath::Refuse<JobvaneDetail>();
    return ApiHelper::GetAsync<JobvaneDetail>(Fixed(Settings::JobvaneDetailPath) + ServicePath::Segment(id),
                                              std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<JobvaneListPage>> JobvaneService::GetAllJobvanesAsync(JobvaneListRequest query,
                                                                            CancellationSourcePtr source) const {
    // All work orders and the user's own take the same query type and return the same page type.
    // Only the path tells them apart, so nothing in the query itself has to say which list is
    // wanted.
    return ApiHelper::PostAsync<JobvaneListPage>(Fixed(Settings::AllJobvanesPath), std::move(query), std::move(source));
}

QCoro::Task<ApiResult<JobvaneListPage>> JobvaneService::GetMyJobvanesAsync(JobvaneListRequest query,
                                                                           CancellationSourcePtr source) const {
    return ApiHelper::PostAsync<JobvaneListPage>(Fixed(Settings::MyJobvanesPath), std::move(query), std::move(source));
}

QCoro::Task<ApiResult<QList<JobvaneLogRecord>>> JobvaneService::GetJobvaneLogAsync(qint32 jobvaneId,
                                                                                   CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<QList<JobvaneLogRecord>>(
        Fixed(Settings::JobvaneLogPath) + ServicePath::Number(jobvaneId), std::nullopt, std::move(source));
}

// ---- Lookups ----

QCoro::Task<ApiResult<QList<Facility>>> JobvaneService::GetFacilitiesAsync(QString organizationId,
                                                                           CancellationSourcePtr source) const {
    // The organization arrives as text here, so it needs the test that numeric identifiers skip.
    // The refusal must name the same list type as the request below, because both are returned
    // from this one method.
    if (!ServicePath::IsSegment(organizationId)) return ServicePath::Refuse<QList<Facility>>();
    return ApiHelper::GetAsync<QList<Facility>>(Fixed(Settings::FacilitiesPath) + ServicePath::Segment(organizationId),
                                                std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<Unit>>> JobvaneService::GetUnitsAsync(QString facilityId,
                                                                  CancellationSourcePtr source) const {
    // The test comes before Segment is applied, so a rejected facility never reaches the path.
    if (!ServicePath::IsSegment(facilityId)) return ServicePath::Refuse<QList<Unit>>();
    return ApiHelper::GetAsync<QList<Unit>>(Fixed(Settings::UnitsPath) + ServicePath::Segment(facilityId), std::nullopt,
                                            std::move(source));
}

QCoro::Task<ApiResult<QList<AssigneeItem>>> JobvaneService::GetFacilityUsersAsync(QString facilityId,
                                                                                  CancellationSourcePtr source) const {
    if (!ServicePath::IsSegment(facilityId)) return ServicePath::Refuse<QList<AssigneeItem>>();
    // For facility "7" the parts are the fixed path, 7, a separator, the true flag, a separator
    // and the true flag. DirectoryService::GetFacilityRecipientsAsync builds the same address from
    // a number and reads other types from it, so a change to the shape has to be made in both
    // places.
    const QString path = Fixed(Settings::FacilityUsersPath) + ServicePath::Segment(facilityId) +
                         Fixed(Settings::PathSeparator) + ServicePath::Flag(true) + Fixed(Settings::PathSeparator) +
                         ServicePath::Flag(true);
    return ApiHelper::GetAsync<QList<AssigneeItem>>(path, std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<Unit>>> JobvaneService::GetUnitsForFacilitiesAsync(std::optional<QStringList> facilityIds,
                                                                               CancellationSourcePtr source) const {
    // An absent or empty list is not refused: JoinValues then adds nothing and the request goes to
    // the bare path. Otherwise the joined identifiers directly follow the path, without a
    // separator added here.
    return ApiHelper::GetAsync<QList<Unit>>(Fixed(Settings::UnitsForFacilitiesPath) + JoinValues(facilityIds),
                                            std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<AssigneeItem>>>
JobvaneService::GetUsersForFacilitiesAsync(std::optional<QStringList> facilityIds, CancellationSourcePtr source) const {
    // The order is path, joined facilities, first key, true, second key, true. Here each flag
    // follows its own key text, unlike GetFacilityUsersAsync, where separators alone divide the
    // flags.
    const QString path = Fixed(Settings::UsersForFacilitiesPath) + JoinValues(facilityIds) +
                         Fixed(Settings::UsersForFacilitiesFirstKey) + ServicePath::Flag(true) +
                         Fixed(Settings::UsersForFacilitiesSecondKey) + ServicePath::Flag(true);
    return ApiHelper::GetAsync<QList<AssigneeItem>>(path, std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<AssigneeItem>>>
JobvaneService::GetOrganizationUsersAsync(QString organizationId, CancellationSourcePtr source) const {
    // Same guard as in the facility lookup: the organization's text is tested first, and a refusal
    // replaces the request when it fails.
    if (!ServicePath::IsSegment(organizationId)) return ServicePath::Refuse<QList<AssigneeItem>>();
    return ApiHelper::GetAsync<QList<AssigneeItem>>(
        Fixed(Settings::OrganizationUsersPath) + ServicePath::Segment(organizationId), std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<Category>>> JobvaneService::GetCategoriesAsync(QString organizationId, bool firstFlag,
                                                                           bool secondFlag,
                                                                           CancellationSourcePtr source) const {
    if (!ServicePath::IsSegment(organizationId)) return ServicePath::Refuse<QList<Category>>();
    // The flags are known only by their position. For organization "12" with true and false, the
    // path ends in 12, separator, true flag, separator, false flag; exchanging the two arguments
    // still compiles but asks for something else.
    const QString path = Fixed(Settings::CategoriesPath) + ServicePath::Segment(organizationId) +
                         Fixed(Settings::PathSeparator) + ServicePath::Flag(firstFlag) +
                         Fixed(Settings::PathSeparator) + ServicePath::Flag(secondFlag);
    return ApiHelper::GetAsync<QList<Category>>(path, std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<FilterGroupUser>>> JobvaneService::GetFilterGroupAsync(QString organizationId, bool flag,
                                                                                   CancellationSourcePtr source) const {
    if (!ServicePath::IsSegment(organizationId)) return ServicePath::Refuse<QList<FilterGroupUser>>();
    // Built like the categories path but with a single flag after the organization, so the two
    // paths cannot share one builder without a variable number of flags.
    const QString path = Fixed(Settings::FilterGroupPath) + ServicePath::Segment(organizationId) +
                         Fixed(Settings::PathSeparator) + ServicePath::Flag(flag);
    return ApiHelper::GetAsync<QList<FilterGroupUser>>(path, std::nullopt, std::move(source));
}

// ---- Sub-tasks ----

QCoro::Task<ApiResult<QList<SubTask>>> JobvaneService::GetSubTasksAsync(qint32 jobvaneId,
                                                                        CancellationSourcePtr source) const {
    // Takes the work order's identifier, while the edit, state and delete methods below take the
    // sub-task's own. Both are qint32, so the compiler does not tell them apart.
    return ApiHelper::GetAsync<QList<SubTask>>(Fixed(Settings::SubTaskListPath) + ServicePath::Number(jobvaneId),
                                               std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<SubTask>> JobvaneService::AddSubTaskAsync(qint32 jobvaneId, qint32 unitId, QString description,
                                                                CancellationSourcePtr source) const {
    // A new sub-task has no identifier yet, so the owning work order goes into the payload next to
    // the unit and the description. The answer is read as a SubTask, whereas the later changes to
    // it answer with text.
    return ApiHelper::PostAsync<SubTask>(Fixed(Settings::AddSubTaskPath),
                                         AddSubTaskPayload(jobvaneId, unitId, std::move(description)),
                                         std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::EditSubTaskAsync(qint32 subTaskId, qint32 unitId, QString description,
                                                                 CancellationSourcePtr source) const {
    // The address already names the sub-task, so the payload carries only the unit and the
    // description. Both are sent on each edit, so a caller changing one must also pass the current
    // value of the other.
    return ApiHelper::PutAsync<QString>(SubTaskAddress(subTaskId), EditSubTaskPayload(unitId, std::move(description)),
                                        std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::ChangeSubTaskStateAsync(qint32 subTaskId, qint32 state,
                                                                        CancellationSourcePtr source) const {
    // The new state is part of the address and the body is nullptr. Sub-task 15 with state 2 gives
    // the sub-task path, 15, a separator and 2. The edit also uses PUT on the same start of the
    // address, so the extra part is what sets a state change apart.
    return ApiHelper::PutAsync<QString>(SubTaskAddress(subTaskId) + Fixed(Settings::PathSeparator) +
                                            ServicePath::Number(state),
                                        nullptr, std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::DeleteSubTaskAsync(qint32 subTaskId,
                                                                   CancellationSourcePtr source) const {
    // Uses exactly the address of EditSubTaskAsync; only the DELETE verb makes the difference.
    return ApiHelper::DeleteAsync<QString>(SubTaskAddress(subTaskId), std::move(source));
}

// ---- Photos and free-text requests ----

QCoro::Task<ApiResult<UploadResult>> JobvaneService::UploadPhotoAsync(std::optional<QByteArray> image,
                                                                      CancellationSourcePtr source) const {
    // An absent image is handed on as std::nullopt, not turned into an empty array, so ApiHelper
    // can still tell the two cases apart.
    return ApiHelper::UploadFileAsync<UploadResult>(Fixed(Settings::PhotoUploadPath), std::move(image),
                                                    std::move(source));
}

QCoro::Task<ApiResult<UploadResult>> JobvaneService::UploadJobvanePhotoAsync(qint32 jobvaneId,
                                                                             std::optional<QByteArray> image,
                                                                             CancellationSourcePtr source) const {
    // The photo is tied to its work order through the number at the end of the path;
    // UploadPhotoAsync sends no such number.
    return ApiHelper::UploadFileAsync<UploadResult>(Fixed(Settings::JobvanePhotoPath) + ServicePath::Number(jobvaneId),
                                                    std::move(image), std::move(source));
}

QCoro::Task<ApiResult<UploadResult>> JobvaneService::UploadProfilePhotoAsync(QString value,
                                                                             std::optional<QByteArray> image,
                                                                             CancellationSourcePtr source) const {
    // The value travels as a field beside the file and not in the address, which is why it has no
    // segment test.
    return ApiHelper::UploadFileWithFieldAsync<UploadResult>(Fixed(Settings::ProfilePhotoPath), std::move(value),
                                                             std::move(image), std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::PostTextAsync(QString text, CancellationSourcePtr source) const {
    // The text is the whole content of this request and sits in the address, with nullptr as the
    // body. That is why even a POST needs the segment test here, while AddNoteAsync, which sends
    // its text in a body, does not.
    if (!ServicePath::IsSegment(text)) return ServicePath::Refuse<QString>();
    return ApiHelper::PostAsync<QString>(Fixed(Settings::PostTextPath) + ServicePath::Segment(text), nullptr,
                                         std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::GetTextAsync(QString text, CancellationSourcePtr source) const {
    // The same test as in PostTextAsync guards the GET, whose path is a separate setting.
    if (!ServicePath::IsSegment(text)) return ServicePath::Refuse<QString>();
    return ApiHelper::GetAsync<QString>(Fixed(Settings::GetTextPath) + ServicePath::Segment(text), std::nullopt,
                                        std::move(source));
}

// ---- Notes, status and priority ----

QCoro::Task<ApiResult<QList<JobvaneNoteRow>>> JobvaneService::GetJobvaneNotesAsync(qint32 jobvaneId,
                                                                                   CancellationSourcePtr source) const {
    // Lists by work order and answers with rows; GetJobvaneNoteAsync below takes a note's
    // identifier and reads one full note.
    return ApiHelper::GetAsync<QList<JobvaneNoteRow>>(
        Fixed(Settings::JobvaneNotesPath) + ServicePath::Number(jobvaneId), std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<JobvaneNote>> JobvaneService::GetJobvaneNoteAsync(qint32 noteId,
                                                                        CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<JobvaneNote>(Fixed(Settings::JobvaneNotePath) + ServicePath::Number(noteId),
                                            std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::AddNoteAsync(qint32 jobvaneId, QString note,
                                                             CancellationSourcePtr source) const {
    // The work order's identifier goes under a key used for adding only; EditNoteAsync sends the
    // same identifier under another key.
    Json::TextDictionary body{{Fixed(Settings::AddedNoteJobvaneKey), ServicePath::Number(jobvaneId)},
                              {Fixed(Settings::NoteTextKey), std::move(note)}};
    return ApiHelper::PostAsync<QString>(Fixed(Settings::AddNotePath), std::move(body), std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::EditNoteAsync(qint32 jobvaneId, qint32 noteId, QString note,
                                                              CancellationSourcePtr source) const {
    // An edit names both the note and its work order. The parameters come as work order first,
    // note second, both qint32, so the keys here are the place to check which number is which.
    Json::TextDictionary body{{Fixed(Settings::NoteIdKey), ServicePath::Number(noteId)},
                              {Fixed(Settings::NoteTextKey), std::move(note)},
                              {Fixed(Settings::EditedNoteJobvaneKey), ServicePath::Number(jobvaneId)}};
    return ApiHelper::PostAsync<QString>(Fixed(Settings::EditNotePath), std::move(body), std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::ChangeStatusAsync(qint32 jobvaneId, qint32 status,
                                                                  CancellationSourcePtr source) const {
    // The payload takes the work order first and the new status second, as the parameters do. Both
    // are plain numbers and the range of the status is not checked here.
    return ApiHelper::PostAsync<QString>(Fixed(Settings::StatusPath), ChangeStatusPayload(jobvaneId, status),
                                         std::move(source));
}

QCoro::Task<ApiResult<QString>> JobvaneService::ChangePriorityAsync(qint32 jobvaneId, qint32 priority,
                                                                    CancellationSourcePtr source) const {
    // Same shape as the status change, with its own payload type and path, so each of the two
    // values can be changed without sending the other.
    return ApiHelper::PostAsync<QString>(Fixed(Settings::PriorityPath), ChangePriorityPayload(jobvaneId, priority),
                                         std::move(source));
}

// Joins the list into one piece of address text by wrapping each value in a prefix and a suffix
// after a common start text. For "3" and "8" the result is start, prefix, 3, suffix, prefix, 8,
// suffix. Order and duplicates are kept.
QString JobvaneService::JoinValues(const std::optional<QStringList>& values) {
    // The test for an absent list must come first, since the second half reads the list through
    // the optional. Both cases return before the start text is added, so the caller's path gets no
    // dangling opening.
    if (!values || values->isEmpty()) return QStringLiteral("");
    QString joined = Fixed(Settings::JoinStartText);
    // The suffix also follows the last value, so the items need no special case for first or last.
    // Each value passes through Segment on its own, which leaves the prefix and suffix as the
    // settings give them.
    for (const QString& value : *values)
        joined += Fixed(Settings::JoinItemPrefix) + ServicePath::Segment(value) + Fixed(Settings::JoinItemSuffix);
    return joined;
}

} // namespace Jobvane::Core

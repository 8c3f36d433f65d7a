#pragma once
// Every back-end operation on work orders: the two list queries, detail and change log, creation and update,
// notification settings, sub-tasks, notes, photos, status and priority, and the lookups the forms and the list filter
// offer. Stateless: each operation builds one request, sends it with the caller's cancellation source and hands back
// the API client's result unchanged.
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/CreateJobvaneRequest.h"
#include "core/models/Facility.h"
#include "core/models/FilterGroupUser.h"
#include "core/models/JobvaneDetail.h"
#include "core/models/JobvaneListPage.h"
#include "core/models/JobvaneListRequest.h"
#include "core/models/JobvaneLogRecord.h"
#include "core/models/JobvaneNote.h"
#include "core/models/JobvaneNoteRow.h"
#include "core/models/JobvaneNotificationSettings.h"
#include "core/models/SubTask.h"
#include "core/models/Unit.h"
#include "core/models/UpdateJobvaneRequest.h"
#include "core/models/UploadResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace Jobvane::Core {

class JobvaneService {
public:
    JobvaneService() = default;

    // ---- Whole work orders ---- Data: the new work order's identifier as decimal text.
    QCoro::Task<ApiResult<QString>> AddJobvaneAsync(CreateJobvaneRequest request, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> UpdateJobvaneAsync(UpdateJobvaneRequest request,
                                                       CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<JobvaneDetail>> GetJobvaneDetailAsync(qint32 jobvaneId, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> UpdateNotificationSettingsAsync(JobvaneNotificationSettings settings,
                                                                    CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> PostIdAsync(qint32 id, CancellationSourcePtr source) const;
    // The detail read addressed by a text identifier (same path and data as GetJobvaneDetailAsync).
    QCoro::Task<ApiResult<JobvaneDetail>> GetByTextAsync(QString id, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<JobvaneListPage>> GetAllJobvanesAsync(JobvaneListRequest query,
                                                                CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<JobvaneListPage>> GetMyJobvanesAsync(JobvaneListRequest query,
                                                               CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<JobvaneLogRecord>>> GetJobvaneLogAsync(qint32 jobvaneId,
                                                                       CancellationSourcePtr source) const;

    // ---- Lookups ----
    QCoro::Task<ApiResult<QList<Facility>>> GetFacilitiesAsync(QString organizationId,
                                                               CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<Unit>>> GetUnitsAsync(QString facilityId, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<AssigneeItem>>> GetFacilityUsersAsync(QString facilityId,
                                                                      CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<Unit>>> GetUnitsForFacilitiesAsync(std::optional<QStringList> facilityIds,
                                                                   CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<AssigneeItem>>> GetUsersForFacilitiesAsync(std::optional<QStringList> facilityIds,
                                                                           CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<AssigneeItem>>> GetOrganizationUsersAsync(QString organizationId,
                                                                          CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<Category>>> GetCategoriesAsync(QString organizationId, bool firstFlag, bool secondFlag,
                                                               CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<FilterGroupUser>>> GetFilterGroupAsync(QString organizationId, bool flag,
                                                                       CancellationSourcePtr source) const;

    // ---- Sub-tasks ----
    QCoro::Task<ApiResult<QList<SubTask>>> GetSubTasksAsync(qint32 jobvaneId, CancellationSourcePtr source) const;
    // Data: the created sub-task.
    QCoro::Task<ApiResult<SubTask>> AddSubTaskAsync(qint32 jobvaneId, qint32 unitId, QString description,
                                                    CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> EditSubTaskAsync(qint32 subTaskId, qint32 unitId, QString description,
                                                     CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> ChangeSubTaskStateAsync(qint32 subTaskId, qint32 state,
                                                            CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> DeleteSubTaskAsync(qint32 subTaskId, CancellationSourcePtr source) const;

    // ---- Photos and free-text requests ----
    QCoro::Task<ApiResult<UploadResult>> UploadPhotoAsync(std::optional<QByteArray> image,
                                                          CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<UploadResult>> UploadJobvanePhotoAsync(qint32 jobvaneId, std::optional<QByteArray> image,
                                                                 CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<UploadResult>> UploadProfilePhotoAsync(QString value, std::optional<QByteArray> image,
                                                                 CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> PostTextAsync(QString text, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> GetTextAsync(QString text, CancellationSourcePtr source) const;

    // ---- Notes, status and priority ----
    QCoro::Task<ApiResult<QList<JobvaneNoteRow>>> GetJobvaneNotesAsync(qint32 jobvaneId,
                                                                       CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<JobvaneNote>> GetJobvaneNoteAsync(qint32 noteId, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> AddNoteAsync(qint32 jobvaneId, QString note, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> EditNoteAsync(qint32 jobvaneId, qint32 noteId, QString note,
                                                  CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> ChangeStatusAsync(qint32 jobvaneId, qint32 status,
                                                      CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> ChangePriorityAsync(qint32 jobvaneId, qint32 priority,
                                                        CancellationSourcePtr source) const;

    // The address part that carries a list of identifiers: the start text (only when the list has items), then each
    // item, escaped as one path segment, between the item prefix and suffix. An empty or absent list yields the empty
    // text.
    static QString JoinValues(const std::optional<QStringList>& values);
};

} // namespace Jobvane::Core

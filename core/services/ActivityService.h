#pragma once
// The activity log: pages of entries and their total. Stateless.
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "core/models/ActivityEntry.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace Jobvane::Core {

class ActivityService {
public:
    ActivityService() = default;

    // Note the order: the number of entries already held first, then the page size.
    QCoro::Task<ApiResult<QList<ActivityEntry>>> GetActivitiesAsync(qint32 held, qint32 pageSize,
                                                                    CancellationSourcePtr source) const;
    // Data: the total number of entries (0 when the request failed).
    QCoro::Task<ApiResult<qint32>> GetActivityCountAsync(CancellationSourcePtr source) const;
};

} // namespace Jobvane::Core

#pragma once
// The time zones a user can choose for the profile. Stateless.
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "core/models/TimeZoneItem.h"

#include <QList>
#include <qcoro/qcorotask.h>

namespace Jobvane::Core {

class LookupService {
public:
    LookupService() = default;

    QCoro::Task<ApiResult<QList<TimeZoneItem>>> GetTimeZonesAsync(CancellationSourcePtr source) const;
};

} // namespace Jobvane::Core

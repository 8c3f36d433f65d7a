/*
 * Reads the time-zone list with a single GET to a fixed path, passing along nothing but the
 * caller's cancellation source, which is moved into the request.
 */
#include "core/services/LookupService.h"

#include "core/CoreSettings.h"
#include "core/api/ApiHelper.h"
#include "core/services/ServicePath.h"

namespace Jobvane::Core {

QCoro::Task<ApiResult<QList<TimeZoneItem>>> LookupService::GetTimeZonesAsync(CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<QList<TimeZoneItem>>(ServicePath::Fixed(Settings::TimeZonesPath), std::nullopt,
                                                    std::move(source));
}

} // namespace Jobvane::Core

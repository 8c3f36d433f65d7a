/*
 * Builds the activity-log requests and returns the client's task directly, so neither method
 * awaits anything: the page query is a posted dictionary, the count a plain GET.
 */
#include "core/services/ActivityService.h"

#include "core/CoreSettings.h"
#include "core/api/ApiHelper.h"
#include "core/services/ServicePath.h"

namespace Jobvane::Core {

QCoro::Task<ApiResult<QList<ActivityEntry>>> ActivityService::GetActivitiesAsync(qint32 held, qint32 pageSize,
                                                                                 CancellationSourcePtr source) const {
    // With 40 entries held and a page size of 20, the body carries 40 under the offset key and 20
    // under the page-size key, both as text.
    Json::TextDictionary page{{ServicePath::Fixed(Settings::ActivityOffsetKey), ServicePath::Number(held)},
                              {ServicePath::Fixed(Settings::ActivityPageSizeKey), ServicePath::Number(pageSize)}};
    return ApiHelper::PostAsync<QList<ActivityEntry>>(ServicePath::Fixed(Settings::ActivityListPath), std::move(page),
                                                      std::move(source));
}

QCoro::Task<ApiResult<qint32>> ActivityService::GetActivityCountAsync(CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<qint32>(ServicePath::Fixed(Settings::ActivityCountPath), std::nullopt,
                                       std::move(source));
}

} // namespace Jobvane::Core

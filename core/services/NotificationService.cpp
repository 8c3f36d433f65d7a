/*
 * Turns the notification operations into API client calls: the two counts are read with GET, while
 * the list page and the changes go out as POST. The paths are fixed texts, and an identifier is
 * appended as one escaped segment after it has been checked. The methods are plain functions that
 * return the client's task directly, so their arguments are moved into that call and not kept
 * here.
 */
#include "core/services/NotificationService.h"

#include "core/CoreSettings.h"
#include "core/api/ApiHelper.h"
#include "core/services/ServicePath.h"

namespace Jobvane::Core {

QCoro::Task<ApiResult<QList<NotificationItem>>>
NotificationService::GetNotificationsAsync(qint32 pageSize, qint32 held, CancellationSourcePtr source) const {
    // Both numbers travel as decimal text: a page size of 20 with 40 already held sends "20" and
    // "40", so the next page starts after what the caller has.
    Json::TextDictionary page{{ServicePath::Fixed(Settings::PageSizeKey), ServicePath::Number(pageSize)},
                              {ServicePath::Fixed(Settings::NotificationOffsetKey), ServicePath::Number(held)}};
    return ApiHelper::PostAsync<QList<NotificationItem>>(ServicePath::Fixed(Settings::NotificationListPath),
                                                         std::move(page), std::move(source));
}

QCoro::Task<ApiResult<QString>> NotificationService::GetUnreadCountAsync(CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<QString>(ServicePath::Fixed(Settings::UnreadCountPath), std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QString>> NotificationService::GetNotificationCountAsync(CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<QString>(ServicePath::Fixed(Settings::NotificationCountPath), std::nullopt,
                                        std::move(source));
}

QCoro::Task<ApiResult<QString>> NotificationService::MarkAsReadAsync(QString notificationId,
                                                                     CancellationSourcePtr source) const {
    // The check has to come before the path is built: escaping leaves dots as they are, and an
    // empty identifier would leave only the fixed prefix. The refused result reaches the caller
    // without a request.
    if (!ServicePath::IsSegment(notificationId)) return ServicePath::Refuse<QString>();
    // The identifier in the path is all that is sent; there is no body.
    return ApiHelper::PostAsync<QString>(
        ServicePath::Fixed(Settings::MarkReadPath) + ServicePath::Segment(notificationId), nullptr, std::move(source));
}

QCoro::Task<ApiResult<QString>> NotificationService::MarkAllAsReadAsync(CancellationSourcePtr source) const {
    return ApiHelper::PostAsync<QString>(ServicePath::Fixed(Settings::MarkAllReadPath), nullptr, std::move(source));
}

QCoro::Task<ApiResult<QString>> NotificationService::DeleteNotificationAsync(QString notificationId,
                                                                             CancellationSourcePtr source) const {
    // The same guard as in MarkAsReadAsync, so a deletion is posted only when it names one
    // notification.
    if (!ServicePath::IsSegment(notificationId)) return ServicePath::Refuse<QString>();
    return ApiHelper::PostAsync<QString>(ServicePath::Fixed(Settings::DeleteNotificationPath) +
                                             ServicePath::Segment(notificationId),
                                         nullptr, std::move(source));
}

} // namespace Jobvane::Core

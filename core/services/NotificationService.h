#pragma once
// The in-app notifications: pages of them, the two counts, and marking or deleting them. Stateless; every operation
// hands back the API client's result unchanged.
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "core/models/NotificationItem.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace Jobvane::Core {

class NotificationService {
public:
    NotificationService() = default;

    // Note the order: the page size first, then the number of notifications already held.
    QCoro::Task<ApiResult<QList<NotificationItem>>> GetNotificationsAsync(qint32 pageSize, qint32 held,
                                                                          CancellationSourcePtr source) const;
    // Data: the number of unread notifications as decimal text (callers parse it).
    QCoro::Task<ApiResult<QString>> GetUnreadCountAsync(CancellationSourcePtr source) const;
    // Data: the total number of notifications as decimal text (callers parse it).
    QCoro::Task<ApiResult<QString>> GetNotificationCountAsync(CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> MarkAsReadAsync(QString notificationId, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> MarkAllAsReadAsync(CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> DeleteNotificationAsync(QString notificationId, CancellationSourcePtr source) const;
};

} // namespace Jobvane::Core

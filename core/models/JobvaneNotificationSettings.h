#pragma once
// The body of a work order's notification-settings change. The read-receipt members have no
// value when the sender is not the work order's creator.
#include "core/models/Json.h"

#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct JobvaneNotificationSettings {
    qint32 JobvaneId = 0;
    std::optional<bool> ReadReceiptSendEmail;
    std::optional<bool> ReadReceiptSendInApp;
    bool WatchersSendEmail = false;
    bool WatchersSendInApp = false;

    static auto JsonFields() {
        using R = JobvaneNotificationSettings;
        return std::make_tuple(Json::Field("JobvaneId", &R::JobvaneId),
                               Json::Field("ReadReceiptSendEmail", &R::ReadReceiptSendEmail),
                               Json::Field("ReadReceiptSendInApp", &R::ReadReceiptSendInApp),
                               Json::Field("WatchersSendEmail", &R::WatchersSendEmail),
                               Json::Field("WatchersSendInApp", &R::WatchersSendInApp));
    }

    bool operator==(const JobvaneNotificationSettings&) const = default;
};

} // namespace Jobvane::Core

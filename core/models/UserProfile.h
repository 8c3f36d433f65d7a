#pragma once
// The signed-in user's profile, as read and as sent back after an edit.
#include "core/models/Json.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <utility>

namespace Jobvane::Core {

struct UserProfile {
    QString Id;
    QString FirstName;
    QString LastName;
    QString Email;
    QString ContactNumber;
    QString SpareText1;
    qint32 SpareNumber = 0;
    QString SpareText2;
    QString ImageUrl;
    bool InAppNotifications = false;
    bool EmailNotifications = false;
    QDateTime Date;
    QString TimeZoneId;
    // The UtcOffset of the user's TimeZoneItem.
    QString TimeZoneOffset;

    // The zone as the zone picker names it (see TimeZoneItem::DisplayName).
    QString TimeZoneDisplay() const;

    // The profile edit screen's name field split at its first space, after trimming: everything
    // before it, and everything after it (the empty text when there is no space).
    static std::pair<QString, QString> SplitName(const QString& nameText);
    // The profile an edit sends: the name split from the name field, the received profile's e-mail,
    // the contact number as typed, the two flags and the picked zone; every other member at its
    // default, whatever the received profile held.
    static UserProfile ForUpdate(const UserProfile& received, const QString& nameText, const QString& contactNumber,
                                 bool emailNotifications, bool inAppNotifications, const QString& timeZoneId);

    static auto JsonFields() {
        using R = UserProfile;
        return std::make_tuple(
            Json::Field("Id", &R::Id), Json::Field("FirstName", &R::FirstName), Json::Field("LastName", &R::LastName),
            Json::Field("Email", &R::Email), Json::Field("ContactNumber", &R::ContactNumber),
            Json::Field("SpareText1", &R::SpareText1), Json::Field("SpareNumber", &R::SpareNumber),
            Json::Field("SpareText2", &R::SpareText2), Json::Field("ImageUrl", &R::ImageUrl),
            Json::Field("InAppNotifications", &R::InAppNotifications),
            Json::Field("EmailNotifications", &R::EmailNotifications), Json::Field("Date", &R::Date),
            Json::Field("TimeZoneId", &R::TimeZoneId), Json::Field("TimeZoneOffset", &R::TimeZoneOffset),
            Json::Computed("TimeZoneDisplay", &R::TimeZoneDisplay));
    }

    bool operator==(const UserProfile&) const = default;
};

} // namespace Jobvane::Core

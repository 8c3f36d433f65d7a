/*
 * Turns the profile edit screen's values into the profile to send, and builds the display text of
 * a profile's time zone.
 */
#include "core/models/UserProfile.h"

#include "core/CoreSettings.h"
#include "core/models/TimeZoneItem.h"

namespace Jobvane::Core {

QString UserProfile::TimeZoneDisplay() const { return TimeZoneItem::ZoneText(TimeZoneOffset, TimeZoneId); }

std::pair<QString, QString> UserProfile::SplitName(const QString& nameText) {
    const QString name = nameText.trimmed();
    const qsizetype space = name.indexOf(QLatin1Char(Settings::ProfileNameSeparator));
    // A single word becomes the first name, with a last name that is empty but not null.
    if (space < 0) return {name, QStringLiteral("")};
    // The separator itself is dropped and later ones stay in the last name: "One Two Three" gives
    // "One" and "Two Three".
    return {name.left(space), name.mid(space + 1)};
}

UserProfile UserProfile::ForUpdate(const UserProfile& received, const QString& nameText, const QString& contactNumber,
                                   bool emailNotifications, bool inAppNotifications, const QString& timeZoneId) {
    UserProfile profile;
    std::tie(profile.FirstName, profile.LastName) = SplitName(nameText);
    profile.Email = received.Email;
    profile.ContactNumber = contactNumber;
    profile.EmailNotifications = emailNotifications;
    profile.InAppNotifications = inAppNotifications;
    // TimeZoneOffset stays null here, so TimeZoneDisplay on this result has no offset part.
    profile.TimeZoneId = timeZoneId;
    return profile;
}

} // namespace Jobvane::Core

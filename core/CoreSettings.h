#pragma once
// Every fixed text and setting of the core library. The stand-in back-end reads the same header,
// so the client's paths and the server's routes cannot drift apart.
#include "core/BuildConfig.h"

#include <QtGlobal>

#include <chrono>

namespace Jobvane::Core::Settings {

// ---- API client ---------------------------------------------------------------------------
inline constexpr const char* BaseAddress = BuildConfig::BaseAddress;
inline constexpr const char* AuthorizationScheme = "Bearer";
inline constexpr const char* JsonMediaType = "application/json; charset=utf-8";
inline constexpr const char* UploadMediaType = "image/jpeg";
inline constexpr const char* UploadPartName = "file";
inline constexpr const char* UploadFileName = "photo.jpg";
inline constexpr const char* UploadFieldPartName = "value";
inline constexpr const char* QueryMarker = "?";
inline constexpr const char* QuerySeparator = "&";
inline constexpr const char* QueryJoiner = "=";
inline constexpr const char* JsonReadFailurePrefix = "The answer could not be read: ";
inline constexpr const char* ForbiddenMessage = "You do not have permission to do this.";
inline constexpr const char* UnreachableMessage =
    "The server could not be reached. Check your connection and try again.";
inline constexpr qint64 MaxResponseBytes = 25'600'000;
inline constexpr std::chrono::milliseconds RequestTimeout{60'000};
// The probe of TokenStore::CheckConnectionAsync opens the service's own base address.
inline constexpr const char* ConnectionProbeAddress = BuildConfig::BaseAddress;
inline constexpr std::chrono::milliseconds ConnectionProbeTimeout{4'000};

// ---- Account endpoints --------------------------------------------------------------------
inline constexpr const char* PasswordChangeRequiredPath = "account/password-change-required";
inline constexpr const char* FirstPasswordPath = "account/first-password";

// ---- Service paths, dictionary keys and flag texts ------------------------------------------

// ---- Formatting, lookups and validation texts ---------------------------------------------
// Relative times: each unit text follows its number directly.
inline constexpr const char* YearSingularText = " year ago";
inline constexpr const char* YearPluralText = " years ago";
inline constexpr const char* MonthSingularText = " month ago";
inline constexpr const char* MonthPluralText = " months ago";
inline constexpr const char* DaySingularText = " day ago";
inline constexpr const char* DayPluralText = " days ago";
inline constexpr const char* HourSingularText = " hour ago";
inline constexpr const char* HourPluralText = " hours ago";
inline constexpr const char* MinuteSingularText = " minute ago";
inline constexpr const char* MinutePluralText = " minutes ago";
inline constexpr const char* SecondSingularText = " second ago";
inline constexpr const char* SecondPluralText = " seconds ago";
inline constexpr const char* JustNowText = "Just now";
// Between a first and a last name, and between the parts of a day-month-year date.
inline constexpr const char* NameSeparator = " ";
// After every joined item; exactly two characters, cut from the end of a joined line.
inline constexpr const char* ListSeparator = ", ";
inline constexpr const char* DateFormat = "MM/dd/yyyy hh:mm AP";
inline constexpr const char* DateFormatAlternate = "MMM d, yyyy 'at' h:mm AP";
// Removed from the profile's offset text ("UTC-05:00") before the offset is read.
inline constexpr const char* ZoneMarker = "UTC";
// The longest offset a zone can have, in hours.
inline constexpr int MaxZoneOffsetHours = 14;
// Follows the number of whole days a work order is overdue.
inline constexpr const char* OverdueUnitText = "d overdue";
// An access token longer than this is not read.
inline constexpr qsizetype MaxTokenLength = 256'000;

// Status and priority names, indexed by their values; entry 0 is the placeholder.
inline constexpr const char* StatusPlaceholder = "Select status";
inline constexpr const char* StatusName1 = "Open";
inline constexpr const char* StatusName2 = "In Progress";
inline constexpr const char* StatusName3 = "On Hold";
inline constexpr const char* StatusName4 = "Closed";
inline constexpr const char* PriorityPlaceholder = "Select priority";
inline constexpr const char* PriorityName1 = "Low";
inline constexpr const char* PriorityName2 = "Medium";
inline constexpr const char* PriorityName3 = "High";
inline constexpr const char* FirstChoice = "Yes";
inline constexpr const char* SecondChoice = "No";
// Status values as the activity log's change entries carry them.
inline constexpr const char* StatusCode1 = "Open";
inline constexpr const char* StatusCode2 = "InProgress";
inline constexpr const char* StatusCode3 = "OnHold";
inline constexpr const char* StatusCode4 = "Closed";
// Colours of status and priority names in the activity log.
inline constexpr const char* ColourA = "#EC4A5E";
inline constexpr const char* ColourB = "#3478F6";
inline constexpr const char* ColourC = "#F5A354";
inline constexpr const char* ColourD = "#57B15C";
inline constexpr const char* DefaultColour = "#4A4A4A";
// Urgency rank of a priority name: high first.
inline constexpr const char* HighPriorityValue = "1";
inline constexpr const char* MediumPriorityValue = "2";
inline constexpr const char* LowPriorityValue = "3";
inline constexpr const char* UnknownPriorityValue = "0";

// Input checks.
inline constexpr const char* EmailPattern = R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*\.[A-Za-z]{2,}$)";
inline constexpr qsizetype EmailMaxLength = 50;
// Matches one character allowed in a phone number.
inline constexpr const char* PhoneCharacterPattern = R"([0-9+()\- ])";
inline constexpr qsizetype PhoneMinLength = 7;
inline constexpr qsizetype PhoneMaxLength = 13;
inline constexpr qsizetype PasswordMinLength = 8;
inline constexpr qsizetype PasswordMaxLength = 20;
inline constexpr qsizetype MaxLength100 = 100;
inline constexpr const char* EmailRequiredMessage = "Please enter your email address.";
inline constexpr const char* EmailTooLongMessage = "The email address must be 50 characters or fewer.";
inline constexpr const char* EmailInvalidMessage = "Please enter a valid email address.";
inline constexpr const char* PasswordRequiredMessage = "Please enter your password.";
inline constexpr const char* ConfirmPasswordRequiredMessage = "Please confirm your password.";
inline constexpr const char* PasswordLengthMessage = "The password must be 8 to 20 characters long.";
inline constexpr const char* MaxLength100RequiredMessage = "Please enter a title.";
inline constexpr const char* MaxLength100TooLongMessage = "The title must be 100 characters or fewer.";
inline constexpr const char* Required1Message = "Please enter a description.";
inline constexpr const char* Required2Message = "Please select a facility.";
inline constexpr const char* Required3Message = "Please select a unit.";
inline constexpr const char* Required4Message = "Please select a priority.";
inline constexpr const char* Required5Message = "Please enter a note.";
inline constexpr const char* Required6Message = "Please enter your name.";
inline constexpr const char* PhoneInvalidMessage = "Please enter a valid contact number.";
inline constexpr const char* NotEmptyMessage = "This field cannot be empty.";

// Recurrence descriptions ("Every 2 weeks on Monday and Friday until 5 Mar 2025").
inline constexpr const char* EveryWeekText = "Every week";
inline constexpr const char* IntervalLeadText = "Every ";
inline constexpr const char* WeeksTailText = " weeks";
inline constexpr const char* EveryMonthText = "Every month on day ";
inline constexpr const char* OneMonthText = "1";
inline constexpr const char* MonthsTailText = " months on day ";
inline constexpr const char* SundayFirstForm = " on Sunday";
inline constexpr const char* MondayFirstForm = " on Monday";
inline constexpr const char* TuesdayFirstForm = " on Tuesday";
inline constexpr const char* WednesdayFirstForm = " on Wednesday";
inline constexpr const char* ThursdayFirstForm = " on Thursday";
inline constexpr const char* FridayFirstForm = " on Friday";
inline constexpr const char* SaturdayFirstForm = " on Saturday";
inline constexpr const char* MondayLaterForm = ", Monday";
inline constexpr const char* TuesdayLaterForm = ", Tuesday";
inline constexpr const char* WednesdayLaterForm = ", Wednesday";
inline constexpr const char* ThursdayLaterForm = ", Thursday";
inline constexpr const char* FridayLaterForm = ", Friday";
inline constexpr const char* SaturdayLaterForm = ", Saturday";
// One character; the later forms and the day-of-month separator contain it.
inline constexpr const char* DaySeparator = ",";
inline constexpr const char* FinalConjunctionText = " and";
// Two characters, after every day of the month.
inline constexpr const char* DayOfMonthSeparator = ", ";
inline constexpr const char* UntilText = " until ";
inline constexpr const char* EndDateFormat = "d MMM yyyy";
// Some languages end abbreviated month names with a full stop; the end date drops it.
inline constexpr const char* EndDateSearchText = ".";
inline constexpr const char* EndDateReplacementText = "";

// ---- Records and payloads -------------------------------------------------------------------
// A time zone is named "(<offset>) <identifier>", e.g. "(UTC-05:00) Eastern Standard Time".
inline constexpr const char* ZoneDisplayLead = "(";
inline constexpr const char* ZoneDisplayMiddle = ") ";
// The one separator of the profile edit screen's name field.
inline constexpr char ProfileNameSeparator = ' ';
// Stands in for a secret in a payload's text form.
inline constexpr const char* HiddenValueText = "(hidden)";
inline constexpr const char* ForgotPasswordPayloadText = "ForgotPasswordPayload { Email = %1 }";
inline constexpr const char* ResetPasswordPayloadText =
    "ResetPasswordPayload { LinkValue1 = %1, LinkValue2 = %2, Password = %3, ConfirmPassword = %4 }";
inline constexpr const char* ChangePasswordPayloadText =
    "ChangePasswordPayload { CurrentPassword = %1, NewPassword = %2, ConfirmPassword = %3 }";
inline constexpr const char* SetPasswordPayloadText = "SetPasswordPayload { NewPassword = %1, ConfirmPassword = %2 }";
inline constexpr const char* AddSubTaskPayloadText =
    "AddSubTaskPayload { JobvaneId = %1, UnitId = %2, Description = %3 }";
inline constexpr const char* EditSubTaskPayloadText = "EditSubTaskPayload { UnitId = %1, Description = %2 }";
inline constexpr const char* ChangeStatusPayloadText = "ChangeStatusPayload { JobvaneId = %1, Status = %2 }";
inline constexpr const char* ChangePriorityPayloadText = "ChangePriorityPayload { JobvaneId = %1, Priority = %2 }";

} // namespace Jobvane::Core::Settings

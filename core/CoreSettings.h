#pragma once
// Every fixed text and setting of the core library. The stand-in back-end reads the same header,
// so the client's paths and the server's routes cannot drift apart.
#include "core/BuildConfig.h"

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

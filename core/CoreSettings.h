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
// How much of an answer the transport may hold before the client has taken it: the body is read
// as it arrives, so the size limit holds for chunked answers as for declared lengths.
inline constexpr qint64 ReadBufferBytes = 64 * 1024;
// How long a transport outlives its last request: Qt tidies up after each request with calls it
// queues on the transport's own network thread, and a transport deleted before they ran quits that
// thread with them still queued, leaving the request's helpers behind for good.
inline constexpr std::chrono::milliseconds TransportSettleTime{100};
inline constexpr const char* TooLargeMessage = "The answer is larger than the client accepts.";
inline constexpr const char* TimedOutMessage = "The request timed out.";
inline constexpr const char* CancelledMessage = "The operation was canceled.";
inline constexpr const char* SessionEndingRefusedMessage = "The session has ended; the request was not sent.";
// Only GET follows a redirect, and only on the same origin; any other redirect ends the request.
inline constexpr const char* RedirectRefusedMessage =
    "The server redirected the request; the redirect was not followed.";
// A transfer that broke after the status line arrived (cut-off body, unreadable compression).
inline constexpr const char* TransferFailedPrefix = "The answer did not arrive whole: ";
inline constexpr const char* CutOffDetail = "the connection closed before the whole body arrived.";
// Answers are asked for unencoded (see HttpClient::MakeRequest); one in another encoding fails.
inline constexpr const char* AcceptedEncoding = "identity";
inline constexpr const char* UnaskedEncodingDetail = "it came in an encoding the client did not ask for.";
// The probe of TokenStore::CheckConnectionAsync opens the service's base address in use
// (ApiClientFactory::BaseAddress), so a replaced base address is probed too.
inline constexpr std::chrono::milliseconds ConnectionProbeTimeout{4'000};

// ---- Account endpoints --------------------------------------------------------------------
inline constexpr const char* PasswordChangeRequiredPath = "account/password-change-required";
inline constexpr const char* FirstPasswordPath = "account/first-password";

// ---- Service paths, dictionary keys and flag texts ------------------------------------------
// Relative to the base address. Where an argument follows a path, the path's own text ends with
// whatever separator the back-end needs; the services add none. Text arguments are escaped as one
// path segment, integers are written in decimal, flags as FlagTrueText or FlagFalseText.
//
// The page requests (notifications, activities, directory) send their text-to-text dictionary as
// a JSON body with POST rather than as GET query parts: only a body keeps a null value (no search
// text, no vendor type) apart from an empty text, and it keeps the members in the order built.

// Account. The profile JSON-body request (profile update, change of password, first password) is
// PUT: each replaces something the user already has. Sign-in and the reset requests are POST.
inline constexpr const char* SignInPath = "account/sign-in";
inline constexpr const char* RefreshTokenPath = "account/refresh-token";
inline constexpr const char* ForgotPasswordPath = "account/forgot-password";
inline constexpr const char* ResetPasswordPath = "account/reset-password";
inline constexpr const char* ProfilePath = "users/";
inline constexpr const char* UpdateProfilePath = "account/profile";
inline constexpr const char* ChangePasswordPath = "account/change-password";

// Notifications, activity log and time zones.
inline constexpr const char* NotificationListPath = "notifications/page";
inline constexpr const char* UnreadCountPath = "notifications/unread-count";
inline constexpr const char* NotificationCountPath = "notifications/count";
inline constexpr const char* MarkReadPath = "notifications/read/";
inline constexpr const char* MarkAllReadPath = "notifications/read-all";
inline constexpr const char* DeleteNotificationPath = "notifications/delete/";
inline constexpr const char* ActivityListPath = "activities/page";
inline constexpr const char* ActivityCountPath = "activities/count";
inline constexpr const char* TimeZonesPath = "lookups/time-zones";

// Page dictionaries. The page-size key is shared by the notification and directory pages.
inline constexpr const char* PageSizeKey = "Take";
inline constexpr const char* NotificationOffsetKey = "Offset";
inline constexpr const char* ActivityOffsetKey = "Start";
inline constexpr const char* ActivityPageSizeKey = "Length";

// Work orders: whole work orders. The list queries, creation, update, notification settings and
// PostIdAsync are POST with the record as the body.
inline constexpr const char* CreateJobvanePath = "jobvanes/create";
inline constexpr const char* UpdateJobvanePath = "jobvanes/update";
// Also the path of JobvaneService::GetByTextAsync, the text twin of GetJobvaneDetailAsync: it
// reads the same detail, addressed by a text identifier.
inline constexpr const char* JobvaneDetailPath = "jobvanes/detail/";
inline constexpr const char* NotificationSettingsPath = "jobvanes/notification-settings";
inline constexpr const char* PostIdPath = "jobvanes/acknowledge/";
inline constexpr const char* AllJobvanesPath = "jobvanes/all";
inline constexpr const char* MyJobvanesPath = "jobvanes/assigned-to-me";
inline constexpr const char* JobvaneLogPath = "jobvanes/log/";

// Parts shared by composed paths.
inline constexpr const char* PathSeparator = "/";
inline constexpr const char* FlagTrueText = "true";
inline constexpr const char* FlagFalseText = "false";
// A text identifier that is empty, "." or ".." cannot be sent as a path segment; the request is not
// sent and fails with this status and message.
inline constexpr int NotASegmentStatus = 400;
inline constexpr const char* NotASegmentMessage = "This identifier cannot be used in a request.";

// Lookups of the forms and the list filter.
inline constexpr const char* FacilitiesPath = "facilities/organization/";
inline constexpr const char* UnitsPath = "units/facility/";
// Shared with DirectoryService::GetFacilityRecipientsAsync: both request the same address.
inline constexpr const char* FacilityUsersPath = "users/facility/";
inline constexpr const char* OrganizationUsersPath = "users/organization/";
inline constexpr const char* CategoriesPath = "categories/organization/";
inline constexpr const char* FilterGroupPath = "users/filter-group/";
// The identifiers of several facilities travel as repeated query pairs. The query marker ends the
// fixed paths, so the start text is empty and a path without identifiers is still well formed.
inline constexpr const char* UnitsForFacilitiesPath = "units/facilities?";
inline constexpr const char* UsersForFacilitiesPath = "users/facilities?";
inline constexpr const char* JoinStartText = "";
inline constexpr const char* JoinItemPrefix = "facilityIds=";
inline constexpr const char* JoinItemSuffix = "&";
inline constexpr const char* UsersForFacilitiesFirstKey = "includeInactive=";
inline constexpr const char* UsersForFacilitiesSecondKey = "&includeFollowUp=";

// Sub-tasks. The sub-task request (edit, change of state) is PUT; deletion is DELETE.
inline constexpr const char* SubTaskListPath = "subtasks/jobvane/";
inline constexpr const char* AddSubTaskPath = "subtasks/add";
inline constexpr const char* SubTaskPath = "subtasks/";

// Photos, and the two requests that carry a free text in their address. The edit form removes a
// photo by name through PostTextAsync: a request that changes data is not sent as a GET.
inline constexpr const char* PhotoUploadPath = "photos/upload";
inline constexpr const char* JobvanePhotoPath = "photos/jobvane/";
inline constexpr const char* ProfilePhotoPath = "photos/profile";
inline constexpr const char* PostTextPath = "photos/remove/";
inline constexpr const char* GetTextPath = "photos/name/";

// Work-order notes, status and priority.
inline constexpr const char* JobvaneNotesPath = "notes/jobvane/";
inline constexpr const char* JobvaneNotePath = "notes/";
inline constexpr const char* AddNotePath = "notes/add";
inline constexpr const char* EditNotePath = "notes/edit";
inline constexpr const char* StatusPath = "jobvanes/status";
inline constexpr const char* PriorityPath = "jobvanes/priority";

// Note dictionaries. The note-text and note-identifier keys are shared with the directory notes.
inline constexpr const char* NoteTextKey = "Note";
inline constexpr const char* NoteIdKey = "NoteId";
inline constexpr const char* AddedNoteJobvaneKey = "JobvaneId";
inline constexpr const char* EditedNoteJobvaneKey = "ParentJobvaneId";

// Directory and e-mail. Entry notes and both e-mails are POST, like the sign-in.
inline constexpr const char* DirectoryListPath = "directory/page";
inline constexpr const char* DirectoryEntryPath = "directory/entry/";
// DirectoryService::GetByTextAsync reads one directory row (DirectoryEntry) by a text key.
inline constexpr const char* DirectoryByTextPath = "directory/lookup/";
inline constexpr const char* EntryNotesPath = "directory/notes/entry/";
inline constexpr const char* EntryNotePath = "directory/notes/";
inline constexpr const char* AddEntryNotePath = "directory/notes/add";
inline constexpr const char* EditEntryNotePath = "directory/notes/edit";
inline constexpr const char* EmailPath = "email/send";
inline constexpr const char* ReportIssueEmailPath = "email/report-issue";
inline constexpr const char* ReportIssuePath = "email/report-issue/info/";
inline constexpr const char* DefaultRecipientPath = "email/default-recipient/";
inline constexpr const char* VendorTypesPath = "directory/vendor-types";

// Directory page dictionary, in the order sent (the page-size key is PageSizeKey above).
inline constexpr const char* DirectorySkipKey = "Skip";
inline constexpr const char* DirectoryOrganizationKey = "OrganizationId";
inline constexpr const char* DirectorySearchKey = "SearchText";
inline constexpr const char* DirectoryFirstFixedKey = "SortBy";
inline constexpr const char* DirectoryFirstFixedValue = "Name";
inline constexpr const char* DirectorySecondFixedKey = "SortDirection";
inline constexpr const char* DirectorySecondFixedValue = "asc";
inline constexpr const char* DirectoryVendorTypeKey = "VendorTypeId";

// Entry-note dictionaries (the note-text and note-identifier keys are shared, above).
inline constexpr const char* EntryNoteKey = "DirectoryEntryId";
inline constexpr const char* EditedEntryNoteTextKey = "NoteText";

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
// The creation time in the work-order detail's header.
inline constexpr const char* CreatedOnFormat = "dd MMM yyyy, h:mm AP";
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

// ---- Access-token claims and reset links ----------------------------------------------------
// The five claim types the sign-in stores, in order: organization, display name, role, user and
// e-mail address. The stand-in back-end mints its tokens with the same types.
inline constexpr const char* OrganizationIdClaimType = "organization_id";
inline constexpr const char* DisplayNameClaimType = "name";
inline constexpr const char* ThirdClaimType = "role";
inline constexpr const char* UserIdClaimType = "user_id";
inline constexpr const char* FifthClaimType = "email";
// A reset link is the base followed by its two values, separated by the separator; split at the
// separator, the values are the sixth and seventh parts.
inline constexpr const char* ResetLinkBase = "https://jobvane.example.org/account/reset-password/";
inline constexpr const char* ResetLinkMarker = "/account/reset-password/";
inline constexpr const char* ResetLinkSeparator = "/";

} // namespace Jobvane::Core::Settings

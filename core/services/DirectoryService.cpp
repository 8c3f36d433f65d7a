/*
 * Turns each directory, note and e-mail operation into one ApiHelper call and returns its task
 * directly, without awaiting it or looking at the result. Lookups by identifier append it to a
 * fixed path and use GET; the directory page, the note changes and the e-mails are posted with a
 * body. Numeric identifiers are appended without a check, while the one text key is tested first
 * and may end in a refusal before ApiHelper is reached. The methods share no state, so they need
 * no order of calls.
 */
#include "core/services/DirectoryService.h"

#include "core/CoreSettings.h"
#include "core/api/ApiHelper.h"
#include "core/services/ServicePath.h"

namespace Jobvane::Core {
namespace {

// Keys, fixed values and paths from the settings all pass through here to become QStrings.
QString Fixed(const char* text) { return ServicePath::Fixed(text); }

} // namespace

// The whole query travels in the body, so the search text needs no segment check, unlike the key
// in GetByTextAsync. With Skip 50, Take 25 and vendor type 0, the body holds 50 and 25 as text and
// a null string for the type; vendor type 3 would send 3. The two fixed pairs are the same on
// every call.
QCoro::Task<ApiResult<DirectoryPage>> DirectoryService::GetDirectoryAsync(DirectoryListRequest query,
                                                                          CancellationSourcePtr source) const {
    // The query's spare texts are not sent; a vendor type of 0 means no type filter and goes as null.
    Json::TextDictionary page{{Fixed(Settings::DirectorySkipKey), ServicePath::Number(query.Skip)},
                              {Fixed(Settings::PageSizeKey), ServicePath::Number(query.Take)},
                              {Fixed(Settings::DirectoryOrganizationKey), ServicePath::Number(query.OrganizationId)},
                              {Fixed(Settings::DirectorySearchKey), query.SearchText},
                              {Fixed(Settings::DirectoryFirstFixedKey), Fixed(Settings::DirectoryFirstFixedValue)},
                              {Fixed(Settings::DirectorySecondFixedKey), Fixed(Settings::DirectorySecondFixedValue)},
                              {Fixed(Settings::DirectoryVendorTypeKey),
                               query.VendorTypeId == 0 ? QString() : ServicePath::Number(query.VendorTypeId)}};
    return ApiHelper::PostAsync<DirectoryPage>(Fixed(Settings::DirectoryListPath), std::move(page), std::move(source));
}

QCoro::Task<ApiResult<DirectoryEntryDetail>>
DirectoryService::GetDirectoryEntryAsync(qint32 entryId, CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<DirectoryEntryDetail>(Fixed(Settings::DirectoryEntryPath) + ServicePath::Number(entryId),
                                                     std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<DirectoryEntryNoteRow>>>
DirectoryService::GetEntryNotesAsync(qint32 entryId, CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<QList<DirectoryEntryNoteRow>>(
        Fixed(Settings::EntryNotesPath) + ServicePath::Number(entryId), std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QString>> DirectoryService::AddEntryNoteAsync(qint32 entryId, QString note,
                                                                    CancellationSourcePtr source) const {
    // The entry is named in the body, not in the address, so the path stays the same for every
    // entry.
    Json::TextDictionary body{{Fixed(Settings::EntryNoteKey), ServicePath::Number(entryId)},
                              {Fixed(Settings::NoteTextKey), std::move(note)}};
    return ApiHelper::PostAsync<QString>(Fixed(Settings::AddEntryNotePath), std::move(body), std::move(source));
}

QCoro::Task<ApiResult<DirectoryEntryNote>> DirectoryService::GetEntryNoteAsync(qint32 noteId,
                                                                               CancellationSourcePtr source) const {
    // Expects the note's own identifier, where GetEntryNotesAsync expects the entry's; both are
    // qint32, so the compiler does not catch a mix-up.
    return ApiHelper::GetAsync<DirectoryEntryNote>(Fixed(Settings::EntryNotePath) + ServicePath::Number(noteId),
                                                   std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QString>> DirectoryService::EditEntryNoteAsync(qint32 noteId, QString note,
                                                                     CancellationSourcePtr source) const {
    // An edit names only the note, not its entry, and puts the text under a different key from
    // AddEntryNoteAsync. The two bodies are therefore not interchangeable.
    Json::TextDictionary body{{Fixed(Settings::NoteIdKey), ServicePath::Number(noteId)},
                              {Fixed(Settings::EditedEntryNoteTextKey), std::move(note)}};
    return ApiHelper::PostAsync<QString>(Fixed(Settings::EditEntryNotePath), std::move(body), std::move(source));
}

QCoro::Task<ApiResult<QString>> DirectoryService::SendEmailAsync(SendEmailRequest message,
                                                                 CancellationSourcePtr source) const {
    return ApiHelper::PostAsync<QString>(Fixed(Settings::EmailPath), std::move(message), std::move(source));
}

QCoro::Task<ApiResult<QString>> DirectoryService::SendReportIssueEmailAsync(ReportIssueEmailRequest message,
                                                                            CancellationSourcePtr source) const {
    return ApiHelper::PostAsync<QString>(Fixed(Settings::ReportIssueEmailPath), std::move(message), std::move(source));
}

QCoro::Task<ApiResult<DirectoryEntry>> DirectoryService::GetByTextAsync(QString text,
                                                                        CancellationSourcePtr source) const {
    // The text becomes part of the address, so it is tested before the path is built. When the
    // test fails, the caller gets a refusal of the same result type and ApiHelper is not called.
    if (!ServicePath::IsSegment(text)) return ServicePath::Refuse<DirectoryEntry>();
    return ApiHelper::GetAsync<DirectoryEntry>(Fixed(Settings::DirectoryByTextPath) + ServicePath::Segment(text),
                                               std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<ReportIssueRecipient>>>
DirectoryService::GetFacilityRecipientsAsync(qint32 facilityId, CancellationSourcePtr source) const {
    // For facility 7 the path is the fixed part, 7, a separator, the true flag, a separator and
    // the true flag again. The flags are told apart by position alone, so both must stay.
    const QString path = Fixed(Settings::FacilityUsersPath) + ServicePath::Number(facilityId) +
                         Fixed(Settings::PathSeparator) + ServicePath::Flag(true) + Fixed(Settings::PathSeparator) +
                         ServicePath::Flag(true);
    return ApiHelper::GetAsync<QList<ReportIssueRecipient>>(path, std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<ReportIssueInfo>> DirectoryService::GetReportIssueInfoAsync(qint32 jobvaneId,
                                                                                  CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<ReportIssueInfo>(Fixed(Settings::ReportIssuePath) + ServicePath::Number(jobvaneId),
                                                std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<DefaultRecipient>>
DirectoryService::GetDefaultRecipientAsync(qint32 facilityId, CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<DefaultRecipient>(
        Fixed(Settings::DefaultRecipientPath) + ServicePath::Number(facilityId), std::nullopt, std::move(source));
}

QCoro::Task<ApiResult<QList<VendorType>>> DirectoryService::GetVendorTypesAsync(CancellationSourcePtr source) const {
    return ApiHelper::GetAsync<QList<VendorType>>(Fixed(Settings::VendorTypesPath), std::nullopt, std::move(source));
}

} // namespace Jobvane::Core

#pragma once
// The directory of people and vendors and the e-mail form: pages of entries, vendor types, one entry's detail, an
// entry's notes, the two e-mails and the recipients of an issue report. Stateless; every operation hands back the API
// client's result unchanged.
#include "core/api/ApiResult.h"
#include "core/api/CancellationSource.h"
#include "core/models/DefaultRecipient.h"
#include "core/models/DirectoryEntry.h"
#include "core/models/DirectoryEntryDetail.h"
#include "core/models/DirectoryEntryNote.h"
#include "core/models/DirectoryEntryNoteRow.h"
#include "core/models/DirectoryListRequest.h"
#include "core/models/DirectoryPage.h"
#include "core/models/ReportIssueInfo.h"
#include "core/models/ReportIssueRecipient.h"
#include "core/models/VendorType.h"
#include "core/payloads/ReportIssueEmailRequest.h"
#include "core/payloads/SendEmailRequest.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace Jobvane::Core {

class DirectoryService {
public:
    DirectoryService() = default;

    QCoro::Task<ApiResult<DirectoryPage>> GetDirectoryAsync(DirectoryListRequest query,
                                                            CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<DirectoryEntryDetail>> GetDirectoryEntryAsync(qint32 entryId,
                                                                        CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<DirectoryEntryNoteRow>>> GetEntryNotesAsync(qint32 entryId,
                                                                            CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> AddEntryNoteAsync(qint32 entryId, QString note, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<DirectoryEntryNote>> GetEntryNoteAsync(qint32 noteId, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> EditEntryNoteAsync(qint32 noteId, QString note, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> SendEmailAsync(SendEmailRequest message, CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QString>> SendReportIssueEmailAsync(ReportIssueEmailRequest message,
                                                              CancellationSourcePtr source) const;
    // One directory row addressed by a text key.
    QCoro::Task<ApiResult<DirectoryEntry>> GetByTextAsync(QString text, CancellationSourcePtr source) const;
    // The same address as JobvaneService::GetFacilityUsersAsync, read as e-mail recipients.
    QCoro::Task<ApiResult<QList<ReportIssueRecipient>>> GetFacilityRecipientsAsync(qint32 facilityId,
                                                                                   CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<ReportIssueInfo>> GetReportIssueInfoAsync(qint32 jobvaneId,
                                                                    CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<DefaultRecipient>> GetDefaultRecipientAsync(qint32 facilityId,
                                                                      CancellationSourcePtr source) const;
    QCoro::Task<ApiResult<QList<VendorType>>> GetVendorTypesAsync(CancellationSourcePtr source) const;
};

} // namespace Jobvane::Core

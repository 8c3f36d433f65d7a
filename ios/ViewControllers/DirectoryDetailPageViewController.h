#pragma once
#include "core/models/DirectoryEntryDetail.h"
#include "core/models/Facility.h"
#include "ios/app/BaseViewController.h"
#include "platform/Image.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>

#include <memory>
#include <optional>

namespace Jobvane::iOS::ViewControllers {

// The read-only page of one directory entry (a person or a vendor): picture, name, type, date,
// account number, e-mail, phone, location, the facilities it is associated with, its insurance
// policy and expiration date, its attached files and a Notes button. Openers set EntryId and push
// it. Each appearance loads the entry and the organisation's facilities, one after the other, and
// fills the page again; the content stays hidden until the first fill.
//
// The picture comes in one plain request of its own (no cache, no session token), after the fill
// and without holding it up; only web addresses are fetched. Attachments open through the URL
// opener, and only as web addresses.
class DirectoryDetailPageViewController : public BaseViewController {
    Q_OBJECT
    Q_PROPERTY(int EntryId READ EntryId WRITE SetEntryId)
public:
    explicit DirectoryDetailPageViewController(QObject* parent = nullptr);
    ~DirectoryDetailPageViewController() override;

    int EntryId() const { return EntryId_; }
    void SetEntryId(int id) { EntryId_ = id; }

    // ---- State ----
    const std::optional<Core::DirectoryEntryDetail>& Detail() const { return Detail_; }
    const QList<Core::Facility>& Facilities() const { return Facilities_; }
    bool NotesRetryPending() const { return NotesRetryPending_; }

    // ---- Outlets ----
    QWidget* Content() const { return Content_; }
    QLabel* MyProfileImage() const { return MyProfileImage_; }
    QLabel* NameTextField() const { return NameTextField_; }
    QLabel* TypeTextField() const { return TypeTextField_; }
    QLabel* DateLabel() const { return DateLabel_; }
    QLabel* AccountNumberTextField() const { return AccountNumberTextField_; }
    QLabel* EmailTextField() const { return EmailTextField_; }
    QWidget* EmailRow() const { return EmailRow_; }
    QLabel* PhoneNumberTextField() const { return PhoneNumberTextField_; }
    QLabel* LocationTextField() const { return LocationTextField_; }
    QLabel* FacilityAssociatedTextView() const { return FacilityAssociatedTextView_; }
    QLabel* InsurancePolicyNameTextView() const { return InsurancePolicyNameTextView_; }
    QWidget* InsurancePolicyNameRow() const { return InsurancePolicyNameRow_; }
    QLabel* InsurancePolicyNumberTextView() const { return InsurancePolicyNumberTextView_; }
    QWidget* InsurancePolicyNumberRow() const { return InsurancePolicyNumberRow_; }
    QLabel* ExpirationDateTextField() const { return ExpirationDateTextField_; }
    QWidget* ExpirationDateRow() const { return ExpirationDateRow_; }
    QScrollArea* AttachmentScrollView() const { return AttachmentScrollView_; }
    QWidget* AttachmentsStackView() const { return AttachmentsStackView_; }
    QPushButton* BackButton() const { return BackButton_; }
    QPushButton* NotesButton() const { return NotesButton_; }

    // ---- Actions and flows ----
    void BackButton_TouchUpInside();
    void NotesButton_TouchUpInside();
    QCoro::Task<> LoadDirectoryDetailAsync();
    void BindDirectoryDetail();
    void OpenEntryNotes();
    void OpenAttachment(QWidget* sender, const QString& address);

    // The facilities' names of the entry, in the entry's order, joined by the two-character
    // separator; identifiers without a facility are skipped; the placeholder when none is left.
    static QString FacilityText(const QList<qint32>& facilityIds, const QList<Core::Facility>& facilities);
    // The extension of an attachment's address: from the last dot of its last path segment on.
    static QString AttachmentExtension(const QString& filePath);
    // The address an attachment tile opens; empty when the attachment's own address is not a web
    // address.
    static QString AttachmentAddress(const QString& filePath);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // The picture at the address, into the picture view when it is still the latest asked for.
    QCoro::Task<> ShowPictureAsync(QUrl address);
    void FillAttachments();

    int EntryId_ = 0;
    std::optional<Core::DirectoryEntryDetail> Detail_;
    QList<Core::Facility> Facilities_;
    bool NotesRetryPending_ = false;
    // Counts the pictures asked for: an older answer never replaces a newer picture.
    int PictureRequest_ = 0;
    // Cancelled when the page goes: a picture still on its way is abandoned.
    Core::CancellationSourcePtr PictureCancellation_ = Core::MakeCancellationSource();

    QPointer<QWidget> Content_;
    QPointer<QLabel> MyProfileImage_;
    QPointer<QLabel> NameTextField_;
    QPointer<QLabel> TypeTextField_;
    QPointer<QLabel> DateLabel_;
    QPointer<QLabel> AccountNumberTextField_;
    QPointer<QLabel> EmailTextField_;
    QPointer<QWidget> EmailRow_;
    QPointer<QLabel> PhoneNumberTextField_;
    QPointer<QLabel> LocationTextField_;
    QPointer<QLabel> FacilityAssociatedTextView_;
    QPointer<QLabel> InsurancePolicyNameTextView_;
    QPointer<QWidget> InsurancePolicyNameRow_;
    QPointer<QLabel> InsurancePolicyNumberTextView_;
    QPointer<QWidget> InsurancePolicyNumberRow_;
    QPointer<QLabel> ExpirationDateTextField_;
    QPointer<QWidget> ExpirationDateRow_;
    QPointer<QScrollArea> AttachmentScrollView_;
    QPointer<QWidget> AttachmentsStackView_;
    QPointer<QPushButton> BackButton_;
    QPointer<QPushButton> NotesButton_;
};

} // namespace Jobvane::iOS::ViewControllers

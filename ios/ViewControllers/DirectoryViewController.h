#pragma once
#include "core/models/DirectoryEntry.h"
#include "core/models/VendorType.h"
#include "ios/TableSource/DirectoryTableSource.h"
#include "ios/Views/DirectoryFilterView.h"
#include "ios/app/BaseViewController.h"
#include "platform/PopUpOverlay.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

#include <memory>

namespace Jobvane::iOS::ViewControllers {

// The directory tab: the organisation's people and vendors as one list, 25 entries per request,
// a search bar sent by the return key, a vendor-type filter pop-up and the notifications badge.
// Each appearance loads the first page and the badge; leaving the screen forgets the search and
// the vendor type, and the search bar and the filter's ticks go with them.
//
// A load asked for while the overlay is up sends nothing, except a filter applied or reset: it
// replaces the load on its way, so the list always shows the filter the ticks show. Every request
// carries the screen's cancellation source, so the overlay's Cancel ends it at once. A first page,
// and leaving the screen, drop every answer still on its way. A search close, filter apply or filter reset that met
// an unreachable host is remembered and carried out by the no-internet retry; its flag is set only
// then, and cleared once the action has been carried out, online or by the retry, or once it no
// longer applies (the screen was left, or a first page came in).
class DirectoryViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit DirectoryViewController(QObject* parent = nullptr);
    ~DirectoryViewController() override;

    // ---- State ----
    const TableSource::DirectoryTableSource::EntryList& Items() const { return Items_; }
    int TotalCount() const { return TotalCount_; }
    // A page shorter than asked for came in: no further page is asked for until the next first page.
    bool PagingEnded() const { return PagingEnded_; }
    QString SearchText() const { return SearchText_; }
    int SelectedVendorTypeId() const { return SelectedVendorTypeId_; }
    // Null until the first successful load, then kept for the life of the screen.
    const TableSource::DirectoryFilterTableSource::TypeList& VendorTypes() const { return VendorTypes_; }
    bool PendingSearchClose() const { return PendingSearchClose_; }
    bool PendingFilterApply() const { return PendingFilterApply_; }
    bool PendingFilterReset() const { return PendingFilterReset_; }
    int PendingVendorTypeId() const { return PendingVendorTypeId_; }
    TableSource::DirectoryTableSource* Source() const { return TableSource_; }
    Views::DirectoryFilterView* FilterPopUp() const { return FilterPopUp_; }
    Platform::PopUpOverlay* FilterOverlay() const { return FilterOverlay_; }

    // ---- Outlets ----
    Platform::TableView* DirectoryTableView() const { return DirectoryTableView_; }
    QPushButton* FilterButton() const { return FilterButton_; }
    QPushButton* SearchButton() const { return SearchButton_; }
    QPushButton* CloseButton() const { return CloseButton_; }
    QLineEdit* SearchTextField() const { return SearchTextField_; }
    QWidget* SearchView() const { return SearchView_; }
    QLabel* EmptyLabel() const { return EmptyLabel_; }

    // ---- Actions ----
    void SearchBtn_TouchedUp();
    void CloseBtn_TouchedUp();
    void FilterButton_TouchUpInside();
    void OnSearchReturn();

    // ---- Flows ----
    // 25 entries from `skip`: 0 replaces the list, anything else appends.
    QCoro::Task<> LoadDirectoryAsync(int skip);
    QCoro::Task<> LoadInitialDataAsync();
    QCoro::Task<> LoadUnreadCountAsync();
    QCoro::Task<> LoadVendorTypesAsync(QPointer<Views::DirectoryFilterView> popUp);
    void BindDirectory();

    // The filter pop-up's events.
    QCoro::Task<> ApplyVendorTypeFilter(QObject* sender, int vendorTypeId);
    void CloseFilter(QObject* sender);
    QCoro::Task<> ResetVendorTypeFilter(QObject* sender);

    // The rows' actions.
    void CallEntry(const Core::DirectoryEntry& entry);
    void OpenSendEmail(const Core::DirectoryEntry& entry);
    void OpenEntry(qint32 entryId);

    // The telephone address of a number: "tel:" with its digits and a leading +, for a text written
    // only with digits, spaces, +, -, ( and ) that holds a digit; an empty address otherwise.
    static QUrl CallAddress(const QString& phoneNumber);

protected:
    void LoadView() override;
    void ViewDidLoad() override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    QCoro::Task<> RetryAfterError() override;
    QCoro::Task<> RetryAfterNoInternet() override;

private:
    // The first page for a filter just applied or reset, in place of any load still on its way.
    QCoro::Task<> ReloadForFilterAsync();
    void HideSearchBar();
    void RemoveFilterOverlay();
    void ClearTicks();
    void ClearPending();
    // The applied type ticked, every other one not.
    void TickApplied();

    TableSource::DirectoryTableSource::EntryList Items_ = std::make_shared<QList<Core::DirectoryEntry>>();
    TableSource::DirectoryFilterTableSource::TypeList VendorTypes_;
    QPointer<TableSource::DirectoryTableSource> TableSource_;
    QPointer<Views::DirectoryFilterView> FilterPopUp_;
    QPointer<Platform::PopUpOverlay> FilterOverlay_;
    QString SearchText_;
    int TotalCount_ = 0;
    int SelectedVendorTypeId_ = 0;
    bool PendingSearchClose_ = false;
    bool PendingFilterApply_ = false;
    bool PendingFilterReset_ = false;
    int PendingVendorTypeId_ = 0;
    bool PagingEnded_ = false;

    QPointer<Platform::TableView> DirectoryTableView_;
    QPointer<QPushButton> FilterButton_;
    QPointer<QPushButton> SearchButton_;
    QPointer<QPushButton> CloseButton_;
    QPointer<QLineEdit> SearchTextField_;
    QPointer<QWidget> SearchView_;
    QPointer<QLabel> EmptyLabel_;
};

} // namespace Jobvane::iOS::ViewControllers

#pragma once
// The directory's vendor-type filter: a card with a table of check-box rows, Apply, Reset and a
// close button. It sends nothing and keeps nothing of its own beyond the rows: the check marks are
// the IsSelected flags of the owner's list, which the owner keeps and hands to BuildFilterTable.
// It reports through three signals; the owner places it over a dimmed overlay and takes it away.
#include "core/models/VendorType.h"
#include "ios/TableSource/DirectoryFilterTableSource.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace Jobvane::iOS::Views {

class DirectoryFilterView : public QWidget {
    Q_OBJECT
public:
    explicit DirectoryFilterView(QWidget* parent = nullptr);

    static DirectoryFilterView* Create();

    // Shows the given types (the owner's list object); the table source is made once and reused.
    void BuildFilterTable(TableSource::DirectoryFilterTableSource::TypeList types);
    const TableSource::DirectoryFilterTableSource::TypeList& VendorTypes() const { return VendorTypes_; }
    TableSource::DirectoryFilterTableSource* TableSource() const { return TableSource_; }

    void ApplyFilterButton_TouchUpInside();
    void CloseButton_TouchUpInside();
    void ResetButton_TouchUpInside();

    // Outlets.
    QPushButton* ApplyFilterButton() const { return ApplyFilterButton_; }
    QPushButton* CloseButton() const { return CloseButton_; }
    QPushButton* ResetButton() const { return ResetButton_; }
    Platform::TableView* FilterTypeTableView() const { return FilterTypeTableView_; }

signals:
    // The id of the checked type, 0 when none is checked.
    void FilterApplied(QObject* sender, int vendorTypeId);
    void FilterClosed(QObject* sender);
    void FilterReset(QObject* sender);

private:
    TableSource::DirectoryFilterTableSource::TypeList VendorTypes_;
    QPointer<TableSource::DirectoryFilterTableSource> TableSource_;
    QPointer<QPushButton> ApplyFilterButton_;
    QPointer<QPushButton> CloseButton_;
    QPointer<QPushButton> ResetButton_;
    QPointer<Platform::TableView> FilterTypeTableView_;
};

} // namespace Jobvane::iOS::Views

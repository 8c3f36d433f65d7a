#pragma once
#include "core/models/VendorType.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace Jobvane::iOS::TableSource {

// The check-box rows of the directory filter over the owner's list of vendor types: the check marks
// are the types' IsSelected flags. One type at most is checked, and only through the boxes: a box
// tapped checks its type and unchecks the others; the checked box tapped again stays checked;
// selecting a row outside its box changes nothing.
class DirectoryFilterTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    using TypeList = std::shared_ptr<QList<Core::VendorType>>;

    explicit DirectoryFilterTableSource(TypeList items, QObject* parent = nullptr);

    const TypeList& Items() const { return Items_; }
    void SetItems(TypeList items) { Items_ = std::move(items); }
    // The type checked now, when there is one.
    const Core::VendorType* SelectedType() const;

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    double GetHeightForRow(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;

    // The handler of every row's box; the sender is the box, whose tag names the row.
    void OnCheckboxTapped(QObject* sender);

private:
    TypeList Items_;
    QPointer<Platform::TableView> Table_;
};

} // namespace Jobvane::iOS::TableSource

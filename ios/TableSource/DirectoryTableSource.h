#pragma once
#include "core/models/DirectoryEntry.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace Jobvane::iOS::ViewControllers {
class DirectoryViewController;
}

namespace Jobvane::iOS::TableSource {

// The rows of the directory screen. Items is the screen's own list object (shared, never copied),
// so a page the screen appends is what the table shows at its next reload. A row opens the entry's
// page; its call and e-mail buttons reach the screen with the entry of the row their tag names,
// looked up in the list at the moment of the tap. The row five from the end of the held rows asks
// the screen for the next page while fewer rows are held than the screen's total.
class DirectoryTableSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    using EntryList = std::shared_ptr<QList<Core::DirectoryEntry>>;

    DirectoryTableSource(EntryList items, ViewControllers::DirectoryViewController* owner);

    const EntryList& Items() const { return Items_; }
    void SetItems(EntryList items) { Items_ = std::move(items); }
    ViewControllers::DirectoryViewController* Owner() const { return Owner_; }

    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    double GetHeightForRow(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void WillDisplay(Platform::TableView* tableView, Platform::TableViewCell* cell,
                     Platform::IndexPath indexPath) override;

    // The buttons' handlers; the sender is the button.
    void OnEmailTapped(QObject* sender);
    void OnCallTapped(QObject* sender);

    // The badge's letter: the name's first character in upper case, none for an empty name.
    static QString InitialOf(const QString& name);

private:
    const Core::DirectoryEntry* EntryAt(int row) const;

    EntryList Items_;
    QPointer<ViewControllers::DirectoryViewController> Owner_;
};

} // namespace Jobvane::iOS::TableSource

#pragma once
#include "ios/app/Views/SelectableButton.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>

namespace Jobvane::iOS::TableSource {

// A check-box row: a box and a name. The box takes no touches of its own, so a tap anywhere on the
// row, the box included, reaches the table's row selection; the source then flips the tick.
// Used by the e-mail recipients pick-list and the watchers pick-list of the work-order forms.
class WatchersTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit WatchersTableViewCell(QWidget* parent = nullptr);

    // The reuse key; also the cell's registration name.
    static QString Key();
    // Registers the cell with the table under Key and dequeues one.
    static WatchersTableViewCell* Create(Platform::TableView* tableView);

    // Outlets.
    Views::SelectableButton* CheckButton() const { return checkboxButton_; }
    QLabel* NameLabel() const { return watchersNameLabel_; }

    // The box's selected state, its image and the name's colour for a ticked or unticked row.
    void ShowTicked(bool ticked);
    bool IsTicked() const;

private:
    QPointer<Views::SelectableButton> checkboxButton_;
    QPointer<QLabel> watchersNameLabel_;
};

} // namespace Jobvane::iOS::TableSource

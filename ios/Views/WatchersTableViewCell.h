#pragma once
// A check-box row: a box and a name. The watchers pick list and the e-mail screen's recipient list
// fill it from their own records; the cell keeps nothing of its own. The box takes no touches, so a
// tap anywhere on the row, the box included, reaches the row's selection.
#include "ios/app/Views/SelectableButton.h"
#include "platform/TableView.h"

#include <QLabel>

#include <QPointer>

class QLabel;

namespace Jobvane::iOS::Views {

class SelectableButton;

class WatchersTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit WatchersTableViewCell(QWidget* parent = nullptr);

    // The reuse key.
    static QString Key();
    // Registers the cell with the table under Key and dequeues one.
    static WatchersTableViewCell* Create(Platform::TableView* tableView);

    QLabel* NameLabel() const { return watchersNameLabel_; }
    void SetName(const QString& name);
    SelectableButton* CheckButton() const { return checkboxButton_; }
    // The box and the name's colour for the state.
    void SetTicked(bool ticked);

    // Outlets.
    SelectableButton* checkboxButton() const { return checkboxButton_; }
    QLabel* watchersNameLabel() const { return watchersNameLabel_; }

    QSize sizeHint() const override;

private:
    QPointer<SelectableButton> checkboxButton_;
    QPointer<QLabel> watchersNameLabel_;
};

} // namespace Jobvane::iOS::Views

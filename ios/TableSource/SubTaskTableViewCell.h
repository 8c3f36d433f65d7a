#pragma once
#include "platform/TableView.h"

#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;

namespace Jobvane::iOS::TableSource {

// One sub-task row: a done/open check box, the description (a long one ends in a read-more link),
// the unit's name, and an edit and a delete button. It keeps nothing of its sub-task but the id its
// buttons report; the table source fills it for whichever row it shows.
class SubTaskTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit SubTaskTableViewCell(QWidget* parent = nullptr);

    static QString Key();
    // Registers the row for Key with the table and dequeues one.
    static SubTaskTableViewCell* Create(Platform::TableView* tableView);

    int SubTaskId() const { return SubTaskId_; }
    void SetSubTaskId(int id) { SubTaskId_ = id; }

    // Outlets.
    QPushButton* DeleteSubTaskButton() const { return DeleteButton_; }
    QPushButton* EditSubTaskButton() const { return EditButton_; }
    QPushButton* SubtaskChangeStateCheckboxButton() const { return CheckboxButton_; }
    QLabel* SubTaskDescriptionLabel() const { return DescriptionLabel_; }
    QWidget* SubtaskView() const { return SubtaskView_; }
    QLabel* UnitNameLabel() const { return UnitNameLabel_; }

    // The one read-more action of the row the cell shows: it receives the click's position in the
    // description label. An empty action detaches the previous one.
    void SetReadMoreAction(std::function<void(QPoint)> action) { ReadMoreAction_ = std::move(action); }
    bool HasReadMoreAction() const { return bool(ReadMoreAction_); }

    void SubTaskChangeStateCheckboxButton_TouchUpInside();
    void EditSubTaskButton_TouchUpInside();
    void DeleteButton_TouchUpInside();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void StateToggled(QObject* sender, int subTaskId);
    void EditTapped(QObject* sender, int subTaskId);
    void DeleteTapped(QObject* sender, int subTaskId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int SubTaskId_ = 0;
    std::function<void(QPoint)> ReadMoreAction_;
    QPointer<QPushButton> DeleteButton_;
    QPointer<QPushButton> EditButton_;
    QPointer<QPushButton> CheckboxButton_;
    QPointer<QLabel> DescriptionLabel_;
    QPointer<QWidget> SubtaskView_;
    QPointer<QLabel> UnitNameLabel_;
};

} // namespace Jobvane::iOS::TableSource

#pragma once
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>

namespace Jobvane::iOS::Views {

// One option of the list filter: a check box image, the option's name and, for categories that
// have a type, a small type caption under the name.
class FilterViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit FilterViewCell(QWidget* parent = nullptr);

    static QString Key();

    // Outlets.
    QLabel* Categoryname() const { return Categoryname_; }
    QLabel* CategoryTypeLabel() const { return CategoryTypeLabel_; }
    Platform::LayoutConstraint* CategoryTypeLabelHeightConstraint() const { return CategoryTypeLabelHeightConstraint_; }
    // The check box; found among the row's views by its tag as well.
    QLabel* OptionImage() const { return OptionImage_; }

    // Shows the ticked or the unticked check box.
    void SetChecked(bool checked);
    bool IsChecked() const { return Checked_; }
    // The check box image view of a row, by its tag.
    static QLabel* CheckImageOf(QWidget* row);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    QPointer<QLabel> Categoryname_;
    QPointer<QLabel> CategoryTypeLabel_;
    QPointer<Platform::LayoutConstraint> CategoryTypeLabelHeightConstraint_;
    QPointer<QLabel> OptionImage_;
    bool Checked_ = false;
};

} // namespace Jobvane::iOS::Views

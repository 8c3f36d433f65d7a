#pragma once
#include "ios/app/Views/SelectableButton.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>

namespace Jobvane::iOS::Views {

// A vendor-type row of the directory filter: a check box and the type's name. Only the box takes
// touches; the row's tag (the box's "Tag" property) names the row it shows now.
class DirectoryFilterTableCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit DirectoryFilterTableCell(QWidget* parent = nullptr);

    static QString Key();
    static DirectoryFilterTableCell* Create(Platform::TableView* tableView);

    QString TypeName() const { return VendorTypeLabel_->text(); }
    void SetTypeName(const QString& name) { VendorTypeLabel_->setText(name); }
    SelectableButton* CheckBox() const { return CheckboxButton_; }
    QLabel* VendorTypeLabel() const { return VendorTypeLabel_; }
    // The box's image and selected state, and the label's colour.
    void ShowChecked(bool checked);

signals:
    // The box was tapped; the sender is the box.
    void CheckboxTapped(QObject* sender);

private:
    QPointer<SelectableButton> CheckboxButton_;
    QPointer<QLabel> VendorTypeLabel_;
};

} // namespace Jobvane::iOS::Views

/*
 * Shows one selectable vendor type as a check box with its name and reports taps on the box.
 * Create takes a cell from the table's reuse pool, and the caller then fills in the name and
 * state. A tap only emits CheckboxTapped; the cell does not redraw itself until ShowChecked is
 * called.
 */
#include "ios/Views/DirectoryFilterTableCell.h"

#include "ios/Views/CheckBoxLook.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>

namespace Jobvane::iOS::Views {

DirectoryFilterTableCell::DirectoryFilterTableCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(Key());
    CheckboxButton_ = CheckBoxLook::MakeBox(QStringLiteral("CheckboxButton"), this);
    VendorTypeLabel_ = new QLabel(this);
    VendorTypeLabel_->setObjectName(QStringLiteral("VendorTypeLabel"));
    VendorTypeLabel_->setTextFormat(Qt::PlainText);
    VendorTypeLabel_->setFont(Helpers::UiHelper::FontFace1(Settings::FilterOptionFontSize));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 12, 4);
    row->setSpacing(10);
    row->addWidget(CheckboxButton_);
    row->addWidget(VendorTypeLabel_, 1);
    setFixedHeight(int(Settings::DirectoryFilterRowHeight));
    connect(CheckboxButton_, &QPushButton::clicked, this, [this] { emit CheckboxTapped(CheckboxButton_); });
    // MakeBox styled the box without a label, so this call, made once both exist, gives the label
    // its unticked colour too.
    ShowChecked(false);
}

QString DirectoryFilterTableCell::Key() { return QString::fromUtf8(Settings::DirectoryFilterTableCellKey); }

DirectoryFilterTableCell* DirectoryFilterTableCell::Create(Platform::TableView* tableView) {
    // The factory is registered once per table, on the first request, and must be in place before
    // the dequeue below.
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new DirectoryFilterTableCell; });
    return qobject_cast<DirectoryFilterTableCell*>(tableView->DequeueReusableCell(Key()));
}

void DirectoryFilterTableCell::ShowChecked(bool checked) {
    CheckBoxLook::Apply(CheckboxButton_, VendorTypeLabel_, checked);
}

} // namespace Jobvane::iOS::Views

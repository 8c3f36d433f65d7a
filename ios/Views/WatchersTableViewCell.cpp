/*
 * Builds a table row from a check box and a name, and hands out recycled instances of it. Create
 * dequeues a row that may have served another record, and nothing here clears the old name or
 * tick, so the caller must set both through SetName and SetTicked each time.
 */
#include "ios/Views/WatchersTableViewCell.h"

#include "ios/Views/CheckBoxLook.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/SelectableButton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Jobvane::iOS::Views {

WatchersTableViewCell::WatchersTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(QStringLiteral("WatchersTableViewCell"));
    SetReuseIdentifier(Key());
    SetSelectionStyle(SelectionStyle::None);
    checkboxButton_ = CheckBoxLook::MakeBox(QStringLiteral("checkboxButton"), this);
    checkboxButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
    watchersNameLabel_ = new QLabel(this);
    watchersNameLabel_->setObjectName(QStringLiteral("watchersNameLabel"));
    watchersNameLabel_->setFont(Helpers::UiHelper::FontFace1(Settings::FormFontSize));
    // The name fills the rest of the row, so it has to let touches through as well for the cell to
    // receive them.
    watchersNameLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 0, 24, 0);
    row->setSpacing(12);
    row->addWidget(checkboxButton_);
    row->addWidget(watchersNameLabel_, 1);
}

QString WatchersTableViewCell::Key() { return QString::fromUtf8(Settings::WatchersCellKey); }

WatchersTableViewCell* WatchersTableViewCell::Create(Platform::TableView* tableView) {
    if (!tableView) return nullptr;
    // Registering once per table lets callers use Create for every row.
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new WatchersTableViewCell; });
    // The cast gives null if the table holds another cell type under this key.
    return qobject_cast<WatchersTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

void WatchersTableViewCell::SetName(const QString& name) { watchersNameLabel_->setText(name); }

void WatchersTableViewCell::SetTicked(bool ticked) { CheckBoxLook::Apply(checkboxButton_, watchersNameLabel_, ticked); }

// The pick list gives its table this same height as the estimate, so estimated and real rows
// agree.
QSize WatchersTableViewCell::sizeHint() const {
    return {Platform::TableViewCell::sizeHint().width(), int(Settings::WatchersRowHeight)};
}

} // namespace Jobvane::iOS::Views

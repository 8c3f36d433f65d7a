/*
 * Builds a row of a check box and a name and draws it ticked or unticked. Neither widget reacts to
 * the mouse, so the cell emits nothing of its own: whoever handles the row's selection calls
 * ShowTicked with the new state. The tick kept here is only what the row displays, so a reused
 * cell needs ShowTicked again on each fill.
 */
#include "ios/TableSource/WatchersTableViewCell.h"

#include "ios/app/AppImages.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/SelectableButton.h"

#include <QHBoxLayout>

namespace Jobvane::iOS::TableSource {

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

WatchersTableViewCell::WatchersTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(Key());
    checkboxButton_ = new Views::SelectableButton(this);
    checkboxButton_->setObjectName(QStringLiteral("checkboxButton"));
    checkboxButton_->setCheckable(true);
    checkboxButton_->setFlat(true);
    checkboxButton_->setFixedSize(Settings::CheckBoxSize + 8, Settings::CheckBoxSize + 8);
    checkboxButton_->setIconSize(QSize(Settings::CheckBoxSize, Settings::CheckBoxSize));
    checkboxButton_->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // Touches go to the row, whose selection flips the tick.
    checkboxButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without focus the box cannot be toggled with the space bar either, which would bypass the
    // row's selection.
    checkboxButton_->setFocusPolicy(Qt::NoFocus);
    watchersNameLabel_ = new QLabel(this);
    watchersNameLabel_->setObjectName(QStringLiteral("watchersNameLabel"));
    // Names are shown as typed, even if they contain markup characters.
    watchersNameLabel_->setTextFormat(Qt::PlainText);
    watchersNameLabel_->setFont(Helpers::UiHelper::FontFace1(Settings::NotesBodyFontSize));
    // The name lets clicks through as the box does, so the whole row acts as one target.
    watchersNameLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->setSpacing(10);
    layout->addWidget(checkboxButton_);
    layout->addWidget(watchersNameLabel_, 1);
    setMinimumHeight(static_cast<int>(Settings::CheckRowHeight));
    // Gives a new cell its image and text colour before the first fill.
    ShowTicked(false);
}

QString WatchersTableViewCell::Key() { return Text(Settings::WatchersTableViewCellKey); }

// The factory is registered once per table; later calls just dequeue.
WatchersTableViewCell* WatchersTableViewCell::Create(Platform::TableView* tableView) {
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new WatchersTableViewCell; });
    return qobject_cast<WatchersTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

// Changes state, image and name colour together so that they cannot disagree. Setting the box's
// selected state alone would leave the old image and colour.
void WatchersTableViewCell::ShowTicked(bool ticked) {
    checkboxButton_->SetSelected(ticked);
    checkboxButton_->setIcon(QIcon(AppImages::Named(
        Text(ticked ? Settings::CheckedImageName : Settings::UncheckedImageName), Settings::CheckBoxSize)));
    // Works on a copy of the label's palette and replaces just WindowText, the role a QLabel draws
    // its text in.
    QPalette palette = watchersNameLabel_->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(Text(ticked ? Settings::CheckedLabelColor : Settings::UncheckedLabelColor)));
    watchersNameLabel_->setPalette(palette);
}

bool WatchersTableViewCell::IsTicked() const { return checkboxButton_->IsSelected(); }

} // namespace Jobvane::iOS::TableSource

/*
 * Shows one notification as a card with text, time and a menu button. Create obtains a cell from
 * the table, and the caller then fills in the labels, id, tag and MenuTapped. A tap on the button
 * runs DeleteBtn_TouchedUp, which hands the button and the current id to that handler; the cell
 * itself deletes nothing.
 */
#include "ios/Views/NotificationTableViewCell.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/CardView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

namespace {
const char* const TagProperty = "Tag";
}

QString NotificationTableViewCell::Key() { return QString::fromUtf8(Settings::NotificationCellKey); }

NotificationTableViewCell::NotificationTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(Key());
    Card_ = new CardView(this);
    DescriptionLabel_ = new QLabel(Card_);
    DescriptionLabel_->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionLabel_->setTextFormat(Qt::PlainText);
    DescriptionLabel_->setWordWrap(true);
    DescriptionLabel_->setFont(Helpers::UiHelper::FontFace1(Settings::NotificationTextFontSize));
    TimeLabel_ = new QLabel(Card_);
    TimeLabel_->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel_->setFont(Helpers::UiHelper::FontFace1(Settings::NotificationTimeFontSize));
    MenuButton_ = new QPushButton(QString::fromUtf8(Settings::NotificationMenuButtonTitle), Card_);
    MenuButton_->setObjectName(QStringLiteral("MenuButton"));
    MenuButton_->setFlat(true);
    MenuButton_->setFixedSize(32, 32);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(DescriptionLabel_);
    text->addWidget(TimeLabel_);
    auto* row = new QHBoxLayout(Card_);
    row->setContentsMargins(12, 10, 6, 10);
    row->addLayout(text, 1);
    // Top alignment keeps the button at the card's upper edge when a long text wraps over several
    // lines.
    row->addWidget(MenuButton_, 0, Qt::AlignTop);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 5, 10, 5);
    outer->addWidget(Card_);

    // Connected once for the cell's lifetime. Refilling a cell replaces MenuTapped instead of
    // connecting again, so one tap does not run several handlers.
    connect(MenuButton_, &QPushButton::clicked, this, &NotificationTableViewCell::DeleteBtn_TouchedUp);
}

// The factory is registered only on the first call for a given table. The cast gives null if the
// table returns a cell of another class under this key.
NotificationTableViewCell* NotificationTableViewCell::Create(Platform::TableView* tableView) {
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new NotificationTableViewCell; });
    return qobject_cast<NotificationTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

// A tag that was never set reads as 0, which is the unread state.
int NotificationTableViewCell::MenuButtonTag() const { return MenuButton_->property(TagProperty).toInt(); }

void NotificationTableViewCell::SetMenuButtonTag(int tag) { MenuButton_->setProperty(TagProperty, tag); }

// The id is read at the moment of the tap, so a reused cell reports the notification it was last
// filled with. Without a handler the tap does nothing.
void NotificationTableViewCell::DeleteBtn_TouchedUp() {
    if (MenuTapped) MenuTapped(MenuButton_, NotificationId_);
}

} // namespace Jobvane::iOS::Views

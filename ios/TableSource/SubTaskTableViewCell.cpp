/*
 * Builds the widgets of a sub-task row once and turns clicks on them into calls to the outside.
 * The three buttons emit signals carrying the id stored by the last SetSubTaskId, while a click on
 * the description goes through an event filter to the stored read-more action. The cell decides
 * nothing about its content: texts, colours, id and action come in through the setters and outlets
 * on each fill. Its height follows from the wrapped description, so it is computed from the
 * layouts for a given width.
 */
#include "ios/TableSource/SubTaskTableViewCell.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::TableSource {

using Helpers::UiHelper;

namespace {
QPushButton* MakeRowButton(const char* title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(title), parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFont(UiHelper::FontFace1(12));
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 4px; }")
                              .arg(UiHelper::LinkBlueColor().name()));
    return button;
}
} // namespace

SubTaskTableViewCell::SubTaskTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    // The same key Create registers under, so the identifier and the registration agree.
    SetReuseIdentifier(Key());
    SubtaskView_ = new QWidget(this);
    SubtaskView_->setObjectName(QStringLiteral("subtaskView"));
    // A child widget does not paint its palette's Window colour by itself; without this the done
    // and open backgrounds set by the table source would not show.
    SubtaskView_->setAutoFillBackground(true);
    CheckboxButton_ = new QPushButton(SubtaskView_);
    CheckboxButton_->setObjectName(QStringLiteral("subtaskChangeStateCheckboxButton"));
    CheckboxButton_->setFlat(true);
    // Eight more than the icon in each direction, which leaves a margin of 4 around it and a
    // larger area to hit.
    CheckboxButton_->setFixedSize(Settings::CheckBoxSize + 8, Settings::CheckBoxSize + 8);
    CheckboxButton_->setIconSize(QSize(Settings::CheckBoxSize, Settings::CheckBoxSize));
    DescriptionLabel_ = new QLabel(SubtaskView_);
    DescriptionLabel_->setObjectName(QStringLiteral("subTaskDescriptionLabel"));
    DescriptionLabel_->setWordWrap(true);
    DescriptionLabel_->setFont(UiHelper::FontFace1(14));
    DescriptionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // QLabel has no clicked signal, so the cell watches the label's events itself; see
    // eventFilter.
    DescriptionLabel_->installEventFilter(this);
    UnitNameLabel_ = new QLabel(SubtaskView_);
    UnitNameLabel_->setObjectName(QStringLiteral("unitNameLabel"));
    // A unit name containing markup characters is shown as typed. The description's format is not
    // fixed here because it changes with each fill.
    UnitNameLabel_->setTextFormat(Qt::PlainText);
    UnitNameLabel_->setFont(UiHelper::FontFace1(12));
    UnitNameLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(UiHelper::SecondaryTextColor().name()));
    EditButton_ = MakeRowButton(Settings::SubtaskEditTitle, QStringLiteral("editSubTaskButton"), SubtaskView_);
    DeleteButton_ = MakeRowButton(Settings::SubtaskDeleteTitle, QStringLiteral("deleteSubTaskButton"), SubtaskView_);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(DescriptionLabel_);
    texts->addWidget(UnitNameLabel_);
    auto* row = new QHBoxLayout(SubtaskView_);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(6);
    row->addWidget(CheckboxButton_, 0, Qt::AlignTop);
    // The stretch gives the texts the width left over by the box and the buttons, which stay level
    // with the first line of a long description.
    row->addLayout(texts, 1);
    row->addWidget(EditButton_, 0, Qt::AlignTop);
    row->addWidget(DeleteButton_, 0, Qt::AlignTop);
    auto* outer = new QVBoxLayout(this);
    // The strip of 2 above and below keeps the coloured panels of neighbouring rows apart.
    outer->setContentsMargins(0, 2, 0, 2);
    outer->addWidget(SubtaskView_);

    connect(CheckboxButton_, &QPushButton::clicked, this,
            &SubTaskTableViewCell::SubTaskChangeStateCheckboxButton_TouchUpInside);
    connect(EditButton_, &QPushButton::clicked, this, &SubTaskTableViewCell::EditSubTaskButton_TouchUpInside);
    connect(DeleteButton_, &QPushButton::clicked, this, &SubTaskTableViewCell::DeleteButton_TouchUpInside);
}

QString SubTaskTableViewCell::Key() { return QString::fromUtf8(Settings::SubTaskCellKey); }

// Registers the factory only if the table does not know the key yet, so repeated calls are
// harmless to the registration. The returned cell comes from the table's dequeue, not directly
// from the constructor.
SubTaskTableViewCell* SubTaskTableViewCell::Create(Platform::TableView* tableView) {
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new SubTaskTableViewCell; });
    return qobject_cast<SubTaskTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

int SubTaskTableViewCell::heightForWidth(int width) const {
    // Layouts cache their answers until their next pass; a refilled row is measured at once.
    SubtaskView_->layout()->invalidate();
    // Both levels need it: the outer layout's height is made up from what the panel's inner layout
    // answers.
    layout()->invalidate();
    return layout()->heightForWidth(width);
}

// Acts on the release of the left button over the description, and only while an action is set, so
// short descriptions skip it. The event is not swallowed: it goes on to the base class in either
// case.
bool SubTaskTableViewCell::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == DescriptionLabel_ && ReadMoreAction_) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The action may refill this very cell; it runs on a copy.
            const auto action = ReadMoreAction_;
            // The position is relative to the label, the widget that received the event, which is
            // what the action's range test expects.
            action(mouse->position().toPoint());
        }
    }
    return Platform::TableViewCell::eventFilter(watched, event);
}

// The id is read at the moment of the click, so a refilled cell reports the sub-task it shows now.
void SubTaskTableViewCell::SubTaskChangeStateCheckboxButton_TouchUpInside() { emit StateToggled(this, SubTaskId_); }
void SubTaskTableViewCell::EditSubTaskButton_TouchUpInside() { emit EditTapped(this, SubTaskId_); }
void SubTaskTableViewCell::DeleteButton_TouchUpInside() { emit DeleteTapped(this, SubTaskId_); }

} // namespace Jobvane::iOS::TableSource

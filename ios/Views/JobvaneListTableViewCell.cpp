/*
 * Stacks the shared parts of a work-order row in one vertical column: the badge line, the title,
 * the description, then a grid of captioned values. The constructor builds these and puts facility
 * and location into the grid. A derived class then extends the row: AddDetail adds lines to the
 * grid, while AddSpace and AddClosedOn append to the end of the column, so the order of those
 * calls is the order on screen. The row's height is taken from this layout: heightForWidth asks
 * it, and sizeHint goes through heightForWidth.
 */
#include "ios/Views/JobvaneListTableViewCell.h"

#include "ios/Views/ElidedLabel.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;
using Platform::LayoutAttribute;
using Platform::LayoutConstraint;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// The fixed height keeps the badge line from changing with the badge's text. Colours and border
// are not set here; they come later through the cell's setters.
BadgeLabel* MakeBadge(const QString& name, QWidget* parent) {
    auto* badge = new BadgeLabel(parent);
    badge->setObjectName(name);
    badge->setFont(UiHelper::FontFace2(Settings::RowBadgeFontSize));
    badge->setFixedHeight(Settings::RowBadgeHeight);
    badge->SetCornerRadius(Settings::RowBadgeCornerRadius);
    return badge;
}

// Text broken between words over at most `lines` lines, the last ending in an ellipsis when the
// text needs more; the whole of it in the tooltip.
ElidedLabel* MakeLines(const QString& name, double fontSize, const QColor& color, QWidget* parent, bool bold,
                       int lines) {
    auto* label = new ElidedLabel(parent);
    label->setObjectName(name);
    label->setFont(bold ? UiHelper::FontFace2(fontSize) : UiHelper::FontFace1(fontSize));
    // palette() gives read-only access, so a copy is changed and handed back.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->SetMaximumLines(lines);
    return label;
}
} // namespace

JobvaneListTableViewCell::JobvaneListTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    UiHelper::FillBackground(this, Qt::white);

    IDLabel_ =
        MakeLabel(QStringLiteral("IDLabel"), Settings::RowSmallFontSize, UiHelper::SecondaryTextColor(), this, true);
    PriorityLabel_ = MakeBadge(QStringLiteral("PriorityLabel"), this);
    StatusLabel_ = MakeBadge(QStringLiteral("StatusLabel"), this);
    // The title and the description keep to a few lines, whatever their length: the row's height
    // and its measuring stay those of a few lines.
    NameLabel_ = MakeLines(QStringLiteral("NameLabel"), Settings::RowTitleFontSize, QColor(Settings::RowTitleColor),
                           this, true, Settings::RowTitleLines);
    DescriptionLabel_ = MakeLines(QStringLiteral("DescriptionLabel"), Settings::RowTextFontSize,
                                  QColor(Settings::RowTextColor), this, false, Settings::RowDescriptionLines);

    // Constructing the layout with `this` installs it as the cell's own layout, the one
    // heightForWidth queries.
    Column_ = new QVBoxLayout(this);
    Column_->setContentsMargins(Settings::RowMargin, 12, Settings::RowMargin, 12);
    Column_->setSpacing(4);
    auto* badges = new QHBoxLayout;
    badges->setSpacing(6);
    badges->addWidget(IDLabel_);
    // The stretch takes up the spare width, so the number stays at the left edge and both badges
    // at the right, priority before status.
    badges->addStretch(1);
    badges->addWidget(PriorityLabel_);
    badges->addWidget(StatusLabel_);
    Column_->addLayout(badges);
    Column_->addWidget(NameLabel_);
    Column_->addWidget(DescriptionLabel_);
    Details_ = new QGridLayout;
    Details_->setHorizontalSpacing(4);
    Details_->setVerticalSpacing(2);
    // Column 1 holds the values and gets the spare width; the captions in column 0 keep to the
    // width they need.
    Details_->setColumnStretch(1, 1);
    Column_->addLayout(Details_);
    // AddDetail reads the grid's row count and adds to the grid, so Details_ must exist before
    // these calls.
    FacilityLabel_ = AddDetail(Settings::RowFacilityCaption, QStringLiteral("FacilityLabel"));
    LocationLabel_ = AddDetail(Settings::RowLocationCaption, QStringLiteral("LocationLabel"));
}

QLabel* JobvaneListTableViewCell::MakeLabel(const QString& name, double fontSize, const QColor& color, QWidget* parent,
                                            bool bold, bool wrap) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(bold ? UiHelper::FontFace2(fontSize) : UiHelper::FontFace1(fontSize));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    label->setWordWrap(wrap);
    // Without this QLabel would guess the format, and a text that looks like markup would be
    // rendered instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* JobvaneListTableViewCell::AddDetail(const char* caption, const QString& name) {
    // The next free line. A new QGridLayout already counts one row, so facility lands in row 1 and
    // location in row 2, row 0 staying empty; a derived class's first detail then goes to row 3.
    const int line = Details_->rowCount();
    auto* captionLabel =
        MakeLabel(name + QStringLiteral("Caption"), Settings::RowSmallFontSize, UiHelper::SecondaryTextColor(), this);
    captionLabel->setText(Text(caption));
    // A value too long for the row ends in an ellipsis, whole in the tooltip; it never widens the row.
    auto* value = new ElidedLabel(this);
    value->setObjectName(name);
    value->setFont(UiHelper::FontFace1(Settings::RowSmallFontSize));
    QPalette colours = value->palette();
    colours.setColor(QPalette::WindowText, QColor(Settings::RowTitleColor));
    value->setPalette(colours);
    Details_->addWidget(captionLabel, line, 0, Qt::AlignLeft | Qt::AlignTop);
    Details_->addWidget(value, line, 1, Qt::AlignTop);
    return value;
}

// The widget has no content to give it a height, so the returned constraint decides how tall the
// gap is. The column's spacing of 4 between neighbours comes on top of it.
LayoutConstraint* JobvaneListTableViewCell::AddSpace(const QString& name, double height) {
    auto* space = new QWidget(this);
    space->setObjectName(name);
    Column_->addWidget(space);
    return LayoutConstraint::Size(space, LayoutAttribute::Height, height);
}

// The constructor does not call this, so the closed-on getters return null until a derived class
// has. One call per row: a second would add another pair of labels and point the members at the
// new pair. Only the caption gets its text here; the date label stays empty until the row is
// filled.
void JobvaneListTableViewCell::AddClosedOn() {
    ClosedOnLabel_ =
        MakeLabel(QStringLiteral("closedOnLabel"), Settings::RowSmallFontSize, UiHelper::SecondaryTextColor(), this);
    ClosedOnLabel_->setText(Text(Settings::ClosedOnCaption));
    ClosedOnValueLabel_ = MakeLabel(QStringLiteral("closedOnValueLabel"), Settings::RowTextFontSize,
                                    QColor(Settings::RowTitleColor), this);
    Column_->addWidget(ClosedOnLabel_);
    Column_->addWidget(ClosedOnValueLabel_);
    ClosedOnLabelHeightConstraint_ =
        LayoutConstraint::Size(ClosedOnLabel_, LayoutAttribute::Height, Settings::ClosedOnCaptionHeight);
    ClosedOnValueLabelHeightConstraint_ =
        LayoutConstraint::Size(ClosedOnValueLabel_, LayoutAttribute::Height, Settings::ClosedOnValueHeight);
}

// Undoes SetIdText, so callers get the bare number. If the prefix were "No. ", a label reading
// "No. 42" would give "42"; a text that does not start with the prefix, such as that of a label
// not yet filled, comes back unchanged.
QString JobvaneListTableViewCell::IdText() const {
    QString text = IDLabel_->text();
    const QString prefix = Text(Settings::RowIdPrefix);
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

void JobvaneListTableViewCell::SetIdText(const QString& text) { IDLabel_->setText(Text(Settings::RowIdPrefix) + text); }

void JobvaneListTableViewCell::SetStatusBorderColor(const QColor& color) {
    StatusLabel_->SetBorderWidth(1);
    StatusLabel_->SetBorderColor(color);
}

// The title and description can take more lines in a narrower row, so the height depends on the
// width. totalHeightForWidth includes the column's margins, 12 above and 12 below. The base class
// answers only if the cell has no layout.
int JobvaneListTableViewCell::heightForWidth(int width) const {
    return layout() ? layout()->totalHeightForWidth(width) : Platform::TableViewCell::heightForWidth(width);
}

// Keeps the base class's width but replaces its height with the one for that width, so the hint
// and heightForWidth agree.
QSize JobvaneListTableViewCell::sizeHint() const {
    const QSize hint = Platform::TableViewCell::sizeHint();
    return QSize(hint.width(), heightForWidth(hint.width()));
}

} // namespace Jobvane::iOS::Views

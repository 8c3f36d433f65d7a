/*
 * Shows one directory entry as a bordered initial, two lines of text and buttons for call and
 * email. Create takes a cell from the table's reuse pool, and the caller fills it and gives it a
 * row number through SetTags. A tap emits CallTapped or EmailTapped with the button itself, and
 * Tag reads the row number back from that button. Because cells are reused, the tags and the email
 * colour have to be set again for each row shown.
 */
#include "ios/Views/DirectoryTableViewCell.h"
#include "ios/Views/ElidedLabel.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// SetTags writes and Tag reads under this one name; if the two differed, every lookup would give
// -1.
constexpr const char* TagProperty = "Tag";

enum class Glyph { Phone, Mail };

// The two buttons' glyphs, drawn on a 24 x 24 grid in the given colour.
QIcon DrawGlyph(Glyph glyph, const QColor& colour) {
    QPixmap pixmap = Helpers::UiHelper::BlankIcon(24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Helpers::UiHelper::IconPen(colour));
    painter.setBrush(Qt::NoBrush);
    if (glyph == Glyph::Mail) {
        // The envelope is a rounded box from (3, 6) to (21, 19), and its flap runs from near the
        // top corners down to the middle at (12, 13.5).
        painter.drawRoundedRect(QRectF(3, 6, 18, 13), 2, 2);
        painter.drawPolyline(QPolygonF({QPointF(3.5, 7), QPointF(12, 13.5), QPointF(20.5, 7)}));
    } else {
        // The handset is one closed outline: the two curves form the inner and outer sides of the
        // grip, and the straight pieces form its ends.
        QPainterPath handset;
        handset.moveTo(7, 3.5);
        handset.lineTo(10, 8);
        handset.lineTo(8.2, 10.2);
        handset.cubicTo(9.5, 13, 11, 14.5, 13.8, 15.8);
        handset.lineTo(16, 14);
        handset.lineTo(20.5, 17);
        handset.lineTo(18.5, 20.5);
        handset.cubicTo(11, 20, 4, 13, 3.5, 5.5);
        handset.closeSubpath();
        painter.drawPath(handset);
    }
    // Painting has to be finished before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

QPushButton* RowButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFixedSize(Settings::DirectoryRowButtonSide, Settings::DirectoryRowButtonSide);
    button->setIconSize(QSize(24, 24));
    button->setStyleSheet(QStringLiteral("border: none;"));
    return button;
}
} // namespace

DirectoryTableViewCell::DirectoryTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(Key());
    ProfileImage_ = new QLabel(this);
    ProfileImage_->setObjectName(QStringLiteral("ProfileImage"));
    ProfileImage_->setTextFormat(Qt::PlainText);
    ProfileImage_->setFixedSize(Settings::DirectoryInitialSide, Settings::DirectoryInitialSide);
    ProfileImage_->setAlignment(Qt::AlignCenter);
    ProfileImage_->setFont(UiHelper::FontFace2(Settings::DirectoryInitialFontSize));
    NameLabel_ = new ElidedLabel(this);
    NameLabel_->setObjectName(QStringLiteral("NameLabel"));
    NameLabel_->setFont(UiHelper::FontFace2(Settings::RowTitleFontSize));
    NameLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::RowTitleColor)));
    DescriptionLabel_ = new ElidedLabel(this);
    DescriptionLabel_->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionLabel_->setFont(UiHelper::FontFace1(Settings::RowTextFontSize));
    DescriptionLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::RowTextColor)));
    // With the Ignored policy the text's own width does not count in the layout, so a long name
    // cannot widen the row or push the buttons out. Both labels take the width that is left over.
    for (QLabel* label : {NameLabel_.data(), DescriptionLabel_.data()}) {
        label->setMinimumWidth(1);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    CallBtn_ = RowButton(QStringLiteral("CallBtn"), this);
    CallBtn_->setIcon(DrawGlyph(Glyph::Phone, QColor(Text(Settings::DirectoryCallColor))));
    // No icon is set here, since its colour depends on the entry; SetEmailAvailable draws it at
    // the end of the constructor.
    EmailBtn_ = RowButton(QStringLiteral("EmailBtn"), this);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Equal stretches above and below keep the two lines together in the vertical middle of the
    // row.
    texts->addStretch(1);
    texts->addWidget(NameLabel_);
    texts->addWidget(DescriptionLabel_);
    texts->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Settings::RowMargin, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(ProfileImage_);
    row->addLayout(texts, 1);
    row->addWidget(CallBtn_);
    row->addWidget(EmailBtn_);
    setFixedHeight(int(Settings::DirectoryRowHeight));

    // The signal carries the button rather than the cell, so a receiver can pass it straight to
    // Tag.
    connect(CallBtn_, &QPushButton::clicked, this, [this] { emit CallTapped(CallBtn_); });
    connect(EmailBtn_, &QPushButton::clicked, this, [this] { emit EmailTapped(EmailBtn_); });
    SetEmailAvailable(false);
}

QString DirectoryTableViewCell::Key() { return Text(Settings::DirectoryTableViewCellKey); }

// Registers the factory on a table's first request, then dequeues. The cast gives null if the
// table hands back a cell of another class under this key.
DirectoryTableViewCell* DirectoryTableViewCell::Create(Platform::TableView* tableView) {
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new DirectoryTableViewCell; });
    return qobject_cast<DirectoryTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

void DirectoryTableViewCell::SetInitial(const QString& initial) {
    // Half the side as radius makes the border a circle; a side of 40 would give 20. Each arg call
    // fills the lowest marker still open, so the calls must stay in the order width, colour,
    // radius, text colour.
    ProfileImage_->setStyleSheet(QStringLiteral("border: %1px solid %2; border-radius: %3px; color: %4;")
                                     .arg(Settings::DirectoryInitialBorderWidth)
                                     .arg(Text(Settings::DirectoryInitialBorderColor))
                                     .arg(Settings::DirectoryInitialSide / 2)
                                     .arg(Text(Settings::DirectoryInitialTextColor)));
    ProfileImage_->setText(initial);
}

// Only the glyph's colour changes. The button stays enabled and still emits EmailTapped when no
// email is available, so the receiver has to handle that case.
void DirectoryTableViewCell::SetEmailAvailable(bool available) {
    EmailColor_ = QColor(Text(available ? Settings::DirectoryEmailColor : Settings::DirectoryEmailInertColor));
    EmailBtn_->setIcon(DrawGlyph(Glyph::Mail, EmailColor_));
}

// Returns -1 for a null object and for one that was never tagged, because converting a missing
// property to a number fails. Row 0 can therefore be told apart from no row.
int DirectoryTableViewCell::Tag(const QObject* object) {
    bool ok = false;
    const int tag = object ? object->property(TagProperty).toInt(&ok) : -1;
    return ok ? tag : -1;
}

// Tags the cell and both buttons alike, so whichever of them reaches a handler leads to the same
// row. The casts give the list one common element type.
void DirectoryTableViewCell::SetTags(int row) {
    for (QObject* object :
         {static_cast<QObject*>(this), static_cast<QObject*>(EmailBtn_.data()), static_cast<QObject*>(CallBtn_.data())})
        object->setProperty(TagProperty, row);
}

} // namespace Jobvane::iOS::Views

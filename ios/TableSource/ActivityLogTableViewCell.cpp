/*
 * Builds and fills one row of the activity log. The constructor creates the labels and the layout
 * once, and the setters then refill them each time the cell is reused. A tap arrives as a
 * character index, which the stored sentence turns into a link for the stored callback, so the
 * sentence, callback and shown text have to be replaced together. The title has a computed fixed
 * width that depends on the cell's width and on the time text, and a change of either recomputes
 * it.
 */
#include "ios/TableSource/ActivityLogTableViewCell.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::TableSource {

using Helpers::UiHelper;

namespace {

// A person's outline in a grey disc: every row shows the same picture.
QPixmap PersonPicture(int side) {
    QPixmap pixmap = UiHelper::BlankIcon(side);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Settings::ActivityUserImageColor));
    const QRectF disc(0, 0, side, side);
    painter.drawEllipse(disc);
    // The clip must be set before the white shapes are drawn, because the lower one reaches beyond
    // the disc.
    QPainterPath clip;
    clip.addEllipse(disc);
    painter.setClipPath(clip);
    painter.setBrush(Qt::white);
    // The figure is laid out on a grid of 40 units: at a side of 80 one unit is 2 pixels, so the
    // head is 28 pixels wide and starts 26 from the left.
    const double unit = side / 40.0;
    painter.drawEllipse(QRectF(13 * unit, 7 * unit, 14 * unit, 14 * unit));
    // The shoulders span units 24 to 50 vertically, so only their upper part shows within the 40
    // units.
    painter.drawEllipse(QRectF(6 * unit, 24 * unit, 28 * unit, 26 * unit));
    return pixmap;
}

} // namespace

ActivityLogTableViewCell::ActivityLogTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(Key());
    UserImageImageView_ = new QLabel(this);
    UserImageImageView_->setObjectName(QStringLiteral("UserImageImageView"));
    UserImageImageView_->setFixedSize(Settings::ActivityUserImageSide, Settings::ActivityUserImageSide);
    UserImageImageView_->setPixmap(PersonPicture(Settings::ActivityUserImageSide));

    TitleLabel_ = new QLabel(this);
    TitleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    // A name that contains markup is shown literally and not interpreted as rich text.
    TitleLabel_->setTextFormat(Qt::PlainText);
    TitleLabel_->setFont(UiHelper::FontFace2(Settings::ActivityTitleFontSize));
    TimeLabel_ = new QLabel(this);
    TimeLabel_->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel_->setFont(UiHelper::FontFace1(Settings::ActivityTimeFontSize));
    QPalette grey = TimeLabel_->palette();
    grey.setColor(QPalette::WindowText, UiHelper::SecondaryTextColor());
    TimeLabel_->setPalette(grey);
    DescriptionLabel_ = new Platform::RichTextLabel(this);
    DescriptionLabel_->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionLabel_->setFont(UiHelper::FontFace1(Settings::ActivityDescriptionFontSize));
    DescriptionLabel_->SetTextColor(Qt::black);
    // A tap on text outside a link finds no run and does nothing. The callback is empty whenever
    // the current sentence has no links.
    connect(DescriptionLabel_, &Platform::RichTextLabel::CharacterTapped, this, [this](int index) {
        if (!OpenLink_) return;
        if (const auto run = Sentence_.LinkAt(index)) OpenLink_(*run);
    });

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(6);
    heading->addWidget(TitleLabel_);
    heading->addStretch(1);
    heading->addWidget(TimeLabel_);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 0);
    text->setSpacing(4);
    text->addLayout(heading);
    text->addWidget(DescriptionLabel_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Settings::RowMargin, 10, Settings::RowMargin, 10);
    row->setSpacing(10);
    row->addWidget(UserImageImageView_, 0, Qt::AlignTop);
    row->addLayout(text, 1);
}

QString ActivityLogTableViewCell::Key() { return QString::fromUtf8(Settings::ActivityLogTableViewCellKey); }

ActivityLogTableViewCell* ActivityLogTableViewCell::Create(Platform::TableView* tableView) {
    // Registration happens once per table; later calls only dequeue. The factory creates cells
    // without a parent.
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new ActivityLogTableViewCell; });
    return qobject_cast<ActivityLogTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

void ActivityLogTableViewCell::SetTimeText(const QString& text) {
    TimeLabel_->setText(text);
    // The title can be fitted only after the new text is set, since its width depends on the time
    // label's size hint.
    FitTitle();
}

void ActivityLogTableViewCell::SetSentence(const ActivitySentence& sentence,
                                           std::function<void(const ActivityRun&)> openLink) {
    Sentence_ = sentence;
    const bool links = sentence.HasLinks();
    // Cleared first, so a reused cell drops the previous entry's handler and whatever it captured,
    // even when the new sentence has no links.
    OpenLink_ = nullptr;
    if (links) OpenLink_ = std::move(openLink);
    DescriptionLabel_->SetAttributedText(ActivityAttributedText(sentence));
    DescriptionLabel_->SetTapEnabled(links);
}

int ActivityLogTableViewCell::TitleWidthFor(int cellWidth) const {
    // A cell 320 wide with a reserve of 90 and a time 50 wide leaves 180 for the title. The lower
    // bound of 0 matters in a very narrow cell, because a fixed width must not be negative.
    return std::max(0, cellWidth - Settings::ActivityTitleWidthReserve - TimeLabel_->sizeHint().width());
}

void ActivityLogTableViewCell::FitTitle() { TitleLabel_->setFixedWidth(TitleWidthFor(width())); }

void ActivityLogTableViewCell::resizeEvent(QResizeEvent* event) {
    Platform::TableViewCell::resizeEvent(event);
    FitTitle();
}

} // namespace Jobvane::iOS::TableSource

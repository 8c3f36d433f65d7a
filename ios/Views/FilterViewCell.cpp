/*
 * Builds an option row of the filter: a check box image on the left, with the wrapping name and a
 * type caption stacked to its right. SetChecked keeps the ticked flag and the image in step, and
 * the image carries a tag so that CheckImageOf can find it from a plain widget pointer. Because
 * the name wraps, the row's height depends on its width, and the size methods take it from the
 * layout.
 */
#include "ios/Views/FilterViewCell.h"

#include "ios/app/AppImages.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
constexpr const char* TagProperty = "Tag";
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

FilterViewCell::FilterViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    UiHelper::FillBackground(this, Qt::white);

    OptionImage_ = new QLabel(this);
    OptionImage_->setObjectName(QStringLiteral("OptionImage"));
    OptionImage_->setProperty(TagProperty, Settings::FilterCheckTag);
    OptionImage_->setFixedSize(Settings::FilterCheckSide, Settings::FilterCheckSide);
    Categoryname_ = new QLabel(this);
    Categoryname_->setObjectName(QStringLiteral("Categoryname"));
    Categoryname_->setFont(UiHelper::FontFace1(Settings::FilterOptionFontSize));
    Categoryname_->setWordWrap(true);
    // Names are shown as written, so one that contains markup is not rendered as rich text.
    Categoryname_->setTextFormat(Qt::PlainText);
    CategoryTypeLabel_ = new QLabel(Text(Settings::CategoryTypeCaption), this);
    CategoryTypeLabel_->setObjectName(QStringLiteral("categoryTypeLabel"));
    CategoryTypeLabel_->setAlignment(Qt::AlignCenter);
    CategoryTypeLabel_->setFont(UiHelper::FontFace1(Settings::RowBadgeFontSize));
    CategoryTypeLabel_->setStyleSheet(
        QStringLiteral("background: %1; color: %2; border-radius: %3px; padding: 0 8px;")
            .arg(Text(Settings::CategoryTypeCaptionBackground), Text(Settings::CategoryTypeCaptionColor))
            .arg(Settings::CategoryTypeCaptionCornerRadius));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Settings::FilterHeaderLeading, 8, 8, 8);
    row->setSpacing(12);
    // Aligned to the top, so the check box stays beside the name's first line when the name wraps.
    row->addWidget(OptionImage_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(Categoryname_);
    texts->addWidget(CategoryTypeLabel_, 0, Qt::AlignLeft);
    row->addLayout(texts, 1);
    // Kept in a field and handed out by a getter, so the caption's height can be changed from
    // outside once the row is built.
    CategoryTypeLabelHeightConstraint_ = Platform::LayoutConstraint::Size(
        CategoryTypeLabel_, Platform::LayoutAttribute::Height, Settings::FilterTypeCaptionHeight);
    // Gives the new row its unticked image; it needs OptionImage_ to exist already.
    SetChecked(false);
}

QString FilterViewCell::Key() { return Text(Settings::FilterOptionCellKey); }

void FilterViewCell::SetChecked(bool checked) {
    Checked_ = checked;
    OptionImage_->setPixmap(AppImages::Named(Text(checked ? Settings::CheckedImageName : Settings::UncheckedImageName),
                                             Settings::FilterCheckSide));
}

QLabel* FilterViewCell::CheckImageOf(QWidget* row) {
    if (!row) return nullptr;
    // Searches nested children too and returns the first label with the tag. A label without the
    // property reads as 0, so FilterCheckTag must not be 0, or an untagged label could match.
    for (auto* label : row->findChildren<QLabel*>())
        if (label->property(TagProperty).toInt() == Settings::FilterCheckTag) return label;
    return nullptr;
}

int FilterViewCell::heightForWidth(int width) const {
    // The layout works out how many lines the name needs at this width and adds the margins and
    // the caption.
    return layout() ? layout()->totalHeightForWidth(width) : Platform::TableViewCell::heightForWidth(width);
}

QSize FilterViewCell::sizeHint() const {
    const QSize hint = Platform::TableViewCell::sizeHint();
    // Keeps the base width but recomputes the height for it, so the hint agrees with
    // heightForWidth.
    return QSize(hint.width(), heightForWidth(hint.width()));
}

} // namespace Jobvane::iOS::Views

/*
 * Builds a collapsible section's header row and runs the caller's toggle action with the section
 * number when the row or its button is tapped. The constructor creates the children and places
 * them once, and each resize places them again. The class holds no open or closed state of its
 * own: the flag passed in only picks the button's glyph.
 */
#include "ios/Views/FilterSectionHeaderView.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QMouseEvent>

#include <algorithm>

#include <cmath>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
constexpr int LineHeight = 40;
constexpr int ButtonSide = 32;
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

FilterSectionHeaderView::FilterSectionHeaderView(const QString& title, int section, bool expanded,
                                                 std::function<void(int)> toggle, QWidget* parent)
    : QWidget(parent), Section_(section), Toggle_(std::move(toggle)) {
    setObjectName(QStringLiteral("FilterSectionHeader%1").arg(section));
    UiHelper::FillBackground(this, Qt::white);

    TitleLabel_ = new QLabel(title, this);
    TitleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel_->setFont(UiHelper::FontFace2(Settings::FilterHeaderFontSize));
    // Mouse events pass through the title to the header, so a tap on the text toggles the section
    // like a tap beside it.
    TitleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    HeaderButton_ =
        new QPushButton(Text(expanded ? Settings::FilterExpandedGlyph : Settings::FilterCollapsedGlyph), this);
    HeaderButton_->setObjectName(QStringLiteral("HeaderButton"));
    HeaderButton_->setFlat(true);
    HeaderButton_->setFont(UiHelper::FontFace1(18));
    HeaderButton_->setProperty("Tag", section);
    HeaderButton_->setFixedSize(ButtonSide, ButtonSide);
    // The button handles its own clicks and they do not reach the header's mouseReleaseEvent, so a
    // tap here runs the toggle once, not twice.
    connect(HeaderButton_, &QPushButton::clicked, this, [this] {
        if (Toggle_) Toggle_(Section_);
    });
    Separator_ = new QWidget(this);
    UiHelper::FillBackground(Separator_, QColor(Settings::FilterHeaderSeparatorColor));
    setFixedHeight(int(Settings::FilterHeaderHeight));
    LayOut();
}

void FilterSectionHeaderView::LayOut() {
    const int leading = int(Settings::FilterHeaderLeading);
    TitleLabel_->setGeometry(leading, 0, std::max(0, width() - leading - ButtonSide - 30), LineHeight);
    // The button is centred in the title line: 40 high less 32 leaves 4 pixels above and below.
    HeaderButton_->move(width() - int(Settings::FilterHeaderButtonTrailing) - ButtonSide + 8,
                        (LineHeight - ButtonSide) / 2);
    // Insets of the same size on both sides; the rule is as wide as what lies between them.
    Separator_->setGeometry(leading, int(Settings::FilterHeaderSeparatorTop), std::max(0, width() - 2 * leading), 1);
}

void FilterSectionHeaderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void FilterSectionHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    // The header also gets the release when the pointer was dragged off it after the press, so the
    // position check lets such a tap be cancelled. An empty toggle function is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Toggle_) Toggle_(Section_);
    QWidget::mouseReleaseEvent(event);
}

} // namespace Jobvane::iOS::Views

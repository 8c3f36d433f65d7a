/*
 * Paints one tab from its item and the shared appearance. The item's change signal copies the
 * title into the button text, refreshes the tooltip and repaints; image and badge are read from
 * the item at paint time. One title-fitting routine serves the painting, the tooltip and the
 * title's rectangle, so they agree about size and cut.
 */
#include "platform/TabBarButton.h"

#include "platform/Font.h"
#include "platform/PlatformSettings.h"
#include "platform/TabBarAppearance.h"
#include "platform/TabBarItem.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Jobvane::Platform {

TabBarButton::TabBarButton(TabBarItem* item, QWidget* parent) : QAbstractButton(parent), Item_(item) {
    setFocusPolicy(Qt::TabFocus);
    // A button without an item has no text from here and paints the outline that stands in for an
    // image.
    if (item) {
        setText(item->Title());
        connect(item, &TabBarItem::Changed, this, [this] {
            if (Item_) setText(Item_->Title());
            UpdateToolTip();
            update();
        });
    }
}

void TabBarButton::SetSelected(bool selected) {
    Selected_ = selected;
    update();
}

QSize TabBarButton::sizeHint() const { return QSize(64, Settings::TabBarHeight); }

TabBarButton::Title TabBarButton::FitTitle() const {
    const int room = std::max(0, width() - 2 * Settings::TabTitleSideMargin);
    double size = Settings::TabTitleFontSize;
    Title title{Font::Sized(font(), size), text(), {}};
    // The size drops in steps of one until the text fits or the minimum is reached. Starting at 10
    // with a minimum of 8, sizes 10 and 9 are tested and 8 is taken as it is, which leaves any
    // excess to the ellipsis.
    while (size > Settings::TabTitleMinimumFontSize && QFontMetrics(title.Font).horizontalAdvance(title.Text) > room)
        title.Font = Font::Sized(font(), --size);
    const QFontMetrics metrics(title.Font);
    title.Text = metrics.elidedText(title.Text, Qt::ElideRight, room);
    const int textWidth = metrics.horizontalAdvance(title.Text);
    // Centred by hand: a text 50 wide in a button 80 wide starts at 15. The top of 32 must stay
    // equal to the one paintEvent draws at.
    title.Rect = QRect((width() - textWidth) / 2, 32, textWidth, metrics.height());
    return title;
}

QRect TabBarButton::TitleRect() const { return FitTitle().Rect; }

void TabBarButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    UpdateToolTip();
}

// A title cut short shows whole in the tooltip.
void TabBarButton::UpdateToolTip() { setToolTip(FitTitle().Text == text() ? QString() : text()); }

void TabBarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& appearance = TabBarAppearance::Shared();
    const QColor normal(Settings::TabBarTintColor);
    // The appearance counts only for the selected tab; its unset colour falls back to the
    // toolbar's button colour.
    const QColor imageTint = Selected_ && appearance.SelectedImageTintColor.isValid()
                                 ? appearance.SelectedImageTintColor
                                 : (Selected_ ? QColor(Settings::ToolbarButtonColor) : normal);
    const QColor titleColor = Selected_ && appearance.SelectedTitleColor.isValid()
                                  ? appearance.SelectedTitleColor
                                  : (Selected_ ? QColor(Settings::ToolbarButtonColor) : normal);

    const QRect imageRect(width() / 2 - 13, 4, 26, 26);
    QIcon icon =
        Item_ ? (Selected_ && !Item_->SelectedImage().isNull() ? Item_->SelectedImage() : Item_->Image()) : QIcon();
    if (!icon.isNull()) {
        // Tinted like a template image: the image's shape in the tint colour.
        QPixmap pixmap = icon.pixmap(imageRect.size());
        QPainter tint(&pixmap);
        // SourceIn keeps the pixmap's alpha and replaces its colour, so only the image's shape
        // takes the tint.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(pixmap.rect(), imageTint);
        tint.end();
        painter.drawPixmap(imageRect, pixmap);
    } else {
        painter.setPen(QPen(imageTint, 1.5));
        painter.drawRoundedRect(imageRect.adjusted(4, 4, -4, -4), 4, 4);
    }

    const Title title = FitTitle();
    painter.setFont(title.Font);
    painter.setPen(titleColor);
    painter.drawText(QRect(0, 32, width(), height() - 34), Qt::AlignHCenter | Qt::AlignTop, title.Text);

    if (Item_ && !Item_->BadgeValue().isNull()) {
        const QString badge = Item_->BadgeValue();
        QFont badgeFont = Font::Sized(this->font(), Settings::TabTitleFontSize);
        badgeFont.setBold(true);
        const int textWidth = QFontMetrics(badgeFont).horizontalAdvance(badge);
        const int badgeHeight = Settings::TabBadgeHeight;
        // An empty badge is a dot of 10 by 10. With text, the width is at least the height: at a
        // height of 16, text 4 wide gives a circle of 16 and text 20 wide a pill of 30.
        const int badgeWidth = badge.isEmpty() ? 10 : qMax(badgeHeight, textWidth + 10);
        const QRect badgeRect(imageRect.right() - 4, 1, badgeWidth, badge.isEmpty() ? 10 : badgeHeight);
        QPainterPath path;
        path.addRoundedRect(badgeRect, badgeRect.height() / 2.0, badgeRect.height() / 2.0);
        painter.fillPath(path, QColor(Settings::TabBadgeColor));
        painter.setFont(badgeFont);
        painter.setPen(Qt::white);
        painter.drawText(badgeRect, Qt::AlignCenter, badge);
    }
}

} // namespace Jobvane::Platform

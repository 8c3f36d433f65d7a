/*
 * Stores what one tab shows and signals changes so that its button can refresh.
 */
#include "platform/TabBarItem.h"

namespace Jobvane::Platform {

TabBarItem::TabBarItem(QString title, QObject* parent) : QObject(parent), Title_(std::move(title)) {}

void TabBarItem::SetTitle(QString title) {
    Title_ = std::move(title);
    emit Changed();
}

void TabBarItem::SetImage(QIcon image) {
    Image_ = std::move(image);
    emit Changed();
}

void TabBarItem::SetSelectedImage(QIcon image) {
    SelectedImage_ = std::move(image);
    emit Changed();
}

void TabBarItem::SetBadgeValue(QString value) {
    // A null and an empty QString compare equal, so nullness is checked too; otherwise null to
    // empty would show no badge.
    if (value == BadgeValue_ && value.isNull() == BadgeValue_.isNull()) return;
    BadgeValue_ = std::move(value);
    emit Changed();
}

} // namespace Jobvane::Platform

/*
 * Keeps thumbnails in a horizontal row inside a scroll area. AddDeletable and AddReadOnly build a
 * thumbnail and pass it to Append, which places it before a trailing stretch that must remain the
 * row's last item. The layout is the only record of the photos: Thumbnails reads them back from
 * it.
 */
#include "ios/Views/PhotoStripView.h"

#include "ios/app/UiSettings.h"

#include <QHBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::PhotoThumbnailBuilders;

PhotoStripView::PhotoStripView(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("PhotoStripView"));
    setFrameShape(QFrame::NoFrame);
    // Lets the content fill the viewport and scroll sideways once the thumbnails need more width.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PhotoStackView"));
    Row_ = new QHBoxLayout(content);
    Row_->setContentsMargins(0, 0, 0, 0);
    Row_->setSpacing(8);
    Row_->addStretch(1);
    setWidget(content);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

QWidget* PhotoStripView::Append(QWidget* thumbnail) {
    thumbnail->setParent(widget());
    // Inserts just before the stretch: with two thumbnails the count is 3, so the new one goes to
    // index 2.
    Row_->insertWidget(Row_->count() - 1, thumbnail);
    // Changing a widget's parent hides it, so it has to be shown again.
    thumbnail->show();
    return thumbnail;
}

QWidget* PhotoStripView::AddDeletable(const Platform::Image& photo, PhotoThumbnailBuilders::DeleteHandler onDelete) {
    return Append(PhotoThumbnailBuilders::CreateDeletableThumbnail(photo, std::move(onDelete)));
}

QWidget* PhotoStripView::AddReadOnly(const Platform::Image& photo) {
    return Append(PhotoThumbnailBuilders::CreateThumbnail(photo, {}));
}

void PhotoStripView::Remove(QWidget* thumbnail) {
    if (!thumbnail) return;
    Row_->removeWidget(thumbnail);
    thumbnail->hide();
    // Deletion waits for the event loop, because the call may come from the thumbnail's own delete
    // control while its tap is still being handled.
    thumbnail->deleteLater();
}

QList<QWidget*> PhotoStripView::Thumbnails() const {
    QList<QWidget*> thumbnails;
    // The stretch is a layout item without a widget, so it is skipped; the result runs from left
    // to right.
    for (int i = 0; i < Row_->count(); ++i)
        if (QWidget* item = Row_->itemAt(i)->widget()) thumbnails.append(item);
    return thumbnails;
}

} // namespace Jobvane::iOS::Views

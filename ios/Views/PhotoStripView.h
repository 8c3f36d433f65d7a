#pragma once
// A horizontal row of photo thumbnails that scrolls sideways: deletable ones on the forms (the
// delete control tells the owner, which removes the thumbnail), read-only ones on the preview.
#include "ios/app/Helpers/PhotoThumbnailBuilders.h"
#include "platform/Image.h"

#include <QScrollArea>

class QHBoxLayout;

namespace Jobvane::iOS::Views {

class PhotoStripView : public QScrollArea {
    Q_OBJECT
public:
    explicit PhotoStripView(QWidget* parent = nullptr);

    // Appends a thumbnail with a delete control; the handler gets the photo and the thumbnail.
    QWidget* AddDeletable(const Platform::Image& photo, Helpers::PhotoThumbnailBuilders::DeleteHandler onDelete);
    // Appends a thumbnail that does nothing on a tap.
    QWidget* AddReadOnly(const Platform::Image& photo);
    void Remove(QWidget* thumbnail);
    QList<QWidget*> Thumbnails() const;

private:
    QWidget* Append(QWidget* thumbnail);
    QHBoxLayout* Row_;
};

} // namespace Jobvane::iOS::Views

#pragma once
// The small pop-up with which a user adds a photo: camera, photo library, close. It runs the image
// picker, makes sure the picked photo exists as a file, keeps the file's path in the image's
// accessibility identifier and hands the image to its host. The host shows it over a dimmed overlay,
// sets the two callbacks first and takes the overlay away when either is called.
#include "platform/Image.h"
#include "platform/ImagePicker.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class QPushButton;

namespace Jobvane::Platform {
class ViewController;
}

namespace Jobvane::iOS::Views {

class AddMediaView : public QWidget {
    Q_OBJECT
public:
    explicit AddMediaView(QWidget* parent = nullptr);

    static AddMediaView* Create();

    // Told about the picked photo, whose accessibility identifier holds its file path.
    std::function<void(AddMediaView* sender, const Platform::Image& image)> ImagePicked;
    // Told that the user closed the pop-up.
    std::function<void(AddMediaView* sender)> Closed;

    // The picker of the last camera or library run, while it exists.
    Platform::ImagePicker* Picker() const { return Picker_; }
    const Platform::Image& PickedImage() const { return PickedImage_; }

    void CameraButton_TouchedUp();
    void GalleryButton_TouchedUp();
    void CloseButton_TouchedUp();

    // The picker's two handlers.
    void FinishedPickingMedia(Platform::ImagePicker* picker, const QVariantMap& info);
    void Canceled(Platform::ImagePicker* picker);

    // The name a photo without a file of its own is saved under: a prefix, the local time in 100-
    // nanosecond ticks since 0001-01-01, and the photo extension.
    static QString PhotoFileName(const QDateTime& localTime);

    QSize sizeHint() const override;

private:
    void StartRun(Platform::ImagePicker::SourceType source);
    Platform::ViewController* Presenter() const;

    QPointer<Platform::ImagePicker> Picker_;
    Platform::Image PickedImage_;
};

} // namespace Jobvane::iOS::Views

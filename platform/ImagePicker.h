#pragma once
// The image picker screen. Its photo library is a folder of pictures the user chooses (the user's
// Pictures folder until then); this machine has no camera, which IsSourceTypeAvailable says.
// Presented modally; a pick or a cancel is reported to the handlers, and the host dismisses it.
#include "platform/Image.h"
#include "platform/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QLabel;
class QListWidget;
class QTimer;

namespace Jobvane::Platform {

class ImagePicker : public ViewController {
    Q_OBJECT
public:
    enum class SourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
    enum class CameraCaptureMode { Photo = 0, Video = 1 };

    // Keys of the info a pick reports, and the media type values.
    static const QString MediaTypeKey;     // text: ImageMediaType or MovieMediaType
    static const QString OriginalImageKey; // Image, for pictures
    static const QString ImageUrlKey;      // text: the picked picture's file path
    static const QString MediaUrlKey;      // text: the picked movie's file path
    static const QString ImageMediaType;
    static const QString MovieMediaType;

    explicit ImagePicker(QObject* parent = nullptr);
    ~ImagePicker() override;

    static bool IsSourceTypeAvailable(SourceType type);

    SourceType GetSourceType() const { return Source_; }
    void SetSourceType(SourceType type) { Source_ = type; }
    // Only a camera run uses it.
    CameraCaptureMode GetCameraCaptureMode() const { return CaptureMode_; }
    void SetCameraCaptureMode(CameraCaptureMode mode) { CaptureMode_ = mode; }

    // The folder that serves as the photo library, kept in the settings store.
    static QString LibraryFolder();
    static void SetLibraryFolder(const QString& folder);

    // Told about a pick, with the info under the keys above.
    std::function<void(ImagePicker* picker, const QVariantMap& info)> FinishedPickingMedia;
    // Told that the user cancelled.
    std::function<void(ImagePicker* picker)> Canceled;

    // The library's pictures and movies, newest first.
    QStringList LibraryFiles() const;
    // Picks a file as the user's tap does. A picture that cannot be opened is not reported: the
    // user is told in an alert and the picker stays, and the call answers false.
    bool PickFile(const QString& path);
    void Cancel();
    // Lets the user choose another library folder.
    void ChooseFolder();

protected:
    void LoadView() override;
    // Return or Space on the grid picks the current picture, as a click on it does.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void ViewWillAppear(bool animated) override;

private:
    void Reload();
    void LoadNextThumbnails();
    void ShowAlert(const QString& title, const QString& message);

    SourceType Source_ = SourceType::PhotoLibrary;
    CameraCaptureMode CaptureMode_ = CameraCaptureMode::Photo;
    QPointer<QListWidget> Grid_;
    QPointer<QLabel> FolderLabel_;
    QPointer<QLabel> EmptyLabel_;
    QTimer* ThumbnailTimer_;
    int NextThumbnail_ = 0;
};

} // namespace Jobvane::Platform

/*
 * Builds a small panel that lets the user take a photo or choose one from the library, then hands
 * the result to its owner. Both source buttons lead to StartRun, which presents an ImagePicker
 * over the view controller found by Presenter. The picker's callbacks return to the view, where a
 * finished pick is filtered, given a file path and stored in PickedImage_ before ImagePicked is
 * called. The owner learns of results and of the close button through the optional ImagePicked and
 * Closed callbacks.
 */
#include "ios/app/Views/AddMediaView.h"

#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/ModalFocus.h"
#include "platform/Window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

Q_LOGGING_CATEGORY(LogAddMedia, "jobvane.views.addmedia")

using Helpers::ImageFileHelpers;
using Helpers::UiHelper;
using Platform::ImagePicker;

namespace {

QPushButton* SourceButton(const char* title, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(title), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setMinimumHeight(Settings::AddMediaButtonHeight);
    button->setFont(UiHelper::FontFace1(Settings::AddMediaButtonFontSize));
    // The radius is half the minimum height, so at that height the ends are full half circles: a
    // height of 50 would give a radius of 25.
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: %2px; }")
            .arg(QString::fromUtf8(Settings::AddMediaButtonColor))
            .arg(Settings::AddMediaButtonHeight / 2));
    return button;
}

} // namespace

AddMediaView::AddMediaView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AddMediaView"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector below matches the object name, so the name and the rule must change together, and
    // child widgets don't pick up the panel's background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AddMediaView { background: %1; border-radius: %2px; }")
                      .arg(QString::fromUtf8(Settings::AddMediaBackgroundColor))
                      .arg(Settings::AddMediaCornerRadius));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Settings::AddMediaPadding, 16, Settings::AddMediaPadding, Settings::AddMediaPadding);
    layout->setSpacing(14);

    auto* top = new QHBoxLayout;
    top->addStretch();
    auto* close = new QPushButton(QString::fromUtf8(Settings::AddMediaCloseTitle), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    Platform::ModalFocus::MarkCancel(close);
    close->setFlat(true);
    close->setFixedSize(Settings::AddMediaCloseSide, Settings::AddMediaCloseSide);
    close->setFont(UiHelper::FontFace1(Settings::AddMediaCloseFontSize));
    top->addWidget(close);
    layout->addLayout(top);

    auto* title = new QLabel(QString::fromUtf8(Settings::AddMediaTitle), this);
    title->setObjectName(QStringLiteral("AddMediaTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(UiHelper::FontFace2(Settings::AddMediaTitleFontSize));
    layout->addWidget(title);
    // This stretch takes up the spare height, keeping the title at the top and the two source
    // buttons at the bottom.
    layout->addStretch();

    auto* camera = SourceButton(Settings::AddMediaCameraTitle, "CameraButton", this);
    auto* gallery = SourceButton(Settings::AddMediaGalleryTitle, "GalleryButton", this);
    layout->addWidget(camera);
    layout->addWidget(gallery);

    connect(camera, &QPushButton::clicked, this, &AddMediaView::CameraButton_TouchedUp);
    connect(gallery, &QPushButton::clicked, this, &AddMediaView::GalleryButton_TouchedUp);
    connect(close, &QPushButton::clicked, this, &AddMediaView::CloseButton_TouchedUp);
}

// The view is created without a parent, so the caller must give it one or delete it.
AddMediaView* AddMediaView::Create() { return new AddMediaView(); }

QSize AddMediaView::sizeHint() const { return {Settings::AddMediaWidth, Settings::AddMediaHeight}; }

// Builds a name from the local time, counted in steps of 100 nanoseconds from the start of 1
// January of year 1, though the clock is read only to the millisecond. One second past midnight on
// 2 January of year 1 gives 1 * 864,000,000,000 + 1,000 * 10,000 = 864,010,000,000, set between
// the prefix and the extension.
QString AddMediaView::PhotoFileName(const QDateTime& localTime) {
    constexpr qint64 TicksPerDay = 864'000'000'000LL;
    constexpr qint64 TicksPerMillisecond = 10'000;
    const qint64 ticks = QDate(1, 1, 1).daysTo(localTime.date()) * TicksPerDay +
                         qint64(localTime.time().msecsSinceStartOfDay()) * TicksPerMillisecond;
    return QString::fromUtf8(Settings::PhotoFilePrefix) + QString::number(ticks) +
           QString::fromUtf8(Settings::PhotoFileExtension);
}

// Prefers the root controller of the window holding this view and falls back to the key window's.
// The result can be null, which StartRun checks before it creates a picker.
Platform::ViewController* AddMediaView::Presenter() const {
    if (auto* own = qobject_cast<Platform::Window*>(window()); own && own->RootViewController())
        return own->RootViewController();
    auto* key = Platform::Window::KeyWindow();
    return key ? key->RootViewController() : nullptr;
}

void AddMediaView::CameraButton_TouchedUp() {
    if (!ImagePicker::IsSourceTypeAvailable(ImagePicker::SourceType::Camera)) {
        // No camera here: say so, rather than open a picker that cannot take a photo.
        UiHelper::ShowAlertAsync(QString::fromUtf8(Settings::CameraUnavailableAlert), Presenter()); // not awaited
        return;
    }
    StartRun(ImagePicker::SourceType::Camera);
}

void AddMediaView::GalleryButton_TouchedUp() { StartRun(ImagePicker::SourceType::PhotoLibrary); }

void AddMediaView::CloseButton_TouchedUp() {
    if (Closed) Closed(this);
}

void AddMediaView::StartRun(ImagePicker::SourceType source) {
    Platform::ViewController* presenter = Presenter();
    if (!presenter) {
        qCWarning(LogAddMedia) << "No screen to show the image picker over";
        return;
    }
    auto* picker = new ImagePicker;
    Picker_ = picker;
    picker->SetSourceType(source);
    if (source == ImagePicker::SourceType::Camera) picker->SetCameraCaptureMode(ImagePicker::CameraCaptureMode::Photo);
    // The picker can outlive this view. QPointer turns null when the view is destroyed, so a late
    // callback then just dismisses the picker instead of calling into a deleted object.
    QPointer<AddMediaView> self(this);
    picker->FinishedPickingMedia = [self](ImagePicker* run, const QVariantMap& info) {
        if (self)
            self->FinishedPickingMedia(run, info);
        else
            run->DismissViewController(false);
    };
    picker->Canceled = [self](ImagePicker* run) {
        if (self)
            self->Canceled(run);
        else
            run->DismissViewController(true);
    };
    presenter->PresentViewController(picker, true);
}

void AddMediaView::Canceled(ImagePicker* picker) {
    if (picker) picker->DismissViewController(true);
}

void AddMediaView::FinishedPickingMedia(ImagePicker* picker, const QVariantMap& info) {
    // Dismissal comes before the checks, so none of the early returns below leaves the picker on
    // screen.
    if (picker) picker->DismissViewController(false);
    if (UiHelper::PreventDoubleTap(Settings::AddMediaDoubleTapMilliseconds)) return;
    if (info.value(ImagePicker::MediaTypeKey).toString() != ImagePicker::ImageMediaType) return;

    QString path;
    const QVariant location = info.value(ImagePicker::ImageUrlKey);
    // Only a non-empty QString counts as a path. A QUrl would also convert through toString, but
    // it fails the type test, so the image is saved to a new file instead.
    if (location.metaType() == QMetaType::fromType<QString>() && !location.toString().isEmpty())
        path = location.toString();

    const Platform::Image image = info.value(ImagePicker::OriginalImageKey).value<Platform::Image>();
    if (image.IsNull()) return; // a still image without its picture: nothing to hand on
    PickedImage_ = image;

    if (path.isEmpty()) {
        path = ImageFileHelpers::SaveImageToDocuments(PickedImage_, PhotoFileName(QDateTime::currentDateTime()));
        if (path.isEmpty()) {
            // Without its file the photo cannot be uploaded: the user hears it now, not at the upload.
            UiHelper::ShowAlertAsync(QString::fromUtf8(Settings::PhotoSaveFailedAlert), Presenter()); // not awaited
            return;
        }
    }
    // ImagePicked has no path argument, so the path travels inside the image as its accessibility
    // identifier. It must be set before the callback runs.
    PickedImage_.SetAccessibilityIdentifier(path);
    if (ImagePicked) ImagePicked(this, PickedImage_);
}

} // namespace Jobvane::iOS::Views

#include "platform/ImagePicker.h"

#include "platform/Font.h"
#include "platform/ModalFocus.h"

#include "platform/AlertController.h"
#include "platform/ImageCodec.h"
#include "platform/PlatformSettings.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace Jobvane::Platform {

Q_LOGGING_CATEGORY(LogImagePicker, "jobvane.platform.imagepicker")

const QString ImagePicker::MediaTypeKey = QStringLiteral("MediaType");
const QString ImagePicker::OriginalImageKey = QStringLiteral("OriginalImage");
const QString ImagePicker::ImageUrlKey = QStringLiteral("ImageUrl");
const QString ImagePicker::MediaUrlKey = QStringLiteral("MediaUrl");
const QString ImagePicker::ImageMediaType = QStringLiteral("image");
const QString ImagePicker::MovieMediaType = QStringLiteral("movie");

namespace {

// Grid items carry no text; the file's path travels under this role, and picking and thumbnail
// loading both read it back from there.
constexpr int PathRole = Qt::UserRole + 1;

QStringList Suffixes(const char* const* list, size_t count) {
    QStringList suffixes;
    for (size_t i = 0; i < count; ++i)
        suffixes << QString::fromLatin1(list[i]);
    return suffixes;
}

QStringList PictureSuffixes() {
    return Suffixes(Settings::ImagePickerPictureSuffixes, std::size(Settings::ImagePickerPictureSuffixes));
}
QStringList MovieSuffixes() {
    return Suffixes(Settings::ImagePickerMovieSuffixes, std::size(Settings::ImagePickerMovieSuffixes));
}

// Judged by the name alone, without opening the file. The suffix is lowered first, so CLIP.MOV is
// looked up as mov; the settings list must therefore hold lower-case suffixes.
bool IsMovie(const QString& path) { return MovieSuffixes().contains(QFileInfo(path).suffix().toLower()); }

} // namespace

ImagePicker::ImagePicker(QObject* parent) : ViewController(parent), ThumbnailTimer_(new QTimer(this)) {
    SetTitle(QString::fromUtf8(Settings::ImagePickerTitle));
    // With interval 0 the timer fires whenever the event loop has handled its waiting events. It
    // is not started here, since there are no rows until Reload.
    ThumbnailTimer_->setInterval(0);
    connect(ThumbnailTimer_, &QTimer::timeout, this, &ImagePicker::LoadNextThumbnails);
}

ImagePicker::~ImagePicker() = default;

bool ImagePicker::IsSourceTypeAvailable(SourceType type) {
    // The desktop has no camera to take photos with; the library is always there.
    return type != SourceType::Camera;
}

QString ImagePicker::LibraryFolder() {
    // An empty setting counts as no choice and falls back to the user's pictures folder.
    const QString stored = SettingsStore::Standard().StringForKey(QString::fromUtf8(Settings::ImageLibraryFolderKey));
    if (!stored.isEmpty()) return stored;
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void ImagePicker::SetLibraryFolder(const QString& folder) {
    // Storing an empty string brings the default folder back. Other paths are made absolute, so
    // the setting does not depend on the working directory of a later run.
    SettingsStore::Standard().SetString(QString::fromUtf8(Settings::ImageLibraryFolderKey),
                                        folder.isEmpty() ? QString() : QDir(folder).absolutePath());
}

QStringList ImagePicker::LibraryFiles() const {
    QStringList patterns;
    for (const QString& suffix : PictureSuffixes() + MovieSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    QDir folder(LibraryFolder());
    // Name filters ignore case unless told otherwise, so *.jpg also finds PHOTO.JPG. Subfolders
    // are not searched.
    folder.setNameFilters(patterns);
    folder.setFilter(QDir::Files | QDir::Readable);
    // Sorting by time puts the most recently changed file first.
    folder.setSorting(QDir::Time | QDir::IgnoreCase);
    QStringList files;
    for (const QFileInfo& entry : folder.entryInfoList())
        files << entry.absoluteFilePath();
    return files;
}

// Returns false when a picture cannot be read or decoded; the user then sees an alert, the
// callback is not called and the picker stays usable. A movie is passed on by path without being
// opened, so a damaged one is not noticed here.
bool ImagePicker::PickFile(const QString& path) {
    QVariantMap info;
    if (IsMovie(path)) {
        info.insert(MediaTypeKey, MovieMediaType);
        info.insert(MediaUrlKey, path);
    } else {
        QFile file(path);
        QString error;
        Image image;
        if (file.open(QIODevice::ReadOnly)) {
            image = ImageCodec::Decode(file.readAll(), &error);
        } else {
            error = file.errorString();
        }
        // A file that would not open and one that would not decode both end here with a null
        // image; error tells them apart in the log, while the alert names just the file.
        if (image.IsNull()) {
            qCWarning(LogImagePicker) << "The picture" << path << "could not be opened:" << error;
            ShowAlert(QString::fromUtf8(Settings::ImagePickerUnreadableTitle),
                      QString::fromUtf8(Settings::ImagePickerUnreadableMessage).arg(QFileInfo(path).fileName()));
            return false;
        }
        info.insert(MediaTypeKey, ImageMediaType);
        // The whole decoded image goes into the map, so the receiver need not read the file again.
        // Its type must stay declared as a metatype for this.
        info.insert(OriginalImageKey, QVariant::fromValue(image));
        info.insert(ImageUrlKey, QFileInfo(path).absoluteFilePath());
    }
    // The callback comes last, and no member is touched after it, because the receiver may dismiss
    // the picker from inside it.
    if (FinishedPickingMedia) FinishedPickingMedia(this, info);
    return true;
}

void ImagePicker::Cancel() {
    if (Canceled) Canceled(this);
}

void ImagePicker::ChooseFolder() {
    const QString chosen =
        QFileDialog::getExistingDirectory(View(), QString::fromUtf8(Settings::ImagePickerFolderTitle), LibraryFolder());
    // Closing the dialog without a choice gives an empty path. Storing that would reset the
    // library to the default folder, so it stops here.
    if (chosen.isEmpty()) return;
    // Stored before the reload, which reads the folder back from the settings.
    SetLibraryFolder(chosen);
    Reload();
}

void ImagePicker::ShowAlert(const QString& title, const QString& message) {
    auto* alert = new AlertController(title, message);
    alert->AddAction({QString::fromUtf8(Settings::ImagePickerOkTitle), AlertActionStyle::Cancel, {}});
    alert->PresentAsync(this); // the picker stays; nothing waits for the answer
}

bool ImagePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return, Enter and Space pick the current item as a click does. The key is consumed so
        // the list does not act on it as well; with no current item it goes on to the list.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && Grid_->currentItem()) {
            PickFile(Grid_->currentItem()->data(PathRole).toString());
            return true;
        }
    }
    return ViewController::eventFilter(watched, event);
}

void ImagePicker::LoadView() {
    auto* view = new QWidget;
    // Without this a plain child widget would not paint the palette's window colour.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, QColor(Settings::ScreenBackgroundColor));
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(view);
    bar->setFixedHeight(Settings::NavigationBarHeight);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 0, 8, 0);
    auto* cancel = new QPushButton(QString::fromUtf8(Settings::ImagePickerCancelTitle), bar);
    cancel->setObjectName(QStringLiteral("ImagePickerCancel"));
    cancel->setFlat(true);
    ModalFocus::MarkCancel(cancel);
    connect(cancel, &QPushButton::clicked, this, &ImagePicker::Cancel);
    auto* title = new QLabel(Title(), bar);
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = Font::Sized(title->font(), Settings::ImagePickerBarFontSize);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* folder = new QPushButton(QString::fromUtf8(Settings::ImagePickerFolderButtonTitle), bar);
    folder->setObjectName(QStringLiteral("ImagePickerFolder"));
    folder->setFlat(true);
    connect(folder, &QPushButton::clicked, this, &ImagePicker::ChooseFolder);
    for (QPushButton* button : {cancel, folder})
        button->setFont(Font::Sized(button->font(), Settings::ImagePickerBarFontSize));
    barLayout->addWidget(cancel);
    barLayout->addWidget(title, 1);
    barLayout->addWidget(folder);
    layout->addWidget(bar);

    FolderLabel_ = new QLabel(view);
    FolderLabel_->setObjectName(QStringLiteral("ImagePickerFolderLabel"));
    FolderLabel_->setContentsMargins(8, 2, 8, 2);
    FolderLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // long paths never widen the screen
    layout->addWidget(FolderLabel_);

    Grid_ = new QListWidget(view);
    Grid_->setObjectName(QStringLiteral("ImagePickerGrid"));
    Grid_->setViewMode(QListView::IconMode);
    // Adjust lays the icons out again when the width changes, and Static keeps the user from
    // dragging them about.
    Grid_->setResizeMode(QListView::Adjust);
    Grid_->setMovement(QListView::Static);
    Grid_->setUniformItemSizes(true);
    const int side = Settings::ImagePickerThumbnailSide;
    Grid_->setIconSize(QSize(side, side));
    // Each cell is 8 pixels larger than the icon both ways: a side of 100 gives cells of 108 x
    // 108.
    Grid_->setGridSize(QSize(side + 8, side + 8));
    Grid_->setSpacing(2);
    connect(Grid_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PickFile(item->data(PathRole).toString()); });
    Grid_->installEventFilter(this);
    layout->addWidget(Grid_, 1);

    EmptyLabel_ = new QLabel(view);
    EmptyLabel_->setObjectName(QStringLiteral("ImagePickerEmpty"));
    EmptyLabel_->setAlignment(Qt::AlignCenter);
    EmptyLabel_->setWordWrap(true);
    EmptyLabel_->setContentsMargins(24, 24, 24, 24);
    // The message has the same stretch as the grid. Reload shows one and hides the other, so
    // whichever is visible fills the space below the folder label.
    layout->addWidget(EmptyLabel_, 1);
    SetView(view);
}

void ImagePicker::ViewWillAppear(bool animated) {
    ViewController::ViewWillAppear(animated);
    // The folder is read again on each appearance, so files added or removed meanwhile show up.
    Reload();
}

void ImagePicker::Reload() {
    // Reload can be called before LoadView has made the widgets; the labels are made along with
    // the grid, so this one check covers them.
    if (!Grid_) return;
    // Clearing deletes the items, so the row index must go back to 0 with them. A stale index
    // would skip the first rows of the new folder.
    ThumbnailTimer_->stop();
    Grid_->clear();
    NextThumbnail_ = 0;
    // The camera source lists no files and leaves the timer stopped.
    if (Source_ == SourceType::Camera) {
        FolderLabel_->clear();
        EmptyLabel_->setText(QString::fromUtf8(Settings::CameraUnavailableMessage));
        Grid_->hide();
        EmptyLabel_->show();
        return;
    }
    const QString folder = LibraryFolder();
    FolderLabel_->setText(QDir::toNativeSeparators(folder));
    const QStringList files = LibraryFiles();
    const QIcon pending = Grid_->style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon movie = Grid_->style()->standardIcon(QStyle::SP_MediaPlay);
    for (const QString& path : files) {
        // Naming the grid as parent appends the item and gives the list its ownership; clear()
        // deletes it later.
        auto* item = new QListWidgetItem(IsMovie(path) ? movie : pending, QString(), Grid_);
        item->setData(PathRole, path);
        item->setToolTip(QFileInfo(path).fileName());
    }
    EmptyLabel_->setText(QString::fromUtf8(Settings::ImagePickerEmptyMessage));
    Grid_->setVisible(!files.isEmpty());
    EmptyLabel_->setVisible(files.isEmpty());
    if (!files.isEmpty()) ThumbnailTimer_->start();
}

void ImagePicker::LoadNextThumbnails() {
    // A few thumbnails per turn of the event loop, so a large folder never freezes the screen.
    if (!Grid_) return;
    const int side = Settings::ImagePickerThumbnailSide;
    // The row index moves on with each pass, but done counts decoding attempts alone. With a limit
    // of 4, a movie followed by four pictures takes five rows in one turn, as movies and files
    // that will not open cost little.
    for (int done = 0; done < Settings::ImagePickerThumbnailsPerTurn && NextThumbnail_ < Grid_->count();
         ++NextThumbnail_) {
        QListWidgetItem* item = Grid_->item(NextThumbnail_);
        const QString path = item->data(PathRole).toString();
        if (IsMovie(path)) continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        // The bound is twice the icon's side, leaving pixels to spare on dense screens: a side of
        // 100 decodes to at most 200 x 200.
        const Image thumbnail = ImageCodec::DecodeThumbnail(file.readAll(), QSize(side, side) * 2);
        // A picture that fails to decode keeps its file icon without an alert; the user learns of
        // it on picking it.
        if (!thumbnail.IsNull()) item->setIcon(QIcon(thumbnail.ToPixmap()));
        ++done;
    }
    // An idle timer with interval 0 would keep the processor busy, so it stops once the last row
    // is done.
    if (NextThumbnail_ >= Grid_->count()) ThumbnailTimer_->stop();
}

} // namespace Jobvane::Platform

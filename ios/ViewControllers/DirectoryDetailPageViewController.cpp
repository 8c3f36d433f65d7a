/*
 * Builds one directory entry's page in code, loads the entry and the facilities, and fills the
 * labels from them. ViewDidAppear starts LoadDirectoryDetailAsync, which stores both answers in
 * Detail_ and Facilities_ and calls BindDirectoryDetail; that sets the rows, rebuilds the
 * attachment tiles and starts the picture's detached flow. Detail_ is the state the parts share:
 * binding, tiles and notes need it set, and once set it stays until a later load replaces it.
 * LoadView has to run before anything is bound, because the labels exist only from then on. Work
 * stopped by an unreachable host is taken up again in RetryAfterNoInternet.
 */
#include "ios/ViewControllers/DirectoryDetailPageViewController.h"

#include "core/api/ApiClientFactory.h"
#include "core/helpers/TextFormat.h"
#include "core/services/DirectoryService.h"
#include "core/services/JobvaneService.h"
#include "ios/Views/TitleBarView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/DateAttachmentHelpers.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/UrlOpener.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>
#include <qcoro/qcorosignal.h>

#include <memory>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// One list of schemes serves both the picture request and the opening of attachments, so a change
// to EntryPictureSchemes alters what either accepts.
QStringList WebSchemes() {
    QStringList schemes;
    for (const char* scheme : Settings::EntryPictureSchemes)
        schemes.append(Text(scheme));
    return schemes;
}

bool IsWebAddress(const QUrl& url) { return Platform::UrlOpener::IsAllowed(url, WebSchemes()); }

QLabel* ValueLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Entry values come from the server: as plain text, a value holding markup is shown letter by
    // letter instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    label->setFont(UiHelper::FontFace1(Settings::EntryValueFontSize));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::EntryValueColor)));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// One row of the page: a glyph, a caption and the value below the caption.
QWidget* Row(const char* glyph, const char* caption, QLabel* value, const QString& name, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(name);
    auto* icon = new QLabel(Text(glyph), row);
    icon->setObjectName(name + QStringLiteral("Icon"));
    icon->setFixedWidth(Settings::EntryIconSide);
    icon->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    icon->setFont(UiHelper::FontFace1(Settings::EntryValueFontSize + 2));
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::EntryIconColor)));
    auto* heading = new QLabel(Text(caption), row);
    heading->setObjectName(name + QStringLiteral("Caption"));
    heading->setFont(UiHelper::FontFace1(Settings::EntryCaptionFontSize));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::EntryCaptionColor)));
    // The value label is made by the caller with another parent and moves into the row here, so
    // hiding the row hides the value with its caption and icon.
    value->setParent(row);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(heading);
    texts->addWidget(value);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignTop);
    // The texts take all width left beside the fixed-width icon, which gives the word-wrapped
    // value a width to wrap at.
    layout->addLayout(texts, 1);
    return row;
}

// The picture cut to a circle of the picture view's side.
QPixmap RoundPicture(const Platform::Image& image, int side) {
    const QImage bitmap = image.UprightBitmap();
    const qreal scale = 2;
    QPixmap target(int(side * scale), int(side * scale));
    // The pixmap holds twice the side in pixels, but with this ratio set the painter works in
    // units of the side. For a side of 80 the target is 160 by 160 pixels while the circle below
    // is still 80 wide.
    target.setDevicePixelRatio(scale);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    // Scales until the shorter edge fills the side, then centres the rest outside the circle. With
    // a side of 80, a 400 by 200 picture becomes 160 by 80 and is drawn from x = (80 - 160) / 2 =
    // -40, y = 0, so 40 units are cut off on the left and on the right.
    const QSize filled = bitmap.size().scaled(QSize(side, side), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(
        QRectF((side - filled.width()) / 2.0, (side - filled.height()) / 2.0, filled.width(), filled.height()), bitmap);
    // Painting is ended by hand because the return value is formed before the painter's destructor
    // runs, and a pixmap should not be handed on while a painter is still active on it.
    painter.end();
    return target;
}
} // namespace

DirectoryDetailPageViewController::DirectoryDetailPageViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false, .DismissKeyboardOnTap = false, .ErrorViewOnCancel = true});
    SetTitle(Text(Settings::EntryPageTitle));
}

DirectoryDetailPageViewController::~DirectoryDetailPageViewController() {
    // A picture still on its way is abandoned: its flow ends and frees its request.
    PictureCancellation_->Cancel();
}

// ---- View ------------------------------------------------------------------------------------

void DirectoryDetailPageViewController::LoadView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("DirectoryDetailPageView"));
    UiHelper::FillBackground(view, QColor(Text(Settings::EntryBackgroundColor)));

    auto* bar = new Views::TitleBarView(Text(Settings::EntryPageTitle), view);
    UiHelper::FillBackground(bar, QColor(Text(Settings::EntryBarColor)));
    BackButton_ = bar->BackButton();
    NotesButton_ = FormStyle::MakeLinkButton(Text(Settings::EntryNotesTitle), QStringLiteral("NotesButton"), bar);
    NotesButton_->setFont(UiHelper::FontFace1(Settings::NotesBodyFontSize));
    // Aligned right, the button takes only its own size within cell (0, 0) and does not stretch
    // over whatever shares the cell. If the bar's layout is not a grid, the button stays a child
    // of the bar without a place in its layout.
    if (auto* grid = qobject_cast<QGridLayout*>(bar->layout()))
        grid->addWidget(NotesButton_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);

    auto* scroll = new Platform::ScrollView(view);
    scroll->setObjectName(QStringLiteral("ScrollView"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport; with the horizontal bar switched off, long
    // values have to wrap instead of pushing the page wider.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Content_ = new QWidget;
    Content_->setObjectName(QStringLiteral("Content"));
    UiHelper::FillBackground(Content_, QColor(Text(Settings::EntryBackgroundColor)));
    scroll->setWidget(Content_);

    // The card: picture, name, type and date.
    auto* card = new QWidget(Content_);
    card->setObjectName(QStringLiteral("MyCardView"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card alone. A rule without it would pass down to the labels inside
    // and give each its own white rounded background.
    card->setStyleSheet(QStringLiteral("#MyCardView { background: white; border-radius: 8px; }"));
    MyProfileImage_ = new QLabel(card);
    MyProfileImage_->setObjectName(QStringLiteral("MyProfileImage"));
    MyProfileImage_->setFixedSize(Settings::EntryPictureSide, Settings::EntryPictureSide);
    // A radius of half the side turns the square placeholder into a circle, for example 40px for a
    // side of 80, matching the shape RoundPicture cuts.
    MyProfileImage_->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                                       .arg(Text(Settings::PlaceholderBackgroundColor))
                                       .arg(Settings::EntryPictureSide / 2));
    NameTextField_ = ValueLabel(QStringLiteral("NameTextField"), card);
    NameTextField_->setFont(UiHelper::FontFace2(Settings::EntryNameFontSize));
    TypeTextField_ = ValueLabel(QStringLiteral("TypeTextField"), card);
    // setStyleSheet replaces the whole sheet, so the caption colour takes the place of the value
    // colour ValueLabel had set rather than adding to it.
    TypeTextField_->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::EntryCaptionColor)));
    DateLabel_ = ValueLabel(QStringLiteral("DateLabel"), card);
    DateLabel_->setFont(UiHelper::FontFace1(Settings::EntryCaptionFontSize));
    DateLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(Text(Settings::EntryCaptionColor)));
    auto* cardTexts = new QVBoxLayout;
    cardTexts->setSpacing(4);
    // This stretch and the one after the date share the spare height equally, which keeps the
    // texts vertically centred beside the picture.
    cardTexts->addStretch(1);
    cardTexts->addWidget(NameTextField_);
    cardTexts->addWidget(TypeTextField_);
    cardTexts->addWidget(DateLabel_);
    cardTexts->addStretch(1);
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(16, 16, 16, 16);
    cardRow->setSpacing(16);
    cardRow->addWidget(MyProfileImage_, 0, Qt::AlignVCenter);
    cardRow->addLayout(cardTexts, 1);

    // The rows.
    auto* rows = new QWidget(Content_);
    rows->setObjectName(QStringLiteral("Rows"));
    rows->setAttribute(Qt::WA_StyledBackground);
    rows->setStyleSheet(QStringLiteral("#Rows { background: white; border-radius: 8px; }"));
    AccountNumberTextField_ = ValueLabel(QStringLiteral("AccountNumberTextField"), rows);
    EmailTextField_ = ValueLabel(QStringLiteral("EmailTextField"), rows);
    PhoneNumberTextField_ = ValueLabel(QStringLiteral("PhoneNumberTextField"), rows);
    LocationTextField_ = ValueLabel(QStringLiteral("LocationTextField"), rows);
    FacilityAssociatedTextView_ = ValueLabel(QStringLiteral("facilityAssociatedTextView"), rows);
    InsurancePolicyNameTextView_ = ValueLabel(QStringLiteral("insurancePolicyNameTextView"), rows);
    InsurancePolicyNumberTextView_ = ValueLabel(QStringLiteral("insurancePolicyNumberTextView"), rows);
    ExpirationDateTextField_ = ValueLabel(QStringLiteral("expirationDateTextField"), rows);
    auto* rowsColumn = new QVBoxLayout(rows);
    rowsColumn->setContentsMargins(16, 10, 16, 10);
    rowsColumn->setSpacing(0);
    rowsColumn->addWidget(Row(Settings::EntryAccountGlyph, Settings::EntryAccountNumberCaption, AccountNumberTextField_,
                              QStringLiteral("AccountNumberRow"), rows));
    // Rows that can collapse are kept in members, because BindDirectoryDetail hides them when
    // their value is empty. The account, phone, location and facility rows are added without a
    // member and stay visible whatever they hold.
    EmailRow_ =
        Row(Settings::EntryEmailGlyph, Settings::EntryEmailCaption, EmailTextField_, QStringLiteral("EmailRow"), rows);
    rowsColumn->addWidget(EmailRow_);
    rowsColumn->addWidget(Row(Settings::EntryPhoneGlyph, Settings::EntryPhoneCaption, PhoneNumberTextField_,
                              QStringLiteral("PhoneRow"), rows));
    rowsColumn->addWidget(Row(Settings::EntryLocationGlyph, Settings::EntryLocationCaption, LocationTextField_,
                              QStringLiteral("LocationRow"), rows));
    rowsColumn->addWidget(Row(Settings::EntryFacilityGlyph, Settings::EntryFacilitiesCaption,
                              FacilityAssociatedTextView_, QStringLiteral("FacilityRow"), rows));
    InsurancePolicyNameRow_ = Row(Settings::EntryPolicyNameGlyph, Settings::EntryPolicyNameCaption,
                                  InsurancePolicyNameTextView_, QStringLiteral("insurancePolicyNameRow"), rows);
    rowsColumn->addWidget(InsurancePolicyNameRow_);
    InsurancePolicyNumberRow_ = Row(Settings::EntryPolicyNumberGlyph, Settings::EntryPolicyNumberCaption,
                                    InsurancePolicyNumberTextView_, QStringLiteral("insurancePolicyNumberRow"), rows);
    rowsColumn->addWidget(InsurancePolicyNumberRow_);
    ExpirationDateRow_ = Row(Settings::EntryExpirationGlyph, Settings::EntryExpirationCaption, ExpirationDateTextField_,
                             QStringLiteral("expirationDateRow"), rows);
    rowsColumn->addWidget(ExpirationDateRow_);

    // The attachments: tiles side by side, scrolled sideways.
    AttachmentScrollView_ = new QScrollArea(Content_);
    AttachmentScrollView_->setObjectName(QStringLiteral("attachmentScrollView"));
    AttachmentScrollView_->setFrameShape(QFrame::NoFrame);
    AttachmentScrollView_->setWidgetResizable(true);
    AttachmentScrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AttachmentScrollView_->setFixedHeight(Settings::EntryAttachmentStripHeight);
    // Files wider than the page scroll sideways: the scroll bar then comes below the tiles, never
    // over the second line of their names.
    QScrollBar* sideways = AttachmentScrollView_->horizontalScrollBar();
    // The range's maximum is above 0 only while the tiles are wider than the strip. With a strip
    // of 100 and a bar of 14 the height becomes 114, and it returns to 100 when the tiles fit
    // again. The strip is the connection's context, so the raw pointers in the lambda are not used
    // after it is gone.
    connect(sideways, &QScrollBar::rangeChanged, AttachmentScrollView_,
            [strip = AttachmentScrollView_.data(), sideways](int, int most) {
                strip->setFixedHeight(Settings::EntryAttachmentStripHeight +
                                      (most > 0 ? sideways->sizeHint().height() : 0));
            });
    AttachmentsStackView_ = new QWidget;
    AttachmentsStackView_->setObjectName(QStringLiteral("attachmentsStackView"));
    UiHelper::FillBackground(AttachmentsStackView_, Qt::white);
    auto* tiles = new QHBoxLayout(AttachmentsStackView_);
    tiles->setContentsMargins(12, 8, 12, 8);
    tiles->setSpacing(12);
    // FillAttachments counts on this stretch being the last item: tiles are inserted in front of
    // it and it is left in place when they are cleared. It also keeps a few tiles packed to the
    // left.
    tiles->addStretch(1);
    AttachmentScrollView_->setWidget(AttachmentsStackView_);

    auto* column = new QVBoxLayout(Content_);
    column->setContentsMargins(12, 12, 12, 16);
    column->setSpacing(12);
    column->addWidget(card);
    column->addWidget(rows);
    column->addWidget(AttachmentScrollView_);
    // Takes up the spare height of a short entry, so that the card and the rows stay at the top at
    // their natural height.
    column->addStretch(1);

    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);

    connect(BackButton_, &QPushButton::clicked, this, &DirectoryDetailPageViewController::BackButton_TouchUpInside);
    connect(NotesButton_, &QPushButton::clicked, this, &DirectoryDetailPageViewController::NotesButton_TouchUpInside);
    SetView(view);
}

void DirectoryDetailPageViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // Nothing of the entry shows until the first fill; the bar stays, so the page can be left.
    Content_->setHidden(true);
}

// Runs on each appearance, so coming back from the notes loads the entry again. Content already
// filled stays visible meanwhile, since only ViewDidLoad hides it.
void DirectoryDetailPageViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    if (!IsHostReachable()) {
        ShowNoInternetView();
        return;
    }
    HideStateViews();
    DetachedTask::Start(LoadDirectoryDetailAsync());
}

void DirectoryDetailPageViewController::ViewWillDisappear(bool animated) {
    BaseViewController::ViewWillDisappear(animated);
    // Within this class only a completed fill lowers the loader, and a load that ends without an
    // answer returns before that; leaving the page therefore lowers it here.
    ShowLoader(false);
}

void DirectoryDetailPageViewController::BackButton_TouchUpInside() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

// ---- Loading ---------------------------------------------------------------------------------

QCoro::Task<> DirectoryDetailPageViewController::LoadDirectoryDetailAsync() {
    QPointer<DirectoryDetailPageViewController> self(this);
    // Both identifiers are copied before the first wait, so one load keeps asking for the same
    // entry and organisation even if SetEntryId is called meanwhile. The lambdas may capture them
    // by reference because the coroutine's frame keeps them alive across the waits.
    const int entryId = EntryId_;
    const QString organizationId = AppDelegate::Settings().OrganizationId();
    ShowLoader(true);
    auto entry = co_await AwaitAsync(
        [&](auto source) { return AppDelegate::DirectoryService().GetDirectoryEntryAsync(entryId, source); });
    // An empty result ends the flow before any member is touched; the same holds for the
    // facilities below.
    if (!entry) co_return;
    // Asked whatever the entry's answer was, after it.
    auto facilities = co_await AwaitAsync(
        [&](auto source) { return AppDelegate::JobvaneService().GetFacilitiesAsync(organizationId, source); });
    if (!facilities) co_return;
    // An entry without its id is not the entry asked for: the load failed.
    if (!Succeeded(*entry, [](const Core::DirectoryEntryDetail& detail) { return detail.Id != 0; }) ||
        !Succeeded(*facilities)) {
        co_await ShowLoadFailureAsync(entry->StatusCode(), Text(Settings::EntryNotFoundMessage));
        co_return;
    }
    // Nothing is stored until both answers have passed their checks. A failed load therefore
    // leaves the previous pair whole, and the entry of one load is never shown with the facilities
    // of another.
    Detail_ = *entry->Data();
    Facilities_ = *facilities->Data();
    BindDirectoryDetail();
}

// Fills the page from Detail_ and Facilities_ in a fixed order: label texts first, because the
// collapsing below reads them back, and the content is revealed last, so that a half-filled page
// is not shown. Without a loaded entry it changes nothing.
void DirectoryDetailPageViewController::BindDirectoryDetail() {
    if (!Detail_) return;
    const Core::DirectoryEntryDetail& detail = *Detail_;
    // This date goes through the user's time zone, so near midnight it can show a neighbouring
    // day. The expiration date further down keeps its calendar day, and its C locale gives English
    // month and day names whatever the device's language.
    DateLabel_->setText(Core::TextFormat::FormatDate(
        Core::TextFormat::ToUserTimeZone(detail.Date, AppDelegate::Settings().TimeZone())));
    AccountNumberTextField_->setText(detail.AccountNumber);
    NameTextField_->setText(detail.Name);
    TypeTextField_->setText(detail.TypeName);
    InsurancePolicyNameTextView_->setText(detail.InsurancePolicyName);
    InsurancePolicyNumberTextView_->setText(detail.InsurancePolicyNumber);
    // As received: no time-zone shift.
    ExpirationDateTextField_->setText(
        detail.ExpirationDate
            ? QLocale::c().toString(detail.ExpirationDate->date(), Text(Settings::EntryExpirationFormat))
            : QString());
    EmailTextField_->setText(detail.Email);
    PhoneNumberTextField_->setText(detail.PhoneNumber);
    LocationTextField_->setText(detail.Location);

    // Detached, so the rest of the fill does not wait for the network; the placeholder shows until
    // the picture arrives.
    if (!detail.ImageUrl.isEmpty()) DetachedTask::Start(ShowPictureAsync(QUrl(detail.ImageUrl)));

    FacilityAssociatedTextView_->setText(FacilityText(detail.FacilityIds, Facilities_));

    // Rows without a value collapse, with their captions and icons.
    InsurancePolicyNameRow_->setHidden(InsurancePolicyNameTextView_->text().isEmpty());
    InsurancePolicyNumberRow_->setHidden(InsurancePolicyNumberTextView_->text().isEmpty());
    ExpirationDateRow_->setHidden(ExpirationDateTextField_->text().isEmpty());
    EmailRow_->setHidden(EmailTextField_->text().isEmpty());
    AttachmentScrollView_->setHidden(detail.Attachments.isEmpty());

    // Has to come after the Detail_ check at the top, since the tiles are read straight from
    // Detail_.
    FillAttachments();
    ShowLoader(false);
    Content_->setHidden(false);
}

QString DirectoryDetailPageViewController::FacilityText(const QList<qint32>& facilityIds,
                                                        const QList<Core::Facility>& facilities) {
    QStringList names;
    // The outer loop runs over the entry's identifiers, which is what fixes the order. With ids 7,
    // 3, 9 and facilities 3 "North" and 7 "South" the names are South, then North, and 9 adds
    // nothing. The break takes the first facility of an identifier listed twice.
    for (const qint32 id : facilityIds)
        for (const Core::Facility& facility : facilities)
            if (facility.Id == id) {
                names.append(facility.Name);
                break;
            }
    const QString text = names.join(Text(Settings::EntryFacilitySeparator));
    // The test is on the joined text, so a single match with an empty name also gives the
    // placeholder.
    return text.isEmpty() ? Text(Settings::EntryNoFacilityText) : text;
}

// ---- Attachments -------------------------------------------------------------------------------

QString DirectoryDetailPageViewController::AttachmentExtension(const QString& filePath) {
    const qsizetype dot = filePath.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder or a host, not to the file: "a.b/c" has its
    // dot at 1 and its slash at 3, so the result is empty. Without any slash the second search
    // gives -1 and the dot counts. The result keeps its dot and its letter case, as in
    // "a/scan.PDF" to ".PDF".
    if (dot < 0 || dot < filePath.lastIndexOf(u'/')) return QString();
    return filePath.mid(dot);
}

QString DirectoryDetailPageViewController::AttachmentAddress(const QString& filePath) {
    // Only a file at a web address is ever opened, whether directly or through the viewer.
    if (!IsWebAddress(QUrl(filePath, QUrl::StrictMode))) return QString();
    // The comparison is exact, with the dot and the letter case included; every other web file
    // goes through the viewer.
    if (AttachmentExtension(filePath) == Text(Settings::EntryDirectAttachmentExtension)) return filePath;
    // The file's address becomes one value inside the viewer's address, so its own separators must
    // be encoded: "a/b c" turns into "a%2Fb%20c". Left as they are, a "?" or "&" in it would be
    // read as part of the viewer's address. The encoded bytes are plain ASCII, so Latin-1 loses
    // nothing.
    return Text(Settings::EntryAttachmentViewerPrefix) + QString::fromLatin1(QUrl::toPercentEncoding(filePath));
}

void DirectoryDetailPageViewController::FillAttachments() {
    auto* tiles = qobject_cast<QHBoxLayout*>(AttachmentsStackView_->layout());
    // The tiles of an earlier fill go first; the stretch at the end stays.
    while (tiles->count() > 1) {
        QLayoutItem* item = tiles->takeAt(0);
        // takeAt hands over the layout item but leaves its widget under the stack view, so the two
        // are freed separately. The widget goes through deleteLater, which waits for the event
        // loop and so is sound even when a signal of that tile is still being handled.
        if (QWidget* tile = item->widget()) tile->deleteLater();
        delete item;
    }
    // Each tile's callback holds this guarded pointer and checks it before use, so a tap delivered
    // after the page is gone does nothing.
    QPointer<DirectoryDetailPageViewController> self(this);
    int position = 0;
    for (const Core::DirectoryAttachment& attachment : Detail_->Attachments) {
        QWidget* tile = Helpers::DateAttachmentHelpers::CreateAttachmentView(
            AttachmentAddress(attachment.FileUrl), attachment.FileName, AttachmentExtension(attachment.FileUrl),
            [self](QWidget* sender, const QString& address) {
                if (self) self->OpenAttachment(sender, address);
            });
        tile->setObjectName(QStringLiteral("AttachmentTile%1").arg(position));
        // Inserting at the running position keeps the attachments in the entry's order and the
        // stretch behind them; two files end up as tile 0, tile 1, stretch.
        tiles->insertWidget(position++, tile);
    }
}

void DirectoryDetailPageViewController::OpenAttachment(QWidget* sender, const QString& address) {
    Q_UNUSED(sender);
    // Anything but a web address does nothing.
    Platform::UrlOpener::Open(QUrl(address, QUrl::StrictMode), WebSchemes());
}

// ---- Picture -----------------------------------------------------------------------------------

QCoro::Task<> DirectoryDetailPageViewController::ShowPictureAsync(QUrl address) {
    if (!IsWebAddress(address)) co_return;
    QPointer<DirectoryDetailPageViewController> self(this);
    // Numbers this request so that its answer can be recognised as outdated. If a second fill
    // starts request 2 while request 1 is waiting, request 1 resumes, finds the counter at 2 and
    // leaves the picture view alone.
    const int request = ++PictureRequest_;
    // The flow owns its manager and its reply, never the page: a page closed meanwhile aborts the
    // reply through the cancellation below, the flow resumes, sees the page gone and frees both. (A
    // reply deleted with the page would never finish, and the flow would wait for ever.) A manager
    // of its own: nothing of one picture's request (cookies, connections) serves another.
    const Core::OwnTransport network;
    QNetworkRequest fetch(address);
    // The picture is neither read from a cache nor left in one.
    fetch.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    fetch.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A redirect to another scheme, host or port ends the reply with an error, and the placeholder
    // stays.
    fetch.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Ends a transfer on which no bytes move for this long, so a silent server cannot keep the
    // flow waiting.
    fetch.setTransferTimeout(Settings::EntryPictureTimeoutMs);
    // The order of these locals matters: they are destroyed in reverse, first the cancellation
    // registration, then the reply, then the manager. The registration's callback holds a raw
    // pointer to the reply and must not outlive it.
    const std::unique_ptr<QNetworkReply> reply(network->get(fetch));
    QNetworkReply* const pending = reply.get();
    Core::CancellationRegistration abandon(PictureCancellation_, [pending] {
        if (!pending->isFinished()) pending->abort();
    });
    // A picture larger than any the page shows is not read to its end.
    QObject::connect(pending, &QNetworkReply::downloadProgress, pending, [pending](qint64 received, qint64 total) {
        // Both numbers are tested because the total is -1 when the server does not announce a
        // size; then only the bytes received can exceed the limit. An announced size above it ends
        // the transfer at the first progress signal.
        if (received > Settings::EntryPictureMaxBytes || total > Settings::EntryPictureMaxBytes) pending->abort();
    });
    // A reply that has already finished will not emit finished again, so waiting on it would never
    // end.
    if (!reply->isFinished()) co_await qCoro(pending, &QNetworkReply::finished);
    if (!self || request != PictureRequest_) co_return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Aborted and timed-out replies carry an error and end here as well. A reply without an HTTP
    // status yields 0, which is not 200.
    if (reply->error() != QNetworkReply::NoError || status != 200) co_return;
    const Platform::Image image = Helpers::ImageFileHelpers::ImageFromData(reply->readAll());
    // A picture that cannot be decoded leaves the placeholder.
    if (image.IsNull()) co_return;
    MyProfileImage_->setPixmap(RoundPicture(image, Settings::EntryPictureSide));
}

// ---- Notes -------------------------------------------------------------------------------------

void DirectoryDetailPageViewController::NotesButton_TouchUpInside() {
    if (!Detail_) {
        // The page is a parameter and not a capture: the lambda object dies at the end of this
        // statement, while parameters are kept in the coroutine's frame. The pointer is guarded
        // because the page may go before the alert is shown.
        DetachedTask::Start([](QPointer<DirectoryDetailPageViewController> page) -> QCoro::Task<> {
            if (page) co_await UiHelper::ShowAlertAsync(Text(Settings::EntryNotLoadedMessage), page);
        }(this));
        return;
    }
    if (!IsHostReachable()) {
        // Only a tap stopped here is carried out by the retry.
        NotesRetryPending_ = true;
        ShowNoInternetView();
        return;
    }
    OpenEntryNotes();
}

void DirectoryDetailPageViewController::OpenEntryNotes() {
    // Cleared before the checks below, so a tap counts as carried out even when one of them ends
    // the call.
    NotesRetryPending_ = false;
    auto* navigation = GetNavigationController();
    const auto storyboard = Platform::Storyboard::FromName(Text(Settings::JobvaneStoryboard));
    // Everything needed for the push is checked before the screen is made, so no screen is created
    // without a navigation controller to take it.
    if (!Detail_ || !navigation || !storyboard.Contains(Text(Settings::JobvaneNotesViewControllerId))) return;
    Platform::ViewController* notes =
        storyboard.InstantiateViewController(Text(Settings::JobvaneNotesViewControllerId));
    // Set before the push, so the notes screen knows its parent entry by the time it appears.
    notes->setProperty("ParentId", Detail_->Id);
    // The notes of a directory entry, not of a work order.
    notes->setProperty("IsJobvaneNotes", false);
    navigation->PushViewController(notes, false);
}

// ---- Retries -----------------------------------------------------------------------------------

QCoro::Task<> DirectoryDetailPageViewController::RetryAfterNoInternet() {
    // A waiting tap on Notes opens the notes without loading here; the entry is loaded anyway when
    // the page appears again. In the other case the page itself was stopped, and the load is what
    // is repeated.
    if (NotesRetryPending_ && Detail_) {
        OpenEntryNotes();
        co_return;
    }
    NotesRetryPending_ = false;
    co_await LoadDirectoryDetailAsync();
}

QCoro::Task<> DirectoryDetailPageViewController::RetryAfterError() { co_await LoadDirectoryDetailAsync(); }

} // namespace Jobvane::iOS::ViewControllers

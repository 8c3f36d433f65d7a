/*
 * Builds the footer's labels, link buttons and photo strip in the constructor and stacks them in
 * three blocks: note, change, photos. The texts that depend on the work order start empty and are
 * filled from outside through the accessors. LayoutPhotos is the one step that changes sizes: it
 * sets the count text, the strip's height and the footer's own height together. The buttons do
 * nothing themselves; a click leaves as a signal that carries the button as sender.
 */
#include "ios/Views/JobvaneDetailFooterView.h"

#include "ios/Views/ElidedLabel.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/LayoutConstraint.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// Plain text format shows a text exactly as written; under QLabel's automatic format, one that
// looks like markup would be rendered as rich text. Labels made without a text are filled later.
QLabel* MakeLabel(const QString& name, double size, QColor color, QWidget* parent, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(UiHelper::FontFace1(size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

QPushButton* MakeLinkButton(const char* title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(Text(title), parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setFont(UiHelper::FontFace2(13));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; }")
                              .arg(UiHelper::LinkBlueColor().name()));
    return button;
}
} // namespace

JobvaneDetailFooterView::JobvaneDetailFooterView(QWidget* parent)
    : RoundedPanelView(Settings::HeaderCornerRadius, parent), BaseHeight_(Settings::FooterBaseHeight),
      CurrentHeight_(Settings::FooterBaseHeight) {
    setObjectName(QStringLiteral("JobvaneDetailFooterView"));
    const QColor dark(QString::fromUtf8(Settings::TextColor));
    const QColor grey = UiHelper::SecondaryTextColor();

    auto* noteCaption = MakeLabel(QStringLiteral("notesCaption"), 14, dark, this, Text(Settings::LatestNoteCaption));
    // MakeLabel has already set FontFace1, so the caption's own face has to be set after it.
    noteCaption->setFont(UiHelper::FontFace2(14));
    NoteButton_ = MakeLinkButton(Settings::NotesButtonTitle, QStringLiteral("noteButton"), this);
    NotesNoRecordLabel_ = MakeLabel(QStringLiteral("notesNoRecordLabel"), 13, grey, this, Text(Settings::NoNoteText));
    NoteLastUpdateLabel_ =
        MakeLabel(QStringLiteral("noteLastUpdateLabel"), 12, grey, this, Text(Settings::NoteUpdatedCaption));
    NotesLastUpdateValueLabel_ = MakeLabel(QStringLiteral("notesLastUpdateValueLabel"), 12, grey, this);
    // One line of the latest note: a longer one ends in an ellipsis, whole in the tooltip.
    auto* note = new ElidedLabel(this);
    note->setObjectName(QStringLiteral("notesDescriptionLabel"));
    note->setFont(UiHelper::FontFace1(13));
    note->setStyleSheet(QStringLiteral("color: %1;").arg(dark.name()));
    NotesDescriptionLabel_ = note;

    auto* logCaption = MakeLabel(QStringLiteral("logCaption"), 14, dark, this, Text(Settings::LatestChangeCaption));
    logCaption->setFont(UiHelper::FontFace2(14));
    LogButton_ = MakeLinkButton(Settings::LogButtonTitle, QStringLiteral("logButton"), this);
    LogNoRecordLabel_ = MakeLabel(QStringLiteral("logNoRecordLabel"), 13, grey, this, Text(Settings::NoChangeText));
    ChangedMadeLabel_ = MakeLabel(QStringLiteral("changedMadeLabel"), 13, dark, this);
    LogsLastUpdateLabel_ = MakeLabel(QStringLiteral("logsLastUpdateLabel"), 12, grey, this);

    PhotosCountLabel_ = MakeLabel(QStringLiteral("photosCountLabel"), 14, dark, this);
    PhotosCountLabel_->setFont(UiHelper::FontFace2(14));
    AddPhotosButton_ = MakeLinkButton(Settings::AddPhotosButtonTitle, QStringLiteral("addPhotosButton"), this);

    PhotosScrollView_ = new QScrollArea(this);
    PhotosScrollView_->setObjectName(QStringLiteral("photosScrollView"));
    PhotosScrollView_->setFrameShape(QFrame::NoFrame);
    PhotosScrollView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PhotosScrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PhotosScrollView_->setWidgetResizable(true);
    // Has no parent yet; setWidget below passes it to the scroll area, which then owns it.
    PhotosStackView_ = new QWidget;
    PhotosStackView_->setObjectName(QStringLiteral("photosStackView"));
    PhotosStack_ = new QHBoxLayout(PhotosStackView_);
    PhotosStack_->setContentsMargins(0, 0, 0, 0);
    PhotosStack_->setSpacing(0);
    // Ties the widget's smallest and largest size to its content. The scroll area resizes its
    // widget to the viewport, and without this limit a long row of photos could be squeezed and a
    // short one stretched.
    PhotosStack_->setSizeConstraint(QLayout::SetMinAndMaxSize);
    PhotosStack_->setAlignment(Qt::AlignLeft);
    // Comes after the layout is installed, as QScrollArea requires of a widget that gets its size
    // from a layout.
    PhotosScrollView_->setWidget(PhotosStackView_);
    // Kept as a member because LayoutPhotos changes its constant to close and reopen the strip.
    StripHeight_ = Platform::LayoutConstraint::Size(PhotosScrollView_, Platform::LayoutAttribute::Height,
                                                    Settings::FooterStripHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Settings::HeaderSideMargin, 18, Settings::HeaderSideMargin, 14);
    layout->setSpacing(4);
    // The caption takes all the spare width, which pushes the button to the right end of the line.
    auto captionRow = [&](QLabel* caption, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(caption, 1);
        row->addWidget(button);
        layout->addLayout(row);
    };
    captionRow(noteCaption, NoteButton_);
    layout->addWidget(NotesNoRecordLabel_);
    layout->addWidget(NotesDescriptionLabel_);
    auto* noteTime = new QHBoxLayout;
    // With no spacing, the caption and the time after it read as one phrase; the value label takes
    // the rest of the line.
    noteTime->setSpacing(0);
    noteTime->addWidget(NoteLastUpdateLabel_);
    noteTime->addWidget(NotesLastUpdateValueLabel_, 1);
    layout->addLayout(noteTime);
    layout->addSpacing(8);
    captionRow(logCaption, LogButton_);
    layout->addWidget(LogNoRecordLabel_);
    auto* change = new QHBoxLayout;
    change->addWidget(ChangedMadeLabel_);
    change->addStretch(1);
    change->addWidget(LogsLastUpdateLabel_);
    layout->addLayout(change);
    layout->addSpacing(8);
    captionRow(PhotosCountLabel_, AddPhotosButton_);
    layout->addWidget(PhotosScrollView_);
    // Absorbs height the blocks do not need, so that they stay at the top and are not spread
    // apart.
    layout->addStretch(1);

    connect(LogButton_, &QPushButton::clicked, this, &JobvaneDetailFooterView::LogButton_TouchUpInside);
    connect(NoteButton_, &QPushButton::clicked, this, &JobvaneDetailFooterView::NoteButton_TouchUpInside);
    connect(AddPhotosButton_, &QPushButton::clicked, this, &JobvaneDetailFooterView::AddPhotosButton_TouchUpInside);
    // Falls back to a width of 375 when the screen's width is not known (0 or less).
    resize(UiHelper::ScreenWidth() > 0 ? int(UiHelper::ScreenWidth()) : 375, BaseHeight_);
}

JobvaneDetailFooterView* JobvaneDetailFooterView::Create() { return new JobvaneDetailFooterView; }

// Works out the height from BaseHeight_ each time and not from CurrentHeight_, so repeated calls
// with 0 do not shrink the footer further, and a later call with photos brings back the full
// height. It does not add or remove photos; the strip's content is up to whoever fills
// PhotosStack.
void JobvaneDetailFooterView::LayoutPhotos(int photoCount) {
    PhotoCount_ = photoCount;
    int height = BaseHeight_;
    if (photoCount != 0) {
        StripHeight_->SetConstant(Settings::FooterStripHeight);
        PhotosCountLabel_->setText(Text(Settings::PhotoCountPrefix) + QString::number(photoCount) +
                                   Text(Settings::PhotoCountSuffix));
    } else {
        PhotosCountLabel_->setText(Text(Settings::NoPhotosText));
        StripHeight_->SetConstant(0);
        // With a base height of 300 and a strip of 90, for example, a footer without photos would
        // be 210 high.
        height = BaseHeight_ - Settings::FooterStripHeight;
    }
    CurrentHeight_ = height;
    // Keeps the current width but moves the footer to the origin of its parent, so a caller that
    // wants it elsewhere must place it after this call.
    setGeometry(0, 0, width(), CurrentHeight_);
}

void JobvaneDetailFooterView::LogButton_TouchUpInside() { emit LogTapped(LogButton_); }
void JobvaneDetailFooterView::NoteButton_TouchUpInside() { emit NotesTapped(NoteButton_); }
void JobvaneDetailFooterView::AddPhotosButton_TouchUpInside() { emit AddPhotosTapped(AddPhotosButton_); }

} // namespace Jobvane::iOS::Views

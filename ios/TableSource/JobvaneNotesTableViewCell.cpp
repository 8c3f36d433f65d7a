/*
 * Lays out one note and turns taps on it into signals that carry the cell itself, leaving the
 * listener to work out the row. Setting the note stores the marker's range, colours it and
 * switches the label's tapping in one go, and a later tap is tested against that stored range.
 * Text, range and tap state must therefore change together whenever the cell is reused.
 */
#include "ios/TableSource/JobvaneNotesTableViewCell.h"

#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/AttributedText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Jobvane::iOS::TableSource {

using Helpers::UiHelper;

JobvaneNotesTableViewCell::JobvaneNotesTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(Key());
    CreatedByLabel_ = new QLabel(this);
    CreatedByLabel_->setObjectName(QStringLiteral("CreatedByLabel"));
    // QLabel would otherwise detect markup by itself and render a name that looks like HTML.
    CreatedByLabel_->setTextFormat(Qt::PlainText);
    CreatedByLabel_->setFont(UiHelper::FontFace2(Settings::NotesBodyFontSize));
    TimeLabel_ = new QLabel(this);
    TimeLabel_->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel_->setFont(UiHelper::FontFace1(Settings::NotesSmallFontSize));
    QPalette grey = TimeLabel_->palette();
    grey.setColor(QPalette::WindowText, UiHelper::SecondaryTextColor());
    TimeLabel_->setPalette(grey);
    EditNote_ =
        FormStyle::MakeLinkButton(QString::fromUtf8(Settings::NoteEditButtonTitle), QStringLiteral("EditNote"), this);
    EditNote_->setFont(UiHelper::FontFace1(Settings::NotesBodyFontSize));
    NotesLabel_ = new Platform::RichTextLabel(this);
    NotesLabel_->setObjectName(QStringLiteral("NotesLabel"));
    NotesLabel_->setFont(UiHelper::FontFace1(Settings::NotesBodyFontSize));
    NotesLabel_->SetTextColor(Qt::black);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // The stretch gives the author all spare width and keeps the Edit button at the far end.
    top->addWidget(CreatedByLabel_, 1);
    top->addWidget(EditNote_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 10);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(TimeLabel_);
    layout->addSpacing(4);
    layout->addWidget(NotesLabel_);

    // These connections end at the cell itself, so they are made once and survive the table
    // source's disconnect, which drops only the links from the cell to the source.
    connect(EditNote_, &QPushButton::clicked, this, &JobvaneNotesTableViewCell::EditNote_TouchUpInside);
    connect(NotesLabel_, &Platform::RichTextLabel::CharacterTapped, this,
            &JobvaneNotesTableViewCell::OnCharacterTapped);
}

QString JobvaneNotesTableViewCell::Key() { return QString::fromUtf8(Settings::NotesTableViewCellKey); }

JobvaneNotesTableViewCell* JobvaneNotesTableViewCell::Create(Platform::TableView* tableView) {
    // Registration happens once per table; later calls only dequeue.
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new JobvaneNotesTableViewCell; });
    return qobject_cast<JobvaneNotesTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

void JobvaneNotesTableViewCell::SetNote(const QString& text, int markerLength) {
    Platform::AttributedText attributed(text);
    // The range is counted from the end: a text of 100 characters with a marker of 10 gives start
    // 90, length 10. Without a marker the range is reset, so a reused cell does not keep the range
    // of its former note.
    MarkerRange_ =
        markerLength > 0 ? Platform::TextRange{int(text.size()) - markerLength, markerLength} : Platform::TextRange{};
    if (markerLength > 0) attributed.AddForegroundColor(MarkerRange_, UiHelper::LinkBlueColor());
    NotesLabel_->SetAttributedText(std::move(attributed));
    // Only a cut note's label takes taps; any other tap goes to the row.
    NotesLabel_->SetTapEnabled(markerLength > 0);
}

void JobvaneNotesTableViewCell::OnCharacterTapped(int index) {
    if (MarkerRange_.Length > 0 && MarkerRange_.Contains(index)) emit MarkerTapped(this);
}

void JobvaneNotesTableViewCell::EditNote_TouchUpInside() { emit EditTapped(this); }

} // namespace Jobvane::iOS::TableSource

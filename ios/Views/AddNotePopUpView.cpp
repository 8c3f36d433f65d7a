/*
 * Shows a card for writing one note and hands the text to its owner through NoteAdded. The
 * placeholder is real text inside the text view, so UpdatePlaceholder swaps it in and out as
 * editing starts and ends, and AddButton_TouchUpInside has to recognise it as no note.
 * AllowsChange is asked about a change to the text and keeps the length below the limit. The view
 * stores no copy of the note: the text view is the only place it lives until the signal carries it
 * out.
 */
#include "ios/Views/AddNotePopUpView.h"

#include "core/helpers/Validator.h"
#include "ios/Views/PopUpTextView.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/ModalFocus.h"
#include "platform/Responder.h"
#include "platform/TapGestureRecognizer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
QColor Placeholder() { return QColor(QString::fromUtf8(Settings::PlaceholderTextColor)); }
} // namespace

AddNotePopUpView::AddNotePopUpView(QWidget* parent) : RoundedPanelView(Settings::PopUpCornerRadius, parent) {
    setObjectName(QStringLiteral("AddNotePopUpView"));
    auto* title = new QLabel(Text(Settings::AddNoteTitle), this);
    title->setFont(UiHelper::FontFace2(18));
    CloseButton_ = new QPushButton(Text(Settings::PopUpCloseTitle), this);
    CloseButton_->setObjectName(QStringLiteral("closeButton"));
    Platform::ModalFocus::MarkCancel(CloseButton_);
    CloseButton_->setFlat(true);
    CloseButton_->setFixedSize(32, 32);
    CloseButton_->setFont(UiHelper::FontFace1(22));
    NoteTextView_ = new PopUpTextView(this);
    NoteTextView_->setObjectName(QStringLiteral("noteTextView"));
    NoteTextView_->setFont(UiHelper::FontFace1(15));
    NoteTextView_->setMinimumHeight(150);
    NoteTextView_->SetText(Text(Settings::AddNotePlaceholder));
    NoteTextView_->SetTextColor(Placeholder());
    NoteValidationLabel_ = new QLabel(this);
    NoteValidationLabel_->setObjectName(QStringLiteral("noteValidationLabel"));
    NoteValidationLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(UiHelper::BrandRedColor().name()));
    NoteValidationLabel_->setWordWrap(true);
    AddButton_ = new QPushButton(Text(Settings::AddNotePopUpButtonTitle), this);
    AddButton_->setObjectName(QStringLiteral("addButton"));
    AddButton_->setFixedHeight(Settings::ButtonHeight);
    AddButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; }")
                                  .arg(UiHelper::LinkBlueColor().name()));

    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(CloseButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 28);
    layout->setSpacing(10);
    layout->addLayout(top);
    // The stretch factor gives spare height to the text view; the other rows have none.
    layout->addWidget(NoteTextView_, 1);
    layout->addWidget(NoteValidationLabel_);
    layout->addWidget(AddButton_);

    // Captures nothing, since the answer depends only on the lengths passed in and the constant
    // limit.
    NoteTextView_->ShouldChangeText = [](qsizetype current, qsizetype replaced, const QString& text) {
        return AllowsChange(current, replaced, text.size());
    };
    connect(NoteTextView_, &PopUpTextView::EditingBegan, this, &AddNotePopUpView::UpdatePlaceholder);
    connect(NoteTextView_, &PopUpTextView::EditingEnded, this, &AddNotePopUpView::UpdatePlaceholder);
    // A tap on the card outside the text view puts the keyboard away.
    QPointer<PopUpTextView> note = NoteTextView_;
    // The guarded pointer turns null if the text view goes first. A tap on the text view itself
    // leaves its editing running.
    new Platform::TapGestureRecognizer(this, [note] {
        if (note && !note->underMouse()) Platform::Responder::ResignFirstResponder(note);
    });
    connect(AddButton_, &QPushButton::clicked, this, &AddNotePopUpView::AddButton_TouchUpInside);
    connect(CloseButton_, &QPushButton::clicked, this, &AddNotePopUpView::CloseButton_TouchUpInside);
}

// Without a parent, the new view belongs to the caller until it is placed in one.
AddNotePopUpView* AddNotePopUpView::Create() { return new AddNotePopUpView; }

bool AddNotePopUpView::AllowsChange(qsizetype currentLength, qsizetype replacedLength, qsizetype insertedLength) {
    // Tests the length the text would have after the change, and the limit itself is excluded. If
    // the limit were 100, replacing 10 of 95 characters with 14 gives 99 and is allowed, while 15
    // gives 100 and is refused. Inserted text counts in UTF-16 units, so many emoji count as two.
    return currentLength - replacedLength + insertedLength < Settings::NoteMaxLength;
}

void AddNotePopUpView::UpdatePlaceholder(QObject* textView) {
    if (textView != NoteTextView_) return;
    const QString text = NoteTextView_->Text();
    // At the start of editing this removes the placeholder and any old error. It also matches
    // typed text that differs only in case, which is cleared when editing ends.
    if (text.toLower() == Text(Settings::AddNotePlaceholder).toLower()) {
        NoteTextView_->SetText(QString());
        NoteTextView_->SetTextColor(Qt::black);
        NoteValidationLabel_->setText(QString());
    } else if (text.isEmpty()) {
        NoteTextView_->SetTextColor(Placeholder());
        NoteTextView_->SetText(Text(Settings::AddNotePlaceholder));
        NoteValidationLabel_->setText(Text(Settings::NoteEmptyMessage));
    }
}

void AddNotePopUpView::AddButton_TouchUpInside() {
    const QString text = NoteTextView_->Text();
    // The trimmed copy is only for the check, so that a note of nothing but spaces is treated as
    // empty.
    if (const QString message = Core::Validator::ValidateRequired5(text.trimmed()); !message.isEmpty()) {
        NoteValidationLabel_->setText(message);
        return;
    }
    // The placeholder is not blank and so needs its own test after the required check.
    if (text == Text(Settings::AddNotePlaceholder)) {
        NoteValidationLabel_->setText(Text(Settings::NoteEmptyMessage));
        return;
    }
    NoteValidationLabel_->setText(QString());
    // Sends the text as typed, with any spaces at its ends. Neither the text view nor the card is
    // cleared or closed here.
    emit NoteAdded(text);
}

// Only reports the tap; taking the card off the screen is left to whoever handles the signal.
void AddNotePopUpView::CloseButton_TouchUpInside() { emit Closed(this); }

} // namespace Jobvane::iOS::Views

/*
 * Loads one note into an editing page, checks the changed text and sends it back, then leaves the
 * screen once the save succeeds. The choice between work-order and directory notes,
 * IsJobvaneNotes_, picks the service for both the load and the save. Reads go through RequestAsync
 * and the write through WriteAsync; when either comes back empty, the flow ends without further
 * steps here. LoadPending_ and SavePending_ record what was under way, and the two retry methods
 * read them to decide whether to load or to save.
 */
#include "ios/ViewControllers/EditNotesViewController.h"

#include "core/helpers/TextFormat.h"
#include "core/helpers/Validator.h"
#include "core/services/DirectoryService.h"
#include "core/services/JobvaneService.h"
#include "ios/Views/NoteTextView.h"
#include "ios/Views/NotesScreenStyle.h"
#include "ios/Views/TitleBarView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"

#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using Views::NotesScreenStyle;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// The shift to the user's time zone has to come before formatting, since the result is plain text
// that can no longer be converted.
QString UserDateText(const QDateTime& date) {
    return Core::TextFormat::FormatDate(Core::TextFormat::ToUserTimeZone(date, AppDelegate::Settings().TimeZone()));
}
} // namespace

EditNotesViewController::EditNotesViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false, .DismissKeyboardOnTap = true, .ErrorViewOnCancel = true});
}

// The two date labels and the note box start empty; ShowNote fills them when the load succeeds.
void EditNotesViewController::LoadView() {
    auto* bar = new Views::TitleBarView(Text(Settings::EditNoteTitle));
    QVBoxLayout* body = nullptr;
    QWidget* view = NotesScreenStyle::MakePage(bar, body);
    BackButton_ = bar->BackButton();
    CreatedOnLabel_ = NotesScreenStyle::MakeValue(QString(), QStringLiteral("CreatedOnLabel"), view);
    LastModifiedLabel_ = NotesScreenStyle::MakeValue(QString(), QStringLiteral("LastModifiedLabel"), view);
    NoteTextView_ = new Views::NoteTextView(view);
    NoteTextView_->setFont(UiHelper::FontFace1(Settings::NotesBodyFontSize));
    SaveButton_ =
        FormStyle::MakePrimaryButton(Text(Settings::EditNoteSaveButtonTitle), QStringLiteral("SaveButton"), view);

    body->addWidget(NotesScreenStyle::MakeCaption(Text(Settings::EditNoteCreatedOnCaption),
                                                  QStringLiteral("CreatedOnCaption"), view));
    body->addWidget(CreatedOnLabel_);
    body->addSpacing(12);
    body->addWidget(NotesScreenStyle::MakeCaption(Text(Settings::EditNoteLastModifiedCaption),
                                                  QStringLiteral("LastModifiedCaption"), view));
    body->addWidget(LastModifiedLabel_);
    body->addSpacing(16);
    // The stretch of 1 gives the note box the height left over by the captions, labels and button.
    body->addWidget(NoteTextView_, 1);
    body->addSpacing(16);
    body->addWidget(SaveButton_);

    connect(BackButton_, &QPushButton::clicked, this, &EditNotesViewController::BackButton_TouchUpInside);
    connect(SaveButton_, &QPushButton::clicked, this, &EditNotesViewController::SaveButton_TouchUpInside);
    SetView(view);
}

// IsJobvaneNotes_ and NoteId_ must be set before the view loads: the length limit and the request
// are chosen here, and a setter called later only stores its value.
void EditNotesViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    // Only directory notes have a length limit.
    if (!IsJobvaneNotes_) NoteTextView_->SetMaxLength(Settings::DirectoryNoteLengthLimit);
    // The note is loaded once, when the screen is made.
    if (CheckReachable()) DetachedTask::Start(LoadNoteAsync());
}

void EditNotesViewController::BackButton_TouchUpInside() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

// Both the check and the save read the box through this method, so they apply the same trimming: "
// call back " becomes "call back", and a box holding only spaces counts as empty.
QString EditNotesViewController::TrimmedText() const {
    // Never null: the note check lets a null text pass, and an emptied box must fail it.
    const QString text = NoteTextView_->toPlainText().trimmed();
    return text.isNull() ? QStringLiteral("") : text;
}

// A template because the two services answer with different note types; each needs Text, CreatedOn
// and LastUpdated().
template <class Note> void EditNotesViewController::ShowNote(const Note& note) {
    NoteTextView_->setPlainText(note.Text);
    CreatedOnLabel_->setText(UserDateText(note.CreatedOn));
    LastModifiedLabel_->setText(UserDateText(note.LastUpdated()));
}

// LoadPending_ goes up before the request and comes down only on a successful answer, so each
// early exit leaves it set and the error view's retry loads again.
QCoro::Task<> EditNotesViewController::LoadNoteAsync() {
    LoadPending_ = true;
    const int noteId = NoteId_;
    if (IsJobvaneNotes_) {
        auto result = co_await RequestAsync(
            [&](auto source) { return AppDelegate::JobvaneService().GetJobvaneNoteAsync(noteId, source); });
        if (!result) co_return;
        if (!result->IsSuccess()) {
            ShowErrorView();
            co_return;
        }
        LoadPending_ = false;
        // A successful answer without a note leaves the box and labels as they were.
        if (result->Data()) ShowNote(*result->Data());
    } else {
        auto result = co_await RequestAsync(
            [&](auto source) { return AppDelegate::DirectoryService().GetEntryNoteAsync(noteId, source); });
        if (!result) co_return;
        if (!result->IsSuccess()) {
            ShowErrorView();
            co_return;
        }
        LoadPending_ = false;
        if (result->Data()) ShowNote(*result->Data());
    }
}

// Tapping Save makes the save the latest intent, so LoadPending_ is dropped first; otherwise the
// error view's retry would load the note over the edited text.
void EditNotesViewController::SaveButton_TouchUpInside() {
    LoadPending_ = false;
    if (!IsHostReachable()) {
        ShowNoInternetView();
        SavePending_ = true;
        return;
    }
    DetachedTask::Start(CheckAndSaveAsync());
}

QCoro::Task<> EditNotesViewController::CheckAndSaveAsync() {
    if (const QString message = Core::Validator::ValidateRequired5(TrimmedText()); !message.isEmpty()) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }
    co_await SaveNoteAsync();
}

// The text and ids are copied before the wait, so typing during the write does not change what is
// sent.
QCoro::Task<> EditNotesViewController::SaveNoteAsync() {
    const QString text = TrimmedText();
    const int noteId = NoteId_;
    const int parentId = ParentId_;
    const bool jobvaneNote = IsJobvaneNotes_;
    auto result = co_await WriteAsync(QStringLiteral("note-save"), [&](auto source) {
        return jobvaneNote ? AppDelegate::JobvaneService().EditNoteAsync(parentId, noteId, text, source)
                           : AppDelegate::DirectoryService().EditEntryNoteAsync(noteId, text, source);
    });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        // The edited text stays in the box for the retry.
        ShowErrorView();
        co_return;
    }
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

// The tap that found no connection returned before the note check, so this retry runs the check as
// well as the save.
QCoro::Task<> EditNotesViewController::RetryAfterNoInternet() {
    if (SavePending_) {
        SavePending_ = false;
        co_await CheckAndSaveAsync();
        co_return;
    }
    co_await LoadNoteAsync();
}

// SaveNoteAsync reads the box again, so a repeated save sends the text as it stands at the retry.
QCoro::Task<> EditNotesViewController::RetryAfterError() {
    Platform::Responder::ResignFirstResponder(NoteTextView_);
    if (LoadPending_) {
        co_await LoadNoteAsync();
        co_return;
    }
    co_await SaveNoteAsync();
}

} // namespace Jobvane::iOS::ViewControllers

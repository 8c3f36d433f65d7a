#include "ios/ViewControllers/JobvaneNotesViewController.h"

#include "core/helpers/Validator.h"
#include "core/services/DirectoryService.h"
#include "core/services/JobvaneService.h"
#include "ios/TableSource/JobvaneNotesTableSource.h"
#include "ios/Views/NoteTextView.h"
#include "ios/Views/NotesScreenStyle.h"
#include "ios/Views/TitleBarView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/NavigationController.h"
#include "platform/Responder.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"

#include <QEvent>
#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using TableSource::JobvaneNotesTableSource;
using TableSource::NoteRow;
using TableSource::NoteRows;
using Views::NotesScreenStyle;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

JobvaneNotesViewController::JobvaneNotesViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false,
                     .DismissKeyboardOnTap = true,
                     .ErrorViewOnCancel = true,
                     .LeavingDropsAnswers = true});
}

void JobvaneNotesViewController::LoadView() {
    auto* bar = new Views::TitleBarView(Text(Settings::NotesTitle));
    QVBoxLayout* body = nullptr;
    QWidget* view = NotesScreenStyle::MakePage(bar, body);
    BackButton_ = bar->BackButton();
    CountLabel_ = NotesScreenStyle::MakeCaption(QString(), QStringLiteral("CountLabel"), view);
    CountLabel_->setFont(UiHelper::FontFace2(Settings::NotesBodyFontSize));
    NotesTableView_ = new Platform::TableView(view);
    NotesTableView_->setObjectName(QStringLiteral("NotesTableView"));
    NotesTableView_->SetEstimatedRowHeight(90);
    NoteTextView_ = new Views::NoteTextView(view);
    NoteTextView_->setFont(UiHelper::FontFace1(Settings::NotesBodyFontSize));
    NoteTextView_->setFixedHeight(Settings::NotesBoxHeight);
    AddNoteButton_ =
        FormStyle::MakePrimaryButton(Text(Settings::AddNoteButtonTitle), QStringLiteral("AddNoteButton"), view);

    body->addWidget(CountLabel_);
    body->addSpacing(6);
    body->addWidget(NotesTableView_, 1);
    // Takes the room of a hidden (empty) list, so the count stays under the bar.
    body->addStretch();
    body->addSpacing(10);
    body->addWidget(NoteTextView_);
    body->addSpacing(10);
    body->addWidget(AddNoteButton_);

    connect(BackButton_, &QPushButton::clicked, this, &JobvaneNotesViewController::BackButton_TouchedUp);
    connect(AddNoteButton_, &QPushButton::clicked, this, &JobvaneNotesViewController::AddNoteBtn_TouchedUp);
    SetView(view);
}

void JobvaneNotesViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    ShowPlaceholder();
    // Beginning to edit clears the placeholder; ending with an empty box puts it back.
    NoteTextView_->installEventFilter(this);
    // Only directory notes have a length limit.
    if (!IsJobvaneNotes_) NoteTextView_->SetMaxLength(Settings::DirectoryNoteLengthLimit);
}

void JobvaneNotesViewController::ViewDidAppear(bool animated) {
    BaseViewController::ViewDidAppear(animated);
    // Every appearance loads afresh: the edit-note screen may just have changed a note.
    if (!CheckReachable()) return;
    DetachedTask::Start(LoadNotesAsync());
}

bool JobvaneNotesViewController::eventFilter(QObject* watched, QEvent* event) {
    // A box being destroyed still sends its focus-out; it is no longer a NoteTextView by then and
    // must not be touched.
    auto* box = qobject_cast<Views::NoteTextView*>(watched);
    if (box && box == NoteTextView_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        UpdatePlaceholder();
    return BaseViewController::eventFilter(watched, event);
}

void JobvaneNotesViewController::UpdatePlaceholder() {
    const QString text = NoteTextView_->toPlainText();
    if (text.compare(Text(Settings::NotePlaceholder), Qt::CaseInsensitive) == 0) {
        NoteTextView_->clear();
        NotesScreenStyle::SetTextColor(NoteTextView_, Text(Settings::NotesTypedTextColor));
    } else if (text.isEmpty()) {
        ShowPlaceholder();
    }
}

void JobvaneNotesViewController::ShowPlaceholder() {
    NotesScreenStyle::SetTextColor(NoteTextView_, Text(Settings::NotesPlaceholderColor));
    NoteTextView_->setPlainText(Text(Settings::NotePlaceholder));
}

bool JobvaneNotesViewController::ShowsPlaceholder() const {
    return NoteTextView_->toPlainText() == Text(Settings::NotePlaceholder);
}

QString JobvaneNotesViewController::TrimmedText() const {
    // Never null: the note check lets a null text pass, and an emptied box must fail it.
    const QString text = NoteTextView_->toPlainText().trimmed();
    return text.isNull() ? QStringLiteral("") : text;
}

void JobvaneNotesViewController::BackButton_TouchedUp() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

QCoro::Task<> JobvaneNotesViewController::LoadNotesAsync() {
    // A note on its way changes the list: the load comes after its answer.
    if (DeferWhileWriting([this] { return LoadNotesAsync(); })) co_return;
    // The newest load is the one shown: whatever an earlier one still waits for is dropped.
    BeginLoad();
    LoadPending_ = true;
    const int parentId = ParentId_;
    std::optional<NoteRows> rows;
    if (IsJobvaneNotes_) {
        auto result = co_await RequestAsync(
            [&](auto source) { return AppDelegate::JobvaneService().GetJobvaneNotesAsync(parentId, source); });
        if (!result) co_return;
        if (Succeeded(*result)) rows = NoteRow::Wrap(*result->Data());
    } else {
        auto result = co_await RequestAsync(
            [&](auto source) { return AppDelegate::DirectoryService().GetEntryNotesAsync(parentId, source); });
        if (!result) co_return;
        if (Succeeded(*result)) rows = NoteRow::Wrap(*result->Data());
    }
    // A success whose list could not be read is a failure too: the screen never shows "0 notes"
    // for notes it did not get.
    if (!rows) {
        ShowErrorView();
        co_return;
    }
    LoadPending_ = false;
    Notes_ = std::move(*rows);
    BindNotes();
}

void JobvaneNotesViewController::BindNotes() {
    const auto count = Notes_.size();
    CountLabel_->setText(Text(Settings::NotesCountPrefix) + QString::number(count) +
                         Text(count == 1 ? Settings::NotesCountSingularSuffix : Settings::NotesCountPluralSuffix));
    if (!NotesSource_) {
        NotesSource_ = new JobvaneNotesTableSource(Notes_, this);
        NotesTableView_->SetSource(NotesSource_);
    } else {
        NotesSource_->UpdateNotes(Notes_);
    }
    NotesTableView_->setHidden(Notes_.isEmpty());
    NotesTableView_->ReloadData();
}

void JobvaneNotesViewController::AddNoteBtn_TouchedUp() { DetachedTask::Start(AddNoteAsync()); }

QCoro::Task<> JobvaneNotesViewController::AddNoteAsync() {
    if (!CheckReachable()) co_return;
    if (const QString message = Core::Validator::ValidateRequired5(TrimmedText()); !message.isEmpty()) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }
    if (ShowsPlaceholder()) {
        co_await UiHelper::ShowAlertAsync(Text(Settings::NoteMissingMessage), this);
        co_return;
    }
    Platform::Responder::ResignFirstResponder(NoteTextView_);
    co_await SubmitNoteAsync();
}

QCoro::Task<> JobvaneNotesViewController::SubmitNoteAsync() {
    // An untouched box has nothing to send: the retries then repeat the load.
    if (ShowsPlaceholder()) {
        co_await LoadNotesAsync();
        co_return;
    }
    const int parentId = ParentId_;
    const QString text = TrimmedText();
    const bool jobvaneNote = IsJobvaneNotes_;
    auto result = co_await WriteAsync(QStringLiteral("note-add"), [&](auto source) {
        return jobvaneNote ? AppDelegate::JobvaneService().AddNoteAsync(parentId, text, source)
                           : AppDelegate::DirectoryService().AddEntryNoteAsync(parentId, text, source);
    });
    if (!result) co_return;
    if (!result->IsSuccess()) {
        // The typed note stays in the box for the retry.
        ShowErrorView();
        co_return;
    }
    ShowPlaceholder();
    co_await LoadNotesAsync();
}

QCoro::Task<> JobvaneNotesViewController::RetryAfterNoInternet() {
    // The note typed before the connection went is checked again before it goes out; an untouched
    // box reloads the list (the load that found no connection at appearance).
    if (const QString message = Core::Validator::ValidateRequired5(TrimmedText()); !message.isEmpty()) {
        co_await UiHelper::ShowAlertAsync(message, this);
        co_return;
    }
    Platform::Responder::ResignFirstResponder(NoteTextView_);
    co_await SubmitNoteAsync();
}

QCoro::Task<> JobvaneNotesViewController::RetryAfterError() {
    if (LoadPending_) {
        co_await LoadNotesAsync();
        co_return;
    }
    co_await SubmitNoteAsync();
}

void JobvaneNotesViewController::OpenEditNote(int row) {
    if (row < 0 || row >= Notes_.size()) return;
    auto* screen = Platform::Storyboard::FromName(Text(Settings::JobvaneStoryboard))
                       .InstantiateViewController(Text(Settings::EditNotesViewControllerId));
    auto* navigation = GetNavigationController();
    if (!screen || !navigation) {
        delete screen;
        return;
    }
    screen->setProperty("NoteId", Notes_.at(row)->Id());
    screen->setProperty("ParentId", ParentId_);
    screen->setProperty("IsJobvaneNotes", IsJobvaneNotes_);
    navigation->PushViewController(screen, false);
}

} // namespace Jobvane::iOS::ViewControllers

/*
 * Holds the helpers that the work order forms share: styled labels, fields and buttons, the picker
 * behind a drop-down, field checks, conversions between text and values, the photo upload, and the
 * step to a new work order's detail screen. Except for the drop-down, which holds its field and
 * picker, the helpers keep no state and work on what the caller passes in. A drop-down needs its
 * picker installed before a row can be selected. The upload is a coroutine that reports how it
 * ended, so the calling screen decides what to do next.
 */
#include "ios/ViewControllers/JobvaneFormSupport.h"

#include "core/CoreSettings.h"
#include "core/services/JobvaneService.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/FloatLabeledTextField.h"
#include "platform/NavigationController.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/Storyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTimeZone>

namespace Jobvane::iOS::ViewControllers {

Q_LOGGING_CATEGORY(LogJobvaneForm, "jobvane.screens.form")

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
constexpr float UploadWidth = 800;
// Outline and filled buttons share this one look and differ only in which colours are passed as
// text and background. The border has the same colour for both.
QPushButton* MakeButton(const QString& title, const QString& name, QWidget* parent, const char* textColor,
                        const char* background) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setMinimumHeight(Settings::ButtonHeight);
    button->setFont(Helpers::UiHelper::FontFace1(Settings::ButtonFontSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; "
                                         "border-radius: 24px; }")
                              .arg(Text(textColor), Text(background), Text(Settings::FormButtonBorderColor)));
    return button;
}
} // namespace

QLabel* FormWidgets::MessageLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(Helpers::UiHelper::FontFace1(Settings::FormSmallFontSize));
    label->setWordWrap(true);
    SetLabelColor(label, Settings::FormErrorColor);
    return label;
}

void FormWidgets::StyleField(Views::FloatLabeledTextField* field, const QString& name, const char* placeholder) {
    field->setObjectName(name);
    field->SetPlaceholder(Text(placeholder));
    field->setFixedHeight(int(Settings::FormFieldHeight));
    field->setFrame(false);
    field->setFont(Helpers::UiHelper::FontFace1(Settings::FormFontSize));
    field->SetFloatingLabelActiveTextColor(QColor(Text(Settings::FormThemeColor)));
    field->SetFloatingLabelTextColor(QColor(Text(Settings::FormThemeColor)));
}

QPushButton* FormWidgets::OutlineButton(const QString& title, const QString& name, QWidget* parent) {
    return MakeButton(title, name, parent, Settings::FormButtonBorderColor, "white");
}

QPushButton* FormWidgets::FilledButton(const QString& title, const QString& name, QWidget* parent) {
    return MakeButton(title, name, parent, "white", Settings::FormButtonBorderColor);
}

// The palette is copied, changed and set again, because a widget hands out its palette read-only.
// Only the text colour changes.
void FormWidgets::SetLabelColor(QLabel* label, const char* color) {
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, QColor(Text(color)));
    label->setPalette(look);
}

// May be called again with a new model: the picker is kept and only its model is replaced, while
// the panel is attached with a new toolbar and done handler. Without a field nothing is built, and
// the calls that need a picker then do nothing or answer 0.
void FormDropDown::Install(std::shared_ptr<Platform::PickerViewModel> model, QWidget* host,
                           std::function<void()> done) {
    if (!Field_) return;
    if (!Picker_) Picker_ = new Platform::PickerView;
    Picker_->SetModel(std::move(model));
    Platform::PickerInputPanel::Attach(
        Field_, Picker_,
        Helpers::UiHelper::CreateDoneToolbar(Text(Settings::DoneTitle), Field_, host, std::move(done)));
}

// The answer is never negative: a missing picker and a negative row both give 0. A caller
// therefore can't tell row 0 from no selection.
int FormDropDown::SelectedRow() const {
    if (!Picker_) return 0;
    return std::max(0, Picker_->SelectedRowInComponent(0));
}

void FormDropDown::Select(int row, bool animated) {
    if (Picker_) Picker_->Select(row, 0, animated);
}

void FormDropDown::SetDisabled(bool disabled) {
    if (!Field_) return;
    Field_->setEnabled(!disabled);
    // Touches then go to the widget beneath instead of ending at the locked field.
    Field_->setAttribute(Qt::WA_TransparentForMouseEvents, disabled);
    const QColor text(Text(disabled ? Settings::FormDisabledColor : Settings::FormEnabledColor));
    QPalette look = Field_->palette();
    look.setColor(QPalette::Text, text);
    // The disabled group gets the colour too, so the field shows this colour and not Qt's own grey
    // once it is not enabled.
    look.setColor(QPalette::Disabled, QPalette::Text, text);
    Field_->setPalette(look);
    if (auto* floating = qobject_cast<Views::FloatLabeledTextField*>(Field_.data()))
        floating->SetFloatingLabelTextColor(
            QColor(Text(disabled ? Settings::FormDisabledColor : Settings::FormThemeColor)));
}

// An empty message from the check means the text is valid. It is written to the label either way,
// so a passed check also clears an earlier error. The label may be null when only the result
// matters.
bool FieldCheck::Run(QString (*check)(const QString&), const QString& text, QLabel* label) {
    const QString message = check(text.trimmed());
    if (label) label->setText(message);
    return message.isEmpty();
}

// The C locale keeps day and month names the same whatever language the device uses. The date is
// taken in the moment's own time zone, without conversion.
QString JobvaneFormSupport::FormatDueDate(const QDateTime& moment) {
    return QLocale::c()
        .toString(moment.date(), Text(Settings::FormDueDateFormat))
        .replace(Text(Settings::DueDateSearchText), Text(Settings::DueDateReplacementText));
}

// Empty text and text that doesn't match the format both give no value. A valid date becomes
// midnight UTC of that day, so the device's time zone can't shift it.
std::optional<QDateTime> JobvaneFormSupport::ParseDueDate(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    const QDate date = QLocale::c().toDate(text, Text(Settings::FormDueDateFormat));
    if (!date.isValid()) return std::nullopt;
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

QString JobvaneFormSupport::RefusalText(QString message) {
    // The parts are removed in list order, every occurrence of each, so a later part is matched
    // against what the earlier ones left.
    for (const char* part : Settings::RefusalRemovedParts)
        message.remove(Text(part));
    return message;
}

// Accepts only a whole positive number that fits 32 bits: " 41 " gives 41, while "0", "-3", "abc"
// and 3000000000 give no value.
std::optional<qint32> JobvaneFormSupport::ParseNewId(const std::optional<QString>& data) {
    if (!data) return std::nullopt;
    bool number = false;
    const qint32 id = data->trimmed().toInt(&number);
    if (!number || id <= 0) return std::nullopt;
    return id;
}

QString JobvaneFormSupport::FullName(const Core::AssigneeItem& user) {
    return user.FirstName + QString::fromUtf8(Core::Settings::NameSeparator) + user.LastName;
}

QString JobvaneFormSupport::PhotoCountText(qsizetype count) {
    return Text(Settings::PhotoCountPrefix) + QString::number(count) + Text(Settings::PhotoCountSuffix);
}

// Uploads one photo after another. The list is taken by value, so it stays alive while the
// coroutine waits. A bad photo only sets AnyFailed and the loop goes on; a lost connection, a
// cancel or a closed screen ends the run early, and the photos uploaded until then stay in the
// result.
QCoro::Task<PhotoUploads> JobvaneFormSupport::UploadPhotosAsync(BaseViewController* screen,
                                                                QList<Platform::Image> photos, bool checkReachable) {
    QPointer<BaseViewController> self(screen);
    PhotoUploads run;
    for (const Platform::Image& photo : photos) {
        if (checkReachable && !BaseViewController::IsHostReachable()) {
            run.Outcome = PhotoUploads::End::Unreachable;
            co_return run;
        }
        // A photo whose file could not be kept, or is no picture any more, is a failed upload.
        const QString path = photo.AccessibilityIdentifier();
        const auto bytes = path.isEmpty() ? std::nullopt : Helpers::ImageFileHelpers::ReadAllBytes(path);
        const QSizeF size = photo.Size();
        QByteArray resized;
        if (bytes && size.width() > 0) {
            // Keeps the proportions: a photo of 1600 by 1200 gives 0.75 * 800 = 600. The width
            // check above prevents a division by zero.
            const float height = float(size.height() / size.width()) * UploadWidth;
            resized = Helpers::ImageFileHelpers::ResizeImageData(*bytes, UploadWidth, height);
        }
        if (resized.isEmpty()) {
            run.AnyFailed = true;
            continue;
        }
        auto result = co_await screen->AwaitAsync(
            [&](auto source) { return AppDelegate::JobvaneService().UploadPhotoAsync(resized, source); });
        // The screen may have been destroyed during the wait, so this comes before anything else
        // that follows it.
        if (!self) {
            run.Outcome = PhotoUploads::End::ScreenGone;
            co_return run;
        }
        if (!result) {
            run.Outcome = PhotoUploads::End::Cancelled;
            co_return run;
        }
        const ApiOutcome outcome = BaseViewController::OutcomeOf(*result);
        // An upload that failed because the host went away is a lost connection, not a bad photo.
        if (outcome == ApiOutcome::Unreachable ||
            (outcome != ApiOutcome::Ok && !BaseViewController::IsHostReachable())) {
            run.Outcome = PhotoUploads::End::Unreachable;
            co_return run;
        }
        if (outcome == ApiOutcome::Ok)
            run.Uploaded.append(Core::PhotoReference::FromUploadResult(*result->Data()));
        else
            run.AnyFailed = true;
    }
    co_return run;
}

void JobvaneFormSupport::ShowCreatedJobvane(Platform::NavigationController* navigation, int replaced,
                                            qint32 jobvaneId) {
    if (!navigation) return;
    QList<Platform::ViewController*> stack = navigation->ViewControllers();
    // The bottom screen always stays: with two screens on the stack and replaced at 2, only one is
    // removed.
    for (int i = 0; i < replaced && stack.size() > 1; ++i)
        stack.removeLast();
    const auto storyboard = Platform::Storyboard::FromName(Text(Settings::JobvaneStoryboard));
    const QString identifier = Text(Settings::JobvaneDetailViewControllerId);
    if (storyboard.Contains(identifier)) {
        if (Platform::ViewController* detail = storyboard.InstantiateViewController(identifier)) {
            // Set before the screen joins the stack, so the id is there when it is shown.
            detail->setProperty("JobvaneId", jobvaneId);
            stack.append(detail);
        }
    }
    // The whole stack is set in one step, so the removed screens are not popped one by one. This
    // also happens when no detail screen could be made; the user then lands on the screen below.
    navigation->SetViewControllers(stack, false);
}

} // namespace Jobvane::iOS::ViewControllers

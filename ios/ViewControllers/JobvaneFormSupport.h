#pragma once
// What the work-order forms and the preview share: drop-down fields with their pickers and looks,
// field checks, the due-date text, the text of a refusal, the photo uploads before a create or save,
// and the hand-over to the new work order's detail.
#include "core/models/PhotoReference.h"
#include "ios/app/BaseViewController.h"
#include "platform/Image.h"

#include "platform/PickerView.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace Jobvane::Platform {
class NavigationController;
class PickerView;
class PickerViewModel;
} // namespace Jobvane::Platform

namespace Jobvane::iOS::ViewControllers {

// A text field that a picker fills: the wheel in the keyboard's place, a Done bar above it.
class FormDropDown {
public:
    explicit FormDropDown(QLineEdit* field) : Field_(field) {}

    QLineEdit* Field() const { return Field_; }
    Platform::PickerView* Picker() const { return Picker_; }
    // Gives the field its wheel over the model, and the Done bar whose button runs `done`.
    void Install(std::shared_ptr<Platform::PickerViewModel> model, QWidget* host, std::function<void()> done);
    bool IsInstalled() const { return !Picker_.isNull(); }
    // The wheel's row; 0 while the field has no wheel or no rows.
    int SelectedRow() const;
    void Select(int row, bool animated = false);
    // The disabled look: no touches, the text and the floating title in grey. The enabled look:
    // dark text, the floating title in the theme colour.
    void SetDisabled(bool disabled);

private:
    QPointer<QLineEdit> Field_;
    QPointer<Platform::PickerView> Picker_;
};

// One field check: the trimmed text through the core check; the message into the label.
struct FieldCheck {
    QString (*Check)(const QString&);
    // Writes the message (empty clears it) and answers whether the text passed.
    static bool Run(QString (*check)(const QString&), const QString& text, QLabel* label);
};

// How a run of photo uploads ended.
struct PhotoUploads {
    enum class End { Completed, Cancelled, Unreachable, ScreenGone };
    End Outcome = End::Completed;
    QList<Core::PhotoReference> Uploaded;
    // A photo without its file, a file that is no picture, or a refused upload.
    bool AnyFailed = false;
};

class JobvaneFormSupport {
public:
    JobvaneFormSupport() = delete;

    // The due date as the field shows it (a calendar day) and back: midnight UTC of that day, so
    // the day the user picked is the day sent.
    static QString FormatDueDate(const QDateTime& moment);
    static std::optional<QDateTime> ParseDueDate(const QString& text);
    // A refusal's message without the fixed parts the back-end wraps it in.
    static QString RefusalText(QString message);
    // The new work order's id from the create's answer; no value for a text that is no positive number.
    static std::optional<qint32> ParseNewId(const std::optional<QString>& data);
    static QString PhotoCountText(qsizetype count);

    // Uploads the photos one after the other, resized to 800 points wide, with the screen's
    // cancellation source; the overlay is the caller's. A cancel or an unreachable host ends the
    // run at once (nothing further is sent); with `checkReachable` the host is asked before each
    // upload. The screen may be gone when it answers ScreenGone.
    static QCoro::Task<PhotoUploads> UploadPhotosAsync(BaseViewController* screen, QList<Platform::Image> photos,
                                                       bool checkReachable);

    // The navigation stack after a create: the screens below the `replaced` top ones, then the new
    // work order's detail. Without a detail screen registered the top screens are only removed.
    static void ShowCreatedJobvane(Platform::NavigationController* navigation, int replaced, qint32 jobvaneId);
};

} // namespace Jobvane::iOS::ViewControllers

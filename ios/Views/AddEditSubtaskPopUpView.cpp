/*
 * Runs a small form that keeps its state in flags and values beside the widgets: the description
 * and its validity, the unit and whether it is settled. Configure has to run after construction,
 * because it creates the picker and fills the rows that the unit methods read. From then on focus
 * changes drive the form: description edits go through OnDescriptionEditing, and leaving the unit
 * field goes through the event filter to OnUnitEditingEnded and TakePickedUnit. The save button
 * weighs the flags and the current text, then raises SubtaskSaved or shows an alert.
 */
#include "ios/Views/AddEditSubtaskPopUpView.h"

#include "core/helpers/Validator.h"
#include "ios/Views/PopUpTextView.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/PickerViewWithIdModel.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/DropDownTextField.h"
#include "platform/ModalFocus.h"
#include "platform/PickerInputPanel.h"
#include "platform/PickerView.h"
#include "platform/Responder.h"
#include "platform/TapGestureRecognizer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
QColor PlaceholderColour() { return QColor(QString::fromUtf8(Settings::PlaceholderTextColor)); }
QColor DisabledColour() { return QColor(QString::fromUtf8(Settings::DisabledFieldColor)); }
} // namespace

AddEditSubtaskPopUpView::AddEditSubtaskPopUpView(QWidget* parent)
    : RoundedPanelView(Settings::PopUpCornerRadius, parent) {
    setObjectName(QStringLiteral("AddEditSubtaskPopUpView"));
    TitleLabel_ = new QLabel(this);
    TitleLabel_->setObjectName(QStringLiteral("addEditSubtaskTitleLabel"));
    TitleLabel_->setFont(UiHelper::FontFace2(18));
    CloseButton_ = new QPushButton(Text(Settings::PopUpCloseTitle), this);
    CloseButton_->setObjectName(QStringLiteral("closeButton"));
    Platform::ModalFocus::MarkCancel(CloseButton_);
    CloseButton_->setFlat(true);
    CloseButton_->setFixedSize(32, 32);
    CloseButton_->setFont(UiHelper::FontFace1(22));
    DescriptionTextView_ = new PopUpTextView(this);
    DescriptionTextView_->setObjectName(QStringLiteral("subtaskDescriptionTextView"));
    DescriptionTextView_->setFont(UiHelper::FontFace1(15));
    DescriptionTextView_->setMinimumHeight(120);
    DescriptionTextView_->SetText(Text(Settings::SubtaskDescriptionPlaceholder));
    DescriptionTextView_->SetTextColor(PlaceholderColour());
    ValidationLabel_ = new QLabel(this);
    ValidationLabel_->setObjectName(QStringLiteral("subtaskValidationLabel"));
    ValidationLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(UiHelper::BrandRedColor().name()));
    UnitIcon_ = new QLabel(QStringLiteral("\u2302"), this);
    UnitIcon_->setObjectName(QStringLiteral("unitFieldIconImage"));
    UnitIcon_->setFont(UiHelper::FontFace1(18));
    UnitField_ = new DropDownTextField(this);
    UnitField_->setObjectName(QStringLiteral("unitDropdownTextView"));
    UnitField_->SetPlaceholder(Text(Settings::UnitFieldPlaceholder));
    UnitField_->setFixedHeight(Settings::FieldHeight);
    UnitErrorLabel_ = new QLabel(this);
    UnitErrorLabel_->setObjectName(QStringLiteral("unitValidationErrorLabel"));
    UnitErrorLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(UiHelper::BrandRedColor().name()));
    AddEditButton_ = new QPushButton(this);
    AddEditButton_->setObjectName(QStringLiteral("addEditSubtaskButton"));
    AddEditButton_->setFixedHeight(Settings::ButtonHeight);
    AddEditButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 6px; }")
                                      .arg(UiHelper::LinkBlueColor().name()));
    // Has to follow the creation of the title label and the button, since it writes the text of
    // both.
    SetIsEditMode(false);

    auto* top = new QHBoxLayout;
    top->addWidget(TitleLabel_, 1);
    top->addWidget(CloseButton_);
    auto* unitRow = new QHBoxLayout;
    unitRow->addWidget(UnitIcon_);
    unitRow->addWidget(UnitField_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 28);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addWidget(DescriptionTextView_, 1);
    layout->addWidget(ValidationLabel_);
    layout->addLayout(unitRow);
    layout->addWidget(UnitErrorLabel_);
    layout->addWidget(AddEditButton_);

    // Start and end of editing share one slot, which tells them apart by the text it finds.
    connect(DescriptionTextView_, &PopUpTextView::EditingBegan, this,
            &AddEditSubtaskPopUpView::OnDescriptionEditing);
    connect(DescriptionTextView_, &PopUpTextView::EditingEnded, this,
            &AddEditSubtaskPopUpView::OnDescriptionEditing);
    // The lambda holds a guarded pointer, which turns null if the text view is destroyed first. A
    // tap on the text view itself must not end its editing, hence the underMouse test.
    QPointer<PopUpTextView> description = DescriptionTextView_;
    new Platform::TapGestureRecognizer(this, [description] {
        if (description && !description->underMouse()) Platform::Responder::ResignFirstResponder(description);
    });
    // The field's loss of focus is caught in eventFilter; this is what ends a unit edit when the
    // user leaves without Done.
    UnitField_->installEventFilter(this);
    connect(AddEditButton_, &QPushButton::clicked, this, &AddEditSubtaskPopUpView::AddEditSubtaskButton_TouchUpInside);
    connect(CloseButton_, &QPushButton::clicked, this,
            &AddEditSubtaskPopUpView::CloseAddEditSubtaskButton_TouchUpInside);
}

// The view has no parent yet, so the caller owns it until it is placed in a parent widget.
AddEditSubtaskPopUpView* AddEditSubtaskPopUpView::Create() { return new AddEditSubtaskPopUpView; }

void AddEditSubtaskPopUpView::SetIsEditMode(bool editMode) {
    IsEditMode_ = editMode;
    TitleLabel_->setText(Text(editMode ? Settings::EditSubtaskPopUpTitle : Settings::AddSubtaskPopUpTitle));
    AddEditButton_->setText(Text(editMode ? Settings::SaveSubtaskButtonTitle : Settings::AddSubtaskButtonTitle));
}

// Units_, PresetUnitId_ and UnitPicker_ must be set before LoadUnits, which reads all three. An
// empty description leaves the placeholder and the validity flag as they are.
void AddEditSubtaskPopUpView::Configure(QList<Core::Unit> units, std::optional<int> presetUnitId,
                                        std::optional<int> initialUnitId, const QString& description, bool editMode) {
    Units_ = std::move(units);
    PresetUnitId_ = presetUnitId;
    UnitPicker_ = new Platform::PickerView;
    UnitPicker_->setObjectName(QStringLiteral("unitPicker"));
    LoadUnits(initialUnitId);
    if (!description.isEmpty()) {
        DescriptionTextView_->SetText(description);
        DescriptionTextView_->SetTextColor(Qt::black);
        // Stored here as well as shown, so that Description() is right even if the user never
        // touches the text.
        Description_ = description;
        IsDescriptionValid_ = true;
    }
    SetIsEditMode(editMode);
}

void AddEditSubtaskPopUpView::LoadUnits(std::optional<int> initialUnitId) {
    SetUnitFieldDisabled(true);
    // Emptied in place rather than replaced, because the picker's model is given this same shared
    // list.
    PickerItems_->clear();
    for (const Core::Unit& unit : Units_)
        PickerItems_->append({unit.Id ? QString::number(*unit.Id) : QString(""), unit.Name});
    if (!PickerItems_->isEmpty()) {
        // The extra first row shifts the units by one: Units_[0] is row 1, and the list holds one
        // item more than Units_.
        PickerItems_->insert(0, {QStringLiteral("0"), Text(Settings::NoUnitRowName)});
        UnitPicker_->SetModel(std::make_shared<Helpers::PickerViewWithIdModel>(UnitField_, PickerItems_));
        QPointer<AddEditSubtaskPopUpView> self(this);
        auto* toolbar = UiHelper::CreateDoneToolbar(Text(Settings::UnitDoneTitle), UnitField_, this, [self] {
            if (self) self->TakePickedUnit();
        });
        Platform::PickerInputPanel::Attach(UnitField_, UnitPicker_, toolbar);
        UnitPicker_->Select(0, 0, false);
        SetUnitFieldDisabled(false);
    } else {
        // Nothing to pick: the picker has no field to live in.
        UnitPicker_->deleteLater();
    }
    UnitField_->setText(QString());
    IsUnitChosen_ = false;
    // In the empty case the picker still exists here, as deleteLater waits for the event loop.
    // Afterwards the guarded pointer becomes null, which is why the other methods test it.
    if (UnitPicker_) UnitPicker_->Select(0, 0, false);
    // Comes before the selection below: ending an edit of the enabled field takes the row under
    // the wheel, which would otherwise overwrite the unit chosen here.
    Platform::Responder::ResignFirstResponder(UnitField_);
    // A preset unit wins over initialUnitId, which is then ignored, and the field is locked
    // whether or not the unit is in the list.
    if (PresetUnitId_) {
        SelectUnit(PresetUnitId_);
        SetUnitFieldDisabled(true);
        IsUnitChosen_ = true;
    } else if (!Units_.isEmpty()) {
        SelectUnit(initialUnitId);
        SetUnitFieldDisabled(false);
        // SelectUnit clears the flag for a missing id or 0, so it is set again afterwards: a field
        // the user has not touched does not block the save.
        IsUnitChosen_ = true;
    }
}

void AddEditSubtaskPopUpView::SelectUnit(std::optional<int> unitId) {
    if (Units_.isEmpty() || !unitId || *unitId == 0) {
        IsUnitChosen_ = false;
        return;
    }
    // The first unit with the id wins. With ids 7, 12 and 30, an id of 12 is found at index 1 and
    // selects picker row 2. An id that is not in the list changes nothing.
    for (int index = 0; index < Units_.size(); ++index) {
        if (Units_[index].Id != unitId) continue;
        if (UnitPicker_) UnitPicker_->Select(index + 1, 0, false);
        UnitField_->setText(Units_[index].Name);
        IsUnitChosen_ = true;
        SelectedUnitId_ = *unitId;
        return;
    }
}

// Changes only whether the field takes input and how it looks; the unit and its text stay.
void AddEditSubtaskPopUpView::SetUnitFieldDisabled(bool disabled) {
    UnitField_->setEnabled(!disabled);
    const QColor text = disabled ? DisabledColour() : QColor(Qt::black);
    const QColor title = disabled ? DisabledColour() : UiHelper::SecondaryTextColor();
    QPalette colours = UnitField_->palette();
    colours.setColor(QPalette::Text, text);
    colours.setColor(QPalette::Disabled, QPalette::Text, text);
    UnitField_->setPalette(colours);
    UnitField_->SetFloatingLabelTextColor(title);
    UnitIcon_->setStyleSheet(QStringLiteral("color: %1;").arg(title.name()));
}

// When Done calls this, giving up focus leads through OnUnitEditingEnded to a second, nested call.
// That call reads the same row, so it arrives at the same unit.
void AddEditSubtaskPopUpView::TakePickedUnit() {
    const int row = UnitPicker_ ? UnitPicker_->SelectedRowInComponent(0) : -1;
    // Covers both a missing picker, given as -1, and a row outside the list.
    if (row < 0 || row >= PickerItems_->size()) return;
    UnitField_->setText(row == 0 ? QString() : PickerItems_->at(row).Name);
    Platform::Responder::ResignFirstResponder(UnitField_);
    // The row indexes PickerItems_ directly, without the shift that Units_ needs. An id text that
    // is not a number converts to 0, which SelectUnit treats as no unit.
    SelectUnit(PickerItems_->at(row).Id.toInt());
}

void AddEditSubtaskPopUpView::OnUnitEditingEnded() {
    // Taking the unit ends the editing again; that second end changes nothing.
    if (EndingUnitEdit_) return;
    EndingUnitEdit_ = true;
    TakePickedUnit();
    const QString message = Core::Validator::ValidateRequired3(UnitField_->text().trimmed());
    UnitErrorLabel_->setText(message);
    // The check of the visible text has the last word here, over what SelectUnit set. An empty
    // message means the field passed.
    IsUnitChosen_ = message.isEmpty();
    EndingUnitEdit_ = false;
}

bool AddEditSubtaskPopUpView::eventFilter(QObject* watched, QEvent* event) {
    // A disabled field is skipped, so a locked unit is not replaced by the row under the wheel.
    // The event still goes on to the base class.
    if (event->type() == QEvent::FocusOut && watched == UnitField_ && UnitField_->isEnabled() && UnitPicker_)
        OnUnitEditingEnded();
    return RoundedPanelView::eventFilter(watched, event);
}

void AddEditSubtaskPopUpView::OnDescriptionEditing(QObject* textView) {
    if (textView != DescriptionTextView_) return;
    const QString text = DescriptionTextView_->Text();
    // Clears the placeholder when editing starts. The comparison ignores case, so typed text that
    // differs from the placeholder only in case is cleared too.
    if (text.toLower() == Text(Settings::SubtaskDescriptionPlaceholder).toLower()) {
        DescriptionTextView_->SetText(QString());
        DescriptionTextView_->SetTextColor(Qt::black);
        ValidationLabel_->setText(QString());
        // Means only that no error is showing; the text is empty at this point, and the save
        // checks for that itself.
        IsDescriptionValid_ = true;
    } else if (text.isEmpty()) {
        DescriptionTextView_->SetTextColor(PlaceholderColour());
        DescriptionTextView_->SetText(Text(Settings::SubtaskDescriptionPlaceholder));
        ValidationLabel_->setText(Text(Settings::SubtaskDescriptionRequired));
        IsDescriptionValid_ = false;
    } else {
        Description_ = text;
        IsDescriptionValid_ = true;
    }
}

void AddEditSubtaskPopUpView::AddEditSubtaskButton_TouchUpInside() {
    // Ends a running edit first, so that OnDescriptionEditing can update the text and the flag
    // before they are read.
    Platform::Responder::ResignFirstResponder(DescriptionTextView_);
    const QString text = DescriptionTextView_->Text();
    // An untouched new pop-up fails because its text is the placeholder and the flag is still
    // false. Text of spaces alone passes OnDescriptionEditing but is stopped by the trimmed check.
    const bool valid = IsUnitChosen_ &&
                       (text != Text(Settings::SubtaskDescriptionPlaceholder) || IsDescriptionValid_) &&
                       !text.trimmed().isEmpty();
    if (valid) {
        // The text as it stands is what is saved, also when its editing has not ended yet.
        if (text != Text(Settings::SubtaskDescriptionPlaceholder)) Description_ = text;
        emit SubtaskSaved(this, IsEditMode_);
        return;
    }
    // The message is a parameter, not a capture: the coroutine keeps its own copy, while the
    // temporary lambda and its captures would be gone once this statement ends.
    DetachedTask::Start([](QString message) -> QCoro::Task<> {
        co_await UiHelper::ShowAlertAsync(message, ViewControllers::BaseViewController::RootViewController());
    }(Text(Settings::SubtaskRequiredFieldsMessage)));
}

void AddEditSubtaskPopUpView::CloseAddEditSubtaskButton_TouchUpInside() { emit Closed(this); }

} // namespace Jobvane::iOS::Views

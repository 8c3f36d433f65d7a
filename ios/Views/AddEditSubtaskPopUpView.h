#pragma once
#include "core/models/Unit.h"
#include "ios/Views/RoundedPanelView.h"
#include "ios/app/Helpers/PickerItem.h"

#include "ios/Views/PopUpTextView.h"
#include "ios/app/Views/DropDownTextField.h"
#include "platform/PickerView.h"

#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>

#include <memory>
#include <optional>

namespace Jobvane::iOS::Views {

// The pop-up in which the user writes a new sub-task of the open work order or changes one: a
// description and a drop-down of the facility's units. A work order with a unit of its own gives
// every sub-task that unit: the field shows it locked. The pop-up sends nothing; a valid save raises
// SubtaskSaved with the mode, and the owner reads Description and SelectedUnitId.
class AddEditSubtaskPopUpView : public RoundedPanelView {
    Q_OBJECT
public:
    explicit AddEditSubtaskPopUpView(QWidget* parent = nullptr);
    static AddEditSubtaskPopUpView* Create();

    // Sets the pop-up up for one add or one edit. The mode is given, not guessed from the
    // description: an edited sub-task whose description is empty is still an edit. The unit field is
    // always set up.
    void Configure(QList<Core::Unit> units, std::optional<int> presetUnitId, std::optional<int> initialUnitId,
                   const QString& description, bool editMode);

    bool IsEditMode() const { return IsEditMode_; }
    void SetIsEditMode(bool editMode);
    QString Description() const { return Description_; }
    int SelectedUnitId() const { return SelectedUnitId_; }
    bool IsUnitChosen() const { return IsUnitChosen_; }
    bool IsDescriptionValid() const { return IsDescriptionValid_; }
    const QList<Helpers::PickerItem>& PickerItems() const { return *PickerItems_; }

    // Outlets.
    QPushButton* AddEditSubtaskButton() const { return AddEditButton_; }
    QPushButton* CloseButton() const { return CloseButton_; }
    QLabel* AddEditSubtaskTitleLabel() const { return TitleLabel_; }
    PopUpTextView* SubtaskDescriptionTextView() const { return DescriptionTextView_; }
    QLabel* SubtaskValidationLabel() const { return ValidationLabel_; }
    DropDownTextField* UnitDropdownTextView() const { return UnitField_; }
    QLabel* UnitValidationErrorLabel() const { return UnitErrorLabel_; }
    Platform::PickerView* UnitPicker() const { return UnitPicker_; }

    // The picker's Done: the row under the wheel becomes the unit (the first row means none).
    void TakePickedUnit();
    void OnUnitEditingEnded();
    void OnDescriptionEditing(QObject* textView);
    void AddEditSubtaskButton_TouchUpInside();
    void CloseAddEditSubtaskButton_TouchUpInside();

signals:
    void Closed(QObject* sender);
    void SubtaskSaved(QObject* sender, bool isEditMode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadUnits(std::optional<int> initialUnitId);
    void SelectUnit(std::optional<int> unitId);
    void SetUnitFieldDisabled(bool disabled);

    QList<Core::Unit> Units_;
    QString Description_;
    std::shared_ptr<QList<Helpers::PickerItem>> PickerItems_ = std::make_shared<QList<Helpers::PickerItem>>();
    std::optional<int> PresetUnitId_;
    bool IsUnitChosen_ = false;
    int SelectedUnitId_ = 0;
    bool IsDescriptionValid_ = false;
    bool IsEditMode_ = false;
    bool EndingUnitEdit_ = false;

    QPointer<QPushButton> AddEditButton_;
    QPointer<QPushButton> CloseButton_;
    QPointer<QLabel> TitleLabel_;
    QPointer<PopUpTextView> DescriptionTextView_;
    QPointer<QLabel> ValidationLabel_;
    QPointer<DropDownTextField> UnitField_;
    QPointer<QLabel> UnitIcon_;
    QPointer<QLabel> UnitErrorLabel_;
    QPointer<Platform::PickerView> UnitPicker_;
};

} // namespace Jobvane::iOS::Views

#pragma once
// A one-column picker: a list of rows from its model, one of which is always selected while there
// are rows. The user's choice (click, arrow keys, wheel) is reported to the model; a selection made
// from code is not.
#include "platform/PickerViewModel.h"

#include <QWidget>

#include <memory>

class QListWidget;

namespace Jobvane::Platform {

class PickerView : public QWidget {
    Q_OBJECT
public:
    explicit PickerView(QWidget* parent = nullptr);
    ~PickerView() override;

    PickerViewModel* Model() const { return Model_.get(); }
    // Shares the model and loads its rows; row 0 becomes selected.
    void SetModel(std::shared_ptr<PickerViewModel> model);
    void ReloadAllComponents();

    int NumberOfComponents() const;
    int NumberOfRowsInComponent(int component) const;
    // -1 when the component has no rows.
    int SelectedRowInComponent(int component) const;
    // Selects from code: the model is not told.
    void Select(int row, int component, bool animated);
    // Selects as the user would: the model is told.
    void UserSelect(int row);

    // The row's title as the model gives it (empty for rows drawn as views).
    QString TitleOfRow(int row) const;
    QWidget* ViewOfRow(int row) const;

    QSize sizeHint() const override;

protected:
    // The mouse wheel turns the picker a row per notch, as a finger spins the wheel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCurrentRowChanged(int row);

    std::shared_ptr<PickerViewModel> Model_;
    QListWidget* List_;
    bool Reloading_ = false;
};

} // namespace Jobvane::Platform

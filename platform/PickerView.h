#pragma once
// A one-column picker: a list of rows from its model, one of which is always selected while there
// are rows. The user's choice (click, arrow keys, wheel) is reported to the model; a selection made
// from code is not.
//
// Only the rows on screen cost anything: titles are asked of the model as rows are drawn, and a
// model that draws rows as views of their own is asked for a view when its row comes into sight;
// the view goes (or is offered back to the model for the next row) when the row leaves. A picker of
// ten thousand rows therefore holds no more views than one of ten.
#include "platform/PickerViewModel.h"

#include <QWidget>

#include <map>
#include <memory>

class QListView;
class QModelIndex;

namespace Jobvane::Platform {

class PickerView : public QWidget {
    Q_OBJECT
public:
    explicit PickerView(QWidget* parent = nullptr);
    ~PickerView() override;

    PickerViewModel* Model() const { return Model_.get(); }
    // Shares the model and loads its rows; row 0 becomes selected.
    void SetModel(std::shared_ptr<PickerViewModel> model);
    // Asks the model for its rows again (their number and height); the selected row stays where
    // it was as far as the new rows allow.
    void ReloadAllComponents();

    int NumberOfComponents() const;
    int NumberOfRowsInComponent(int component) const;
    // -1 when the component has no rows.
    int SelectedRowInComponent(int component) const;
    // Selects from code and brings the row to the middle: the model is not told.
    void Select(int row, int component, bool animated);
    // Selects as the user would: the model is told.
    void UserSelect(int row);
    // How many whole rows the list shows at once, at least one: what Page Up and Page Down turn.
    int RowsInSight() const;

    // The row's title as the model gives it; a row the model draws as a view shows the view instead.
    QString TitleOfRow(int row) const;
    // The view the row is drawn with while it is on screen; null for a row out of sight or drawn
    // as its title.
    QWidget* ViewOfRow(int row) const;

    QSize sizeHint() const override;

protected:
    // The mouse wheel turns the picker a row per notch, as a finger spins the wheel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Rows;
    class RowList;
    friend class Rows;

    void OnCurrentRowChanged(const QModelIndex& current);
    // Gives the rows now on screen their views and takes them from rows that left.
    void PlaceRowViews();
    void DropRowViews();
    bool HasRowView(int row) const;

    std::shared_ptr<PickerViewModel> Model_;
    Rows* Rows_;
    RowList* List_;
    int RowCount_ = 0;
    int RowHeight_ = 0;
    // The rows on screen that the model was asked about: their view, or null for a title row.
    std::map<int, QWidget*> RowViews_;
    bool Reloading_ = false;
    bool PlacingViews_ = false;
};

} // namespace Jobvane::Platform

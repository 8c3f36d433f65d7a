#pragma once
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/Facility.h"
#include "core/models/FilterGroupUser.h"
#include "core/models/FilterSelection.h"
#include "ios/TableSource/FilterTableViewSource.h"
#include "ios/Views/FilterEvents.h"
#include "platform/TableView.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace Jobvane::iOS::ViewControllers {
class BaseViewController;
}

namespace Jobvane::iOS::Views {

// The filter pop-up of the work-order list: a title, Reset and close buttons, the table of option
// groups and an Apply button. It keeps no selection between openings: the list screen hands it the
// filter in force each time (RestoreSelection) and hears back through the app-wide FilterEvents:
// Apply with what is ticked, close, and Reset.
class FilterView : public QWidget {
    Q_OBJECT
public:
    explicit FilterView(QWidget* parent = nullptr);
    static FilterView* Create();

    // The option table and the Apply button, built anew from the four lookup lists; the previous
    // table and its source go.
    void BuildFilterTable(QList<Core::Category> categories, QList<Core::Facility> facilities,
                          QList<Core::AssigneeItem> users, QList<Core::FilterGroupUser> peopleGroup,
                          ViewControllers::BaseViewController* owner);
    // Re-ticks the filter in force; returns at once, the restore goes on by itself.
    void RestoreSelection(const Core::FilterSelection& current);

    TableSource::FilterTableViewSource* OptionsSource() const { return OptionsSource_; }
    Platform::TableView* OptionsTable() const { return Table_; }
    QPushButton* ApplyButton() const { return ApplyButton_; }
    QPushButton* CloseButton() const { return CloseButton_; }
    QPushButton* ResetButton() const { return ResetButton_; }

    void ApplyButton_TouchUpInside();
    void CloseBtn_TouchedUp();
    void ResetBtn_TouchUpInside();

    // High enough for three rows of the list at the designed gaps; shorter, the gaps give way.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    QPointer<QPushButton> CloseButton_;
    QPointer<QPushButton> ResetButton_;
    QPointer<QWidget> TitleLabel_;
    QPointer<Platform::TableView> Table_;
    QPointer<QPushButton> ApplyButton_;
    QPointer<TableSource::FilterTableViewSource> OptionsSource_;
};

} // namespace Jobvane::iOS::Views

#pragma once
#include "core/models/AssigneeItem.h"
#include "core/models/Category.h"
#include "core/models/Facility.h"
#include "core/models/FilterGroupUser.h"
#include "core/models/FilterSelection.h"
#include "ios/TableSource/FilterSection.h"
#include "platform/TableView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <optional>

namespace Jobvane::iOS::ViewControllers {
class BaseViewController;
}

namespace Jobvane::iOS::TableSource {

// The option table of the list filter: seven collapsible groups (statuses, priorities, categories,
// facilities, units, users, people group), at most one open at a time, any number of options
// ticked. Ticking facilities narrows the other groups: the units of the one ticked facility, the
// users of the ticked facilities in both people groups; with no facility ticked the organisation's
// users and people group come back as they were ticked. The source re-ticks the filter in force
// when the pop-up opens, unticks everything on the pop-up's Reset, and turns the ticks into a
// FilterSelection.
//
// The groups belong to this source: a new source is made at each opening, and an older one,
// once gone, leaves no handler behind on the pop-up's Reset.
class FilterTableViewSource : public Platform::TableViewSource {
    Q_OBJECT
public:
    enum Group {
        StatusGroup,
        PriorityGroup,
        CategoryGroup,
        FacilityGroup,
        UnitGroup,
        UsersGroup,
        PeopleGroup,
        GroupCount
    };

    // The owner's loading overlay covers the facility-dependent loads.
    FilterTableViewSource(QList<Core::Category> categories, QList<Core::Facility> facilities,
                          QList<Core::AssigneeItem> users, QList<Core::FilterGroupUser> peopleGroup,
                          Platform::TableView* tableView, ViewControllers::BaseViewController* owner);

    const QList<FilterSection>& Sections() const { return Sections_; }
    const QList<bool>& ExpandedSections() const { return ExpandedSections_; }
    Platform::TableView* TableView() const { return TableView_; }

    int NumberOfSections(Platform::TableView* tableView) override;
    int RowsInSection(Platform::TableView* tableView, int section) override;
    Platform::TableViewCell* GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    void RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) override;
    QWidget* GetViewForHeader(Platform::TableView* tableView, int section) override;
    double GetHeightForHeader(Platform::TableView* tableView, int section) override;

    // Every section closed, then the ticks of the filter in force; with facilities in it, their
    // units and users are loaded first, and the units and users ticked after.
    QCoro::Task<> RestoreSelectionAsync(Core::FilterSelection current);
    // The ticked options' values, group by group, in option order.
    Core::FilterSelection GetSelection() const;
    // The pop-up's Reset: the groups without facilities, every option unticked.
    void ResetSelection();
    // The unit group (one facility only) and both people groups for the facilities; none puts the
    // groups back without a request. A failed request gives an empty group; a request the owner's
    // Cancel ended, or one answered after the owner was left, changes nothing.
    QCoro::Task<> LoadFacilityOptionsAsync(QStringList facilityIds);
    void ResetDependentSections();
    // Opens the section (closing any other, and scrolling it to the top), or closes it when open.
    void ToggleSection(int section);

private:
    void BuildSections();
    QList<Core::FilterOption> BuildUserOptions() const;
    QList<Core::FilterOption> BuildPeopleGroupOptions() const;
    void Reload();

    QList<Core::Category> Categories_;
    QList<Core::Facility> Facilities_;
    QList<Core::AssigneeItem> Users_;
    QList<Core::FilterGroupUser> PeopleGroup_;
    QPointer<Platform::TableView> TableView_;
    QList<bool> ExpandedSections_;
    QPointer<ViewControllers::BaseViewController> Owner_;
    std::optional<QList<Core::FilterOption>> UserOptions_;
    std::optional<QList<Core::FilterOption>> PeopleGroupOptions_;
    QList<FilterSection> Sections_;
    // True while the unit and people groups hold the options of ticked facilities.
    bool FacilityDependent_ = false;
};

} // namespace Jobvane::iOS::TableSource

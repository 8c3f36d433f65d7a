/*
 * Runs the list filter: foldable groups of options whose ticks live in the sections' option lists,
 * not in the cells. The ticked facilities decide what the unit, user and people groups offer:
 * LoadFacilityOptionsAsync swaps in the answers for them, and ResetDependentSections brings the
 * organisation-wide people back when none is ticked. UserOptions_ and PeopleGroupOptions_ hold
 * those wide lists meanwhile, and FacilityDependent_ tells which kind is on show.
 * RestoreSelectionAsync ticks a given selection, and GetSelection reads the ticks out again.
 */
#include "ios/TableSource/FilterTableViewSource.h"

#include "core/CoreSettings.h"
#include "core/helpers/Lookups.h"
#include "core/services/JobvaneService.h"
#include "ios/Views/FilterEvents.h"
#include "ios/Views/FilterSectionHeaderView.h"
#include "ios/Views/FilterViewCell.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/BaseViewController.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/UiSettings.h"

#include <QMetaObject>

namespace Jobvane::iOS::TableSource {

using Core::FilterOption;
using Views::FilterViewCell;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

QString FullName(const QString& first, const QString& last) {
    return first + QString::fromUtf8(Core::Settings::NameSeparator) + last;
}

FilterOption Option(QString id, QString name, bool selected = false, bool showType = false) {
    FilterOption option;
    option.Id = std::move(id);
    option.Name = std::move(name);
    option.IsSelected = selected;
    option.ShowType = showType;
    return option;
}

// Codes start at 1 and double as indexes into the names, so entry 0 is passed over: a count of 3
// gives the ids "1" to "3" with names 1 to 3. A name missing from the list comes out empty, since
// value() checks the range.
QList<FilterOption> FixedOptions(const QStringList& names, int count) {
    QList<FilterOption> options;
    for (int code = 1; code <= count; ++code)
        options.append(Option(QString::number(code), names.value(code)));
    return options;
}

// Option ids are text, and this is the way back to numbers: "12" gives 12, while an empty id, "x7"
// or "3000000000", too large for 32 bits, gives no value.
std::optional<qint32> ParsedId(const QString& id) {
    bool ok = false;
    const qint32 value = id.toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

// Ticks the options whose value is among the wanted ones; the others keep their tick.
template <class Value, class Match> void Tick(QList<FilterOption>& options, const QList<Value>& wanted, Match match) {
    for (FilterOption& option : options)
        for (const Value& value : wanted)
            if (match(option, value)) {
                option.IsSelected = true;
                break;
            }
}

bool SameNumber(const FilterOption& option, qint32 value) { return ParsedId(option.Id) == value; }
// Without the check of value, two missing values would compare equal, and an empty wanted entry
// would tick an option whose id is no number.
bool SameOptionalNumber(const FilterOption& option, const std::optional<qint32>& value) {
    return value && ParsedId(option.Id) == value;
}
bool SameText(const FilterOption& option, const QString& value) { return option.Id == value; }

// The units of a facility, without those that have no identifier (they cannot be sent as a filter).
QList<FilterOption> UnitOptions(const QList<Core::Unit>& units) {
    QList<FilterOption> options;
    for (const Core::Unit& unit : units)
        if (unit.Id) options.append(Option(QString::number(*unit.Id), unit.Name));
    return options;
}

QList<FilterOption> PeopleOptions(const QList<Core::AssigneeItem>& users) {
    QList<FilterOption> options;
    for (const Core::AssigneeItem& user : users)
        options.append(Option(user.UserId, FullName(user.FirstName, user.LastName)));
    return options;
}
} // namespace

// The sections are built before the table can ask for rows, and all start folded. The reset signal
// comes from a shared instance; with this object as context, the connection ends when the object
// does.
FilterTableViewSource::FilterTableViewSource(QList<Core::Category> categories, QList<Core::Facility> facilities,
                                             QList<Core::AssigneeItem> users, QList<Core::FilterGroupUser> peopleGroup,
                                             Platform::TableView* tableView, ViewControllers::BaseViewController* owner)
    : Platform::TableViewSource(tableView), Categories_(std::move(categories)), Facilities_(std::move(facilities)),
      Users_(std::move(users)), PeopleGroup_(std::move(peopleGroup)), TableView_(tableView),
      ExpandedSections_(GroupCount, false), Owner_(owner) {
    BuildSections();
    if (tableView) tableView->RegisterCellForReuse(FilterViewCell::Key(), [] { return new FilterViewCell; });
    connect(&Views::FilterEvents::Instance(), &Views::FilterEvents::FilterReset, this,
            [this](QObject*) { ResetSelection(); });
}

void FilterTableViewSource::BuildSections() {
    QList<FilterOption> categories;
    // A category without an id could not be sent as a filter, so it gets no row. Its own
    // IsSelected sets the first tick.
    for (const Core::Category& category : Categories_)
        if (category.Id)
            categories.append(
                Option(QString::number(*category.Id), category.Name, category.IsSelected, category.HasType));
    QList<FilterOption> facilities;
    for (const Core::Facility& facility : Facilities_)
        facilities.append(Option(QString::number(facility.Id), facility.Name));
    UserOptions_ = BuildUserOptions();
    PeopleGroupOptions_ = BuildPeopleGroupOptions();
    // The order has to match the group constants that index Sections_ elsewhere. The numbers run
    // one ahead of the position: units sit at index 4 with number 5, and start empty because they
    // depend on the ticked facility.
    Sections_ = {
        {Text(Settings::StatusGroupTitle), 1, FixedOptions(Core::Lookups::StatusNames(), 4)},
        {Text(Settings::PriorityGroupTitle), 2, FixedOptions(Core::Lookups::PriorityNames(), 3)},
        {Text(Settings::CategoryGroupTitle), 3, categories},
        {Text(Settings::FacilityGroupTitle), 4, facilities},
        {Text(Settings::UnitGroupTitle), 5, {}},
        {Text(Settings::UsersGroupTitle), 6, *UserOptions_},
        {Text(Settings::PeopleGroupTitle), 7, *PeopleGroupOptions_},
    };
    FacilityDependent_ = false;
}

QList<FilterOption> FilterTableViewSource::BuildUserOptions() const { return PeopleOptions(Users_); }

QList<FilterOption> FilterTableViewSource::BuildPeopleGroupOptions() const {
    QList<FilterOption> options;
    for (const Core::FilterGroupUser& person : PeopleGroup_)
        options.append(Option(person.UserId, FullName(person.FirstName, person.LastName)));
    return options;
}

int FilterTableViewSource::NumberOfSections(Platform::TableView* tableView) {
    Q_UNUSED(tableView);
    return int(Sections_.size());
}

int FilterTableViewSource::RowsInSection(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    if (section < 0 || section >= Sections_.size()) return 0;
    // A folded group reports no rows but keeps its options, so its ticks still count in
    // GetSelection.
    return ExpandedSections_.value(section) ? int(Sections_[section].Options.size()) : 0;
}

Platform::TableViewCell* FilterTableViewSource::GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    auto* cell = qobject_cast<FilterViewCell*>(tableView->DequeueReusableCell(FilterViewCell::Key()));
    if (!cell) {
        tableView->RegisterCellForReuse(FilterViewCell::Key(), [] { return new FilterViewCell; });
        cell = qobject_cast<FilterViewCell*>(tableView->DequeueReusableCell(FilterViewCell::Key()));
    }
    if (!cell || indexPath.Section < 0 || indexPath.Section >= Sections_.size()) return cell;
    const auto& options = Sections_[indexPath.Section].Options;
    if (indexPath.Row < 0 || indexPath.Row >= options.size()) return cell;
    const FilterOption& option = options[indexPath.Row];
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    cell->Categoryname()->setText(option.Name);
    cell->SetChecked(option.IsSelected);
    // Set both ways, since a reused cell may come from the other kind of row. The height goes to 0
    // along with the hiding so that no gap stays.
    cell->CategoryTypeLabel()->setHidden(!option.ShowType);
    cell->CategoryTypeLabelHeightConstraint()->SetConstant(option.ShowType ? Settings::FilterTypeCaptionHeight : 0);
    return cell;
}

void FilterTableViewSource::RowSelected(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    if (indexPath.Section < 0 || indexPath.Section >= Sections_.size()) return;
    auto& options = Sections_[indexPath.Section].Options;
    if (indexPath.Row < 0 || indexPath.Row >= options.size()) return;
    FilterOption& option = options[indexPath.Row];
    option.IsSelected = !option.IsSelected;
    // The row shows its new tick without being filled again.
    if (auto* cell = qobject_cast<FilterViewCell*>(tableView ? tableView->CellForRow(indexPath) : nullptr))
        cell->SetChecked(option.IsSelected);
    if (indexPath.Section != FacilityGroup) return;
    // Gathered after the flip, so this tap is included: with 3 ticked, a tap on 8 gives "3" and
    // "8", and a further tap on 3 leaves "8" alone. Unticking the last one gives an empty list,
    // which resets the dependent groups.
    QStringList ticked;
    for (const FilterOption& facility : options)
        if (facility.IsSelected) ticked.append(facility.Id);
    DetachedTask::Start(LoadFacilityOptionsAsync(ticked));
}

QWidget* FilterTableViewSource::GetViewForHeader(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    if (section < 0 || section >= Sections_.size()) return nullptr;
    QPointer<FilterTableViewSource> self(this);
    // The toggle reloads the table, which replaces this header: it runs once the tap is over.
    return new Views::FilterSectionHeaderView(Sections_[section].Title, section, ExpandedSections_.value(section),
                                              [self](int tapped) {
                                                  QMetaObject::invokeMethod(
                                                      self.data(),
                                                      [self, tapped] {
                                                          if (self) self->ToggleSection(tapped);
                                                      },
                                                      Qt::QueuedConnection);
                                              });
}

double FilterTableViewSource::GetHeightForHeader(Platform::TableView* tableView, int section) {
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return Settings::FilterHeaderHeight;
}

void FilterTableViewSource::ToggleSection(int section) {
    if (section < 0 || section >= ExpandedSections_.size()) return;
    if (ExpandedSections_[section]) {
        ExpandedSections_[section] = false;
        Reload();
        return;
    }
    // One group at most is open: with group 2 open, a tap on 5 clears all the flags and then sets
    // 5.
    ExpandedSections_.fill(false);
    ExpandedSections_[section] = true;
    Reload();
    // Scrolling follows the reload, because folding a group higher up moves this header.
    if (TableView_) TableView_->ScrollToSection(section, Platform::TableView::ScrollPosition::Top, true);
}

QCoro::Task<> FilterTableViewSource::LoadFacilityOptionsAsync(QStringList facilityIds) {
    if (facilityIds.isEmpty()) {
        ResetDependentSections();
        co_return;
    }
    // This object and the screen can both go away during a request, so both are checked after each
    // wait before a member is touched. facilityIds is taken by value and lives in the coroutine,
    // so the request lambdas can refer to it.
    QPointer<FilterTableViewSource> self(this);
    QPointer<ViewControllers::BaseViewController> owner(Owner_);
    if (!owner) co_return;
    // The requests carry the owner's cancellation source and load generation: the overlay's Cancel
    // ends them and the flow stops; an answer for a screen that was left is dropped.
    owner->ShowLoader(true);
    const Core::JobvaneService& service = AppDelegate::JobvaneService();
    QList<FilterOption> units;
    // Units are asked for with exactly one facility; with two or more the list stays empty, which
    // clears the unit group below.
    if (facilityIds.size() == 1) {
        auto result = co_await owner->AwaitAsync(
            [&](auto source) { return service.GetUnitsForFacilitiesAsync(facilityIds, source); });
        // No result ends the flow and leaves the sections as they were. An answer that reports
        // failure goes on and counts as an empty list.
        if (!self || !owner || !result) co_return;
        if (result->IsSuccess() && result->Data()) units = UnitOptions(*result->Data());
    }
    auto users = co_await owner->AwaitAsync(
        [&](auto source) { return service.GetUsersForFacilitiesAsync(facilityIds, source); });
    if (!self || !owner || !users) co_return;
    const QList<Core::AssigneeItem> people =
        users->IsSuccess() && users->Data() ? *users->Data() : QList<Core::AssigneeItem>();
    // The organisation-wide groups keep their ticks for when no facility is ticked any more.
    if (!FacilityDependent_) {
        // Saved only when the wide lists are on show: after a load for facility 3, one for 3 and 8
        // finds the flag set and leaves the saved lists alone. Otherwise the users of facility 3
        // would replace the organisation-wide ones.
        UserOptions_ = Sections_[UsersGroup].Options;
        PeopleGroupOptions_ = Sections_[PeopleGroup].Options;
    }
    Sections_[UnitGroup].Options = units;
    // Both groups get the same people as separate options, so a tick in one doesn't show in the
    // other. The new options start unticked, and earlier ticks on facility users are gone.
    Sections_[UsersGroup].Options = PeopleOptions(people);
    Sections_[PeopleGroup].Options = PeopleOptions(people);
    FacilityDependent_ = true;
    Reload();
    owner->ShowLoader(false);
}

void FilterTableViewSource::ResetDependentSections() {
    Sections_[UnitGroup].Options.clear();
    // BuildSections fills both lists; should one be absent, it is built again so that the copies
    // below have a value to read.
    if (!UserOptions_) UserOptions_ = BuildUserOptions();
    if (!PeopleGroupOptions_) PeopleGroupOptions_ = BuildPeopleGroupOptions();
    // When the flag is not set, the sections already hold the wide options with the latest ticks,
    // and copying the saved lists over them would bring back older ones.
    if (FacilityDependent_) {
        Sections_[UsersGroup].Options = *UserOptions_;
        Sections_[PeopleGroup].Options = *PeopleGroupOptions_;
        FacilityDependent_ = false;
    }
    Reload();
}

// The order matters: the facility load replaces the unit and people options, so ticks set in those
// groups before it would be lost. The selection is taken by value because it is read again after
// the wait.
QCoro::Task<> FilterTableViewSource::RestoreSelectionAsync(Core::FilterSelection current) {
    QPointer<FilterTableViewSource> self(this);
    ExpandedSections_ = QList<bool>(GroupCount, false);
    Tick(Sections_[StatusGroup].Options, current.Statuses, SameNumber);
    Tick(Sections_[PriorityGroup].Options, current.Priorities, SameNumber);
    Tick(Sections_[CategoryGroup].Options, current.CategoryIds, SameOptionalNumber);
    Tick(Sections_[FacilityGroup].Options, current.FacilityIds, SameOptionalNumber);
    QStringList facilityIds;
    for (const auto& id : current.FacilityIds)
        if (id) facilityIds.append(QString::number(*id));
    if (!facilityIds.isEmpty()) {
        co_await LoadFacilityOptionsAsync(facilityIds);
        if (!self) co_return;
        Tick(Sections_[UnitGroup].Options, current.UnitIds, SameOptionalNumber);
    } else {
        Sections_[UnitGroup].Options.clear();
    }
    Tick(Sections_[UsersGroup].Options, current.UserIds, SameText);
    Tick(Sections_[PeopleGroup].Options, current.GroupUserIds, SameText);
    Reload();
}

// The wide lists return with the ticks they were saved with, and the loops then clear the sections
// and the saved lists alike. ResetDependentSections reloads before that clearing, so the table is
// reloaded once more at the end.
void FilterTableViewSource::ResetSelection() {
    ResetDependentSections();
    for (FilterSection& section : Sections_)
        for (FilterOption& option : section.Options)
            option.IsSelected = false;
    if (UserOptions_)
        for (FilterOption& option : *UserOptions_)
            option.IsSelected = false;
    if (PeopleGroupOptions_)
        for (FilterOption& option : *PeopleGroupOptions_)
            option.IsSelected = false;
    Reload();
}

// Reads what the sections hold now, folded or not. While a facility's people are on show, ticks
// kept in the saved wide lists are left out.
Core::FilterSelection FilterTableViewSource::GetSelection() const {
    Core::FilterSelection selection;
    for (const FilterOption& option : Sections_[StatusGroup].Options)
        if (option.IsSelected)
            if (auto id = ParsedId(option.Id)) selection.Statuses.append(*id);
    for (const FilterOption& option : Sections_[PriorityGroup].Options)
        if (option.IsSelected)
            if (auto id = ParsedId(option.Id)) selection.Priorities.append(*id);
    // Ids that are no number are skipped, so the entries have a value although their type is
    // optional.
    const auto numbers = [](const QList<FilterOption>& options) {
        QList<std::optional<qint32>> ids;
        for (const FilterOption& option : options)
            if (option.IsSelected)
                if (auto id = ParsedId(option.Id)) ids.append(id);
        return ids;
    };
    const auto texts = [](const QList<FilterOption>& options) {
        QList<QString> ids;
        for (const FilterOption& option : options)
            if (option.IsSelected) ids.append(option.Id);
        return ids;
    };
    selection.CategoryIds = numbers(Sections_[CategoryGroup].Options);
    selection.FacilityIds = numbers(Sections_[FacilityGroup].Options);
    selection.UnitIds = numbers(Sections_[UnitGroup].Options);
    selection.UserIds = texts(Sections_[UsersGroup].Options);
    selection.GroupUserIds = texts(Sections_[PeopleGroup].Options);
    return selection;
}

void FilterTableViewSource::Reload() {
    if (TableView_) TableView_->ReloadData();
}

} // namespace Jobvane::iOS::TableSource

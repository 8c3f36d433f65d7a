/*
 * Fills table rows from a shared list of sub-task records and passes taps on them to the owning
 * screen. GetCell obtains a cell, draws the record's state, lets FillDescription choose the text,
 * then connects the cell's signals to the screen if the work order is open. Whether a long
 * description is unfolded is kept in the record, not in the cell: a tap on the link flips
 * IsExpanded in the shared list and reloads the row, which brings control back to GetCell. Because
 * cells are reused, whatever one fill sets the next has to set again or clear.
 */
#include "ios/TableSource/SubTaskTableSource.h"

#include "ios/TableSource/SubTaskTableViewCell.h"
#include "ios/ViewControllers/JobvaneDetailViewController.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "ios/app/AppImages.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QLabel>
#include <QPushButton>

namespace Jobvane::iOS::TableSource {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

} // namespace

// Both row backgrounds go into the choice, so one link colour serves a row in either state.
QColor SubTaskTableSource::LinkColor() {
    return UiHelper::ReadableTextColor(
        UiHelper::LinkBlueColor(), {QColor(Settings::SubtaskOpenBackground), QColor(Settings::SubtaskDoneBackground)});
}

SubTaskTableSource::SubTaskTableSource(std::shared_ptr<QList<Core::SubTask>> items,
                                       ViewControllers::JobvaneDetailViewController* owner, QObject* parent)
    : Platform::TableViewSource(parent), Items_(std::move(items)), Owner_(owner) {}

int SubTaskTableSource::RowsInSection(Platform::TableView*, int) { return Items_ ? int(Items_->size()) : 0; }

// The suffix counts towards the limit, so the result is exactly SubtaskCutLength long: with a
// limit of 60 and a suffix of 12, the first 48 characters stay. The suffix must be shorter than
// the limit, since QString::left returns the whole string for a negative count.
QString SubTaskTableSource::CutText(const QString& description) {
    const QString suffix = Text(Settings::SubtaskReadMoreSuffix);
    return description.left(Settings::SubtaskCutLength - suffix.size()) + suffix;
}

QString SubTaskTableSource::OpenText(const QString& description) {
    return description + Text(Settings::SubtaskReadLessSuffix);
}

bool SubTaskTableSource::DidTapTextInRange(QPoint point, QLabel* label, int start, int length) {
    return Views::JobvaneDetailHeaderView::IsTapInRange(point, label, start, length);
}

Platform::TableViewCell* SubTaskTableSource::GetCell(Platform::TableView* tableView, Platform::IndexPath indexPath) {
    // The dequeue gives null while the table has no cell to offer under this key; Create then
    // registers the cell and dequeues again.
    auto* cell = qobject_cast<SubTaskTableViewCell*>(tableView->DequeueReusableCell(SubTaskTableViewCell::Key()));
    if (!cell) cell = SubTaskTableViewCell::Create(tableView);
    cell->SetSelectionStyle(Platform::TableViewCell::SelectionStyle::None);
    const Core::SubTask& item = Items_->at(indexPath.Row);
    cell->UnitNameLabel()->setText(item.UnitName);

    // State 2 is the ticked-off state; any other value is drawn as open.
    const bool done = item.State == 2;
    QPalette colours = cell->SubtaskView()->palette();
    colours.setColor(QPalette::Window, QColor(QString::fromUtf8(done ? Settings::SubtaskDoneBackground
                                                                     : Settings::SubtaskOpenBackground)));
    cell->SubtaskView()->setPalette(colours);
    cell->SubtaskChangeStateCheckboxButton()->setIcon(AppImages::Named(
        Text(done ? Settings::CheckedImageName : Settings::UncheckedImageName), Settings::CheckBoxSize));
    // Set in both directions, since a cell that last showed a done sub-task comes back with its
    // buttons hidden.
    for (QPushButton* button : {cell->EditSubTaskButton(), cell->DeleteSubTaskButton()}) {
        button->setVisible(!done);
        button->setEnabled(!done);
    }

    // Runs before the closed check below, so the read-more link also works on a closed work order.
    FillDescription(cell, tableView, indexPath.Row);
    cell->SetSubTaskId(item.Id);

    // A reused cell never carries two subscriptions; a closed work order's rows take no taps.
    disconnect(cell, nullptr, this, nullptr);
    // A screen that is gone or has no detail yet counts as closed, as does status 4. The old
    // connections are already cut here, so a reused cell then reports to nobody.
    const bool closed = !Owner_ || !Owner_->Detail() || Owner_->Detail()->Status == 4;
    if (!closed) {
        // The handlers hold a guarded pointer because a cell can outlive the screen; a tap after
        // that does nothing.
        QPointer<ViewControllers::JobvaneDetailViewController> owner = Owner_;
        connect(cell, &SubTaskTableViewCell::StateToggled, this, [owner](QObject*, int id) {
            if (owner) owner->ToggleSubtaskState(id);
        });
        connect(cell, &SubTaskTableViewCell::EditTapped, this, [owner](QObject*, int id) {
            if (owner) owner->ShowSubtaskPopUp(id);
        });
        connect(cell, &SubTaskTableViewCell::DeleteTapped, this, [owner](QObject*, int id) {
            if (owner) owner->DeleteSubtask(id);
        });
    }
    return cell;
}

void SubTaskTableSource::FillDescription(SubTaskTableViewCell* cell, Platform::TableView* tableView, int row) {
    const Core::SubTask& item = Items_->at(row);
    QLabel* label = cell->SubTaskDescriptionLabel();
    // A sub-task without a description shows an empty row text.
    const QString description = item.Description.isNull() ? QString("") : item.Description;
    // A text of exactly the limit is shown whole: 60 characters stay plain, 61 are cut.
    if (description.size() <= Settings::SubtaskCutLength) {
        label->setTextFormat(Qt::PlainText);
        label->setText(description);
        label->setCursor(Qt::ArrowCursor);
        // Clears the action of the record the cell showed before; otherwise a click here would
        // unfold that other row.
        cell->SetReadMoreAction({});
        return;
    }
    const QString shown = item.IsExpanded ? OpenText(description) : CutText(description);
    label->setTextFormat(Qt::RichText);
    label->setText(Views::JobvaneDetailHeaderView::LinkTailHtml(shown, LinkColor()));
    label->setCursor(Qt::PointingHandCursor);
    // The link is the last MarkerLength characters of the shown text, cut or whole, so one
    // calculation fits both.
    const int linkStart = int(shown.size()) - Settings::MarkerLength;
    const std::shared_ptr<QList<Core::SubTask>> items = Items_;
    const int id = item.Id;
    QPointer<SubTaskTableViewCell> weakCell(cell);
    QPointer<Platform::TableView> table(tableView);
    // The action holds the list itself, which keeps it alive if SetItems puts another in its
    // place. Cell and table are guarded pointers, since either may be gone by the time of the
    // click.
    cell->SetReadMoreAction([items, row, id, weakCell, table, linkStart](QPoint point) {
        // The list may have changed since the row was filled. If the row now lies past the end or
        // holds another id, the click is ignored rather than unfolding the wrong sub-task.
        if (!weakCell || !table || row >= items->size() || (*items)[row].Id != id) return;
        QLabel* shownLabel = weakCell->SubTaskDescriptionLabel();
        if (!DidTapTextInRange(point, shownLabel, linkStart, Settings::MarkerLength)) return;
        Core::SubTask& record = (*items)[row];
        table->BeginUpdates();
        // Flipped before the reload, because the refill reads this flag to choose between the cut
        // and the whole text.
        record.IsExpanded = !record.IsExpanded;
        table->ReloadRows({Platform::IndexPath{0, row}});
        table->EndUpdates();
    });
}

} // namespace Jobvane::iOS::TableSource

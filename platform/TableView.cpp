/*
 * Shows a scrolling list of sections and rows taken from a source, with cells placed only for the
 * rows in view. A reload asks the source for counts, headers and heights, and positions are summed
 * from those. An update pass then recycles cells that left the viewport, fetches cells for rows
 * that came in, measures self-sized ones and repeats while heights shift. Scrolling, resizing and
 * a new header or footer end in that same pass. Heights and positions are doubles in content
 * coordinates, rounded when widgets are placed. Positions must be recomputed after heights change
 * and before rows are looked up.
 */
#include "platform/TableView.h"

#include "platform/KeyboardNavigation.h"
#include "platform/PlatformSettings.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Jobvane::Platform {

namespace {

int Round(double value) { return int(std::lround(value)); }

// Goes down through nested layouts. An item that holds a widget has no layout of its own here, so
// layouts inside child widgets are left to the overload for widgets.
void ForgetCachedSizes(QLayoutItem* item) {
    item->invalidate();
    if (QLayout* layout = item->layout())
        for (int i = 0; QLayoutItem* child = layout->itemAt(i); ++i)
            ForgetCachedSizes(child);
}

// Every layout inside the widget forgets the sizes it keeps. A layout, and the item that holds a
// widget in it, answer a height for a width from a cache until they are invalidated themselves,
// and filling a widget invalidates only what lies right around the changed control: a reused cell
// would be measured as it stood for its last row.
void ForgetCachedSizes(QWidget* widget) {
    // The search is recursive, so controls nested at any depth are covered.
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    for (QWidget* child : children)
        child->updateGeometry(); // the only way to empty the cache of the child's layout item
    if (QLayout* layout = widget->layout()) ForgetCachedSizes(layout);
    for (QWidget* child : children)
        if (QLayout* layout = child->layout()) ForgetCachedSizes(layout);
}

// The height a widget asks for at the given width as it stands now: its height for that width
// where it has one, else its size hint, within its minimum and maximum height. -1 when it states
// nothing.
int MeasureHeight(QWidget* widget, int width) {
    // Polishing applies the style, which can change fonts and margins, so it has to come before
    // sizes are asked for.
    widget->ensurePolished();
    ForgetCachedSizes(widget);
    int height = widget->hasHeightForWidth() ? widget->heightForWidth(width) : -1;
    if (height < 0) height = widget->sizeHint().height();
    if (height < 0) return -1;
    // std::clamp needs its lower bound not to exceed the upper one; the inner max keeps that true
    // even if the maximum lies below the minimum.
    return std::clamp(height, widget->minimumHeight(), std::max(widget->minimumHeight(), widget->maximumHeight()));
}

} // namespace

// ---- Cells ------------------------------------------------------------------------------------

TableViewCell::TableViewCell(QWidget* parent) : QWidget(parent) {}

void TableViewCell::SetSelectionStyle(SelectionStyle style) {
    SelectionStyle_ = style;
    update();
}

void TableViewCell::SetSelected(bool selected) {
    if (Selected_ == selected) return;
    Selected_ = selected;
    update();
}

void TableViewCell::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    // Painted on the cell itself, so the controls inside it are drawn over the highlight.
    if (Selected_ && SelectionStyle_ == SelectionStyle::Default)
        painter.fillRect(rect(), QColor(Settings::TableSelectedRowColor));
    if (ShowsSeparator_ && height() > 0) {
        painter.setPen(QColor(Settings::TableSeparatorColor));
        // Drawn on the last pixel row inside the cell: at a height of 44 that is y 43.
        painter.drawLine(Settings::TableSeparatorInset, height() - 1, width(), height() - 1);
    }
}

// ---- Source defaults ------------------------------------------------------------------------

int TableViewSource::NumberOfSections(TableView*) { return 1; }
double TableViewSource::GetHeightForRow(TableView*, IndexPath) { return TableView::AutomaticDimension; }
void TableViewSource::RowSelected(TableView*, IndexPath) {}
void TableViewSource::WillDisplay(TableView*, TableViewCell*, IndexPath) {}
QWidget* TableViewSource::GetViewForHeader(TableView*, int) { return nullptr; }
double TableViewSource::GetHeightForHeader(TableView*, int) { return TableView::AutomaticDimension; }

// ---- The table ------------------------------------------------------------------------------

struct TableView::Private {
    // Heights, Automatic, Measured and Tops run in parallel with one entry per row. Tops is filled
    // by Relayout and is out of date from any change of a height until the next one.
    struct Section {
        QPointer<QWidget> Header;
        double HeaderHeight = 0;
        double Top = 0;    // where the section's header starts
        double Bottom = 0; // below its last row
        std::vector<double> Heights;
        // The row sizes itself by its cell; Measured once its cell was measured at MeasuredWidth.
        std::vector<char> Automatic;
        std::vector<char> Measured;
        std::vector<double> Tops;
    };

    TableView* Table = nullptr;
    QWidget* Content = nullptr;
    QHash<QString, CellFactory> Factories;
    // Hidden cells waiting to be used again, by reuse key. They stay children of the content
    // widget.
    QHash<QString, QList<TableViewCell*>> Pools;
    std::map<IndexPath, TableViewCell*> Visible;
    // Cells adopted so far less the keyless ones let go; cells waiting in a pool still count.
    int CellsMade = 0;
    std::vector<Section> Sections;
    double HeaderHeight = 0;
    double FooterTop = 0;
    double FooterHeight = 0;
    double ContentHeight = 0;
    // The viewport width that the measured heights belong to; another width makes them void.
    int MeasuredWidth = -1;
    int UpdateDepth = 0;
    // Set while UpdateVisibleRows works. A call that arrives meanwhile only sets UpdateAgain,
    // which asks the running one for another round.
    bool Updating = false;
    bool UpdateAgain = false;
    // The cell under a left press that has not been released. Scrolling and reloading clear it, so
    // a press followed by either is no tap.
    QPointer<TableViewCell> PressedCell;

    // RowTop and RowHeight index without a check, so a path from a caller has to pass here first.
    bool IsValid(IndexPath path) const {
        return path.Section >= 0 && path.Section < int(Sections.size()) && path.Row >= 0 &&
               path.Row < int(Sections[size_t(path.Section)].Heights.size());
    }
    double RowTop(IndexPath path) const { return Sections[size_t(path.Section)].Tops[size_t(path.Row)]; }
    double RowHeight(IndexPath path) const { return Sections[size_t(path.Section)].Heights[size_t(path.Row)]; }

    // Positions of every section and row from the heights known now.
    void Relayout() {
        // With a table header of 50, a section header of 20 and rows of 40 and 60, the rows start
        // at 70 and 110 and the section ends at 170. A footer of 30 then starts at 170 and the
        // content is 200 high.
        double y = HeaderHeight;
        for (auto& section : Sections) {
            section.Top = y;
            y += section.HeaderHeight;
            section.Tops.resize(section.Heights.size());
            for (size_t row = 0; row < section.Heights.size(); ++row) {
                section.Tops[row] = y;
                y += section.Heights[row];
            }
            section.Bottom = y;
        }
        FooterTop = y;
        ContentHeight = y + FooterHeight;
    }

    // The rows that overlap the band [top, bottom) of the content, in order.
    std::vector<IndexPath> RowsIn(double top, double bottom) const {
        std::vector<IndexPath> rows;
        for (int s = 0; s < int(Sections.size()); ++s) {
            const auto& section = Sections[size_t(s)];
            // A section that ends exactly at the top edge is still looked at, because a row
            // without height may lie there.
            if (section.Bottom < top || section.Top >= bottom) continue;
            // Finds the first row that starts below the top edge; the row before it may reach into
            // the band. With tops 0, 40 and 80 and a band from 50 to 100, the search gives row 2,
            // so the walk starts at row 1.
            auto first = std::upper_bound(section.Tops.begin(), section.Tops.end(), top);
            size_t row = first == section.Tops.begin() ? 0 : size_t(first - section.Tops.begin()) - 1;
            for (; row < section.Tops.size() && section.Tops[row] < bottom; ++row) {
                const double rowTop = section.Tops[row];
                const double rowBottom = rowTop + section.Heights[row];
                // A row without height fails the overlap test at the top edge, so there its
                // position alone decides.
                if (rowBottom > top || (rowBottom == rowTop && rowTop >= top)) rows.push_back({s, int(row)});
            }
        }
        return rows;
    }

    void Recycle(TableViewCell* cell) {
        // A cell that holds the keyboard focus (the check box just clicked) hands it to the table
        // before it goes: hidden with it, it would pass the focus on to the next control in line,
        // and the table would scroll that control into view, away from the rows being reloaded.
        if (cell->hasFocus() || cell->isAncestorOf(QApplication::focusWidget())) Table->setFocus(Qt::OtherFocusReason);
        cell->hide();
        cell->SetSelected(false);
        if (cell->ReuseIdentifier().isEmpty()) {
            // A cell the source made without a key cannot be handed out again.
            --CellsMade;
            // Deletion waits for the event loop, because this can run inside an event of the very
            // cell, as when a tap on it makes the source reload.
            cell->deleteLater();
            return;
        }
        // The cell keeps its parent and event filter, so it needs no second adoption when it is
        // handed out again.
        Pools[cell->ReuseIdentifier()].append(cell);
    }

    void RecycleAllVisible() {
        for (auto& [path, cell] : Visible)
            Recycle(cell);
        Visible.clear();
    }
};

TableView::TableView(QWidget* parent) : ScrollView(parent), D_(std::make_unique<Private>()) {
    D_->Table = this;
    // Rows are placed by hand in a content widget as wide as the viewport and as high as every row;
    // the scroll bar is the phone's scroll indicator, so it takes no width away from the rows.
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    D_->Content = new QWidget;
    D_->Content->setAutoFillBackground(true);
    QPalette palette = D_->Content->palette();
    palette.setColor(QPalette::Window, QColor(Settings::TableBackgroundColor));
    D_->Content->setPalette(palette);
    setWidget(D_->Content);
    setFocusPolicy(Qt::NoFocus); // until it has rows
    setProperty(KeyboardNavigation::DrawsOwnFocusProperty, true);
    verticalScrollBar()->setSingleStep(Settings::TableScrollStep);
    // Narrowing the range in PlaceViews can move the value and lead here in the middle of an
    // update; the call below then only asks for another round.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        D_->PressedCell = nullptr;
        UpdateVisibleRows();
        emit Scrolled();
    });
}

TableView::~TableView() = default;

void TableView::SetSource(TableViewSource* source) {
    Source_ = source;
    ReloadData();
}

// A second registration under the same key replaces the factory; cells already in the pool are
// still handed out.
void TableView::RegisterCellForReuse(const QString& key, CellFactory factory) {
    D_->Factories.insert(key, std::move(factory));
}

bool TableView::IsRegistered(const QString& key) const { return D_->Factories.contains(key); }

TableViewCell* TableView::DequeueReusableCell(const QString& key) {
    auto pool = D_->Pools.find(key);
    if (pool != D_->Pools.end() && !pool->isEmpty()) {
        // The cell recycled last is handed out first.
        TableViewCell* cell = pool->takeLast();
        cell->SetSelected(false);
        // Called only for cells that come from a pool, not for ones fresh from the factory.
        cell->PrepareForReuse();
        return cell;
    }
    auto factory = D_->Factories.constFind(key);
    // An unknown key and an empty factory both give null, for which the update puts in an empty
    // row unless the source makes a cell of its own.
    if (factory == D_->Factories.constEnd() || !*factory) return nullptr;
    TableViewCell* cell = (*factory)();
    if (!cell) return nullptr;
    // Without the key, Recycle would delete the cell instead of pooling it.
    cell->SetReuseIdentifier(key);
    AdoptCell(cell);
    return cell;
}

// Makes a cell part of the table: hidden until PlaceViews gives it a place, and watched for taps.
// It must run once per cell, or the count goes wrong.
void TableView::AdoptCell(TableViewCell* cell) {
    cell->hide();
    cell->setParent(D_->Content);
    cell->installEventFilter(this);
    cell->ShowsSeparator_ = SeparatorStyle_ == SeparatorStyle::SingleLine;
    ++D_->CellsMade;
}

int TableView::ViewportWidth() const { return std::max(0, viewport()->width()); }

double TableView::MeasureRow(TableViewCell* cell) const {
    const int height = MeasureHeight(cell, ViewportWidth());
    return height < 0 ? EstimatedRowHeight_ : double(height);
}

// A negative height from the source means the cell decides. The estimate then stands in until the
// row has been measured, and the flag tells the caller so.
double TableView::SourceRowHeight(IndexPath path, bool* automatic) {
    const double height = Source_ ? Source_->GetHeightForRow(this, path) : AutomaticDimension;
    *automatic = height < 0;
    return height < 0 ? EstimatedRowHeight_ : height;
}

// The source's own height wins, including 0, which hides the header in PlaceViews. Otherwise the
// header view is measured, and a section without one takes no room.
double TableView::SectionHeaderHeight(int section, QWidget* view) {
    const double height = Source_ ? Source_->GetHeightForHeader(this, section) : AutomaticDimension;
    if (height >= 0) return height;
    if (!view) return 0;
    return std::max(0, MeasureHeight(view, ViewportWidth()));
}

void TableView::ReloadData() {
    D_->PressedCell = nullptr;
    Selected_.reset();
    // Comes while the old sections still stand: recycling may hand the focus to the table, whose
    // focus handler looks up rows in them.
    D_->RecycleAllVisible();
    std::vector<QPointer<QWidget>> oldHeaders;
    for (auto& section : D_->Sections)
        if (section.Header) oldHeaders.push_back(section.Header);
    // A self-sized row of a list that kept its shape starts at the height it had, not the estimate,
    // until it is measured again: the rows above the view keep their room, so the rows in view stay
    // where they were instead of the page jumping.
    std::vector<std::vector<double>> oldHeights;
    for (const auto& section : D_->Sections) {
        // -1 marks a row with no measured height to carry over.
        std::vector<double> heights(section.Heights.size(), -1);
        for (size_t r = 0; r < section.Heights.size(); ++r)
            if (section.Automatic[r] && section.Measured[r]) heights[r] = section.Heights[r];
        oldHeights.push_back(std::move(heights));
    }
    D_->Sections.clear();

    const int sections = Source_ ? std::max(0, Source_->NumberOfSections(this)) : 0;
    D_->Sections.resize(size_t(sections));
    for (int s = 0; s < sections; ++s) {
        auto& section = D_->Sections[size_t(s)];
        QWidget* header = Source_ ? Source_->GetViewForHeader(this, s) : nullptr;
        if (header) {
            header->setParent(D_->Content);
            section.Header = header;
        }
        section.HeaderHeight = SectionHeaderHeight(s, header);
        const int rows = Source_ ? std::max(0, Source_->RowsInSection(this, s)) : 0;
        section.Heights.resize(size_t(rows));
        section.Automatic.assign(size_t(rows), 0);
        section.Measured.assign(size_t(rows), 0);
        // Compared section by section: one that had 5 rows and has 5 again carries its heights
        // over, one that now has 6 starts from the estimates.
        const bool sameShape = size_t(s) < oldHeights.size() && oldHeights[size_t(s)].size() == size_t(rows);
        for (int r = 0; r < rows; ++r) {
            bool automatic = false;
            section.Heights[size_t(r)] = SourceRowHeight({s, r}, &automatic);
            section.Automatic[size_t(r)] = automatic;
            // Measured stays 0, so the carried height only holds the room and the row is measured
            // again once it shows.
            if (automatic && sameShape && oldHeights[size_t(s)][size_t(r)] >= 0)
                section.Heights[size_t(r)] = oldHeights[size_t(s)][size_t(r)];
        }
    }
    // The source may return the same header widget as before, so old headers go only after the new
    // ones are known. One already deleted elsewhere has turned null and is passed over.
    for (auto& old : oldHeaders) {
        const bool kept = std::any_of(D_->Sections.begin(), D_->Sections.end(),
                                      [&](const auto& section) { return section.Header == old; });
        if (old && !kept) {
            old->hide();
            old->deleteLater();
        }
    }
    D_->MeasuredWidth = ViewportWidth();
    D_->Relayout();
    // A table without rows is no stop for Tab: there is nothing in it to choose.
    const bool hasRows = FirstRow().has_value();
    // The focus is passed on while the table can still hold it, before the policy below shuts it
    // out.
    if (!hasRows && hasFocus()) focusNextChild();
    setFocusPolicy(hasRows ? Qt::TabFocus : Qt::NoFocus);
    UpdateVisibleRows();
}

// Pairs may nest; only the outermost EndUpdates recomputes heights.
void TableView::BeginUpdates() { ++D_->UpdateDepth; }

void TableView::EndUpdates() {
    // A call without a matching BeginUpdates leaves the depth at 0 and simply refreshes the
    // heights.
    if (D_->UpdateDepth > 0) --D_->UpdateDepth;
    if (D_->UpdateDepth > 0) return;
    // Only heights may change between the two calls; a change of the row counts is a reload.
    const int sections = Source_ ? std::max(0, Source_->NumberOfSections(this)) : 0;
    bool sameShape = sections == int(D_->Sections.size());
    for (int s = 0; sameShape && s < sections; ++s)
        sameShape = Source_->RowsInSection(this, s) == int(D_->Sections[size_t(s)].Heights.size());
    if (!sameShape) {
        ReloadData();
        return;
    }
    for (int s = 0; s < sections; ++s) {
        auto& section = D_->Sections[size_t(s)];
        section.HeaderHeight = SectionHeaderHeight(s, section.Header);
        for (int r = 0; r < int(section.Heights.size()); ++r) {
            bool automatic = false;
            const double height = SourceRowHeight({s, r}, &automatic);
            const bool wasAutomatic = section.Automatic[size_t(r)];
            section.Automatic[size_t(r)] = automatic;
            // A fixed height replaces whatever was measured, in view or not.
            if (!automatic) {
                section.Heights[size_t(r)] = height;
                continue;
            }
            // A row in view is measured again as its cell stands now; one out of view keeps the
            // height it has (measured last, or kept over a reload) until it shows.
            auto visible = D_->Visible.find({s, r});
            if (visible != D_->Visible.end()) {
                section.Heights[size_t(r)] = MeasureRow(visible->second);
                section.Measured[size_t(r)] = 1;
            } else if (!wasAutomatic) {
                // A row that has just become self-sized out of view starts from the estimate,
                // which is what SourceRowHeight returned for it.
                section.Heights[size_t(r)] = height;
                section.Measured[size_t(r)] = 0;
            }
        }
    }
    D_->Relayout();
    UpdateVisibleRows();
}

void TableView::ReloadRows(const QList<IndexPath>& indexPaths) {
    for (const auto& path : indexPaths) {
        if (!D_->IsValid(path)) continue;
        auto& section = D_->Sections[size_t(path.Section)];
        bool automatic = false;
        section.Heights[size_t(path.Row)] = SourceRowHeight(path, &automatic);
        section.Automatic[size_t(path.Row)] = automatic;
        // Unlike a full reload, this keeps no earlier height: a self-sized row goes back to the
        // estimate until it is measured.
        section.Measured[size_t(path.Row)] = 0;
        auto visible = D_->Visible.find(path);
        if (visible != D_->Visible.end()) {
            // Giving up the cell makes the next update ask the source for it again. A row out of
            // view has no cell, so only its height is refreshed.
            D_->Recycle(visible->second);
            D_->Visible.erase(visible);
        }
    }
    D_->Relayout();
    UpdateVisibleRows();
}

void TableView::SetTableHeaderView(QWidget* view) { ReplaceEdgeView(HeaderView_, view); }

void TableView::SetTableFooterView(QWidget* view) { ReplaceEdgeView(FooterView_, view); }

// Serves both the table header and the footer. The view that was in the slot is deleted, null just
// empties the slot, and setting the same view again does nothing.
void TableView::ReplaceEdgeView(QPointer<QWidget>& slot, QWidget* view) {
    if (slot == view) return;
    if (slot) {
        slot->removeEventFilter(this);
        slot->hide();
        slot->deleteLater();
    }
    slot = view;
    if (view) {
        // A view nobody gave a height to takes the height it asks for; from then on its frame counts.
        if (!view->testAttribute(Qt::WA_Resized) && view->minimumHeight() != view->maximumHeight())
            view->resize(ViewportWidth(), std::max(0, MeasureHeight(view, ViewportWidth())));
        view->setParent(D_->Content);
        // The filter notices when the view's height changes later and lays out the table again.
        view->installEventFilter(this);
        view->show();
    }
    LayoutEdgeViews();
}

void TableView::LayoutEdgeViews() {
    D_->HeaderHeight = HeaderView_ ? HeaderView_->height() : 0;
    D_->FooterHeight = FooterView_ ? FooterView_->height() : 0;
    D_->Relayout();
    UpdateVisibleRows();
}

void TableView::SetSeparatorStyle(SeparatorStyle style) {
    SeparatorStyle_ = style;
    const bool shows = style == SeparatorStyle::SingleLine;
    // Takes in pooled cells too, as they are also direct children, so they come back with the
    // right style. Cells of a table nested inside a row are not touched.
    for (auto* cell : D_->Content->findChildren<TableViewCell*>(Qt::FindDirectChildrenOnly)) {
        cell->ShowsSeparator_ = shows;
        cell->update();
    }
}

void TableView::SetScrollEnabled(bool enabled) { ScrollEnabled_ = enabled; }

int TableView::NumberOfSections() const { return int(D_->Sections.size()); }

int TableView::NumberOfRowsInSection(int section) const {
    if (section < 0 || section >= int(D_->Sections.size())) return 0;
    return int(D_->Sections[size_t(section)].Heights.size());
}

// Null for a valid row that is out of view as well as for an invalid path.
TableViewCell* TableView::CellForRow(IndexPath indexPath) const {
    auto found = D_->Visible.find(indexPath);
    return found == D_->Visible.end() ? nullptr : found->second;
}

std::optional<IndexPath> TableView::IndexPathForCell(const TableViewCell* cell) const {
    for (const auto& [path, visible] : D_->Visible)
        if (visible == cell) return path;
    return std::nullopt;
}

std::optional<IndexPath> TableView::IndexPathForRowAt(QPoint viewportPoint) const {
    // From viewport to content coordinates: at an offset of 100, the point at y 20 is content y
    // 120.
    const double y = viewportPoint.y() + ContentOffset().y();
    for (const auto& path : D_->RowsIn(y, y + 1))
        if (D_->RowHeight(path) > 0) return path;
    return std::nullopt;
}

QList<IndexPath> TableView::IndexPathsForVisibleRows() const {
    QList<IndexPath> paths;
    for (const auto& [path, cell] : D_->Visible)
        paths.append(path);
    return paths;
}

QList<TableViewCell*> TableView::VisibleCells() const {
    QList<TableViewCell*> cells;
    for (const auto& [path, cell] : D_->Visible)
        cells.append(cell);
    return cells;
}

QRect TableView::RectForRow(IndexPath indexPath) const {
    if (!D_->IsValid(indexPath)) return {};
    const double top = D_->RowTop(indexPath);
    // Both edges are rounded instead of the height, so neighbours meet without a gap. A row from
    // 10.4 with height 20.3 ends at 30.7 and becomes 10 to 31, and the next one starts at 31.
    return QRect(0, Round(top), ViewportWidth(), Round(top + D_->RowHeight(indexPath)) - Round(top));
}

QRect TableView::RectForSection(int section) const {
    if (section < 0 || section >= int(D_->Sections.size())) return {};
    const auto& s = D_->Sections[size_t(section)];
    return QRect(0, Round(s.Top), ViewportWidth(), Round(s.Bottom) - Round(s.Top));
}

int TableView::ContentHeight() const { return Round(D_->ContentHeight); }

// Marks the row without telling the source; only RowTapped does that. One row at most is selected.
void TableView::SelectRow(IndexPath indexPath, bool animated, ScrollPosition position) {
    if (!D_->IsValid(indexPath)) return;
    if (position != ScrollPosition::None) ScrollToRow(indexPath, position, animated);
    if (Selected_ && *Selected_ != indexPath)
        if (auto* old = CellForRow(*Selected_)) old->SetSelected(false);
    // Kept apart from the cells: a row selected out of view is highlighted when UpdateVisibleRows
    // brings its cell in.
    Selected_ = indexPath;
    if (auto* cell = CellForRow(indexPath)) cell->SetSelected(true);
}

void TableView::DeselectRow(IndexPath indexPath, bool) {
    if (auto* cell = CellForRow(indexPath)) cell->SetSelected(false);
    // Deselecting some other row leaves the current selection alone.
    if (Selected_ == indexPath) Selected_.reset();
}

// For a row 50 high at 1000 in a viewport of 400, Top gives 1000, Middle 825 and Bottom 650. None
// moves as little as it can: from 700 the row is in view and 700 stays, from 500 it lies below the
// edge and 650 is returned.
double TableView::OffsetToShow(double top, double height, ScrollPosition position) const {
    const double viewportHeight = viewport()->height();
    const double current = ContentOffset().y();
    switch (position) {
    case ScrollPosition::Top:
        return top;
    case ScrollPosition::Middle:
        return top - (viewportHeight - height) / 2;
    case ScrollPosition::Bottom:
        return top + height - viewportHeight;
    case ScrollPosition::None:
        break;
    }
    if (top < current) return top;
    if (top + height > current + viewportHeight) return top + height - viewportHeight;
    return current;
}

void TableView::ScrollToRow(IndexPath indexPath, ScrollPosition position, bool) {
    if (!D_->IsValid(indexPath)) return;
    // Rows measured on the way in can move the target; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        const double target = OffsetToShow(D_->RowTop(indexPath), D_->RowHeight(indexPath), position);
        const int before = verticalScrollBar()->value();
        // Only the lower end is cut off here; the scroll bar's range limits the upper end.
        SetContentOffset(QPointF(0, std::max(0.0, target)));
        UpdateVisibleRows();
        const double settled = OffsetToShow(D_->RowTop(indexPath), D_->RowHeight(indexPath), position);
        // Ends when the bar did not move, or when measuring left the target at the same pixel.
        if (verticalScrollBar()->value() == before || Round(settled) == Round(target)) break;
    }
}

void TableView::ScrollToSection(int section, ScrollPosition position, bool) {
    if (section < 0 || section >= int(D_->Sections.size())) return;
    const auto& s = D_->Sections[size_t(section)];
    SetContentOffset(QPointF(0, std::max(0.0, OffsetToShow(s.Top, s.Bottom - s.Top, position))));
    UpdateVisibleRows();
}

void TableView::TapRow(IndexPath indexPath) {
    if (!D_->IsValid(indexPath)) return;
    // Brings the row into view first, so that it has a cell when the source is told.
    ScrollToRow(indexPath, ScrollPosition::None, false);
    RowTapped(indexPath);
}

// Mouse and keyboard taps meet here. A row that is already selected is reported again.
void TableView::RowTapped(IndexPath indexPath) {
    if (!AllowsSelection_) return;
    SelectRow(indexPath, false, ScrollPosition::None);
    // Comes last because the source may reload in response, after which the path may name another
    // row or none.
    if (Source_) Source_->RowSelected(this, indexPath);
}

int TableView::CellCount() const { return D_->CellsMade; }

// Brings cells, heights and positions in line with the scroll offset and the viewport's size.
// Heights are settled in passes first, then the views are placed, and the source hears of new rows
// at the end.
void TableView::UpdateVisibleRows() {
    if (D_->Updating) {
        D_->UpdateAgain = true;
        return;
    }
    D_->Updating = true;
    std::set<IndexPath> shownBefore;
    for (const auto& [path, cell] : D_->Visible)
        shownBefore.insert(path);

    const int width = ViewportWidth();
    if (width != D_->MeasuredWidth) {
        // Self-sized rows measured at another width are measured again when they show.
        D_->MeasuredWidth = width;
        for (auto& section : D_->Sections) {
            for (size_t r = 0; r < section.Heights.size(); ++r) {
                // Fixed heights do not depend on the width, and rows not yet measured are still
                // waiting for it anyway.
                if (!section.Automatic[r] || !section.Measured[r]) continue;
                section.Measured[r] = 0;
                section.Heights[r] = EstimatedRowHeight_;
            }
        }
        // The passes below measure a cell only when it arrives, so the ones already in view must
        // be measured here.
        for (const auto& [path, cell] : D_->Visible) {
            auto& section = D_->Sections[size_t(path.Section)];
            if (!section.Automatic[size_t(path.Row)]) continue;
            section.Heights[size_t(path.Row)] = MeasureRow(cell);
            section.Measured[size_t(path.Row)] = 1;
        }
        D_->Relayout();
    }

    // Shared by both loops, so the total is bounded even if heights keep changing or nested calls
    // keep asking for another round.
    int passes = 0;
    do {
        D_->UpdateAgain = false;
        for (bool changed = true; changed && passes < Settings::TableMaxLayoutPasses; ++passes) {
            changed = false;
            const double top = ContentOffset().y();
            const auto wanted = D_->RowsIn(top, top + viewport()->height());
            const std::set<IndexPath> wantedSet(wanted.begin(), wanted.end());
            for (auto it = D_->Visible.begin(); it != D_->Visible.end();) {
                if (wantedSet.count(it->first)) {
                    ++it;
                    continue;
                }
                // Done before new cells are fetched, so a cell that scrolled out can serve a row
                // that comes in during the same pass.
                D_->Recycle(it->second);
                it = D_->Visible.erase(it);
            }
            for (const auto& path : wanted) {
                if (D_->Visible.count(path)) continue;
                TableViewCell* cell = Source_ ? Source_->GetCell(this, path) : nullptr;
                if (!cell) cell = new TableViewCell; // a source that gives nothing gets an empty row
                // A cell from DequeueReusableCell is already a child of the content; one the
                // source made itself is adopted here.
                if (cell->parentWidget() != D_->Content) AdoptCell(cell);
                cell->SetSelected(Selected_ == path);
                D_->Visible[path] = cell;
                auto& section = D_->Sections[size_t(path.Section)];
                if (section.Automatic[size_t(path.Row)] && !section.Measured[size_t(path.Row)]) {
                    const double height = MeasureRow(cell);
                    section.Measured[size_t(path.Row)] = 1;
                    // A height other than the assumed one moves the rows below. With an estimate
                    // of 44, a viewport of 400 at offset 0 wants ten rows; if they all measure 88,
                    // five suffice and the next pass recycles the others.
                    if (height != section.Heights[size_t(path.Row)]) {
                        section.Heights[size_t(path.Row)] = height;
                        changed = true;
                    }
                }
            }
            // The next pass and PlaceViews both read positions, so they must match the new heights
            // by then.
            if (changed) D_->Relayout();
        }
        PlaceViews();
    } while (D_->UpdateAgain && passes < Settings::TableMaxLayoutPasses);
    // Cleared before the source is called, so that a reload from WillDisplay runs in full instead
    // of only asking for another round.
    D_->Updating = false;

    // The rows that came into view, last: the source may reload from here.
    std::vector<std::pair<IndexPath, QPointer<TableViewCell>>> arrived;
    for (const auto& [path, cell] : D_->Visible)
        if (!shownBefore.count(path)) arrived.emplace_back(path, cell);
    for (const auto& [path, cell] : arrived) {
        // An earlier callback may have removed the source, the cell or the row's claim to that
        // cell; such rows are skipped.
        if (!Source_ || !cell || CellForRow(path) != cell) continue;
        Source_->WillDisplay(this, cell, path);
    }
}

void TableView::PlaceViews() {
    const int width = ViewportWidth();
    const int viewportHeight = std::max(0, viewport()->height());
    const int contentHeight = Round(D_->ContentHeight);
    D_->Content->resize(width, contentHeight);
    verticalScrollBar()->setPageStep(viewportHeight);
    // Content of 1000 in a viewport of 400 scrolls from 0 to 600; content that fits does not
    // scroll at all.
    verticalScrollBar()->setRange(0, std::max(0, contentHeight - viewportHeight));
    if (HeaderView_) HeaderView_->setGeometry(0, 0, width, HeaderView_->height());
    if (FooterView_) FooterView_->setGeometry(0, Round(D_->FooterTop), width, FooterView_->height());
    for (const auto& section : D_->Sections) {
        if (!section.Header) continue;
        section.Header->setGeometry(0, Round(section.Top), width,
                                    Round(section.Top + section.HeaderHeight) - Round(section.Top));
        section.Header->setVisible(section.HeaderHeight > 0);
    }
    for (const auto& [path, cell] : D_->Visible) {
        const double top = D_->RowTop(path);
        cell->setGeometry(0, Round(top), width, Round(top + D_->RowHeight(path)) - Round(top));
        cell->show();
    }
    // Rows may have moved or changed height, so the focus ring is placed again with them.
    PlaceCurrentRing();
}

// Sections without rows are passed over.
std::optional<IndexPath> TableView::FirstRow() const {
    for (int s = 0; s < int(D_->Sections.size()); ++s)
        if (!D_->Sections[size_t(s)].Heights.empty()) return IndexPath{s, 0};
    return std::nullopt;
}

// Steps across section borders and over empty sections. With 3, 0 and 2 rows, down from row 2 of
// section 0 leads to row 0 of section 2, and up from there leads back. Beyond either end there is
// no neighbour.
std::optional<IndexPath> TableView::Neighbour(IndexPath from, int step) const {
    if (!D_->IsValid(from)) return FirstRow();
    IndexPath path = from;
    path.Row += step;
    while (path.Section >= 0 && path.Section < int(D_->Sections.size())) {
        const int rows = int(D_->Sections[size_t(path.Section)].Heights.size());
        if (path.Row >= 0 && path.Row < rows) return path;
        path.Section += step > 0 ? 1 : -1;
        if (path.Section < 0 || path.Section >= int(D_->Sections.size())) break;
        // Enters the next section at its near end. Going up into an empty one gives row -1, which
        // fails the range check and moves the walk on.
        path.Row = step > 0 ? 0 : int(D_->Sections[size_t(path.Section)].Heights.size()) - 1;
    }
    return std::nullopt;
}

// The ring shows only while the table has the focus and the current row still exists; a reload can
// leave a current path that does not.
void TableView::PlaceCurrentRing() {
    const bool shown = hasFocus() && Current_ && D_->IsValid(*Current_);
    if (!shown) {
        if (CurrentRing_) CurrentRing_->hide();
        return;
    }
    // Made on first use as a child of the content, so it scrolls along with the rows.
    if (!CurrentRing_) CurrentRing_ = KeyboardNavigation::CreateRing(D_->Content);
    CurrentRing_->setGeometry(RectForRow(*Current_));
    CurrentRing_->show();
    // Cells adopted since the last call would otherwise lie over the ring.
    CurrentRing_->raise();
}

void TableView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const auto next =
            Current_ && D_->IsValid(*Current_) ? Neighbour(*Current_, key == Qt::Key_Down ? 1 : -1) : FirstRow();
        if (next) {
            Current_ = next;
            ScrollToRow(*next, ScrollPosition::None, false);
            PlaceCurrentRing();
        }
        // Accepted even at the first or last row, where the current row just stays, so the key
        // does not go on to a parent widget.
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (Current_ && D_->IsValid(*Current_)) TapRow(*Current_);
        event->accept();
        return;
    }
    ScrollView::keyPressEvent(event);
}

void TableView::focusInEvent(QFocusEvent* event) {
    ScrollView::focusInEvent(event);
    if (!Current_ || !D_->IsValid(*Current_)) {
        const auto visible = IndexPathsForVisibleRows();
        // A current row that is still valid is kept. Otherwise the selected row is preferred, even
        // out of view, then the first one in view, then the first of the table.
        Current_ = Selected_ && D_->IsValid(*Selected_) ? Selected_
                   : !visible.isEmpty()                 ? std::optional<IndexPath>(visible.first())
                                                        : FirstRow();
    }
    // Reached by Tab, the table shows its current row, whose ring marks the stop: a tall header
    // may hold every row out of view.
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && Current_ && D_->IsValid(*Current_))
        ScrollToRow(*Current_, ScrollPosition::None, false);
    PlaceCurrentRing();
}

void TableView::focusOutEvent(QFocusEvent* event) {
    ScrollView::focusOutEvent(event);
    PlaceCurrentRing();
}

void TableView::resizeEvent(QResizeEvent* event) {
    ScrollView::resizeEvent(event);
    // Besides reading the edge heights again, this runs the update that measures self-sized rows
    // at the new width.
    LayoutEdgeViews();
}

bool TableView::viewportEvent(QEvent* event) {
    if (!ScrollEnabled_ && event->type() == QEvent::Wheel) {
        // An ignored wheel event goes on to the parent widget, so a page around the table can
        // scroll instead.
        event->ignore();
        return false;
    }
    const bool handled = ScrollView::viewportEvent(event);
    // A content inset (the keyboard's room) changes the viewport without resizing the table.
    if (event->type() == QEvent::Resize) UpdateVisibleRows();
    return handled;
}

bool TableView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == HeaderView_ || watched == FooterView_)) {
        const double height = static_cast<QWidget*>(watched)->height();
        // PlaceViews sets the width of these views itself, which also raises a resize. Only a
        // changed height leads to a new layout, so this does not go round in circles.
        if (height != (watched == HeaderView_ ? D_->HeaderHeight : D_->FooterHeight)) LayoutEdgeViews();
        return false;
    }
    auto* cell = qobject_cast<TableViewCell*>(watched);
    if (!cell || cell->parentWidget() != D_->Content) return ScrollView::eventFilter(watched, event);
    // Presses that no control inside the cell took (labels, images, the cell itself) make a row tap
    // when the button goes up on the same cell.
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        D_->PressedCell = cell;
        mouse->accept();
        // Taken here, so the cell's own press handler does not run.
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release must come from the left button, on the pressed cell and within its bounds;
        // dragging off the cell before letting go cancels the tap.
        const bool tapped = D_->PressedCell == cell && mouse->button() == Qt::LeftButton &&
                            cell->rect().contains(mouse->position().toPoint());
        D_->PressedCell = nullptr;
        if (!tapped) return false;
        mouse->accept();
        // Looked up only now, since a cell belongs to a row just as long as it is in view; without
        // a row nothing is reported.
        if (auto path = IndexPathForCell(cell)) RowTapped(*path);
        return true;
    }
    return ScrollView::eventFilter(watched, event);
}

} // namespace Jobvane::Platform

#pragma once
// The phone's table view over Qt: a vertical list of sections and rows fed by a source object
// that is the table's data source and delegate in one, reusable cells registered and dequeued by
// a key, section header views, and a table header and footer view above and below the rows.
//
// Only the rows in view hold widgets: as the user scrolls, cells that leave the view go back to
// the pool of their key and are handed out again for the rows that come into view, so a list of
// thousands of rows costs no more widgets than a screenful. A source therefore fills a dequeued
// cell from its records every time and never keeps state in a cell.
#include "platform/ScrollView.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <compare>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Jobvane::Platform {

class TableView;

struct IndexPath {
    int Section = 0;
    int Row = 0;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

// One row. Subclasses lay their controls out in the cell itself (its own layout) and expose them
// as outlets; the source fills them.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };

    explicit TableViewCell(QWidget* parent = nullptr);

    QString ReuseIdentifier() const { return ReuseIdentifier_; }
    void SetReuseIdentifier(QString key) { ReuseIdentifier_ = std::move(key); }
    SelectionStyle GetSelectionStyle() const { return SelectionStyle_; }
    void SetSelectionStyle(SelectionStyle style);
    bool IsSelected() const { return Selected_; }
    void SetSelected(bool selected);

    // Called when the cell is taken from the pool for another row, before the source fills it.
    virtual void PrepareForReuse() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;
    QString ReuseIdentifier_;
    SelectionStyle SelectionStyle_ = SelectionStyle::Default;
    bool Selected_ = false;
    // Set by the table from its separator style.
    bool ShowsSeparator_ = false;
};

// The table's data source and delegate in one object. The table keeps a weak reference: the
// screen owns its sources (a QObject parent, usually the screen).
class TableViewSource : public QObject {
    Q_OBJECT
public:
    explicit TableViewSource(QObject* parent = nullptr) : QObject(parent) {}

    virtual int NumberOfSections(TableView* tableView);
    virtual int RowsInSection(TableView* tableView, int section) = 0;
    // A filled cell for the row: dequeued from the table by key, else made new.
    virtual TableViewCell* GetCell(TableView* tableView, IndexPath indexPath) = 0;
    // TableView::AutomaticDimension (the default) sizes the row by its filled cell at the table's
    // width (the cell's heightForWidth, else its sizeHint).
    virtual double GetHeightForRow(TableView* tableView, IndexPath indexPath);
    virtual void RowSelected(TableView* tableView, IndexPath indexPath);
    // Just before the row comes into view (the paging trigger of long lists).
    virtual void WillDisplay(TableView* tableView, TableViewCell* cell, IndexPath indexPath);
    // A section's header view (the table takes ownership of a view it is given) and its height;
    // AutomaticDimension sizes it by the view.
    virtual QWidget* GetViewForHeader(TableView* tableView, int section);
    virtual double GetHeightForHeader(TableView* tableView, int section);
};

class TableView : public ScrollView {
    Q_OBJECT
public:
    static constexpr double AutomaticDimension = -1;
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class SeparatorStyle { None, SingleLine };

    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    TableViewSource* Source() const { return Source_; }
    // Sets the source and reloads.
    void SetSource(TableViewSource* source);

    // Cells for a key: a factory makes a new cell when the pool of that key is empty.
    using CellFactory = std::function<TableViewCell*()>;
    void RegisterCellForReuse(const QString& key, CellFactory factory);
    bool IsRegistered(const QString& key) const;
    // A cell of the key from the pool, else a new one from the key's factory; null when the key
    // was never registered. The cell belongs to the table.
    TableViewCell* DequeueReusableCell(const QString& key);

    // Asks the source for everything again; rows in view are filled anew.
    void ReloadData();
    // Between the two calls the source may change what it answers for row heights; EndUpdates
    // measures the rows again and lays the table out once.
    void BeginUpdates();
    void EndUpdates();
    // Fills and measures the given rows again.
    void ReloadRows(const QList<IndexPath>& indexPaths);

    // Above and below the rows; the table takes ownership. Their height is their frame's height
    // (set it with resize or setFixedHeight before or after handing the view over; a change of it
    // is followed), their width the table's.
    void SetTableHeaderView(QWidget* view);
    QWidget* TableHeaderView() const { return HeaderView_; }
    void SetTableFooterView(QWidget* view);
    QWidget* TableFooterView() const { return FooterView_; }

    // Height of rows whose source answers AutomaticDimension until they are measured, and of
    // every row when the source gives no height at all.
    double EstimatedRowHeight() const { return EstimatedRowHeight_; }
    void SetEstimatedRowHeight(double height) { EstimatedRowHeight_ = height; }
    SeparatorStyle GetSeparatorStyle() const { return SeparatorStyle_; }
    void SetSeparatorStyle(SeparatorStyle style);
    bool AllowsSelection() const { return AllowsSelection_; }
    void SetAllowsSelection(bool allows) { AllowsSelection_ = allows; }
    bool IsScrollEnabled() const { return ScrollEnabled_; }
    void SetScrollEnabled(bool enabled);

    int NumberOfSections() const;
    int NumberOfRowsInSection(int section) const;
    // The cell showing the row, when the row is in view.
    TableViewCell* CellForRow(IndexPath indexPath) const;
    std::optional<IndexPath> IndexPathForCell(const TableViewCell* cell) const;
    // The row under a point of the table's viewport.
    std::optional<IndexPath> IndexPathForRowAt(QPoint viewportPoint) const;
    QList<IndexPath> IndexPathsForVisibleRows() const;
    QList<TableViewCell*> VisibleCells() const;
    // The row's frame in the content (the scrolled area, header included).
    QRect RectForRow(IndexPath indexPath) const;
    QRect RectForSection(int section) const;
    // Total height of the content: header, sections, rows and footer.
    int ContentHeight() const;

    std::optional<IndexPath> IndexPathForSelectedRow() const { return Selected_; }
    void SelectRow(IndexPath indexPath, bool animated, ScrollPosition position);
    void DeselectRow(IndexPath indexPath, bool animated);
    // Scrolls so the row (or the section's header) is in view where asked, filling the rows that
    // come into view (their WillDisplay runs).
    void ScrollToRow(IndexPath indexPath, ScrollPosition position, bool animated);
    void ScrollToSection(int section, ScrollPosition position, bool animated);

    // A tap on the row: selects it (when selection is allowed) and calls the source's RowSelected,
    // as a click on the row's cell does.
    void TapRow(IndexPath indexPath);

    // The keyboard's row: Tab reaches the table (a click does not take the focus), the arrow keys
    // move a ring from row to row, and Return or Space taps the ringed row.
    std::optional<IndexPath> CurrentRow() const { return Current_; }

    // How many cells the table has made in all (in view and pooled): bounded by a screenful.
    int CellCount() const;

signals:
    void Scrolled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Follows the header and footer frames and turns clicks on cells into row taps.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Private;
    void AdoptCell(TableViewCell* cell);
    int ViewportWidth() const;
    double MeasureRow(TableViewCell* cell) const;
    double SourceRowHeight(IndexPath path, bool* automatic);
    double SectionHeaderHeight(int section, QWidget* view);
    void ReplaceEdgeView(QPointer<QWidget>& slot, QWidget* view);
    void LayoutEdgeViews();
    double OffsetToShow(double top, double height, ScrollPosition position) const;
    void RowTapped(IndexPath indexPath);
    // Hands the rows in view their cells (filled and measured), returns the others to their pools
    // and places everything; WillDisplay runs for each row that came into view.
    void UpdateVisibleRows();
    void PlaceViews();
    // The row `step` rows away, across sections; none past either end.
    std::optional<IndexPath> Neighbour(IndexPath from, int step) const;
    std::optional<IndexPath> FirstRow() const;
    void PlaceCurrentRing();

    std::unique_ptr<Private> D_;
    QPointer<TableViewSource> Source_;
    QPointer<QWidget> HeaderView_;
    QPointer<QWidget> FooterView_;
    double EstimatedRowHeight_ = 44;
    SeparatorStyle SeparatorStyle_ = SeparatorStyle::SingleLine;
    bool AllowsSelection_ = true;
    bool ScrollEnabled_ = true;
    std::optional<IndexPath> Selected_;
    std::optional<IndexPath> Current_;
    QPointer<QWidget> CurrentRing_;
};

} // namespace Jobvane::Platform

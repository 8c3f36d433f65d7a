#include "platform/PickerView.h"

#include "platform/PlatformSettings.h"

#include <QAbstractListModel>
#include <QListView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Jobvane::Platform {

// The picker's rows as Qt's list sees them: a count and a height fixed at each reload, and titles
// asked of the picker's model only for the rows the list draws.
class PickerView::Rows : public QAbstractListModel {
public:
    explicit Rows(PickerView* picker) : QAbstractListModel(picker), Picker_(picker) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !Picker_ ? 0 : Picker_->RowCount_;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row();
        if (!Picker_ || !index.isValid() || row >= Picker_->RowCount_) return {};
        switch (role) {
        case Qt::DisplayRole:
            // Under a row's own view the list draws the selection alone.
            if (!Picker_->Model_ || Picker_->HasRowView(row)) return {};
            return Picker_->Model_->TitleForRow(Picker_, row, 0);
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::SizeHintRole:
            return QSize(0, Picker_->RowHeight_);
        default:
            return {};
        }
    }

    template <class Change> void Reset(Change change) {
        beginResetModel();
        change();
        endResetModel();
    }
    // The picker is going: its rows with it.
    void Detach() { Picker_ = nullptr; }

private:
    PickerView* Picker_;
};

// Qt's list, telling the picker whenever the rows on screen may have changed: after a layout, a
// resize or a scroll, the moments Qt itself places the widgets of its items.
class PickerView::RowList : public QListView {
public:
    explicit RowList(PickerView* picker) : QListView(picker), Picker_(picker) {}

    // The first and last row that show at least a pixel; an empty range (first > last) when none.
    std::pair<int, int> RowsOnScreen(int rows, int rowHeight) {
        executeDelayedItemsLayout();
        if (rows <= 0 || rowHeight <= 0) return {0, -1};
        const int top = std::max(0, verticalOffset());
        const int bottom = top + std::max(1, viewport()->height()) - 1;
        return {std::min(rows - 1, top / rowHeight), std::min(rows - 1, bottom / rowHeight)};
    }

    // The picker is going: the list, hidden and taken apart with it, tells it nothing more.
    void Detach() { Picker_ = nullptr; }

protected:
    void updateGeometries() override {
        QListView::updateGeometries();
        if (Picker_) Picker_->PlaceRowViews();
    }
    void scrollContentsBy(int dx, int dy) override {
        QListView::scrollContentsBy(dx, dy);
        if (Picker_) Picker_->PlaceRowViews();
    }

private:
    PickerView* Picker_;
};

PickerView::PickerView(QWidget* parent) : QWidget(parent), Rows_(new Rows(this)), List_(new RowList(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(List_);
    // Every row has the model's one height, so Qt lays the rows out without asking for any of them.
    List_->setUniformItemSizes(true);
    List_->setModel(Rows_);
    List_->setSelectionMode(QAbstractItemView::SingleSelection);
    List_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    List_->setObjectName(QStringLiteral("PickerRows"));
    connect(List_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PickerView::OnCurrentRowChanged);
    List_->viewport()->installEventFilter(this);
}

bool PickerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List_->viewport() && event->type() == QEvent::Wheel) {
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        const int selected = SelectedRowInComponent(0);
        if (notches != 0 && RowCount_ > 0) {
            const int row = std::clamp(selected - notches, 0, RowCount_ - 1);
            if (row != selected) {
                UserSelect(row);
                List_->scrollTo(Rows_->index(row));
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

PickerView::~PickerView() {
    // The row views go first: a row view must not outlive the model that made it.
    disconnect(List_->selectionModel(), nullptr, this, nullptr);
    List_->Detach();
    Rows_->Detach();
    DropRowViews();
}

void PickerView::SetModel(std::shared_ptr<PickerViewModel> model) {
    Model_ = std::move(model);
    ReloadAllComponents();
}

int PickerView::NumberOfComponents() const {
    return Model_ ? Model_->NumberOfComponents(const_cast<PickerView*>(this)) : 0;
}

int PickerView::NumberOfRowsInComponent(int component) const { return component == 0 ? RowCount_ : 0; }

void PickerView::ReloadAllComponents() {
    Reloading_ = true;
    const int previous = SelectedRowInComponent(0);
    // The views belong to the rows as they were.
    DropRowViews();
    Rows_->Reset([&] {
        const bool hasRows = Model_ && Model_->NumberOfComponents(this) > 0;
        RowCount_ = hasRows ? std::max(0, Model_->NumberOfRowsInComponent(this, 0)) : 0;
        RowHeight_ = hasRows ? static_cast<int>(std::lround(Model_->RowHeightForComponent(this, 0))) : 0;
    });
    if (RowCount_ > 0) List_->setCurrentIndex(Rows_->index(std::clamp(previous, 0, RowCount_ - 1)));
    PlaceRowViews();
    Reloading_ = false;
}

int PickerView::SelectedRowInComponent(int component) const {
    if (component != 0) return -1;
    const QModelIndex current = List_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void PickerView::Select(int row, int component, bool) {
    if (component != 0 || row < 0 || row >= RowCount_) return;
    const bool wasReloading = Reloading_;
    Reloading_ = true;
    List_->setCurrentIndex(Rows_->index(row));
    List_->scrollTo(Rows_->index(row), QAbstractItemView::PositionAtCenter);
    Reloading_ = wasReloading;
}

void PickerView::UserSelect(int row) {
    if (row < 0 || row >= RowCount_) return;
    if (row == SelectedRowInComponent(0)) {
        OnCurrentRowChanged(Rows_->index(row)); // a wheel that comes to rest on the same row still reports it
        return;
    }
    List_->setCurrentIndex(Rows_->index(row));
}

int PickerView::RowsInSight() const {
    return RowHeight_ > 0 ? std::max(1, List_->viewport()->height() / RowHeight_) : 1;
}

QString PickerView::TitleOfRow(int row) const {
    if (!Model_ || row < 0 || row >= RowCount_) return {};
    return Model_->TitleForRow(const_cast<PickerView*>(this), row, 0);
}

QWidget* PickerView::ViewOfRow(int row) const {
    const auto found = RowViews_.find(row);
    return found != RowViews_.end() ? found->second : nullptr;
}

bool PickerView::HasRowView(int row) const { return ViewOfRow(row) != nullptr; }

QSize PickerView::sizeHint() const { return {Settings::PickerPanelWidth, Settings::PickerPanelHeight}; }

void PickerView::OnCurrentRowChanged(const QModelIndex& current) {
    if (Reloading_ || !Model_ || !current.isValid()) return;
    Model_->DidSelectRow(this, current.row(), 0);
}

void PickerView::PlaceRowViews() {
    // Laying the list out scrolls it, which lands here again.
    if (PlacingViews_) return;
    PlacingViews_ = true;
    const auto [first, last] = List_->RowsOnScreen(RowCount_, RowHeight_);
    // Views of rows that left the screen, offered to the model for the rows that came in.
    std::vector<QWidget*> spare;
    for (auto it = RowViews_.begin(); it != RowViews_.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (QWidget* view = it->second) {
            view->hide();
            spare.push_back(view);
        }
        it = RowViews_.erase(it);
    }
    for (int row = first; Model_ && row <= last; ++row) {
        if (RowViews_.count(row)) continue;
        QWidget* reusing = spare.empty() ? nullptr : spare.back();
        QWidget* view = Model_->ViewForRow(this, row, 0, reusing);
        if (reusing && view == reusing) spare.pop_back();
        RowViews_[row] = view;
        if (!view) continue;
        // The list underneath takes the clicks and the wheel; the field keeps the keyboard.
        view->setParent(List_->viewport());
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setFocusPolicy(Qt::NoFocus);
        for (QWidget* child : view->findChildren<QWidget*>())
            child->setFocusPolicy(Qt::NoFocus);
        // Drawn over the row, where a title would be.
        List_->update(Rows_->index(row));
    }
    for (QWidget* view : spare)
        delete view;
    for (const auto& [row, view] : RowViews_) {
        if (!view) continue;
        view->setGeometry(List_->visualRect(Rows_->index(row)));
        view->show();
    }
    PlacingViews_ = false;
}

void PickerView::DropRowViews() {
    for (const auto& [row, view] : RowViews_)
        delete view;
    RowViews_.clear();
}

} // namespace Jobvane::Platform

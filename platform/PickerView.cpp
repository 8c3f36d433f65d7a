#include "platform/PickerView.h"

#include "platform/PlatformSettings.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Jobvane::Platform {

PickerView::PickerView(QWidget* parent) : QWidget(parent), List_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(List_);
    List_->setSelectionMode(QAbstractItemView::SingleSelection);
    List_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    List_->setObjectName(QStringLiteral("PickerRows"));
    connect(List_, &QListWidget::currentRowChanged, this, &PickerView::OnCurrentRowChanged);
    List_->viewport()->installEventFilter(this);
}

bool PickerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List_->viewport() && event->type() == QEvent::Wheel) {
        const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
        const int rows = List_->count();
        if (notches != 0 && rows > 0) {
            const int row = std::clamp(List_->currentRow() - notches, 0, rows - 1);
            if (row != List_->currentRow()) {
                UserSelect(row);
                List_->scrollToItem(List_->item(row));
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

PickerView::~PickerView() {
    // The rows go first: a row view must not outlive the model that made it.
    disconnect(List_, nullptr, this, nullptr);
    List_->clear();
}

void PickerView::SetModel(std::shared_ptr<PickerViewModel> model) {
    Model_ = std::move(model);
    ReloadAllComponents();
}

int PickerView::NumberOfComponents() const {
    return Model_ ? Model_->NumberOfComponents(const_cast<PickerView*>(this)) : 0;
}

int PickerView::NumberOfRowsInComponent(int component) const { return component == 0 ? List_->count() : 0; }

void PickerView::ReloadAllComponents() {
    Reloading_ = true;
    const int previous = List_->currentRow();
    List_->clear();
    if (Model_ && Model_->NumberOfComponents(this) > 0) {
        const int rows = std::max(0, Model_->NumberOfRowsInComponent(this, 0));
        const int height = static_cast<int>(std::lround(Model_->RowHeightForComponent(this, 0)));
        for (int row = 0; row < rows; ++row) {
            auto* item = new QListWidgetItem(List_);
            item->setSizeHint(QSize(0, height));
            item->setTextAlignment(Qt::AlignCenter);
            if (QWidget* view = Model_->ViewForRow(this, row, 0, nullptr)) {
                view->setAttribute(Qt::WA_TransparentForMouseEvents);
                List_->setItemWidget(item, view);
            } else {
                item->setText(Model_->TitleForRow(this, row, 0));
            }
        }
        if (rows > 0) List_->setCurrentRow(std::clamp(previous, 0, rows - 1));
    }
    Reloading_ = false;
}

int PickerView::SelectedRowInComponent(int component) const { return component == 0 ? List_->currentRow() : -1; }

void PickerView::Select(int row, int component, bool) {
    if (component != 0 || row < 0 || row >= List_->count()) return;
    const bool wasReloading = Reloading_;
    Reloading_ = true;
    List_->setCurrentRow(row);
    List_->scrollToItem(List_->item(row), QAbstractItemView::PositionAtCenter);
    Reloading_ = wasReloading;
}

void PickerView::UserSelect(int row) {
    if (row < 0 || row >= List_->count()) return;
    if (row == List_->currentRow()) {
        OnCurrentRowChanged(row); // a wheel that comes to rest on the same row still reports it
        return;
    }
    List_->setCurrentRow(row);
}

QString PickerView::TitleOfRow(int row) const {
    const QListWidgetItem* item = List_->item(row);
    return item ? item->text() : QString();
}

QWidget* PickerView::ViewOfRow(int row) const {
    QListWidgetItem* item = List_->item(row);
    return item ? List_->itemWidget(item) : nullptr;
}

QSize PickerView::sizeHint() const { return {Settings::PickerPanelWidth, Settings::PickerPanelHeight}; }

void PickerView::OnCurrentRowChanged(int row) {
    if (Reloading_ || !Model_ || row < 0) return;
    Model_->DidSelectRow(this, row, 0);
}

} // namespace Jobvane::Platform

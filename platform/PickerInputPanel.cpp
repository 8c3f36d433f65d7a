#include "platform/PickerInputPanel.h"

#include "platform/PickerView.h"
#include "platform/PlatformSettings.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>
#include <QVariant>

namespace Jobvane::Platform {
namespace {

constexpr const char* PanelProperty = "jobvanePickerInputPanel";

// Taps on the panel must not take the focus from the field, or the panel would close under them.
void KeepFocusOnField(QWidget* root) {
    if (!root) return;
    root->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : root->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
}

} // namespace

PickerInputPanel* PickerInputPanel::For(QLineEdit* field) {
    if (!field) return nullptr;
    if (auto* existing = Existing(field)) return existing;
    auto* panel = new PickerInputPanel(field);
    field->setProperty(PanelProperty, QVariant::fromValue(static_cast<QObject*>(panel)));
    return panel;
}

PickerInputPanel* PickerInputPanel::Existing(const QLineEdit* field) {
    if (!field) return nullptr;
    return qobject_cast<PickerInputPanel*>(field->property(PanelProperty).value<QObject*>());
}

PickerInputPanel::PickerInputPanel(QLineEdit* field) : QWidget(nullptr), Field_(field), Layout_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("PickerInputPanel"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    Layout_->setContentsMargins(0, 0, 0, 0);
    Layout_->setSpacing(0);
    hide();
    field->setReadOnly(true); // the wheel, not the keyboard, fills the field
    field->installEventFilter(this);
    connect(field, &QObject::destroyed, this, &QObject::deleteLater);
}

void PickerInputPanel::SetInputView(QWidget* view) {
    if (InputView_ && InputView_ != view) InputView_->deleteLater();
    InputView_ = view;
    Rebuild();
}

void PickerInputPanel::SetInputAccessoryView(QWidget* view) {
    if (Accessory_ && Accessory_ != view) Accessory_->deleteLater();
    Accessory_ = view;
    Rebuild();
}

void PickerInputPanel::Rebuild() {
    while (Layout_->count() > 0)
        delete Layout_->takeAt(0);
    if (Accessory_) {
        Accessory_->setParent(this);
        Layout_->addWidget(Accessory_);
        Accessory_->show();
    }
    if (InputView_) {
        InputView_->setParent(this);
        Layout_->addWidget(InputView_, 1);
        InputView_->show();
    }
    KeepFocusOnField(this);
    if (isVisible()) PlaceInWindow();
}

void PickerInputPanel::PlaceInWindow() {
    QWidget* window = Field_ ? Field_->window() : nullptr;
    if (!window || window == Field_) return;
    if (parentWidget() != window) setParent(window);
    const int height =
        std::min(window->height(), Settings::PickerPanelHeight + (Accessory_ ? Accessory_->sizeHint().height() : 0));
    setGeometry(0, window->height() - height, window->width(), height);
    raise();
}

void PickerInputPanel::ShowPanel() {
    if (!Field_ || (!InputView_ && !Accessory_)) return;
    PlaceInWindow();
    emit WillShow(height());
    show();
    raise();
}

void PickerInputPanel::HidePanel() {
    if (!isVisible()) return;
    emit WillHide();
    hide();
}

bool PickerInputPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Field_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        ShowPanel();
        break;
    case QEvent::FocusOut:
        HidePanel();
        break;
    case QEvent::Hide:
        HidePanel();
        break;
    case QEvent::KeyPress: {
        auto* picker = qobject_cast<PickerView*>(InputView_.data());
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (picker && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            const int row = picker->SelectedRowInComponent(0) + (key == Qt::Key_Down ? 1 : -1);
            picker->UserSelect(std::clamp(row, 0, picker->NumberOfRowsInComponent(0) - 1));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Jobvane::Platform

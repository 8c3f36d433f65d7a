/*
 * Gives a button and the label beside it the look of a ticked or unticked check box. MakeBox
 * builds the button and passes it through Apply, so a new box gets its unticked look by the same
 * path as any later change. Apply sets the checked state, picks the matching image and recolours
 * the label.
 */
#include "ios/Views/CheckBoxLook.h"

#include "ios/app/AppImages.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/SelectableButton.h"

#include <QLabel>

namespace Jobvane::iOS::Views {

SelectableButton* CheckBoxLook::MakeBox(const QString& name, QWidget* parent) {
    auto* box = new SelectableButton(parent);
    box->setObjectName(name);
    box->setFlat(true);
    box->setFixedSize(int(Settings::FormCheckBoxSize), int(Settings::FormCheckBoxSize));
    box->setIconSize(QSize(int(Settings::FormCheckBoxSize), int(Settings::FormCheckBoxSize)));
    StyleBox(box);
    box->setCursor(Qt::PointingHandCursor);
    Apply(box, nullptr, false);
    return box;
}

void CheckBoxLook::StyleBox(QAbstractButton* box) {
    box->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
}

void CheckBoxLook::Apply(QAbstractButton* box, QLabel* label, bool ticked) {
    if (box) {
        // Qt ignores setChecked on a button that is not checkable, so such a box would change its
        // image but not its state.
        box->setChecked(ticked);
        const char* image = ticked ? Settings::CheckedImageName : Settings::UncheckedImageName;
        box->setIcon(QIcon(AppImages::Named(QString::fromUtf8(image), int(Settings::FormCheckBoxSize))));
    }
    if (label) {
        QPalette look = label->palette();
        look.setColor(QPalette::WindowText, ticked ? TickedColor() : UntickedColor());
        label->setPalette(look);
    }
}

QColor CheckBoxLook::TickedColor() { return QColor(QString::fromUtf8(Settings::TickedTextColor)); }

QColor CheckBoxLook::UntickedColor() { return QColor(QString::fromUtf8(Settings::UntickedTextColor)); }

} // namespace Jobvane::iOS::Views

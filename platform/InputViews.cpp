/*
 * Maps fields to their views in one shared table; the first setter call adds an entry and the
 * field's destruction removes it. Setters store the view before telling the keyboard, which reads
 * it back through the getters. Fields without an entry read as null.
 */
#include "platform/InputViews.h"

#include "platform/Keyboard.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

namespace Jobvane::Platform {

namespace {
struct FieldViews {
    QPointer<QWidget> Input;
    QPointer<QWidget> Accessory;
};
QHash<const QObject*, FieldViews>& Registry() {
    static QHash<const QObject*, FieldViews> registry;
    return registry;
}

FieldViews& SlotsOf(QWidget* field) {
    auto& registry = Registry();
    if (!registry.contains(field)) {
        // Connected once per entry; taking the entry out keeps a later widget at the same address
        // from inheriting the views.
        QObject::connect(field, &QObject::destroyed, [field] {
            const FieldViews taken = Registry().take(field);
            delete taken.Input.data();
            delete taken.Accessory.data();
        });
    }
    return registry[field];
}

void Replace(QPointer<QWidget>& slot, QWidget* view) {
    if (slot == view) return;
    QWidget* old = slot;
    slot = view;
    if (view) view->hide();
    // Deferred, because the keyboard may still show the old view until the reload that follows.
    if (old) old->deleteLater();
}
} // namespace

void InputViews::SetInputView(QWidget* field, QWidget* view) {
    if (!field) return;
    Replace(SlotsOf(field).Input, view);
    Keyboard::Instance().ReloadInputViews(field);
}

QWidget* InputViews::InputView(const QWidget* field) { return Registry().value(field).Input; }

void InputViews::SetInputAccessoryView(QWidget* field, QWidget* view) {
    if (!field) return;
    Replace(SlotsOf(field).Accessory, view);
    Keyboard::Instance().ReloadInputViews(field);
}

QWidget* InputViews::InputAccessoryView(const QWidget* field) { return Registry().value(field).Accessory; }

} // namespace Jobvane::Platform

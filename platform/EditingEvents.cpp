#include "platform/EditingEvents.h"

#include "platform/Keyboard.h"

#include <QFocusEvent>
#include <QWidget>

namespace Jobvane::Platform {

EditingEvents::EditingEvents(QWidget* input) : QObject(input), Input_(input) {
    setObjectName(QStringLiteral("EditingEvents"));
    input->installEventFilter(this);
}

EditingEvents* EditingEvents::Of(QWidget* input) {
    if (!input) return nullptr;
    if (auto* events = input->findChild<EditingEvents*>(QStringLiteral("EditingEvents"), Qt::FindDirectChildrenOnly))
        return events;
    return new EditingEvents(input);
}

bool EditingEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Input_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A field that holds its panel back is only passed through: editing begins when it opens.
        if (Editing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            Keyboard::Instance().IsHeldBack(Input_))
            return QObject::eventFilter(watched, event);
        if (ShouldBegin_ && !ShouldBegin_()) {
            Input_->clearFocus();
            return true;
        }
        Editing_ = true;
        EditingClass_ = watched->metaObject();
        emit DidBeginEditing();
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (!Editing_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return QObject::eventFilter(watched, event);
        Editing_ = false;
        // A field being destroyed (its window closed while it was edited) ends no editing: whoever
        // listens would read a field that is half gone.
        if (watched->metaObject() != EditingClass_) return QObject::eventFilter(watched, event);
        emit DidEndEditing();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Jobvane::Platform

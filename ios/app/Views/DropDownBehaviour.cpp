#include "ios/app/Views/DropDownBehaviour.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

namespace Jobvane::iOS::Views {

int DropDownBehaviour::ArrowWidth() { return Settings::DropDownArrowRoom; }

void DropDownBehaviour::Install(QLineEdit* field) {
    // A read-only line edit draws no caret and takes no typing; a picker as its input view still
    // brings it up when the field becomes first responder.
    field->setReadOnly(true);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setDragEnabled(false);
    field->installEventFilter(new DropDownBehaviour(field));
}

bool DropDownBehaviour::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field) return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // Only moving on and closing reach the field: no copy, no select-all, no cursor keys.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool passes = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return ||
                            key == Qt::Key_Enter || key == Qt::Key_Escape;
        if (passes) return false;
        event->accept();
        return true;
    }
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::ContextMenu:
        return true;
    case QEvent::MouseButtonRelease:
        field->deselect();
        return false;
    case QEvent::FocusIn:
        // Tab would select the whole text, as in a field typed into; a picked value is no selection.
        QMetaObject::invokeMethod(field, &QLineEdit::deselect, Qt::QueuedConnection);
        return false;
    default:
        return false;
    }
}

void DropDownBehaviour::PaintArrow(QWidget* field) {
    QPainter painter(field);
    painter.setRenderHint(QPainter::Antialiasing);
    const double room = ArrowWidth();
    const double cx = field->width() - room / 2;
    const double cy = field->height() / 2.0 + Settings::DropDownArrowDrop;
    const double half = Settings::DropDownArrowHalfWidth;
    QPainterPath chevron;
    chevron.moveTo(cx - half, cy - half / 2);
    chevron.lineTo(cx, cy + half / 2);
    chevron.lineTo(cx + half, cy - half / 2);
    painter.setPen(QPen(Helpers::UiHelper::SecondaryTextColor(), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}

} // namespace Jobvane::iOS::Views

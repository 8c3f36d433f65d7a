/*
 * Builds a strip of text buttons and stretches in one horizontal layout, in the order the Add
 * calls are made. The layout and the buttons are children of the bar, so they are deleted with it.
 */
#include "platform/Toolbar.h"

#include "platform/Font.h"
#include "platform/PlatformSettings.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace Jobvane::Platform {

Toolbar::Toolbar(QWidget* parent) : QWidget(parent), Layout_(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("Toolbar"));
    // A QWidget subclass paints a style sheet background only with this attribute. The #Toolbar
    // selectors below match the object name set above.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#Toolbar { background: %1; border-top: 1px solid #c8c7cc; }"
                       "#Toolbar QPushButton { border: none; color: %2; padding: 0 8px; }")
            .arg(QString::fromLatin1(Settings::ToolbarColor), QString::fromLatin1(Settings::ToolbarButtonColor)));
    Layout_->setContentsMargins(8, 0, 8, 0);
    Layout_->setSpacing(8);
}

void Toolbar::AddFlexibleSpace() { Layout_->addStretch(1); }

QPushButton* Toolbar::AddButton(const QString& title, std::function<void()> handler) {
    auto* button = new QPushButton(title, this);
    // Buttons of the bar never take the focus, so the field keeps its keyboard while they work.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setFont(Font::Sized(button->font(), Settings::ToolbarButtonFontSize));
    // An empty handler leaves the button unconnected, since calling an empty std::function throws.
    if (handler) connect(button, &QPushButton::clicked, this, [handler = std::move(handler)] { handler(); });
    Layout_->addWidget(button);
    return button;
}

QList<QPushButton*> Toolbar::Buttons() const {
    return findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

QSize Toolbar::sizeHint() const { return QSize(QWidget::sizeHint().width(), Settings::ToolbarHeight); }

} // namespace Jobvane::Platform

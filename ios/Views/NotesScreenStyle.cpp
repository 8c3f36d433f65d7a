/*
 * Builds the common widgets of the notes screens from the shared settings. MakePage supplies the
 * white page and the column a screen fills, MakeCaption and MakeValue the labels to put in it, and
 * SetTextColor recolours a widget through its palette. No state is kept between calls.
 */
#include "ios/Views/NotesScreenStyle.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

// The returned view has no parent, so the caller must take ownership of it. The title bar becomes
// its child and is destroyed with it; whatever `body` pointed to before is overwritten.
QWidget* NotesScreenStyle::MakePage(QWidget* titleBar, QVBoxLayout*& body) {
    auto* view = new QWidget;
    UiHelper::FillBackground(view, Qt::white);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    titleBar->setParent(view);
    layout->addWidget(titleBar);
    body = new QVBoxLayout;
    body->setContentsMargins(Settings::NotesScreenMargin, 8, Settings::NotesScreenMargin, Settings::NotesScreenMargin);
    body->setSpacing(0);
    // The stretch of 1 gives the body the height left under the title bar.
    layout->addLayout(body, 1);
    return view;
}

QLabel* NotesScreenStyle::MakeCaption(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(UiHelper::FontFace1(Settings::NotesSmallFontSize));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, UiHelper::SecondaryTextColor());
    label->setPalette(palette);
    return label;
}

QLabel* NotesScreenStyle::MakeValue(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Shows the value exactly as written, even when it contains something that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(UiHelper::FontFace1(Settings::NotesBodyFontSize));
    label->setWordWrap(true);
    SetTextColor(label, QString::fromUtf8(Settings::NotesTypedTextColor));
    return label;
}

void NotesScreenStyle::SetTextColor(QWidget* widget, const QString& color) {
    QPalette palette = widget->palette();
    // Labels draw with WindowText, text editors with Text; setting both lets one call serve either
    // kind of widget.
    palette.setColor(QPalette::WindowText, QColor(color));
    palette.setColor(QPalette::Text, QColor(color));
    widget->setPalette(palette);
}

} // namespace Jobvane::iOS::Views

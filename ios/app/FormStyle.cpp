/*
 * Makes and styles the Qt widgets that form screens are put together from, taking shared sizes and
 * colours from Settings and UiHelper. The makers create their widget under the given parent and
 * set its object name, while StyleField dresses a field the caller has already created.
 * MakeScreenView differs in returning a view without a parent, which the caller has to take over.
 * Labels and fields are coloured through their palette, buttons through a style sheet.
 */
#include "ios/app/FormStyle.h"

#include "ios/app/AppImages.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/StateViewPresenter.h"
#include "ios/app/UiSettings.h"
#include "platform/Font.h"
#include "platform/ScrollView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Jobvane::iOS {

using Helpers::UiHelper;

namespace {
QColor TextColor() { return QColor(Settings::TextColor); }

// Labels draw with WindowText and line edits with Text, so setting both lets one helper serve
// either. Starting from the widget's own palette keeps its other roles.
void SetTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// Works on a copy, so the caller has to set the result. Boldness is always written: a bold font
// comes back regular unless bold is passed.
QFont Font(QFont font, double size, bool bold = false) {
    font = Platform::Font::Sized(std::move(font), size);
    font.setBold(bold);
    return font;
}
} // namespace

// Both reference parameters are outputs and are overwritten. The nesting is view, scroll, content:
// a screen puts its layout on content and its controller takes view.
QWidget* FormStyle::MakeScreenView(Platform::ScrollView*& scroll, QWidget*& content) {
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll = new Platform::ScrollView(view);
    scroll->setObjectName(QStringLiteral("ScrollView"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Content grows to fill the viewport, which gives a form's closing stretch room to work, and
    // scrolls once its minimum height is larger.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setPalette(palette);
    content = new QWidget;
    content->setObjectName(QStringLiteral("Content"));
    content->setAutoFillBackground(true);
    content->setPalette(palette);
    // The scroll view takes ownership here, which is why content was created without a parent.
    scroll->setWidget(content);
    layout->addWidget(scroll);
    return view;
}

QLabel* FormStyle::MakeHeading(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(Font(label->font(), Settings::HeadingFontSize, true));
    SetTextColor(label, TextColor());
    label->setAlignment(Qt::AlignCenter);
    // Long text wraps and adds height instead of forcing the screen wider.
    label->setWordWrap(true);
    return label;
}

QLabel* FormStyle::MakeBodyLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(Font(label->font(), Settings::BodyFontSize));
    SetTextColor(label, UiHelper::SecondaryTextColor());
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QPushButton* FormStyle::MakePrimaryButton(const QString& title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFixedHeight(Settings::ButtonHeight);
    button->setFont(Font(button->font(), Settings::ButtonFontSize, true));
    button->setCursor(Qt::PointingHandCursor);
    const QColor red = UiHelper::BrandRedColor();
    // The pressed colour comes from the normal one: darker(120) divides its brightness by 1.2, so
    // a value of 240 would become 200.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; }"
                                         " QPushButton:pressed { background: %3; }")
                              .arg(red.name(), QString::fromUtf8(Settings::ButtonTextColor), red.darker(120).name()));
    return button;
}

QPushButton* FormStyle::MakeLinkButton(const QString& title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(Font(button->font(), Settings::BodyFontSize));
    // With no side padding the title starts at the button's left edge, in line with whatever
    // margin the layout sets.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent;"
                                         " padding: 4px 0px; }")
                              .arg(UiHelper::LinkBlueColor().name()));
    return button;
}

QPushButton* FormStyle::MakeBackButton(const QString& name, QWidget* parent, const QString& title) {
    // An empty title selects the default one, so callers can leave it out.
    auto* button =
        MakeLinkButton(title.isEmpty() ? QString::fromUtf8(Settings::BackButtonTitle) : title, name, parent);
    StateViewPresenter::KeepClear(button);
    return button;
}

void FormStyle::StyleField(QLineEdit* field, const QString& placeholder, const QString& name, bool password) {
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setFrame(false);
    field->setFont(Font(field->font(), Settings::FieldFontSize));
    field->setMinimumHeight(Settings::PlainFieldHeight);
    SetTextColor(field, TextColor());
    // Read again after SetTextColor, so the white base is added to the new text colour; a palette
    // copied earlier would put the old colour back.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, Qt::white);
    field->setPalette(palette);
    // When password is false the echo mode is left as it was, not reset.
    if (password) field->setEchoMode(QLineEdit::Password);
}

QWidget* FormStyle::MakeUnderline(const QString& name, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(name);
    // Only the height is fixed; the width comes from the layout.
    line->setFixedHeight(1);
    UiHelper::FillBackground(line, QColor(Settings::UnderlineColor));
    return line;
}

QLabel* FormStyle::MakeImageView(const QString& imageName, int side, const QString& name, QWidget* parent) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setPixmap(AppImages::Named(imageName, side));
    // The label is held to the same square the image was requested at, so a layout cannot stretch
    // it.
    image->setFixedSize(side, side);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

} // namespace Jobvane::iOS

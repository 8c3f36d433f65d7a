/*
 * Builds the widgets that pop-ups have in common, through static functions that hold no state. The
 * widgets belong to the parent passed in, in Qt's usual way; the caller puts them into its own
 * layout and connects their signals.
 */
#include "ios/Views/PopUpChrome.h"

#include "ios/Views/CheckBoxLook.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "ios/app/Views/SelectableButton.h"
#include "platform/ModalFocus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

// The card needs its object name before this call: the selector is built from it once, and it
// keeps the white background off the card's children. A plain QWidget paints a style sheet
// background only with WA_StyledBackground set.
void PopUpChrome::StyleCard(QWidget* card) {
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: %2px; }")
                            .arg(card->objectName())
                            .arg(Settings::FormPopUpCornerRadius));
}

QLabel* PopUpChrome::MakeHeading(const QString& text, QWidget* parent) {
    auto* heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("headingLabel"));
    heading->setFont(UiHelper::FontFace2(Settings::FormHeadingFontSize));
    heading->setWordWrap(true);
    return heading;
}

QLabel* PopUpChrome::MakeLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(UiHelper::FontFace1(Settings::FormFontSize));
    label->setWordWrap(true);
    return label;
}

QPushButton* PopUpChrome::MakeCloseButton(QWidget* parent) {
    auto* close = new QPushButton(QString::fromUtf8(Settings::PopUpCloseTitle), parent);
    close->setObjectName(QStringLiteral("closeButton"));
    Platform::ModalFocus::MarkCancel(close);
    close->setFlat(true);
    close->setFixedSize(32, 32);
    close->setFont(UiHelper::FontFace1(24));
    close->setCursor(Qt::PointingHandCursor);
    return close;
}

QPushButton* PopUpChrome::MakeButton(const QString& title, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(title, parent);
    button->setObjectName(name);
    // The style's 20px radius is half of this height, so at 40 the ends are full half circles.
    button->setMinimumHeight(40);
    button->setFont(UiHelper::FontFace1(Settings::FormFontSize));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: "
                       "20px; padding: 0 18px; } QPushButton:disabled { background: %2; }")
            .arg(QString::fromUtf8(Settings::FormThemeColor), QString::fromUtf8(Settings::FormDisabledColor)));
    return button;
}

// The row has no parent until the caller adds it to a layout. The label is styled for the box's
// state at this moment; a later tick has to style it again.
QHBoxLayout* PopUpChrome::CheckRow(SelectableButton* box, QLabel* label) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(box);
    row->addWidget(label, 1);
    CheckBoxLook::Apply(nullptr, label, box->IsSelected());
    return row;
}

} // namespace Jobvane::iOS::Views

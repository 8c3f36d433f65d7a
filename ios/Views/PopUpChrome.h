#pragma once
// What the forms' pop-ups share: a white card with corners of 40 points, a heading and a close
// button at its top right, and a row of a check box with its label.
#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace Jobvane::iOS::Views {

class SelectableButton;

class PopUpChrome {
public:
    PopUpChrome() = delete;

    static void StyleCard(QWidget* card);
    static QLabel* MakeHeading(const QString& text, QWidget* parent);
    static QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent);
    static QPushButton* MakeCloseButton(QWidget* parent);
    // A filled button in the theme colour.
    static QPushButton* MakeButton(const QString& title, const QString& name, QWidget* parent);
    // Box and label side by side; the label shows the unticked colour.
    static QHBoxLayout* CheckRow(SelectableButton* box, QLabel* label);
};

} // namespace Jobvane::iOS::Views

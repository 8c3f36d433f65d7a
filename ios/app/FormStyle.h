#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Jobvane::Platform {
class ScrollView;
}

namespace Jobvane::iOS {

// The look the sign-in and password screens share: a white scrolling page, headings, body texts,
// the brand's filled button, link buttons, fields with an underline and image views.
class FormStyle {
public:
    FormStyle() = delete;

    // A white screen view holding a scroll view whose content the caller lays out; the scroll
    // view lets the keyboard avoidance move fields into view.
    static QWidget* MakeScreenView(Platform::ScrollView*& scroll, QWidget*& content);

    static QLabel* MakeHeading(const QString& text, const QString& name, QWidget* parent);
    static QLabel* MakeBodyLabel(const QString& text, const QString& name, QWidget* parent);
    static QPushButton* MakePrimaryButton(const QString& title, const QString& name, QWidget* parent);
    static QPushButton* MakeLinkButton(const QString& title, const QString& name, QWidget* parent);
    // A screen's way back, a link button ("Back" unless titled otherwise) that error and no-internet
    // views leave free, so a screen whose load failed can always be left.
    static QPushButton* MakeBackButton(const QString& name, QWidget* parent, const QString& title = {});
    // A borderless field on an underline of its own; password fields hide what is typed.
    static void StyleField(QLineEdit* field, const QString& placeholder, const QString& name, bool password);
    static QWidget* MakeUnderline(const QString& name, QWidget* parent);
    static QLabel* MakeImageView(const QString& imageName, int side, const QString& name, QWidget* parent);
};

} // namespace Jobvane::iOS

#pragma once
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace Jobvane::iOS::Views {

// The look the notes, edit-note, change-log and send e-mail screens share: a white page under a
// title bar, small grey captions and black value texts.
class NotesScreenStyle {
public:
    NotesScreenStyle() = delete;

    // A white screen view; `body` is the column under the bar, with the screen's side margins.
    static QWidget* MakePage(QWidget* titleBar, QVBoxLayout*& body);
    static QLabel* MakeCaption(const QString& text, const QString& name, QWidget* parent);
    static QLabel* MakeValue(const QString& text, const QString& name, QWidget* parent);
    static void SetTextColor(QWidget* widget, const QString& color);
};

} // namespace Jobvane::iOS::Views

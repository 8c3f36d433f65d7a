#pragma once
#include <QPointer>
#include <QString>

class QHBoxLayout;
class QIcon;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Jobvane::iOS {

// The look the list screens share (the work orders and the directory): a top bar with the screen's
// title and icon buttons, and the search bar that opens below it.
class ListStyle {
public:
    ListStyle() = delete;

    enum class Icon { Search, Filter, Refresh, Add };

    // The bar's icons, drawn on a 24 x 24 grid.
    static QIcon DrawIcon(Icon icon);
    static QPushButton* MakeBarButton(Icon icon, const QString& name, QWidget* parent);

    // The top bar with its title; the caller adds its buttons (children of the bar) to the row.
    struct TopBar {
        QWidget* Bar = nullptr;
        QHBoxLayout* Row = nullptr;
    };
    static TopBar MakeTopBar(const QString& name, const QString& title, QWidget* parent);

    // The search bar: a field with the placeholder and a close button, in a row of the bar's colour.
    static void MakeSearchBar(const QString& placeholder, const QString& closeName, QWidget* parent,
                              QPointer<QWidget>& view, QPointer<QLineEdit>& field, QPointer<QPushButton>& close);
};

} // namespace Jobvane::iOS

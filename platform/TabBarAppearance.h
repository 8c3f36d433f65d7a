#pragma once
#include <QColor>

namespace Jobvane::Platform {

// App-wide look of every tab bar, set once at launch.
struct TabBarAppearance {
    // Tint of the selected item's image; invalid keeps the platform's default.
    QColor SelectedImageTintColor;
    // Text colour of the selected item's title; invalid keeps the platform's default.
    QColor SelectedTitleColor;

    static TabBarAppearance& Shared();
};

} // namespace Jobvane::Platform

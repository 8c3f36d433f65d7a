#pragma once
#include <QString>

class QWidget;

namespace Jobvane::Platform {

// Renders a window (or any view) as it is on screen to a PNG file, headless or not.
class Screenshot {
public:
    Screenshot() = delete;

    // Lets pending layout and paint events run first. False when the file cannot be written.
    static bool Save(QWidget* view, const QString& path);
};

} // namespace Jobvane::Platform

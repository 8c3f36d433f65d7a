#pragma once
#include <QFont>

namespace Jobvane::Platform {

// Font sizes in one unit everywhere: a point of the phone-sized window is one device-independent
// pixel, as the window's geometry is. Qt's own points follow the display's dots per inch instead,
// so a size set in them would render larger or smaller than the same size set here.
class Font {
public:
    Font() = delete;
    // The font at a size in points of the window.
    static QFont Sized(QFont font, double points);
};

} // namespace Jobvane::Platform

/*
 * Sets fonts by rounded pixel size, never below one: 12.5 gives 13.
 */
#include "platform/Font.h"

#include <algorithm>
#include <cmath>

namespace Jobvane::Platform {

QFont Font::Sized(QFont font, double points) {
    font.setPixelSize(std::max(1, int(std::lround(points))));
    return font;
}

} // namespace Jobvane::Platform

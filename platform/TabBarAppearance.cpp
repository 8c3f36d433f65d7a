/*
 * Holds the single appearance object, built on the first call.
 */
#include "platform/TabBarAppearance.h"

namespace Jobvane::Platform {

TabBarAppearance& TabBarAppearance::Shared() {
    static TabBarAppearance appearance;
    return appearance;
}

} // namespace Jobvane::Platform

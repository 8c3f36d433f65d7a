#include "platform/Window.h"

#include "platform/PlatformSettings.h"

namespace Jobvane::Platform {

Window::Window(QWidget* parent) : QWidget(parent) {
    resize(Settings::DefaultWindowWidth, Settings::DefaultWindowHeight);
    setWindowTitle(QStringLiteral("Jobvane"));
}

} // namespace Jobvane::Platform

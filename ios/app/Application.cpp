#include "ios/app/Application.h"

#include "platform/Window.h"

#include <QApplication>

namespace Jobvane::iOS {

int Application::Main(int argc, char** argv) {
    QApplication app(argc, argv);
    Platform::Window window;
    window.show();
    return app.exec();
}

} // namespace Jobvane::iOS

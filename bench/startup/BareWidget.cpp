// The start-up benchmark's baseline: a bare QWidget program of the app's window size that shows
// one empty window, through the same first-frame probe as the app.
#include "platform/FirstFrameProbe.h"
#include "platform/PlatformSettings.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(Jobvane::Platform::Settings::DefaultWindowWidth, Jobvane::Platform::Settings::DefaultWindowHeight);
    Jobvane::Platform::FirstFrameProbe::InstallIfAsked(&window);
    window.show();
    return app.exec();
}

// The start-up benchmark's baseline: a bare QWidget program of the app's window size that shows
// one empty window, through the same first-frame probe as the app. With --one-label the window
// shows one line of text, which is what it costs to start the text system: the font
// configuration, the font database and one face. The empty window never starts it.
#include "platform/FirstFrameProbe.h"
#include "platform/PlatformSettings.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(Jobvane::Platform::Settings::DefaultWindowWidth, Jobvane::Platform::Settings::DefaultWindowHeight);
    if (app.arguments().contains(QStringLiteral("--one-label"))) new QLabel(QStringLiteral("Sign In"), &window);
    Jobvane::Platform::FirstFrameProbe::InstallIfAsked(&window);
    window.show();
    return app.exec();
}

#include "platform/FirstFrameProbe.h"

#include "platform/PlatformSettings.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace Jobvane::Platform {

namespace {
// Watches every paint of the application for one inside the window: the window itself may never
// be painted where its screens cover it.
class Probe : public QObject {
public:
    explicit Probe(QWidget* window) : QObject(window), Window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !Seen_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == Window_) {
            Seen_ = true;
            // The frame is on screen once the event loop is back, after every widget of it painted
            // and the backing store was flushed.
            QTimer::singleShot(0, this, [] {
                std::fputs(Settings::FirstFrameMarker, stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* Window_;
    bool Seen_ = false;
};
} // namespace

void FirstFrameProbe::InstallIfAsked(QWidget* window) {
    if (!window || qEnvironmentVariableIsEmpty(Settings::FirstFrameProbeVariable)) return;
    QCoreApplication::instance()->installEventFilter(new Probe(window));
}

} // namespace Jobvane::Platform

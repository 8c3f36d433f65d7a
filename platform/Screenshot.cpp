#include "platform/Screenshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

namespace Jobvane::Platform {

bool Screenshot::Save(QWidget* view, const QString& path) {
    if (!view) return false;
    // A short settle: layouts, posted events and the first paint of every child.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return view->grab().save(path, "PNG");
}

} // namespace Jobvane::Platform

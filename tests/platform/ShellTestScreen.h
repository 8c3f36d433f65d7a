#pragma once
// A screen that records the life-cycle calls it hears, for the container tests.
#include "platform/ViewController.h"

#include <QStringList>

namespace Jobvane::Testing {

class ShellTestScreen : public Platform::ViewController {
    Q_OBJECT
public:
    explicit ShellTestScreen(QString name = {}) : Name(std::move(name)) { SetTitle(Name); }
    QString Name;
    QStringList Calls;

protected:
    void ViewDidLoad() override { Calls << QStringLiteral("load"); }
    void ViewWillAppear(bool) override { Calls << QStringLiteral("willAppear"); }
    void ViewDidAppear(bool) override { Calls << QStringLiteral("didAppear"); }
    void ViewWillDisappear(bool) override { Calls << QStringLiteral("willDisappear"); }
    void ViewDidDisappear(bool) override { Calls << QStringLiteral("didDisappear"); }
};

} // namespace Jobvane::Testing

#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace Jobvane::Platform {

class ViewController;

// The registry of screens by storyboard name and identifier. The app registers a factory for each
// screen once at start-up; the screens then instantiate one another by identifier.
class Storyboard {
public:
    using Factory = std::function<ViewController*()>;

    // Registers (or replaces) a screen; the initial one is what InstantiateInitialViewController makes.
    static void Register(const QString& storyboard, const QString& identifier, Factory factory, bool initial = false);
    static void Unregister(const QString& storyboard);

    static Storyboard FromName(const QString& name);

    QString Name() const { return Name_; }
    bool Contains(const QString& identifier) const;
    QStringList Identifiers() const;

    // A new screen with no parent; null (with a warning) when nothing is registered so.
    ViewController* InstantiateViewController(const QString& identifier) const;
    ViewController* InstantiateInitialViewController() const;
    template <class T> T* InstantiateViewController(const QString& identifier) const;

private:
    explicit Storyboard(QString name) : Name_(std::move(name)) {}
    QString Name_;
};

} // namespace Jobvane::Platform

#include "platform/ViewController.h"

namespace Jobvane::Platform {
template <class T> T* Storyboard::InstantiateViewController(const QString& identifier) const {
    ViewController* controller = InstantiateViewController(identifier);
    if (auto* typed = qobject_cast<T*>(controller)) return typed;
    delete controller;
    return nullptr;
}
} // namespace Jobvane::Platform

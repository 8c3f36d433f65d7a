/*
 * Keeps a process-wide table of boards by name, each with its screen factories, their registration
 * order and an initial identifier. Register builds the entries; a Storyboard object holds just a
 * name and looks it up on each call, so it can be made before its screens are registered.
 * Instantiation runs the factory and stamps the identifier on the new controller.
 */
#include "platform/Storyboard.h"

#include <QHash>
#include <QLoggingCategory>

namespace Jobvane::Platform {

Q_LOGGING_CATEGORY(LogStoryboard, "jobvane.platform.storyboard")

namespace {
struct Board {
    QHash<QString, Storyboard::Factory> Factories;
    QStringList Order;
    QString Initial;
};
QHash<QString, Board>& Boards() {
    static QHash<QString, Board> boards;
    return boards;
}
} // namespace

void Storyboard::Register(const QString& storyboard, const QString& identifier, Factory factory, bool initial) {
    Board& board = Boards()[storyboard];
    // Replacing a screen keeps its place in the order instead of listing it twice.
    if (!board.Factories.contains(identifier)) board.Order.append(identifier);
    board.Factories.insert(identifier, std::move(factory));
    // The first screen is initial by default: after A and then B it is A, unless B was registered
    // with the flag set.
    if (initial || board.Initial.isEmpty()) board.Initial = identifier;
}

void Storyboard::Unregister(const QString& storyboard) { Boards().remove(storyboard); }

Storyboard Storyboard::FromName(const QString& name) { return Storyboard(name); }

bool Storyboard::Contains(const QString& identifier) const {
    auto it = Boards().constFind(Name_);
    return it != Boards().constEnd() && it->Factories.contains(identifier);
}

QStringList Storyboard::Identifiers() const {
    auto it = Boards().constFind(Name_);
    return it == Boards().constEnd() ? QStringList() : it->Order;
}

ViewController* Storyboard::InstantiateViewController(const QString& identifier) const {
    auto board = Boards().constFind(Name_);
    if (board == Boards().constEnd() || !board->Factories.contains(identifier)) {
        qCWarning(LogStoryboard) << "No screen" << identifier << "in storyboard" << Name_;
        return nullptr;
    }
    ViewController* controller = board->Factories.value(identifier)();
    // A factory may return null, which goes to the caller without a warning.
    if (controller) controller->SetStoryboardIdentifier(identifier);
    return controller;
}

ViewController* Storyboard::InstantiateInitialViewController() const {
    auto board = Boards().constFind(Name_);
    if (board == Boards().constEnd() || board->Initial.isEmpty()) {
        qCWarning(LogStoryboard) << "Storyboard" << Name_ << "has no initial screen";
        return nullptr;
    }
    return InstantiateViewController(board->Initial);
}

} // namespace Jobvane::Platform

#pragma once
// A view the user presses like a button although it is none (a badge that opens a list of
// choices, a field that opens a pop-up): a tap runs its action, Tab reaches it, and Space or
// Return runs the action too. Merely gaining the focus runs nothing. The object belongs to the view.
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace Jobvane::Platform {

class Pressable : public QObject {
    Q_OBJECT
public:
    static Pressable* Install(QWidget* view, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Pressable(QWidget* view, std::function<void()> action);

    QPointer<QWidget> View_;
    std::function<void()> Action_;
};

} // namespace Jobvane::Platform

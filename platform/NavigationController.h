#pragma once
#include "platform/ViewController.h"

#include <QHash>

class QLabel;
class QPushButton;

namespace Jobvane::Platform {

class ContainerView;

// A stack of screens: the top one is in view, under an optional bar with a back button.
// Popped screens are deleted later.
// The keyboard follows the stack: a screen coming into view takes it where typing begins on it
// (its first text field), else on the screen itself so that the first Tab reaches its own controls
// before the tab bar; a screen that leaves gives it back to the control that opened it (the
// button, the list's row), as a pop-up does.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);

    void PushViewController(ViewController* controller, bool animated);
    // Pops the top screen (never the root); returns it, already scheduled for deletion.
    ViewController* PopViewController(bool animated);
    void PopToRootViewController(bool animated);
    void SetViewControllers(const QList<ViewController*>& controllers, bool animated);

    QList<ViewController*> ViewControllers() const;
    ViewController* TopViewController() const;
    // The screen the user sees: what the top screen presents, else the top screen.
    ViewController* VisibleViewController() const;

    bool IsNavigationBarHidden() const { return NavigationBarHidden_; }
    void SetNavigationBarHidden(bool hidden, bool animated = false);
    QWidget* NavigationBar() const;
    QLabel* TitleLabel() const;
    QPushButton* BackButton() const;

protected:
    void LoadView() override;
    QList<ViewController*> VisibleChildren() const override;

private:
    // `opener`: the control to give the keyboard back to when `to` comes back into view; null
    // when `to` arrives for the first time.
    void Transition(ViewController* from, ViewController* to, bool animated, bool arriving, QWidget* opener = nullptr);
    void FocusScreen(QWidget* view, bool arriving, QWidget* opener);
    // The control of the top screen that has the keyboard, when one has.
    QWidget* FocusedInTop() const;
    void LayOut();
    void UpdateBar();

    QList<QPointer<ViewController>> Stack_;
    // For each screen above the root: the control of the screen below that opened it.
    QHash<const ViewController*, QPointer<QWidget>> Openers_;
    bool NavigationBarHidden_ = false;
    QPointer<ContainerView> Container_;
    QPointer<QWidget> Bar_;
    QPointer<QPushButton> BackButton_;
    QPointer<QLabel> TitleLabel_;
    QPointer<QWidget> Content_;
};

} // namespace Jobvane::Platform

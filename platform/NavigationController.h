#pragma once
#include "platform/ViewController.h"

class QLabel;
class QPushButton;

namespace Jobvane::Platform {

class ContainerView;

// A stack of screens: the top one is in view, under an optional bar with a back button.
// Popped screens are deleted later.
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
    void Transition(ViewController* from, ViewController* to, bool animated);
    void LayOut();
    void UpdateBar();

    QList<QPointer<ViewController>> Stack_;
    bool NavigationBarHidden_ = false;
    QPointer<ContainerView> Container_;
    QPointer<QWidget> Bar_;
    QPointer<QPushButton> BackButton_;
    QPointer<QLabel> TitleLabel_;
    QPointer<QWidget> Content_;
};

} // namespace Jobvane::Platform

#pragma once
#include "platform/ViewController.h"

namespace Jobvane::Platform {

class ContainerView;
class TabBarButton;

// Screens side by side behind a tab bar; the selected one is in view. The keyboard follows the
// selection: on the bar it stays on the selected tab, in a screen it goes to the one that comes.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject* parent = nullptr);

    void SetViewControllers(const QList<ViewController*>& controllers);
    QList<ViewController*> ViewControllers() const;

    int SelectedIndex() const { return SelectedIndex_; }
    // Out-of-range indexes are ignored.
    void SetSelectedIndex(int index);
    ViewController* SelectedViewController() const;

    QWidget* TabBar() const;
    // The button of one tab, for clicking in tests and screenshots; null when out of range.
    TabBarButton* TabButton(int index) const;

signals:
    void SelectedIndexChanged(int index);

protected:
    void LoadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QList<ViewController*> VisibleChildren() const override;

private:
    void RebuildBar();
    void KeepKeyboardOnSelectedTab();
    void LayOut();

    QList<QPointer<ViewController>> Controllers_;
    int SelectedIndex_ = -1;
    QPointer<ContainerView> Container_;
    QPointer<QWidget> Content_;
    QPointer<QWidget> Bar_;
    QList<QPointer<TabBarButton>> Buttons_;
};

} // namespace Jobvane::Platform

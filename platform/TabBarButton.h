#pragma once
#include <QAbstractButton>
#include <QPointer>

namespace Jobvane::Platform {

class TabBarItem;

// One button of the tab bar: the item's image over its title, with the badge at the top right.
class TabBarButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TabBarButton(TabBarItem* item, QWidget* parent = nullptr);

    TabBarItem* Item() const { return Item_; }
    void SetSelected(bool selected);
    bool IsSelected() const { return Selected_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TabBarItem> Item_;
    bool Selected_ = false;
};

} // namespace Jobvane::Platform

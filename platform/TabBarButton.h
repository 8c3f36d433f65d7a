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

    // Where the title is drawn at the button's width, in the button. A title too wide for the tab
    // takes a smaller size, down to the minimum, and only then ends in an ellipsis (the whole title
    // in the tooltip), so neighbouring titles never touch.
    QRect TitleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Title {
        QFont Font;
        QString Text;
        QRect Rect;
    };
    Title FitTitle() const;
    void UpdateToolTip();

    QPointer<TabBarItem> Item_;
    bool Selected_ = false;
};

} // namespace Jobvane::Platform

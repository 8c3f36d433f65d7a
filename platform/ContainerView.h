#pragma once
#include <QWidget>

#include <functional>

namespace Jobvane::Platform {

// A plain view that lays its children out in code each time its size changes: the containers and
// the pop-ups place their children by arithmetic, not by a layout engine.
class ContainerView : public QWidget {
    Q_OBJECT
public:
    explicit ContainerView(QWidget* parent = nullptr);

    void SetLayoutHandler(std::function<void()> handler);
    void RunLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> LayoutHandler_;
};

} // namespace Jobvane::Platform

#pragma once
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QPushButton;

namespace Jobvane::Platform {

// A bar of items: flexible spaces and plain buttons, laid out left to right (the keyboard's Done bar).
class Toolbar : public QWidget {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr);

    void AddFlexibleSpace();
    QPushButton* AddButton(const QString& title, std::function<void()> handler);
    QList<QPushButton*> Buttons() const;

    QSize sizeHint() const override;

private:
    QHBoxLayout* Layout_;
};

} // namespace Jobvane::Platform

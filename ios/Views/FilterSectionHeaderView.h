#pragma once
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace Jobvane::iOS::Views {

// The header of one option group of the list filter: the group's title, an expand button showing
// whether the group is open, and a rule under them. A tap on the header or on its button runs
// the toggle action once.
class FilterSectionHeaderView : public QWidget {
    Q_OBJECT
public:
    FilterSectionHeaderView(const QString& title, int section, bool expanded, std::function<void(int)> toggle,
                            QWidget* parent = nullptr);

    int Section() const { return Section_; }
    QLabel* TitleLabel() const { return TitleLabel_; }
    QPushButton* HeaderButton() const { return HeaderButton_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    int Section_;
    std::function<void(int)> Toggle_;
    QPointer<QLabel> TitleLabel_;
    QPointer<QPushButton> HeaderButton_;
    QPointer<QWidget> Separator_;
};

} // namespace Jobvane::iOS::Views

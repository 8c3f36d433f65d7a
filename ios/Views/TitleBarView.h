#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

namespace Jobvane::iOS::Views {

// The top bar of the pushed work-order screens: a Back link at the left and the screen's title in
// the middle.
class TitleBarView : public QWidget {
    Q_OBJECT
public:
    TitleBarView(const QString& title, QWidget* parent = nullptr);

    QPushButton* BackButton() const { return BackButton_; }
    QLabel* TitleLabel() const { return TitleLabel_; }

private:
    QPushButton* BackButton_ = nullptr;
    QLabel* TitleLabel_ = nullptr;
};

} // namespace Jobvane::iOS::Views

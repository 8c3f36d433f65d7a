#pragma once
// The grid in which the recurrence pop-up's user picks days of the month: a white card over a
// dimmed layer on top of the whole window (the pop-up included), with a close button and five rows
// of seven day cells, 1 to 31 and four blank cells. Each tap ticks or unticks a day in the owner's
// list; Close sorts the list, takes the layer away and tells the owner. The grid is built when first
// shown and kept, cells as the user left them, until its owner drops it.
#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace Jobvane::Platform {
class WindowOverlay;
}

namespace Jobvane::iOS::Views {

class DayOfMonthGridView : public QObject {
    Q_OBJECT
public:
    // The grid works on the owner's list, which must outlive it.
    explicit DayOfMonthGridView(QList<int>* selectedDays, QObject* parent = nullptr);
    ~DayOfMonthGridView() override;

    // Builds the card on first use (cells ticked from the list) and shows it.
    void Show();
    bool IsShown() const;
    // The cell's day flips in the list (added once, or removed).
    void ToggleDay(QPushButton* cell);
    // Sorts the list ascending, takes the grid off the screen and raises Closed.
    void CloseDayGrid();

    QWidget* Card() const { return Card_; }
    QPushButton* CloseButton() const { return CloseButton_; }
    // Day 1 to 35; 32 to 35 are the blank cells.
    QPushButton* Cell(int day) const;

signals:
    void Closed();

private:
    void Build();
    void Paint(QPushButton* cell, bool ticked);

    QList<int>* SelectedDays_;
    QPointer<QWidget> Card_;
    QPointer<QPushButton> CloseButton_;
    QList<QPointer<QPushButton>> Cells_;
    Platform::WindowOverlay* Overlay_ = nullptr;
};

} // namespace Jobvane::iOS::Views

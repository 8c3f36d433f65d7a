/*
 * Lets the user tick days of the month directly in a list that belongs to the owner. Show builds
 * the card and its overlay once, painting the cells from the list; from then on a click goes
 * through ToggleDay, which changes the list and repaints the cell. CloseDayGrid sorts the list,
 * hides the overlay and emits Closed, so ascending order can be relied on only once that signal
 * arrives. DayGridCard fits the cells to the room the card gets.
 */
#include "ios/Views/DayOfMonthGridView.h"

#include "ios/Views/CheckBoxLook.h"
#include "ios/Views/PopUpChrome.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/WindowOverlay.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
constexpr int CardInset = 20;
constexpr int CellGap = 5;
constexpr int CloseRowHeight = 30;
constexpr int CloseRowGap = 10;

// The grid's card: square cells as large as its width allows, and no larger than its height allows
// where the window is short, so the whole grid shows at any size of the window.
class DayGridCard : public QWidget {
public:
    using QWidget::QWidget;

    bool hasHeightForWidth() const override { return true; }
    // Works from the cell side back to the height. A width of 355 with seven columns gives (355 -
    // 40 - 30) / 7 = 40 by integer division, and five rows then need 80 + 200 + 20 = 300.
    int heightForWidth(int width) const override {
        return Chrome() + Settings::DayGridRows * SideForWidth(width) + (Settings::DayGridRows - 1) * CellGap;
    }
    // The cells shrink with the card.
    QSize minimumSizeHint() const override { return QSize(0, 0); }

protected:
    // Takes the smaller of the sides that the width and the height allow. At 355 by 280 the height
    // gives (280 - 80 - 20) / 5 = 36, which wins over 40. The floor of 0 keeps a tiny card from
    // asking for cells of negative size.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int byHeight = (height() - Chrome() - (Settings::DayGridRows - 1) * CellGap) / Settings::DayGridRows;
        const int side = std::max(0, std::min(SideForWidth(width()), byHeight));
        // Build makes the day cells checkable, and that is how they are told apart here; a button
        // that is not checkable keeps its own size.
        for (QPushButton* cell : findChildren<QPushButton*>())
            if (cell->isCheckable()) cell->setFixedSize(side, side);
    }

private:
    static int Chrome() { return 2 * CardInset + CloseRowHeight + CloseRowGap; }
    static int SideForWidth(int width) {
        return std::max(0,
                        (width - 2 * CardInset - (Settings::DayGridColumns - 1) * CellGap) / Settings::DayGridColumns);
    }
};
} // namespace

DayOfMonthGridView::DayOfMonthGridView(QList<int>* selectedDays, QObject* parent)
    : QObject(parent), SelectedDays_(selectedDays) {}

// The overlay is held by a plain pointer and freed here. It is still null if the grid was never
// shown, and deleting null does nothing.
DayOfMonthGridView::~DayOfMonthGridView() { delete Overlay_; }

// Cells_ is filled in day order, so day 1 sits at index 0. Before the first Show the list is empty
// and any day gives null.
QPushButton* DayOfMonthGridView::Cell(int day) const {
    return day >= 1 && day <= Cells_.size() ? Cells_[day - 1].data() : nullptr;
}

bool DayOfMonthGridView::IsShown() const { return Overlay_ && Overlay_->IsShown(); }

void DayOfMonthGridView::Show() {
    if (!Overlay_) Build();
    Overlay_->Show();
}

void DayOfMonthGridView::Build() {
    auto* card = new DayGridCard;
    card->setObjectName(QStringLiteral("dayGridCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#dayGridCard { background: white; border-radius: 20px; }"));
    Card_ = card;

    CloseButton_ = PopUpChrome::MakeCloseButton(card);
    CloseButton_->setObjectName(QStringLiteral("dayGridCloseButton"));
    CloseButton_->setFixedSize(45, CloseRowHeight);
    connect(CloseButton_, &QPushButton::clicked, this, &DayOfMonthGridView::CloseDayGrid, Qt::UniqueConnection);

    // Square cells, sized by the card (0.9 of the window wide): 20 points inside it on each side, 5 between.
    auto* grid = new QGridLayout;
    grid->setSpacing(CellGap);
    for (int row = 0; row < Settings::DayGridRows; ++row)
        for (int column = 0; column < Settings::DayGridColumns; ++column) {
            // With seven columns, row 1 and column 2 give 7 + 2 + 1 = day 10, and row 4 and column
            // 3 give 32, the first blank cell.
            const int day = row * Settings::DayGridColumns + column + 1;
            auto* cell = new QPushButton(QString::number(day), card);
            cell->setObjectName(QStringLiteral("dayCell%1").arg(day));
            cell->setCheckable(true);
            cell->setFont(UiHelper::FontFace1(Settings::FormFontSize));
            if (day > Settings::DayGridLastDay) {
                // Blank: white on the white card, and deaf to touches.
                cell->setStyleSheet(QStringLiteral("QPushButton { color: white; background: white; border: 0; }"));
                cell->setAttribute(Qt::WA_TransparentForMouseEvents);
                cell->setFocusPolicy(Qt::NoFocus); // deaf to the keyboard too
            } else {
                Paint(cell, SelectedDays_->contains(day));
            }
            // Blank cells are connected as well; ToggleDay turns them away by their number.
            connect(cell, &QPushButton::clicked, this, [this, cell] { ToggleDay(cell); });
            grid->addWidget(cell, row, column);
            Cells_.append(cell);
        }

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(CloseButton_);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(CardInset, CardInset, CardInset, CardInset);
    layout->setSpacing(CloseRowGap);
    layout->addLayout(top);
    layout->addLayout(grid);
    Overlay_ = new Platform::WindowOverlay(card, QColor(QString::fromUtf8(Settings::FormOverlayColor)));
    Overlay_->SetSize({Platform::PopUpSide::OfHost(Settings::DayGridWidthShare), Platform::PopUpSide::Own()});
}

void DayOfMonthGridView::Paint(QPushButton* cell, bool ticked) {
    cell->setChecked(ticked);
    const QString text = ticked ? QStringLiteral("white") : CheckBoxLook::UntickedColor().name();
    const QString back = ticked ? CheckBoxLook::TickedColor().name() : QStringLiteral("white");
    cell->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 2px solid %3; border-radius: 10px; }")
            .arg(text, back, QString::fromUtf8(Settings::DayGridBorderColor)));
}

// The day is read back from the cell's text, so that text must stay a plain number. A null cell,
// other text or a day past the last one leaves the list untouched.
void DayOfMonthGridView::ToggleDay(QPushButton* cell) {
    if (!cell) return;
    bool number = false;
    const int day = cell->text().toInt(&number);
    if (!number || day < 1 || day > Settings::DayGridLastDay) return;
    // A checkable button has flipped itself already when clicked; the list decides the state.
    const bool ticked = !SelectedDays_->contains(day);
    // Painting also sets the checked state, which brings the button back in line with the list.
    // setChecked does not emit clicked, so this does not call ToggleDay again.
    Paint(cell, ticked);
    if (ticked)
        SelectedDays_->append(day);
    else
        SelectedDays_->removeAll(day);
}

void DayOfMonthGridView::CloseDayGrid() {
    // Sorting comes before the signal so that receivers read the final order: ticking 15 and then
    // 3 in an empty list leaves 15, 3, which is handed over as 3, 15.
    std::sort(SelectedDays_->begin(), SelectedDays_->end());
    if (Overlay_) Overlay_->Hide();
    emit Closed();
}

} // namespace Jobvane::iOS::Views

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

DayOfMonthGridView::DayOfMonthGridView(QList<int>* selectedDays, QObject* parent)
    : QObject(parent), SelectedDays_(selectedDays) {}

DayOfMonthGridView::~DayOfMonthGridView() { delete Overlay_; }

QPushButton* DayOfMonthGridView::Cell(int day) const {
    return day >= 1 && day <= Cells_.size() ? Cells_[day - 1].data() : nullptr;
}

bool DayOfMonthGridView::IsShown() const { return Overlay_ && Overlay_->IsShown(); }

void DayOfMonthGridView::Show() {
    if (!Overlay_) Build();
    Overlay_->Show();
}

void DayOfMonthGridView::Build() {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("dayGridCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#dayGridCard { background: white; border-radius: 20px; }"));
    Card_ = card;

    CloseButton_ = PopUpChrome::MakeCloseButton(card);
    CloseButton_->setObjectName(QStringLiteral("dayGridCloseButton"));
    CloseButton_->setFixedSize(45, 30);
    connect(CloseButton_, &QPushButton::clicked, this, &DayOfMonthGridView::CloseDayGrid, Qt::UniqueConnection);

    // Square cells: the card is 0.9 of the screen wide, 20 points inside it on both sides, 5 between.
    const double cardWidth = UiHelper::ScreenWidth() * 0.9;
    const int side = int((cardWidth - 40 - 5 * (Settings::DayGridColumns - 1)) / Settings::DayGridColumns);
    auto* grid = new QGridLayout;
    grid->setSpacing(5);
    for (int row = 0; row < Settings::DayGridRows; ++row)
        for (int column = 0; column < Settings::DayGridColumns; ++column) {
            const int day = row * Settings::DayGridColumns + column + 1;
            auto* cell = new QPushButton(QString::number(day), card);
            cell->setObjectName(QStringLiteral("dayCell%1").arg(day));
            cell->setCheckable(true);
            cell->setFixedSize(side, side);
            cell->setFont(UiHelper::FontFace1(Settings::FormFontSize));
            if (day > Settings::DayGridLastDay) {
                // Blank: white on the white card, and deaf to touches.
                cell->setStyleSheet(QStringLiteral("QPushButton { color: white; background: white; border: 0; }"));
                cell->setAttribute(Qt::WA_TransparentForMouseEvents);
                cell->setFocusPolicy(Qt::NoFocus); // deaf to the keyboard too
            } else {
                Paint(cell, SelectedDays_->contains(day));
            }
            connect(cell, &QPushButton::clicked, this, [this, cell] { ToggleDay(cell); });
            grid->addWidget(cell, row, column);
            Cells_.append(cell);
        }

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(CloseButton_);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addLayout(grid);
    card->setFixedWidth(int(cardWidth));
    card->adjustSize();
    card->resize(int(cardWidth), card->sizeHint().height());
    Overlay_ = new Platform::WindowOverlay(card, QColor(QString::fromUtf8(Settings::FormOverlayColor)));
}

void DayOfMonthGridView::Paint(QPushButton* cell, bool ticked) {
    cell->setChecked(ticked);
    const QString text = ticked ? QStringLiteral("white") : CheckBoxLook::UntickedColor().name();
    const QString back = ticked ? CheckBoxLook::TickedColor().name() : QStringLiteral("white");
    cell->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: 2px solid %3; border-radius: 10px; }")
            .arg(text, back, QString::fromUtf8(Settings::DayGridBorderColor)));
}

void DayOfMonthGridView::ToggleDay(QPushButton* cell) {
    if (!cell) return;
    bool number = false;
    const int day = cell->text().toInt(&number);
    if (!number || day < 1 || day > Settings::DayGridLastDay) return;
    // A checkable button has flipped itself already when clicked; the list decides the state.
    const bool ticked = !SelectedDays_->contains(day);
    Paint(cell, ticked);
    if (ticked)
        SelectedDays_->append(day);
    else
        SelectedDays_->removeAll(day);
}

void DayOfMonthGridView::CloseDayGrid() {
    std::sort(SelectedDays_->begin(), SelectedDays_->end());
    if (Overlay_) Overlay_->Hide();
    emit Closed();
}

} // namespace Jobvane::iOS::Views

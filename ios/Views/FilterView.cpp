/*
 * Draws the filter card, lays out its parts and turns button clicks into app-wide events. The
 * constructor makes only the header; BuildFilterTable adds the option table, its source and the
 * Apply button, and must run before RestoreSelection or Apply can do anything. Clicks change
 * nothing in the card itself: they are raised through FilterEvents, and closing or resetting is
 * left to the subscribers. LayOut computes all positions by hand and runs after construction,
 * after each build and on each resize.
 */
#include "ios/Views/FilterView.h"

#include "ios/TableSource/FilterTableViewSource.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/ModalFocus.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
constexpr int HeaderTop = 36;
constexpr int HeaderHeight = 40;
constexpr int HeaderSide = 36;
} // namespace

FilterView::FilterView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FilterView"));
    // The widget's own background stays clear, so what lies behind shows at the corners outside
    // the rounded card drawn in paintEvent.
    setAttribute(Qt::WA_TranslucentBackground);

    auto* title = new QLabel(Text(Settings::FilterTitle), this);
    title->setObjectName(QStringLiteral("TitleLabel"));
    title->setFont(UiHelper::FontFace2(Settings::HeadingFontSize));
    title->setAlignment(Qt::AlignCenter);
    TitleLabel_ = title;
    ResetButton_ = new QPushButton(Text(Settings::FilterResetTitle), this);
    ResetButton_->setObjectName(QStringLiteral("ResetButton"));
    ResetButton_->setFlat(true);
    ResetButton_->setFont(UiHelper::FontFace1(Settings::ButtonFontSize));
    ResetButton_->setStyleSheet(QStringLiteral("color: %1; border: none;").arg(UiHelper::BrandRedColor().name()));
    CloseButton_ = new QPushButton(Text(Settings::FilterCloseTitle), this);
    CloseButton_->setObjectName(QStringLiteral("CloseButton"));
    Platform::ModalFocus::MarkCancel(CloseButton_);
    CloseButton_->setFlat(true);
    CloseButton_->setFont(UiHelper::FontFace1(28));
    CloseButton_->setStyleSheet(QStringLiteral("border: none;"));
    connect(ResetButton_, &QPushButton::clicked, this, &FilterView::ResetBtn_TouchUpInside);
    connect(CloseButton_, &QPushButton::clicked, this, &FilterView::CloseBtn_TouchedUp);
    // Neither the table nor the Apply button exists yet, so this places only the title, Reset and
    // close.
    LayOut();
}

FilterView* FilterView::Create() { return new FilterView; }

void FilterView::BuildFilterTable(QList<Core::Category> categories, QList<Core::Facility> facilities,
                                  QList<Core::AssigneeItem> users, QList<Core::FilterGroupUser> peopleGroup,
                                  ViewControllers::BaseViewController* owner) {
    // The previous table goes with its source (the source is the table's child).
    if (Table_) {
        // Deletion waits for the event loop, so a rebuild started from one of the old table's own
        // handlers does not destroy it while it is running. Hiding it keeps it from showing beside
        // the new table until then.
        Table_->hide();
        Table_->deleteLater();
    }
    Table_ = new Platform::TableView(this);
    Table_->setObjectName(QStringLiteral("OptionsTable"));
    Table_->SetSeparatorStyle(Platform::TableView::SeparatorStyle::None);
    // Made on the first build only and kept for later ones, so its click is connected once and
    // Apply raises one event however often the table is rebuilt.
    if (!ApplyButton_) {
        ApplyButton_ = new QPushButton(Text(Settings::FilterApplyTitle), this);
        ApplyButton_->setObjectName(QStringLiteral("ApplyButton"));
        ApplyButton_->setFont(UiHelper::FontFace2(Settings::ButtonFontSize));
        ApplyButton_->setStyleSheet(QStringLiteral("background: %1; color: white; border: none; border-radius: %2px;")
                                        .arg(Text(Settings::FilterApplyColor))
                                        .arg(int(Settings::FilterApplyCornerRadius) / 2));
        connect(ApplyButton_, &QPushButton::clicked, this, &FilterView::ApplyButton_TouchUpInside);
    }
    // The source takes the table in its constructor, so the table has to be created first and
    // given its source afterwards.
    OptionsSource_ = new TableSource::FilterTableViewSource(std::move(categories), std::move(facilities),
                                                            std::move(users), std::move(peopleGroup), Table_, owner);
    Table_->SetSource(OptionsSource_);
    // Has to follow the creation of both the table and the Apply button, since LayOut stops after
    // the header while either is absent.
    LayOut();
    // Qt keeps a child added to an already visible parent hidden until it is shown, so both need
    // an explicit show when the card is open during the build.
    Table_->show();
    ApplyButton_->show();
}

void FilterView::RestoreSelection(const Core::FilterSelection& current) {
    // Acts on the current source, so call it after BuildFilterTable; before the first build it
    // does nothing.
    if (OptionsSource_) DetachedTask::Start(OptionsSource_->RestoreSelectionAsync(current));
}

void FilterView::ApplyButton_TouchUpInside() {
    // With no source there is no selection to report, so no event is raised.
    if (!OptionsSource_) return;
    emit FilterEvents::Instance().FilterApplied(ApplyButton_, OptionsSource_->GetSelection());
}

void FilterView::CloseBtn_TouchedUp() { emit FilterEvents::Instance().FilterClosed(this); }

void FilterView::ResetBtn_TouchUpInside() { emit FilterEvents::Instance().FilterReset(this); }

// The width of 0 sets no lower limit; only the height matters to LayOut, which measures the card's
// shortfall against it.
QSize FilterView::minimumSizeHint() const {
    // The header, three rows of the list and the Apply button, at the designed gaps.
    return QSize(
        0, int(std::lround(Settings::FilterTableTop + Settings::FilterMinimumRows * Settings::FilterHeaderHeight +
                           Settings::FilterTableToApply + Settings::FilterApplyHeight + Settings::FilterApplyBottom)));
}

void FilterView::LayOut() {
    const double w = width();
    const double h = height();
    // A card shorter than its minimum (a small window) narrows the gaps above and below the list, so
    // the list keeps room for three rows; the header, the rows and the button keep their size.
    const double gaps = HeaderTop + (Settings::FilterTableTop - HeaderTop - HeaderHeight) +
                        Settings::FilterTableToApply + Settings::FilterApplyBottom;
    // The share of the designed gaps that is left: 1 at the minimum height or above, 0.5 when the
    // card is short by half the gaps' sum, 0 when it is short by all of it or more. At 0.5 the
    // header starts at 18 instead of 36. Between 0 and 1 the gaps absorb the whole shortfall and
    // the table stays three rows high; above the minimum the table takes the extra height.
    const double scale = std::clamp(1 - (minimumSizeHint().height() - h) / gaps, 0.0, 1.0);
    const int headerTop = int(std::lround(HeaderTop * scale));
    // Keeps 76 pixels free on both sides, so the title stays centred on the card: a width of 320
    // leaves it 168. The lower bound of 0 covers cards narrower than 152.
    TitleLabel_->setGeometry(HeaderSide + 40, headerTop, std::max(0, int(w) - 2 * (HeaderSide + 40)), HeaderHeight);
    ResetButton_->setGeometry(28, headerTop, 70, HeaderHeight);
    CloseButton_->setGeometry(int(w) - 28 - HeaderSide, headerTop, HeaderSide, HeaderHeight);
    if (!ApplyButton_ || !Table_) return;
    // The Apply button centred near the bottom, the table from below the header down to above it.
    const double applyWidth = w * Settings::FilterApplyWidthShare;
    const double applyTop = h - Settings::FilterApplyBottom * scale - Settings::FilterApplyHeight;
    ApplyButton_->setGeometry(int(std::lround((w - applyWidth) / 2)), int(std::lround(applyTop)),
                              int(std::lround(applyWidth)), int(Settings::FilterApplyHeight));
    // At full scale this comes to FilterTableTop exactly, as the header's 36 and 40 are taken out
    // of the last term.
    const double tableTop = headerTop + HeaderHeight + (Settings::FilterTableTop - HeaderTop - HeaderHeight) * scale;
    const double tableBottom = applyTop - Settings::FilterTableToApply * scale;
    // Once the gaps are used up, a still shorter card shrinks the table, down to a height of 0 and
    // not below.
    Table_->setGeometry(0, int(std::lround(tableTop)), int(std::lround(w - Settings::FilterTableTrailing)),
                        std::max(0, int(std::lround(tableBottom - tableTop))));
}

void FilterView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
}

void FilterView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Settings::FilterBackgroundColor));
    painter.drawRoundedRect(QRectF(rect()), Settings::FilterCornerRadius, Settings::FilterCornerRadius);
}

} // namespace Jobvane::iOS::Views

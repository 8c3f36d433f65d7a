/*
 * Presents the vendor types as a table of choices and turns the three buttons into signals for the
 * owner. BuildFilterTable keeps a handle to the list and passes the same list to the table source.
 * Apply reads the IsSelected flags from that list at the moment of the tap, so no selection is
 * stored in the view. Close and Reset only emit their signals and leave the list and the rows as
 * they are.
 */
#include "ios/Views/DirectoryFilterView.h"

#include "ios/Views/PopUpChrome.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

DirectoryFilterView::DirectoryFilterView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DirectoryFilterView"));
    // A plain QWidget subclass paints its style sheet background only with this attribute. The
    // selector by object name below keeps the white rounded look off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#DirectoryFilterView { background: white; border-radius: %1px; }")
                      .arg(Settings::DirectoryFilterCornerRadius));
    CloseButton_ = PopUpChrome::MakeCloseButton(this);
    CloseButton_->setObjectName(QStringLiteral("CloseButton"));
    ResetButton_ = new QPushButton(Text(Settings::DirectoryFilterResetTitle), this);
    ResetButton_->setObjectName(QStringLiteral("ResetButton"));
    ResetButton_->setFlat(true);
    ResetButton_->setFont(Helpers::UiHelper::FontFace1(Settings::FilterOptionFontSize));
    ResetButton_->setStyleSheet(QStringLiteral("border: none; color: %1;").arg(Text(Settings::FilterApplyColor)));
    ApplyFilterButton_ =
        PopUpChrome::MakeButton(Text(Settings::DirectoryFilterApplyTitle), QStringLiteral("ApplyFilterButton"), this);
    ApplyFilterButton_->setMinimumHeight(int(Settings::FilterApplyHeight));
    // A radius of half the minimum height turns the button's ends into half circles at that
    // height.
    ApplyFilterButton_->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: %2px; }")
            .arg(Text(Settings::FilterApplyColor))
            .arg(Settings::FilterApplyHeight / 2));
    FilterTypeTableView_ = new Platform::TableView(this);
    FilterTypeTableView_->setObjectName(QStringLiteral("FilterTypeTableView"));
    FilterTypeTableView_->setFrameShape(QFrame::NoFrame);
    FilterTypeTableView_->SetEstimatedRowHeight(Settings::DirectoryFilterRowHeight);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(int(Settings::FilterHeaderLeading), 20, 16, 0);
    top->addWidget(PopUpChrome::MakeHeading(Text(Settings::DirectoryFilterTitle), this), 1);
    top->addWidget(ResetButton_);
    top->addWidget(CloseButton_);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(30, 0, 30, 0);
    bottom->addWidget(ApplyFilterButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 30);
    column->setSpacing(12);
    column->addLayout(top);
    // The stretch gives the table the spare height, which keeps the header at the top and Apply at
    // the bottom.
    column->addWidget(FilterTypeTableView_, 1);
    column->addLayout(bottom);

    connect(ApplyFilterButton_, &QPushButton::clicked, this, &DirectoryFilterView::ApplyFilterButton_TouchUpInside);
    connect(CloseButton_, &QPushButton::clicked, this, &DirectoryFilterView::CloseButton_TouchUpInside);
    connect(ResetButton_, &QPushButton::clicked, this, &DirectoryFilterView::ResetButton_TouchUpInside);
}

DirectoryFilterView* DirectoryFilterView::Create() { return new DirectoryFilterView; }

// The first call creates the table source and attaches it; later calls swap its items and reload,
// so the table keeps one source for the life of the view.
void DirectoryFilterView::BuildFilterTable(TableSource::DirectoryFilterTableSource::TypeList types) {
    // The handle is copied before it is moved into the source below; the other way round,
    // VendorTypes_ could end up empty.
    VendorTypes_ = types;
    if (TableSource_) {
        TableSource_->SetItems(std::move(types));
        FilterTypeTableView_->ReloadData();
    } else {
        TableSource_ = new TableSource::DirectoryFilterTableSource(std::move(types), this);
        FilterTypeTableView_->SetSource(TableSource_);
    }
}

// Reports a single id, that of the first checked type in list order: with 4 unchecked and 7 and 9
// checked, it sends 7. A null list, or one with nothing checked, sends 0, so 0 cannot serve as the
// id of a real type.
void DirectoryFilterView::ApplyFilterButton_TouchUpInside() {
    int id = 0;
    if (VendorTypes_)
        for (const Core::VendorType& type : *VendorTypes_)
            if (type.IsSelected) {
                id = type.Id;
                break;
            }
    emit FilterApplied(this, id);
}

void DirectoryFilterView::CloseButton_TouchUpInside() { emit FilterClosed(this); }

// Nothing is unchecked here. The owner clears the flags and calls BuildFilterTable again if the
// rows are to show it.
void DirectoryFilterView::ResetButton_TouchUpInside() { emit FilterReset(this); }

} // namespace Jobvane::iOS::Views

/*
 * Builds a picker row in which the name sits above the type caption, both centred. The labels are
 * styled once in the constructor; afterwards a row is filled through SetName and Configure, which
 * may be called again for another category.
 */
#include "ios/app/Views/CategoryPickerView.h"

#include "ios/app/UiSettings.h"

#include <QVBoxLayout>

namespace Jobvane::iOS::Views {

CategoryPickerView::CategoryPickerView(QWidget* parent)
    : QWidget(parent), categoryName_(new QLabel(this)), categoryTypeLabel_(new QLabel(this)),
      categoryTypeLabelHeight_(Settings::CategoryTypeCaptionHeight) {
    setObjectName(QStringLiteral("CategoryPickerView"));
    categoryName_->setObjectName(QStringLiteral("categoryName"));
    // QLabel otherwise detects rich text by itself, so a name containing markup would be rendered
    // instead of shown literally.
    categoryName_->setTextFormat(Qt::PlainText);
    categoryName_->setAlignment(Qt::AlignCenter);
    categoryTypeLabel_->setObjectName(QStringLiteral("categoryTypeLabel"));
    categoryTypeLabel_->setText(QString::fromUtf8(Settings::CategoryTypeCaption));
    categoryTypeLabel_->setAlignment(Qt::AlignCenter);
    categoryTypeLabel_->setContentsMargins(10, 0, 10, 0);
    // The selector matches the object name set above, so renaming the label would lose the style.
    categoryTypeLabel_->setStyleSheet(QStringLiteral("QLabel#categoryTypeLabel { background: %1; color: %2; "
                                                     "border-radius: %3px; }")
                                          .arg(QString::fromUtf8(Settings::CategoryTypeCaptionBackground),
                                               QString::fromUtf8(Settings::CategoryTypeCaptionColor))
                                          .arg(Settings::CategoryTypeCaptionCornerRadius));
    categoryTypeLabel_->setFixedHeight(categoryTypeLabelHeight_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    // The equal stretches above and below keep the pair vertically centred, also when the caption
    // is collapsed.
    layout->addStretch();
    layout->addWidget(categoryName_);
    layout->addWidget(categoryTypeLabel_, 0, Qt::AlignHCenter);
    layout->addStretch();
}

// The row is made without a parent, so the caller has to give it one or delete it.
CategoryPickerView* CategoryPickerView::Create() { return new CategoryPickerView(); }

QString CategoryPickerView::Name() const { return categoryName_->text(); }

void CategoryPickerView::SetName(const QString& name) { categoryName_->setText(name); }

// Works in both directions: a row collapsed by false gets its caption and full height back with
// true.
void CategoryPickerView::Configure(bool showType) {
    categoryTypeLabel_->setHidden(!showType);
    categoryTypeLabelHeight_ = showType ? Settings::CategoryTypeCaptionHeight : 0;
    categoryTypeLabel_->setFixedHeight(categoryTypeLabelHeight_);
}

} // namespace Jobvane::iOS::Views

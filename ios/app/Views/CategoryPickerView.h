#pragma once
// One row of the category picker: the category's name and, for categories with a type, a rounded
// type caption below it. Without a type the caption collapses to height 0.
#include <QLabel>
#include <QWidget>

namespace Jobvane::iOS::Views {

class CategoryPickerView : public QWidget {
    Q_OBJECT
public:
    explicit CategoryPickerView(QWidget* parent = nullptr);

    static CategoryPickerView* Create();

    QString Name() const;
    void SetName(const QString& name);

    void Configure(bool showType);

    QLabel* categoryName() const { return categoryName_; }
    QLabel* categoryTypeLabel() const { return categoryTypeLabel_; }
    // The caption's height: 20 when shown, 0 when collapsed.
    int CategoryTypeLabelHeight() const { return categoryTypeLabelHeight_; }

private:
    QLabel* categoryName_;
    QLabel* categoryTypeLabel_;
    int categoryTypeLabelHeight_;
};

} // namespace Jobvane::iOS::Views

#pragma once
#include "ios/Views/BadgeLabel.h"
#include "platform/LayoutConstraint.h"
#include "platform/TableView.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QString>

class QGridLayout;
class QVBoxLayout;

namespace Jobvane::iOS::Views {

// What the two work-order list rows share: number, title, description, facility and location, the
// priority and status badges and the closed-on caption and date with their height constraints.
// The row keeps nothing of a work order: the list's table source fills every text and colour each
// time the row is handed out.
class JobvaneListTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    // Outlets.
    QLabel* ClosedOnLabel() const { return ClosedOnLabel_; }
    Platform::LayoutConstraint* ClosedOnLabelHeightConstraint() const { return ClosedOnLabelHeightConstraint_; }
    QLabel* ClosedOnValueLabel() const { return ClosedOnValueLabel_; }
    Platform::LayoutConstraint* ClosedOnValueLabelHeightConstraint() const {
        return ClosedOnValueLabelHeightConstraint_;
    }
    QLabel* DescriptionLabel() const { return DescriptionLabel_; }
    QLabel* FacilityLabel() const { return FacilityLabel_; }
    QLabel* IDLabel() const { return IDLabel_; }
    QLabel* LocationLabel() const { return LocationLabel_; }
    QLabel* NameLabel() const { return NameLabel_; }
    BadgeLabel* PriorityLabel() const { return PriorityLabel_; }
    BadgeLabel* StatusLabel() const { return StatusLabel_; }

    QString IdText() const;
    void SetIdText(const QString& text);
    QString NameText() const { return NameLabel_->text(); }
    void SetNameText(const QString& text) { NameLabel_->setText(text); }
    QString DescriptionText() const { return DescriptionLabel_->text(); }
    void SetDescriptionText(const QString& text) { DescriptionLabel_->setText(text); }
    QString FacilityText() const { return FacilityLabel_->text(); }
    void SetFacilityText(const QString& text) { FacilityLabel_->setText(text); }
    QString LocationText() const { return LocationLabel_->text(); }
    void SetLocationText(const QString& text) { LocationLabel_->setText(text); }
    QString StatusText() const { return StatusLabel_->text(); }
    void SetStatusText(const QString& text) { StatusLabel_->setText(text); }
    QColor StatusBorderColor() const { return StatusLabel_->BorderColor(); }
    // Gives the badge its 1-point border first.
    void SetStatusBorderColor(const QColor& color);
    QColor StatusTextColor() const { return StatusLabel_->TextColor(); }
    void SetStatusTextColor(const QColor& color) { StatusLabel_->SetTextColor(color); }
    QString PriorityText() const { return PriorityLabel_->text(); }
    void SetPriorityText(const QString& text) { PriorityLabel_->setText(text); }
    QColor PriorityBackgroundColor() const { return PriorityLabel_->BackgroundColor(); }
    void SetPriorityBackgroundColor(const QColor& color) { PriorityLabel_->SetBackgroundColor(color); }
    QColor PriorityTextColor() const { return PriorityLabel_->TextColor(); }
    void SetPriorityTextColor(const QColor& color) { PriorityLabel_->SetTextColor(color); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    explicit JobvaneListTableViewCell(QWidget* parent = nullptr);

    // The parts of the layout: the badge row, title and description, then a grid of captioned
    // values that each row class extends, then the closed-on part that each row class finishes.
    QVBoxLayout* Column() const { return Column_; }
    QGridLayout* Details() const { return Details_; }
    // A caption and a value label as one more line of the details grid; the value label is returned.
    QLabel* AddDetail(const char* caption, const QString& name);
    // The caption and date of the closed-on part, added to the column with their constraints.
    void AddClosedOn();
    // A fixed-height blank of the column; its constraint sets the height.
    Platform::LayoutConstraint* AddSpace(const QString& name, double height);

    static QLabel* MakeLabel(const QString& name, double fontSize, const QColor& color, QWidget* parent,
                             bool bold = false, bool wrap = false);

private:
    QVBoxLayout* Column_ = nullptr;
    QGridLayout* Details_ = nullptr;
    QPointer<QLabel> ClosedOnLabel_;
    QPointer<Platform::LayoutConstraint> ClosedOnLabelHeightConstraint_;
    QPointer<QLabel> ClosedOnValueLabel_;
    QPointer<Platform::LayoutConstraint> ClosedOnValueLabelHeightConstraint_;
    QPointer<QLabel> DescriptionLabel_;
    QPointer<QLabel> FacilityLabel_;
    QPointer<QLabel> IDLabel_;
    QPointer<QLabel> LocationLabel_;
    QPointer<QLabel> NameLabel_;
    QPointer<BadgeLabel> PriorityLabel_;
    QPointer<BadgeLabel> StatusLabel_;
};

} // namespace Jobvane::iOS::Views

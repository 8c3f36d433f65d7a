#pragma once
#include "platform/RichTextLabel.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>

namespace Jobvane::iOS::TableSource {

// One change of the log: who, when, and the change's HTML, which keeps its colours, underlines and
// links but shows in the row's own font; nothing it names (images, files, addresses) is loaded.
class JobvaneLogTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit JobvaneLogTableViewCell(QWidget* parent = nullptr);

    // The reuse key; also the cell's registration name.
    static QString Key();
    // Registers the cell with the table under Key and dequeues one.
    static JobvaneLogTableViewCell* Create(Platform::TableView* tableView);

    // Outlets.
    QLabel* ByLabel() const { return ByLabel_; }
    Platform::RichTextLabel* DescriptionLabel() const { return DescriptionLabel_; }
    QLabel* TimeLabel() const { return TimeLabel_; }

    void SetByText(const QString& text) { ByLabel_->setText(text); }
    void SetTimeText(const QString& text) { TimeLabel_->setText(text); }
    void SetDescriptionText(const QString& html);

private:
    QPointer<QLabel> ByLabel_;
    QPointer<Platform::RichTextLabel> DescriptionLabel_;
    QPointer<QLabel> TimeLabel_;
};

} // namespace Jobvane::iOS::TableSource

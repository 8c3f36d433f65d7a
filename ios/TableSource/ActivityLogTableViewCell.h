#pragma once
#include "ios/TableSource/ActivitySentence.h"
#include "platform/RichTextLabel.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QPointer>

#include <functional>

namespace Jobvane::iOS::TableSource {

// One entry of the activity log: a person's picture, the actor's name, how long ago, and the
// sentence whose links open what it names.
class ActivityLogTableViewCell : public Platform::TableViewCell {
    Q_OBJECT
public:
    explicit ActivityLogTableViewCell(QWidget* parent = nullptr);

    // The reuse key; also the cell's registration name.
    static QString Key();
    // Registers the cell with the table under Key and dequeues one.
    static ActivityLogTableViewCell* Create(Platform::TableView* tableView);

    // Outlets.
    Platform::RichTextLabel* DescriptionLabel() const { return DescriptionLabel_; }
    QLabel* TimeLabel() const { return TimeLabel_; }
    QLabel* TitleLabel() const { return TitleLabel_; }
    QLabel* UserImageImageView() const { return UserImageImageView_; }

    void SetTitleText(const QString& text) { TitleLabel_->setText(text); }
    // The time's text; the title gets the room the time leaves.
    void SetTimeText(const QString& text);
    // The sentence and what a tap on one of its links does. A cell filled again answers taps only
    // for what it shows now.
    void SetSentence(const ActivitySentence& sentence, std::function<void(const ActivityRun&)> openLink);
    const ActivitySentence& Sentence() const { return Sentence_; }

    // The row's width less the fixed reserve and the time's natural width.
    int TitleWidthFor(int cellWidth) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitTitle();

    QPointer<Platform::RichTextLabel> DescriptionLabel_;
    QPointer<QLabel> TimeLabel_;
    QPointer<QLabel> TitleLabel_;
    QPointer<QLabel> UserImageImageView_;
    ActivitySentence Sentence_;
    std::function<void(const ActivityRun&)> OpenLink_;
};

} // namespace Jobvane::iOS::TableSource

#pragma once
#include "ios/Views/RoundedPanelView.h"

#include <QColor>
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace Jobvane::Platform {
class LayoutConstraint;
}

namespace Jobvane::iOS::Views {

// The upper block of the work-order detail: title, description, facility, the status, priority and
// delay badges, creator, creation time, assignee, the sub-task count, and six optional rows in three
// side-by-side pairs (location | recurring-for, category | due date, follow-up assignee | follow-up
// instruction). An empty row collapses to nothing. The view measures what it shows (the growth of
// its texts, each row's height and the pair rule that sets the gaps) and is as tall as its content
// laid out at its width, from UpdateHeight on at every new width too; the binding writes every
// value through the properties below and then calls UpdateHeight.
//
// Order the setters rely on: Status and DueDateValue before DueDate; LocationIsLink before
// LocationName; LocationName before RecurringFor; CategoryName before DueDate; FollowUpAssignee
// before FollowUpInstruction; Title, Description and FacilityName once each (their growth adds up).
class JobvaneDetailHeaderView : public RoundedPanelView {
    Q_OBJECT
public:
    // One optional row: its parts, its measured height and the two height constraints that collapse
    // it (made when the row is first written empty).
    struct Row {
        QLabel* Value = nullptr;
        QLabel* Caption = nullptr;
        QLabel* Icon = nullptr;
        Platform::LayoutConstraint* IconHeight = nullptr;
        Platform::LayoutConstraint* ValueCollapse = nullptr;
        Platform::LayoutConstraint* CaptionCollapse = nullptr;
        int Height = 0;
    };
    // One pair of rows and the two anchors that pin what lies below it to the taller cell.
    struct Pair {
        Row* Left = nullptr;
        Row* Right = nullptr;
        Platform::LayoutConstraint* LeftAnchor = nullptr;
        Platform::LayoutConstraint* RightAnchor = nullptr;
    };

    explicit JobvaneDetailHeaderView(QWidget* parent = nullptr);
    static JobvaneDetailHeaderView* Create();

    // Plain texts; the first three also measure their growth beyond one line.
    QString Title() const;
    void SetTitle(const QString& title);
    QString Description() const;
    void SetDescription(const QString& description);
    QString FacilityName() const;
    void SetFacilityName(const QString& name);
    QString AssigneeName() const;
    void SetAssigneeName(const QString& name);
    QString CreatedBy() const;
    void SetCreatedBy(const QString& name);
    QString CreatedOn() const;
    void SetCreatedOn(const QString& text);

    // The optional rows: each setter shows or collapses its row.
    QString LocationName() const;
    void SetLocationName(const QString& name);
    QString RecurringFor() const;
    void SetRecurringFor(const QString& text);
    QString CategoryName() const;
    void SetCategoryName(const QString& name);
    QString DueDate() const;
    void SetDueDate(const QString& text);
    QString FollowUpAssignee() const;
    void SetFollowUpAssignee(const QString& name);
    // Shown as the value as written (the full text, also while the label shows the cut form).
    QString FollowUpInstruction() const { return Instruction_; }
    void SetFollowUpInstruction(const QString& text);

    // Stored values the row setters and the taps read.
    int Status() const { return Status_; }
    void SetStatus(int status) { Status_ = status; }
    QDateTime DueDateValue() const { return DueDateValue_; }
    void SetDueDateValue(const QDateTime& value) { DueDateValue_ = value; }
    bool LocationIsLink() const { return LocationIsLink_; }
    void SetLocationIsLink(bool link) { LocationIsLink_ = link; }
    QString LocationLink() const { return LocationLink_; }
    void SetLocationLink(const QString& link) { LocationLink_ = link; }

    int SubtaskCount() const { return SubtaskCount_; }
    void SetSubtaskCount(int count);

    // Outlets the binding and the tests reach.
    QLabel* CurrentStatusLabel() const { return CurrentStatusLabel_; }
    QPushButton* SetNotificationSettingButton() const { return NotificationButton_; }
    QLabel* JobvanePriorityLabel() const { return PriorityLabel_; }
    QPushButton* AddSubtaskButton() const { return AddSubtaskButton_; }
    QLabel* DelayLabel() const { return DelayLabel_; }
    QLabel* SubtaskCountLabel() const { return SubtaskCountLabel_; }
    QLabel* FollowUpInstructionLabel() const { return Instruction_Row.Value; }
    QLabel* LocationNameLabel() const { return Location_.Value; }
    QLabel* LocationHeaderLabel() const { return Location_.Caption; }
    QLabel* LocationIconImage() const { return Location_.Icon; }
    Platform::LayoutConstraint* DelayWidthConstraint() const { return DelayWidth_; }

    // Measurements.
    int BaseHeight() const { return BaseHeight_; }
    int ExtraHeight() const { return ExtraHeight_; }
    int LocationHeight() const { return Location_.Height; }
    int RecurringForHeight() const { return Recurring_.Height; }
    int CategoryHeight() const { return Category_.Height; }
    int DueDateHeight() const { return DueDate_.Height; }
    int FollowUpAssigneeHeight() const { return FollowUpAssignee_.Height; }
    int FollowUpInstructionHeight() const { return Instruction_Row.Height; }
    // Pairs 1 to 3, for tests.
    const Pair& PairAt(int index) const { return Pairs_[index]; }
    const Row& LocationRow() const { return Location_; }
    const Row& RecurringForRow() const { return Recurring_; }

    // The frame takes the height of the content at the current width; from now on a new width
    // sets the height again.
    void UpdateHeight();

    // A cut or opened text as a label's rich text: every character as shown (runs of spaces
    // included), its last marker-length characters, the link, in the link colour.
    static QString LinkTailHtml(const QString& shown, const QColor& link);
    static QString LinkTailHtml(const QString& shown);
    // Whether a click at `point` (in the label) falls on a character inside [start, start + length)
    // of the label's text as laid out at the label's width.
    static bool IsTapInRange(QPoint point, QLabel* label, int start, int length);
    // The character under a point of the label, or -1.
    static int CharacterIndexAt(QLabel* label, QPoint point);

    // A tap on the location row of a linked location: opens the address when it is a web address
    // (http or https) through the URL opener; anything else is left alone.
    void OpenLocationLink();
    static QStringList AllowedLinkSchemes();
    // A tap on the follow-up instruction: the marker toggles between the cut and the full text.
    void OnInstructionTapped(QPoint point);
    // The marker's character range in the instruction label's text (start, length); length 0
    // while the instruction shows no marker.
    QPair<int, int> InstructionLinkRange() const { return InstructionRange_; }

    void NotificationButton_TouchUpInside();
    void AddSubtaskButton_TouchUpInside();

signals:
    void NotificationSettingsTapped(QObject* sender);
    void AddSubtaskTapped(QObject* sender);
    // The instruction was expanded or cut: the table lays its header out again.
    void HeightChanged();
    // Asked to open a web address of the location row.
    void OpenUrlRequested(const QUrl& url);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetMeasuredText(QLabel* label, const QString& text, int oneLine);
    // The common part of the row setters; true when the pair rule is to be applied after it.
    bool WriteRow(Row& row, const QString& value, bool richText = false);
    void ApplyPairRule(Pair& pair);
    void ShowInstruction(bool expanded);
    int ValueWidth() const;
    static int Measure(QLabel* label, int width);

    int BaseHeight_;
    int ExtraHeight_ = 0;
    int Status_ = 0;
    QDateTime DueDateValue_;
    bool LocationIsLink_ = false;
    QString LocationLink_;
    int SubtaskCount_ = 0;
    QString Instruction_;
    // The instruction as the label shows it: whole, or cut and ending in a marker.
    QString InstructionShown_;
    QPair<int, int> InstructionRange_{0, 0};
    bool InstructionTapWired_ = false;
    bool LocationTapWired_ = false;
    bool HeightFollowsWidth_ = false;

    Row Location_;
    Row Recurring_;
    Row Category_;
    Row DueDate_;
    Row FollowUpAssignee_;
    Row Instruction_Row;
    Pair Pairs_[3];

    QPointer<QLabel> TitleLabel_;
    QPointer<QLabel> DescriptionLabel_;
    QPointer<QLabel> FacilityLabel_;
    QPointer<QLabel> AssigneeLabel_;
    QPointer<QLabel> CreatedByLabel_;
    QPointer<QLabel> CreatedOnLabel_;
    QPointer<QLabel> CurrentStatusLabel_;
    QPointer<QLabel> PriorityLabel_;
    QPointer<QLabel> DelayLabel_;
    Platform::LayoutConstraint* DelayWidth_ = nullptr;
    QPointer<QLabel> SubtaskCountLabel_;
    QPointer<QPushButton> NotificationButton_;
    QPointer<QPushButton> AddSubtaskButton_;
};

} // namespace Jobvane::iOS::Views

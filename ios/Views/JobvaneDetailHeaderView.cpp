/*
 * Lays out the top of a work order's detail page: badges, title texts, three pairs of captioned
 * rows and the sub-task line. A row's setter goes through WriteRow, which shows or collapses the
 * row and measures it; the setter of a pair's right half then picks the gap below with
 * ApplyPairRule, so the left half must be set first. SetDueDate and SetLocationName also read
 * fields that must be in place before the call. UpdateHeight fits the header to its content, and
 * from then on a new width repeats it. Taps leave as signals.
 */
#include "ios/Views/JobvaneDetailHeaderView.h"

#include "core/helpers/TextFormat.h"
#include "ios/Views/BadgeLabel.h"
#include "ios/Views/ElidedLabel.h"
#include "ios/Views/FlowLayout.h"
#include "ios/app/Helpers/ImageFileHelpers.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/LayoutConstraint.h"
#include "platform/UrlOpener.h"

#include <QAbstractTextDocumentLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;
using Platform::LayoutAttribute;
using Platform::LayoutConstraint;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// Used both as the spacing between the halves of a pair and in ValueWidth, so that a value is
// measured at the width it really gets.
constexpr int PairGap = 12;
// The room before a value: a glyph 20 wide (IconColumn - 6) and the grid's horizontal spacing of 6
// make 26. ValueWidth subtracts this sum, so the three numbers must change together.
constexpr int IconColumn = 26;
constexpr double ValueFontSize = 14;
constexpr int BadgeHeight = 24;

// Hands the position of a click (released in the label) to an action.
class ClickFilter : public QObject {
public:
    // The view is the filter's parent, so the filter lives exactly as long as the widget it
    // watches and nobody has to keep the pointer.
    ClickFilter(QWidget* view, std::function<void(QPoint)> action) : QObject(view), Action_(std::move(action)) {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The position is in the watched widget's own coordinates, which is what
            // CharacterIndexAt expects.
            if (mouse->button() == Qt::LeftButton) Action_(mouse->position().toPoint());
        }
        // The base class answers false, so the label still gets the event after the action has
        // run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QPoint)> Action_;
};

// The label class is a parameter so that a subclass such as ElidedLabel gets the same set-up.
// Wrapping is off unless asked for, and the text sits at the top left, where a tap's position can
// be compared with a document laid out from the same corner.
template <class Label = QLabel>
Label* MakeLabel(const QString& name, QFont font, QColor color, QWidget* parent, bool wrap = false) {
    auto* label = new Label(parent);
    label->setObjectName(name);
    // The work order's texts as written; a row that links sets rich text of its own, escaped.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    label->setWordWrap(wrap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

BadgeLabel* MakeBadge(const QString& name, QWidget* parent) {
    auto* badge = new BadgeLabel(parent);
    badge->setObjectName(name);
    badge->setFont(UiHelper::FontFace2(12));
    badge->setFixedHeight(BadgeHeight);
    return badge;
}

// Escaping has to come first: done after the replacement, it would turn the line-break tags into
// visible text.
QString Html(const QString& text) { return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")); }

// Rich text shows every character of the text where the text has it: HTML would fold a run of
// spaces into one and drop leading ones, and then neither the length nor a tap's position would
// match the text.
QString KeepingSpaces(const QString& html) {
    return QStringLiteral("<span style=\"white-space: pre-wrap;\">") + html + QStringLiteral("</span>");
}

// For a rich label, text() returns the markup, so a document parses it and gives back the
// characters the user sees. Measure needs these, as measuring the markup would count the tags as
// well.
QString PlainOf(const QLabel* label) {
    if (label->textFormat() != Qt::RichText) return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}
} // namespace

JobvaneDetailHeaderView::JobvaneDetailHeaderView(QWidget* parent)
    : RoundedPanelView(Settings::HeaderCornerRadius, parent), BaseHeight_(Settings::HeaderBaseHeight) {
    setObjectName(QStringLiteral("JobvaneDetailHeaderView"));
    // Comes before any text is set, because the setters measure against width() and no layout has
    // given the header a width yet.
    resize(int(UiHelper::ScreenWidth()) - 20, BaseHeight_);
    const QColor dark(QString::fromUtf8(Settings::TextColor));
    const QColor grey = UiHelper::SecondaryTextColor();

    CurrentStatusLabel_ = MakeBadge(QStringLiteral("currentStatusLabel"), this);
    PriorityLabel_ = MakeBadge(QStringLiteral("jobvanePriorityLabel"), this);
    DelayLabel_ = MakeBadge(QStringLiteral("delayLabel"), this);
    // The cast is valid because MakeBadge created this label as a BadgeLabel a few lines above.
    static_cast<BadgeLabel*>(DelayLabel_.data())->SetBackgroundColor(UiHelper::HighPriorityBackColor());
    static_cast<BadgeLabel*>(DelayLabel_.data())->SetTextColor(UiHelper::HighPriorityColor());
    DelayLabel_->hide();
    // Its width is a constraint of its own, which would let its height go too.
    LayoutConstraint::Size(DelayLabel_, LayoutAttribute::Height, BadgeHeight);
    NotificationButton_ = new QPushButton(Text(Settings::NotificationSettingsTitle), this);
    NotificationButton_->setObjectName(QStringLiteral("setNotificationSettingButton"));
    NotificationButton_->setFlat(true);
    NotificationButton_->setFixedSize(32, 28);
    NotificationButton_->hide();

    TitleLabel_ = MakeLabel(QStringLiteral("jobvaneTitleLabel"), UiHelper::FontFace2(18), dark, this, true);
    DescriptionLabel_ = MakeLabel(QStringLiteral("jobvaneDescriptionLabel"), UiHelper::FontFace1(17), dark, this, true);
    FacilityLabel_ =
        MakeLabel(QStringLiteral("facilityNameLabel"), UiHelper::FontFace1(ValueFontSize), grey, this, true);
    // The name gives way to the date, ending in an ellipsis (whole in its tooltip).
    CreatedByLabel_ = MakeLabel<ElidedLabel>(QStringLiteral("createdByLabel"), UiHelper::FontFace1(13), dark, this);
    CreatedOnLabel_ = MakeLabel(QStringLiteral("createdOnDateLabel"), UiHelper::FontFace1(13), grey, this);
    AssigneeLabel_ = MakeLabel(QStringLiteral("assigneeNameLabel"), UiHelper::FontFace1(13), dark, this);
    auto* createdCaption = MakeLabel(QStringLiteral("createdByCaption"), UiHelper::FontFace1(13), grey, this);
    createdCaption->setText(Text(Settings::CreatedByCaption));
    auto* assigneeCaption = MakeLabel(QStringLiteral("assigneeCaption"), UiHelper::FontFace1(13), grey, this);
    assigneeCaption->setText(Text(Settings::AssigneeCaption));

    // Creates the three parts of one row and stores them in it. The object names grow from the
    // given stem: "dueDate" gives dueDateLabel, dueDateHeadingLabel and dueDateIconImage. The
    // icon's height constraint is kept so that WriteRow can close it for an empty row.
    auto makeRow = [&](Row& row, const char* name, const char* caption, const QString& glyph) {
        row.Value = MakeLabel(QString::fromUtf8(name) + QStringLiteral("Label"), UiHelper::FontFace1(ValueFontSize),
                              dark, this, true);
        row.Caption =
            MakeLabel(QString::fromUtf8(name) + QStringLiteral("HeadingLabel"), UiHelper::FontFace1(11), grey, this);
        row.Caption->setText(Text(caption));
        row.Icon =
            MakeLabel(QString::fromUtf8(name) + QStringLiteral("IconImage"), UiHelper::FontFace1(15), grey, this);
        row.Icon->setText(glyph);
        row.Icon->setFixedWidth(IconColumn - 6);
        row.IconHeight = LayoutConstraint::Size(row.Icon, LayoutAttribute::Height, Settings::HeaderRowIconHeight);
    };
    makeRow(Location_, "locationName", Settings::LocationCaption, QStringLiteral("\u2302"));
    makeRow(Recurring_, "recurringFor", Settings::RecurringForCaption, QStringLiteral("\u21bb"));
    makeRow(Category_, "categoryName", Settings::CategoryCaption, QStringLiteral("\u25a6"));
    makeRow(DueDate_, "dueDate", Settings::DueDateCaption, QStringLiteral("\u25f7"));
    makeRow(FollowUpAssignee_, "followUpAssignee", Settings::FollowUpAssigneeCaption, QStringLiteral("\u263a"));
    makeRow(Instruction_Row, "followUpInstruction", Settings::FollowUpInstructionCaption, QStringLiteral("\u270e"));
    Instruction_Row.Value->setTextFormat(Qt::PlainText);

    SubtaskCountLabel_ = MakeLabel(QStringLiteral("subtaskCountLabel"), UiHelper::FontFace2(15), dark, this);
    AddSubtaskButton_ = new QPushButton(Text(Settings::AddSubtaskTitle), this);
    AddSubtaskButton_->setObjectName(QStringLiteral("addSubtaskButton"));
    AddSubtaskButton_->setFlat(true);
    AddSubtaskButton_->setFont(UiHelper::FontFace2(14));
    AddSubtaskButton_->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; }").arg(UiHelper::LinkBlueColor().name()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Settings::HeaderSideMargin, 18, Settings::HeaderSideMargin, 12);
    layout->setSpacing(0);
    // The badges go on in a second line where one does not hold them (a late work order in a
    // narrow window); the notification button stays at the first line's end.
    auto* badges = new FlowLayout(8, 6);
    badges->addWidget(CurrentStatusLabel_);
    badges->addWidget(PriorityLabel_);
    badges->addWidget(DelayLabel_);
    auto* badgeRow = new QHBoxLayout;
    badgeRow->setSpacing(8);
    badgeRow->addLayout(badges, 1);
    badgeRow->addWidget(NotificationButton_, 0, Qt::AlignTop);
    layout->addLayout(badgeRow);
    layout->addSpacing(10);
    layout->addWidget(TitleLabel_);
    layout->addSpacing(4);
    layout->addWidget(DescriptionLabel_);
    layout->addSpacing(4);
    layout->addWidget(FacilityLabel_);
    layout->addSpacing(10);
    auto* created = new QHBoxLayout;
    created->setSpacing(0);
    created->addWidget(createdCaption);
    created->addWidget(CreatedByLabel_, 1);
    created->addSpacing(Settings::CreatedRowGap);
    created->addWidget(CreatedOnLabel_);
    layout->addLayout(created);
    layout->addSpacing(4);
    auto* assigned = new QHBoxLayout;
    assigned->setSpacing(0);
    assigned->addWidget(assigneeCaption);
    assigned->addWidget(AssigneeLabel_, 1);
    layout->addLayout(assigned);
    layout->addSpacing(12);

    // Arranges one row as a small grid: the icon spans both lines on the left, with the caption
    // above the value on the right. The column of the texts takes all the spare width.
    auto cell = [&](Row& row) {
        auto* grid = new QGridLayout;
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(0);
        grid->addWidget(row.Icon, 0, 0, 2, 1, Qt::AlignTop);
        grid->addWidget(row.Caption, 0, 1);
        grid->addWidget(row.Value, 1, 1);
        grid->setColumnStretch(1, 1);
        // An empty third line takes the surplus height when the other half of the pair is taller,
        // so the caption and value stay close together at the top.
        grid->setRowStretch(2, 1);
        return grid;
    };
    // The order here fixes the index of each pair: SetRecurringFor uses Pairs_[0], SetDueDate
    // Pairs_[1] and SetFollowUpInstruction Pairs_[2]. Moving a pair means changing those calls
    // too.
    Row* rows[3][2] = {{&Location_, &Recurring_}, {&Category_, &DueDate_}, {&FollowUpAssignee_, &Instruction_Row}};
    for (int index = 0; index < 3; ++index) {
        auto* pairRow = new QHBoxLayout;
        pairRow->setSpacing(PairGap);
        pairRow->addLayout(cell(*rows[index][0]), 1);
        pairRow->addLayout(cell(*rows[index][1]), 1);
        layout->addLayout(pairRow);
        // The gap below the pair: whichever anchor is active gives it.
        auto* gap = new QWidget(this);
        gap->setObjectName(QStringLiteral("pairGap%1").arg(index + 1));
        Pair& pair = Pairs_[index];
        pair.Left = rows[index][0];
        pair.Right = rows[index][1];
        pair.RightAnchor = LayoutConstraint::Size(gap, LayoutAttribute::Height, Settings::HeaderEqualPairGap);
        // Switched off before the left anchor is made, so the gap starts out held by the left one
        // alone.
        pair.RightAnchor->SetActive(false);
        pair.LeftAnchor = LayoutConstraint::Size(gap, LayoutAttribute::Height, Settings::HeaderEqualPairGap);
        layout->addWidget(gap);
    }
    auto* underline = new QWidget(this);
    underline->setObjectName(QStringLiteral("underline"));
    underline->setFixedHeight(1);
    underline->setStyleSheet(QStringLiteral("background: %1;").arg(QString::fromUtf8(Settings::UnderlineColor)));
    layout->addWidget(underline);
    layout->addSpacing(Settings::HeaderRuleGap);
    // Takes any height beyond the content, which keeps the sub-task line at the lower edge.
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SubtaskCountLabel_, 1);
    bottom->addWidget(AddSubtaskButton_);
    layout->addLayout(bottom);

    connect(NotificationButton_, &QPushButton::clicked, this,
            &JobvaneDetailHeaderView::NotificationButton_TouchUpInside);
    connect(AddSubtaskButton_, &QPushButton::clicked, this, &JobvaneDetailHeaderView::AddSubtaskButton_TouchUpInside);
}

JobvaneDetailHeaderView* JobvaneDetailHeaderView::Create() { return new JobvaneDetailHeaderView; }

// The width one value has for its text: half of what the margins and the gap leave, less the
// icon's room. With a header 355 wide and a side margin of 16 it would be (355 - 32 - 12) / 2 - 26
// = 129. The lower limit of 40 keeps measuring meaningful in a very narrow header.
int JobvaneDetailHeaderView::ValueWidth() const {
    return std::max(40, (width() - 2 * Settings::HeaderSideMargin - PairGap) / 2 - IconColumn);
}

// Returns the height the label's text needs when wrapped at the given width in the label's current
// font, so the font and the text must be set before the call.
int JobvaneDetailHeaderView::Measure(QLabel* label, int width) {
    const QString plain = PlainOf(label);
    const QFontMetrics metrics(label->font());
    // An empty text measures as one empty line, as a label sized to fit does.
    if (plain.isEmpty()) return metrics.height();
    // The height of 100000 only stands for "no limit"; the result is the height of the wrapped
    // lines.
    return metrics.boundingRect(QRect(0, 0, width, 100000), int(Qt::TextWordWrap | Qt::AlignLeft), plain).height();
}

// Adds to ExtraHeight_ what the text needs beyond a single line. With lines of 22 and oneLine 22,
// a text of three lines adds 66 - 22 = 44, and a text of one line adds nothing.
void JobvaneDetailHeaderView::SetMeasuredText(QLabel* label, const QString& text, int oneLine) {
    label->setText(text);
    const int full = width() - 2 * Settings::HeaderSideMargin;
    ExtraHeight_ += Measure(label, full) - oneLine;
}

QString JobvaneDetailHeaderView::Title() const { return TitleLabel_->text(); }
void JobvaneDetailHeaderView::SetTitle(const QString& title) {
    SetMeasuredText(TitleLabel_, title, Settings::HeaderTitleLineHeight);
}
QString JobvaneDetailHeaderView::Description() const { return DescriptionLabel_->text(); }
void JobvaneDetailHeaderView::SetDescription(const QString& description) {
    SetMeasuredText(DescriptionLabel_, description, Settings::HeaderDescriptionLineHeight);
}
QString JobvaneDetailHeaderView::FacilityName() const { return FacilityLabel_->text(); }
void JobvaneDetailHeaderView::SetFacilityName(const QString& name) {
    SetMeasuredText(FacilityLabel_, name, Settings::HeaderFacilityLineHeight);
}
QString JobvaneDetailHeaderView::AssigneeName() const { return AssigneeLabel_->text(); }
void JobvaneDetailHeaderView::SetAssigneeName(const QString& name) { AssigneeLabel_->setText(name); }
QString JobvaneDetailHeaderView::CreatedBy() const { return CreatedByLabel_->text(); }
void JobvaneDetailHeaderView::SetCreatedBy(const QString& name) { CreatedByLabel_->setText(name); }
QString JobvaneDetailHeaderView::CreatedOn() const { return CreatedOnLabel_->text(); }
void JobvaneDetailHeaderView::SetCreatedOn(const QString& text) { CreatedOnLabel_->setText(text); }

// Shows a row with its value or collapses it when the value is empty. With richText the caller has
// already put the markup into the label, and value only tells that there is something to show. The
// result says whether the pair rule should run: it is false only when an empty value meets a row
// that already has its collapse constraints.
bool JobvaneDetailHeaderView::WriteRow(Row& row, const QString& value, bool richText) {
    if (!value.isEmpty()) {
        row.Caption->show();
        row.Icon->show();
        row.IconHeight->SetConstant(Settings::HeaderRowIconHeight);
        if (!richText) {
            row.Value->setTextFormat(Qt::PlainText);
            row.Value->setText(value);
        }
        row.Height = Measure(row.Value, ValueWidth());
        // These constraints exist only once the row has been empty. They then hold the value and
        // the caption at a fixed height, so a new value has to set both open again; before that
        // the layout sizes the row freely.
        if (row.ValueCollapse) {
            row.ValueCollapse->SetConstant(row.Height);
            row.CaptionCollapse->SetConstant(Settings::HeaderRowCaptionHeight);
        }
        return true;
    }
    row.Value->setTextFormat(Qt::PlainText);
    row.Value->setText(QString());
    row.Caption->hide();
    row.Icon->hide();
    row.IconHeight->SetConstant(0);
    if (row.ValueCollapse) {
        row.ValueCollapse->SetConstant(0);
        row.CaptionCollapse->SetConstant(0);
        return false;
    }
    // The first time the row is empty, it gets its constraints at height 0. They are kept and
    // later only change their constant, so no second constraint ever competes for the same height.
    row.ValueCollapse = LayoutConstraint::Size(row.Value, LayoutAttribute::Height, 0);
    row.CaptionCollapse = LayoutConstraint::Size(row.Caption, LayoutAttribute::Height, 0);
    return true;
}

// Decides what holds the gap below a pair, from the heights WriteRow noted. The taller half's
// anchor is made active: heights of 34 and 17 choose the left, 17 and 34 the right. Equal heights
// fall into two cases, a pair with content and an empty one. left and right are references, so
// what is assigned to them lands in the rows.
void JobvaneDetailHeaderView::ApplyPairRule(Pair& pair) {
    int& left = pair.Left->Height;
    int& right = pair.Right->Height;
    if (left > right) {
        pair.LeftAnchor->SetActive(true);
        pair.RightAnchor->SetActive(false);
    } else if (left < right) {
        pair.RightAnchor->SetActive(true);
        pair.LeftAnchor->SetActive(false);
    } else if (left != 0) {
        // Both halves are equally tall and not empty: the left anchor is chosen by convention, and
        // both anchors get the normal gap back, which an earlier empty pair may have set to 0.
        pair.LeftAnchor->SetActive(true);
        pair.RightAnchor->SetActive(false);
        left -= Settings::HeaderPairLowering;
        right -= Settings::HeaderPairLowering;
        pair.LeftAnchor->SetConstant(Settings::HeaderEqualPairGap);
        pair.RightAnchor->SetConstant(Settings::HeaderEqualPairGap);
    } else {
        // Both halves have height 0: the gap closes, whichever anchor is active, because both
        // constants become 0. The rows take the height meant for an empty pair.
        left = Settings::HeaderEmptyPairHeight;
        right = Settings::HeaderEmptyPairHeight;
        pair.LeftAnchor->SetConstant(0);
        pair.RightAnchor->SetConstant(0);
    }
}

// Goes through PlainOf because a linked name is stored in the label as markup.
QString JobvaneDetailHeaderView::LocationName() const { return PlainOf(Location_.Value); }

// LocationIsLink_ must be set before this call, as it decides between a link and plain text. The
// markup goes into the label before WriteRow, which then measures it and leaves the text alone. An
// empty name is never a link.
void JobvaneDetailHeaderView::SetLocationName(const QString& name) {
    const bool link = !name.isEmpty() && LocationIsLink_;
    if (link) {
        const QColor colour = Helpers::ImageFileHelpers::ColorFromHex(Text(Settings::LocationLinkColor));
        Location_.Value->setTextFormat(Qt::RichText);
        Location_.Value->setText(
            KeepingSpaces(QStringLiteral("<span style=\"color:%1; text-decoration: underline;\">%2</span>")
                              .arg(colour.name(), Html(name))));
    }
    WriteRow(Location_, name, link);
    // Wired once only: another filter for each new name would make one tap ask for the link
    // several times. The action reads the link at the time of the tap, so a later link needs no
    // new wiring. Icon, caption and name all react.
    if (link && !LocationTapWired_) {
        LocationTapWired_ = true;
        for (QLabel* part : {Location_.Icon, Location_.Caption, Location_.Value}) {
            part->setCursor(Qt::PointingHandCursor);
            new ClickFilter(part, [this](QPoint) { OpenLocationLink(); });
        }
    }
}

QString JobvaneDetailHeaderView::RecurringFor() const { return Recurring_.Value->text(); }
// Completes the first pair, so SetLocationName has to come before it; otherwise the rule would
// compare against an old height.
void JobvaneDetailHeaderView::SetRecurringFor(const QString& text) {
    if (WriteRow(Recurring_, text)) ApplyPairRule(Pairs_[0]);
}

QString JobvaneDetailHeaderView::CategoryName() const { return Category_.Value->text(); }
void JobvaneDetailHeaderView::SetCategoryName(const QString& name) { WriteRow(Category_, name); }

QString JobvaneDetailHeaderView::DueDate() const { return DueDate_.Value->text(); }
// DueDateValue_ and Status_ must be current before this call, because the delay badge is worked
// out from them and not from the text. An empty text leaves the badge as it is and only collapses
// the row. SetCategoryName belongs before this call, as this one completes the second pair.
void JobvaneDetailHeaderView::SetDueDate(const QString& text) {
    if (!text.isEmpty()) {
        const QString delay = Core::TextFormat::DelayText(DueDateValue_);
        // The badge needs a delay text and a status other than 4; with status 4 it stays hidden
        // however late the date is.
        if (!delay.isEmpty() && Status_ != 4) {
            DelayLabel_->show();
            DelayLabel_->setText(delay);
            static_cast<BadgeLabel*>(DelayLabel_.data())->SetCornerRadius(Settings::DelayBadgeCornerRadius);
            // Measured in the badge's own font, so that the width constraint fits this very text
            // with the extra room for its padding.
            const int textWidth = QFontMetrics(DelayLabel_->font()).horizontalAdvance(delay);
            DelayWidth_ =
                LayoutConstraint::Size(DelayLabel_, LayoutAttribute::Width, textWidth + Settings::DelayBadgeExtraWidth);
        } else {
            DelayLabel_->hide();
            DelayWidth_ = LayoutConstraint::Size(DelayLabel_, LayoutAttribute::Width, 0);
        }
    }
    if (WriteRow(DueDate_, text)) ApplyPairRule(Pairs_[1]);
}

QString JobvaneDetailHeaderView::FollowUpAssignee() const { return FollowUpAssignee_.Value->text(); }
void JobvaneDetailHeaderView::SetFollowUpAssignee(const QString& name) { WriteRow(FollowUpAssignee_, name); }

// Shows the whole instruction with the "less" marker, or its beginning with the "more" marker.
// Room for the marker is taken off first: with a cut length of 100 and a marker of 12, it shows 88
// characters and 12 of marker, exactly 100. OnInstructionTapped recognises the collapsed form by
// that length, so both marker texts must be MarkerLength long.
void JobvaneDetailHeaderView::ShowInstruction(bool expanded) {
    const int cut = Settings::HeaderInstructionCutLength - Settings::MarkerLength;
    const QString shown = expanded ? Instruction_ + Text(Settings::ShowLessMarker)
                                   : Instruction_.left(cut) + Text(Settings::ReadMoreMarker);
    QLabel* label = Instruction_Row.Value;
    label->setTextFormat(Qt::RichText);
    label->setText(LinkTailHtml(shown));
    InstructionShown_ = shown;
    // The tappable range is the marker at the end, as start and length: {88, 12} for a shown text
    // of 100 with a marker of 12.
    InstructionRange_ = {int(shown.size()) - Settings::MarkerLength, Settings::MarkerLength};
}

// Puts the instruction in, cut when it is too long, and completes the third pair, so
// SetFollowUpAssignee goes first. The state is reset before the length is looked at, so nothing of
// an earlier instruction's marker stays behind.
void JobvaneDetailHeaderView::SetFollowUpInstruction(const QString& text) {
    Instruction_ = text;
    InstructionShown_ = text;
    InstructionRange_ = {0, 0};
    // A text of exactly the cut length is shown whole. This also guarantees that an expanded text
    // is longer than the cut length and cannot be taken for a collapsed one.
    const bool cut = text.size() > Settings::HeaderInstructionCutLength;
    // Has to run before WriteRow, which measures the shortened text already in the label.
    if (cut) ShowInstruction(false);
    if (WriteRow(Instruction_Row, text, cut)) ApplyPairRule(Pairs_[2]);
    // The filter stays on the label for good, so it is added only once. A later short instruction
    // has a range of length 0, and taps on it are ignored.
    if (cut && !InstructionTapWired_) {
        InstructionTapWired_ = true;
        Instruction_Row.Value->setCursor(Qt::PointingHandCursor);
        new ClickFilter(Instruction_Row.Value, [this](QPoint point) { OnInstructionTapped(point); });
    }
}

// Switches between the short and the long form, but only for a tap on the marker itself.
void JobvaneDetailHeaderView::OnInstructionTapped(QPoint point) {
    QLabel* label = Instruction_Row.Value;
    if (InstructionRange_.second == 0 || !IsTapInRange(point, label, InstructionRange_.first, InstructionRange_.second))
        return;
    // Collapsed means the next form is the expanded one, so the value can be passed on as it is.
    const bool collapsed = InstructionShown_.size() == Settings::HeaderInstructionCutLength;
    ShowInstruction(collapsed);
    Instruction_Row.Height = Measure(label, ValueWidth());
    if (Instruction_Row.ValueCollapse) Instruction_Row.ValueCollapse->SetConstant(Instruction_Row.Height);
    // The header takes its new height before the signal goes out, so a listener that reads the
    // height gets the new one.
    UpdateHeight();
    emit HeightChanged();
}

void JobvaneDetailHeaderView::SetSubtaskCount(int count) {
    SubtaskCount_ = count;
    SubtaskCountLabel_->setText(Text(Settings::SubtaskCountPrefix) + QString::number(count) +
                                Text(Settings::SubtaskCountSuffix));
}

// Sets the header's height to what its layout needs at the present width. Call it once the texts
// are in; the first call also switches on the following of later width changes in resizeEvent. The
// header is moved to the origin of its parent.
void JobvaneDetailHeaderView::UpdateHeight() {
    HeightFollowsWidth_ = true;
    // What the header shows at its width, laid out: its texts wrap to more lines or fewer as the
    // width changes, and the measured growth above was taken at one width only.
    ensurePolished();
    QLayout* column = layout();
    // Its parts' measures as they are now: a text just set has changed only what it holds.
    column->activate();
    // Wrapped texts and the badges make the height depend on the width, so the layout is asked for
    // its height at this width, margins included. The size hint serves only when no part depends
    // on the width.
    const int height =
        column->hasHeightForWidth() ? column->totalHeightForWidth(width()) : column->totalSizeHint().height();
    // The fixed height comes first; its resize leaves the width alone, so resizeEvent does not
    // call back into this method.
    setFixedHeight(std::max(0, height));
    setGeometry(0, 0, width(), std::max(0, height));
}

void JobvaneDetailHeaderView::resizeEvent(QResizeEvent* event) {
    RoundedPanelView::resizeEvent(event);
    // Only a new width matters. UpdateHeight changes the height itself, and reacting to that as
    // well would make the two call each other.
    if (HeightFollowsWidth_ && event->size().width() != event->oldSize().width()) UpdateHeight();
}

// Finds the character under a point by laying the label's text out again in a document with the
// same font, the same width and no margin, since QLabel does not offer this for any text. The
// answer is -1 without a label or when the point is not on a character.
int JobvaneDetailHeaderView::CharacterIndexAt(QLabel* label, QPoint point) {
    if (!label) return -1;
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    if (label->textFormat() == Qt::RichText)
        document.setHtml(label->text());
    else
        document.setPlainText(label->text());
    const QRect area = label->contentsRect();
    // A label that wraps gets its own content width so that lines break in the same places; -1
    // means no wrapping.
    document.setTextWidth(label->wordWrap() ? area.width() : -1);
    // Moves the point from label coordinates to the document, whose origin is the corner of the
    // content area.
    const QPointF inDocument = QPointF(point - area.topLeft());
    // An exact hit is asked for: a fuzzy one would return the nearest character, and a tap in the
    // blank space beside the marker would count as a tap on it.
    return document.documentLayout()->hitTest(inDocument, Qt::ExactHit);
}

QString JobvaneDetailHeaderView::LinkTailHtml(const QString& shown) {
    return LinkTailHtml(shown, UiHelper::LinkBlueColor());
}

// Colours the last MarkerLength characters as a link and leaves the rest as it is; a text shorter
// than that is coloured whole. Both parts are escaped separately after the split, because escaping
// first would lengthen the text and shift the position of the marker.
QString JobvaneDetailHeaderView::LinkTailHtml(const QString& shown, const QColor& link) {
    const int split = std::max(0, int(shown.size()) - Settings::MarkerLength);
    return KeepingSpaces(Html(shown.left(split)) +
                         QStringLiteral("<span style=\"color:%1\">").arg(link.name()) +
                         Html(shown.mid(split)) + QStringLiteral("</span>"));
}

// The range includes start and excludes start + length: with 88 and 12, the indexes 88 to 99
// count. A miss gives -1, which lies below any start from 0 on.
bool JobvaneDetailHeaderView::IsTapInRange(QPoint point, QLabel* label, int start, int length) {
    const int index = CharacterIndexAt(label, point);
    return index >= start && index < start + length;
}

QStringList JobvaneDetailHeaderView::AllowedLinkSchemes() {
    QStringList schemes;
    for (const char* scheme : Settings::AllowedLinkSchemes)
        schemes.append(QString::fromUtf8(scheme));
    return schemes;
}

void JobvaneDetailHeaderView::OpenLocationLink() {
    // Spaces around the link are dropped, and strict mode makes a malformed link an invalid URL
    // instead of a silently corrected one.
    const QUrl url(LocationLink_.trimmed(), QUrl::StrictMode);
    // Only a link that passes the check against the allowed schemes goes out as a signal;
    // otherwise the tap has no effect. The header opens nothing itself.
    if (Platform::UrlOpener::IsAllowed(url, AllowedLinkSchemes())) emit OpenUrlRequested(url);
}

void JobvaneDetailHeaderView::NotificationButton_TouchUpInside() {
    emit NotificationSettingsTapped(NotificationButton_);
}
void JobvaneDetailHeaderView::AddSubtaskButton_TouchUpInside() { emit AddSubtaskTapped(AddSubtaskButton_); }

} // namespace Jobvane::iOS::Views

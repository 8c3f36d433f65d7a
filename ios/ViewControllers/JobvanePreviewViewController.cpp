/*
 * Shows a filled-in create request as a card and sends it when the user presses the create button.
 * LoadView builds every row once, ViewDidLoad adds the collapse constraints, and FillPreview then
 * writes the values from Request_ and shrinks the optional rows that have none. A long follow-up
 * instruction gets a tappable ending that switches between a cut and a full form.
 * CreateFromPreviewAsync uploads the pictures in Photos_, puts the uploaded ones into Request_ and
 * sends it; both retry hooks run that path from its start. Request_ and Photos_ have to be set
 * before the view loads.
 */
#include "ios/ViewControllers/JobvanePreviewViewController.h"

#include "core/helpers/Lookups.h"
#include "core/helpers/RecurrenceTextBuilder.h"
#include "core/helpers/TextFormat.h"
#include "core/services/JobvaneService.h"
#include "ios/Views/PhotoStripView.h"
#include "ios/app/AppDelegate.h"
#include "ios/app/DetachedTask.h"
#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/Helpers/UserSettings.h"
#include "ios/app/UiSettings.h"
#include "platform/LayoutConstraint.h"
#include "platform/NavigationController.h"
#include "platform/ScrollView.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace Jobvane::iOS::ViewControllers {

using Helpers::UiHelper;
using Platform::LayoutAttribute;
using Platform::LayoutConstraint;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }

// Plain text is forced because QLabel otherwise guesses the format, and a title typed as
// "<b>x</b>" would be drawn as bold instead of as typed. Wrapping is on for each label made here;
// a caller that needs a single line turns it off again.
QLabel* MakeLabel(const QString& text, const QString& name, QWidget* parent, double size, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(bold ? UiHelper::FontFace2(size) : UiHelper::FontFace1(size));
    label->setWordWrap(true);
    return label;
}

QLabel* MakeHeader(const char* text, const QString& name, QWidget* parent) {
    auto* label = MakeLabel(Text(text), name, parent, Settings::FormSmallFontSize);
    QPalette look = label->palette();
    look.setColor(QPalette::WindowText, UiHelper::SecondaryTextColor());
    label->setPalette(look);
    return label;
}

// The bar is 4 wide with a corner radius of 2, half its width, which makes its ends round. Only
// the width is fixed here; the height is left to the constraints made in LoadView and ViewDidLoad.
QLabel* MakeIcon(const QString& name, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(name);
    icon->setFixedWidth(4);
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(Text(Settings::FormThemeColor)));
    return icon;
}

// Colours of the priority label: background, then text, by priority 1 to 3.
std::pair<QColor, QColor> PriorityColours(int priority) {
    // Any value other than 3 or 2 takes the low colours, so FillPreview can pass a priority it has
    // not range-checked.
    switch (priority) {
    case 3:
        return {UiHelper::HighPriorityBackColor(), UiHelper::HighPriorityColor()};
    case 2:
        return {UiHelper::MediumPriorityBackColor(), UiHelper::MediumPriorityColor()};
    default:
        return {UiHelper::LowPriorityBackColor(), UiHelper::LowPriorityColor()};
    }
}
} // namespace

// The spacer is also the QObject parent, so the constraint is deleted together with the widget
// whose height it sets.
SpacingConstraint::SpacingConstraint(QWidget* spacer, double constant) : QObject(spacer), Spacer_(spacer) {
    SetConstant(constant);
}

// Constant_ keeps the value as given, while the widget gets a height Qt accepts: the fraction is
// cut off and negatives become 0. SetConstant(-20) stores -20 and sets a height of 0, so the
// negative constants used in FillPreview close a gap but cannot pull rows over one another.
void SpacingConstraint::SetConstant(double constant) {
    Constant_ = constant;
    if (Spacer_) Spacer_->setFixedHeight(std::max(0, int(constant)));
}

JobvanePreviewViewController::JobvanePreviewViewController(QObject* parent) : BaseViewController(parent) {
    SetScreenTraits({.AvoidsKeyboard = false, .DismissKeyboardOnTap = false, .ErrorViewOnCancel = true});
}

// Builds the card with all optional rows present, whatever the request holds; hiding and shrinking
// is left to FillPreview. The widgets come first, then the gaps, layouts and height constraints
// that refer to them, and the finished view is handed over last.
void JobvanePreviewViewController::LoadView() {
    Platform::ScrollView* scroll = nullptr;
    QWidget* content = nullptr;
    QWidget* view = FormStyle::MakeScreenView(scroll, content);

    backButton_ = FormStyle::MakeBackButton(QStringLiteral("backButton"), content);
    auto* heading = MakeLabel(Text(Settings::PreviewHeading), QStringLiteral("TitleLabel"), content,
                              Settings::FormHeadingFontSize, true);

    auto* card = new QWidget(content);
    card->setObjectName(QStringLiteral("cardvie"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector names the card itself, so it has to match the object name set above. Without a
    // selector the border and background would also apply to the labels inside the card.
    card->setStyleSheet(QStringLiteral("#cardvie { background: white; border: 1px solid %1; border-radius: 8px; }")
                            .arg(Text(Settings::UnderlineColor)));

    jobvaneTitle_ = MakeLabel(QString(), QStringLiteral("jobvaneTitle"), card, 18, true);
    statusLabel_ = MakeLabel(Text(Settings::PreviewNewStatusText), QStringLiteral("statusLabel"), card,
                             Settings::FormSmallFontSize);
    priorityLabel_ = MakeLabel(QString(), QStringLiteral("priorityLabel"), card, Settings::FormSmallFontSize);
    // MakeLabel turned wrapping on; these two must stay on one line to look like pills beside the
    // date. The margins keep the text clear of the coloured edge that FillPreview draws.
    for (QLabel* pill : {statusLabel_.data(), priorityLabel_.data()}) {
        pill->setWordWrap(false);
        pill->setAlignment(Qt::AlignCenter);
        pill->setContentsMargins(8, 2, 8, 2);
    }
    dateLabel_ = MakeLabel(QString(), QStringLiteral("dateLabel"), card, Settings::FormSmallFontSize);
    descriptionLabel_ = MakeLabel(QString(), QStringLiteral("descriptionLabel"), card, Settings::FormFontSize);
    createdByLabel_ = MakeLabel(QString(), QStringLiteral("createdByLabel"), card, Settings::FormFontSize);
    facilityLabel_ = MakeLabel(QString(), QStringLiteral("facilityLabel"), card, Settings::FormFontSize);
    assigneeLabel_ = MakeLabel(QString(), QStringLiteral("assigneeLabel"), card, Settings::FormFontSize);

    locationIconImage_ = MakeIcon(QStringLiteral("locationIconImage"), card);
    locationHeaderLabel_ = MakeHeader(Settings::PreviewLocationHeading, QStringLiteral("locationHeaderLabel"), card);
    locationLabel_ = MakeLabel(QString(), QStringLiteral("locationLabel"), card, Settings::FormFontSize);
    auto* recurringIcon = MakeIcon(QStringLiteral("recurringForImage"), card);
    recurringForHeadingLabel_ =
        MakeHeader(Settings::PreviewRecurringHeading, QStringLiteral("recurringForHeadingLabel"), card);
    recurringForLabel_ = MakeLabel(QString(), QStringLiteral("recurringForLabel"), card, Settings::FormFontSize);
    PreviewCategoryImage_ = MakeIcon(QStringLiteral("PreviewCategoryImage"), card);
    PreiveCategoryHeading_ =
        MakeHeader(Settings::PreviewCategoryHeading, QStringLiteral("PreiveCategoryHeading"), card);
    CategoryLabelText_ = MakeLabel(QString(), QStringLiteral("CategoryLabelText"), card, Settings::FormFontSize);
    auto* dueIcon = MakeIcon(QStringLiteral("dueDateImage"), card);
    dueDateHeaderLabel_ = MakeHeader(Settings::PreviewDueDateHeading, QStringLiteral("dueDateHeaderLabel"), card);
    duedateLabel_ = MakeLabel(QString(), QStringLiteral("duedateLabel"), card, Settings::FormFontSize);
    auto* followIcon = MakeIcon(QStringLiteral("followUpAssigneeImage"), card);
    followUpAssigneeNameHeaderLabel_ =
        MakeHeader(Settings::PreviewFollowUpHeading, QStringLiteral("followUpAssigneeNameHeaderLabel"), card);
    followUpAssigneeNameValueLabel_ =
        MakeLabel(QString(), QStringLiteral("followUpAssigneeNameValueLabel"), card, Settings::FormFontSize);
    auto* instructionIcon = MakeIcon(QStringLiteral("followUpInstructionImage"), card);
    followUpAssigneeInstructionHeaderLabel_ =
        MakeHeader(Settings::PreviewInstructionHeading, QStringLiteral("followUpAssigneeInstructionHeaderLabel"), card);
    followUpAssigneeInstructionValueLabel_ =
        MakeLabel(QString(), QStringLiteral("followUpAssigneeInstructionValueLabel"), card, Settings::FormFontSize);
    followUpAssigneeInstructionValueLabel_->setTextFormat(Qt::PlainText);
    photosLabel_ = MakeHeader(Settings::PreviewPhotosHeading, QStringLiteral("photosLabel"), card);
    photoCountLabel_ = MakeLabel(QString(), QStringLiteral("photoCountLabel"), card, Settings::FormSmallFontSize);
    imageContainer_ = new Views::PhotoStripView(card);
    imageContainer_->setObjectName(QStringLiteral("imageContainer"));

    auto spacer = [card](const QString& name) {
        auto* gap = new QWidget(card);
        gap->setObjectName(name);
        return gap;
    };
    // The gaps are bare widgets in the column, so their height can change after the layout is
    // built. They add to the column's own spacing of 6: an open gap of 10 between two rows puts 6
    // + 10 + 6 = 22 between them.
    QWidget* locationGap = spacer(QStringLiteral("locationGap"));
    QWidget* categoryGap = spacer(QStringLiteral("categoryGap"));
    QWidget* dueGap = spacer(QStringLiteral("dueGap"));
    QWidget* followGap = spacer(QStringLiteral("followGap"));
    QWidget* instructionGap = spacer(QStringLiteral("instructionGap"));
    locationIconTopConstraint_ = new SpacingConstraint(locationGap, 10);
    categoryToFollowUpAssigneeConstraint_ = new SpacingConstraint(categoryGap, 10);
    dueDateToFollowUpAssigneeConstraint_ = new SpacingConstraint(dueGap, 10);
    followUpAssigneeToUnderlineConstraint_ = new SpacingConstraint(followGap, 10);
    followUpInstructionToUnderlineConstraint_ = new SpacingConstraint(instructionGap, 10);

    // One row: a thin icon bar beside its heading and value.
    auto row = [card](QLabel* icon, QLabel* header, QLabel* value) {
        auto* line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(header);
        texts->addWidget(value);
        line->addLayout(texts, 1);
        Q_UNUSED(card);
        return line;
    };
    // A heading and value without an icon bar. The heading gets no name and is not kept in a
    // member, so FillPreview cannot hide it: these rows keep their heading even when the value is
    // empty.
    auto plain = [](const char* heading, QLabel* value, QWidget* parent) {
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(MakeHeader(heading, QString(), parent));
        texts->addWidget(value);
        return texts;
    };

    auto* pills = new QHBoxLayout;
    pills->setSpacing(8);
    pills->addWidget(statusLabel_);
    pills->addWidget(priorityLabel_);
    pills->addStretch(1);
    pills->addWidget(dateLabel_);

    // The order below ties each gap to a row: locationGap stands before its row, the other four
    // stand after theirs. Moving a row means moving its gap too, or FillPreview will close the
    // space beside the wrong one.
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    column->addWidget(jobvaneTitle_);
    column->addLayout(pills);
    column->addWidget(descriptionLabel_);
    column->addLayout(plain(Settings::PreviewCreatedByHeading, createdByLabel_, card));
    column->addLayout(plain(Settings::PreviewFacilityHeading, facilityLabel_, card));
    column->addLayout(plain(Settings::PreviewAssigneeHeading, assigneeLabel_, card));
    column->addWidget(locationGap);
    column->addLayout(row(locationIconImage_, locationHeaderLabel_, locationLabel_));
    column->addLayout(row(recurringIcon, recurringForHeadingLabel_, recurringForLabel_));
    column->addLayout(row(PreviewCategoryImage_, PreiveCategoryHeading_, CategoryLabelText_));
    column->addWidget(categoryGap);
    column->addLayout(row(dueIcon, dueDateHeaderLabel_, duedateLabel_));
    column->addWidget(dueGap);
    column->addLayout(row(followIcon, followUpAssigneeNameHeaderLabel_, followUpAssigneeNameValueLabel_));
    column->addWidget(followGap);
    column->addLayout(
        row(instructionIcon, followUpAssigneeInstructionHeaderLabel_, followUpAssigneeInstructionValueLabel_));
    column->addWidget(instructionGap);
    auto* photosRow = new QHBoxLayout;
    photosRow->addWidget(photosLabel_);
    photosRow->addWidget(photoCountLabel_, 1);
    column->addLayout(photosRow);
    column->addWidget(imageContainer_);

    CreateBtn_ = new QPushButton(Text(Settings::CreateButtonTitle), content);
    CreateBtn_->setObjectName(QStringLiteral("CreateBtn"));
    CreateBtn_->setMinimumHeight(Settings::ButtonHeight);
    CreateBtn_->setFont(UiHelper::FontFace1(Settings::ButtonFontSize));
    CreateBtn_->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: %1; border: none; border-radius: 24px; }")
            .arg(Text(Settings::FormButtonBorderColor)));

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 24);
    layout->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->addWidget(backButton_);
    top->addStretch(1);
    layout->addLayout(top);
    layout->addWidget(heading);
    layout->addWidget(card);
    layout->addWidget(CreateBtn_);
    layout->addStretch(1);

    // These heights are kept in members so that FillPreview can set them to 0 when a row has no
    // value. The category icon gets none here; its collapse constraint is made in ViewDidLoad and
    // works by being switched on, not by a changed constant.
    locationIconHeightConstraint_ =
        LayoutConstraint::Size(locationIconImage_, LayoutAttribute::Height, Settings::PreviewRowIconHeight);
    recurringForImageHeight_ =
        LayoutConstraint::Size(recurringIcon, LayoutAttribute::Height, Settings::PreviewRowIconHeight);
    dueDateImageHeightConstraint_ =
        LayoutConstraint::Size(dueIcon, LayoutAttribute::Height, Settings::PreviewRowIconHeight);
    followUpAssigneeImageHeightConstraint_ =
        LayoutConstraint::Size(followIcon, LayoutAttribute::Height, Settings::PreviewRowIconHeight);
    followUpInstructionImageHeightConstraint_ =
        LayoutConstraint::Size(instructionIcon, LayoutAttribute::Height, Settings::PreviewRowIconHeight);

    connect(backButton_, &QPushButton::clicked, this, &JobvanePreviewViewController::BackButton_TouchedUp);
    connect(CreateBtn_, &QPushButton::clicked, this, &JobvanePreviewViewController::CreateButton_TouchedUp);
    SetView(view);
}

void JobvanePreviewViewController::ViewDidLoad() {
    BaseViewController::ViewDidLoad();
    if (auto* navigation = GetNavigationController()) navigation->SetNavigationBarHidden(true);
    // The three constraints below are switched off at once, so their height of 0 does not apply
    // until FillPreview turns them on. They have to exist before FillPreview runs, as it uses them
    // without a check.
    CategoryImageCollapse_ = LayoutConstraint::Size(PreviewCategoryImage_, LayoutAttribute::Height, 0);
    CategoryImageCollapse_->SetActive(false);
    CategoryHeadingCollapse_ = LayoutConstraint::Size(PreiveCategoryHeading_, LayoutAttribute::Height, 0);
    CategoryHeadingCollapse_->SetActive(false);
    PhotoContainerHeight_ = LayoutConstraint::Size(imageContainer_, LayoutAttribute::Height, 0);
    PhotoContainerHeight_->SetActive(false);
    FillPreview();
}

// Expects a freshly built view. The headings of the due date and follow-up rows are hidden here
// when empty but not shown again, and the category constraints are switched on but not off, so a
// second call with a fuller request would not bring those rows back.
void JobvanePreviewViewController::FillPreview() {
    UploadedPhotos_.clear();
    const Core::CreateJobvaneRequest& request = Request_;

    // The border takes the high-priority colour as it is, while the text colour is worked out
    // against white, the card's background. The arguments go by number, not position: the first
    // fills %1, the border, although %2 stands earlier in the string.
    statusLabel_->setStyleSheet(
        QStringLiteral("QLabel { color: %2; border: 1px solid %1; border-radius: 4px; }")
            .arg(UiHelper::HighPriorityColor().name(),
                 UiHelper::ReadableTextColor(UiHelper::HighPriorityColor(), {QColor(Qt::white)}).name()));
    // The request carries no creation time yet, so the card shows the current moment, moved from
    // UTC to the user's time zone. Near midnight this can be a different day from the UTC date. It
    // is taken once and does not follow the clock.
    dateLabel_->setText(Core::TextFormat::FormatDate(
        Core::TextFormat::ToUserTimeZone(QDateTime::currentDateTimeUtc(), AppDelegate::Settings().TimeZone())));

    // The priority is an index into the name list. A value outside the list gives an empty label
    // instead of an out-of-range read, though the label still gets the low colours from
    // PriorityColours.
    const QStringList& priorities = Core::Lookups::PriorityNames();
    priorityLabel_->setText(request.Priority >= 0 && request.Priority < priorities.size() ? priorities[request.Priority]
                                                                                          : QString());
    const auto [back, text] = PriorityColours(request.Priority);
    priorityLabel_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 4px; }")
                                      .arg(UiHelper::ReadableTextColor(text, {back}).name(), back.name()));

    jobvaneTitle_->setText(request.Title);
    descriptionLabel_->setText(request.Description);
    facilityLabel_->setText(request.FacilityName);
    assigneeLabel_->setText(request.AssigneeName);
    // Nothing has been created yet, so the creator shown is the signed-in user's display name from
    // the settings, not a field of the request.
    createdByLabel_->setText(AppDelegate::Settings().UserDisplayName());

    // The unit's id decides whether the row shows, not its name: a unit with an empty name still
    // shows its heading and icon. All parts of the row are set on both branches, including the gap
    // above it.
    const bool hasUnit = request.UnitId.has_value();
    locationLabel_->setText(hasUnit ? request.UnitName : QString());
    for (QLabel* label : {locationLabel_.data(), locationHeaderLabel_.data(), locationIconImage_.data()})
        label->setVisible(hasUnit);
    locationIconHeightConstraint_->SetConstant(hasUnit ? Settings::PreviewRowIconHeight : 0);
    locationIconTopConstraint_->SetConstant(hasUnit ? 10 : 0);

    recurringForHeadingLabel_->setVisible(request.IsRecurring);
    recurringForImageHeight_->SetConstant(request.IsRecurring ? Settings::PreviewRowIconHeight : 0);
    recurringForLabel_->setText(request.IsRecurring ? Core::RecurrenceTextBuilder::Build(request.Recurrence)
                                                    : QString());
    recurringForLabel_->setVisible(request.IsRecurring);

    // Here the name decides. The heading and icon are not hidden but squeezed to a height of 0 by
    // the collapse constraints, and the gap below them closes because SpacingConstraint turns -20
    // into 0.
    const bool hasCategory = !request.CategoryName.isEmpty();
    if (hasCategory) {
        CategoryLabelText_->setText(request.CategoryName);
    } else {
        categoryToFollowUpAssigneeConstraint_->SetConstant(-20);
        CategoryHeadingCollapse_->SetConstant(0);
        CategoryHeadingCollapse_->SetActive(true);
        CategoryImageCollapse_->SetConstant(0);
        CategoryImageCollapse_->SetActive(true);
    }
    CategoryLabelText_->setVisible(hasCategory);

    // The default state from LoadView already fits a request with a due date, so only the empty
    // case has to change the heading, icon and gap. The value label is set on both paths.
    if (request.DueDate) {
        duedateLabel_->setText(JobvaneFormSupport::FormatDueDate(*request.DueDate));
    } else {
        dueDateToFollowUpAssigneeConstraint_->SetConstant(-20);
        dueDateHeaderLabel_->hide();
        dueDateImageHeightConstraint_->SetConstant(0);
    }
    duedateLabel_->setVisible(request.DueDate.has_value());

    const bool hasFollowUp = !request.FollowUpAssigneeName.isEmpty();
    if (hasFollowUp) {
        followUpAssigneeNameValueLabel_->setText(request.FollowUpAssigneeName);
    } else {
        followUpAssigneeToUnderlineConstraint_->SetConstant(-10);
        followUpAssigneeNameHeaderLabel_->hide();
        followUpAssigneeImageHeightConstraint_->SetConstant(0);
    }
    followUpAssigneeNameValueLabel_->setVisible(hasFollowUp);

    // Unlike the due date row, this one sets its heading, icon and gap in both cases. With an
    // instruction the gap after it grows from the initial 10 to the icon height; without one it
    // closes.
    const bool hasInstruction = !request.FollowUpInstruction.isEmpty();
    followUpAssigneeInstructionHeaderLabel_->setVisible(hasInstruction);
    followUpAssigneeInstructionValueLabel_->setVisible(hasInstruction);
    if (hasInstruction) {
        followUpInstructionToUnderlineConstraint_->SetConstant(Settings::PreviewRowIconHeight);
        followUpInstructionImageHeightConstraint_->SetConstant(Settings::PreviewRowIconHeight);
        const QString& instruction = request.FollowUpInstruction;
        // A text of exactly the cut length is still shown whole; only longer ones are cut.
        if (instruction.size() <= Settings::InstructionCutLength) {
            followUpAssigneeInstructionValueLabel_->setTextFormat(Qt::PlainText);
            followUpAssigneeInstructionValueLabel_->setText(instruction);
        } else {
            // The suffix counts towards the cut length. With a cut length of 100 and a suffix of
            // 12, the first 88 characters are kept and the result is exactly 100 long, which is
            // how InstructionTapped recognises the cut form. Only this branch needs taps, so the
            // event filter is installed here.
            const QString suffix = Text(Settings::InstructionExpandSuffix);
            SetInstructionForm(instruction.left(Settings::InstructionCutLength - suffix.size()) + suffix);
            followUpAssigneeInstructionValueLabel_->installEventFilter(this);
            followUpAssigneeInstructionValueLabel_->setCursor(Qt::PointingHandCursor);
        }
    } else {
        followUpInstructionToUnderlineConstraint_->SetConstant(-10);
        followUpInstructionImageHeightConstraint_->SetConstant(0);
    }

    // Heading, count and strip height follow the request's photo list, while the pictures come
    // from Photos_, so the two have to agree when the view loads. The height is set before the
    // constraint is switched on; otherwise the strip would first take the 0 it was made with.
    const bool hasPhotos = !request.Photos.isEmpty();
    PhotoContainerHeight_->SetConstant(hasPhotos ? Settings::PhotoStripHeight : 0);
    PhotoContainerHeight_->SetActive(true);
    photoCountLabel_->setText(hasPhotos ? JobvaneFormSupport::PhotoCountText(request.Photos.size()) : QString());
    photosLabel_->setVisible(hasPhotos);
    for (const Platform::Image& photo : *Photos_)
        imageContainer_->AddReadOnly(photo);
}

// Shows the text with its last characters coloured as a link. The unescaped text is kept in the
// PlainText property because the label's own text becomes HTML, whose length and positions no
// longer match what the user sees.
void JobvanePreviewViewController::SetInstructionForm(const QString& text) {
    QLabel* label = followUpAssigneeInstructionValueLabel_;
    label->setProperty("PlainText", text);
    // The link is counted back from the end, so the expand and collapse suffixes both have to end
    // in link text of this length. With 100 characters and a link of 9, the link starts at 91.
    LinkStart_ = int(text.size()) - Settings::InstructionLinkLength;
    label->setTextFormat(Qt::RichText);
    // Both pieces are escaped because the label now reads rich text. The three values go into one
    // arg call, which replaces them in a single pass; with chained calls, a "%2" typed in the
    // instruction would be taken for a placeholder.
    label->setText(QStringLiteral("%1<span style=\"color:%2\">%3</span>")
                       .arg(text.left(LinkStart_).toHtmlEscaped(), UiHelper::LinkBlueColor().name(),
                            text.mid(LinkStart_).toHtmlEscaped()));
}

bool JobvanePreviewViewController::eventFilter(QObject* watched, QEvent* event) {
    // Releases on the label are consumed even when they miss the link. The cast holds because Qt
    // sends this event type as a QMouseEvent, and its position is relative to the label, which
    // DidTapTextInRange expects.
    if (event->type() == QEvent::MouseButtonRelease && watched == followUpAssigneeInstructionValueLabel_) {
        InstructionTapped(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return BaseViewController::eventFilter(watched, event);
}

// Switches between the two forms when the tap lands on the link; a tap elsewhere in the text
// changes nothing. Both forms are built again from Request_, since the cut text alone has lost the
// rest of the instruction.
void JobvanePreviewViewController::InstructionTapped(QPoint point) {
    QLabel* label = followUpAssigneeInstructionValueLabel_;
    if (LinkStart_ < 0 || !DidTapTextInRange(point, label, LinkStart_, Settings::InstructionLinkLength)) return;
    const QString current = label->property("PlainText").toString();
    const QString& instruction = Request_.FollowUpInstruction;
    // The length tells the forms apart. The cut form is exactly the cut length, and the full form
    // is longer, because only an instruction above that length gets a link at all.
    if (current.size() == Settings::InstructionCutLength) {
        SetInstructionForm(instruction + Text(Settings::InstructionCollapseSuffix));
    } else {
        const QString suffix = Text(Settings::InstructionExpandSuffix);
        SetInstructionForm(instruction.left(Settings::InstructionCutLength - suffix.size()) + suffix);
    }
}

bool JobvanePreviewViewController::DidTapTextInRange(QPoint point, QLabel* label, int start, int length) {
    if (!label) return false;
    // The label's text laid out as the label lays it out: its font, its width, word wrap.
    QTextDocument document;
    document.setDefaultFont(label->font());
    // QTextDocument has a margin by default, which would shift each line against the label and
    // make taps near the link's edge miss.
    document.setDocumentMargin(0);
    const QString plain = label->property("PlainText").toString();
    // A label without the property is tested against its own text, so the check also works for
    // labels that SetInstructionForm did not fill.
    document.setPlainText(plain.isEmpty() ? label->text() : plain);
    const QRect inner = label->contentsRect();
    document.setTextWidth(inner.width());
    // The tap is moved from label coordinates to the text's origin, past the label's margins. One
    // extra unit of height below the last line still counts.
    const QPointF local = QPointF(point) - QPointF(inner.topLeft());
    if (local.y() < 0 || local.y() > document.size().height() + 1) return false;
    // An exact hit gives -1 when the point is on no character, for example to the right of a short
    // last line, and that fails the test as long as start is not negative. With start 91 and
    // length 9, indexes 91 to 99 match and 100 does not.
    const int index = document.documentLayout()->hitTest(local, Qt::ExactHit);
    return index >= start && index < start + length;
}

void JobvanePreviewViewController::BackButton_TouchedUp() {
    if (auto* navigation = GetNavigationController()) navigation->PopViewController(false);
}

void JobvanePreviewViewController::CreateButton_TouchedUp() {
    // A press while the create is on its way starts nothing, not even the reachability check.
    if (WaitForRunningWrite(Text(Settings::SubmitWriteName)) || !CheckReachable()) return;
    DetachedTask::Start(CreateFromPreviewAsync());
}

// Runs in fixed steps: claim the write, upload the photos, send the request, then show the new
// record or say what went wrong. The button and both retries come through here, so the claim also
// covers a retry. Its name must be the one CreateButton_TouchedUp waits on.
QCoro::Task<> JobvanePreviewViewController::CreateFromPreviewAsync() {
    // One create per intent, whatever started it, until its answer is in. A Cancel while the photos
    // go up ends the run unsent; once the create is out, it only stops the wait (see SendWriteAsync).
    auto write = BeginWrite(Text(Settings::SubmitWriteName));
    if (!write) co_return;
    // The user can leave while the coroutine is suspended, so self is checked after the upload,
    // the send and the photo alert, before any member is touched again.
    QPointer<JobvanePreviewViewController> self(this);
    ShowLoader(true);
    // Results of an earlier run are dropped and the full set in Photos_ is uploaded again, so a
    // retry does not mix its photos with those of the run before.
    PhotoUploadFailed_ = false;
    UploadedPhotos_.clear();
    const PhotoUploads uploads = co_await JobvaneFormSupport::UploadPhotosAsync(this, *Photos_, true);
    if (!self || uploads.Outcome == PhotoUploads::End::ScreenGone) co_return;
    // A cancel or a lost host ends the run unsent; the view shown says so and its retry runs it anew.
    if (uploads.Outcome == PhotoUploads::End::Cancelled) {
        ShowLoader(false);
        co_return;
    }
    if (uploads.Outcome == PhotoUploads::End::Unreachable) {
        ShowLoader(false);
        ShowNoInternetView();
        co_return;
    }
    UploadedPhotos_ = uploads.Uploaded;
    // A failed photo does not stop the create. The request goes out with those that were uploaded,
    // and the flag brings up the alert after the record exists.
    PhotoUploadFailed_ = uploads.AnyFailed;
    Request_.Photos = UploadedPhotos_;
    // The lambda holds the request by reference, so it is copied into the coroutine, where it
    // stays alive and unchanged until the answer is in.
    const Core::CreateJobvaneRequest request = Request_;
    auto result = co_await SendWriteAsync(
        std::move(*write), [&](auto source) { return AppDelegate::JobvaneService().AddJobvaneAsync(request, source); });
    if (!self || !result) co_return;
    if (result->IsSuccess()) {
        const auto id = JobvaneFormSupport::ParseNewId(result->Data());
        // The create has succeeded even though its id cannot be read, so this shows an alert and
        // not the error view, whose retry would send a second create.
        if (!id) {
            co_await UiHelper::ShowAlertAsync(Text(Settings::BadNewIdAlert), this);
            co_return;
        }
        // The alert is awaited before moving on, so the user learns of the missing photos while
        // still on this screen.
        if (PhotoUploadFailed_) {
            co_await UiHelper::ShowAlertAsync(Text(Settings::PhotoUploadFailedAlert), this);
            if (!self) co_return;
        }
        JobvaneFormSupport::ShowCreatedJobvane(GetNavigationController(), 2, *id);
        co_return;
    }
    // A 400 with a message is shown as an alert, without the retry view. A 400 with an empty
    // message falls through to the error view like other failures.
    if (result->StatusCode() == 400 && !result->Message().isEmpty()) {
        co_await UiHelper::ShowAlertAsync(JobvaneFormSupport::RefusalText(result->Message()), this);
        co_return;
    }
    ShowErrorView();
}

// Both retries repeat the whole run, photo uploads included, and do nothing if another create
// still holds the write.
QCoro::Task<> JobvanePreviewViewController::RetryAfterError() { co_await CreateFromPreviewAsync(); }

QCoro::Task<> JobvanePreviewViewController::RetryAfterNoInternet() { co_await CreateFromPreviewAsync(); }

} // namespace Jobvane::iOS::ViewControllers

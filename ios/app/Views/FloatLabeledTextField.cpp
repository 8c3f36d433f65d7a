/*
 * Keeps a small title label inside a line edit and moves it between two states: hidden one line
 * down while the field is empty, shown at the top once it has text. Changes of text, focus, size,
 * placeholder, colours and title font lead to LayoutSubviews, which picks the target state and
 * either fades to it or applies it at once through ShowLabel. LabelAlpha_ and LabelY_ hold the
 * target, ShownAlpha_ what is on screen, and the two differ during a fade. ApplyTextRect
 * separately keeps the typed text below the title.
 */
#include "ios/app/Views/FloatLabeledTextField.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"
#include "platform/Font.h"
#include "platform/Responder.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QVariantAnimation>

#include <cmath>

namespace Jobvane::iOS::Views {

using Helpers::UiHelper;

FloatLabeledTextField::FloatLabeledTextField(QWidget* parent)
    : QLineEdit(parent), FloatingLabelTextColor_(UiHelper::SecondaryTextColor()),
      FloatingLabelActiveTextColor_(UiHelper::SecondaryTextColor()) {
    SetUp();
    // textChanged also fires for text set by code, so a value filled in by a picker raises the
    // title too.
    connect(this, &QLineEdit::textChanged, this, [this] { LayoutSubviews(); });
}

FloatLabeledTextField::~FloatLabeledTextField() = default;

void FloatLabeledTextField::SetUp() {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("FloatingLabel"));
    label->setFont(Platform::Font::Sized(label->font(), Settings::FloatingLabelFontSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Inside a field a label would take the field's text role; the title has a colour of its own.
    label->setForegroundRole(QPalette::WindowText);
    // Stored before the calls below, since ShowLabel and SetPlaceholder do nothing to the title
    // while this pointer is null.
    FloatingLabel_ = label;
    ShowLabel(0, 0);
    SetPlaceholder(Placeholder());
}

void FloatLabeledTextField::SetFloatingLabelTextColor(QColor color) {
    FloatingLabelTextColor_ = std::move(color);
    LayoutSubviews();
}

void FloatLabeledTextField::SetFloatingLabelActiveTextColor(QColor color) {
    FloatingLabelActiveTextColor_ = std::move(color);
    LayoutSubviews();
}

QFont FloatLabeledTextField::FloatingLabelFont() const { return FloatingLabel_ ? FloatingLabel_->font() : font(); }

// The title's line height is part of the text margins, so a new font needs both the margins and
// the title's position computed again.
void FloatLabeledTextField::SetFloatingLabelFont(const QFont& font) {
    if (!FloatingLabel_) return;
    FloatingLabel_->setFont(font);
    FloatingLabel_->adjustSize();
    ApplyTextRect();
    LayoutSubviews();
}

void FloatLabeledTextField::SetPlaceholder(const QString& placeholder) {
    setPlaceholderText(placeholder);
    if (!FloatingLabel_) return;
    FloatingLabel_->setText(placeholder);
    FloatingLabel_->adjustSize();
    // Its hidden position: one line down, where the placeholder itself stands.
    if (Animation_) Animation_->stop();
    LabelY_ = LineHeight();
    // The alpha on screen is kept here; LayoutSubviews below then moves the title to its shown
    // place if the field has text. A fade that was stopped is not resumed but jumps to its end
    // state.
    ShowLabel(ShownAlpha_, LabelY_);
    ApplyTextRect();
    LayoutSubviews();
}

double FloatLabeledTextField::LineHeight() const {
    return FloatingLabel_ ? QFontMetricsF(FloatingLabel_->font()).lineSpacing() : 0;
}

QRect FloatLabeledTextField::TextRectForBounds(const QRect& bounds) const {
    QRect rect = PlatformTextRect(bounds);
    if (!FloatingLabel_) return rect;
    // Rounded up so that the text never overlaps the title: a line spacing of 13.2 lowers the top
    // by 14.
    rect.setTop(rect.top() + int(std::ceil(LineHeight())));
    return rect;
}

QRect FloatLabeledTextField::EditingRectForBounds(const QRect& bounds) const {
    QRect rect = PlatformTextRect(bounds);
    if (!FloatingLabel_) return rect;
    rect.setTop(rect.top() + int(std::ceil(LineHeight())));
    return rect;
}

QRect FloatLabeledTextField::ClearButtonRectForBounds(const QRect& bounds) const {
    // The platform's clear button: a square at the right end, centred on the field's height.
    const int side = std::min(bounds.height(), Settings::ClearButtonSize);
    QRect rect(bounds.right() - side - Settings::ClearButtonMargin, bounds.center().y() - side / 2, side, side);
    if (!FloatingLabel_) return rect;
    // The text area starts one title line lower, so its centre, and the button with it, moves down
    // by half a line.
    rect.translate(0, int(std::lround(LineHeight() / 2)));
    return rect;
}

bool FloatLabeledTextField::IsFloatingLabelAnimating() const {
    // The animation deletes itself after stopping, which clears the pointer, but a stopped one can
    // linger until the event loop runs; hence the check of its state.
    return Animation_ && Animation_->state() == QAbstractAnimation::Running;
}

void FloatLabeledTextField::ApplyTextRect() {
    const QRect bounds = rect();
    // A field that is not typed into (a picker fills it) keeps its text where it is while it has
    // the keyboard.
    const bool editing = Platform::Responder::IsFirstResponder(this) && !isReadOnly();
    const QRect text = editing ? EditingRectForBounds(bounds) : TextRectForBounds(bounds);
    setTextMargins(text.left() - bounds.left(), text.top() - bounds.top(), bounds.right() - text.right(),
                   bounds.bottom() - text.bottom());
}

void FloatLabeledTextField::ShowLabel(double alpha, double y) {
    ShownAlpha_ = alpha;
    if (!FloatingLabel_) return;
    QColor color =
        Platform::Responder::IsFirstResponder(this) ? FloatingLabelActiveTextColor_ : FloatingLabelTextColor_;
    // The fade multiplies the colour's own alpha: a title colour at 0.5, halfway through a fade,
    // is drawn at 0.25.
    color.setAlphaF(float(color.alphaF() * alpha));
    QPalette palette = FloatingLabel_->palette();
    palette.setColor(QPalette::WindowText, color);
    FloatingLabel_->setPalette(palette);
    FloatingLabel_->move(FloatingLabel_->x(), int(std::lround(y)));
    // A fully faded title is hidden, not merely drawn clear.
    FloatingLabel_->setVisible(alpha > 0);
}

void FloatLabeledTextField::LayoutSubviews() {
    if (!FloatingLabel_) return;
    const bool focused = Platform::Responder::IsFirstResponder(this);
    const bool hasText = !text().isEmpty();
    const double alpha = hasText ? 1.0 : 0.0;
    const double y = hasText ? Settings::FloatingLabelShownY : LineHeight();
    // LabelAlpha_ is only ever set to exactly 0 or 1, so comparing it directly is sound. It holds
    // the target, so further typing during a fade-in counts as no change.
    const bool visibilityChanges = hasText ? LabelAlpha_ != 1.0 : LabelAlpha_ == 1.0;

    if (focused && visibilityChanges) {
        // From what is on screen now to the new place, easing out.
        if (Animation_) Animation_->stop();
        // Starting from the alpha on screen avoids a jump when the direction reverses: text
        // cleared at 0.6 fades from 0.6 to 0, passing 0.3 at half of the eased progress.
        const double fromAlpha = ShownAlpha_;
        const double fromY = FloatingLabel_->y();
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(Settings::FloatingLabelAnimationMs);
        animation->setEasingCurve(QEasingCurve::OutQuad);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        connect(animation, &QVariantAnimation::valueChanged, this,
                [this, fromAlpha, fromY, alpha, y](const QVariant& v) {
                    const double t = v.toDouble();
                    ShowLabel(fromAlpha + (alpha - fromAlpha) * t, fromY + (y - fromY) * t);
                });
        Animation_ = animation;
        // The target is recorded before the fade starts, so a layout pass during it sees the state
        // as already reached and lets it run on.
        LabelAlpha_ = alpha;
        LabelY_ = y;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    LabelAlpha_ = alpha;
    LabelY_ = y;
    // A fade already on its way to this state goes on (only the colour follows the focus);
    // anything else is applied at once.
    if (IsFloatingLabelAnimating() && !visibilityChanges) {
        ShowLabel(ShownAlpha_, FloatingLabel_->y());
        return;
    }
    if (Animation_) Animation_->stop();
    ShowLabel(alpha, y);
}

void FloatLabeledTextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    ApplyTextRect();
    LayoutSubviews();
}

void FloatLabeledTextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    ApplyTextRect();
    LayoutSubviews();
}

void FloatLabeledTextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Focus decides between the editing and the plain text rectangle as well as the title's
    // colour, so both are refreshed.
    ApplyTextRect();
    LayoutSubviews();
}

void FloatLabeledTextField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) ApplyTextRect();
}

} // namespace Jobvane::iOS::Views

/*
 * Builds the pieces that screens share and keeps only the screen size and one double-tap flag as
 * state that changes between calls. Each alert method ends in PresentAlertAsync, which cuts the
 * message with AlertText and turns the index of the tapped button into a bool. Both state views
 * are put together from the same container, retry button and picture builders, then place their
 * children in a layout handler. Containers and toolbars are returned without a parent, so the
 * caller has to place them.
 */
#include "ios/app/Helpers/UiHelper.h"

#include "ios/app/Helpers/LoadingOverlay.h"
#include "ios/app/UiSettings.h"
#include "platform/AlertController.h"
#include "platform/ContainerView.h"
#include "platform/Font.h"
#include "platform/HtmlDocument.h"
#include "platform/Responder.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/Toolbar.h"
#include "platform/Window.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Jobvane::iOS::Helpers {

namespace {
// Set during static initialisation, so DefaultSize() has to work before an application object
// exists. The width also serves toolbars that are made without a host.
double ScreenWidth_ = Platform::Window::DefaultSize().width();
double ScreenHeight_ = Platform::Window::DefaultSize().height();
bool DoubleTapBusy_ = false;

// Sizes are in points of the phone-sized window, the one unit of every font in the app.
QFont SizedFont(QFont font, double size) { return Platform::Font::Sized(std::move(font), size); }

// A face is a family with an optional style after a colon. "Abc:Bold" has its colon at index 3,
// which gives the family "Abc" and the style "Bold"; without a colon the whole text is the family.
QFont FontFromFace(const char* face, double size) {
    const QString text = QString::fromUtf8(face);
    const int colon = text.indexOf(QLatin1Char(':'));
    QFont font(colon < 0 ? text : text.left(colon));
    if (colon >= 0) font.setStyleName(text.mid(colon + 1));
    return SizedFont(font, size);
}

// Rounds to whole points, halves away from zero: in a container 375 wide the centre is 187.5, so a
// left edge of 137.5 lands on 138.
QRect Frame(double x, double y, double w, double h) {
    return QRect(int(std::lround(x)), int(std::lround(y)), int(std::lround(w)), int(std::lround(h)));
}

// With an empty function the button still shows, but a tap does nothing. The button is also the
// connection's context, so the handler and all it captured go away with it.
QPushButton* MakeRetryButton(QWidget* container, std::function<void()> retry) {
    auto* button = new QPushButton(QString::fromUtf8(Settings::RetryButtonTitle), container);
    button->setObjectName(QStringLiteral("RetryButton"));
    const QString color = QString::fromUtf8(Settings::StateButtonColor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 2px solid %1; border-radius: 3px;"
                                         " background: transparent; }")
                              .arg(color));
    button->setFont(SizedFont(button->font(), 16));
    // A new button per view: the handler is attached exactly once, so a tap runs it once.
    if (retry) QObject::connect(button, &QPushButton::clicked, button, [retry = std::move(retry)] { retry(); });
    return button;
}

QWidget* MakeContainer() {
    // Has to stay a ContainerView: both callers cast the returned QWidget back with static_cast,
    // which checks nothing at run time.
    auto* container = new Platform::ContainerView;
    container->setObjectName(QStringLiteral("StateView"));
    UiHelper::FillBackground(container, LoadingOverlay::BoxColor());
    return container;
}

// The state views' pictures, drawn at twice their size so they stay sharp.
QPixmap DrawStateImage(bool noInternet, int side) {
    QPixmap pixmap(side * 2, side * 2);
    // With the ratio at 2 the painter works in points: a side of 120 has 240 pixels, yet
    // coordinates still run from 0 to 120.
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color(Settings::StateButtonColor);
    // The line scales with the picture: 8 points wide at a side of 120, 6 at 90.
    painter.setPen(QPen(color, side / 15.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double s = side;
    if (noInternet) {
        // Signal arcs, struck through.
        for (int i = 1; i <= 3; ++i) {
            const double r = s * 0.14 * i;
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
            // each arc runs from 45 to 135 degrees, centred on straight up. At a side of 90 the
            // radii are 12.6, 25.2 and 37.8 around the point (45, 63).
            painter.drawArc(QRectF(s / 2 - r, s * 0.7 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        painter.setBrush(color);
        painter.drawEllipse(QPointF(s / 2, s * 0.7), s * 0.04, s * 0.04);
        painter.drawLine(QPointF(s * 0.2, s * 0.2), QPointF(s * 0.8, s * 0.8));
    } else {
        QPainterPath triangle;
        triangle.moveTo(s / 2, s * 0.12);
        triangle.lineTo(s * 0.9, s * 0.85);
        triangle.lineTo(s * 0.1, s * 0.85);
        triangle.closeSubpath();
        painter.drawPath(triangle);
        painter.drawLine(QPointF(s / 2, s * 0.38), QPointF(s / 2, s * 0.6));
        // Set only after the outline is drawn: drawPath fills with the current brush, so an
        // earlier brush would make the triangle solid and swallow the mark inside it.
        painter.setBrush(color);
        painter.drawEllipse(QPointF(s / 2, s * 0.72), s * 0.03, s * 0.03);
    }
    return pixmap;
}

QLabel* MakeImageView(QWidget* container, bool noInternet, int side) {
    auto* image = new QLabel(container);
    image->setObjectName(QStringLiteral("StateImage"));
    image->setPixmap(DrawStateImage(noInternet, side));
    image->setAlignment(Qt::AlignCenter);
    return image;
}
} // namespace

double UiHelper::ScreenWidth() { return ScreenWidth_; }
void UiHelper::SetScreenWidth(double width) { ScreenWidth_ = width; }
double UiHelper::ScreenHeight() { return ScreenHeight_; }
void UiHelper::SetScreenHeight(double height) { ScreenHeight_ = height; }

// The caller acts on false and drops the tap on true. With 500 milliseconds, a tap at 0 gets
// false, one at 300 gets true without prolonging the guard, and one after the timer has fired gets
// false again. The timer needs a running event loop; without one the flag would stay set.
bool UiHelper::PreventDoubleTap(int milliseconds) {
    if (DoubleTapBusy_) return true;
    DoubleTapBusy_ = true;
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), [] { DoubleTapBusy_ = false; });
    return false;
}

bool UiHelper::IsDoubleTapGuardSet() { return DoubleTapBusy_; }

QFont UiHelper::FontFace1(double size) { return FontFromFace(Settings::FontFace1Name, size); }
QFont UiHelper::FontFace2(double size) { return FontFromFace(Settings::FontFace2Name, size); }
QFont UiHelper::FontFace3(double size) { return FontFromFace(Settings::FontFace3Name, size); }
QFont UiHelper::FontFace4(double size) { return FontFromFace(Settings::FontFace4Name, size); }

void UiHelper::DismissKeyboardOnTap(QWidget* view) {
    if (!view) return;
    // Guarded, so a tap handled after the view is destroyed does nothing.
    QPointer<QWidget> target(view);
    new Platform::TapGestureRecognizer(view, [target] {
        if (target) Platform::Responder::EndEditing(target, true);
    });
}

namespace {
// The strings are taken by value because the coroutine goes on after the caller's statement may
// have ended; a reference could dangle by then. Only index 0, the first button, gives true.
QCoro::Task<bool> PresentAlertAsync(QString message, Platform::ViewController* presenter, QString first, QString second,
                                    UiHelper::Question question = UiHelper::Question::Plain) {
    auto* alert = new Platform::AlertController(QString::fromUtf8(Settings::AlertTitle), UiHelper::AlertText(message));
    alert->AddAction({first, Platform::AlertActionStyle::Default, {}});
    // Null and empty differ here: a null title means a one-button alert, while an empty one still
    // adds a second button.
    if (!second.isNull()) {
        // Both buttons keep the default look; only the keys tell them apart.
        alert->AddAction({second, Platform::AlertActionStyle::Default, {}});
        // Actions are numbered in the order they were added, so 0 is the first title and 1 the
        // second.
        alert->SetCancelAction(1);
        alert->SetPreferredAction(question == UiHelper::Question::Destructive ? 1 : 0);
    }
    const int tapped = co_await alert->PresentAsync(presenter);
    co_return tapped == 0;
}
} // namespace

// The line limit applies first and the character limit to what is left, and the ellipsis is added
// once even if both cut something. If the line limit were 3, five short lines would come out as
// the first three followed by the ellipsis.
QString UiHelper::AlertText(const QString& message) {
    // A server's error page (a document, or markup with closing tags), not a text that happens to
    // hold an angle bracket.
    static const QRegularExpression html(QStringLiteral(R"(<!doctype\s+html|<html[\s>]|</[a-z][a-z0-9]*\s*>)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QStringList lines;
    // "<p>Oops</p>" counts as HTML through its closing tag, while "size < 5" matches nothing and
    // stays plain text.
    if (html.match(message).hasMatch()) {
        // Its text only: nothing it names is loaded, and its layout's blank lines go.
        Platform::HtmlDocument page;
        page.setHtml(message);
        QString text = page.toPlainText();
        text.remove(QChar::ObjectReplacementCharacter); // where an image would have been
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (const QString kept = line.simplified(); !kept.isEmpty()) lines.append(kept);
    } else {
        // Plain text keeps its blank lines and inner spacing, and the blank lines count towards
        // the limit.
        lines = message.split(QLatin1Char('\n'));
    }
    bool cut = lines.size() > Settings::AlertMessageMaxLines;
    QString text = lines.mid(0, Settings::AlertMessageMaxLines).join(QLatin1Char('\n'));
    if (text.size() > Settings::AlertMessageMaxCharacters) {
        // QString counts UTF-16 units, and a character such as an emoji takes two. If the limit
        // were 10 and an emoji sat at indexes 9 and 10, index 9 would hold its first half, so the
        // end moves back to 9 and the emoji is dropped whole.
        qsizetype end = Settings::AlertMessageMaxCharacters;
        if (text.at(end - 1).isHighSurrogate()) --end; // never half a character
        text.truncate(end);
        cut = true;
    }
    // Trimmed so that the ellipsis follows the last word directly and not a space or line break.
    // It comes on top of the character limit, so a cut text can be slightly longer than that.
    return cut ? text.trimmed() + QString::fromUtf8(Settings::Ellipsis) : text;
}

QCoro::Task<bool> UiHelper::ShowAlertAsync(QString message, Platform::ViewController* presenter) {
    return PresentAlertAsync(std::move(message), presenter, QString::fromUtf8(Settings::OkButtonTitle), QString());
}

QCoro::Task<bool> UiHelper::ShowFixedAlertAsync(Platform::ViewController* presenter) {
    return PresentAlertAsync(QString::fromUtf8(Settings::FixedAlertMessage), presenter,
                             QString::fromUtf8(Settings::OkButtonTitle), QString());
}

QCoro::Task<bool> UiHelper::ShowConfirmAsync(QString message, Platform::ViewController* presenter, Question question) {
    return PresentAlertAsync(std::move(message), presenter, QString::fromUtf8(Settings::OkButtonTitle),
                             QString::fromUtf8(Settings::CancelButtonTitle), question);
}

QCoro::Task<bool> UiHelper::ShowChoiceAsync(QString message, Platform::ViewController* presenter, QString firstTitle,
                                            QString secondTitle, Question question) {
    // Keeps the promise of two buttons: passed on as null, the title would make PresentAlertAsync
    // leave the second one out.
    if (secondTitle.isNull()) secondTitle = QStringLiteral("");
    return PresentAlertAsync(std::move(message), presenter, std::move(firstTitle), std::move(secondTitle), question);
}

Platform::Toolbar* UiHelper::CreateToolbar(const QString& title, QWidget* next, QWidget* host) {
    auto* toolbar = new Platform::Toolbar;
    // The width is read once, at creation, so the host should already have its size.
    toolbar->setGeometry(0, 0, host ? host->width() : int(ScreenWidth_), 44);
    toolbar->AddFlexibleSpace();
    // The toolbar can outlive both widgets, so the choice is made at tap time: the field wins
    // while it exists, and the host is used if no field was given or it has since been destroyed.
    QPointer<QWidget> nextField(next);
    QPointer<QWidget> hostView(host);
    toolbar->AddButton(title, [nextField, hostView] {
        if (nextField)
            Platform::Responder::BecomeFirstResponder(nextField);
        else if (hostView)
            DismissKeyboardOnTap(hostView);
    });
    return toolbar;
}

Platform::Toolbar* UiHelper::CreateDoneToolbar(const QString& title, QWidget* field, QWidget* host,
                                               std::function<void()> handler) {
    auto* toolbar = new Platform::Toolbar;
    toolbar->setGeometry(0, 0, host ? host->width() : int(ScreenWidth_), 44);
    toolbar->AddFlexibleSpace();
    toolbar->AddButton(title, std::move(handler));
    // Happens while the bar is being made, not on the button's tap; the tap runs the handler
    // alone.
    Platform::Responder::ResignFirstResponder(field);
    return toolbar;
}

QWidget* UiHelper::CreateErrorStateView(std::function<void()> retry) {
    auto* container = static_cast<Platform::ContainerView*>(MakeContainer());
    container->setObjectName(QStringLiteral("ErrorStateView"));
    QPushButton* button = MakeRetryButton(container, std::move(retry));
    auto* label = new QLabel(QString::fromUtf8(Settings::ErrorViewMessage), container);
    label->setObjectName(QStringLiteral("StateMessage"));
    label->setTextFormat(Qt::PlainText);
    QLabel* image = MakeImageView(container, false, 120);
    // The plain pointers hold because the children belong to the container. In a container of 400
    // by 800 with a label of 200 by 20, the label sits at (100, 430), the button at (150, 470) and
    // the picture at (140, 300), ending 10 points above the label.
    container->SetLayoutHandler([container, button, label, image] {
        const QSize labelSize = label->sizeHint();
        const double labelX = container->width() / 2.0 - labelSize.width() / 2.0;
        const double labelY = container->height() / 2.0 + 40 - labelSize.height() / 2.0;
        label->setGeometry(Frame(labelX, labelY, labelSize.width(), labelSize.height()));
        const double cx = labelX + labelSize.width() / 2.0;
        button->setGeometry(Frame(cx - 50, labelY + 40, 100, 40));
        image->setGeometry(Frame(cx - 60, labelY + labelSize.height() - 30 - 120, 120, 120));
    });
    return container;
}

QWidget* UiHelper::CreateNoInternetView(std::function<void()> retry) {
    auto* container = static_cast<Platform::ContainerView*>(MakeContainer());
    container->setObjectName(QStringLiteral("NoInternetView"));
    QPushButton* button = MakeRetryButton(container, std::move(retry));
    // Both texts take the veil's colour with an opacity of their own, so a change to the veil
    // recolours them too.
    QColor textColor = LoadingOverlay::VeilColor();
    textColor.setAlphaF(Settings::NoInternetTextAlpha);
    auto* title = new QLabel(QString::fromUtf8(Settings::NoInternetTitle), container);
    title->setObjectName(QStringLiteral("StateTitle"));
    title->setFont(SizedFont(title->font(), 20));
    auto* message = new QLabel(QString::fromUtf8(Settings::NoInternetMessage), container);
    message->setObjectName(QStringLiteral("StateMessage"));
    // Centred both ways in its 70-point frame, as a label centres its lines.
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    for (QLabel* label : {title, message}) {
        label->setTextFormat(Qt::PlainText);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, textColor);
        label->setPalette(palette);
    }
    QLabel* image = MakeImageView(container, true, 90);
    // The whole column hangs from the title's top edge. In a container of 400 by 800 with a title
    // 24 high, the title starts at 428, the message at 448, the button at 518 and the picture at
    // 322, ending at 412. The message frame overlaps the title's by 4 points, which its centred
    // text leaves room for.
    container->SetLayoutHandler([container, button, title, message, image] {
        const QSize titleSize = title->sizeHint();
        const double cx = container->width() / 2.0;
        const double titleY = container->height() / 2.0 + 40 - titleSize.height() / 2.0;
        title->setGeometry(Frame(cx - titleSize.width() / 2.0, titleY, titleSize.width(), titleSize.height()));
        message->setGeometry(Frame(cx - 155, titleY + 20, 310, 70));
        button->setGeometry(Frame(cx - 50, titleY + 20 + 70, 100, 35));
        image->setGeometry(Frame(cx - 45, titleY + titleSize.height() - 40 - 90, 90, 90));
    });
    return container;
}

QColor UiHelper::NeutralGrayColor() { return QColor(98, 115, 125); }
QColor UiHelper::BrandRedColor() { return QColor(197, 34, 39); }
QColor UiHelper::LinkBlueColor() { return QColor::fromRgbF(0.01f, 0.45f, 0.9f); }
QColor UiHelper::HighPriorityColor() { return QColor(236, 74, 94); }
QColor UiHelper::HighPriorityBackColor() { return QColor(250, 231, 234); }
QColor UiHelper::MediumPriorityColor() { return QColor(245, 163, 84); }
QColor UiHelper::MediumPriorityBackColor() { return QColor(254, 244, 235); }
QColor UiHelper::LowPriorityColor() { return QColor(87, 177, 92); }
QColor UiHelper::LowPriorityBackColor() { return QColor(237, 247, 238); }
QColor UiHelper::SecondaryTextColor() { return QColor(94, 110, 122); }

namespace {
// Relative luminance as the web's accessibility guidelines define it.
double Luminance(const QColor& colour) {
    // Undoes the sRGB curve, which is linear near black and a power above that. The weights below
    // add up to 1, so black gives 0 and white gives 1.
    auto channel = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}
} // namespace

QPixmap UiHelper::BlankIcon(int side) {
    constexpr int Scale = 2;
    QPixmap pixmap(side * Scale, side * Scale);
    pixmap.setDevicePixelRatio(Scale);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPen UiHelper::IconPen(const QColor& colour) { return QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The order of the arguments does not matter. Equal colours give 1, and black with white gives
// 1.05 / 0.05 = 21; the added 0.05 also keeps the divisor above zero.
double UiHelper::ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An invalid colour comes back unchanged, and so does any colour when the list is empty, since
// all_of is true for no elements. Opacity plays no part in the contrast, but a darkened colour
// keeps it.
QColor UiHelper::ReadableTextColor(const QColor& colour, std::initializer_list<QColor> backgrounds) {
    constexpr double Readable = 4.5;
    auto readable = [&](const QColor& c) {
        return std::all_of(backgrounds.begin(), backgrounds.end(),
                           [&](const QColor& b) { return ContrastRatio(c, b) >= Readable; });
    };
    if (!colour.isValid() || readable(colour)) return colour;
    // Only the lightness is lowered, by 0.01 a step, which keeps hue and saturation. On white, the
    // grey (128, 128, 128) has a contrast of about 3.95; four steps take its lightness from 0.50
    // to 0.46, where the contrast is about 4.55 and the search stops.
    float hue = 0, saturation = 0, lightness = 0, alpha = 1;
    colour.getHslF(&hue, &saturation, &lightness, &alpha);
    // Light backgrounds only: black reads on all of them, so this ends.
    for (float l = lightness; l > 0; l -= 0.01f) {
        const QColor darker = QColor::fromHslF(hue, saturation, std::max(l, 0.0f), alpha);
        if (readable(darker)) return darker;
    }
    return QColor(Qt::black);
}

// Both settings are needed: a plain child widget does not paint its palette's window colour unless
// auto-fill is on. The palette starts from the view's current one, so its other roles survive. The
// view must not be null.
void UiHelper::FillBackground(QWidget* view, const QColor& colour) {
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colour);
    view->setPalette(palette);
}

} // namespace Jobvane::iOS::Helpers

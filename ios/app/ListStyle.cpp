/*
 * Builds the widgets of a list screen's bars with colours, sizes and fonts taken from Settings and
 * UiHelper. MakeTopBar returns a bar and its row, to which a caller adds buttons from
 * MakeBarButton, whose icons DrawIcon paints in code. MakeSearchBar instead hands its widgets back
 * through the caller's guarded pointers. Nothing here connects a signal or keeps state, so
 * behaviour is left to the caller, and each widget lives as long as its Qt parent.
 */
#include "ios/app/ListStyle.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace Jobvane::iOS {

using Helpers::UiHelper;

namespace {
QString Text(const char* text) { return QString::fromUtf8(text); }
} // namespace

// The pen is set once before the switch, so the icons share one colour and stroke; a case only
// adds its outline in the 24-unit grid.
QIcon ListStyle::DrawIcon(Icon icon) {
    QPixmap pixmap = Helpers::UiHelper::BlankIcon(24);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Helpers::UiHelper::IconPen(QColor(Text(Settings::ListBarIconColor))));
    painter.setBrush(Qt::NoBrush);
    switch (icon) {
    case Icon::Search:
        painter.drawEllipse(QPointF(10, 10), 6, 6);
        // The handle starts just outside the rim: at 45 degrees the circle reaches 10 + 6 * 0.707,
        // about 14.24.
        painter.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case Icon::Filter: {
        QPainterPath funnel;
        funnel.moveTo(4, 5);
        funnel.lineTo(20, 5);
        funnel.lineTo(14, 12.5);
        funnel.lineTo(14, 19);
        funnel.lineTo(10, 17);
        funnel.lineTo(10, 12.5);
        // Closing draws the left slope, from (10, 12.5) back to (4, 5).
        funnel.closeSubpath();
        painter.drawPath(funnel);
        break;
    }
    case Icon::Refresh: {
        QPainterPath arc;
        // Without this move, arcTo would first draw a line from the path's origin to the arc.
        arc.arcMoveTo(QRectF(5, 5, 14, 14), 60);
        arc.arcTo(QRectF(5, 5, 14, 14), 60, 270);
        painter.drawPath(arc);
        // The arrow head sits on the arc's start: centre 12, radius 7 at 60 degrees gives x = 12 +
        // 3.5 and y = 12 - 6.06.
        const QPointF tip(15.5, 5.9);
        painter.drawLine(tip, tip + QPointF(0.5, 4));
        painter.drawLine(tip, tip + QPointF(-3.8, 0.9));
        break;
    }
    case Icon::Add:
        painter.drawLine(QPointF(12, 5), QPointF(12, 19));
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    }
    // Painting has to end before the pixmap is shared with the icon.
    painter.end();
    return QIcon(pixmap);
}

QPushButton* ListStyle::MakeBarButton(Icon icon, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(DrawIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    button->setFixedSize(Settings::ListBarIconSide, Settings::ListBarIconSide);
    button->setStyleSheet(QStringLiteral("border: none;"));
    return button;
}

ListStyle::TopBar ListStyle::MakeTopBar(const QString& name, const QString& title, QWidget* parent) {
    TopBar top;
    top.Bar = new QWidget(parent);
    top.Bar->setObjectName(name);
    top.Bar->setFixedHeight(Settings::ListBarHeight);
    UiHelper::FillBackground(top.Bar, QColor(Text(Settings::ListBarColor)));
    auto* label = new QLabel(title, top.Bar);
    label->setObjectName(QStringLiteral("TitleLabel"));
    label->setFont(UiHelper::FontFace2(Settings::ListTitleFontSize));
    top.Row = new QHBoxLayout(top.Bar);
    top.Row->setContentsMargins(Settings::RowMargin, 0, 8, 0);
    top.Row->setSpacing(2);
    // The stretch gives the title the spare width, so buttons added later line up at the right
    // edge.
    top.Row->addWidget(label, 1);
    return top;
}

// The three pointers are overwritten, and become null once the view is destroyed, since it owns
// the field and the button.
void ListStyle::MakeSearchBar(const QString& placeholder, const QString& closeName, QWidget* parent,
                              QPointer<QWidget>& view, QPointer<QLineEdit>& field, QPointer<QPushButton>& close) {
    view = new QWidget(parent);
    view->setObjectName(QStringLiteral("SearchView"));
    view->setFixedHeight(Settings::SearchBarHeight);
    UiHelper::FillBackground(view, QColor(Text(Settings::ListBarColor)));
    field = new QLineEdit(view);
    field->setObjectName(QStringLiteral("SearchTextField"));
    field->setPlaceholderText(placeholder);
    field->setFont(UiHelper::FontFace1(Settings::FieldFontSize));
    field->setFixedHeight(Settings::PlainFieldHeight - 6);
    field->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 6px; padding: 0 8px;")
                             .arg(Text(Settings::FieldBorderColor)));
    close = new QPushButton(Text(Settings::SearchCloseTitle), view);
    close->setObjectName(closeName);
    close->setFlat(true);
    close->setFont(UiHelper::FontFace1(24));
    close->setFixedSize(Settings::ListBarIconSide, Settings::ListBarIconSide);
    close->setStyleSheet(QStringLiteral("border: none;"));
    auto* searchRow = new QHBoxLayout(view);
    searchRow->setContentsMargins(Settings::RowMargin, 4, 8, 8);
    searchRow->addWidget(field, 1);
    searchRow->addWidget(close);
}

} // namespace Jobvane::iOS

#include "ios/app/TabPlaceholderViewController.h"

#include "ios/app/FormStyle.h"
#include "ios/app/UiSettings.h"
#include "platform/TabBarItem.h"

#include <QLabel>
#include <QVBoxLayout>

namespace Jobvane::iOS::ViewControllers {

TabPlaceholderViewController::TabPlaceholderViewController(QString title, QObject* parent)
    : BaseViewController(parent) {
    SetTitle(title);
    // The move comes last because it may empty the string, which SetTitle above still needs.
    GetTabBarItem()->SetTitle(std::move(title));
}

void TabPlaceholderViewController::LoadView() {
    auto* view = new QWidget;
    // Without this a plain child widget does not paint its palette's Window colour, and the white
    // would not show.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    // Equal stretches here and at the end keep the two labels vertically centred at any height.
    layout->addStretch(1);
    layout->addWidget(FormStyle::MakeHeading(Title(), QStringLiteral("TitleLabel"), view));
    layout->addSpacing(8);
    layout->addWidget(FormStyle::MakeBodyLabel(QString::fromUtf8(Settings::PlaceholderScreenText),
                                               QStringLiteral("NoteLabel"), view));
    layout->addStretch(1);
    SetView(view);
}

} // namespace Jobvane::iOS::ViewControllers

/*
 * Builds the bar once, in the constructor: a Back button and a title, both children of the bar,
 * laid over each other in a single grid cell. A click on the button does nothing until it is
 * connected through BackButton().
 */
#include "ios/Views/TitleBarView.h"

#include "ios/app/FormStyle.h"
#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Jobvane::iOS::Views {

TitleBarView::TitleBarView(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TitleBar"));
    BackButton_ = FormStyle::MakeBackButton(QStringLiteral("BackButton"), this);
    BackButton_->setFont(Helpers::UiHelper::FontFace1(Settings::NotesBodyFontSize));
    TitleLabel_ = new QLabel(title, this);
    TitleLabel_->setObjectName(QStringLiteral("TitleLabel"));
    TitleLabel_->setFont(Helpers::UiHelper::FontFace2(Settings::NotesTitleFontSize));
    TitleLabel_->setAlignment(Qt::AlignCenter);
    // Title centred on the bar whatever the Back link's width: both share one grid cell.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(Settings::NotesScreenMargin - 6, 10, Settings::NotesScreenMargin, 6);
    layout->addWidget(TitleLabel_, 0, 0, Qt::AlignCenter);
    // The cell asks for the width of the wider item, not the sum, so a title must be short enough
    // to leave the button free.
    layout->addWidget(BackButton_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace Jobvane::iOS::Views

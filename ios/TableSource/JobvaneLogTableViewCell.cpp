#include "ios/TableSource/JobvaneLogTableViewCell.h"

#include "ios/app/Helpers/UiHelper.h"
#include "ios/app/UiSettings.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Jobvane::iOS::TableSource {

using Helpers::UiHelper;

JobvaneLogTableViewCell::JobvaneLogTableViewCell(QWidget* parent) : Platform::TableViewCell(parent) {
    setObjectName(Key());
    ByLabel_ = new QLabel(this);
    ByLabel_->setObjectName(QStringLiteral("ByLabel"));
    ByLabel_->setTextFormat(Qt::PlainText);
    ByLabel_->setFont(UiHelper::FontFace2(Settings::NotesBodyFontSize));
    TimeLabel_ = new QLabel(this);
    TimeLabel_->setObjectName(QStringLiteral("TimeLabel"));
    TimeLabel_->setFont(UiHelper::FontFace1(Settings::NotesSmallFontSize));
    QPalette grey = TimeLabel_->palette();
    grey.setColor(QPalette::WindowText, UiHelper::SecondaryTextColor());
    TimeLabel_->setPalette(grey);
    DescriptionLabel_ = new Platform::RichTextLabel(this);
    DescriptionLabel_->setObjectName(QStringLiteral("DescriptionLabel"));
    // One face and size over the whole change: the HTML's own fonts and sizes do not show.
    DescriptionLabel_->setFont(UiHelper::FontFace1(Settings::LogRowTextFontSize));
    DescriptionLabel_->SetTextColor(Qt::black);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 10);
    layout->setSpacing(2);
    layout->addWidget(ByLabel_);
    layout->addWidget(TimeLabel_);
    layout->addSpacing(4);
    layout->addWidget(DescriptionLabel_);
}

QString JobvaneLogTableViewCell::Key() { return QString::fromUtf8(Settings::LogTableViewCellKey); }

JobvaneLogTableViewCell* JobvaneLogTableViewCell::Create(Platform::TableView* tableView) {
    if (!tableView->IsRegistered(Key()))
        tableView->RegisterCellForReuse(Key(), [] { return new JobvaneLogTableViewCell; });
    return qobject_cast<JobvaneLogTableViewCell*>(tableView->DequeueReusableCell(Key()));
}

void JobvaneLogTableViewCell::SetDescriptionText(const QString& html) {
    // The back-end colours status and priority words in their theme colours, light on purpose: as
    // text each is darkened in its own hue to read on the row.
    Platform::AttributedText text = Platform::AttributedText::FromHtml(html);
    text.MapForegroundColors([](const QColor& colour) { return UiHelper::ReadableTextColor(colour, {Qt::white}); });
    DescriptionLabel_->SetAttributedText(text);
}

} // namespace Jobvane::iOS::TableSource

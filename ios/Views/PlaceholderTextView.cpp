/*
 * Keeps the placeholder in the view as ordinary text, with no flag: it counts as showing when the
 * text equals Placeholder_. TogglePlaceholder switches on that comparison, and Value uses it to
 * avoid handing the placeholder out as typed input.
 */
#include "ios/Views/PlaceholderTextView.h"

#include "ios/app/UiSettings.h"

#include <QLabel>

#include <algorithm>

namespace Jobvane::iOS::Views {

PlaceholderTextView::PlaceholderTextView(QWidget* parent) : Platform::TextView(parent) {}

void PlaceholderTextView::SetPlaceholder(const QString& placeholder) {
    Placeholder_ = placeholder;
    ShowPlaceholder();
}

QString PlaceholderTextView::Value() const {
    // Typed text of nothing but spaces also comes out empty, through the trim.
    return ShowsPlaceholder() ? QString(QStringLiteral("")) : Text().trimmed();
}

void PlaceholderTextView::TogglePlaceholder() {
    if (ShowsPlaceholder()) {
        clear();
        SetTextColor(Qt::black);
        if (HeaderLabel_) HeaderLabel_->setText(Placeholder_);
    } else if (Text().isEmpty()) {
        ShowPlaceholder();
    }
}

void PlaceholderTextView::ShowPlaceholder() {
    SetText(Placeholder_);
    SetTextColor(QColor(QString::fromUtf8(Settings::FormPlaceholderColor)));
    if (HeaderLabel_) HeaderLabel_->clear();
}

double PlaceholderTextView::FittingHeight(double minimum) const { return std::max(ContentHeight(), minimum); }

} // namespace Jobvane::iOS::Views

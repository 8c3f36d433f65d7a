#pragma once
// A text view that shows a placeholder as its own text, in grey, while it holds nothing: editing
// begins on a cleared view in black with the placeholder moved to a header label; editing that ends
// with nothing typed puts the placeholder back. Its owner sizes it: never lower than a minimum, and
// otherwise as high as its text.
#include "platform/TextView.h"

#include <QPointer>

class QLabel;

namespace Jobvane::iOS::Views {

class PlaceholderTextView : public Platform::TextView {
    Q_OBJECT
public:
    explicit PlaceholderTextView(QWidget* parent = nullptr);

    QString Placeholder() const { return Placeholder_; }
    // Shows the placeholder (the view is taken as empty).
    void SetPlaceholder(const QString& placeholder);
    // The label that carries the placeholder as a title while the view holds text of its own.
    void SetHeaderLabel(QLabel* label) { HeaderLabel_ = label; }

    bool ShowsPlaceholder() const { return Text() == Placeholder_; }
    // The text typed, trimmed; empty while the placeholder shows.
    QString Value() const;
    // At editing's start and end: the placeholder leaves for the header, or comes back when empty.
    void TogglePlaceholder();
    // Puts the placeholder back (the header label cleared) whatever the view holds.
    void ShowPlaceholder();
    // The height the view should take: its content height, at least `minimum`.
    double FittingHeight(double minimum) const;

private:
    QString Placeholder_;
    QPointer<QLabel> HeaderLabel_;
};

} // namespace Jobvane::iOS::Views

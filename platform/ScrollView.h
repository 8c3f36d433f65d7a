#pragma once
#include <QMarginsF>
#include <QPointF>
#include <QScrollArea>

namespace Jobvane::Platform {

// A scroll area with the phone's terms: the content offset (the scroll position) and a content
// inset that adds scrollable room around the content (the room the keyboard covers).
class ScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);

    QMarginsF ContentInset() const { return ContentInset_; }
    void SetContentInset(QMarginsF inset);
    QMarginsF ScrollIndicatorInsets() const { return IndicatorInsets_; }
    void SetScrollIndicatorInsets(QMarginsF insets) { IndicatorInsets_ = insets; }

    // Offsets beyond the scrollable range stop at its ends.
    QPointF ContentOffset() const;
    void SetContentOffset(QPointF offset);

private:
    QMarginsF ContentInset_;
    QMarginsF IndicatorInsets_;
};

} // namespace Jobvane::Platform

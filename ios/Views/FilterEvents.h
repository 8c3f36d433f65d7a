#pragma once
#include "core/models/FilterSelection.h"

#include <QObject>

namespace Jobvane::iOS::Views {

// The list filter's three app-wide events. Subscribers connect with themselves as the context, so
// a subscription ends with the object that made it; handlers run in the order they were added.
class FilterEvents : public QObject {
    Q_OBJECT
public:
    static FilterEvents& Instance();

    // How many handlers the Reset event has now.
    int ResetHandlerCount() const;

signals:
    // Raised by the Apply button (the sender) with what is ticked.
    void FilterApplied(QObject* sender, const Core::FilterSelection& selection);
    // Raised by the pop-up's close button; the sender is the pop-up.
    void FilterClosed(QObject* sender);
    // Raised by the pop-up's Reset button; the sender is the pop-up.
    void FilterReset(QObject* sender);

private:
    FilterEvents() = default;
};

} // namespace Jobvane::iOS::Views

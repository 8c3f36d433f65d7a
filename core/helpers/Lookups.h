#pragma once
#include <QString>
#include <QStringList>

namespace Jobvane::Core {

// Display names of work-order statuses and priorities, and the few mappings the activity log uses.
// Every comparison is exact and case-sensitive.
class Lookups {
public:
    Lookups() = default;

    // Indexed by status value 1 to 4; entry 0 is the placeholder.
    static const QStringList& StatusNames();
    // Indexed by priority value 1 to 3; entry 0 is the placeholder.
    static const QStringList& PriorityNames();
    // The two fixed choices ("Yes", "No").
    static const QStringList& TwoChoices();

    // The hexadecimal colour text of a status or priority name; the default colour otherwise.
    static QString ValueOfName(const QString& name);
    // The urgency rank text of a priority name (high first); the unknown rank otherwise.
    static QString PriorityValue(const QString& name);
    // The status name of a status code text; any other text comes back unchanged.
    static QString StatusName(const QString& code);
};

} // namespace Jobvane::Core

/*
 * Answers lookups from the text constants in Settings, decoded as UTF-8. The lists are built on
 * first use and handed out by reference. The mappings compare whole strings and fall back when
 * nothing matches: to a fixed text for colours and priority ranks, to the input itself for status
 * codes. Position carries meaning in the lists, and StatusName relies on it to get from a code to
 * its name.
 */
#include "core/helpers/Lookups.h"

#include "core/CoreSettings.h"

#include <array>
#include <utility>

namespace Jobvane::Core {
namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

} // namespace

const QStringList& Lookups::StatusNames() {
    static const QStringList names{Text(Settings::StatusPlaceholder), Text(Settings::StatusName1),
                                   Text(Settings::StatusName2), Text(Settings::StatusName3),
                                   Text(Settings::StatusName4)};
    return names;
}

const QStringList& Lookups::PriorityNames() {
    // Entries stay in ascending order of urgency: the last one is the name that PriorityValue
    // ranks as high.
    static const QStringList names{Text(Settings::PriorityPlaceholder), Text(Settings::PriorityName1),
                                   Text(Settings::PriorityName2), Text(Settings::PriorityName3)};
    return names;
}

const QStringList& Lookups::TwoChoices() {
    static const QStringList choices{Text(Settings::FirstChoice), Text(Settings::SecondChoice)};
    return choices;
}

QString Lookups::ValueOfName(const QString& name) {
    // Statuses and priorities share one table, searched from the top, so a name found in both
    // groups would take its status colour.
    static const std::array<std::pair<QString, QString>, 7> colours{{
        {Text(Settings::StatusName1), Text(Settings::ColourA)},
        {Text(Settings::StatusName2), Text(Settings::ColourB)},
        {Text(Settings::StatusName3), Text(Settings::ColourC)},
        {Text(Settings::StatusName4), Text(Settings::ColourD)},
        {Text(Settings::PriorityName1), Text(Settings::ColourD)},
        {Text(Settings::PriorityName2), Text(Settings::ColourC)},
        {Text(Settings::PriorityName3), Text(Settings::ColourA)},
    }};
    if (!name.isEmpty()) {
        for (const auto& [known, colour] : colours) {
            if (name == known) return colour;
        }
    }
    return Text(Settings::DefaultColour);
}

QString Lookups::PriorityValue(const QString& name) {
    if (name == Text(Settings::PriorityName3)) return Text(Settings::HighPriorityValue);
    if (name == Text(Settings::PriorityName2)) return Text(Settings::MediumPriorityValue);
    if (name == Text(Settings::PriorityName1)) return Text(Settings::LowPriorityValue);
    return Text(Settings::UnknownPriorityValue);
}

QString Lookups::StatusName(const QString& code) {
    static const std::array<const char*, 4> codes{Settings::StatusCode1, Settings::StatusCode2, Settings::StatusCode3,
                                                  Settings::StatusCode4};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The code table has no placeholder but the name list does, hence the shift by one: a
        // match at index 0 returns entry 1.
        if (code == Text(codes[i])) return StatusNames()[static_cast<qsizetype>(i) + 1];
    }
    return code;
}

} // namespace Jobvane::Core

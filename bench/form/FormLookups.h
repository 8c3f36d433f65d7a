#pragma once
// Where the form benchmark and its stand-in meet: the organisation and the paths of its lookups.
#include "core/CoreSettings.h"

#include <string>

namespace Jobvane::Bench::FormLookups {

inline constexpr const char* OrganizationId = "17";

inline std::string FacilitiesPath() { return std::string(Core::Settings::FacilitiesPath) + OrganizationId; }
inline std::string CategoriesPath() {
    return std::string(Core::Settings::CategoriesPath) + OrganizationId + Core::Settings::PathSeparator +
           Core::Settings::FlagFalseText + Core::Settings::PathSeparator + Core::Settings::FlagFalseText;
}

} // namespace Jobvane::Bench::FormLookups

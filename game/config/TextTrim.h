#pragma once
// White space as the settings file counts it, cut from both ends.
#include <string_view>

namespace Kestrune::Parser {

inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

inline std::string_view Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kWhiteSpace);
    return s.substr(first, last - first + 1);
}

}  // namespace Kestrune::Parser

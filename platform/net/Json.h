#pragma once
// Reading JSON answers from the network or from files without exceptions.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace eng {

class JsonText {
public:
    // Deeper nesting than this is refused before parsing, so that a hostile
    // answer cannot exhaust the stack of code that walks the result.
    static constexpr int kMaxDepth = 256;

    // Parses `text` into `out`. On failure `out` is left null, `error` says
    // why (with the byte position) and false is returned. Never throws.
    static bool TryParse(std::string_view text, nlohmann::json& out, std::string& error);
};

}  // namespace eng

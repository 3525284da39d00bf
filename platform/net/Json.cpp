/*
 * Turns JSON text into a value or an error message: a linear scan of the brackets runs first, and
 * the parser is called only if that scan passes.
 */
#include "platform/net/Json.h"

#include <exception>

namespace eng {
namespace {

// Depth of [ and { outside string literals; stops counting once too deep.
bool NestingWithin(std::string_view text, int limit, size_t& where) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With limit 256, 257 opening brackets in a row stop at where = 256.
            if (++depth > limit) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool JsonText::TryParse(std::string_view text, nlohmann::json& out, std::string& error) {
    // The text null also parses to a null value, so only the return value tells success from
    // failure.
    out = nullptr;
    error.clear();
    size_t where = 0;
    if (!NestingWithin(text, kMaxDepth, where)) {
        error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(where);
        return false;
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    } catch (const std::exception& e) {
        error = std::string("JSON could not be read: ") + e.what();
    } catch (...) {
        error = "JSON could not be read";
    }
    out = nullptr;
    return false;
}

}  // namespace eng

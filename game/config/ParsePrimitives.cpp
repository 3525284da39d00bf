/*
 * Strict text-to-value parsing for the settings file. ParsePrimitives picks one of the detail
 * functions by the requested type; numbers, truth values and key codes are trimmed first, and the
 * whole remaining text must be consumed, so "12abc" is refused rather than read as 12. Failures go
 * through one function that throws ParseError with the quoted text, except for colours, which give
 * no value. The vector and quaternion readers parse each component as a float, so one bad
 * component throws for the whole value.
 */
#include "game/config/ParsePrimitives.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/config/TextTrim.h"
#include "platform/ui/Utf8.h"

namespace Kestrune::Parser {
namespace detail {
namespace {

std::string Quoted(std::string_view text) {
    // Long or binary junk from a damaged file stays readable in the error line.
    std::string shown(text.substr(0, 64));
    // Only control characters are replaced; the cast keeps bytes from 0x80 up, which may be
    // negative as char, from being caught too.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return "\"" + shown + (text.size() > 64 ? "...\"" : "\"");
}

[[noreturn]] void Fail(std::string_view text, const char* typeName) {
    throw ParseError(Quoted(text) + " is not a valid " + typeName);
}

// Digits with an optional sign, white space allowed around them.
std::string_view NumberBody(std::string_view text, bool& negative) {
    // Strips one sign at most: the unsigned from_chars used on the rest accepts no sign, so "--5"
    // fails.
    std::string_view t = Trim(text);
    negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    return t;
}

}  // namespace

std::int64_t ParseSigned(std::string_view text, std::int64_t min, std::int64_t max, const char* typeName) {
    bool negative = false;
    std::string_view digits = NumberBody(text, negative);
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) Fail(text, typeName);
    // The magnitude of min is built without negating min itself, which would overflow for the
    // smallest 64-bit value. For 16 bits: -(-32768 + 1) + 1 = 32768, one more than the positive
    // limit of 32767.
    const std::uint64_t limit =
        negative ? static_cast<std::uint64_t>(-(min + 1)) + 1 : static_cast<std::uint64_t>(max);
    if (magnitude > limit) Fail(text, typeName);
    // Subtracting 1 before the cast keeps the smallest value in range: 32768 becomes -32767 - 1 =
    // -32768. Zero is handled apart because 0 - 1 would wrap around.
    if (negative) return magnitude == 0 ? 0 : -static_cast<std::int64_t>(magnitude - 1) - 1;
    return static_cast<std::int64_t>(magnitude);
}

std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t max, const char* typeName) {
    bool negative = false;
    std::string_view digits = NumberBody(text, negative);
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) Fail(text, typeName);
    // "-0" passes as 0, while any other negative number is refused.
    if (value > max || (negative && value != 0)) Fail(text, typeName);
    return value;
}

double ParseReal(std::string_view text, bool single) {
    const char* typeName = single ? "single precision number" : "double precision number";
    std::string_view t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars also reads "inf" and "nan", hence the separate finite check.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(value)) Fail(text, typeName);
    if (single && std::fabs(value) > std::numeric_limits<float>::max()) Fail(text, typeName);
    return value;
}

bool ParseBool(std::string_view text) {
    std::string lower(Trim(text));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true") return true;
    if (lower == "false") return false;
    Fail(text, "truth value (True or False)");
}

char32_t ParseChar(std::string_view text) {
    size_t pos = 0;
    if (text.empty()) Fail(text, "single character");
    char32_t cp = eng::DecodeUtf8(text, pos);
    // Not trimmed, so a single space is a valid character. The replacement character marks
    // malformed UTF-8 unless the text is exactly that character's own encoding.
    if (pos != text.size() || (cp == eng::kReplacementChar && text != "\xEF\xBF\xBD")) Fail(text, "single character");
    return cp;
}

std::optional<Color> ParseColor(std::string_view text) {
    Color c;
    if (!text.empty() && text.front() == '#') {
        // The number sign must be followed by 6 or 8 characters; a short form such as "#fff" gives
        // no value.
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
    } else {
        // Without the number sign only a colour name is a colour.
        bool allHex = !text.empty();
        for (char ch : text) allHex = allHex && std::isxdigit(static_cast<unsigned char>(ch));
        if (allHex) return std::nullopt;
    }
    if (!eng::ParseHtmlColor(std::string(text), c)) return std::nullopt;
    return c;
}

KeyCode ParseKey(std::string_view text) {
    KeyCode key = KeyCode::None;
    if (!eng::ParseKeyCode(Trim(text), key)) Fail(text, "key code name");
    return key;
}

}  // namespace detail

Vec2 ParsePrimitives::ParseVector2(std::string_view x, std::string_view y) const {
    return {ParseType<float>(x), ParseType<float>(y)};
}

Vec3 ParsePrimitives::ParseVector3(std::string_view x, std::string_view y, std::string_view z) const {
    return {ParseType<float>(x), ParseType<float>(y), ParseType<float>(z)};
}

Vec4 ParsePrimitives::ParseVector4(std::string_view x, std::string_view y, std::string_view z,
                                   std::string_view w) const {
    return {ParseType<float>(x), ParseType<float>(y), ParseType<float>(z), ParseType<float>(w)};
}

Quat ParsePrimitives::ParseQuaternion(std::string_view x, std::string_view y, std::string_view z,
                                      std::string_view w) const {
    Vec4 v = ParseVector4(x, y, z, w);
    // The texts arrive as x, y, z, w, so passing them straight through would put x in the place of
    // w.
    return Quat(v.w, v.x, v.y, v.z);  // glm takes w first
}

}  // namespace Kestrune::Parser

#pragma once
// Turns the texts of the settings file back into typed values: numbers, truth
// values, characters, colours, key codes and vectors.
//
// A text that cannot be read as the requested number, truth value, character
// or key code throws ParseError: the caller decides on its fallback. Colours
// are the exception: an unreadable colour gives no value and no error.
// Numbers always use "." as decimal separator, whatever the system locale,
// and non-finite numbers ("NaN", "Infinity") are refused.
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "game/GameNamespace.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace Kestrune::Parser {

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
std::int64_t ParseSigned(std::string_view text, std::int64_t min, std::int64_t max, const char* typeName);
std::uint64_t ParseUnsigned(std::string_view text, std::uint64_t max, const char* typeName);
double ParseReal(std::string_view text, bool single);
bool ParseBool(std::string_view text);
char32_t ParseChar(std::string_view text);
std::optional<Color> ParseColor(std::string_view text);
KeyCode ParseKey(std::string_view text);

template <class T>
inline constexpr bool kSupported =
    std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int64_t> ||
    std::is_same_v<T, std::uint64_t> || std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint8_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
    std::is_same_v<T, char32_t> || std::is_same_v<T, Color> || std::is_same_v<T, KeyCode>;
}  // namespace detail

class ParsePrimitives {
public:
    // The value of type T read from `text`; no value for a type it does not
    // know and for an unreadable colour. Throws ParseError otherwise.
    template <class T>
    std::optional<T> ChangeType(std::string_view text) const;

    // ChangeType as the requested type (a default value where it gives none).
    template <class T>
    T ParseType(std::string_view text) const {
        return ChangeType<T>(text).value_or(T{});
    }

    Vec2 ParseVector2(std::string_view x, std::string_view y) const;
    Vec3 ParseVector3(std::string_view x, std::string_view y, std::string_view z) const;
    Vec4 ParseVector4(std::string_view x, std::string_view y, std::string_view z, std::string_view w) const;
    // The four texts are the rotation's x, y, z and w components.
    Quat ParseQuaternion(std::string_view x, std::string_view y, std::string_view z, std::string_view w) const;
};

template <class T>
std::optional<T> ParsePrimitives::ChangeType(std::string_view text) const {
    using namespace detail;
    if constexpr (!kSupported<T>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        return ParseBool(text);
    } else if constexpr (std::is_same_v<T, char32_t>) {
        return ParseChar(text);
    } else if constexpr (std::is_same_v<T, Color>) {
        return ParseColor(text);
    } else if constexpr (std::is_same_v<T, KeyCode>) {
        return ParseKey(text);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(ParseReal(text, std::is_same_v<T, float>));
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(ParseSigned(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                          sizeof(T) == 8 ? "64-bit integer" : sizeof(T) == 4 ? "32-bit integer"
                                                                                             : "16-bit integer"));
    } else {
        return static_cast<T>(ParseUnsigned(text, std::numeric_limits<T>::max(),
                                            sizeof(T) == 8   ? "unsigned 64-bit integer"
                                            : sizeof(T) == 4 ? "unsigned 32-bit integer"
                                                             : "unsigned 8-bit integer"));
    }
}

}  // namespace Kestrune::Parser

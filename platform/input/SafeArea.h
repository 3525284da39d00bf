#pragma once
// The margins of a screen that a notch, rounded corners or the system's bars
// take, in screen pixels from each edge. Nothing meant to be seen or touched
// goes there. The desktop simulates them with --safe-area; a phone's host
// activity reports its own in the same "LEFT,TOP,RIGHT,BOTTOM" text.
#include <charconv>
#include <optional>
#include <string_view>

namespace eng {

struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

// "L,T,R,B": four whole numbers of pixels (0 to 10000), nothing else.
inline std::optional<SafeAreaInsets> ParseSafeArea(std::string_view text) {
    int m[4] = {};
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
        if (p == end || *p < '0' || *p > '9') return std::nullopt;  // no sign, no space
        const auto [next, error] = std::from_chars(p, end, m[i]);
        if (error != std::errc() || m[i] > 10000) return std::nullopt;
        p = next;
    }
    if (p != end) return std::nullopt;
    return SafeAreaInsets{float(m[0]), float(m[1]), float(m[2]), float(m[3])};
}

}  // namespace eng

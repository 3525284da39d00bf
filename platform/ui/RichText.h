#pragma once
// Inline markup in on-screen text: <color=yellow>..</color>, <color=#ff0000>,
// <size=N>..</size>, <b>, <i>. Tags nest. A tag that is not understood, or a
// closing tag with nothing open, stays in the text as written, so a stray '<'
// shows instead of eating the rest of the line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

struct StyledChar {
    char32_t cp = 0;
    std::optional<Color> color;  // absent: the element's own colour
    float sizeScale = 1.0f;      // <size=N> over the element's font size
    bool bold = false;
    bool italic = false;
};

// richText off: every character as written, in the element's colour.
std::vector<StyledChar> ParseRichText(std::string_view utf8, bool richText = true, int baseFontSize = 14);

// The text without its tags (what a person reads).
std::string StripRichText(std::string_view utf8);

}  // namespace eng

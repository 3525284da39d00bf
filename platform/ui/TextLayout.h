#pragma once
// Places the characters of a text inside a box: shaped runs (kerning,
// ligatures), wrapping where the Unicode line-breaking rules allow it (at
// spaces, between Chinese characters, never before a closing mark such as
// "，" or "。"), explicit line breaks, horizontal and vertical alignment.
// Works in screen pixels with y up (origin at the bottom left), the same
// space the canvas draws in.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/TextAnchor.h"
#include "platform/ui/Font.h"
#include "platform/ui/RichText.h"

namespace eng {

struct TextSettings {
    int fontSize = 14;          // pixels
    float lineSpacing = 1.0f;   // multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;           // false: lines run past the box sides
    bool truncate = false;      // true: lines that do not fit the box height are dropped
    bool richText = true;
};

struct PlacedGlyph {
    char32_t cp = 0;
    Vec2 min, max;              // pixels
    AtlasRect atlasRect;
    std::optional<Color> color; // from a colour tag
    int line = 0;
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;   // only characters with something to draw
    std::vector<float> lineWidths;
    int lineCount = 0;
    Vec2 size{0, 0};                   // width of the widest line, height of all lines
    uint64_t atlasGeneration = 0;
};

// The box is given by its corners in pixels (min = bottom left).
TextLayoutResult LayoutText(Font& font, std::string_view utf8, const TextSettings& settings, Vec2 boxMin,
                            Vec2 boxMax);

}  // namespace eng

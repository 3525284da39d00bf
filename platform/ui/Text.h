#pragma once
// A text on the screen, Chinese and Latin alike, through the game's font.
// Colour tags inside the text ("<color=yellow>", "<color=#ff0000>") colour
// their part; the rest takes the element's colour.
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace eng {

enum class HorizontalWrapMode { Wrap, Overflow };
ENUM_NAMES(HorizontalWrapMode, {"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow})
enum class VerticalWrapMode { Truncate, Overflow };
ENUM_NAMES(VerticalWrapMode, {"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow})

class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.0f;
    bool supportRichText = true;

    void Populate(UiDrawList& list, const UiSpace& space, float alpha) override;

    // The text's layout at its current place (lines, glyph boxes in pixels).
    const TextLayoutResult& Layout();
    // Size the whole text needs, in canvas units.
    Vec2 PreferredSize();

private:
    const TextLayoutResult& LayoutFor(const UiSpace& space);

    TextLayoutResult cached_;
    std::string cachedText_;
    UiRect cachedRect_;
    int cachedPixels_ = -1;
    TextSettings cachedSettings_;
    uint64_t cachedGeneration_ = 0;
    float cachedScale_ = 1;
};

}  // namespace eng

#pragma once
// Shapes and text for the screen overlays, put into a UI draw list (screen
// pixels, y up) so the canvas's GL drawer draws them on desktop GL and GLES
// alike. Circles are quads over a generated coverage picture; text is laid
// out with the game's font. Every shape and text is also noted in `items`,
// so tests and debugging can see what was drawn without reading pixels.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace eng {

enum class OverlayItemKind { Disc, Ring, Rect, Frame, Text };

struct OverlayItem {
    OverlayItemKind kind = OverlayItemKind::Rect;
    std::string id;    // the element it belongs to ("stick", "jump", "closeButton", ...)
    UiRect rect;       // bounds; for text, the box it is centred in
    Color color;
    std::string text;  // text items only
    int fontSize = 0;  // text items only: the size it was laid out at
};

class OverlayPainter {
public:
    void Clear();

    void Disc(std::string_view id, Vec2 center, float radius, Color color);
    // A circle outline; `thickness` in pixels, inside the radius.
    void Ring(std::string_view id, Vec2 center, float radius, float thickness, Color color);
    void Rect(std::string_view id, const UiRect& rect, Color color);
    // A rectangle outline, `thickness` pixels inside the rectangle.
    void Frame(std::string_view id, const UiRect& rect, float thickness, Color color);
    // One line centred in the box at `fontSize` pixels, made smaller (down to
    // a readable minimum) when it would not fit the box's width. A shadow
    // one pixel down and right keeps it readable over bright and dark scenes.
    void Text(std::string_view id, std::string_view utf8, const UiRect& box, int fontSize, Color color,
              bool shadow = true);

    // The size `Text` would give one line at this font size (no shrinking).
    static Vec2 MeasureText(std::string_view utf8, int fontSize);

    const UiDrawList& drawList() const { return list_; }
    const std::vector<OverlayItem>& items() const { return items_; }
    // The first item of this element and kind, or null.
    const OverlayItem* Find(std::string_view id, OverlayItemKind kind) const;

    static constexpr int kMinFontSize = 9;

private:
    void Note(OverlayItemKind kind, std::string_view id, const UiRect& rect, Color color, std::string text = {},
              int fontSize = 0);

    UiDrawList list_;
    std::vector<OverlayItem> items_;
};

}  // namespace eng

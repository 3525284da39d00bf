/*
 * Turns a text component into glyph quads for the draw list. Populate and Layout both go through
 * LayoutFor, which works out pixel settings and runs LayoutText when the cached result no longer
 * matches. PreferredSize converts that layout back to canvas units. The cache is shared, so a
 * returned reference shows new contents after the next relayout.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Font.h"

namespace eng {

namespace {
// Every field of TextSettings takes part; a new one left out here would let LayoutFor return a
// stale layout.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.truncate == b.truncate && a.richText == b.richText;
}
}  // namespace

const TextLayoutResult& Text::LayoutFor(const UiSpace& space) {
    const float scale = std::fabs(space.scale.y);
    const int pixels = std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, 512);
    TextSettings s;
    s.fontSize = pixels;
    // NaN never equals itself, so letting it through would make the cache miss on every call.
    s.lineSpacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.richText = supportRichText;
    const UiRect rect = space.ScreenRect();
    Font& font = *Font::Default();
    // Cached glyphs hold rectangles in the atlas, which can no longer be relied on once its
    // generation changes.
    if (cachedGeneration_ == font.atlas().generation() && cachedText_ == text && cachedRect_ == rect &&
        cachedPixels_ == pixels && SameSettings(cachedSettings_, s))
        return cached_;
    cached_ = LayoutText(font, text, s, rect.min, rect.max);
    cachedText_ = text;
    cachedRect_ = rect;
    cachedPixels_ = pixels;
    cachedSettings_ = s;
    cachedGeneration_ = cached_.atlasGeneration;
    cachedScale_ = scale > 0 ? scale : 1.0f;
    return cached_;
}

const TextLayoutResult& Text::Layout() {
    if (auto space = UiSpace::Of(object(), UiScreenSize())) return LayoutFor(*space);
    UiSpace none;
    none.rect = {{0, 0}, {0, 0}};
    return LayoutFor(none);
}

Vec2 Text::PreferredSize() {
    const TextLayoutResult& r = Layout();
    // A height of 42 pixels at scale 1.5 comes back as 28 units; wrapped text is measured at its
    // present box width.
    return r.size / cachedScale_;
}

void Text::Populate(UiDrawList& list, const UiSpace& space, float alpha) {
    if (text.empty()) return;
    const TextLayoutResult& r = LayoutFor(space);
    const Color base = FinalColor(alpha);
    Font& font = *Font::Default();
    const UiTexture* atlas = font.atlas().texture().get();
    const float size = static_cast<float>(font.atlas().size());
    for (const PlacedGlyph& g : r.glyphs) {
        UiQuad q;
        q.min = g.min;
        q.max = g.max;
        // Glyph bitmaps are stored top row first.
        q.uvMin = {static_cast<float>(g.atlasRect.x) / size, static_cast<float>(g.atlasRect.y + g.atlasRect.height) / size};
        q.uvMax = {static_cast<float>(g.atlasRect.x + g.atlasRect.width) / size, static_cast<float>(g.atlasRect.y) / size};
        if (g.color) {
            // A tag replaces the element's colour but still takes the tint and final alpha: 0.5 in
            // the tag and 0.5 in base give 0.25.
            q.color = {g.color->r * tint.r, g.color->g * tint.g, g.color->b * tint.b, g.color->a * base.a};
        } else {
            q.color = base;
        }
        q.texture = atlas;
        q.source = &object();
        list.AddQuad(q);
    }
}

REGISTER_COMPONENT(Text, t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("verticalOverflow", &Text::verticalOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Field("supportRichText", &Text::supportRichText);
}

}  // namespace eng

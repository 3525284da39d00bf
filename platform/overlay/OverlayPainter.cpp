/*
 * Turns discs, rings, rectangles, outlines and text into quads in one draw list, and notes each
 * accepted shape as an item. Refused input, such as a radius of 0 or an empty string, adds
 * neither, so list and items stay in step. Circles use generated pictures kept in function
 * statics, which keeps the plain texture pointers in the list valid. Call Clear before building a
 * new picture; nothing else here empties the two lists.
 */
#include "platform/overlay/OverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiTexture.h"

namespace eng {

namespace {

constexpr int kCircleTexture = 256;

// Coverage of a ring between two radii (in texels), softened over one texel
// so the edge stays smooth when the picture is scaled. An inner radius of 0
// gives a disc.
std::shared_ptr<UiTexture> MakeCircle(float innerFraction) {
    auto tex = std::make_shared<UiTexture>("overlay circle", kCircleTexture, kCircleTexture, 1);
    std::vector<uint8_t>& px = tex->EditPixels();
    const float half = kCircleTexture * 0.5f;
    // One texel short of the half size leaves the outermost texels empty, so the circle is not cut
    // flat at the quad's border.
    const float outer = half - 1.0f;
    const float inner = innerFraction > 0 ? outer * innerFraction : -1.0f;
    for (int y = 0; y < kCircleTexture; ++y)
        for (int x = 0; x < kCircleTexture; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            // Coverage falls from 1 at d = 126.5 through 0.5 at 127 to 0 at 127.5.
            float c = std::clamp(outer - d + 0.5f, 0.0f, 1.0f);
            if (inner >= 0) c *= std::clamp(d - inner + 0.5f, 0.0f, 1.0f);
            px[static_cast<size_t>(y) * kCircleTexture + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(c * 255.0f));
        }
    return tex;
}

const UiTexture* DiscTexture() {
    static const std::shared_ptr<UiTexture> disc = MakeCircle(0);
    return disc.get();
}

// Rings come in 64 steps of thickness, made on first use.
const UiTexture* RingTexture(float thicknessFraction) {
    static std::map<int, std::shared_ptr<UiTexture>> rings;
    // Thickness 6 at radius 100 is 0.06, or 3.84 steps, and becomes 4. Anything thinner than one
    // step is drawn as step 1; step 64 has no hole and is a disc. The clamp also bounds the map to
    // 64 pictures.
    const int step = std::clamp(static_cast<int>(std::lround(thicknessFraction * 64.0f)), 1, 64);
    auto& tex = rings[step];
    if (!tex) tex = MakeCircle(1.0f - static_cast<float>(step) / 64.0f);
    return tex.get();
}

UiQuad Square(Vec2 center, float radius, Color color, const UiTexture* texture) {
    UiQuad q;
    q.min = center - Vec2{radius, radius};
    q.max = center + Vec2{radius, radius};
    q.color = color;
    q.texture = texture;
    return q;
}

}  // namespace

void OverlayPainter::Clear() {
    list_.Clear();
    items_.clear();
}

void OverlayPainter::Note(OverlayItemKind kind, std::string_view id, const UiRect& rect, Color color,
                          std::string text, int fontSize) {
    // The id is copied, since the view may not outlive the call.
    items_.push_back({kind, std::string(id), rect, color, std::move(text), fontSize});
}

void OverlayPainter::Disc(std::string_view id, Vec2 center, float radius, Color color) {
    if (!IsFinite(center) || !IsFinite(radius) || radius <= 0) return;
    list_.AddQuad(Square(center, radius, color, DiscTexture()));
    Note(OverlayItemKind::Disc, id, {center - Vec2{radius, radius}, center + Vec2{radius, radius}}, color);
}

void OverlayPainter::Ring(std::string_view id, Vec2 center, float radius, float thickness, Color color) {
    if (!IsFinite(center) || !IsFinite(radius) || !IsFinite(thickness) || radius <= 0 || thickness <= 0) return;
    list_.AddQuad(Square(center, radius, color, RingTexture(std::min(1.0f, thickness / radius))));
    Note(OverlayItemKind::Ring, id, {center - Vec2{radius, radius}, center + Vec2{radius, radius}}, color);
}

void OverlayPainter::Rect(std::string_view id, const UiRect& rect, Color color) {
    list_.AddSprite(nullptr, rect, color, nullptr);
    Note(OverlayItemKind::Rect, id, rect, color);
}

void OverlayPainter::Frame(std::string_view id, const UiRect& r, float thickness, Color color) {
    if (!IsFinite(thickness) || thickness <= 0) return;
    // Half the shorter side at most, so opposite strips never cross: a 10 by 4 rectangle with
    // thickness 5 gets 2.
    const float t = std::min({thickness, r.width() * 0.5f, r.height() * 0.5f});
    list_.AddSprite(nullptr, {{r.min.x, r.min.y}, {r.max.x, r.min.y + t}}, color, nullptr);
    list_.AddSprite(nullptr, {{r.min.x, r.max.y - t}, {r.max.x, r.max.y}}, color, nullptr);
    // The side strips stop short of the top and bottom ones, because a translucent colour would
    // show denser corners where they overlap.
    list_.AddSprite(nullptr, {{r.min.x, r.min.y + t}, {r.min.x + t, r.max.y - t}}, color, nullptr);
    list_.AddSprite(nullptr, {{r.max.x - t, r.min.y + t}, {r.max.x, r.max.y - t}}, color, nullptr);
    Note(OverlayItemKind::Frame, id, r, color);
}

void OverlayPainter::Text(std::string_view id, std::string_view utf8, const UiRect& box, int fontSize, Color color,
                          bool shadow) {
    if (utf8.empty() || !IsFinite(box.min) || !IsFinite(box.max) || box.width() <= 0) return;
    Font& font = *Font::Default();
    TextSettings s;
    s.fontSize = std::clamp(fontSize, kMinFontSize, 512);
    s.alignment = TextAnchor::MiddleCenter;
    s.wrap = false;
    s.richText = false;
    TextLayoutResult layout = LayoutText(font, utf8, s, box.min, box.max);
    if (layout.size.x > box.width() && s.fontSize > kMinFontSize) {
        // Scales by the overshoot: size 40, 300 wide in a box of 200, gives 26. At the minimum of
        // 9 a long line may still run past the box.
        s.fontSize = std::max(kMinFontSize, static_cast<int>(std::floor(s.fontSize * box.width() / layout.size.x)));
        layout = LayoutText(font, utf8, s, box.min, box.max);
    }
    const UiTexture* atlas = font.atlas().texture().get();
    const float size = static_cast<float>(font.atlas().size());
    const auto glyphs = [&](Vec2 offset, Color c) {
        for (const PlacedGlyph& g : layout.glyphs) {
            UiQuad q;
            q.min = g.min + offset;
            q.max = g.max + offset;
            // Glyph bitmaps are stored top row first.
            q.uvMin = {static_cast<float>(g.atlasRect.x) / size,
                       static_cast<float>(g.atlasRect.y + g.atlasRect.height) / size};
            q.uvMax = {static_cast<float>(g.atlasRect.x + g.atlasRect.width) / size,
                       static_cast<float>(g.atlasRect.y) / size};
            q.color = c;
            q.texture = atlas;
            list_.AddQuad(q);
        }
    };
    // Drawn first so the text lies over it; y grows upwards, so -1 is down. Its alpha follows the
    // text's, so faded text has a faded shadow.
    if (shadow) glyphs({1, -1}, Color{0, 0, 0, color.a * 0.75f});
    glyphs({0, 0}, color);
    // Notes the size after shrinking, not the one asked for.
    Note(OverlayItemKind::Text, id, box, color, std::string(utf8), s.fontSize);
}

Vec2 OverlayPainter::MeasureText(std::string_view utf8, int fontSize) {
    if (utf8.empty()) return {0, 0};
    TextSettings s;
    // Same limits as in Text, so the measured line matches the drawn one.
    s.fontSize = std::clamp(fontSize, kMinFontSize, 512);
    s.wrap = false;
    s.richText = false;
    return LayoutText(*Font::Default(), utf8, s, {0, 0}, {0, 0}).size;
}

// The pointer is good only until the next shape is added or Clear is called, as both change the
// vector.
const OverlayItem* OverlayPainter::Find(std::string_view id, OverlayItemKind kind) const {
    for (const OverlayItem& item : items_)
        if (item.id == id && item.kind == kind) return &item;
    return nullptr;
}

}  // namespace eng

/*
 * Paints the small built-in sprites in code and hands them out by name. GeneratedSprite looks in
 * its cache, then tries Make, and last a registered maker chosen by the prefix before the colon.
 * Make pairs each name with a coverage function, which Paint samples at pixel centres and stores
 * as alpha. Callers asking for the same name share one Sprite, so changing it changes it for all
 * of them.
 */
#include "platform/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/ui/Sprite.h"

namespace eng {

namespace {

using Shader = std::function<float(float x, float y)>;  // coverage 0..1 at a pixel centre

std::shared_ptr<Sprite> Paint(const std::string& name, int size, Vec4 border, const Shader& coverage, float grey = 1) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float a = Mathf::Clamp01(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            // The colour is the same even in transparent pixels; only alpha carries the shape.
            // grey must lie in 0..1 to fit a byte.
            p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * grey);
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    }
    auto sprite = Sprite::FromTexture(UiTexture::FromRgba(name, size, size, std::move(px)), border);
    sprite->name = name;
    return sprite;
}

float RoundedRect(float x, float y, float size, float radius) {
    // Measures from the nearest point of an inner box. For size 32 and radius 8, pixel (0.5, 16)
    // is 7.5 away and gets 1, while corner (0.5, 0.5) is about 10.6 away and ends up 0. The radius
    // must not exceed half the size, or the clamp limits cross.
    const float cx = std::clamp(x, radius, size - radius), cy = std::clamp(y, radius, size - radius);
    const float d = std::hypot(x - cx, y - cy);
    return radius + 0.5f - d;
}

std::shared_ptr<Sprite> Make(const std::string& name) {
    if (name == "White") return Paint(name, 4, {0, 0, 0, 0}, [](float, float) { return 1.0f; });
    if (name == "UISprite" || name == "Background")
        return Paint(name, 32, {10, 10, 10, 10}, [](float x, float y) { return RoundedRect(x, y, 32, 8); });
    if (name == "Knob")
        return Paint(name, 64, {0, 0, 0, 0}, [](float x, float y) { return 31.5f - std::hypot(x - 32, y - 32); });
    if (name == "Checkmark")
        return Paint(name, 64, {0, 0, 0, 0}, [](float x, float y) {
            // Two strokes: short down-right, long up-right (rows grow downwards).
            auto stroke = [](float px, float py, float ax, float ay, float bx, float by) {
                const float vx = bx - ax, vy = by - ay;
                // Clamping t to the segment gives the stroke round ends.
                const float t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
                return 6.0f - std::hypot(px - (ax + vx * t), py - (ay + vy * t));
            };
            return std::max(stroke(x, y, 12, 34, 26, 48), stroke(x, y, 26, 48, 52, 16));
        });
    if (name == "DropdownArrow")
        return Paint(name, 32, {0, 0, 0, 0}, [](float x, float y) {
            // A triangle pointing down.
            const float half = (24.0f - y) * 0.75f;
            // The half width shrinks from about 10 at the top row to under 1 at the tip.
            return y < 10 || y > 24 ? 0.0f : Mathf::Clamp01(half - std::fabs(x - 16) + 0.5f);
        });
    return nullptr;
}

std::map<std::string, SpriteMaker>& Makers() {
    // Being local, the map is built on first use, so static initialisers elsewhere can register in
    // any order.
    static std::map<std::string, SpriteMaker> makers;
    return makers;
}

}  // namespace

bool RegisterSpriteMaker(const std::string& prefix, SpriteMaker maker) {
    // The first maker for a prefix stays; a second gets false.
    return Makers().emplace(prefix, std::move(maker)).second;
}

std::shared_ptr<Sprite> GeneratedSprite(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Sprite>> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    auto sprite = Make(name);
    if (!sprite)
        if (const size_t colon = name.find(':'); colon != std::string::npos)
            if (auto maker = Makers().find(name.substr(0, colon)); maker != Makers().end()) {
                // "a:b:c" goes to the maker for "a" with "b:c".
                sprite = maker->second(name.substr(colon + 1));
                if (sprite) sprite->name = name;
            }
    // Failures are not cached, so a maker registered later can still supply the name.
    if (sprite) made[name] = sprite;
    return sprite;
}

}  // namespace eng

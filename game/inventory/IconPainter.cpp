/*
 * Draws icons by asking a distance function, at each pixel's centre, how far that pixel lies from
 * a shape's edge, and turning the answer into coverage. The shape functions build and combine such
 * distances, the shade functions give a colour for a point, and Fill blends the two into the pixel
 * buffer. Each call paints over the earlier ones, so Shadow comes first and the front parts last;
 * ToSprite then copies the buffer out as bytes.
 */
#include "game/inventory/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprite.h"
#include "platform/ui/UiTexture.h"

namespace game {

namespace shape {

Sdf Circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// The half sizes are shrunk by the radius and the distance is lowered by it again, which rounds
// the corners without growing the box. For Box(0, 0, 10, 10, 2) the centre gives -3 - 2 = -5, and
// the corner (10, 10) gives 2.83 - 2 = 0.83, just outside.
Sdf Box(float x0, float y0, float x1, float y1, float radius) {
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    const float hx = std::fabs(x1 - x0) * 0.5f - radius, hy = std::fabs(y1 - y0) * 0.5f - radius;
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf Capsule(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float vx = bx - ax, vy = by - ay;
        const float len2 = vx * vx + vy * vy;
        // Clamping t to the segment gives the round ends; when both ends coincide, t is 0 and the
        // shape is a circle.
        const float t = len2 > 0 ? std::clamp(((x - ax) * vx + (y - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
        return std::hypot(x - (ax + vx * t), y - (ay + vy * t)) - r;
    };
}

// Takes the largest distance to any edge line, which is why the polygon must be convex. Beyond a
// corner this is less than the true distance: for a 10-unit square at the origin, (13, 14) gives
// 4, not 5, so outlines keep sharp corners.
Sdf Polygon(std::vector<Vec2> points) {
    // Winding-independent: the signed area picks the inside.
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float sign = area >= 0 ? 1.0f : -1.0f;
    return [points = std::move(points), sign](float x, float y) {
        float d = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2& a = points[i];
            const Vec2& b = points[(i + 1) % points.size()];
            Vec2 n(b.y - a.y, a.x - b.x);
            const float len = std::hypot(n.x, n.y);
            // A repeated point makes an edge of no length, which has no direction to divide by.
            if (len <= 0) continue;
            n /= len;
            d = std::max(d, sign * ((x - a.x) * n.x + (y - a.y) * n.y));
        }
        return d;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
// Negating b swaps its inside and outside, so this is the overlap of a with all that is not b.
Sdf Subtract(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
// Turns the sample point backwards instead of the shape. As y points down, positive degrees turn
// the shape clockwise on screen.
Sdf Rotated(Sdf s, float cx, float cy, float degrees) {
    const float c = std::cos(-degrees * Mathf::Deg2Rad), sn = std::sin(-degrees * Mathf::Deg2Rad);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return s(cx + dx * c - dy * sn, cy + dx * sn + dy * c);
    };
}

}  // namespace shape

Shade Flat(Color c) {
    return [c](float, float) { return c; };
}

Shade Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](float, float y) { return Color::Lerp(top, bottom, Mathf::InverseLerp(y0, y1, y)); };
}

// The factor runs from 1.25 at the highlight, 0.4 radius left of and above the centre, down to
// 0.70 at 1.6 radii from it; at the centre it is about 1.06. Alpha is kept.
Shade Lit(Color c, float cx, float cy, float radius) {
    // Brighter towards the upper left of the part, darker away from it.
    return [=](float x, float y) {
        const float t = Mathf::Clamp01(std::hypot(x - (cx - radius * 0.4f), y - (cy - radius * 0.4f)) / (radius * 1.6f));
        const float k = 1.25f - 0.55f * t;
        return Color(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a);
    };
}

// px_ is sized from size_, so the members must stay declared in this order. Scale 2 gives 128 by
// 128 clear pixels.
IconPainter::IconPainter(int scale) : scale_(scale), size_(64 * scale), px_(static_cast<size_t>(size_) * size_, Color::Clear()) {}

namespace {
// Blends with colours not multiplied by alpha, hence the division by the new alpha. Half-covered
// white on a clear pixel stays white at alpha 0.5; on opaque black it becomes mid grey.
void Over(Color& dst, const Color& src, float coverage) {
    const float a = src.a * coverage;
    if (a <= 0) return;
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
}
}  // namespace

void IconPainter::Fill(const Sdf& s, const Shade& shade, float outline, Color edge) {
    const float unit = 1.0f / static_cast<float>(scale_);
    for (int py = 0; py < size_; ++py)
        for (int px = 0; px < size_; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * unit, y = (static_cast<float>(py) + 0.5f) * unit;
            const float d = s(x, y) / unit;  // in pixels
            Color& dst = px_[static_cast<size_t>(py) * size_ + px];
            // The edge colour fills the whole grown shape, not just a ring, so it shows through a
            // translucent fill. An outline of 1 unit at scale 2 is 2 pixels wide.
            if (outline > 0) Over(dst, edge, Mathf::Clamp01(0.5f - (d - outline / unit)));
            // The edge fades over one pixel: a centre on the edge is half covered, and one half a
            // pixel inside is fully covered.
            const float cover = Mathf::Clamp01(0.5f - d);
            if (cover > 0) Over(dst, shade(x, y), cover);
        }
}

void IconPainter::Shadow(float cx, float cy, float rx, float ry, float alpha) {
    const float unit = 1.0f / static_cast<float>(scale_);
    for (int py = 0; py < size_; ++py)
        for (int px = 0; px < size_; ++px) {
            const float x = (static_cast<float>(px) + 0.5f) * unit, y = (static_cast<float>(py) + 0.5f) * unit;
            // Distance in radii: the shadow is strongest in the middle, half as strong halfway out
            // and gone at the rim. Both radii are divisors and must not be zero.
            const float r = std::hypot((x - cx) / rx, (y - cy) / ry);
            Over(px_[static_cast<size_t>(py) * size_ + px], Color(0, 0, 0, alpha), Mathf::Clamp01(1 - r));
        }
}

std::shared_ptr<Sprite> IconPainter::ToSprite(const std::string& name) const {
    std::vector<uint8_t> rgba(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Color& c = px_[i];
        // Clamped before the cast, as a value above 255 would not fit the byte; 0.5 rounds to 128.
        rgba[i * 4 + 0] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.r) * 255));
        rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.g) * 255));
        rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.b) * 255));
        rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(Mathf::Clamp01(c.a) * 255));
    }
    auto sprite = Sprite::FromTexture(UiTexture::FromRgba(name, size_, size_, std::move(rgba)));
    sprite->name = name;
    return sprite;
}

}  // namespace game

#pragma once
// A small painter for the game's flat icons: shapes given as signed distance
// functions (negative inside), filled with a colour or a shading function,
// with an optional dark outline, composed back to front. Coordinates are in
// a 64-unit square, y down; the picture is drawn at `scale` pixels per unit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Math.h"

namespace eng {
class Sprite;
}

namespace game {

using Sdf = std::function<float(float x, float y)>;
using Shade = std::function<Color(float x, float y)>;

namespace shape {
Sdf Circle(float cx, float cy, float r);
Sdf Box(float x0, float y0, float x1, float y1, float radius = 0);
// A stroke from a to b, `r` thick on each side.
Sdf Capsule(float ax, float ay, float bx, float by, float r);
// A convex polygon, points in either winding.
Sdf Polygon(std::vector<Vec2> points);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
// The shape turned by `degrees` about (cx, cy).
Sdf Rotated(Sdf s, float cx, float cy, float degrees);
}  // namespace shape

// Shading helpers: a top-to-bottom blend, and a light from the upper left.
Shade Flat(Color c);
Shade Vertical(Color top, Color bottom, float y0 = 0, float y1 = 64);
Shade Lit(Color c, float cx, float cy, float radius);

class IconPainter {
public:
    explicit IconPainter(int scale = 2);

    // Paints a shape over what is there; `outline` units of `edge` go round it first.
    void Fill(const Sdf& s, const Shade& shade, float outline = 0, Color edge = Color(0.05f, 0.04f, 0.04f, 1));
    void Fill(const Sdf& s, Color c, float outline = 0, Color edge = Color(0.05f, 0.04f, 0.04f, 1)) {
        Fill(s, Flat(c), outline, edge);
    }
    // A soft round shadow under the icon, so it reads on any slot colour.
    void Shadow(float cx, float cy, float rx, float ry, float alpha = 0.35f);

    std::shared_ptr<Sprite> ToSprite(const std::string& name) const;
    const std::vector<Color>& pixels() const { return px_; }
    int size() const { return size_; }

private:
    int scale_;
    int size_;
    std::vector<Color> px_;
};

}  // namespace game

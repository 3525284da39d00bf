#pragma once
// What the canvas asks the screen to draw this frame: textured, tinted
// rectangles in back-to-front order, in screen pixels with y up. Built every
// frame, with or without a drawer, so headless tests can read it.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiRect.h"

namespace eng {

class SceneObject;

struct UiQuad {
    Vec2 min, max;                 // screen pixels
    Vec2 uvMin{0, 0}, uvMax{1, 1}; // v = 0 is the texture's top row
    Color color;                   // final tint, group alpha included
    const UiTexture* texture = nullptr;
    const SceneObject* source = nullptr;  // the element that asked for it (tests, debugging)
};

class UiDrawList {
public:
    void Clear() { quads_.clear(); }
    void AddQuad(const UiQuad& quad);
    // A sprite stretched over the rectangle (null sprite: plain colour);
    // `fillFromLeft` below 1 shows only that part of it, from the left.
    void AddSprite(const Sprite* sprite, const UiRect& rect, Color color, const SceneObject* source,
                   float fillFromLeft = 1.0f);
    // Corners keep their pixel size, edges stretch one way, the middle both.
    // When the rectangle is smaller than the borders they shrink together.
    void AddNineSlice(const Sprite& sprite, const UiRect& rect, Color color, const SceneObject* source,
                      float borderScale = 1.0f);

    const std::vector<UiQuad>& quads() const { return quads_; }

private:
    std::vector<UiQuad> quads_;
};

// Something that can put a draw list on the screen (the renderer's overlay).
class UiDrawer {
public:
    virtual ~UiDrawer() = default;
    virtual void Draw(const UiDrawList& list, Vec2 screenSize) = 0;
};

}  // namespace eng

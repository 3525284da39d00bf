/*
 * Start checks the sheet, scales the material to one tile and launches Frames, which then steps
 * the texture offset at its own pace. Update works independently of it and only turns the quad
 * towards the main camera. A failed check sets inert_, so neither part runs.
 */
#include "game/interaction/AnimatedTiledTexture.h"

#include <cmath>

#include "game/interaction/InteractionSupport.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void AnimatedTiledTexture::Start() {
    // Zero columns or rows would break the divisions and the modulo below; the negated comparison
    // also rejects a NaN frame rate.
    if (columns <= 0 || rows <= 0 || !(framesPerSecond > 0)) {
        Log::Error(Where(*this) + ": a sheet of " + std::to_string(columns) + " x " + std::to_string(rows) +
                   " tiles at " + std::to_string(framesPerSecond) + " frames per second cannot play");
        inert_ = true;
        return;
    }
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial) {
        Log::Error(Where(*this) + " has no renderer with a material to animate");
        inert_ = true;
        return;
    }
    renderer->sharedMaterial->SetMainTextureScale({1.0f / columns, 1.0f / rows});
    StartRoutine(Frames());
}

Routine AnimatedTiledTexture::Frames() {
    for (;;) {
        // The step comes before the drawing: from index 0 on a 2 x 2 sheet the tiles shown are 1,
        // 2, 3, 0.
        index = (index + 1) % (columns * rows);
        if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->sharedMaterial) {
            // Index 3 on a 2 x 2 sheet gives x = 1.5, cut to 0.5 below, and y = 1 / 2 = 0.5,
            // because index / columns is an integer division.
            const float x = static_cast<float>(index) / columns;
            const float y = static_cast<float>(index / columns) / rows;
            renderer->sharedMaterial->SetMainTextureOffset({x - std::floor(x), y});
        }
        co_await Wait::Seconds(1.0f / framesPerSecond);
    }
}

void AnimatedTiledTexture::Update() {
    if (inert_) return;
    if (const Camera* cam = Camera::main()) {
        const Transform& view = cam->transform();
        transform().SetRotation(Rotation::LookRotation(-view.up(), -view.forward()));
    }
}

REGISTER_COMPONENT(AnimatedTiledTexture, t) {
    t.Field("columns", &AnimatedTiledTexture::columns);
    t.Field("rows", &AnimatedTiledTexture::rows);
    t.Field("framesPerSecond", &AnimatedTiledTexture::framesPerSecond);
    t.Field("index", &AnimatedTiledTexture::index);
}

}  // namespace game

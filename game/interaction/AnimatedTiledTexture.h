#pragma once
// A sprite sheet played on a quad that always faces the camera (fire,
// smoke, a flickering glow): the material shows one tile at a time.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game {

class AnimatedTiledTexture : public Component {
public:
    int columns = 2;
    int rows = 2;
    float framesPerSecond = 10.0f;
    int index = 0;

    void Start() override;
    void Update() override;

private:
    Routine Frames();
    bool inert_ = false;
};

}  // namespace game

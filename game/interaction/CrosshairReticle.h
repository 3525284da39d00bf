#pragma once
// An interactable's own crosshair: while the player aims at it, the
// interaction ray shows this picture at this size instead of its own.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/ui/Sprite.h"

namespace game {

class CrosshairReticle : public Component {
public:
    std::shared_ptr<Sprite> interactSprite;  // design-time
    int size = 10;                           // design-time: edge length in canvas units
};

}  // namespace game

/*
 * Pure data: registration lets level data set the picture and its size.
 */
#include "game/interaction/CrosshairReticle.h"

#include "platform/core/TypeRegistry.h"

namespace game {

REGISTER_COMPONENT(CrosshairReticle, t) {
    t.Field("interactSprite", &CrosshairReticle::interactSprite);
    t.Field("size", &CrosshairReticle::size);
}

}  // namespace game

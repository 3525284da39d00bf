/*
 * Maps the entry's fields to the names its record is described by.
 */
#include "game/flow/Reward.h"

#include "platform/ui/Sprite.h"

namespace game {

void Reward::Describe(eng::RecordBuilder<Reward>& b) {
    b.Field("unit", &Reward::unit);
    b.Field("reward", &Reward::reward);
    b.Field("sprite", &Reward::sprite);
}

}  // namespace game

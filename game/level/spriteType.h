#pragma once
// The groups of on-screen key prompts the game manager shows and hides together.
#include "game/GameNamespace.h"
#include "platform/core/FieldCodec.h"

namespace game {

enum class spriteType { Interact = 0, Grab = 1, Examine = 2 };
ENUM_NAMES(spriteType, {"Interact", spriteType::Interact}, {"Grab", spriteType::Grab},
           {"Examine", spriteType::Examine})

}  // namespace game

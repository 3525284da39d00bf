#pragma once
// What kind of thing an inventory item is: what using or combining it does,
// and whether its count is always shown.
#include <cstdint>

#include "game/GameNamespace.h"
#include "platform/core/FieldCodec.h"

namespace game {

enum class itemType : int32_t {
    Normal = 0,
    Heal = 1,            // using it heals the player
    Light = 2,           // using it takes the matching held light in hand
    Battery = 3,         // combining it recharges the flashlight
    Weapon = 4,          // using it takes the gun in hand; its stack stays at zero
    WeaponAssembly = 5,  // combining it takes the assembled gun in hand
    Bullets = 6,         // a gun's reserve ammunition
};
ENUM_NAMES(itemType, {"Normal", itemType::Normal}, {"Heal", itemType::Heal}, {"Light", itemType::Light},
           {"Battery", itemType::Battery}, {"Weapon", itemType::Weapon},
           {"WeaponAssembly", itemType::WeaponAssembly}, {"Bullets", itemType::Bullets})

}  // namespace game

#pragma once
// The few flags of the player's components that the level hub flips while a
// menu is open (the controller's "controllable", the interaction ray's
// "inUse"). The player and interaction libraries sit above this one, so they
// install an accessor for each flag when they load, and the hub reaches the
// flag by the component's type name. A flag nobody installed reads as absent
// and ignores writes.
#include <optional>
#include <string>
#include <string_view>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"

namespace game::PlayerFlags {

using Getter = bool (*)(const Component&);
using Setter = void (*)(Component&, bool);

// Returns true so that it can initialise a static in the installing library.
bool Install(std::string typeName, std::string flag, Getter get, Setter set);

std::optional<bool> Get(const Component* component, std::string_view flag);
// False when the component is missing or has no such flag.
bool Set(Component* component, std::string_view flag, bool value);

}  // namespace game::PlayerFlags

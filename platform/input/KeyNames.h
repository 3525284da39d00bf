#pragma once
// Key names as gameplay code writes them when it asks for a fixed key:
// "E", "tab", "Left Control", "Mouse 0". Letter case and spaces do not matter,
// every enumerator name is accepted ("LeftControl", "Alpha1"), and the usual
// short forms too ("left ctrl", "lctrl", "enter", "esc", "1", "[1]", "up").
#include <string>
#include <string_view>

#include "platform/input/KeyCode.h"

namespace eng {

// On failure `out` is left untouched.
bool KeyFromName(std::string_view name, KeyCode& out);

// Lower case, without spaces or underscores: the form the lookup compares.
std::string NormalizeKeyName(std::string_view name);

}  // namespace eng

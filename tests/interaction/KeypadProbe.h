#pragma once
// What a keypad's 3D display shows. The 3D text and the interface text name
// their anchor enumerations alike, so tests that include the level (and with
// it the interface) read the display through here.
#include <string>

#include "platform/core/Math.h"

namespace game {
class Keypad;
}

namespace grab_test {

std::string DisplayText(const game::Keypad& keypad);
eng::Color DisplayColor(const game::Keypad& keypad);

}  // namespace grab_test

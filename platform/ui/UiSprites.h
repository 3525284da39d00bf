#pragma once
// The interface's stock pictures, drawn in code so no binary files are
// needed: "UISprite" and "Background" (a rounded frame for nine-slicing),
// "Knob" (a disc), "Checkmark", "DropdownArrow" and "White".
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Sprite;

// Null for a name that is neither a stock picture nor one a registered maker makes.
std::shared_ptr<Sprite> GeneratedSprite(const std::string& name);

// Pictures the game draws in code: a name "PREFIX:REST" goes to the maker of
// its prefix, which gets REST and returns the picture, or null for a name it
// does not know. Each name is made once. A prefix already taken keeps its
// first maker; false then.
using SpriteMaker = std::function<std::shared_ptr<Sprite>(const std::string& rest)>;
bool RegisterSpriteMaker(const std::string& prefix, SpriteMaker maker);

}  // namespace eng

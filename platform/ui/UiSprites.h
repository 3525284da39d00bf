#pragma once
// The interface's stock pictures, drawn in code so no binary files are
// needed: "UISprite" and "Background" (a rounded frame for nine-slicing),
// "Knob" (a disc), "Checkmark", "DropdownArrow" and "White".
#include <memory>
#include <string>

namespace eng {

class Sprite;

// Null for a name that is not a stock picture.
std::shared_ptr<Sprite> GeneratedSprite(const std::string& name);

}  // namespace eng

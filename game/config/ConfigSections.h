#pragma once
// Sections of the settings file that more than one part of the game reads.

namespace game {

inline constexpr const char* kInputSection = "Input";  // the key bindings
inline constexpr const char* kGameSection = "Game";    // volume, sensitivity and the graphics options

}  // namespace game

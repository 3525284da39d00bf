#pragma once
// Where the player's data lives (preference store, host settings, "Data"
// configuration folder). Kept in one function so that the application can
// take it over once it decides the folder itself.
#include <filesystem>

namespace eng {

// GAME_DATA_DIR when set, else $XDG_DATA_HOME/horror-game, else
// ~/.local/share/horror-game; the current folder when none of them is usable.
// Relative XDG_DATA_HOME values are ignored, as the XDG rules ask.
std::filesystem::path DefaultDataDirectory();

}  // namespace eng

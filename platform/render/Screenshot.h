#pragma once
// Renders a number of frames of a world into a window and writes the last
// one as a PNG. The path is taken as given (the player or a test chose it).
#include <string>

namespace eng {

class World;
class Window;

namespace Screenshot {
// Steps the world `frames` times (at least once) by `dt` seconds, drawing
// each frame; false, with one console error, when nothing could be drawn or
// written.
bool Capture(World& world, Window& window, int frames, const std::string& path, float dt = 1.0f / 60.0f);
}  // namespace Screenshot

}  // namespace eng

#pragma once
// Puts the canvas on the screen of a windowed run: registers with the
// world's renderer an overlay that draws the interface's draw list after
// the cameras. Call once after the renderer has its window; headless runs
// need nothing (their draw list is still built).
namespace eng {

class World;

void InstallUiOverlay(World& world);

}  // namespace eng

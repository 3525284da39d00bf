#pragma once
// Puts the touch controls and the desktop host's panels on the screen of a
// windowed run: adds the ScreenOverlays system to the world and registers,
// with the renderer, an overlay that draws its list with the canvas's GL
// drawer. Call once after the canvas's own overlay, so these draw over it.
// Headless runs need not call it (add ScreenOverlays to build the list).
namespace eng {

class Renderer;
class World;

void AttachScreenOverlays(World& world, Renderer& renderer);

}  // namespace eng

/*
 * Registers a renderer callback that reads the overlay list and screen size anew on each GL draw.
 */
#include "platform/overlay/AttachScreenOverlays.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/overlay/ScreenOverlays.h"
#include "platform/render/Renderer.h"
#include "platform/ui/gl/UiGLDrawer.h"

namespace eng {

void AttachScreenOverlays(World& world, Renderer& renderer) {
    auto& overlays = world.System<ScreenOverlays>();
    auto drawer = std::make_shared<gl::UiGLDrawer>();
    // Captures the system by reference, so it must outlive the callback; the drawer is shared.
    renderer.AddOverlay([&overlays, drawer](const OverlayContext& ctx) {
        if (ctx.gl) drawer->Draw(overlays.drawList(), overlays.screenSize());
    });
}

}  // namespace eng

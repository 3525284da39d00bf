#include "platform/ui/gl/UiOverlay.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/gl/UiGLDrawer.h"

namespace eng {

void InstallUiOverlay(World& world) {
    // The list is built in the interface's render step, which runs before the renderer's.
    auto drawer = std::make_shared<gl::UiGLDrawer>();
    world.System<UiSystem>();
    world.System<Renderer>().AddOverlay([&world, drawer](const OverlayContext& ctx) {
        if (!ctx.gl) return;
        if (auto* ui = world.FindSystem<UiSystem>()) drawer->Draw(ui->drawList(), ui->screenSize());
    });
}

}  // namespace eng

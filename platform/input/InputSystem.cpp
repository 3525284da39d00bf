/*
 * Steps the script ahead of Input::BeginFrame, so that input it injects can be read in the same
 * frame.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace eng {

void InputSystem::BeginFrame(World& world) {
    const float dt = world.time().unscaledDeltaTime;
    player_.Step(dt);
    Input::BeginFrame(dt);
}

bool InputSystem::PlayScript(const std::string& path) { return player_.PlayFile(path); }

}  // namespace eng

/*
 * Reads a keypad's display through the keypad's own references: a missing text gives an empty
 * string, and a missing renderer or material gives transparent black.
 */
#include "tests/interaction/KeypadProbe.h"

#include "game/interaction/Keypad.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace grab_test {

std::string DisplayText(const game::Keypad& keypad) {
    return keypad.AccessCodeText ? keypad.AccessCodeText->text : std::string();
}

eng::Color DisplayColor(const game::Keypad& keypad) {
    const eng::MeshRenderer* r = keypad.textRenderer.get();
    const eng::Material* m = r ? r->drawnMaterial() : nullptr;
    return m ? m->color() : eng::Color(0, 0, 0, 0);
}

}  // namespace grab_test

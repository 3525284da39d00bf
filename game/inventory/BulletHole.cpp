/*
 * Gives a new bullet mark one material at random from its list, and leaves the renderer as it was
 * when the list or the picked entry is empty.
 */
#include "game/inventory/BulletHole.h"

#include "game/player/PlayerRandom.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void BulletHole::Start() {
    if (BulletHoles.empty()) return;
    auto* renderer = GetComponent<MeshRenderer>();
    // A renderer on the object itself wins over a child's.
    if (!renderer) renderer = object().GetComponentInChildren<MeshRenderer>();
    if (!renderer) return;
    const auto& pick = BulletHoles[static_cast<size_t>(PlayerRandom::Index(static_cast<int>(BulletHoles.size())))];
    if (pick) renderer->sharedMaterial = pick;
}

REGISTER_COMPONENT(BulletHole, t) { t.Field("BulletHoles", &BulletHole::BulletHoles); }

}  // namespace game

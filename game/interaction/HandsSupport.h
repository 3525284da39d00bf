#pragma once
// What carrying and examining share: the player's registry and collider,
// the crosshair switch of the interaction ray, the ray through the view's
// centre, turning a held object with swipes, and keeping it from bumping
// into the player.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace eng {
class Camera;
class Collider;
}  // namespace eng

namespace game {

class ScriptManager;

// The registry on the player's camera holder: on this object or above it.
ScriptManager* FindRegistry(const Component& c);

// The crosshair on or off. The interaction ray owns it; until its class
// types ScriptManager::interact, the registry's handle may be empty and the
// call is then skipped.
void CrosshairVisible(ScriptManager* registry, bool state);

// The ray from the camera through the centre of its view.
bool AimRay(const Camera& cam, float range, const LayerMask& mask, RaycastHit& hit);

// Turns `held` about the camera's up axis by -swipeX x speed and about its
// right axis by swipeY x speed degrees, in world space; a swipe whose size
// is at most `deadzone` counts as none.
void TurnBySwipe(Transform& held, const Transform& cam, float speed, float deadzone);

// The player's own collider (its capsule), found from the player's root.
Collider* PlayerCollider(const Component& c);
// Collisions between every collider of `object` and the player on or off.
void IgnorePlayer(SceneObject& object, Collider* player, bool ignore);

}  // namespace game

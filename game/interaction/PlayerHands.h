#pragma once
// What carrying and examining share: the links to the level hub, the input
// table, the lean, the arms' lag and the camera (found through the player's
// registry above this object when the level data leaves them empty), the ray
// through the view's centre, turning a held object with swipes, keeping it
// from bumping into the player, and the wait after taking or putting back in
// which the grab key is ignored.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace eng {
class Camera;
class Collider;
}  // namespace eng

namespace game {

class DelayEffect;
class InputManager;
class InteractManager;
class PlayerFunctions;
class ScriptManager;
class Vesk_GameManager;

class PlayerHands : public Component {
public:
    Ref<Camera> playerCam;              // the main camera
    Ref<Vesk_GameManager> gameManager;  // from the registry
    Ref<InteractManager> interact;      // the interaction ray, from the registry
    Ref<InputManager> inputManager;     // from the registry
    Ref<PlayerFunctions> pfunc;         // lean and zoom, off while an object is in hand
    Ref<DelayEffect> delay;             // the arms' lag, off while an object is in hand
    LayerMask CullLayers = LayerMask::Everything();
    float PickupRange = 3.0f;
    float rotateSpeed = 10.0f;         // degrees per unit of swipe
    float rotationDeadzone = 0.1f;     // swipes at or below this count as none
    float spamWaitTime = 0.5f;
    bool antiSpam = false;             // run-time: the grab key is ignored
    bool isSet = false;                // run-time: the bindings are read

    // Fills the links; without the registry, the hub, the lean or a camera
    // one console line says so and the component stays inert.
    void Start() override;

protected:
    ScriptManager& registry() const { return *registry_; }
    // The crosshair on or off; the interaction ray owns it.
    void CrosshairVisible(bool state);
    // The ray from the camera through the centre of its view.
    bool Aim(RaycastHit& hit) const;
    // The view's direction, and the point that far along it from the camera.
    Vec3 ViewDirection() const;
    Vec3 InFront(float distance) const;
    // Turns `held` about the camera's up axis by -swipeX x rotateSpeed and
    // about its right axis by swipeY x rotateSpeed degrees, in world space.
    void TurnBySwipe(Transform& held) const;
    // Collisions between every collider of `object` and the player's capsule on or off.
    void IgnorePlayer(SceneObject& object, bool ignore);
    void StartAntiSpam();

    bool inert_ = false;

private:
    Routine AntiSpam();
    Ref<ScriptManager> registry_;
    Ref<Collider> playerCollider_;
    RoutineId antiSpam_ = 0;
};

}  // namespace game

#pragma once
// The interaction ray on the player's camera holder: once a frame it finds
// the object at the centre of the view, shows its key prompts and switches
// the crosshair to its interactable look; on the use key it performs the use
// action (a pickup goes into the inventory) and sends "UseObject" to the
// object, whose components decide what use means.
#include <memory>
#include <vector>
#include <string>

#include "game/GameNamespace.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/render/CameraMath.h"
#include "platform/ui/Sprite.h"

namespace eng {
class Camera;
class Image;
}  // namespace eng

namespace game {

class DynamicObject;
class InputManager;
class Inventory;
class ItemSwitcher;
class Vesk_GameManager;

class InteractManager : public Component {
public:
    Kestrune::Parser::ParsePrimitives parser;
    Ref<InputManager> inputManager;
    Ref<Vesk_GameManager> gameManager;
    Ref<ItemSwitcher> itemSelector;  // the held-item switcher, from the registry
    Ref<Inventory> inventory;
    float RayLength = 3.0f;
    LayerMask cullLayers = LayerMask::Everything();
    std::string InteractLayer = "Interact";
    std::shared_ptr<Sprite> defaultCrosshair;
    std::shared_ptr<Sprite> interactCrosshair;
    std::shared_ptr<Sprite> default_interactCrosshair;
    Ref<Image> CrosshairUI;
    int crosshairSize = 5;
    int interactSize = 10;
    int default_interactSize = 10;
    int default_crosshairSize = 5;
    bool isHeld = false;  // a carried object: written every frame by the grab component
    bool inUse = false;   // interaction locked by the game manager
    Ray playerAim;        // not used
    Ref<SceneObject> RaycastObject;
    KeyCode UseKey = KeyCode::None;
    std::string PickupKey = "Q";
    Ref<Camera> playerCam;
    Ref<DynamicObject> dynamic;
    Ref<SceneObject> LastRaycastObject;
    std::string RaycastTag;
    bool correctLayer = false;
    bool isPressed = false;
    bool useTexture = false;
    bool isSet = false;

    static constexpr const char* kNoSpaceHint = "没有库存空间!";
    static constexpr const char* kCarryLimitHint = "你不能再多带了 ";

    void Start() override;
    void Update() override;

    void SetKeys();
    void Interact();
    void Pickup();
    void CrosshairUpdate();
    void CrosshairVisible(bool state);
    bool GetInteractBool() const { return static_cast<bool>(RaycastObject); }
    void ResetCrosshair();

private:
    void CastRay();
    void ChoosePrompts(SceneObject& aimed);
    void Prompt(int row, const std::string& name, const std::string& key);
    std::vector<Ref<SceneObject>> reportedDeaf_;  // objects that answered no use message, named once
};

}  // namespace game

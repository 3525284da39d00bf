/*
 * Finds what the player looks at and lets the use key act on it. Update handles the key first, so
 * Interact works on the RaycastObject left by the previous frame; CastRay then refreshes that
 * target, its prompts and the choice of reticle, and CrosshairUpdate draws the result. Interact
 * settles inventory matters for a pickup and hands over to Pickup, which sends "UseObject" to the
 * object itself. A refusal, such as a full inventory, returns before that message, so the object
 * is not told it was used.
 */
#include "game/interaction/InteractManager.h"

#include <algorithm>

#include "game/config/InputManager.h"
#include "game/interaction/CrosshairReticle.h"
#include "game/interaction/DynamicObject.h"
#include "game/interaction/ExamineItem.h"
#include "game/interaction/ItemID.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/level/ScriptManager.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

void InteractManager::Start() {
    if (auto* registry = GetComponent<ScriptManager>()) {
        inputManager = registry->inputManager;
        gameManager = registry->GameManager;
        itemSelector = registry->itemSwitcher;
    }
    // CastRay overwrites the interact sprite and size with those of an object's reticle;
    // ResetCrosshair needs these copies to bring the configured ones back.
    default_crosshairSize = crosshairSize;
    default_interactSize = interactSize;
    default_interactCrosshair = interactCrosshair;
    if (gameManager) CrosshairUI = gameManager->Crosshair;
    playerCam = Camera::main();
    RaycastObject.Reset();
    dynamic.Reset();
}

void InteractManager::SetKeys() {
    UseKey = inputManager ? inputManager->GetKeyCode("Use") : KeyCode::None;
    // This is the text shown beside the prompts; nothing here reads it as an input.
    PickupKey = "Q";
    isSet = true;
}

void InteractManager::Update() {
    auto* registry = GetComponent<ScriptManager>();
    if (!registry || !gameManager) return;
    // Read afresh each frame, unlike the services stored in Start, so an inventory the registry
    // receives later is still found.
    inventory = registry->inventory;

    if (inputManager) {
        // Keys are read once bindings exist. A refresh clears isSet after that test, so new
        // bindings are read a frame later: refresh seen in frame 10, SetKeys in frame 11.
        if (inputManager->InputsCount() > 0 && !isSet) SetKeys();
        if (inputManager->GetRefreshStatus() && isSet) isSet = false;
    }

    // The use input is the key named "E" (the on-screen button or the
    // keyboard); one press uses once, however long it is held.
    if (Input::GetKey("E")) {
        // isPressed is set only when Interact is called. A key pressed on empty space and kept
        // down therefore still uses the first object the view reaches, while after a use the key
        // must be released before the next one.
        if (RaycastObject && !isPressed && !isHeld && !inUse) {
            Interact();
            isPressed = true;
        }
    } else {
        isPressed = false;
    }

    if (!playerCam) playerCam = Camera::main();
    if (!playerCam) return;
    CastRay();
    CrosshairUpdate();
}

void InteractManager::CastRay() {
    const Ray ray = playerCam->ViewportPointToRay(Vec3(0.5f, 0.5f, 0));
    RaycastHit hit;
    SceneObject* hitObject = nullptr;
    if (Physics::Raycast(ray.origin, ray.direction, hit, RayLength, cullLayers)) hitObject = hit.gameObject();
    if (hitObject) RaycastTag = hitObject->tag;

    // Something off the interact layer in front blocks the ray like a wall.
    if (hitObject && hitObject->layer == Layers::NameToLayer(InteractLayer)) {
        RaycastObject = hitObject;
        correctLayer = true;
        dynamic = hitObject->GetComponent<DynamicObject>();
        // A locked object does not take over the sprite and size of its own reticle.
        if (auto* reticle = hitObject->GetComponent<CrosshairReticle>();
            reticle && !(dynamic && dynamic->useType == DynamicObject::type::Locked)) {
            interactCrosshair = reticle->interactSprite;
            interactSize = reticle->size;
        }
        useTexture = true;
        // Runs after the reticle, so a new object's reticle shows from its second frame.
        if (LastRaycastObject && LastRaycastObject != RaycastObject) ResetCrosshair();
        LastRaycastObject = RaycastObject;
        if (!inUse) ChoosePrompts(*hitObject);
    } else if (RaycastObject) {
        correctLayer = false;
    }

    // Entered when the target is lost and on later frames with nothing aimed at, since
    // correctLayer stays false until the next hit on the interact layer.
    if (!correctLayer) {
        useTexture = false;
        RaycastTag.clear();
        RaycastObject.Reset();
        dynamic.Reset();
        ResetCrosshair();
    }
    // Also covers a target destroyed under the crosshair: its Ref is empty, so the branch above
    // did not clear correctLayer, and the prompts and interact sprite have to go from here.
    if (!RaycastObject) {
        gameManager->HideSprites(spriteType::Interact);
        useTexture = false;
        dynamic.Reset();
    }
}

void InteractManager::Prompt(int row, const std::string& name, const std::string& key) {
    gameManager->ShowInteractSprite(row, Inventory::Localized(name), key);
}

// The passes share row numbers and run from general to specific, so a later pass writes over row 1
// and their order matters. A usable examinable tagged "Paper" gets the use prompt in pass A, the
// examine prompt in pass B, and ends in pass C with use on row 1 and examine on row 2.
void InteractManager::ChoosePrompts(SceneObject& aimed) {
    const std::string& tag = aimed.tag;
    // Pass A: the use prompt.
    if (dynamic) {
        // A lock whose key is missing shows the ordinary use label.
        const bool unlockable = dynamic->useType == DynamicObject::type::Locked && dynamic->CheckHasKey();
        Prompt(1, unlockable ? "解锁" : "使用", "E");
    } else if (tag != "OnlyGrab") {
        Prompt(1, "Use", "E");
    }
    // Pass B: what the tag offers.
    if (tag == "OnlyGrab") {
        Prompt(1, "抓住", PickupKey);
    } else if (tag == "Grab") {
        Prompt(1, "拿起", "E");
        Prompt(2, "抓住", PickupKey);
    } else if (tag == "Paper") {
        Prompt(1, "检查", PickupKey);
    }
    // Pass C: an examinable says so, and whether the use key works on it too.
    if (auto* examinable = aimed.GetComponent<ExamineItem>()) {
        if (examinable->isUsable) {
            Prompt(1, "Use", "E");
            Prompt(2, "Examine", PickupKey);
        } else {
            Prompt(1, "Examine", PickupKey);
        }
    }
}

void InteractManager::Interact() {
    SceneObject* aimed = RaycastObject.get();
    if (!aimed) return;
    // Objects without an ItemID, such as plain doors, skip the inventory work and go straight to
    // the final Pickup call.
    if (auto* pickup = aimed->GetComponent<ItemID>(); pickup && inventory) {
        if (pickup->inert()) return;
        const std::shared_ptr<Item> item = inventory->GetItem(pickup->InventoryID);
        if (pickup->ItemType == ItemID::Type::BackpackExpand) {
            // The backpack is used at once; its message follows, and the use
            // message is not sent a second time.
            inventory->ExpandSlots(pickup->BackpackExpand);
            Pickup();
        } else {
            if (!inventory->CheckInventorySpace()) {
                gameManager->ShowHint(Inventory::Localized(kNoSpaceHint));
                return;
            }
            // A pickup for which the inventory returns no item ends here: nothing is added and no
            // "UseObject" is sent. The backpack branch does not use the item, so it is not tested
            // there.
            if (!item) return;
            // A MaxItemCount of 0 means no limit. With a limit of 3, two carried pass and three
            // are refused.
            if (item->MaxItemCount != 0 && inventory->GetItemAmount(item->ID) >= item->MaxItemCount) {
                gameManager->ShowHint(Inventory::Localized(kCarryLimitHint) + Inventory::Localized(item->Title));
                return;
            }
            switch (pickup->ItemType) {
                case ItemID::Type::NoInventoryItem:
                    if (itemSelector) itemSelector->selectItem(pickup->WeaponID);
                    break;
                case ItemID::Type::InventoryItem: inventory->AddItemToSlot(pickup->InventoryID, pickup->Amount); break;
                case ItemID::Type::WeaponItem:
                    inventory->AddItemToSlot(pickup->InventoryID, pickup->Amount);
                    if (pickup->weaponType == ItemID::WeaponType::Weapon) {
                        inventory->SetWeaponID(pickup->InventoryID, pickup->WeaponID);
                        if (itemSelector) itemSelector->selectItem(pickup->WeaponID);
                    }
                    break;
                case ItemID::Type::BackpackExpand: break;
            }
        }
        switch (pickup->messageType) {
            case ItemID::MessageType::Hint: gameManager->ShowHint(Inventory::Localized(pickup->message)); break;
            case ItemID::MessageType::Message: gameManager->AddMessage(Inventory::Localized(pickup->message)); break;
            case ItemID::MessageType::ItemName: gameManager->AddPickupMessage(Inventory::Localized(pickup->message)); break;
            case ItemID::MessageType::None: break;
        }
        if (pickup->ItemType == ItemID::Type::BackpackExpand) return;
    }
    Pickup();
}

void InteractManager::Pickup() {
    // The prompts go first; CastRay, later in the same Update, can bring them back if the object
    // is still there and aimed at.
    gameManager->HideSprites(spriteType::Interact);
    SceneObject* aimed = RaycastObject.get();
    if (!aimed) return;
    if (aimed->SendMessage("UseObject") > 0) return;
    // An interactable nothing answers: said once, and it stays as it is.
    const bool reported = std::any_of(reportedDeaf_.begin(), reportedDeaf_.end(),
                                      [aimed](const Ref<SceneObject>& r) { return r.get() == aimed; });
    if (!reported) {
        Log::Error("'" + aimed->Path() + "' is on the layer \"" + InteractLayer +
                   "\" but nothing on it answers \"UseObject\"");
        reportedDeaf_.emplace_back(aimed);
    }
}

void InteractManager::CrosshairUpdate() {
    if (!CrosshairUI) return;
    // One number serves as both width and height, so the crosshair is a square: 40 gives 40 by 40.
    const int edge = useTexture ? interactSize : crosshairSize;
    if (auto* rect = CrosshairUI->GetComponent<RectTransform>())
        rect->sizeDelta = Vec2(static_cast<float>(edge), static_cast<float>(edge));
    CrosshairUI->sprite = useTexture ? interactCrosshair : defaultCrosshair;
}

void InteractManager::CrosshairVisible(bool state) {
    if (CrosshairUI) CrosshairUI->object().SetActive(state);
}

void InteractManager::ResetCrosshair() {
    interactCrosshair = default_interactCrosshair;
    crosshairSize = default_crosshairSize;
    interactSize = default_interactSize;
}

REGISTER_COMPONENT(InteractManager, t) {
    t.Field("RayLength", &InteractManager::RayLength);
    t.Field("cullLayers", &InteractManager::cullLayers);
    t.Field("InteractLayer", &InteractManager::InteractLayer);
    t.Field("defaultCrosshair", &InteractManager::defaultCrosshair);
    t.Field("interactCrosshair", &InteractManager::interactCrosshair);
    t.Field("crosshairSize", &InteractManager::crosshairSize);
    t.Field("interactSize", &InteractManager::interactSize);
    // HandsSupport calls an operation by this exact text, so the string has to change in both
    // places or in neither.
    t.Operation("CrosshairVisible", &InteractManager::CrosshairVisible);
    t.Operation("ResetCrosshair", &InteractManager::ResetCrosshair);
}

}  // namespace game

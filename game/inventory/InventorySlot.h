#pragma once
// One slot of the inventory screen: shows whether it holds a stack and in
// which state (selected, combine mode), selects its stack on a tap, picks the
// combination partner in combine mode, and takes dropped icons.
#include <memory>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Sprite.h"

namespace game {

class Inventory;
class InventoryItemData;

class InventorySlot : public Component, public PointerClickHandler, public DropHandler {
public:
    int id = 0;                 // the slot's index in the inventory's slots
    Ref<Inventory> inventory;   // the inventory of the game manager at the root of the screen
    std::shared_ptr<Sprite> defaultSprite;  // the empty look, taken at start
    bool isCombining = false;   // combine mode is on
    bool isCombinable = false;  // in combine mode: this slot holds the partner

    void Awake() override;
    void Update() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDrop(PointerEventData& e) override;

    // The icon inside this slot, a removed one included until the end of the frame.
    InventoryItemData* Stack() const;
};

// The inventory that a screen element belongs to: the game manager's at the
// root of its hierarchy.
Inventory* InventoryOfScreen(const SceneObject& element);

}  // namespace game

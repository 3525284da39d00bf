#pragma once
// One stack of the inventory: the icon inside a slot, with its item record,
// its count (the icon's first child shows it) and its place. The player
// drags it to another slot to move or swap it.
#include <memory>
#include <optional>
#include <string>

#include "game/GameNamespace.h"
#include "game/inventory/Item.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace eng {
class Text;
}

namespace game {

class Inventory;

class InventoryItemData : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    std::shared_ptr<Item> item;
    std::string itemTitle;    // the item's localized name, refreshed every frame
    int amount = 0;
    int slotID = 0;
    bool selected = false;
    bool isDisabled = false;  // cannot be dragged (combine mode)
    Ref<Text> textAmount;     // the count: the icon's first child
    Ref<Inventory> inventory;
    Vec2 offset{0, 0};        // pointer minus icon position when a drag began

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // What the count text shows for a stack: the number for guns and
    // bullets or above one, "" for a single other item, and nothing new
    // (the text stays) for an ordinary stack below one.
    static std::optional<std::string> CountText(const Item& item, int amount);
    // Writes the count into the count text now.
    void ShowCount();

    // Taken out by a removal: it still fills its slot until the end of the
    // frame, but no later removal can take it again.
    bool removed = false;

    // Puts the icon into slot `slot`, at the slot's place.
    void MoveToSlot(int slot);
    bool dragging() const { return dragging_; }

private:
    void FindCountText();
    void SetBlocksPointer(bool blocks);
    bool dragging_ = false;
};

}  // namespace game

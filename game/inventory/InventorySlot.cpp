/*
 * Ties one slot of the inventory screen to the Inventory behind it. A slot keeps no pointer to its
 * stack: Stack() searches the slot's children each time, so moving an icon in the hierarchy is
 * what fills or empties a slot. Update repaints from the stack's flags every frame, a tap moves
 * the selection or names a combination partner, and a drop rewrites slotID. That number, the
 * icon's parent and the inventory's selectedID have to stay in step.
 */
#include "game/inventory/InventorySlot.h"

#include "game/config/MenuEvents.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryItemData.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PressEffect.h"
#include "platform/ui/Text.h"

namespace game {

// Climbs to the root and prefers the game manager's inventoryScript; without one it takes an
// Inventory on the root itself, which may be null, so callers must check.
Inventory* InventoryOfScreen(const SceneObject& element) {
    const SceneObject& root = const_cast<SceneObject&>(element).transform().root().object();
    if (auto* gm = root.GetComponent<Vesk_GameManager>(); gm && gm->inventoryScript) return gm->inventoryScript.get();
    return root.GetComponent<Inventory>();
}

void InventorySlot::Awake() {
    if (!inventory) inventory = InventoryOfScreen(object());
    // Taken before Update first swaps in the filled sprite, or the empty look would be lost.
    if (auto* image = GetComponent<Image>()) defaultSprite = image->sprite;
}

InventoryItemData* InventorySlot::Stack() const {
    for (Transform* child : transform().children())
        if (auto* data = child->object().GetComponent<InventoryItemData>()) return data;
    return nullptr;
}

void InventorySlot::Update() {
    Inventory* inv = inventory.get();
    if (!inv) return;
    if (auto* image = GetComponent<Image>()) {
        if (InventoryItemData* stack = Stack()) {
            if (inv->inventorySlotFilled) image->sprite = inv->inventorySlotFilled;
            // Selected is tested before combine mode, so the chosen stack keeps its highlight
            // while the others keep their tint.
            if (stack->selected) {
                image->color = inv->selectedColor;
                stack->isDisabled = isCombining;
            } else if (isCombining) {
                stack->isDisabled = true;  // combine mode has tinted the slot
            } else {
                image->color = inv->normalColor;
                stack->isDisabled = false;
            }
        } else {
            image->sprite = defaultSprite;
            image->color = inv->normalColor;
        }
    }
    // Each slot writes to the same button every frame, so isCombining has to agree across the
    // slots: the last one updated decides.
    if (SceneObject* combine = inv->CombineButton.get()) {
        if (auto* button = combine->GetComponent<Button>()) button->interactable = !isCombining;
        if (auto* press = combine->GetComponent<PressEffect>()) press->SetEnabled(!isCombining);
        if (!isCombining) {
            Transform* label = combine->transform().GetChild(0);
            if (auto* events = label ? label->object().GetComponent<MenuEvents>() : nullptr)
                events->ChangeTextColor("Black");
        }
    }
}

void InventorySlot::OnPointerClick(PointerEventData&) {
    Inventory* inv = inventory.get();
    InventoryItemData* stack = Stack();
    if (!inv || !stack || !stack->item) return;
    if (inv->CombineButton) inv->CombineButton->SetActive(false);
    if (inv->UseButton) inv->UseButton->SetActive(false);
    const Item& item = *stack->item;
    if (!isCombining) {
        // Clears every slot, this one included, so the new highlight and the selected flag must be
        // set after the loop.
        for (int i = 0; i < static_cast<int>(inv->slots.size()); ++i) {
            if (InventorySlot* slot = inv->SlotAt(i))
                if (auto* image = slot->GetComponent<Image>()) image->color = inv->normalColor;
            if (InventoryItemData* other = inv->StackIn(i)) other->selected = false;
        }
        if (auto* image = GetComponent<Image>()) image->color = inv->selectedColor;
        if (inv->ItemLabel) inv->ItemLabel->text = Inventory::Localized(item.Title);
        if (inv->ItemDescription) inv->ItemDescription->text = Inventory::LocalizedDescription(item);
        inv->selectedID = stack->slotID;
        stack->selected = true;
        if (inv->CheckItemIDInventory(item.CombineWithID) && inv->CombineButton)
            inv->CombineButton->SetActive(item.Combinable);
        // An item already in hand offers no Use button: with ItemSwitcherID 2 and
        // selectedSwitcherID 2 the button stays hidden.
        const bool inHand = item.UseItemSwitcher && inv->selectedSwitcherID == item.ItemSwitcherID;
        if (inv->UseButton) inv->UseButton->SetActive(item.IsUsable && !inHand);
    } else if (isCombinable) {
        inv->CombineWith(stack->item, id);
    }
}

void InventorySlot::OnDrop(PointerEventData& e) {
    Inventory* inv = inventory.get();
    if (isCombining || !inv) return;
    SceneObject* draggedObject = e.pointerDrag.get();
    auto* dragged = draggedObject ? draggedObject->GetComponent<InventoryItemData>() : nullptr;
    // The drag must still be running here, because OnEndDrag afterwards moves the icon into
    // whatever slotID this method leaves.
    if (!dragged || !dragged->dragging()) return;
    // The dragged icon has left its own slot, so dropping it back there finds it empty.
    InventoryItemData* other = Stack();
    if (!other) {
        dragged->slotID = id;
    } else if (dragged->slotID != id) {
        // The old number is handed over before it is overwritten: dragging from slot 2 onto a
        // stack in slot 5 sends that stack to 2, then the dragged one gets 5.
        other->slotID = dragged->slotID;
        other->MoveToSlot(other->slotID);
        dragged->slotID = id;
        dragged->MoveToSlot(id);
        // The selection follows its stack, whichever of the two it is.
        if (other->selected) inv->selectedID = other->slotID;
    }
    if (dragged->selected) inv->selectedID = dragged->slotID;
}

REGISTER_COMPONENT(InventorySlot, t) {
    t.Field("id", &InventorySlot::id);
    t.Field("isCombining", &InventorySlot::isCombining);
    t.Field("isCombinable", &InventorySlot::isCombinable);
}

}  // namespace game

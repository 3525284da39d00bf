#include "game/inventory/InventoryItemData.h"

#include "game/inventory/Inventory.h"
#include "game/inventory/InventorySlot.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

void InventoryItemData::Awake() { FindCountText(); }

void InventoryItemData::FindCountText() {
    if (!textAmount)
        if (Transform* first = transform().GetChild(0)) textAmount = first->object().GetComponent<Text>();
}

void InventoryItemData::Start() {
    if (!inventory) inventory = InventoryOfScreen(object());
    if (!dragging_) MoveToSlot(slotID);
}

std::optional<std::string> InventoryItemData::CountText(const Item& item, int amount) {
    const bool alwaysShown = item.ItemIdentifier == itemType::Weapon || item.ItemIdentifier == itemType::Bullets;
    if (alwaysShown || amount > 1) return std::to_string(amount);
    if (amount == 1) return std::string();
    return std::nullopt;  // an ordinary stack below one keeps what its text last said
}

void InventoryItemData::ShowCount() {
    FindCountText();  // an icon made under a hidden screen has not woken yet
    if (!textAmount || !item) return;
    if (auto text = CountText(*item, amount)) textAmount->text = *text;
}

void InventoryItemData::Update() {
    ShowCount();
    if (item) itemTitle = Inventory::Localized(item->Title);
}

void InventoryItemData::OnDisable() {
    if (selected && inventory) inventory->Deselect(slotID);
}

void InventoryItemData::MoveToSlot(int slot) {
    InventorySlot* target = inventory ? inventory->SlotAt(slot) : nullptr;
    if (!target) return;
    if (transform().parent() != &target->transform()) transform().SetParent(&target->transform(), false);
    if (auto* rect = GetComponent<RectTransform>()) rect->anchoredPosition = Vec2(0, 0);
}

void InventoryItemData::SetBlocksPointer(bool blocks) {
    if (auto* group = GetComponent<CanvasGroup>()) group->blocksRaycasts = blocks;
}

void InventoryItemData::OnBeginDrag(PointerEventData& e) {
    if (!item || isDisabled || !inventory) return;
    auto* rect = GetComponent<RectTransform>();
    Transform* slot = transform().parent();
    Transform* slots = slot ? slot->parent() : nullptr;
    if (!rect || !slots) return;
    offset = e.position - rect->ScreenPosition();
    // Out of its slot, up to the slots' common parent, so it draws above them all.
    transform().SetParent(slots, false);
    rect->SetScreenPosition(e.position - offset);
    SetBlocksPointer(false);
    dragging_ = true;
}

void InventoryItemData::OnDrag(PointerEventData& e) {
    if (!item || isDisabled || !dragging_) return;
    if (auto* rect = GetComponent<RectTransform>()) rect->SetScreenPosition(e.position - offset);
}

void InventoryItemData::OnEndDrag(PointerEventData&) {
    // A drag that began always ends back in a slot: an icon left outside
    // would leave its slot looking empty to every lookup.
    if (!dragging_) return;
    dragging_ = false;
    MoveToSlot(slotID);
    SetBlocksPointer(true);
}

REGISTER_COMPONENT(InventoryItemData, t) {
    t.Field("amount", &InventoryItemData::amount);
    t.Field("slotID", &InventoryItemData::slotID);
    t.Field("textAmount", &InventoryItemData::textAmount);
}

}  // namespace game

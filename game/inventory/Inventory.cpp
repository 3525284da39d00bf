/*
 * Keeps the carried stacks in a row of slots and carries out what is done with them: adding,
 * removing, using, combining and deselecting. A stack lives in two places, as an entry in `items`
 * and as an icon in its slot; PlaceStack creates both and RemoveStack ends both, the entry at once
 * and the icon later. Item records come from the InventoryDatabase fetched in Awake, and the slots
 * from Start, so adding works only after both have run. UseItem, CombineItem and CombineWith all
 * start from `selectedID`, the slot of the selected stack, and leave quietly when it points at
 * nothing.
 */
#include "game/inventory/Inventory.h"

#include <algorithm>

#include "game/config/MenuEvents.h"
#include "game/flow/LocalizationManager.h"
#include "game/inventory/FlashlightScript.h"
#include "game/inventory/InventoryDatabase.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/level/ScriptManager.h"
#include "game/inventory/InventoryItemData.h"
#include "game/inventory/InventorySlot.h"
#include "game/level/Vesk_GameManager.h"
#include "game/player/HealthManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// The label is optional: with none assigned the text is dropped, so callers need no check of their
// own.
void SetText(const Ref<Text>& label, const std::string& text) {
    if (label) label->text = text;
}

// Accepts a null slot, so callers can pass the result of SlotAt directly, even for index -1. A
// slot without an Image is left as it is.
void SetTint(InventorySlot* slot, const Color& color) {
    if (!slot) return;
    if (auto* image = slot->GetComponent<Image>()) image->color = color;
}
}  // namespace

// Falling back to the key lets a readable sentence serve as its own key: kMaxBackpacksWarning
// appears as written when no table translates it.
std::string Inventory::Localized(const std::string& key) {
    return LocalizationManager::GetInstance().GetValue(key).value_or(key);
}

// The key is built from the title, so a record titled "Key" is looked up as "Key_desc". Changing a
// title therefore also changes which translation is found.
std::string Inventory::LocalizedDescription(const Item& item) {
    return LocalizationManager::GetInstance().GetValue(item.Title + "_desc").value_or(item.Description);
}

void Inventory::Awake() {
    // Taken at creation rather than at start: a start list or a pickup in
    // the first frame may already ask for records.
    inventoryData = GetComponent<InventoryDatabase>();
    gameManager = GetComponent<Vesk_GameManager>();
}

// Before this has run there are no slots, so CheckInventorySpace returns false and AddItemToSlot
// adds nothing.
void Inventory::Start() {
    if (!inventoryData) Log::Error("Inventory on '" + object().name + "' needs an InventoryDatabase on the same object");
    for (int i = 0; i < slotAmout; ++i) CreateSlot(i);
    SetText(ItemLabel, "");
    SetText(ItemDescription, "");
    selectedID = -1;
}

// Appends one slot to the end of `slots`. The index passed in has to be the current size, because
// SlotAt looks slots up by position while the slot itself remembers `id`.
void Inventory::CreateSlot(int index) {
    if (!SlotsPanel || !inventorySlot) {
        // Start calls this once per slot, so the flag limits a bad setup to one console error
        // instead of one for each slot. Both failure paths share it.
        if (!slotTemplateReported_)
            Log::Error("Inventory on '" + object().name + "' needs its SlotsPanel and the inventorySlot template");
        slotTemplateReported_ = true;
        return;
    }
    SceneObject* made = inventorySlot.Instantiate(world(), &SlotsPanel->transform());
    InventorySlot* slot = made ? made->GetComponent<InventorySlot>() : nullptr;
    if (!slot) {
        // The copy is already parented to the panel at this point; without this an object that no
        // slot entry refers to would stay on the screen.
        if (made) world().Destroy(made);
        if (!slotTemplateReported_)
            Log::Error("Inventory on '" + object().name + "': the template '" + inventorySlot.name() +
                       "' has no InventorySlot");
        slotTemplateReported_ = true;
        return;
    }
    slot->id = index;
    slot->inventory = this;
    made->name = "Slot" + std::to_string(index);  // so that a script can tap a given slot
    slots.emplace_back(slot);
}

void Inventory::Update() {
    // The switcher is looked up each frame until the hub's registry has one. The copy of its
    // current item starts in the frame after it was found, so selectedSwitcherID stays at -1 until
    // then.
    if (!switcher) {
        if (ScriptManager* registry = gameManager ? gameManager->scriptManager.get() : nullptr) switcher = registry->itemSwitcher;
    } else {
        selectedSwitcherID = switcher->currentItem;
    }
    // Runs every frame while the panel is hidden, so closing the screen halfway through a
    // combination also ends the combining state and hides both buttons.
    if (!PanelShown()) {
        SetButtonShown(CombineButton, false);
        SetButtonShown(UseButton, false);
        for (auto& slot : slots)
            if (slot) slot->isCombining = slot->isCombinable = false;
    }
}

bool Inventory::PanelShown() const {
    return gameManager && gameManager->TabButtonPanel && gameManager->TabButtonPanel->activeInHierarchy();
}

// --- Slots and stacks ------------------------------------------------------------

InventorySlot* Inventory::SlotAt(int slot) const {
    // The range check is what lets the rest of the class pass -1, meaning "not found" or "nothing
    // selected", without testing it first.
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    return slots[slot].get();
}

InventoryItemData* Inventory::StackIn(int slot) const {
    InventorySlot* s = SlotAt(slot);
    return s ? s->Stack() : nullptr;
}

// Looks the record up by its place in the table, while adding and removing search by ID. Both
// reach the same record because a record's ID is its place.
std::shared_ptr<Item> Inventory::GetItem(int itemID) const {
    return inventoryData ? inventoryData->ItemAt(itemID) : nullptr;
}

// Looks at icons, not at `items`: a stack removed in this frame still fills its slot here,
// although its held entry is already gone.
bool Inventory::CheckInventorySpace() const {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (SlotAt(i) && !StackIn(i)) return true;
    return false;
}

bool Inventory::CheckItemInventory(const Item* item) const {
    return item && CheckItemIDInventory(item->ID);
}

bool Inventory::CheckItemIDInventory(int ItemID) const {
    return std::any_of(items.begin(), items.end(), [ItemID](const auto& i) { return i && i->ID == ItemID; });
}

// Compares record addresses, not IDs, and may return a stack already marked as removed. Removal
// uses LiveSlotOf instead, for that reason.
int Inventory::GetSlotByItem(const Item* item) const {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (InventoryItemData* s = StackIn(i); s && item && s->item.get() == item) return i;
    return -1;
}

// Skipping removed stacks lets two removals in one frame reach two different stacks: with copies
// in slots 2 and 5, the first call finds 2 and, once that is marked, the next finds 5.
int Inventory::LiveSlotOf(const Item* item) const {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (InventoryItemData* s = StackIn(i); s && !s->removed && item && s->item.get() == item) return i;
    return -1;
}

int Inventory::GetSlotId(int itemID) const {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (InventoryItemData* s = StackIn(i); s && s->item && s->item->ID == itemID) return i;
    return -1;
}

// Gives the count of the first matching stack in slot order, not a total over several stacks. -1
// means no stack was found, which keeps it apart from a stack whose count is 0.
int Inventory::GetItemAmount(int itemID) const {
    const int slot = GetSlotId(itemID);
    return slot < 0 ? -1 : StackIn(slot)->amount;
}

// Sets the count on every stack with this ID. It neither redraws the number on the icon nor
// removes a stack set to 0.
void Inventory::SetItemAmount(int itemID, int amount) {
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (InventoryItemData* s = StackIn(i); s && s->item && s->item->ID == itemID) s->amount = amount;
}

// --- Adding and removing ---------------------------------------------------------

InventoryItemData* Inventory::PlaceStack(int slotIndex, const std::shared_ptr<Item>& record, int amount) {
    // The caller has to pass a record that is not null and a slot that is empty; only the slot's
    // existence and the template are checked here. On any failure null is returned and `items`
    // stays unchanged.
    InventorySlot* slot = SlotAt(slotIndex);
    if (!slot || !inventoryItem) {
        Log::Error("Inventory on '" + object().name + "' needs the inventoryItem template to show a stack");
        return nullptr;
    }
    SceneObject* icon = inventoryItem.Instantiate(world(), &slot->transform());
    auto* data = icon ? icon->GetComponent<InventoryItemData>() : nullptr;
    if (!data) {
        if (icon) world().Destroy(icon);
        Log::Error("Inventory on '" + object().name + "': the template '" + inventoryItem.name() +
                   "' has no InventoryItemData");
        return nullptr;
    }
    // The stack's record, count, slot and owner are filled in before ShowCount and MoveToSlot are
    // called on it.
    icon->name = record->Title;
    data->item = record;
    data->amount = amount;
    data->slotID = slotIndex;
    data->inventory = this;
    if (auto* image = icon->GetComponent<Image>()) image->sprite = record->ItemSprite;
    data->ShowCount();
    data->MoveToSlot(slotIndex);
    // Added last, once the icon is complete, so the held list gains no entry for a stack that
    // could not be shown. Appending keeps the list oldest first.
    items.push_back(record);
    return data;
}

void Inventory::AddItemToSlot(int id, int amount) {
    std::shared_ptr<Item> record = inventoryData ? inventoryData->GetItemByID(id) : nullptr;
    if (!CheckInventorySpace()) return;
    if (!record) return;
    // A negative amount would lower an existing stack without the removal step that RemoveItem
    // performs at zero. An amount of 0 is accepted.
    if (amount < 0) {
        Log::Error("Inventory: a negative amount (" + std::to_string(amount) + ") of \"" + record->Title +
                   "\" is not added");
        return;
    }
    // A stackable item joins the stack already carried: 3 held and 2 added gives 5 in the same
    // slot. Anything else, and the first of its kind, goes on to the first empty slot below.
    if (record->Stackable && CheckItemInventory(record.get())) {
        if (const int slot = GetSlotByItem(record.get()); slot >= 0) {
            InventoryItemData* stack = StackIn(slot);
            stack->amount += amount;
            stack->ShowCount();
            return;
        }
    }
    for (int i = 0; i < static_cast<int>(slots.size()); ++i)
        if (SlotAt(i) && !StackIn(i)) {
            PlaceStack(i, record, amount);
            return;
        }
}

// Puts a new stack into one given slot and never joins an existing one, even for a stackable item.
// A bad slot or an unknown ID is ignored quietly; only an occupied slot is reported.
void Inventory::AddSlotItem(int slotID, int id, int amount) {
    if (!CheckInventorySpace() || !SlotAt(slotID)) return;
    std::shared_ptr<Item> record = inventoryData ? inventoryData->GetItemByID(id) : nullptr;
    if (!record) return;
    // Two stacks in one slot would break every lookup by slot.
    if (StackIn(slotID)) {
        Log::Error("AddSlotItem: slot " + std::to_string(slotID) + " already holds \"" + StackIn(slotID)->item->Title +
                   "\"; \"" + record->Title + "\" is not added");
        return;
    }
    PlaceStack(slotID, record, amount);
}

void Inventory::EraseHeldEntry(const Item* record) {
    // Copies of an item share one record, so several entries can hold the same pointer. Only the
    // first match is erased, since one stack has gone and `items` keeps one entry per stack.
    auto it = std::find_if(items.begin(), items.end(), [record](const auto& i) { return i.get() == record; });
    if (it != items.end()) items.erase(it);
}

void Inventory::RemoveStack(int slot, const Item* record) {
    InventoryItemData* stack = StackIn(slot);
    if (!stack) return;
    // The icon keeps its slot until the end of the frame, but a second
    // removal in the same frame must take the next stack, not this one again.
    stack->removed = true;
    world().Destroy(&stack->object());
    EraseHeldEntry(record);
}

// Takes one unit from a stackable item: 3 becomes 2 and the stack stays, 1 becomes 0 and the stack
// is removed. An item that does not stack loses its whole stack, whatever its count says.
void Inventory::RemoveItem(int id) {
    std::shared_ptr<Item> record = inventoryData ? inventoryData->GetItemByID(id) : nullptr;
    if (!record) return;
    if (record->Stackable && CheckItemInventory(record.get())) {
        const int slot = LiveSlotOf(record.get());
        if (slot < 0) return;
        InventoryItemData* stack = StackIn(slot);
        stack->amount -= 1;
        stack->ShowCount();
        if (stack->amount == 0) RemoveStack(slot, record.get());
        return;
    }
    if (const int slot = LiveSlotOf(record.get()); slot >= 0) RemoveStack(slot, record.get());
}

void Inventory::RemoveItemAmount(int id, int amount) {
    std::shared_ptr<Item> record = inventoryData ? inventoryData->GetItemByID(id) : nullptr;
    if (!record || !CheckItemInventory(record.get())) return;
    const int slot = LiveSlotOf(record.get());
    if (slot < 0) return;
    InventoryItemData* stack = StackIn(slot);
    stack->amount -= amount;
    if (stack->textAmount) stack->textAmount->text = std::to_string(stack->amount);
    // A weapon keeps its slot at zero, so a gun whose 6 rounds are all taken is still carried with
    // a count of 0. Any other item leaves the bag once its count is 0 or less.
    if (stack->amount <= 0 && record->ItemIdentifier != itemType::Weapon) RemoveStack(slot, record.get());
}

void Inventory::ExpandSlots(int slotsAmount) {
    if (slotsAmount < 0) {
        Log::Error("ExpandSlots: a backpack cannot take slots away (" + std::to_string(slotsAmount) + ")");
        return;
    }
    // All or nothing: with 12 slots and a maximum of 16, 4 more are added as slots 12 to 15, while
    // 5 more bring only the warning. slotAmout is raised after the loop because the loop counts
    // from its old value.
    if (slotAmout + slotsAmount > maxSlots) {
        if (gameManager) gameManager->WarningMessage(Localized(kMaxBackpacksWarning));
        return;
    }
    for (int i = slotAmout; i < slotAmout + slotsAmount; ++i) CreateSlot(i);
    slotAmout += slotsAmount;
}

// Writes into the shared record, so every stack of this item sees the new value at once. An
// unknown or refused ID changes nothing.
void Inventory::SetWeaponID(int id, int weaponID) {
    if (std::shared_ptr<Item> record = inventoryData ? inventoryData->GetItemByID(id) : nullptr)
        record->WeaponID = weaponID;
}

// --- Using and combining -----------------------------------------------------------

void Inventory::PlayAtCamera(const std::shared_ptr<AudioClip>& clip) {
    // With no object tagged MainCamera the sound plays at the inventory's own position, so it is
    // not lost.
    if (!clip) return;
    SceneObject* cam = world().FindWithTag("MainCamera");
    AudioSource::PlayClipAtPoint(clip, cam ? cam->transform().position() : transform().position(), 1.0f);
}

void Inventory::UseItem() {
    InventoryItemData* stack = selectedID >= 0 ? StackIn(selectedID) : nullptr;
    if (!stack || !stack->item) return;
    // The record is held by its own shared pointer, so it stays valid here even when RemoveItem
    // ends the stack it came from.
    const std::shared_ptr<Item> item = stack->item;
    switch (item->ItemIdentifier) {
        case itemType::Weapon:
        case itemType::Light:
            if (switcher) switcher->selectItem(item->ItemSwitcherID);
            break;
        case itemType::Heal:
            if (HealthManager* hm = gameManager ? gameManager->healthManager.get() : nullptr) {
                // Used up only when it healed: at full health the health
                // manager warns, and with no health left it heals nothing.
                const float before = hm->Health;
                hm->ApplyHeal(static_cast<float>(item->HealAmount));
                if (hm->Health > before) {
                    PlayAtCamera(item->ItemSound);
                    RemoveItem(item->ID);
                }
            }
            break;
        default: break;
    }
    // Reached for every kind of item, including those with no action and a heal that did nothing.
    // The selection itself is kept.
    SetButtonShown(CombineButton, false);
    SetButtonShown(UseButton, false);
    ResetButtonLabel(UseButton);
}

// `a` and `b` are the counts of the two stacks before anything is removed. With a full bag, a
// stackable first item with 3 left frees nothing, but a second item that does not stack and is not
// marked CombineNoRemove frees its slot, so the product fits.
bool Inventory::ProductFits(const Item& first, const Item& second, int a, int b) const {
    // The product goes into a free slot, or into the slot of a stack this
    // combination uses up (in the frame after, once that slot has emptied).
    const bool firstUsedUp = !first.CombineNoRemove && (!first.Stackable || a == 1);
    const bool secondUsedUp = !second.CombineNoRemove && (!second.Stackable || b == 1);
    return CheckInventorySpace() || firstUsedUp || secondUsedUp;
}

// Leaves `selectedID` alone, which lets CombineWith call it and carry on with the pair it has
// already read.
void Inventory::EndCombineMode() {
    for (auto& slot : slots) {
        if (!slot) continue;
        slot->isCombining = false;
        SetTint(slot.get(), normalColor);
    }
    SetButtonShown(CombineButton, false);
    ResetButtonLabel(CombineButton);
    SetButtonShown(UseButton, false);
}

// `id` is the slot of the second item; the first is the selected stack, and a stack is not
// combined with itself. Everything that can refuse the product is tested before the sound, the
// switcher and the removals, so a refusal costs the player nothing.
void Inventory::CombineWith(const std::shared_ptr<Item>& SecondItem, int id) {
    if (id == selectedID) return;
    InventoryItemData* selected = selectedID >= 0 ? StackIn(selectedID) : nullptr;
    if (!selected || !selected->item || !SecondItem) return;
    const std::shared_ptr<Item> first = selected->item;
    // The product is named by the second item's record, while the first item's GetItemCombine
    // decides whether there is a product at all.
    const int combinedID = SecondItem->CombinedID;
    EndCombineMode();

    const bool makesProduct = first->ItemIdentifier != itemType::Battery && first->GetItemCombine;
    const int a = GetItemAmount(first->ID), b = GetItemAmount(SecondItem->ID);
    bool productWaits = false;
    if (makesProduct) {
        if (!(inventoryData && inventoryData->GetItemByID(combinedID))) {
            Log::Error("Combining \"" + first->Title + "\" with \"" + SecondItem->Title + "\": the product " +
                       std::to_string(combinedID) + " is not in the item table; nothing is used");
            return;
        }
        // Checked before anything is used: with no free slot the product
        // needs the slot of a stack this combination uses up.
        if (!ProductFits(*first, *SecondItem, a, b)) {
            if (gameManager) gameManager->ShowHint(Localized(kNoSpaceHint));
            return;
        }
        // True when the product fits only because a stack is about to leave. Adding it at once
        // would then find no empty slot, and AddItemToSlot would drop it without a message.
        productWaits = !CheckInventorySpace();
    }

    PlayAtCamera(first->CombineSound ? first->CombineSound : SecondItem->CombineSound);

    switch (first->ItemIdentifier) {
        case itemType::Light:
            if (first->Combinable && switcher) switcher->selectItem(first->ItemSwitcherID);
            break;
        case itemType::WeaponAssembly:
            // An assembly selects by its WeaponID, unlike a light, which uses ItemSwitcherID. Both
            // then go on to the product step below, whereas a battery returns early.
            if (switcher) switcher->selectItem(first->WeaponID);
            break;
        case itemType::Battery: {
            // The battery goes only into a flashlight that took it: one put
            // away or already charged enough keeps the battery in the bag.
            SceneObject* held = switcher ? switcher->ItemAt(first->ItemSwitcherID) : nullptr;
            FlashlightScript* light = held ? held->GetComponentInChildren<FlashlightScript>(true) : nullptr;
            // The order of the tests matters: ReloadBattery is called only when canReload is set,
            // and the battery is taken only when that call reports success. The second item is
            // never used up here.
            if (light && light->canReload && light->ReloadBattery()) RemoveItem(first->ID);
            return;
        }
        default: break;
    }

    if (makesProduct) {
        // Waits when the stack that matters is on its last unit and will be used up: the first
        // stack if it holds one unit, otherwise the second. So a=1 with a first item that is
        // consumed waits, a=1 with one that is kept adds at once, a=3 and b=1 with a consumed
        // second waits, and a=3 and b=2 adds at once.
        const bool atOnce = (a <= 1 && first->CombineNoRemove) || (a >= 2 && b <= 1 && SecondItem->CombineNoRemove) ||
                            (a >= 2 && b >= 2);
        if (atOnce && !productWaits)
            AddItemToSlot(combinedID, 1);
        else
            StartRoutine(WaitForRemoveAddItem(a <= 1 ? first : SecondItem, combinedID));
    }
    // Removal comes last because the choice above relies on counts taken while both stacks were
    // still whole. An item marked CombineNoRemove, such as a reusable tool, stays.
    if (!first->CombineNoRemove) RemoveItem(first->ID);
    if (!SecondItem->CombineNoRemove) RemoveItem(SecondItem->ID);
}

// The record is passed by value because the routine goes on after CombineWith has returned; a
// reference to the caller's pointer could dangle by then.
Routine Inventory::WaitForRemoveAddItem(std::shared_ptr<Item> item, int combinedID) {
    // The used-up stack of `item` leaves its slot at the end of the frame;
    // the product takes a slot in the next one, whether or not another copy
    // of `item` is still carried.
    (void)item;
    co_await Wait::EndOfFrame();
    co_await Wait::NextFrame();
    AddItemToSlot(combinedID, 1);
}

// Clears `selectedID` whatever `id` is, so the caller should pass the selected slot. Unlike
// DeselectSelected it leaves the Use and Combine buttons as they are.
void Inventory::Deselect(int id) {
    SetTint(SlotAt(id), normalColor);
    if (InventoryItemData* stack = StackIn(id)) stack->selected = false;
    SetText(ItemLabel, "");
    SetText(ItemDescription, "");
    selectedID = -1;
}

// --- The screen ----------------------------------------------------------------------

void Inventory::CombineItem() {
    InventoryItemData* selected = selectedID >= 0 ? StackIn(selectedID) : nullptr;
    if (!selected || !selected->item) return;
    // Only the first matching stack in slot order becomes the partner. When none is carried this
    // is -1, which equals no index, so every slot is tinted and none can be combined.
    const int partner = GetSlotId(selected->item->CombineWithID);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        InventorySlot* slot = SlotAt(i);
        if (!slot) continue;
        slot->isCombining = true;
        slot->isCombinable = i == partner;
        // The partner keeps its colour and stands out from the rest: with the selection in slot 1
        // and the partner in slot 3 of five, slots 0, 1, 2 and 4 are tinted.
        if (i != partner) SetTint(slot, combineColor);
    }
}

void Inventory::DeselectSelected() {
    // With nothing selected this returns before touching the buttons or labels, so repeated calls
    // have no effect.
    if (selectedID == -1) return;
    SetTint(SlotAt(selectedID), normalColor);
    if (InventoryItemData* stack = StackIn(selectedID)) stack->selected = false;
    SetButtonShown(CombineButton, false);
    SetButtonShown(UseButton, false);
    SetText(ItemLabel, "");
    SetText(ItemDescription, "");
    selectedID = -1;
}

// The combining flags are cleared even when nothing is selected, because DeselectSelected returns
// early in that case.
void Inventory::OnPointerClick(PointerEventData&) {
    if (!PanelShown()) return;
    for (auto& slot : slots)
        if (slot) slot->isCombining = slot->isCombinable = false;
    DeselectSelected();
}

void Inventory::SetButtonShown(const Ref<SceneObject>& button, bool shown) {
    if (button) button->SetActive(shown);
}

// Expects the label to be the button's first child with a MenuEvents on it. If either is absent,
// the colour simply stays.
void Inventory::ResetButtonLabel(const Ref<SceneObject>& button) {
    if (!button) return;
    Transform* label = button->transform().GetChild(0);
    if (auto* events = label ? label->object().GetComponent<MenuEvents>() : nullptr) events->ChangeTextColor("Black");
}

// The strings are the names by which fields and operations are reached from outside the code, so
// they have to stay as spelled, slotAmout included. Running state such as `items`, `slots` and
// `selectedID` is not registered.
REGISTER_COMPONENT(Inventory, t) {
    t.Field("SlotsPanel", &Inventory::SlotsPanel);
    t.Field("UseButton", &Inventory::UseButton);
    t.Field("CombineButton", &Inventory::CombineButton);
    t.Field("ItemLabel", &Inventory::ItemLabel);
    t.Field("ItemDescription", &Inventory::ItemDescription);
    t.Field("inventorySlotFilled", &Inventory::inventorySlotFilled);
    t.Field("inventorySlot", &Inventory::inventorySlot);
    t.Field("inventoryItem", &Inventory::inventoryItem);
    t.Field("slotAmout", &Inventory::slotAmout);
    t.Field("maxSlots", &Inventory::maxSlots);
    t.Field("normalColor", &Inventory::normalColor);
    t.Field("selectedColor", &Inventory::selectedColor);
    t.Field("combineColor", &Inventory::combineColor);
    t.Operation("UseItem", &Inventory::UseItem);
    t.Operation("CombineItem", &Inventory::CombineItem);
    t.Operation("DeselectSelected", &Inventory::DeselectSelected);
    // The operation carries a single integer, the item ID, so the amount is fixed at 1 here.
    t.Operation("AddItemToSlot", ArgKind::Int, [](Inventory& inv, const Arg& a) { inv.AddItemToSlot(a.AsInt(), 1); });
    t.Operation("RemoveItem", &Inventory::RemoveItem);
    t.Operation("ExpandSlots", &Inventory::ExpandSlots);
    t.Operation("Deselect", &Inventory::Deselect);
}

}  // namespace game

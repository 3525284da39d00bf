/*
 * Decides which item of ItemList is in the player's hands and lowers it at walls and on ladders.
 * Items are driven by messages such as Select and Deselect, and their ActiveState tells whether
 * they are out. selectItem records the target in newItem and either raises it at once or starts
 * SwitchItem, which waits for the old item to go first. currentItem is the recorded item, -1 for
 * none, and FixedUpdate clears it once nothing is out.
 */
#include "game/inventory/ItemSwitcher.h"

#include "game/interaction/ActiveState.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace game {

// Null for -1, for an id past the end and for an empty entry, which lets the other methods pass
// any id without checking it first.
SceneObject* ItemSwitcher::ItemAt(int id) const {
    if (id < 0 || id >= static_cast<int>(ItemList.size())) return nullptr;
    return ItemList[static_cast<size_t>(id)].get();
}

// An item without an ActiveState counts as not out, so a switch would never wait for it.
bool ItemSwitcher::IsOut(int id) const {
    SceneObject* item = ItemAt(id);
    ActiveState* state = item ? item->GetComponent<ActiveState>() : nullptr;
    return state && state->activeState();
}

bool ItemSwitcher::CheckActiveItem() {
    for (int i = 0; i < static_cast<int>(ItemList.size()); ++i)
        if (IsOut(i)) return true;
    return false;
}

void ItemSwitcher::Send(int id, const char* message, const Arg& arg) {
    if (SceneObject* item = ItemAt(id)) item->SendMessage(message, arg);
}

void ItemSwitcher::Start() {
    if (selectCurrItem) selectItem(currentItem);
}

void ItemSwitcher::selectItem(int id) {
    if (!ItemAt(id)) return;
    // Stored before the check below, so a running switch sees it: with 0 going away, asking for 1
    // and then 2 raises only 2.
    newItem = id;
    // A switch under way only learns its new target: a second one would put
    // the arriving item away again or leave two out.
    if (switchItem) return;
    if (CheckActiveItem())
        StartRoutine(SwitchItem());
    else
        SelectItem();
}

void ItemSwitcher::SelectItem() {
    if (!ItemAt(newItem)) return;
    Send(newItem, "Select");
    currentItem = newItem;
}

Routine ItemSwitcher::SwitchItem() {
    switchItem = true;
    // With nothing recorded in hand (the lantern is drawn by its own key),
    // whichever item is out is the one put away.
    int away = currentItem;
    if (!IsOut(away)) {
        away = -1;
        for (int i = 0; i < static_cast<int>(ItemList.size()) && away < 0; ++i)
            if (IsOut(i)) away = i;
    }
    Send(away, "Deselect");
    // The item has to end its active state in answer to Deselect; until it does, switchItem stays
    // true and further calls only change the target. With away at -1 the condition already holds.
    co_await Wait::Until([this, away] { return !IsOut(away); });
    switchItem = false;
    SelectItem();
}

void ItemSwitcher::DeselectItems() {
    if (!ItemAt(currentItem)) return;
    Send(currentItem, "Deselect");
    currentItem = -1;
}

// Sends LoaderSetItemEnabled instead of Select and puts nothing else away, so it suits a moment
// when no other item is out.
void ItemSwitcher::SetItemSwitcher(int switchID) {
    if (!ItemAt(switchID)) return;
    Send(switchID, "LoaderSetItemEnabled");
    currentItem = switchID;
}

bool ItemSwitcher::WallHit() {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Transform& t = cam->transform();
    return Physics::Raycast(t.position(), t.forward(), wallHitRange, HitMask);
}

void ItemSwitcher::Lower(bool lowered) {
    if (WallDetectAnim) WallDetectAnim->Play(lowered ? HideAnim : ShowAnim);
    Send(currentItem, "WallHit", Arg(lowered));
}

void ItemSwitcher::Update() {
    // hit remembers the last result, so Lower runs once per change and not every frame. On a
    // ladder the check rests, as Ladder does the lowering.
    if (WallDetectAnim && detectWall && !ladder && currentItem != -1) {
        const bool wall = WallHit();
        if (wall && !hit) {
            Lower(true);
            hit = true;
        } else if (!wall && hit) {
            Lower(false);
            hit = false;
        }
    }
    if (Input::GetKeyDown(KeyCode::Alpha1)) DeselectItems();
}

void ItemSwitcher::FixedUpdate() {
    // During a switch there can be a moment with nothing out, which must not count as empty hands.
    if (!CheckActiveItem() && !switchItem) currentItem = -1;
}

void ItemSwitcher::Ladder(bool onLadder) {
    if (currentItem == -1) return;
    if (onLadder && !ladder) {
        Log::Info("On Ladder");
        Lower(true);
        ladder = true;
    } else if (!onLadder && ladder) {
        Log::Info("On Ladder False");
        Lower(false);
        ladder = false;
    }
}

REGISTER_COMPONENT(ItemSwitcher, t) {
    t.Field("ItemList", &ItemSwitcher::ItemList);
    t.Field("currentItem", &ItemSwitcher::currentItem);
    t.Field("selectCurrItem", &ItemSwitcher::selectCurrItem);
    t.Field("detectWall", &ItemSwitcher::detectWall);
    t.Field("HitMask", &ItemSwitcher::HitMask);
    t.Field("wallHitRange", &ItemSwitcher::wallHitRange);
    t.Field("WallDetectAnim", &ItemSwitcher::WallDetectAnim);
    t.Field("HideAnim", &ItemSwitcher::HideAnim);
    t.Field("ShowAnim", &ItemSwitcher::ShowAnim);
    // The two names differ only in case: selectItem takes an id and may start a switch, while
    // SelectItem raises newItem directly.
    t.Operation("selectItem", &ItemSwitcher::selectItem);
    t.Operation("SelectItem", &ItemSwitcher::SelectItem);
    t.Operation("DeselectItems", &ItemSwitcher::DeselectItems);
    t.Operation("CheckActiveItem", &ItemSwitcher::CheckActiveItem);
    t.Operation("GetItemsActive", &ItemSwitcher::GetItemsActive);
    t.Operation("SetItemSwitcher", &ItemSwitcher::SetItemSwitcher);
    t.Operation("Ladder", &ItemSwitcher::Ladder);
    t.Operation("WallHit", &ItemSwitcher::WallHit);
}

}  // namespace game

/*
 * Tracks objects and keeps HUD markers for those near the player. Start fills AllItemsList; each
 * Update sorts it by distance into ItemsInDistance, then makes, shows or hides a marker for each
 * object in range. A marker is tied to its object only by the ObjectToFollow of its
 * FloatingItemInfo, which GetFloatingIcon searches for through ItemsFloatingCache. Removing a
 * tracked object drops all markers and lets Update rebuild them. The tips panel methods are
 * separate and share none of these lists.
 */
#include "game/level/UIFloatingItem.h"

#include <algorithm>

#include "game/host/Constant.h"
#include "game/level/FloatingItemInfo.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace game {

namespace {

bool Gone(const Ref<SceneObject>& o) { return !o; }

bool Contains(const std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; });
}

void Remove(std::vector<Ref<SceneObject>>& list, const SceneObject* o) {
    list.erase(std::remove_if(list.begin(), list.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; }),
               list.end());
}

void DropGone(std::vector<Ref<SceneObject>>& list) { list.erase(std::remove_if(list.begin(), list.end(), Gone), list.end()); }

}  // namespace

void UIFloatingItem::Start() {
    if (!gameManager) gameManager = GetComponent<Vesk_GameManager>();
    // The tag search runs once, so objects tagged or created later are not found by it.
    if (addAllGrabItems)
        for (SceneObject* o : world().FindObjectsWithTag("Grab")) AllItemsList.emplace_back(o);
    if (!CustomItemsList.empty()) {
        if (!CustomItemsList.front()) {
            CustomItemsList.clear();
            Log::Error("UIFloatingItem script in " + object().name +
                       " have null elements in Custom Items List that need to be removed!");
        } else {
            // An object both tagged and listed is entered once.
            for (const Ref<SceneObject>& o : CustomItemsList)
                if (!Contains(AllItemsList, o.get())) AllItemsList.push_back(o);
        }
    }
    isCleared = true;
    isVisible = true;
}

void UIFloatingItem::Update() {
    // The loops below dereference every item, so a frame that finds a destroyed object only cleans
    // the lists and leaves the markers to the next one.
    if (std::any_of(AllItemsList.begin(), AllItemsList.end(), Gone)) {
        RemoveNullElements();
        return;
    }
    if (!isCleared) return;
    const SceneObject* player = gameManager ? gameManager->Player.get() : nullptr;
    if (!player) return;
    // Markers can also vanish from outside, for example with their parent element, and leave empty
    // references in the cache.
    DropGone(ItemsInDistance);
    DropGone(ItemsFloatingCache);
    const Vec3 from = player->transform().position();
    // Only ItemsInDistance and the marker cache change inside this loop; altering AllItemsList
    // here would invalidate the iteration.
    for (const Ref<SceneObject>& item : AllItemsList) {
        const float d = Vector3::Distance(from, item->transform().position());
        // At exactly the draw distance an object comes into range and leaves it again.
        if (d <= distanceDraw && !Contains(ItemsInDistance, item.get())) ItemsInDistance.push_back(item);
        if (d >= distanceDraw && Contains(ItemsInDistance, item.get())) {
            Remove(ItemsInDistance, item.get());
            GetAndDestroyFloatingIcon(item.get());
        }
    }
    // Losing sight of an object only hides its marker. It is destroyed when the object leaves the
    // range, so passing behind a pillar does not make a new one each time.
    for (const Ref<SceneObject>& item : ItemsInDistance) {
        FloatingItemInfo* marker = GetFloatingIcon(item.get());
        if (isVisible && GetItemVisible(item.get())) {
            if (!marker) {
                InstantiateFloatingIcon(item.get());
                // Looked up again because creation can fail, in which case there is still no
                // marker.
                marker = GetFloatingIcon(item.get());
            }
            if (marker) marker->SetVisible(true);
        } else if (marker) {
            marker->SetVisible(false);
        }
    }
}

// The line must hit something: an object without a collider in Layer counts as hidden. With a wall
// between, the hit is the wall and the result is false. The hit must also report this very object,
// not another one in its hierarchy.
bool UIFloatingItem::GetItemVisible(SceneObject* item) const {
    const Camera* cam = Camera::main();
    if (!item || !cam) return false;
    RaycastHit hit;
    return Physics::Linecast(cam->transform().position(), item->transform().position(), hit, Layer) &&
           hit.gameObject() == item;
}

// The flag covers all markers, and Update applies it to the others. A marker shown here is still
// subject to the sight test in the next Update.
void UIFloatingItem::SetItemVisible(SceneObject* item, bool visible) {
    isVisible = visible;
    if (FloatingItemInfo* marker = GetFloatingIcon(item)) marker->SetVisible(visible);
}

// Without the null test, a null item would match an empty reference in the list.
bool UIFloatingItem::IsTracked(const SceneObject* item) const { return item && Contains(AllItemsList, item); }

void UIFloatingItem::InstantiateFloatingIcon(SceneObject* item) {
    if (!FloatingIconUI) {
        Log::Error("UIFloatingItem on " + object().name + " has no FloatingIconUI to put markers under");
        return;
    }
    SceneObject* marker = FloatingIconPrefab.Instantiate(world(), &FloatingIconUI->transform());
    if (!marker) return;
    auto* info = marker->GetComponent<FloatingItemInfo>();
    if (!info) {
        Log::Error("the marker template " + FloatingIconPrefab.name() + " has no FloatingItemInfo");
        world().Destroy(marker);
        return;
    }
    // Both steps are needed for the marker to be found again: the link names its object, and the
    // cache is where the search looks. A template without the component never gets this far.
    info->ObjectToFollow = item;
    ItemsFloatingCache.emplace_back(marker);
}

FloatingItemInfo* UIFloatingItem::GetFloatingIcon(const SceneObject* item) const {
    if (!item) return nullptr;
    for (const Ref<SceneObject>& marker : ItemsFloatingCache) {
        // A destroyed marker exists until the end of the frame; skipping it keeps it from being
        // taken for the object's current one.
        if (!marker || marker->destroyPending()) continue;
        auto* info = marker->GetComponent<FloatingItemInfo>();
        if (info && info->ObjectToFollow.get() == item) return info;
    }
    return nullptr;
}

void UIFloatingItem::GetAndDestroyFloatingIcon(const SceneObject* item) {
    FloatingItemInfo* info = GetFloatingIcon(item);
    if (!info) return;
    SceneObject* marker = &info->object();
    Remove(ItemsFloatingCache, marker);
    world().Destroy(marker);
}

// Emptying ItemsInDistance too makes the next Update take every object in range as newly arrived
// and build its marker afresh.
void UIFloatingItem::DestroyAllMarkers() {
    for (const Ref<SceneObject>& marker : ItemsFloatingCache)
        if (marker && !marker->destroyPending()) world().Destroy(marker.get());
    ItemsFloatingCache.clear();
    ItemsInDistance.clear();
}

// Tests for destroyed objects itself, so calling it when there are none leaves the markers alone.
void UIFloatingItem::RemoveNullElements() {
    isCleared = false;
    if (std::any_of(AllItemsList.begin(), AllItemsList.end(), Gone)) {
        Log::Info("NULL");
        DropGone(CustomItemsList);
        DropGone(AllItemsList);
        // The markers of the others come back over the next frames.
        DestroyAllMarkers();
    }
    isCleared = true;
}

// The lists are purged before the object is destroyed, so Update finds no empty reference to clean
// up. An untracked object is still destroyed, but the markers then stay; null changes nothing.
void UIFloatingItem::RemoveFloatingObject(SceneObject* item) {
    isCleared = false;
    if (IsTracked(item)) {
        Remove(CustomItemsList, item);
        Remove(AllItemsList, item);
        DestroyAllMarkers();
    }
    if (item) world().Destroy(item);
    isCleared = true;
}

void UIFloatingItem::OnTipsBt() {
    if (!Constant::instance) {
        Log::Error("UIFloatingItem on " + object().name + ": no host bridge to play the tips video");
        return;
    }
    // The video may end after this level is gone: the panel is then not opened.
    Ref<UIFloatingItem> self(this);
    Constant::instance->openVideo([self] {
        if (!self) return;
        if (self->TipsPanel) self->TipsPanel->SetActive(true);
        // Tested again because this runs when the video ends, not when the button was pressed.
        if (Constant::instance) Constant::instance->changeState(7);
    });
}

// The state change is sent even when there is no panel to hide.
void UIFloatingItem::CloseTipsPanel() {
    if (TipsPanel) TipsPanel->SetActive(false);
    if (Constant::instance) Constant::instance->changeState(2);
}

// The run-time lists and the two state flags are not registered; Start sets them up.
REGISTER_COMPONENT(UIFloatingItem, t) {
    t.Field("gameManager", &UIFloatingItem::gameManager);
    t.Field("Layer", &UIFloatingItem::Layer);
    t.Field("addAllGrabItems", &UIFloatingItem::addAllGrabItems);
    t.Field("CustomItemsList", &UIFloatingItem::CustomItemsList);
    t.Field("FloatingIconPrefab", &UIFloatingItem::FloatingIconPrefab);
    t.Field("FloatingIconUI", &UIFloatingItem::FloatingIconUI);
    t.Field("TipsPanel", &UIFloatingItem::TipsPanel);
    t.Field("distanceDraw", &UIFloatingItem::distanceDraw);
    t.Operation("OnTipsBt", &UIFloatingItem::OnTipsBt);
    t.Operation("CloseTipsPanel", &UIFloatingItem::CloseTipsPanel);
}

}  // namespace game

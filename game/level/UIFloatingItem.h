#pragma once
// The floating item markers: every tracked object (by default every object
// tagged "Grab", plus a list of its own) that is within `distanceDraw` of the
// player and in plain sight of the camera gets a marker on the HUD. Markers
// are made on demand and destroyed when their object leaves the range; they
// all hide while the player holds a tracked object up to examine it. Also
// the item-tips button: a rewarded video, then the tips panel. Sits on
// "GAMEMANAGER".
#include <vector>

#include "game/GameNamespace.h"
#include "game/host/PanelTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace game {

class FloatingItemInfo;
class Vesk_GameManager;

class UIFloatingItem : public Component {
public:
    Ref<Vesk_GameManager> gameManager;  // the one on this object; its Player is where distances start
    LayerMask Layer = LayerMask::Everything();  // what can hide an object from the camera
    bool addAllGrabItems = true;
    std::vector<Ref<SceneObject>> CustomItemsList;
    // Run-time lists.
    std::vector<Ref<SceneObject>> AllItemsList;
    std::vector<Ref<SceneObject>> ItemsInDistance;
    std::vector<Ref<SceneObject>> ItemsFloatingCache;  // the markers that exist
    PanelTemplate FloatingIconPrefab;  // a marker element with a FloatingItemInfo
    Ref<SceneObject> FloatingIconUI;   // where markers are placed
    Ref<SceneObject> TipsPanel;
    float distanceDraw = 4.0f;
    bool isCleared = false;
    bool isVisible = false;

    void Start() override;
    void Update() override;

    // The examined object is taken up (false) or put back (true): every
    // marker may show or not, and that object's marker follows at once.
    void SetItemVisible(SceneObject* item, bool visible);
    // The first collider on the line from the camera to the object is the object's own.
    bool GetItemVisible(SceneObject* item) const;
    // Stops tracking the object and removes it from the scene.
    void RemoveFloatingObject(SceneObject* item);
    void RemoveNullElements();
    bool IsTracked(const SceneObject* item) const;

    void InstantiateFloatingIcon(SceneObject* item);
    FloatingItemInfo* GetFloatingIcon(const SceneObject* item) const;
    bool ContainsFloatingIcon(const SceneObject* item) const { return GetFloatingIcon(item) != nullptr; }
    // Destroys the object's marker (at the end of the frame) and drops it from the cache.
    void GetAndDestroyFloatingIcon(const SceneObject* item);

    void OnTipsBt();
    void CloseTipsPanel();

private:
    void DestroyAllMarkers();
};

}  // namespace game

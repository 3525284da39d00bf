#pragma once
// The held items under the player's weapon holder: which one is in hand,
// switching (the old one is put away before the next is drawn), lowering the
// item against walls and on ladders, and the digit-1 key that puts it away.
//
// An item is "out" while its model is active; each entry of ItemList carries
// an ActiveState naming that model. Ids outside the list are ignored, so a
// record without a held item (-1) or a stale id never reaches the list.
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"

namespace eng {
class ClipPlayer;
}

namespace game {

class ItemSwitcher : public Component {
public:
    std::vector<Ref<SceneObject>> ItemList;  // design-time; index 0 is the flashlight
    int currentItem = 0;                     // -1: nothing in hand
    bool selectCurrItem = false;
    bool detectWall = false;
    LayerMask HitMask = LayerMask::Everything();
    float wallHitRange = 0.5f;
    Ref<ClipPlayer> WallDetectAnim;
    std::string HideAnim;
    std::string ShowAnim;
    bool hit = false;
    bool ladder = false;
    bool itemsDisabled = false;  // not used
    bool switchItem = false;
    int newItem = 0;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void selectItem(int id);
    void SelectItem();
    Routine SwitchItem();
    void DeselectItems();
    bool CheckActiveItem();
    bool GetItemsActive() { return !CheckActiveItem(); }
    void SetItemSwitcher(int switchID);
    void Ladder(bool onLadder);
    bool WallHit();

    // The held item at `id`, or null for an id outside the list.
    SceneObject* ItemAt(int id) const;
    bool IsOut(int id) const;

private:
    void Send(int id, const char* message, const Arg& arg = {});
    void Lower(bool lowered);
};

}  // namespace game

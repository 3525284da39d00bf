#pragma once
// "Scene City" with the held items at hand: the switcher and each item's
// component, and short ways to give the player an item and press keys.
#include "game/inventory/CandleItem.h"
#include "game/inventory/FlashlightScript.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/inventory/LanternItem.h"
#include "game/inventory/WeaponController.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/SceneObject.h"
#include "tests/level/LevelFixture.h"

namespace held_test {

using namespace eng;

// The ids of Scene City's item table and of the switcher's list.
enum ItemIds { kFlashlight = 0, kBattery = 1, kCandle = 2, kLantern = 3, kPistol = 6, kBullets = 7 };
enum HeldIds { kHeldFlashlight = 0, kHeldCandle = 1, kHeldLantern = 2, kHeldPistol = 3 };

class HeldItemsTest : public level_test::LevelTest {
protected:
    void Start() {
        StartLevel();
        Frames(2);
        SceneObject* player = world().FindWithTag("Player");
        switcher = player->GetComponentInChildren<game::ItemSwitcher>(true);
        ASSERT_NE(switcher, nullptr);
        flashlight = player->GetComponentInChildren<game::FlashlightScript>(true);
        candle = player->GetComponentInChildren<game::CandleItem>(true);
        lantern = player->GetComponentInChildren<game::LanternItem>(true);
        gun = player->GetComponentInChildren<game::WeaponController>(true);
        inv = gm->inventoryScript.get();
        ASSERT_TRUE(flashlight && candle && lantern && gun && inv);
        AudioLog::Clear();
    }
    void Press(KeyCode key) {
        Input::PressKey(key);
        Frames(1);
        Input::ReleaseKey(key);
        Frames(1);
    }
    bool Out(int held) const { return switcher->IsOut(held); }
    // The flashlight's key is ignored while its model's clip plays.
    void UntilFlashlightClipEnds() {
        ClipPlayer* clips = flashlight->FlashlightGO->GetComponent<ClipPlayer>();
        ASSERT_TRUE(RunUntil([&] { return !clips->isPlaying(); }, 2.0f));
    }
    // The flashlight picked up and drawn, its light lit, its draw clip over.
    void FlashlightInHand() {
        inv->AddItemToSlot(kFlashlight, 1);
        Frames(1);
        Press(KeyCode::F);
        ASSERT_TRUE(RunUntil([&] { return flashlight->on; }, 2.0f));
        UntilFlashlightClipEnds();
    }
    void GunInHand(int magazine, int reserve) {
        inv->AddItemToSlot(kPistol, 1);
        inv->SetWeaponID(kPistol, kHeldPistol);
        if (reserve > 0) inv->AddItemToSlot(kBullets, reserve);
        gun->bulletsRemaining = magazine;
        switcher->selectItem(kHeldPistol);
        ASSERT_TRUE(RunUntil([&] { return gun->selected; }, 2.0f));
        AudioLog::Clear();
    }

    game::ItemSwitcher* switcher = nullptr;
    game::FlashlightScript* flashlight = nullptr;
    game::CandleItem* candle = nullptr;
    game::LanternItem* lantern = nullptr;
    game::WeaponController* gun = nullptr;
    game::Inventory* inv = nullptr;
};

}  // namespace held_test

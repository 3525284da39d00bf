#pragma once
// "Scene City" with the held items at hand: the switcher and each item's
// component, and short ways to give the player an item and press keys.
#include "game/enemies/NPCHealth.h"
#include "game/enemies/ZombieAI.h"
#include "game/inventory/CandleItem.h"
#include "game/inventory/FlashlightScript.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/ItemSwitcher.h"
#include "game/inventory/LanternItem.h"
#include "game/inventory/WeaponController.h"
#include "game/player/MouseLook.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Camera.h"
#include "tests/level/LevelFixture.h"

namespace held_test {

using namespace eng;

// The ids of Scene City's item table and of the switcher's list.
enum ItemIds { kFlashlight = 0, kBattery = 1, kCandle = 2, kLantern = 3, kPistol = 6, kBullets = 7, kRifle = 14 };
enum HeldIds { kHeldFlashlight = 0, kHeldCandle = 1, kHeldLantern = 2, kHeldPistol = 3, kHeldRifle = 4 };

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
    void Look(float yaw, float pitch) {
        auto* look = world().FindWithTag("Player")->GetComponentInChildren<game::MouseLook>();
        look->rotationX = yaw;
        look->rotationY = pitch;
        Frames(3);
    }
    // Turns the view onto the point.
    void LookAt(const Vec3& point) {
        const Vec3 d = point - Camera::main()->transform().position();
        Look(std::atan2(d.x, d.z) * Mathf::Rad2Deg, std::atan2(d.y, std::hypot(d.x, d.z)) * Mathf::Rad2Deg);
    }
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
    // The level's monster brought to stand `distance` ahead of the player,
    // facing him, held still (no AI, no agent), the view on its chest.
    game::NPCHealth* MonsterAhead(float distance) {
        game::NPCHealth* npc = nullptr;
        for (SceneObject* o : world().AllObjects())
            if (o->activeInHierarchy() && o->GetComponent<game::NPCHealth>()) npc = o->GetComponent<game::NPCHealth>();
        if (!npc) return nullptr;
        npc->GetComponent<game::ZombieAI>()->SetEnabled(false);
        npc->GetComponent<NavAgent>()->SetEnabled(false);
        Vec3 ahead = Camera::main()->transform().forward();
        ahead.y = 0;
        ahead = Vector3::Normalized(ahead);
        Vec3 feet = playerTransform().position() + ahead * distance;
        feet.y = 0;
        npc->transform().SetPosition(feet);
        npc->transform().SetRotation(Rotation::LookRotation(-ahead));
        Frames(2);
        LookAt(feet + Vec3(0, 1.0f, 0));
        return npc;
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

// The flashlight on Scene City: drawn with its key once picked up, lit at
// its draw clip's event, draining and dimming in bands, recharged by a
// battery only when it can take one, put away with the digit-1 key.
#include "game/interaction/InteractManager.h"
#include "game/inventory/BatterySpritesClass.h"
#include "game/inventory/BatteryUI.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Light.h"
#include "platform/ui/Image.h"
#include "tests/inventory/HeldItemsFixture.h"

namespace held_test {
namespace {

TEST(BatteryBandsTest, EachChargeShowsTheIconAndBrightnessOfItsBand) {
    struct Case {
        float charge;
        int band;
    };
    for (const Case& c : {Case{100, 100}, {96, 100}, {95.01f, 100}, {95, 95}, {94.9f, 95}, {90, 90}, {50.5f, 55},
                          {5, 5}, {1.01f, 5}, {1, 0}, {0, 0}}) {
        SCOPED_TRACE(c.charge);
        EXPECT_EQ(game::BatterySpritesClass::Band(c.charge), c.band);
    }
}

TEST_F(HeldItemsTest, TheFlashlightKeyDrawsItOnceItIsCarriedAndItLightsAtTheDrawEvent) {
    Start();
    SceneObject* icon = gm->BatterySprites.get();
    ASSERT_NE(icon, nullptr);
    Press(KeyCode::F);  // not carried yet: nothing
    EXPECT_FALSE(Out(kHeldFlashlight));
    EXPECT_FALSE(icon->activeSelf());

    inv->AddItemToSlot(kFlashlight, 1);
    Frames(1);
    EXPECT_TRUE(icon->activeSelf());
    Press(KeyCode::F);
    EXPECT_EQ(switcher->currentItem, kHeldFlashlight);
    EXPECT_TRUE(Out(kHeldFlashlight));
    EXPECT_FALSE(flashlight->on);  // the hand is still bringing it up
    ASSERT_TRUE(RunUntil([&] { return flashlight->on; }, 1.0f));
    Frames(1);
    EXPECT_TRUE(flashlight->Flashlight->enabled());
    EXPECT_EQ(AudioLog::Count("gen:flashlight_click"), 1);
    EXPECT_EQ(icon->GetComponent<Image>()->sprite->name, "battery:100");

    Press(KeyCode::F);  // still coming up: the key waits for the draw clip
    EXPECT_TRUE(flashlight->on);
    UntilFlashlightClipEnds();
    Press(KeyCode::F);  // off, and the model goes down
    EXPECT_FALSE(flashlight->on);
    ASSERT_TRUE(RunUntil([&] { return !Out(kHeldFlashlight); }, 1.0f));
    Frames(2);
    EXPECT_EQ(switcher->currentItem, -1);
}

TEST_F(HeldItemsTest, TheChargeDrainsWhileLitAndTheLightDimsTowardItsBand) {
    Start();
    flashlight->batteryLifeInSec = 30;  // 1 % every 0.3 s
    FlashlightInHand();
    flashlight->batteryPercentage = 97;
    Seconds(0.9f);  // about 94 %
    EXPECT_NEAR(flashlight->batteryPercentage, 94, 0.2f);
    EXPECT_EQ(gm->BatterySprites->GetComponent<Image>()->sprite->name, "battery:95");
    EXPECT_FLOAT_EQ(flashlight->TargetIntensity(), 0.95f);

    flashlight->batteryPercentage = 1.2f;
    Seconds(0.5f);  // empty: red icon, the light fades out
    EXPECT_FLOAT_EQ(flashlight->batteryPercentage, 0);
    Image* icon = gm->BatterySprites->GetComponent<Image>();
    EXPECT_EQ(icon->sprite->name, "battery:0_red");
    EXPECT_EQ(icon->color, Color(1, 0, 0, 1));
    Seconds(2.0f);
    EXPECT_LT(flashlight->Flashlight->intensity, 0.05f);
    Press(KeyCode::F);  // an empty flashlight's key does nothing
    EXPECT_TRUE(flashlight->on);
}

TEST_F(HeldItemsTest, ABatteryCombinedInRechargesOnlyWhenTheFlashlightCanTakeItAndOnlyThenIsUsedUp) {
    Start();
    struct Case {
        const char* name;
        bool drawn;
        float charge;
        bool takes;
    };
    FlashlightInHand();
    inv->AddItemToSlot(kBattery, 2);
    for (const Case& c : {Case{"at 90 %", true, 90, false}, {"put away", false, 50, false}, {"at 89 %", true, 89, true}}) {
        SCOPED_TRACE(c.name);
        if (c.drawn != Out(kHeldFlashlight)) {
            Press(KeyCode::F);
            ASSERT_TRUE(RunUntil([&] { return Out(kHeldFlashlight) == c.drawn && !flashlight->hide; }, 2.0f));
            Frames(2);
        }
        flashlight->batteryPercentage = c.charge;
        Frames(1);
        const int before = inv->GetItemAmount(kBattery);
        inv->selectedID = inv->GetSlotId(kBattery);
        inv->CombineWith(inv->GetItem(kFlashlight), inv->GetSlotId(kFlashlight));
        Frames(1);
        EXPECT_EQ(inv->GetItemAmount(kBattery), c.takes ? before - 1 : before);
        EXPECT_NEAR(flashlight->batteryPercentage, c.takes ? 100.0f : c.charge, 0.1f);  // lit, it drains a little
    }
}

TEST_F(HeldItemsTest, AtTheCarryLimitNoBatteryPickupHidesAndOnTheWayDownATakenOneStillLeaves) {
    Start();
    SceneObject* battery = world().Find("Hall Battery");
    ASSERT_NE(battery, nullptr);
    game::InteractManager* ray = world().FindWithTag("Player")->GetComponentInChildren<game::InteractManager>();
    auto take = [&] {
        ray->RaycastObject = battery;
        ray->Interact();
        Frames(1);
    };
    inv->AddItemToSlot(kBattery, 3);  // the table's limit
    Frames(2);
    EXPECT_FALSE(flashlight->canPickup);
    take();  // refused with the carry limit's hint
    EXPECT_EQ(inv->GetItemAmount(kBattery), 3);
    EXPECT_TRUE(battery->GetComponent<MeshRenderer>()->enabled());

    inv->RemoveItemAmount(kBattery, 1);
    Frames(2);
    EXPECT_FALSE(flashlight->canPickup);  // it stays so until the last one goes
    take();
    EXPECT_EQ(inv->GetItemAmount(kBattery), 3);
    EXPECT_FALSE(battery->GetComponent<MeshRenderer>()->enabled());
    EXPECT_FALSE(battery->GetComponent<Collider>()->enabled());
}

// The stand-alone battery counter: held within 0 to its most, taking
// batteries only below five, and its own key recharging a drawn flashlight.
TEST_F(HeldItemsTest, TheBatteryCounterKeepsItsBoundsAndItsKeyRecharges) {
    Start();
    auto* counter = flashlight->object().AddComponent<game::BatteryUI>();
    counter->Flashlight = flashlight;
    struct Case {
        int count, kept;
        bool takes;
    };
    for (const Case& c : {Case{-2, 0, true}, {0, 0, true}, {4, 4, true}, {5, 5, false}, {9, 5, false}}) {
        SCOPED_TRACE(c.count);
        counter->Batteries = c.count;
        Frames(1);
        EXPECT_EQ(counter->Batteries, c.kept);
        EXPECT_EQ(counter->canPickup, c.takes);
    }
    counter->AddBattery(1);  // full: refused
    Frames(1);
    EXPECT_EQ(counter->Batteries, 5);

    FlashlightInHand();
    flashlight->batteryPercentage = 89;
    Press(KeyCode::B);
    EXPECT_GT(flashlight->batteryPercentage, 99.9f);  // full, less a frame of light
    EXPECT_EQ(counter->Batteries, 4);
}

TEST_F(HeldItemsTest, TheDigitOneKeyPutsAwayWhateverIsInHand) {
    Start();
    FlashlightInHand();
    Press(KeyCode::Alpha1);
    EXPECT_EQ(switcher->currentItem, -1);
    EXPECT_FALSE(flashlight->on);
    ASSERT_TRUE(RunUntil([&] { return !Out(kHeldFlashlight); }, 1.0f));
}

}  // namespace
}  // namespace held_test

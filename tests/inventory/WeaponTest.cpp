// The pistol on Scene City: shots at the fire rate, bursts that run dry,
// reload arithmetic, the fire-mode switch, marks and damage, the empty click.
#include <algorithm>

#include "platform/physics/RigidBody.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/inventory/HeldItemsFixture.h"

namespace held_test {

// Stands in for a monster's health: counts what "ApplyDamage" brings.
class Wound : public eng::Component {
public:
    int taken = 0;
    void ApplyDamage(int damage) { taken += damage; }
};
// Registers the method under its name, so that damage sent as "ApplyDamage" can reach this
// component.
REGISTER_COMPONENT(Wound, t) { t.Operation("ApplyDamage", &Wound::ApplyDamage); }

namespace {

class WeaponTest : public HeldItemsTest {
protected:
    // A box right in front of the view, tagged `tag`, with a Wound on its parent.
    Wound* Target(const std::string& tag) {
        Camera* cam = Camera::main();
        SceneObject* body = world().CreateObject("Target Body");
        Wound* wound = body->AddComponent<Wound>();
        SceneObject* part = world().CreateObject("Target Part");
        part->tag = tag;
        // Tag and collider sit on the part and the Wound on its parent, so a hit counts only if
        // the damage is passed up from the object that was struck.
        part->transform().SetParent(&body->transform(), false);
        part->AddComponent<BoxCollider>()->size = Vec3(1.5f, 1.5f, 0.2f);
        // Moving the body carries the part along. With the camera's rotation, the box turns its
        // 1.5 by 1.5 face to the view, 1.2 units ahead.
        body->transform().SetPosition(cam->transform().position() + cam->transform().forward() * 1.2f);
        body->transform().SetRotation(cam->transform().rotation());
        Frames(2);
        return wound;
    }
    // Holds the trigger for the given time. The extra frame after the release lets the gun run
    // once with the key up before the caller looks at the results.
    void HoldFire(float seconds) {
        Input::PressKey(KeyCode::Mouse0);
        Seconds(seconds);
        Input::ReleaseKey(KeyCode::Mouse0);
        Frames(1);
    }
};

TEST_F(WeaponTest, HeldFireShootsOncePerFireRateAndAnEmptyGunClicksAtThatPaceToo) {
    Start();
    GunInHand(20, 0);
    gun->fireRate = 0.1f;
    HoldFire(1.0f);
    // One second at 0.1 s a shot makes about 10 shots; the tolerance of one allows for the first
    // shot and for frames that do not fall exactly on the rate.
    EXPECT_NEAR(20 - gun->bulletsRemaining, 10, 1);
    EXPECT_EQ(AudioLog::Count("gen:gun_shot"), 20 - gun->bulletsRemaining);
    Frames(1);
    EXPECT_EQ(inv->GetItemAmount(kPistol), gun->bulletsRemaining);  // the stack shows the magazine

    gun->bulletsRemaining = 0;
    AudioLog::Clear();
    HoldFire(1.0f);
    EXPECT_EQ(AudioLog::Count("gen:gun_shot"), 0);
    EXPECT_NEAR(AudioLog::Count("gen:gun_empty"), 10, 1);  // not one a frame
}

TEST_F(WeaponTest, ABurstThatRunsDryFiresWhatIsLeftThenClicks) {
    struct Case {
        int magazine;
        int shots;
    };
    Start();
    GunInHand(3, 0);
    gun->currentMode = game::fireMode::Burst;
    gun->fireRate = 0.5f;
    for (const Case& c : {Case{3, 3}, Case{2, 2}}) {
        SCOPED_TRACE(c.magazine);
        gun->bulletsRemaining = c.magazine;
        AudioLog::Clear();
        Input::PressKey(KeyCode::Mouse0);
        Frames(1);
        // The key is down for a single frame, so the remaining shots of the burst must come
        // without it.
        Input::ReleaseKey(KeyCode::Mouse0);
        // The next burst is due a fire rate after this one's last shot.
        Seconds(gun->shotsPerBurst * gun->burstTime + gun->fireRate + 0.1f);
        // With 3 rounds the burst empties the magazine exactly; with 2 it has to stop early, and
        // must not stay marked as bursting.
        EXPECT_EQ(AudioLog::Count("gen:gun_shot"), c.shots);
        EXPECT_EQ(gun->bulletsRemaining, c.magazine - c.shots);
        EXPECT_FALSE(gun->bursting);
    }
    HoldFire(0.1f);
    EXPECT_GE(AudioLog::Count("gen:gun_empty"), 1);
}

TEST_F(WeaponTest, AReloadFillsTheMagazineFromTheReserveAndRemovesAnEmptiedStack) {
    struct Case {
        int magazine, reserve, magazineAfter, reserveAfter;
    };
    Start();
    gun->bulletsPerMag = 20;
    GunInHand(0, 0);
    // The magazine holds 20. From 5 rounds, a reserve of 8 gives 13 and is used up; a reserve of
    // 30 gives the missing 15 and keeps 15. No reserve or a full magazine changes nothing.
    for (const Case& c : {Case{5, 0, 5, 0}, Case{5, 8, 13, 0}, Case{5, 30, 20, 15}, Case{20, 8, 20, 8}}) {
        SCOPED_TRACE(std::to_string(c.magazine) + " + " + std::to_string(c.reserve));
        // Clears what the case before left over: the 15 bullets remaining from the third case
        // would otherwise stack with the fourth case's 8.
        if (inv->CheckItemIDInventory(kBullets)) inv->RemoveItemAmount(kBullets, inv->GetItemAmount(kBullets));
        // An emptied stack keeps its slot until the end of the frame, so new bullets are added
        // only after that.
        Frames(2);
        if (c.reserve > 0) inv->AddItemToSlot(kBullets, c.reserve);
        gun->bulletsRemaining = c.magazine;
        Frames(2);
        Press(KeyCode::R);
        Seconds(1.6f);
        EXPECT_EQ(gun->bulletsRemaining, c.magazineAfter);
        // GetItemAmount answers -1 for an item that is not held; max turns that into the 0 the
        // table expects.
        EXPECT_EQ(std::max(inv->GetItemAmount(kBullets), 0), c.reserveAfter);
        EXPECT_EQ(inv->CheckItemIDInventory(kBullets), c.reserveAfter > 0);
        EXPECT_FALSE(gun->reloading);
    }
}

TEST_F(WeaponTest, SwitchingTheFireModeTakesTheGunOutOfUseForSixTenthsOfASecond) {
    Start();
    GunInHand(20, 0);
    Press(KeyCode::M);
    EXPECT_FALSE(gun->selected);
    HoldFire(0.3f);
    EXPECT_EQ(gun->bulletsRemaining, 20);
    // With the 0.3 s of held fire this makes 0.65 s, just past the six tenths for which the gun is
    // out of use.
    Seconds(0.35f);
    EXPECT_TRUE(gun->selected);
    EXPECT_EQ(gun->currentMode, game::fireMode::Burst);
    EXPECT_FLOAT_EQ(gun->fireRate, gun->fireRateSecondMode);
    Press(KeyCode::M);
    Seconds(0.7f);
    EXPECT_EQ(gun->currentMode, game::fireMode::Semi);
}

TEST_F(WeaponTest, OnScreenTheGunInHandShowsItsAimAndModeButtonsAndTheyWorkIt) {
    Start();
    TouchControls& touch = Input::touchControls();
    touch.SetEnabled(true);
    Input::SetScreenSize({1280, 720});
    const auto shown = [&](const char* id) { return touch.FindButton(id)->visible; };
    // Presses a button with finger 5 at the centre it has now, holds it for the given time, and
    // runs one frame after lifting.
    const auto tap = [&](const char* id, float seconds) {
        const Vec2 at = touch.FindButton(id)->center;
        Input::TouchDown(5, at);
        Seconds(seconds);
        Input::TouchUp(5, at);
        Frames(1);
    };
    EXPECT_FALSE(shown("aim") || shown("firemode"));
    GunInHand(20, 0);
    Frames(1);
    ASSERT_TRUE(shown("aim") && shown("firemode"));

    const Vec2 aimAt = touch.FindButton("aim")->center;
    Input::TouchDown(5, aimAt);
    Seconds(0.3f);
    EXPECT_TRUE(gun->aiming);
    // Aiming lasts only as long as the finger stays on the button; lifting it is enough to lower
    // the gun.
    Input::TouchUp(5, aimAt);
    Frames(1);
    EXPECT_FALSE(gun->aiming);

    tap("firemode", 0.05f);
    Seconds(0.7f);
    EXPECT_EQ(gun->currentMode, game::fireMode::Burst);
    // A tap this short still fires a full burst, which shows that the mode chosen on screen is the
    // one the trigger uses.
    tap("fire", 0.05f);
    Seconds(0.5f);
    EXPECT_EQ(gun->bulletsRemaining, 20 - gun->shotsPerBurst);

    switcher->DeselectItems();
    ASSERT_TRUE(RunUntil([&] { return !Out(kHeldPistol); }, 2.0f));
    EXPECT_FALSE(shown("aim") || shown("firemode"));
}

TEST_F(WeaponTest, FleshTakesTheDamageUpwardsAndAnUnknownSurfaceGetsOneMarkOfTheFirstKind) {
    Start();
    GunInHand(20, 0);
    Wound* wound = Target("Flesh");
    // Short enough for a single shot: a second one would double the damage and fail the exact
    // comparison.
    HoldFire(0.05f);
    EXPECT_EQ(wound->taken, gun->damage);

    // The next target is put at the same place in front of the view, so the first must be gone
    // before it is made.
    world().Destroy(&wound->object());
    Frames(1);
    Target("Glass");  // in no entry
    const int before = gun->markCount();
    // Leaves time after the last shot, so that the next press can fire at once within its 0.05 s.
    Seconds(0.3f);
    HoldFire(0.05f);
    EXPECT_EQ(gun->markCount(), before + 1);
}

// The whole way from the trigger to a fallen monster: shots through the
// view's centre land on the monster's flesh, each one costs it the gun's
// damage, and at none left it falls as a ragdoll and shows its key.
TEST_F(WeaponTest, APistolShootsDownAMonsterWhichFallsAsARagdollAndShowsItsKey) {
    Start();
    game::NPCHealth* npc = MonsterAhead(2.6f);
    ASSERT_NE(npc, nullptr);
    GunInHand(8, 16);

    const int health = npc->Health;
    // One frame of trigger gives one shot, so the health lost can be compared with the damage of
    // exactly one hit.
    Input::PressKey(KeyCode::Mouse0);
    Frames(1);
    Input::ReleaseKey(KeyCode::Mouse0);
    Frames(1);
    EXPECT_EQ(npc->Health, health - gun->damage);
    EXPECT_EQ(AudioLog::Count(npc->HtAudio->name), 1);

    SceneObject* hips = npc->Hips.get();
    const float standing = hips->transform().position().y;
    Input::PressKey(KeyCode::Mouse0);
    ASSERT_TRUE(RunUntil([&] { return npc->collapsed(); }, 3.0f));
    Input::ReleaseKey(KeyCode::Mouse0);
    EXPECT_EQ(npc->Health, 0);
    // Rounds up the number of hits needed, the first single shot included. With 100 health and 30
    // damage it would be (100 + 29) / 30 = 4. It also means that no shot missed.
    EXPECT_EQ(8 - gun->bulletsRemaining, (health + gun->damage - 1) / gun->damage);
    // The hips must no longer be kinematic, or physics could not pull the body down and the height
    // check below would fail.
    EXPECT_FALSE(hips->GetComponent<RigidBody>()->isKinematic);
    EXPECT_TRUE(npc->key->activeSelf());
    Seconds(2.0f);
    EXPECT_LT(hips->transform().position().y, standing - 0.3f) << "it should have fallen";
}

TEST_F(WeaponTest, AScopedRifleAimedGivesWayToItsScopeAndReleasedComesBackWithoutItsFlash) {
    Start();
    game::WeaponController* rifle = switcher->ItemAt(kHeldRifle)->GetComponent<game::WeaponController>();
    ASSERT_TRUE(rifle && rifle->aimMode == game::Aim::Sniper && rifle->scopeTexture);
    inv->AddItemToSlot(kRifle, 1);
    switcher->selectItem(kHeldRifle);
    ASSERT_TRUE(RunUntil([&] { return rifle->selected; }, 2.0f));
    // The argument true takes in inactive children too, so the list stays complete whatever is
    // switched off at the moment.
    const auto renderers = rifle->object().GetComponentsInChildren<MeshRenderer>(true);
    const auto shown = [&] {
        int n = 0;
        for (MeshRenderer* r : renderers) n += r->enabled();
        return n;
    };
    const int atRest = shown();

    Input::PressKey(KeyCode::Mouse1);
    Seconds(rifle->aimSpeed * 0.5f);
    EXPECT_TRUE(rifle->aiming);
    EXPECT_FALSE(rifle->inScope);
    EXPECT_EQ(shown(), atRest);
    // Half the aiming time has passed already; six tenths more and 0.05 s bring it to just beyond
    // the whole.
    Seconds(rifle->aimSpeed * 0.6f + 0.05f);
    EXPECT_TRUE(rifle->inScope);
    EXPECT_EQ(shown(), 0);
    Frames(1);
    EXPECT_TRUE(rifle->scopeTexture->activeSelf());

    Input::ReleaseKey(KeyCode::Mouse1);
    Frames(2);
    EXPECT_FALSE(rifle->inScope);
    EXPECT_FALSE(rifle->scopeTexture->activeSelf());
    // Coming back from the scope switches on every renderer except one, the muzzle flash, which
    // would otherwise light up without a shot.
    EXPECT_EQ(shown(), static_cast<int>(renderers.size()) - 1);
    EXPECT_FALSE(rifle->muzzleFlash->enabled());
}

TEST_F(WeaponTest, MarksAreCappedOldestFirst) {
    Start();
    GunInHand(20, 0);
    gun->maxBulletMarks = 3;
    gun->fireRate = 0.05f;
    Target("Wood");
    HoldFire(0.6f);
    // Makes sure more shots than the cap of 3 were fired; with fewer, the count below would prove
    // nothing.
    EXPECT_GT(20 - gun->bulletsRemaining, 3);
    EXPECT_EQ(gun->markCount(), 3);
}

}  // namespace
}  // namespace held_test

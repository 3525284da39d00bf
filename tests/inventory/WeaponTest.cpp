// The pistol on Scene City: shots at the fire rate, bursts that run dry,
// reload arithmetic, the fire-mode switch, marks and damage, the empty click.
#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "tests/inventory/HeldItemsFixture.h"

namespace held_test {

// Stands in for a monster's health: counts what "ApplyDamage" brings.
class Wound : public eng::Component {
public:
    int taken = 0;
    void ApplyDamage(int damage) { taken += damage; }
};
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
        part->transform().SetParent(&body->transform(), false);
        part->AddComponent<BoxCollider>()->size = Vec3(1.5f, 1.5f, 0.2f);
        body->transform().SetPosition(cam->transform().position() + cam->transform().forward() * 1.2f);
        body->transform().SetRotation(cam->transform().rotation());
        Frames(2);
        return wound;
    }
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
        Input::ReleaseKey(KeyCode::Mouse0);
        // The next burst is due a fire rate after this one's last shot.
        Seconds(gun->shotsPerBurst * gun->burstTime + gun->fireRate + 0.1f);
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
    for (const Case& c : {Case{5, 0, 5, 0}, Case{5, 8, 13, 0}, Case{5, 30, 20, 15}, Case{20, 8, 20, 8}}) {
        SCOPED_TRACE(std::to_string(c.magazine) + " + " + std::to_string(c.reserve));
        if (inv->CheckItemIDInventory(kBullets)) inv->RemoveItemAmount(kBullets, inv->GetItemAmount(kBullets));
        Frames(2);
        if (c.reserve > 0) inv->AddItemToSlot(kBullets, c.reserve);
        gun->bulletsRemaining = c.magazine;
        Frames(2);
        Press(KeyCode::R);
        Seconds(1.6f);
        EXPECT_EQ(gun->bulletsRemaining, c.magazineAfter);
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
    Seconds(0.35f);
    EXPECT_TRUE(gun->selected);
    EXPECT_EQ(gun->currentMode, game::fireMode::Burst);
    EXPECT_FLOAT_EQ(gun->fireRate, gun->fireRateSecondMode);
    Press(KeyCode::M);
    Seconds(0.7f);
    EXPECT_EQ(gun->currentMode, game::fireMode::Semi);
}

TEST_F(WeaponTest, FleshTakesTheDamageUpwardsAndAnUnknownSurfaceGetsOneMarkOfTheFirstKind) {
    Start();
    GunInHand(20, 0);
    Wound* wound = Target("Flesh");
    HoldFire(0.05f);
    EXPECT_EQ(wound->taken, gun->damage);

    world().Destroy(&wound->object());
    Frames(1);
    Target("Glass");  // in no entry
    const int before = gun->markCount();
    Seconds(0.3f);
    HoldFire(0.05f);
    EXPECT_EQ(gun->markCount(), before + 1);
}

TEST_F(WeaponTest, MarksAreCappedOldestFirst) {
    Start();
    GunInHand(20, 0);
    gun->maxBulletMarks = 3;
    gun->fireRate = 0.05f;
    Target("Wood");
    HoldFire(0.6f);
    EXPECT_GT(20 - gun->bulletsRemaining, 3);
    EXPECT_EQ(gun->markCount(), 3);
}

}  // namespace
}  // namespace held_test

#include <cmath>
#include <limits>

#include "game/player/Heal.h"
#include "game/player/HealthManager.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

TEST(HealthReadoutTest, RoundsToTheNearestWholeNumberWithHalvesToTheEvenNeighbour) {
    struct Case {
        float health;
        const char* shown;
    } cases[] = {
        {42.5f, "42"}, {43.5f, "44"}, {42.4f, "42"}, {42.6f, "43"}, {0.5f, "0"},  {1.5f, "2"},
        {100.0f, "100"}, {199.5f, "200"}, {-0.5f, "0"}, {-1.5f, "-2"}, {-15.0f, "-15"},
        {std::numeric_limits<float>::quiet_NaN(), "0"}, {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::HealthReadout(c.health), c.shown) << c.health;
}

// Drops the player from `height` above the yard and waits for the landing.
class FallTest : public LevelTest {
protected:
    void DropFrom(float height) {
        StartLevel();
        Frames(5);
        // Out in the yard, clear of the house; the capsule's centre is 1 above its feet.
        Teleport({0, 1.0f + height, -10.0f});
        Frames(2);
        ASSERT_TRUE(RunUntil([&] { return pc->grounded && !pc->falling; }, 5.0f));
        Frames(2);
    }
};

TEST_F(FallTest, AFallOfTenUnitsHurtsFiveHealthPerUnitFallen) {
    DropFrom(10.0f);
    // The fall is measured from the highest point to the last airborne frame,
    // so a ten-unit drop measures a little under ten.
    EXPECT_GT(pc->fallDistance, 9.4f);
    EXPECT_LE(pc->fallDistance, 10.0f);
    EXPECT_NEAR(hm->Health, 100.0f - 5.0f * pc->fallDistance, 1e-3f);
    EXPECT_GT(hm->FadeDamage, 0.0f);
    EXPECT_EQ(gm->HealthText->text, game::HealthReadout(hm->Health));
}

TEST_F(FallTest, AFallOfEightUnitsOrLessDoesNoHarm) {
    DropFrom(8.0f);
    EXPECT_GT(pc->fallDistance, 7.0f);
    EXPECT_FLOAT_EQ(hm->Health, 100.0f);
}

TEST_F(LevelTest, HealthRunsOutThenTheNextDamageRequestsTheGameOverPanelExactlyOnce) {
    StartLevel();
    Frames(2);
    eng::LogCapture log;
    eng::SceneObject& player = hm->object();
    player.SendMessage("ApplyDamage", eng::Arg(150.0f));
    EXPECT_FLOAT_EQ(hm->Health, -50.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(hm->Health, 0.0f);
    EXPECT_EQ(gm->HealthText->text, "-50");  // the read-out catches up on the next frame
    Frames(1);
    EXPECT_EQ(gm->HealthText->text, "0");
    EXPECT_FALSE(world().Find("GAMEMANAGER/Canvas/mygameover"));
    EXPECT_EQ(log.CountContaining("死亡"), 0);

    for (int i = 0; i < 3; ++i) {
        player.SendMessage("ApplyDamage", eng::Arg(10.0f));
        Frames(1);
    }
    EXPECT_EQ(log.CountContaining("死亡"), 1);
    int panels = 0;
    for (eng::Transform* child : world().Find("GAMEMANAGER/Canvas")->transform().children())
        if (child->object().name == "mygameover") ++panels;
    EXPECT_EQ(panels, 1);
    EXPECT_FALSE(hm->isfirst);
}

TEST_F(LevelTest, InvincibilityHoldsOffTheGameOverPanelForThirtySecondsOfGameTime) {
    StartLevel();
    Frames(2);
    game::Constant::instance->isTest = true;  // the video pays at once
    // The HUD's button asks for the video.
    world().Find("GAMEMANAGER/Canvas/HUD/InvincibleButton")->SendMessage("Press");
    EXPECT_FALSE(hm->isfirst);
    EXPECT_FALSE(hm->InvincibleBt->activeSelf());
    hm->ApplyDamage(200);
    Frames(1);
    hm->ApplyDamage(10);
    EXPECT_FALSE(world().Find("GAMEMANAGER/Canvas/mygameover"));
    Seconds(29.5f);
    EXPECT_FALSE(hm->isfirst);
    Seconds(1.0f);
    EXPECT_TRUE(hm->isfirst);
    EXPECT_TRUE(hm->InvincibleBt->activeSelf());
    hm->ApplyDamage(10);
    EXPECT_TRUE(world().Find("GAMEMANAGER/Canvas/mygameover"));
}

TEST_F(LevelTest, TheMedkitHealsAndGoesButStaysAtFullHealthWithAWarning) {
    StartLevel();
    game::LocalizationManager::GetInstance().setLang(game::LocalizationManager::english);
    Frames(2);
    eng::SceneObject* medkit = world().Find("Store Room/Medkit");
    ASSERT_TRUE(medkit);
    eng::Ref<eng::SceneObject> kit(medkit);

    hm->Health = hm->maximumHealth;
    Frames(1);
    ASSERT_TRUE(hm->isMaximum);
    kit->SendMessage("UseObject");
    Frames(1);
    EXPECT_TRUE(kit);
    ASSERT_EQ(gm->Notifications.size(), 1u);
    auto* notice = gm->Notifications[0]->GetComponent<game::ItemPickupNotification>();
    EXPECT_EQ(notice->ItemText->text, "YOU HAVE MAXIMUM HEALTH");

    hm->Health = 50;
    Frames(1);
    kit->SendMessage("UseObject");
    EXPECT_FLOAT_EQ(hm->Health, 90.0f);
    Frames(1);
    EXPECT_FALSE(kit);
}

// With no health left nothing heals, so the medkit is not used up either.
TEST_F(LevelTest, AMedkitUsedWithNoHealthLeftHealsNothingAndStays) {
    StartLevel();
    Frames(2);
    eng::Ref<eng::SceneObject> kit(world().Find("Store Room/Medkit"));
    hm->Health = 0;
    Frames(1);
    kit->SendMessage("UseObject");
    Frames(1);
    EXPECT_FLOAT_EQ(hm->Health, 0.0f);
    EXPECT_TRUE(kit);
}

}  // namespace
}  // namespace level_test

#include <fstream>
#include <sstream>

#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

TEST_F(LevelTest, TheWalkthroughCrawlsClimbsFallsHealsAndPauses) {
    std::ifstream file("tests/level/walkthrough.txt");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    eng::LogCapture log;
    StartLevel(text.str());

    bool crouched = false, ran = false, climbed = false, paused = false, jumped = false;
    float lowestHealth = hm->Health;
    float groundY = 0;
    eng::Ref<eng::SceneObject> kit(world().Find("Store Room/Medkit"));
    ASSERT_TRUE(kit);
    for (int i = 0; i < 25 * 60; ++i) {
        runtime->Step(kFrame);
        const eng::Vec3 p = playerTransform().position();
        crouched = crouched || (pc->state == 1 && p.z > 10.2f && p.z < 11.8f);
        ran = ran || pc->run;
        climbed = climbed || pc->onLadder;
        paused = paused || gm->isPaused;
        if (pc->grounded && !pc->onLadder) groundY = p.y;
        jumped = jumped || (!climbed && p.z > 16 && p.y > groundY + 0.5f);
        lowestHealth = std::min(lowestHealth, hm->Health);
        if (std::getenv("WALKTHROUGH_TRACE") && i % 30 == 0)
            std::printf("%5.2f s  pos %6.2f %6.2f %6.2f  state %d ladder %d ground %d hp %.1f paused %d\n", i * kFrame, p.x,
                        p.y, p.z, pc->state, pc->onLadder, pc->grounded, hm->Health, gm->isPaused);
    }
    EXPECT_TRUE(runtime->world().System<eng::InputSystem>().scriptFinished());
    EXPECT_EQ(log.Count(eng::LogLevel::Error) + log.Count(eng::LogLevel::Warning), 0) << log.Text();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(crouched);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(climbed);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(gm->isPaused);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    // The drop off the tower hurt, and the player ended up on the floor by
    // the medkit, where the use key healed him with it.
    EXPECT_LT(lowestHealth, 55.0f);
    EXPECT_GT(lowestHealth, 45.0f);
    EXPECT_FLOAT_EQ(hm->Health, lowestHealth + 40.0f);
    EXPECT_FALSE(kit);
    EXPECT_LT(playerTransform().position().y, 1.5f);
}

}  // namespace
}  // namespace level_test

// The scripted triggers of "Scene City": the figure in the corridor and the
// store room's own ambience.
#include "game/interaction/AudioZoneTrigger.h"
#include "game/interaction/Jumpscare.h"
#include "game/interaction/JumpscareEffects.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "game/player/VignetteEffect.h"
#include "tests/interaction/GrabFixture.h"

namespace grab_test {
namespace {

using eng::AudioLog;

constexpr Vec3 kBeforeScare{0.0f, 1.1f, 12.6f};
constexpr Vec3 kInScare{0.0f, 1.1f, 14.0f};

TEST_F(GrabTest, TheCorridorScarePlaysOnceThenThePlayerCalmsDown) {
    StartCity();
    eng::Transform* bodyNode = Object("Scares/Corridor Scare/Figure")->transform().Find("Body");
    ASSERT_NE(bodyNode, nullptr);
    eng::SceneObject* body = &bodyNode->object();
    auto* effects = world().FindObjectOfType<game::JumpscareEffects>();
    ASSERT_TRUE(body && effects && effects->vignette && effects->PlayerBreath);
    EXPECT_FALSE(body->activeSelf());

    Teleport(kBeforeScare);
    Frames(5);
    EXPECT_EQ(AudioLog::Count("jumpscare"), 0);
    Teleport(kInScare);
    ASSERT_TRUE(RunUntil([&] { return effects->Effects; }, 0.2f));
    const float scareAt = eng::Time::time();
    Frames(1);
    EXPECT_TRUE(body->activeSelf()) << "the figure shows";
    EXPECT_EQ(AudioLog::Count("jumpscare"), 1);
    EXPECT_TRUE(effects->Effects);
    EXPECT_TRUE(Object("Player/CameraRoot")->GetComponent<eng::ClipPlayer>()->IsPlaying("CameraShake"));
    EXPECT_TRUE(effects->PlayerBreath->isPlaying());
    Seconds(0.5f);
    EXPECT_GT(effects->vignette->intensity, 0.5f * effects->scareVignette);
    EXPECT_GT(effects->vignette->chromaticAberration, 0.5f * effects->scareChromaticAberration);
    Seconds(1.5f);
    EXPECT_FALSE(body->activeSelf()) << "and is gone again";

    // Walking through again does nothing.
    Teleport(kBeforeScare);
    Frames(5);
    Teleport(kInScare);
    Frames(5);
    EXPECT_EQ(AudioLog::Count("jumpscare"), 1);
    EXPECT_FALSE(body->activeSelf());

    // After five seconds the effects fade and end at nothing.
    Seconds(5.0f - (eng::Time::time() - scareAt) - 0.1f);
    EXPECT_TRUE(effects->Effects);
    Seconds(0.2f);
    EXPECT_FALSE(effects->Effects);
    EXPECT_TRUE(RunUntil([&] {
        return effects->vignette->intensity == 0.0f && effects->vignette->chromaticAberration == 0.0f;
    }, 15.0f));

    // The breathing lasts the scare's 33 seconds, then fades out.
    EXPECT_TRUE(effects->PlayerBreath->isPlaying());
    EXPECT_FLOAT_EQ(effects->PlayerBreath->volume, effects->defaultVolume);
    Seconds(33.0f - (eng::Time::time() - scareAt) - 0.1f);
    EXPECT_FALSE(effects->isFeelingBetter);
    Seconds(0.2f);
    EXPECT_TRUE(effects->isFeelingBetter);
    EXPECT_TRUE(RunUntil([&] { return !effects->PlayerBreath->isPlaying(); }, 20.0f));
    EXPECT_FALSE(effects->isFeelingBetter);
}

TEST_F(GrabTest, LeavingTheStoreRoomWhileItsAmbienceFadesInCrossFadesBackAfterwards) {
    StartCity();
    auto* source = Object("Scares/Ambience")->GetComponent<eng::AudioSource>();
    auto* zone = Object("Scares/Store Room Ambience")->GetComponent<game::AudioZoneTrigger>();
    ASSERT_TRUE(source && zone);
    const std::string wind = source->clip->name;
    const float windVolume = source->volume;
    ASSERT_GT(windVolume, 0.0f);

    // In: the wind fades out at TransitionSpeed, the drone comes in.
    Teleport({0.0f, 1.1f, 19.0f});
    Frames(3);
    EXPECT_TRUE(zone->EnteredTrigger);
    EXPECT_LT(source->volume, windVolume);
    EXPECT_EQ(source->clip->name, wind);
    ASSERT_TRUE(RunUntil([&] { return source->clip->name != wind; }, windVolume / zone->TransitionSpeed + 0.2f));
    EXPECT_EQ(source->clip.get(), zone->TriggerAmbience.get());
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.3f);
    const float halfway = source->volume;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, zone->TriggerAmbienceVolume);

    // Out while it is still fading in: remembered, the fade-in goes on to the zone's volume.
    Teleport({0.0f, 1.1f, 8.0f});
    Frames(3);
    EXPECT_FALSE(zone->completed) << "the way back waits";
    EXPECT_GT(source->volume, halfway);
    ASSERT_TRUE(RunUntil([&] { return zone->FadedIn; }, 2.0f));
    EXPECT_FLOAT_EQ(source->volume, zone->TriggerAmbienceVolume);
    // ...and right after it, the way back starts: down, then the wind up to where it was.
    Frames(3);
    EXPECT_TRUE(zone->completed);
    EXPECT_LT(source->volume, zone->TriggerAmbienceVolume);
    ASSERT_TRUE(RunUntil([&] { return source->clip->name == wind; }, 2.0f));
    ASSERT_TRUE(RunUntil([&] { return zone->FadedIn; }, 2.0f));
    EXPECT_FLOAT_EQ(source->volume, windVolume);
    EXPECT_GE(source->volume, 0.0f);
}

}  // namespace
}  // namespace grab_test

/*
 * Plays sounds through sources in a stepped World and checks what reaches the play log, the mixer
 * and the rendered output. The device, mixer, play log and resource cache are shared by the whole
 * process, so the fixture sets them up afresh for each test. A play adds a log entry with its
 * clip, volume and position, and stepping the world retires voices that have ended. Direction and
 * fading are measured on sound rendered by a loopback device. A derived fixture adds a temporary
 * assets folder for finding clips by name.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "tests/audio/AudioTestSupport.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

class AudioComponents : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        AudioDevice::Instance().OpenSilent();
        AudioMixer::Instance().Reset();
        AudioLog::Clear();
        Resources::ClearCache();
    }
    void TearDown() override {
        // The reverse of SetUp: the mixer is reset while the device is still open.
        AudioMixer::Instance().Reset();
        AudioDevice::Instance().Close();
        Resources::ClearCache();
        Log::SetEcho(true);
    }
    // Steps of a fixed 0.02 s, so 50 frames are one second of game time.
    void Frames(World& w, int n) {
        for (int i = 0; i < n; ++i) w.Step(0.02f);
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name) { return Resources::Load<AudioClip>(name); }
};

TEST_F(AudioComponents, FootstepsFollowTheFloorAndThePlayer) {
    World world;
    auto* player = world.CreateObject("Player");
    auto* steps = player->AddComponent<AudioSource>();
    steps->spatialBlend = 1.0f;
    steps->volume = 0.4f;
    Frames(world, 1);

    player->transform().SetPosition({2, 0, 5});
    steps->PlayOneShot(Clip("gen:test_step"), 0.5f);
    // 0.2 s between the two steps, which is why the second entry must have the later time.
    Frames(world, 10);
    player->transform().SetPosition({2, 0, 7});
    steps->PlayOneShot(Clip("gen:test_step:2"), 0.5f);

    auto log = AudioLog::Matching("gen:test_step");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].clip, "gen:test_step");
    EXPECT_EQ(log[1].clip, "gen:test_step:2");
    // Each entry keeps the position at the moment of its play; the first still says z = 5 after
    // the player has moved on to 7.
    EXPECT_EQ(log[0].position, Vec3(2, 0, 5));
    EXPECT_EQ(log[1].position, Vec3(2, 0, 7));
    // The source's volume times the shot's own: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(log[0].volume, 0.2f);
    EXPECT_EQ(log[0].source, "Player");
    EXPECT_GT(log[1].time, log[0].time);
    EXPECT_TRUE(steps->isPlaying());

    // The frame loop retires them once they have run their length.
    Frames(world, 100);
    EXPECT_FALSE(steps->isPlaying());
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 0u);
}

TEST_F(AudioComponents, LevelDataPlaysOnAwakeAndActivationStartsAndStopsIt) {
    World world;
    auto* ambience = SceneLoader::InstantiateJson(world, R"({"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": "gen:test_bed", "loop": true, "playOnAwake": true, "volume": 0.3,
         "pitch": 0.9, "spatialBlend": 0, "minDistance": 2, "maxDistance": 40, "mute": false}]})",
                                                 nullptr);
    ASSERT_TRUE(ambience);
    auto* source = ambience->GetComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip);
    EXPECT_EQ(source->clip->name, "gen:test_bed");
    EXPECT_FLOAT_EQ(source->pitch, 0.9f);
    EXPECT_FLOAT_EQ(source->maxDistance, 40.0f);
    // No frame has been stepped yet, so playOnAwake has to take effect while the object is being
    // created.
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(AudioLog::Count("gen:test_bed"), 1);
    EXPECT_FLOAT_EQ(AudioLog::Last()->volume, 0.3f);

    // A looping bed keeps going far past its length.
    Frames(world, 800);
    EXPECT_TRUE(source->isPlaying());
    // 800 frames are 16 s of game time, yet the play position stays within the clip because it
    // wraps at each loop.
    EXPECT_LT(source->time(), source->clip->length());

    ambience->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    ambience->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Coming back counts as a new play, so the log gains a second entry.
    EXPECT_EQ(AudioLog::Count("gen:test_bed"), 2);

    // Stopped by name, as an event hook would.
    EXPECT_TRUE(source->CallOperation("Stop"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioComponents, SoundsAtAPointEndOnTheirOwnAndWithTheirObject) {
    World world;
    // PlayClipAtPoint takes no world, so this one is made current before the call.
    world.MakeCurrent();
    auto door = Clip("gen:test_tone");
    ASSERT_TRUE(door);
    AudioSource::PlayClipAtPoint(door, {1, 1, 1}, 0.75f);
    EXPECT_EQ(AudioLog::Last()->kind, AudioPlayKind::AtPoint);
    // The test adds no AudioSystem itself, yet one must be in the world by now.
    EXPECT_TRUE(world.FindSystem<AudioSystem>());
    // The division is cut to a whole number, so two frames are added to get past the end: a clip
    // of 0.5 s would get 25 + 2 frames, or 0.54 s.
    Frames(world, int(door->length() / 0.02f) + 2);
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 0u);

    auto* monster = world.CreateObject("Monster");
    auto* voice = monster->AddComponent<AudioSource>();
    voice->PlayOneShot(Clip("gen:test_tone:2"));
    EXPECT_TRUE(voice->isPlaying());
    world.Destroy(monster);
    // One frame is all the voice is given to go after its object is destroyed.
    Frames(world, 1);
    EXPECT_EQ(AudioMixer::Instance().VoiceCount(), 0u);
}

TEST_F(AudioComponents, ADisabledSourceStaysQuietWithAWarning) {
    World world;
    auto* o = world.CreateObject("Radio");
    auto* source = o->AddComponent<AudioSource>();
    source->clip = Clip("gen:test_tone:3");
    source->SetEnabled(false);
    // Opened after the clip is loaded and the source disabled, so it holds just what the two plays
    // write.
    LogCapture log;
    source->Play();
    source->PlayOneShot(source->clip);
    EXPECT_FALSE(source->isPlaying());
    // One warning for Play and one for PlayOneShot; neither call reaches the play log.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(AudioLog::Entries().empty());
}

TEST_F(AudioComponents, MasterVolumeGoesThroughTheListener) {
    // Called without a world or a listener object: the master volume is global, and the mixer must
    // report the same value.
    AudioListener::SetMasterVolume(0.35f);
    EXPECT_FLOAT_EQ(AudioListener::GetMasterVolume(), 0.35f);
    EXPECT_FLOAT_EQ(AudioMixer::Instance().MasterVolume(), 0.35f);
}

// The ears sit on the camera: turning it turns where a sound comes from.
TEST_F(AudioComponents, TheListenerFollowsTheCamera) {
    // Replaces the fixture's silent device with one whose output can be read back; the test is
    // skipped where that cannot be opened.
    if (!AudioDevice::Instance().OpenLoopback(48000)) GTEST_SKIP() << "no loopback device";
    World world;
    auto* camera = world.CreateObject("Main Camera");
    camera->AddComponent<AudioListener>();
    auto* radio = world.CreateObject("Radio");
    radio->transform().SetPosition({3, 0, 0});
    auto* source = radio->AddComponent<AudioSource>();
    source->clip = test::Sine("tone", 5.0f);
    source->loop = true;
    source->spatialBlend = 1;
    // The radio starts 3 units away, inside this distance; the last step of the test takes the
    // camera 40 units away, far outside it.
    source->minDistance = 5;
    source->Play();
    // Returns the left and right levels heard now. Two frames pass the new positions on, the first
    // 1024 rendered frames are thrown away so the change itself is not measured, and the next 4800
    // give 0.1 s at 48000 Hz.
    auto sides = [&] {
        Frames(world, 2);
        AudioDevice::Instance().Render(1024);
        auto out = AudioDevice::Instance().Render(4800);
        return std::make_pair(test::Rms(out, 0, 2), test::Rms(out, 1, 2));
    };
    auto [l1, r1] = sides();
    // The camera is unturned at the origin and the radio is at x = 3, so the right side must be
    // more than twice as loud.
    EXPECT_GT(r1, 2 * l1);
    camera->transform().SetRotation(Rotation::Euler(0, 180, 0));
    auto [l2, r2] = sides();
    EXPECT_GT(l2, 2 * r2);
    // A playing source moves with its object.
    radio->transform().SetPosition({-3, 0, 0});
    // The camera is still turned round, so moving the radio to x = -3 brings it back to the right
    // side.
    auto [lm, rm] = sides();
    EXPECT_GT(rm, 2 * lm);
    radio->transform().SetPosition({3, 0, 0});
    // Walking away makes it fade.
    camera->transform().SetPosition({3, 0, -40});
    auto [l3, r3] = sides();
    // Camera and radio now share x = 3, so the sound is in line with the camera and not to one
    // side. The sums of both sides are compared for that reason, and less than a quarter may be
    // left.
    EXPECT_LT(l3 + r3, 0.25f * (l2 + r2));
}

class AudioClipFromAssets : public AudioComponents {
protected:
    void SetUp() override {
        // The base goes first, so the cache is emptied before the assets root changes; TearDown
        // undoes this in the opposite order.
        AudioComponents::SetUp();
        root_ = fs::temp_directory_path() / ("audio-assets-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "sounds" / "doors");
        Resources::SetAssetsRoot(root_);
    }
    void TearDown() override {
        // The root is shared by later tests, so it is put back before the folder it points to is
        // removed.
        Resources::SetAssetsRoot("assets");
        fs::remove_all(root_);
        AudioComponents::TearDown();
    }
    fs::path root_;
};

TEST_F(AudioClipFromAssets, NamesFindFilesAndGeneratedClips) {
    ASSERT_TRUE(test::Sine("x", 0.25f, 300, 22050)->SaveWav((root_ / "sounds/doors/creak.wav").string()));
    LogCapture log;
    auto creak = Clip("doors/creak");
    ASSERT_TRUE(creak);
    // The clip takes the name it was asked for, folder included, and not the "x" it was saved
    // from.
    EXPECT_EQ(creak->name, "doors/creak");
    EXPECT_EQ(creak->frequency(), 22050);
    // The extension may be given too. Just the lengths are compared, so the two spellings need not
    // share one clip.
    EXPECT_EQ(Clip("doors/creak.wav")->samples(), creak->samples());
    EXPECT_EQ(Clip("doors/creak"), creak);  // loaded once, shared
    auto gen = Clip("gen:test_tone");
    ASSERT_TRUE(gen);
    EXPECT_EQ(Clip("gen:test_tone"), gen);
    EXPECT_EQ(log.Lines().size(), 0u) << log.Text();
}

TEST_F(AudioClipFromAssets, BadNamesAndFilesGiveOneErrorEach) {
    std::ofstream(root_ / "sounds" / "broken.wav", std::ios::binary) << "RIFF-this-is-not-audio";
    // Lies beside the sounds folder, where "../secret" points.
    std::ofstream(root_ / "secret.wav", std::ios::binary) << "x";
    for (const char* name : {"missing", "broken", "../secret", "/etc/passwd", "gen:unknown", ""}) {
        // A new capture for each name, so an error from one cannot be counted for the next.
        LogCapture log;
        EXPECT_FALSE(Clip(name)) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name << ": " << log.Text();
    }
}

}  // namespace

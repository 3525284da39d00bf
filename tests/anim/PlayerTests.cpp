/*
 * Runs the clip player, the animator and the timeline inside a real World, stepping it by fixed
 * frames and then reading the transforms, active flags and calls that result. Clips are built from
 * small JSON texts, mostly by Slide, whose straight line makes the expected x easy to compute from
 * the elapsed time. EventCounter stands at the receiving end of events, signals and properties
 * sent by name. Resources, Time and the registered properties are reached through static calls and
 * not through a World, so the tests that change the time scale or the assets root put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/anim/AnimatedProperty.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/anim/TimelinePlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {
namespace {

// Receives animation events and properties sent by name.
class EventCounter : public Component {
public:
    std::vector<std::string> calls;
    // Starts outside the 0 to 2 range the test clip writes, so an untouched value can be told from
    // an animated 0.
    float intensity = -1;
    void Ping() { calls.push_back("Ping"); }
    void Say(std::string s) { calls.push_back("Say " + s); }
    void SetIntensity(float v) { intensity = v; }
};
// These names are what clips and timelines refer to: a clip event's "function", a signal's
// "operation", or a curve's "property" as with SetIntensity.
REGISTER_COMPONENT(EventCounter, t) {
    t.Operation("Ping", &EventCounter::Ping);
    t.Operation("Say", &EventCounter::Say);
    t.Operation("SetIntensity", &EventCounter::SetIntensity);
}

std::shared_ptr<AnimationClip> ClipFrom(const char* name, const char* json) {
    std::vector<std::string> problems;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(json), name, problems);
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems[0]);
    return clip;
}

// Moves x from 0 to 10 over one second.
std::shared_ptr<AnimationClip> Slide(const char* name = "Slide", float to = 10) {
    // The raw string is cut in two to insert the target x. The last key is at 1, which makes the
    // clip 1 s long, and x at time t is to * t.
    const std::string json = R"({ "curves": [ { "property": "position",
        "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1, "v": [)" + std::to_string(to) + R"(, 0, 0] } ] } ] })";
    return ClipFrom(name, json.c_str());
}

// The members are initialised in the order they are declared: the object needs the world and the
// player needs the object, so this order must stay.
struct Stage {
    World world;
    SceneObject* object = world.CreateObject("Door");
    ClipPlayer* player = object->AddComponent<ClipPlayer>();
    float x() const { return object->transform().localPosition().x; }
    void Run(float seconds, float dt = 0.02f) {
        // Rounds to whole frames, as a float quotient can land just under the whole number: 0.24 /
        // 0.02 must give 12 frames, not 11.
        for (long i = std::lround(seconds / dt); i > 0; --i) world.Step(dt);
    }
};

TEST(ClipPlayerTest, WrapModesAtTheEndOfTheClip) {
    struct Case {
        WrapMode mode;
        float after;
        bool playing;
        float x;
    };
    // After 1.24 s the loop is 0.24 into its second pass, x = 2.4; ping-pong is on its way back at
    // 0.76, x = 7.6. Once and ClampForever both rest at 10, but only ClampForever still counts as
    // playing.
    const Case cases[] = {
        {WrapMode::Once, 1.5f, false, 10},         // stops on its last frame
        {WrapMode::Loop, 1.24f, true, 2.4f},
        {WrapMode::PingPong, 1.24f, true, 7.6f},
        {WrapMode::ClampForever, 3.0f, true, 10},
    };
    for (const Case& c : cases) {
        Stage s;
        s.player->AddClip(Slide(), "Slide");
        // The mode is set on the player's state for the clip, which decides playback here; the
        // clip's JSON names no mode.
        s.player->State("Slide")->wrapMode = c.mode;
        ASSERT_TRUE(s.player->Play("Slide"));
        s.Run(c.after);
        EXPECT_EQ(s.player->isPlaying(), c.playing) << WrapModeName(c.mode);
        EXPECT_EQ(s.player->IsPlaying("Slide"), c.playing) << WrapModeName(c.mode);
        EXPECT_NEAR(s.x(), c.x, 0.05f) << WrapModeName(c.mode);
    }
}

TEST(ClipPlayerTest, SpeedLengthTimeRewindAndUnknownNames) {
    Stage s;
    s.player->AddClip(Slide(), "Slide");
    ClipState* st = (*s.player)["Slide"];
    ASSERT_TRUE(st);
    EXPECT_FLOAT_EQ(st->length(), 1.0f);
    st->speed = 2;
    s.player->Play("Slide");
    s.Run(0.24f);
    // Twelve frames of 0.02 s at speed 2 advance the clip by 0.48, so x is 4.8.
    EXPECT_NEAR(st->time, 0.48f, 1e-4f);
    EXPECT_NEAR(s.x(), 4.8f, 0.01f);
    s.player->Rewind("Slide");
    s.Run(0.02f);
    // Rewind goes back to 0 without stopping, and one frame at speed 2 then adds 0.04.
    EXPECT_NEAR(st->time, 0.04f, 1e-4f);
    s.player->Play("Slide");  // already playing: goes on, no restart
    EXPECT_NEAR(st->time, 0.04f, 1e-4f);
    // Time can be written directly; the next frame continues from it to 0.94, giving x = 9.4.
    st->time = 0.9f;
    s.Run(0.02f);
    EXPECT_NEAR(s.x(), 9.4f, 0.01f);
    LogCapture log;
    // An unknown name fails with a warning and leaves the clip that is playing alone.
    EXPECT_FALSE(s.player->Play("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope"));
    EXPECT_TRUE(s.player->IsPlaying("Slide"));
    EXPECT_FALSE(s.player->IsPlaying("Nope"));
    s.player->Stop();
    EXPECT_FALSE(s.player->isPlaying());
}

TEST(ClipPlayerTest, DefaultClipPlaysOnStart) {
    World world;
    SceneObject* o = world.CreateObject("Lamp");
    auto* p = o->AddComponent<ClipPlayer>();
    // The default clip needs no AddClip: the first step picks it up and plays it under the clip's
    // own name.
    p->clip = Slide("Blink");  // given after the component was added
    world.Step(0.02f);
    EXPECT_TRUE(p->IsPlaying("Blink"));
    auto* quiet = world.CreateObject("Quiet")->AddComponent<ClipPlayer>();
    quiet->clip = Slide("Blink");
    // Must be set before the first step, since that is when the default clip would start.
    quiet->playAutomatically = false;
    world.Step(0.02f);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST(ClipPlayerTest, CrossFadeEndsOnTheNewClipAlone) {
    Stage s;
    s.player->AddClip(Slide("Walk", 10), "Walk");
    s.player->AddClip(Slide("Run", -10), "Run");
    // Both clips hold their last frame and go on playing, so when Walk stops it is the fade that
    // ended it and not the end of the clip.
    s.player->State("Walk")->wrapMode = WrapMode::ClampForever;
    s.player->State("Run")->wrapMode = WrapMode::ClampForever;
    s.player->Play("Walk");
    s.Run(1.0f);
    EXPECT_NEAR(s.x(), 10, 0.01f);
    s.player->CrossFade("Run", 0.5f);
    s.Run(0.24f);
    EXPECT_TRUE(s.player->IsPlaying("Walk"));  // still fading out
    // About halfway through the fade both clips pull on x. Only the bounds are checked, which
    // leaves the exact shape of the fade open.
    const float mid = s.x();
    EXPECT_LT(mid, 10);
    EXPECT_GT(mid, -10);
    // Now 1.24 s after CrossFade: past the 0.5 s fade and past Run's own 1 s, so x must be Run's
    // last value with nothing of Walk left in it.
    s.Run(1.0f);
    EXPECT_FALSE(s.player->IsPlaying("Walk"));
    EXPECT_TRUE(s.player->IsPlaying("Run"));
    EXPECT_FLOAT_EQ(s.player->State("Run")->weight, 1.0f);
    EXPECT_NEAR(s.x(), -10, 0.01f);
}

TEST(ClipPlayerTest, EventsFireOncePerPassWhileLooping) {
    Stage s;
    // The events are called by name on the player's own object, so the counter has to sit there.
    auto* counter = s.object->AddComponent<EventCounter>();
    s.player->AddClip(ClipFrom("Loop", R"({ "length": 0.5, "wrapMode": "Loop",
        "events": [ { "time": 0, "function": "Ping" }, { "time": 0.3, "function": "Say", "arg": "hi" },
                    { "time": 0.5, "function": "Ping" } ] })"), "Loop");
    s.player->Play("Loop");
    // 91 frames make about 1.517 s, just beyond the third end at 1.5, so the start of the fourth
    // pass fires too.
    s.Run(1.51f, 1.0f / 60.0f);  // 91 frames  // three whole passes and a bit, at 60 frames a second
    const auto pings = std::count(counter->calls.begin(), counter->calls.end(), "Ping");
    const auto says = std::count(counter->calls.begin(), counter->calls.end(), "Say hi");
    // Say comes at 0.3, 0.8 and 1.3. Ping is on both ends of the clip, so each passage from one
    // pass into the next calls it twice.
    EXPECT_EQ(says, 3);
    EXPECT_EQ(pings, 3 + 4);  // the end of each of 3 passes, and the start of 4
}

TEST(ClipPlayerTest, ChildrenActiveStateAndOtherProperties) {
    Stage s;
    SceneObject* beam = s.world.CreateObject("Beam", &s.object->transform());
    SceneObject* bulb = s.world.CreateObject("Bulb", &s.object->transform());
    auto* counter = bulb->AddComponent<EventCounter>();
    std::vector<float> emission;
    // Adds a property under a name of the test's own. The handler gets the object found by the
    // curve's path and n values, here four, as in the keys.
    AnimatedProperty::Register("test.emission", [&](SceneObject& target, const float* v, int n) {
        EXPECT_EQ(&target, bulb);
        emission.assign(v, v + n);
    });
    // Three ways to reach a child: the built-in active flag, an operation called with the value,
    // and the registered handler. The last path matches no object; that curve must not keep the
    // others from working.
    s.player->AddClip(ClipFrom("SwitchOn", R"({ "curves": [
        { "path": "Beam", "property": "active", "keys": [ { "t": 0, "v": false }, { "t": 0.5, "v": true } ] },
        { "path": "Bulb", "property": "SetIntensity", "keys": [ { "t": 0, "v": 0 }, { "t": 1, "v": 2 } ] },
        { "path": "Bulb", "property": "test.emission", "keys": [ { "t": 0, "v": [0, 0, 0, 1] }, { "t": 1, "v": [1, 0.5, 0, 1] } ] },
        { "path": "Missing/Part", "property": "scale", "keys": [ { "t": 0, "v": [1, 1, 1] } ] } ] })"), "SwitchOn");
    s.player->Play("SwitchOn");
    s.Run(0.2f);
    EXPECT_FALSE(beam->activeSelf());
    s.Run(0.5f);
    EXPECT_TRUE(beam->activeSelf());
    // 0.7 s have passed: intensity is 0.7 * 2 = 1.4 and the second emission value 0.7 * 0.5 =
    // 0.35.
    EXPECT_NEAR(counter->intensity, 1.4f, 0.05f);
    ASSERT_EQ(emission.size(), 4u);
    EXPECT_NEAR(emission[1], 0.35f, 0.02f);
}

std::shared_ptr<AnimatorController> ZombieMachine() {
    // The states refer to their clips by these resource names. Dead has no clip at all, which is
    // allowed and reported as no problem.
    Resources::Add(typeid(AnimationClip), "ZIdle", Slide("ZIdle", 1));
    Resources::Add(typeid(AnimationClip), "ZWalk", Slide("ZWalk", 5));
    Resources::Add(typeid(AnimationClip), "ZAttack", Slide("ZAttack", -5));
    std::vector<std::string> problems;
    // Idle and Walk follow the isWalking flag, and Walk goes to Attack on the trigger. Attack has
    // no condition and returns by exit time 1, the end of its clip. Dead is reached from any state
    // once Hits is above 2, and no transition names it as its start.
    auto c = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [ { "name": "isWalking", "type": "Bool" }, { "name": "Attack", "type": "Trigger" },
                        { "name": "Hits", "type": "Int" }, { "name": "Speed", "type": "Float", "default": 1 } ],
        "defaultState": "Idle",
        "states": [ { "name": "Idle", "clip": "ZIdle", "loop": true }, { "name": "Walk", "clip": "ZWalk", "loop": true },
                    { "name": "Attack", "clip": "ZAttack" }, { "name": "Dead" } ],
        "transitions": [
          { "from": "Idle", "to": "Walk", "duration": 0, "conditions": [ { "parameter": "isWalking", "mode": "If" } ] },
          { "from": "Walk", "to": "Idle", "duration": 0, "conditions": [ { "parameter": "isWalking", "mode": "IfNot" } ] },
          { "from": "Walk", "to": "Attack", "duration": 0.2, "conditions": [ { "parameter": "Attack", "mode": "If" } ] },
          { "from": "Attack", "to": "Walk", "duration": 0, "hasExitTime": true, "exitTime": 1 },
          { "from": "Any", "to": "Dead", "duration": 0, "conditions": [ { "parameter": "Hits", "mode": "Greater", "threshold": 2 } ] },
          { "from": "Idle", "to": "Nowhere", "conditions": [ { "parameter": "isWalking", "mode": "If" } ] }
        ] })"), "Zombie", problems);
    EXPECT_EQ(problems.size(), 1u);  // the transition to a state that does not exist
    return c;
}

TEST(AnimatorTest, ParametersDriveTheStates) {
    World world;
    SceneObject* zombie = world.CreateObject("Zombie");
    auto* anim = zombie->AddComponent<Animator>();
    anim->controller = ZombieMachine();
    // The first step enters the default state.
    world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    anim->SetBool("isWalking", true);
    world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    anim->SetTrigger("Attack");
    world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    // The transition lasts 0.2 s and one frame of 0.02 s has passed, yet the state reported is
    // already the one being entered.
    EXPECT_TRUE(anim->IsInTransition(0));
    EXPECT_FALSE(anim->GetBool("Attack")) << "a trigger is used up by its transition";
    // 1.2 s, longer than the 1 s attack clip. isWalking is still true, so the machine then stays
    // in Walk.
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk")) << "back after the attack clip's end";
    anim->SetInteger("Hits", 3);
    world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    // Hits is still 3, so the condition of the Any transition stays true on every later step.
    world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Dead")) << "Any does not re-enter the state it is in";

    LogCapture log;
    anim->SetBool("NoSuch", true);
    anim->SetBool("NoSuch", false);
    // Two calls with the same unknown name log one message, so a call made each frame does not
    // flood the log.
    EXPECT_EQ(log.CountContaining("NoSuch"), 1);
}

TEST(AnimatorTest, SwitchedOffItHoldsItsState) {
    World world;
    SceneObject* zombie = world.CreateObject("Zombie");
    auto* anim = zombie->AddComponent<Animator>();
    anim->controller = ZombieMachine();
    anim->SetEnabled(false);
    // Parameters are stored while the animator is off. It reports the default state although it
    // has never run a frame, and acts on the stored value in the first step after it is switched
    // on.
    anim->SetBool("isWalking", true);
    world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    anim->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST(TimelineTest, TracksFollowTheTimeAndAPausedGameHoldsIt) {
    World world;
    Resources::Add(typeid(AnimationClip), "TlSlide", Slide("TlSlide", 10));
    std::vector<std::string> problems;
    // Cam and Car are found below the director, while the leading slash of "/Manager" starts from
    // the top of the scene.
    auto asset = TimelineAsset::FromJson(nlohmann::json::parse(R"({ "duration": 4, "tracks": [
        { "type": "activation", "target": "Cam", "clips": [ { "start": 1, "end": 3 } ] },
        { "type": "animation", "target": "Car", "clips": [ { "start": 2, "end": 3, "clip": "TlSlide" } ] },
        { "type": "signal", "target": "/Manager", "markers": [ { "time": 3.5, "operation": "Ping" } ] } ] })"),
                                         "Intro", problems);
    ASSERT_TRUE(problems.empty());
    SceneObject* director = world.CreateObject("Director");
    SceneObject* cam = world.CreateObject("Cam", &director->transform());
    SceneObject* car = world.CreateObject("Car", &director->transform());
    auto* manager = world.CreateObject("Manager")->AddComponent<EventCounter>();
    auto* tl = director->AddComponent<TimelinePlayer>();
    tl->playableAsset = asset;
    EXPECT_DOUBLE_EQ(tl->duration(), 4.0);

    world.Step(0.02f);  // starts playing on its first frame
    EXPECT_EQ(tl->state(), PlayState::Playing);
    // 25 frames in all, 0.5 s: before the Cam clip begins at 1, so the track keeps Cam switched
    // off.
    for (int i = 0; i < 24; ++i) world.Step(0.02f);
    EXPECT_FALSE(cam->activeSelf());
    for (int i = 0; i < 100; ++i) world.Step(0.02f);  // 2.5 s
    EXPECT_NEAR(tl->time(), 2.5, 1e-3);
    EXPECT_TRUE(cam->activeSelf());
    // The slide starts at 2, so at 2.5 it is halfway and x is 5.
    EXPECT_NEAR(car->transform().localPosition().x, 5, 0.05f);

    Time::SetTimeScale(0);
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_NEAR(tl->time(), 2.5, 1e-3) << "time scale 0 holds the timeline";
    // The scale is shared by whatever runs later in this process, so it has to go back to 1.
    Time::SetTimeScale(1);
    // Two more seconds would reach 4.5, but the time stops at the duration, 4. On the way it
    // passes the end of Cam's clip at 3 and the signal at 3.5.
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_EQ(manager->calls, std::vector<std::string>{"Ping"});
    EXPECT_DOUBLE_EQ(tl->time(), 4.0) << "held at the end";
    // Frames spent held at the end must not send the signal again.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(manager->calls.size(), 1u);
    tl->Stop();
    tl->Play();
    EXPECT_DOUBLE_EQ(tl->time(), 0.0);
}

TEST(AnimationAssets, LoadByNameAndReportDamage) {
    const auto dir = std::filesystem::temp_directory_path() / "anim_assets_test";
    std::filesystem::create_directories(dir / "animations");
    std::filesystem::create_directories(dir / "timelines");
    {
        // Each stream is a temporary, closed at the end of its own statement, so the files are
        // complete before the first load.
        std::ofstream(dir / "build.json") << "{}";
        std::ofstream(dir / "animations" / "Good.json") << R"({ "curves": [ { "property": "scale", "keys": [ { "t": 0.5, "v": [2, 2, 2] } ] } ] })";
        std::ofstream(dir / "animations" / "Broken.json") << "{ not json";
        std::ofstream(dir / "timelines" / "Bad.json") << R"({ "tracks": [ { "type": "camera" } ] })";
    }
    // The assets root is static state; the old one is kept so it can be restored below.
    const auto oldRoot = Resources::AssetsRoot();
    Resources::SetAssetsRoot(dir);
    LogCapture log;
    auto good = Resources::Load<AnimationClip>("Good");
    ASSERT_TRUE(good);
    EXPECT_FLOAT_EQ(good->length, 0.5f);
    // Unreadable JSON, a file that is not there and a name that climbs out of the assets folder
    // each give null and not an exception.
    EXPECT_FALSE(Resources::Load<AnimationClip>("Broken"));
    EXPECT_FALSE(Resources::Load<AnimationClip>("Missing"));
    EXPECT_FALSE(Resources::Load<AnimationClip>("../escape"));
    auto bad = Resources::Load<TimelineAsset>("Bad");
    ASSERT_TRUE(bad);
    // An unknown track type costs only that track; the asset itself still loads.
    EXPECT_TRUE(bad->tracks.empty());
    // One error each for Broken, Missing, ../escape and the camera track.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    Resources::SetAssetsRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng

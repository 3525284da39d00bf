// Level data a switch, keypad, lamp or trigger cannot work with: one console
// error when the level starts, and the object stays inert.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/interaction/AnimatedTiledTexture.h"
#include "game/interaction/ExamineItem.h"
#include "game/interaction/Keypad.h"
#include "game/interaction/LightSwitch.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace grab_test {
namespace {

// Loads one deliberately broken object per record and checks how its components cope. The test
// body is shared: it builds the object from json, steps the world once, counts errors, then lets
// the record's reacts callback poke the object and say whether anything changed. Sounds are judged
// through the global AudioLog, so the two helpers clear it before they act; the other callbacks
// read component or object state directly. A final step shows that neither the poking nor a later
// frame logs another error.
struct BadCase {
    const char* name;
    const char* json;   // one object record
    const char* error;  // a fragment of the one console error
    // Uses the object as the player would and tells whether anything happened.
    std::function<bool(eng::SceneObject&)> reacts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

bool UseMakesASound(eng::SceneObject& o) {
    eng::AudioLog::Clear();
    o.SendMessage("UseObject");
    return eng::AudioLog::Entries().size() > 0;
}

// The player's capsule walks into the object's trigger (delivered as the physics would).
bool EntryDoesSomething(eng::SceneObject& o) {
    eng::AudioLog::Clear();
    eng::SceneObject* player = o.world().CreateObject("Player");
    player->tag = "Player";
    auto* capsule = player->AddComponent<eng::BoxCollider>();
    // The callback is invoked by hand on each component because the records using this helper have
    // no collider, so physics would have no trigger to report. The tag is set beforehand so that
    // handlers see a tagged player.
    for (auto& c : o.components()) c->OnTriggerEnter(*capsule);
    return eng::AudioLog::Entries().size() > 0;
}

class BadInputTest : public ::testing::TestWithParam<BadCase> {
protected:
    void SetUp() override { eng::Log::SetEcho(false); }
    // GoogleTest builds a new fixture for each record, so no object carries over from one case to
    // the next.
    eng::World world;
};

TEST_P(BadInputTest, OneErrorAndTheObjectIsInert) {
    const BadCase& c = GetParam();
    world.System<eng::PhysicsWorld>();
    // Capturing starts before the load, so errors raised while the object is built count together
    // with those of the first step.
    eng::LogCapture log;
    eng::SceneObject* o = eng::SceneLoader::InstantiateJson(world, c.json, nullptr, "level");
    // Must be an ASSERT: the pointer is dereferenced below, and a failed load should end the case
    // here.
    ASSERT_NE(o, nullptr) << log.Text();
    world.Step(1.0f / 60.0f);
    // Counts errors of any wording, so a second, different error fails the case even when the
    // expected fragment is present.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error)) << log.Text();
    // Runs between the two counts, so an error provoked by using the object also breaks the final
    // check. Some callbacks step the world themselves.
    EXPECT_FALSE(c.reacts(*o));
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << "nothing more on later frames:\n" << log.Text();
}

// A record should break one thing only, or the count of one error fails. The button cases, for
// example, give their keypad the positive code 12, leaving the button's 12 or -1, each just past
// an end of 0-11, as the sole fault.
const BadCase kCases[] = {
    {"KeypadCodeZero",
     R"({"name": "Keypad", "components": [{"type": "Keypad", "AccessCode": 0, "enterCode": "gen:keypad_beep"}]})",
     "the access code 0 is not a positive number",
     [](eng::SceneObject& o) {
         auto* k = o.GetComponent<game::Keypad>();
         k->InsertCode(1);
         // An inert keypad keeps no digit: after InsertCode(1) numberInsert must still be empty.
         return !k->numberInsert.empty();
     }},
    {"KeypadCodeNegative",
     R"({"name": "Keypad", "components": [{"type": "Keypad", "AccessCode": -4719, "enterCode": "gen:keypad_beep"}]})",
     "the access code -4719 is not a positive number",
     [](eng::SceneObject& o) {
         auto* k = o.GetComponent<game::Keypad>();
         k->InsertCode(4);
         k->InsertCode(11);
         // Covers both presses: a digit kept from 4, or confirmCode set by the time 11 has been
         // entered, counts as a reaction.
         return !k->numberInsert.empty() || k->confirmCode;
     }},
    {"KeypadButtonTwelve",
     R"({"name": "Keypad", "components": [{"type": "Keypad", "AccessCode": 12, "enterCode": "gen:keypad_beep"}],
         "children": [{"name": "Button", "components": [{"type": "KeypadButton", "number": 12}]}]})",
     "the number 12 is outside 0-11",
     [](eng::SceneObject& o) { return UseMakesASound(o.transform().GetChild(0)->object()); }},
    {"KeypadButtonNegative",
     R"({"name": "Keypad", "components": [{"type": "Keypad", "AccessCode": 12, "enterCode": "gen:keypad_beep"}],
         "children": [{"name": "Button", "components": [{"type": "KeypadButton", "number": -1}]}]})",
     "the number -1 is outside 0-11",
     [](eng::SceneObject& o) { return UseMakesASound(o.transform().GetChild(0)->object()); }},
    {"SwitchWithoutLamp",
     R"({"name": "Switch", "components": [{"type": "LightSwitch", "SwitchOn": "gen:switch_on", "SwitchOff": "gen:switch_off"}]})",
     "has no light to switch",
     [](eng::SceneObject& o) {
         // The switch is used before isOn is read, so one that flips silently is still caught.
         const bool sound = UseMakesASound(o);
         return sound || o.GetComponent<game::LightSwitch>()->isOn;
     }},
    {"LampWithoutLight",
     R"({"name": "Lamp", "components": [{"type": "Lamp", "SwitchOn": "gen:switch_on", "SwitchOff": "gen:switch_off"}]})",
     "has no light", UseMakesASound},
    {"JumpscareWithoutCollider",
     R"({"name": "Scare", "components": [{"type": "Jumpscare", "AnimationSound": "gen:jumpscare"}]})",
     "has no collider", EntryDoesSomething},
    {"TriggerAnimationWithoutCollider",
     R"({"name": "Shelf", "components": [{"type": "TriggerAnimation", "AnimationSound": "gen:door_close"}]})",
     "has no collider", EntryDoesSomething},
    {"TriggerEventWithoutCollider",
     R"({"name": "Event", "components": [{"type": "TriggerEvent", "triggerEvent": [
         {"target": "Event", "component": "", "operation": "SetActive", "argument": false}]}]})",
     "has no collider",
     [](eng::SceneObject& o) {
         EntryDoesSomething(o);
         // The sound result is ignored, since the event's only action is to deactivate its own
         // object; finding it inactive means the event fired.
         return !o.activeSelf();
     }},
    {"LightOffWithoutCollider",
     R"({"name": "Room", "components": [{"type": "lightoff", "light": "Room/Bulb"}],
         "children": [{"name": "Bulb", "active": false}]})",
     "has no collider",
     [](eng::SceneObject& o) {
         EntryDoesSomething(o);
         // The bulb starts inactive, so finding it active means the trigger ran.
         return o.transform().GetChild(0)->object().activeSelf();
     }},
    {"AmbienceZoneWithoutCollider",
     R"({"name": "Zone", "components": [{"type": "AudioSource", "clip": "gen:wind", "playOnAwake": false},
         {"type": "AudioZoneTrigger", "AmbienceSource": "Zone", "TriggerAmbience": "gen:drone"}]})",
     "has no collider",
     [](eng::SceneObject& o) {
         EntryDoesSomething(o);
         // A full second gives a gradual change of ambience time to show. The source starts on
         // gen:wind, so any other clip name counts as a reaction.
         o.world().Step(1.0f);
         return o.GetComponent<eng::AudioSource>()->clip->name != "gen:wind";
     }},
    {"PaperWithoutText",
     R"({"name": "Note", "tag": "Paper", "components": [{"type": "ExamineItem", "PaperReadTexts": "  "}]})",
     "a paper with no text", [](eng::SceneObject& o) { return !o.GetComponent<game::ExamineItem>()->inert(); }},
    {"TiledTextureWithoutTiles",
     R"({"name": "Fire", "components": [{"type": "MeshFilter", "mesh": "Quad"}, {"type": "MeshRenderer", "material": "gen:grey"},
         {"type": "AnimatedTiledTexture", "columns": 0}]})",
     "cannot play",
     [](eng::SceneObject& o) {
         // Half a second leaves time for a tile change; an index that has moved from 0 means the
         // animation played.
         o.world().Step(0.5f);
         return o.GetComponent<game::AnimatedTiledTexture>()->index != 0;
     }},
};

// The name becomes the test's suffix, as in OneErrorAndTheObjectIsInert/KeypadCodeZero, so each
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, BadInputTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace grab_test

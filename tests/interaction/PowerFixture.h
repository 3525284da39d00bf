#pragma once
// The power puzzle of "Scene City": the code on the note opens the fuse box
// keypad, which brings the mains back, and only then do the switches work.
#include "game/interaction/Electricity.h"
#include "game/interaction/InteractionSupport.h"
#include "game/interaction/Keypad.h"
#include "game/interaction/LightSwitch.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "tests/interaction/GrabFixture.h"
#include "tests/interaction/KeypadProbe.h"

namespace grab_test {

using eng::AudioLog;
using eng::Color;

class PowerTest : public GrabTest {
protected:
    void SetUp() override {
        GrabTest::SetUp();
        StartCity();
        keypad = Object("Power/Fuse Box/Keypad")->GetComponent<game::Keypad>();
        power = gm->GetComponent<game::Electricity>();
        ASSERT_TRUE(keypad && power);
    }
    // What the interaction ray does for the use key on a keypad button.
    void Key(int number) {
        Object("Power/Fuse Box/Keypad/Button " + std::to_string(number))->SendMessage("UseObject");
        Frames(1);
    }
    void Type(std::initializer_list<int> keys) {
        for (int k : keys) Key(k);
    }
    std::string Display() const { return DisplayText(*keypad); }
    Color Colour() const { return DisplayColor(*keypad); }
    const eng::Material* Led(const char* name) {
        return Object(std::string("Power/Fuse Box/Keypad/") + name)->GetComponent<eng::MeshRenderer>()->drawnMaterial();
    }

    game::Keypad* keypad = nullptr;
    game::Electricity* power = nullptr;
};

}  // namespace grab_test

/*
 * Plays the power puzzle from the switches' side. The fixture has started the level and found the
 * keypad and the mains; the test sends the use message straight to the switches, without aiming,
 * and reads the outcome from lamps, hint and audio log. The order matters: the hall switch is used
 * three times, and each use builds on the state before it.
 */
#include "game/flow/LocalizationManager.h"
#include "platform/ui/Text.h"
#include "tests/interaction/PowerFixture.h"

namespace grab_test {
namespace {

TEST_F(PowerTest, TheSwitchesShowThePowerHintUntilTheMainsAreBack) {
    eng::SceneObject* hallSwitch = Object("Power/Hall Switch");
    auto* lights = hallSwitch->GetComponent<game::LightSwitch>();
    eng::Light* west = Object("Power/Hall Lamp West/Glass/Light")->GetComponent<eng::Light>();
    eng::Light* north = Object("Power/Hall Lamp North/Glass/Light")->GetComponent<eng::Light>();
    // Looks the drawn material up on each call, so a material swapped between two uses is seen.
    auto glow = [&](const char* lamp) {
        return Object(std::string("Power/") + lamp + "/Glass")->GetComponent<eng::MeshRenderer>()->drawnMaterial()->emissionColor();
    };
    ASSERT_FALSE(west->enabled());

    hallSwitch->SendMessage("UseObject");
    Frames(1);
    EXPECT_EQ(gm->HintText->text, game::ShownText(lights->ElectricityOffHint));
    // Two empty strings would also pass the comparison above, so the hint must have text.
    EXPECT_FALSE(gm->HintText->text.empty());
    EXPECT_FALSE(west->enabled());
    EXPECT_FALSE(lights->isOn);
    EXPECT_EQ(AudioLog::Count("switch_on"), 0);

    // The digits 4719, then button 11 to enter them.
    Type({4, 7, 1, 9, 11});
    ASSERT_TRUE(power->isPoweredOn);
    hallSwitch->SendMessage("UseObject");
    Frames(1);
    EXPECT_TRUE(lights->isOn);
    EXPECT_TRUE(west->enabled());
    EXPECT_TRUE(north->enabled());
    EXPECT_EQ(glow("Hall Lamp West"), Color(1, 1, 1, 1));
    // An assert, because back() on the next line needs at least one entry.
    ASSERT_EQ(AudioLog::Count("switch_on"), 1);
    EXPECT_FLOAT_EQ(AudioLog::Matching("switch_on").back().volume, 0.6f);
    EXPECT_TRUE(Object("Power/Hall Switch/Toggle")->GetComponent<eng::ClipPlayer>()->IsPlaying("SwitchToggleOn"));

    hallSwitch->SendMessage("UseObject");
    Frames(1);
    EXPECT_FALSE(west->enabled());
    EXPECT_EQ(glow("Hall Lamp North"), Color(0, 0, 0, 1));
    EXPECT_EQ(AudioLog::Count("switch_off"), 1);

    // The corridor's lamp flickers while it is on.
    eng::SceneObject* corridorLight = Object("Power/Corridor Flicker Lamp/Glass/Light");
    Object("Power/Corridor Switch")->SendMessage("UseObject");
    Frames(2);
    EXPECT_TRUE(corridorLight->GetComponent<eng::Light>()->enabled());
    EXPECT_TRUE(corridorLight->GetComponent<eng::ClipPlayer>()->IsPlaying("LampFlicker"));
    Object("Power/Corridor Switch")->SendMessage("UseObject");
    Frames(1);
    EXPECT_FALSE(corridorLight->GetComponent<eng::ClipPlayer>()->isPlaying());
}

}  // namespace
}  // namespace grab_test

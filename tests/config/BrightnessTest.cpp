// The brightness picture of the first start, and the brightness setting itself.
#include "game/config/BrightnessCheck.h"
#include "tests/config/OptionsFixture.h"

namespace config_test {
namespace {

using eng::QualitySettings;
using Kestrune::Configuration::ConfigManager;

// Start and Restart together play two launches of the game against one data folder, so a test can
// see what survives in the file once the in-memory state is gone.
class BrightnessTest : public OptionsTest {
protected:
    // The manager object is created before the check, and the picture starts inactive, so a
    // showing picture after Frame() was opened by the component itself. The returned reference
    // belongs to the scene object and is dead after Restart().
    game::BrightnessCheck& Start() {
        eng::SceneLoader::InstantiateJson(world(), R"({"name": "MENUMANAGER", "components": [{"type": "ConfigActionManager"}]})",
                                          nullptr, "owner");
        auto* o = eng::SceneLoader::InstantiateJson(world(), R"({"name": "Check", "components": [
            {"type": "BrightnessCheck", "Picture": "Check/Picture", "brightnessSlider": "Check/Picture/Slider",
             "showWithoutScreen": true}],
            "children": [{"name": "Picture", "active": false, "children": [
              {"name": "Slider", "components": [{"type": "Slider"}]}]}]})", nullptr, "check");
        Frame();
        return *o->GetComponent<game::BrightnessCheck>();
    }
    // Clears what a new process would not have: the two scene objects, the shared settings table
    // and the static quality values. The config file stays, so the next Start() can learn of the
    // earlier choice from there alone.
    void Restart() {
        world().Destroy(world().Find("Check"));
        world().Destroy(world().Find("MENUMANAGER"));
        Frame();
        ConfigManager::ResetShared();
        QualitySettings::Reset();
    }
};

TEST_F(BrightnessTest, ThePictureShowsOnceAndItsSliderMovesTheFinalPassAsTheSlidersGo) {
    auto& check = Start();
    ASSERT_TRUE(check.showing());
    check.brightnessSlider->SetValue(1.8f);
    EXPECT_FLOAT_EQ(QualitySettings::brightness(), 1.8f) << "judged while it moves, before Done";
    check.Done();
    EXPECT_FALSE(check.showing());
    EXPECT_NE(ReadConfig("GameConfig").find("[Graphic]\nBrightness \"1.8\""), std::string::npos) << ReadConfig("GameConfig");

    Restart();
    EXPECT_FALSE(Start().showing()) << "a stored brightness: never again";
}

TEST_F(BrightnessTest, BrightnessIsClampedAndANonNumberIgnored) {
    struct Case {
        float set;
        float expected;
    } cases[] = {{1.3f, 1.3f}, {0.1f, QualitySettings::kMinBrightness}, {9.0f, QualitySettings::kMaxBrightness},
                 {std::nanf(""), 1.0f}};
    for (const Case& c : cases) {
        // Without this reset the NaN row would start from the maximum left by the 9.0 row instead
        // of the 1.0 it expects.
        QualitySettings::Reset();
        QualitySettings::SetBrightness(c.set);
        EXPECT_FLOAT_EQ(QualitySettings::brightness(), c.expected) << c.set;
    }
    QualitySettings::SetBrightness(1.4f);
    QualitySettings::SetQualityLevel(0);
    EXPECT_FLOAT_EQ(QualitySettings::brightness(), 1.4f) << "no preset changes the player's brightness";
}

}  // namespace
}  // namespace config_test

/*
 * Plays a clip on a parent object and checks that its curves reach a Light and a MeshRenderer's
 * material on two children, by way of the registered render properties.
 */
#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.h"
#include "platform/anim/render/RenderProperties.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace eng {
namespace {

// A flashlight's switch-on clip: the bulb's light comes up and its glass glows.
TEST(RenderProperties, ClipsDriveLightIntensityAndEmission) {
    // Supplies the handlers behind the names light.intensity and material.emission; clips know
    // these only as text.
    RegisterRenderAnimatedProperties();
    std::vector<std::string> problems;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({ "curves": [
        { "path": "Bulb", "property": "light.intensity", "keys": [ { "t": 0, "v": 0 }, { "t": 1, "v": 2 } ] },
        { "path": "Glass", "property": "material.emission", "keys": [ { "t": 0, "v": [0, 0, 0] }, { "t": 1, "v": [1, 0.8, 0.4] } ] }
    ] })"), "SwitchOn", problems);
    ASSERT_TRUE(problems.empty());
    World world;
    SceneObject* torch = world.CreateObject("Flashlight");
    auto* light = world.CreateObject("Bulb", &torch->transform())->AddComponent<Light>();
    auto* glass = world.CreateObject("Glass", &torch->transform())->AddComponent<MeshRenderer>();
    auto* player = torch->AddComponent<ClipPlayer>();
    player->AddClip(clip, "SwitchOn");
    player->Play("SwitchOn");
    // 25 frames are 0.5 s, half of the clip: intensity is half of 2, red half of 1 and green half
    // of 0.8.
    for (int i = 0; i < 25; ++i) world.Step(0.02f);
    EXPECT_NEAR(light->intensity, 1.0f, 0.01f);
    // The test assigns no material, so the renderer has to provide one for the clip to write to.
    const Color e = glass->material()->emissionColor();
    EXPECT_NEAR(e.r, 0.5f, 0.01f);
    EXPECT_NEAR(e.g, 0.4f, 0.01f);
}

}  // namespace
}  // namespace eng

// The render components in a world: headless visibility, the demo room's
// screenshot through a real GL context, and the scene's render settings.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/BlurEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "tests/render/GLTestContext.h"
#include "tests/render/RoomFixture.h"

namespace eng::test {
namespace {

// Gives each test its own current World and puts the shared state back afterwards. Render settings
// and log echo are reached through static calls, so a change left behind would carry over into the
// next test.
class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Echo stays off for the whole test; a LogCapture still receives the messages.
        Log::SetEcho(false);
        world = std::make_unique<World>();
        world->MakeCurrent();
    }
    void TearDown() override {
        world.reset();
        RenderSettings::ResetToDefaults();
        Log::SetEcho(true);
    }
    // The world owns the object, so the returned pointer is good until the object is destroyed or
    // TearDown drops the world.
    SceneObject* Cube(const char* name, const Vec3& at, int layer = 0) {
        SceneObject* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        o->layer = layer;
        o->AddComponent<MeshFilter>()->mesh = MeshPrimitives::Box();
        o->AddComponent<MeshRenderer>();
        return o;
    }
    std::unique_ptr<World> world;
};

TEST_F(RenderScene, HeadlessRunsKnowWhatTheCamerasSee) {
    SceneObject* eye = world->CreateObject("Main Camera");
    eye->tag = "MainCamera";
    Camera* cam = eye->AddComponent<Camera>();
    // Clears bit 9 and leaves the others set, so this camera skips layer 9 and sees the rest.
    cam->cullingMask = LayerMask(~(1u << 9));
    // The camera stands at the origin looking along +Z. Each of the other three cubes misses one
    // condition: `behind` is outside the view, `masked` is on layer 9, and `hidden` has its
    // renderer disabled.
    SceneObject* ahead = Cube("ahead", {0, 0, 5});
    SceneObject* behind = Cube("behind", {0, 0, -5});
    SceneObject* masked = Cube("masked", {0, 0, 6}, 9);
    SceneObject* hidden = Cube("switched off", {0.5f, 0, 5});
    hidden->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Visibility is worked out during the step, so the answers below depend on it having run.
    world->Step(1.0f / 60.0f);

    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FALSE(world->System<Renderer>().hasGL());
    EXPECT_TRUE(ahead->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(masked->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_FALSE(hidden->GetComponent<MeshRenderer>()->isVisible());

    // A second camera behind sees the one behind; turning it off forgets it.
    SceneObject* back = world->CreateObject("Back camera");
    // Half a turn around Y points this camera along -Z, towards the cube at z = -5.
    back->transform().SetRotation(Rotation::Euler(0, 180, 0));
    back->AddComponent<Camera>();
    world->Step(1.0f / 60.0f);
    EXPECT_TRUE(behind->GetComponent<MeshRenderer>()->isVisible());
    // Switching the camera off does not touch the cube; its visibility changes when the next step
    // works it out again.
    back->SetActive(false);
    world->Step(1.0f / 60.0f);
    EXPECT_FALSE(behind->GetComponent<MeshRenderer>()->isVisible());

    // No step follows, so the lookup has to notice the changed tag at once.
    eye->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr) << "only a camera tagged MainCamera is the main one";
}

TEST_F(RenderScene, CullingAnswersLikeTestingEveryRendererAsThingsMoveSettleAndGo) {
    // The renderer's tree and moving list must give the same answer as
    // testing every renderer against every camera, whatever moves.
    SceneObject* eye = world->CreateObject("Main Camera");
    eye->tag = "MainCamera";
    Camera* cam = eye->AddComponent<Camera>();
    cam->cullingMask = LayerMask(~(1u << 9));
    std::vector<SceneObject*> cubes;
    // A grid of 16 columns, 3 rows and 5 depths: x from -24 to 21, y from -2 to 2, z from -20 to
    // 16. For i = 100 that is x = -12, y = -2, z = -2. Every eleventh cube goes on layer 9, which
    // the camera skips.
    for (int i = 0; i < 240; ++i)
        cubes.push_back(Cube("c", {static_cast<float>(i % 16) * 3 - 24, static_cast<float>(i / 16 % 3) * 2 - 2,
                                   static_cast<float>(i / 48) * 9 - 20},
                             i % 11 == 0 ? 9 : 0));
    // Steps the world, then works out the answer the slow way and compares it cube by cube.
    // `cubes` is captured by reference, so later additions and removals count, and each pointer in
    // it must still be alive.
    auto expectSameAsTestingEvery = [&](const char* when) {
        SCOPED_TRACE(when);
        world->Step(1.0f / 60.0f);
        // Built after the step from the same camera, which does not move in this test, so both
        // answers rest on the same view.
        const Frustum f(cam->projectionMatrix() * cam->worldToCameraMatrix());
        int seen = 0, wrong = 0;
        for (SceneObject* o : cubes) {
            auto* r = o->GetComponent<MeshRenderer>();
            // The order matters: a renderer without a mesh is ruled out before its bounds are
            // asked for. The layer test repeats the camera's mask by hand.
            const bool expected = r->isActiveAndEnabled() && r->ResolveMesh() && o->layer != 9 &&
                                  f.Intersects(r->bounds());
            wrong += r->isVisible() != expected;
            seen += expected;
        }
        EXPECT_EQ(wrong, 0);
        // With these two limits the comparison cannot pass merely because nothing, or nearly
        // everything, is in view.
        EXPECT_GT(seen, 10);
        EXPECT_LT(seen, 200);
    };
    expectSameAsTestingEvery("at rest");
    const Renderer& renderer = world->System<Renderer>();
    // Renderers that have just been added do not count as moving after their first step.
    EXPECT_EQ(renderer.cullingStats().moving, 0);

    // Some swap places (in front and behind), one grows into view, one loses its mesh.
    for (int i = 0; i < 240; i += 7) {
        Vec3 p = cubes[i]->transform().position();
        // Every seventh cube is 35 cubes, and none has z = 0, so all of them really move. That is
        // why more than 30 must be counted as moving afterwards.
        cubes[i]->transform().SetPosition({p.x, p.y, -p.z});
    }
    cubes[5]->transform().SetLocalScale({200, 1, 1});
    // The renderer stays enabled, so ResolveMesh is what has to report that there is nothing to
    // draw.
    cubes[6]->GetComponent<MeshFilter>()->mesh = nullptr;
    expectSameAsTestingEvery("moved");
    EXPECT_GT(renderer.cullingStats().moving, 30);
    // Nothing moves during these steps. However long a renderer waits before it counts as settled,
    // it has to fit within 40 steps.
    for (int i = 0; i < 40; ++i) world->Step(1.0f / 60.0f);
    EXPECT_EQ(renderer.cullingStats().moving, 0) << "still ones go back into the tree";

    // Moved again once settled; some switched off, destroyed, or given a mesh later.
    for (int i = 0; i < 240; i += 5) cubes[i]->transform().Translate({0, 0, 30}, Space::World);
    for (int i = 1; i < 240; i += 13) cubes[i]->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Cube 6 has been without a mesh since the previous round and must become a candidate again
    // without its renderer being touched.
    cubes[6]->GetComponent<MeshFilter>()->mesh = MeshPrimitives::Box();
    world->Destroy(cubes[8]);
    world->Step(1.0f / 60.0f);
    // The lambda reads every pointer in `cubes`, so the destroyed one has to leave before the next
    // call. Later cubes move down by one index.
    cubes.erase(cubes.begin() + 8);
    expectSameAsTestingEvery("moved again, some gone");
    SceneObject* late = world->CreateObject("mesh comes later");
    late->transform().SetPosition({0, 0, 5});
    // There is no MeshFilter yet, so the expected answer is not visible, even though the object
    // stands right in front of the camera.
    late->AddComponent<MeshRenderer>();
    cubes.push_back(late);
    expectSameAsTestingEvery("a renderer without a mesh");
    late->AddComponent<MeshFilter>()->mesh = MeshPrimitives::Box();
    expectSameAsTestingEvery("its filter added");
    // Checked on its own because the comparison would also pass if both sides said it was not
    // visible.
    EXPECT_TRUE(late->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(RenderScene, HeadlessRunsMakeNoTexturePixels) {
    Resources::ClearCache();  // textures another test drew must not count
    ASSERT_TRUE(world->scenes().LoadSceneNow("DemoRoom"));
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f);
    int textures = 0;
    for (MeshRenderer* r : world->FindObjectsOfType<MeshRenderer>()) {
        const Material* m = r->drawnMaterial();
        // Renderers without a material or a main texture have nothing to check and are not
        // counted.
        if (!m || !m->mainTexture()) continue;
        ++textures;
        // Textures make their pixels on demand, so stepping and culling without GL must not ask
        // for them.
        EXPECT_FALSE(m->mainTexture()->pixelsMade()) << r->object().Path() << ": " << m->mainTexture()->name;
    }
    // Without this count, a room that had no textured renderers would pass the loop unchecked.
    EXPECT_GT(textures, 3);
}

TEST_F(RenderScene, SceneSettingsMakeTheLevelDarkAndBadValuesAreNamed) {
    LogCapture log;
    // "fogEndDistance" is text where a number belongs. That key is reported and keeps its default
    // of 300, while the other keys still apply.
    RenderSettings::ApplySceneSettings(nlohmann::json::parse(
        R"({"ambientLight": [0.02, 0.02, 0.03], "fog": true, "fogMode": "Linear", "fogEndDistance": "far"})"));
    const EnvironmentData& env = RenderSettings::Current();
    EXPECT_FLOAT_EQ(env.ambient.b, 0.03f);
    EXPECT_TRUE(env.fog.enabled);
    EXPECT_EQ(env.fog.mode, FogMode::Linear);
    EXPECT_FLOAT_EQ(env.fog.end, 300.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fogEndDistance"));
}

TEST_F(RenderScene, DemoRoomLoadsWithItsFlashlightAndDarkness) {
    ASSERT_TRUE(world->scenes().LoadSceneNow("DemoRoom"));
    world->Step(1.0f / 60.0f);
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The light hangs below the camera's object, so it follows wherever the camera looks.
    Light* torch = cam->object().GetComponentInChildren<Light>();
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->type, LightType::Spot);
    EXPECT_NE(torch->shadows, LightShadows::None);
    EXPECT_LT(RenderSettings::Current().ambient.r, 0.05f);
    EXPECT_TRUE(world->Find("Table/Top")->GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(RenderScene, ScreenshotOfTheDemoRoomShowsTheConeLitAndTheRoomDark) {
    Window* window = SharedTestWindow();
    REQUIRE_GL_WINDOW(window);
    ASSERT_TRUE(world->scenes().LoadSceneNow("DemoRoom"));
    const std::string path = TestImagePath("demo_room.png");
    ASSERT_TRUE(Screenshot::Capture(*world, *window, 3, path));
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    ASSERT_TRUE(ImageFile::ReadPng(path, w, h, px));
    ASSERT_EQ(w, window->drawableWidth());
    // The sample size follows the picture: a height of 180 gives 180 / 20 = 9, and 4 is the least
    // for small pictures.
    const int r = std::max(4, h / 20);
    const float cone = MeanLuma(px, w, h, w / 2, h / 2, r);
    EXPECT_GT(cone, 18.0f) << "the flashlight's cone is lit";
    // The corner samples are centred r pixels in from the edges, so they stay inside the picture:
    // at 320 wide and r = 9 the centres are x = 9 and x = 310. Each must be less than a quarter as
    // bright as the cone; a cone of 40 needs corners below 10.
    for (auto [x, y] : {std::pair{r, r}, {w - 1 - r, r}, {r, h - 1 - r}, {w - 1 - r, h - 1 - r}})
        EXPECT_LT(MeanLuma(px, w, h, x, y, r) * 4.0f, cone) << "the room away from the cone is dark at " << x << "," << y;

    // The light comes from the flashlight: with it off the middle is dark too.
    Camera::main()->object().GetComponentInChildren<Light>()->SetEnabled(false);
    ASSERT_TRUE(Screenshot::Capture(*world, *window, 1, TestImagePath("demo_room_off.png")));
    ASSERT_TRUE(ImageFile::ReadPng(TestImagePath("demo_room_off.png"), w, h, px));
    // `cone` still holds the brightness from the first picture, which makes this a comparison of
    // lit against unlit.
    EXPECT_LT(MeanLuma(px, w, h, w / 2, h / 2, r) * 4.0f, cone);
    // The window is shared and outlives this world, so the renderer lets go of it before TearDown
    // destroys the world.
    world->System<Renderer>().DetachWindow();
}

TEST_F(RenderScene, QualitySettingsReachTheRenderer) {
    Window* window = SharedTestWindow();
    REQUIRE_GL_WINDOW(window);
    ASSERT_TRUE(world->scenes().LoadSceneNow("DemoRoom"));
    Renderer& r = world->System<Renderer>();
    ASSERT_TRUE(r.AttachWindow(window));
    r.SetPresentToWindow(false);
    // Quality settings are shared by the whole process; the default level is restored first so
    // that the count of one shadowed light does not depend on an earlier test.
    QualitySettings::Reset();
    world->Step(1.0f / 60.0f);
    ASSERT_NE(r.stats(), nullptr);
    EXPECT_EQ(r.stats()->shadowedLights, 1) << "the flashlight casts shadows at the default level";
    QualitySettings::SetShadows(false);
    // A changed setting takes effect with the next step; the window does not have to be attached
    // again.
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(r.stats()->shadowedLights, 0);
    QualitySettings::SetShadows(true);
    QualitySettings::SetShadowDistance(0.0f);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(r.stats()->shadowedLights, 1) << "the flashlight is at the eye, inside any distance";
    // Anti-aliasing changes the frame but not what it shows.
    QualitySettings::SetAntiAliasing(4);
    world->Step(1.0f / 60.0f);
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // The picture is read back with anti-aliasing on, and its middle must still pass the same
    // limit of 18 as in the screenshot test.
    ASSERT_TRUE(r.ReadPixels(px, w, h));
    EXPECT_GT(MeanLuma(px, w, h, w / 2, h / 2, h / 20), 18.0f);
    // TearDown resets the render settings but not these, so the test puts them back itself.
    QualitySettings::Reset();
    r.DetachWindow();
}

TEST_F(RenderScene, OverlaysDrawAfterTheCamerasAndCanBeRemoved) {
    std::vector<OverlayContext> calls;
    Renderer& r = world->System<Renderer>();
    const int id = r.AddOverlay([&](const OverlayContext& c) { calls.push_back(c); });
    world->Step(1.0f / 60.0f);
    // One step gives one call. This has to stop the test on failure, because calls[0] is read
    // next.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].gl) << "headless: the overlay still runs, with nothing to draw on";
    EXPECT_GT(calls[0].width, 0);
    // The callback holds a reference to the local `calls`, while the renderer lives until
    // TearDown, so it must be gone before the test returns.
    r.RemoveOverlay(id);
    world->Step(1.0f / 60.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(RenderScene, SharedMaterialIsCommonAndMaterialIsPerObject) {
    auto shared = std::make_shared<Material>();
    shared->name = "Lamp glass";
    SceneObject* a = Cube("a", {0, 0, 3});
    SceneObject* b = Cube("b", {1, 0, 3});
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // Asking for material() gives this renderer its own copy of the shared one, and from then on
    // it draws with that copy. Reading through drawnMaterial() makes no copy, as the pointer check
    // on `rb` shows.
    ra->material()->SetColor("_EmissionColor", Color::White());
    EXPECT_EQ(ra->drawnMaterial()->emissionColor(), Color::White());
    EXPECT_EQ(rb->drawnMaterial(), shared.get()) << "the other lamp keeps the shared material";
    EXPECT_EQ(shared->emissionColor(), Color::Black());
    // Changing the shared material reaches each renderer that still uses it, here `rb`.
    shared->SetColor(Color::Red());
    EXPECT_EQ(rb->drawnMaterial()->color(), Color::Red());
    EXPECT_EQ(ra->material(), ra->material()) << "one instance per renderer";
}

}  // namespace
}  // namespace eng::test

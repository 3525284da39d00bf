// Draws small scenes through the GL backend and reads the pixels back.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/render/ImageFile.h"
#include "tests/render/GLTestContext.h"
#include "tests/render/RoomFixture.h"
#include "tests/render/TestEffectShader.h"

namespace eng::test {
namespace {

constexpr int W = kTestWidth, H = kTestHeight;

// Tests share one window, but each gets a new renderer, so options and kept shadow tiles do not
// pass from one test to the next.
class GLBackend : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        window = SharedTestWindow();
        REQUIRE_GL_WINDOW(window);
        // GL calls go to the current context, so this has to come before the renderer builds its
        // shaders.
        window->MakeCurrent();
        renderer = gl::GLRenderer::Create();
        ASSERT_TRUE(renderer) << "the renderer's shaders must build on " << window->glRenderer();
    }
    void TearDown() override {
        renderer.reset();
        Log::SetEcho(true);
    }
    // Renders the frame and returns its pixels, four bytes each with the top row first, so pixel
    // x, y starts at (y * W + x) * 4. The frame is not const because rendering also writes to it:
    // tests read each item's visible flag afterwards.
    std::vector<uint8_t> Draw(RenderFrame& f) {
        renderer->Render(f, W, H);
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(px, w, h));
        EXPECT_EQ(w, W);
        EXPECT_EQ(h, H);
        return px;
    }
    float Luma(const std::vector<uint8_t>& px, int x, int y, int half = 4) { return MeanLuma(px, W, H, x, y, half); }

    Window* window = nullptr;
    std::unique_ptr<gl::GLRenderer> renderer;
};

// A flat grey wall in full ambient light, filling the view of a camera at
// the origin: a plain picture for the image effects to change. It owns what
// its frame points at, so it stays where it is made.
struct GreyWall {
    std::shared_ptr<Mesh> box = MeshPrimitives::Box();
    Material grey;
    RenderFrame frame;
    GreyWall() {
        grey.SetColor(Color(0.6f, 0.6f, 0.6f));
        frame.environment.ambient = Color::White();
        DrawItem wall;
        wall.mesh = box.get();
        wall.material = &grey;
        // At 5 units away a wall 50 wide covers a view of up to about 157 degrees, so no
        // background shows at the edges.
        wall.model = Room::Place({0, 0, 5}, {50, 50, 0.1f});
        frame.items.push_back(wall);
    }
    // A copied frame would still point at the first wall's material.
    GreyWall(const GreyWall&) = delete;
    GreyWall& operator=(const GreyWall&) = delete;
};

// The player's flashlight: a spot at the eye, looking down the room.
RenderFrame FlashlightRoom(const Room& room) {
    RenderFrame f;
    f.environment.ambient = Color(0.02f, 0.02f, 0.025f);
    room.AddTo(f);
    const Vec3 eye(0, 1.6f, -3.0f);
    f.cameras.push_back(MakeCamera(eye, Rotation::Identity(), static_cast<float>(W) / H));
    LightData torch;
    torch.type = LightType::Spot;
    // Slightly to the right of and below the eye. A light exactly at the eye would have its
    // shadows hidden behind the objects that cast them.
    torch.position = eye + Vec3(0.15f, -0.1f, 0.0f);
    torch.direction = Vec3(0, 0, 1);
    torch.spotAngle = 35.0f;
    torch.range = 15.0f;
    torch.intensity = 2.0f;
    torch.shadows = true;
    f.lights.push_back(torch);
    return f;
}

TEST_F(GLBackend, FlashlightLightsItsConeAndLeavesTheRoomDark) {
    Room room;
    RenderFrame f = FlashlightRoom(room);
    const auto px = Draw(f);
    const float centre = Luma(px, W / 2, H / 2, 6);
    EXPECT_GT(centre, 25.0f) << "the wall in the cone is lit";
    for (auto [x, y] : {std::pair{8, 8}, {W - 9, 8}, {8, H - 9}, {W - 9, H - 9}})
        EXPECT_LT(Luma(px, x, y), 10.0f) << "corner " << x << "," << y << " stays dark";
    // Draw has filled in the visible flags. Item 3 is the wall behind the eye, which looks along
    // +Z, so culling must drop that one and keep the others.
    for (size_t i = 0; i < f.items.size(); ++i)
        EXPECT_EQ(f.items[i].visible, i != 3) << "every part of the room but the wall behind the eye is in view";
    ImageFile::WritePng(TestImagePath("flashlight_room.png"), W, H, px);
}

// The room dimly lit by one lamp straight above a small floating block,
// seen from near the south wall; the block is the frame's last item.
RenderFrame BlockUnderLamp(const Room& room, LightType type, bool shadows) {
    RenderFrame f;
    f.environment.ambient = Color(0.01f, 0.01f, 0.01f);
    room.AddTo(f);
    DrawItem block;
    // The item holds bare pointers into the room, so the room must outlive the returned frame.
    block.mesh = room.box.get();
    block.material = room.wall.get();
    block.model = Room::Place({0, 1.2f, 0}, {0.6f, 0.1f, 0.6f});
    f.items.push_back(block);
    const Vec3 eye(0, 2.6f, -3.5f);
    const Quat look = Rotation::LookRotation(glm::normalize(Vec3(0, 0, 0.3f) - eye));
    f.cameras.push_back(MakeCamera(eye, look, static_cast<float>(W) / H));
    LightData l;
    l.type = type;
    // The lamp hangs at 2.9 and the top of the block is at 1.25, so the block's half width of 0.3
    // grows to 0.3 * 2.9 / 1.65, about 0.53, on the floor. The tests sample the floor at x = 0,
    // inside that shadow, and at x = 1.2, well outside it.
    l.position = {0, 2.9f, 0};
    l.direction = {0, -1, 0};
    l.spotAngle = 100.0f;
    l.range = 8.0f;
    l.intensity = 2.0f;
    l.shadows = shadows;
    f.lights.push_back(l);
    return f;
}

TEST_F(GLBackend, ShadowsFallBehindAnOccluder) {
    // A light straight above a floating block: the floor under the block is
    // in its shadow, the floor beside it is not.
    struct Case {
        LightType type;
        bool shadows;
        bool underIsDarker;
    };
    // The spot without shadows is the control: it shows that the dark floor in the first case
    // comes from the shadow and not from the way the lamp falls on the floor.
    for (const Case c : {Case{LightType::Spot, true, true}, Case{LightType::Spot, false, false},
                         Case{LightType::Directional, true, true}}) {
        SCOPED_TRACE(c.type == LightType::Spot ? "spot" : "directional");
        Room room;
        RenderFrame f = BlockUnderLamp(room, c.type, c.shadows);
        if (c.type == LightType::Directional) f.items[1].castShadows = false;  // the sun shines through the ceiling
        const auto px = Draw(f);
        const CameraData& cam = f.cameras[0];
        auto at = [&](const Vec3& world) {
            // Viewport y grows upwards while picture rows grow downwards, hence the 1 - v.y below.
            const Vec3 v = CameraMath::WorldToViewportPoint(cam.projection, cam.view, world);
            return Luma(px, static_cast<int>(v.x * W), static_cast<int>((1.0f - v.y) * H), 2);
        };
        const float under = at({0, 0, 0.1f}), beside = at({1.2f, 0, 0.1f});
        // Asks for less than half the brightness, so a faint difference from the lamp's falloff
        // does not pass as a shadow.
        if (c.underIsDarker)
            EXPECT_LT(under * 2.0f, beside) << "shadowed floor " << under << " vs lit floor " << beside;
        else if (c.type == LightType::Directional)
            EXPECT_NEAR(under, beside, 3.0f);
        else
            EXPECT_GE(under, beside) << "without shadows the floor right under the light is the brightest";
    }
}

TEST_F(GLBackend, AStillLightKeepsItsShadowUntilACasterInItsViewMoves) {
    Room room;
    RenderFrame f = BlockUnderLamp(room, LightType::Spot, true);
    const Vec3 eye = f.cameras[0].position;
    // The same rotation BlockUnderLamp uses, kept so that the eye can later be moved without being
    // turned.
    const Quat look = Rotation::LookRotation(glm::normalize(Vec3(0, 0, 0.3f) - eye));
    // Projects with the camera the frame holds at the time of the call, so pictures taken before
    // the eye moves must be sampled before it moves.
    auto floorAt = [&](const std::vector<uint8_t>& px, const Vec3& world) {
        const CameraData& cam = f.cameras[0];
        const Vec3 v = CameraMath::WorldToViewportPoint(cam.projection, cam.view, world);
        return Luma(px, static_cast<int>(v.x * W), static_cast<int>((1.0f - v.y) * H), 2);
    };
    const Vec3 middle(0, 0, 0.1f), side(1.2f, 0, 0.1f);

    const auto first = Draw(f);
    EXPECT_EQ(renderer->stats().shadowTilesDrawn, 1);
    EXPECT_LT(floorAt(first, middle) * 2.0f, floorAt(first, side));
    const auto again = Draw(f);
    // The counts are for the latest frame alone. Nothing changed since the first draw, so its one
    // tile is reused and none is drawn.
    EXPECT_EQ(renderer->stats().shadowTilesDrawn, 0);
    EXPECT_EQ(renderer->stats().shadowTilesReused, 1);
    EXPECT_EQ(again, first) << "the kept tile draws the same shadow";

    // The block moves towards the side: the tile is drawn again and the shadow follows.
    f.items.back().model = Room::Place({0.7f, 1.2f, 0}, {0.6f, 0.1f, 0.6f});
    // Seen from the lamp at 2.9, a block at height 1.2 moved to x = 0.7 throws its shadow around
    // 0.7 * 2.9 / 1.7, about 1.19. That covers the side point at 1.2 and frees the middle.
    const auto moved = Draw(f);
    EXPECT_EQ(renderer->stats().shadowTilesDrawn, 1);
    EXPECT_LT(floorAt(moved, side) * 2.0f, floorAt(first, side)) << "the side is in shadow now";
    EXPECT_GT(floorAt(moved, middle), floorAt(first, middle) * 2.0f) << "and the middle is lit";

    // Only the eye moves: the light's view is unchanged, so is its tile, and
    // the picture is the one a renderer drawing every tile afresh makes.
    f.cameras[0] = MakeCamera(eye + Vec3(0.3f, 0, 0), look, static_cast<float>(W) / H);
    const auto looked = Draw(f);
    EXPECT_EQ(renderer->stats().shadowTilesReused, 1);
    // A new renderer has no kept tiles and must draw its own, which the count below confirms. The
    // pictures are compared byte for byte, so a stale tile would show up as a difference.
    renderer = gl::GLRenderer::Create();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(Draw(f), looked);
    EXPECT_EQ(renderer->stats().shadowTilesDrawn, 1);
}

TEST_F(GLBackend, EveryObjectGetsTheLampsThatReachIt) {
    // A row of twelve lamps, each over its own block: more lamps than one
    // draw takes, yet every block is lit by its own.
    RenderFrame f;
    f.environment.ambient = Color::Black();
    auto box = MeshPrimitives::Box();
    Material grey;
    grey.SetColor(Color(0.8f, 0.8f, 0.8f));
    constexpr int kLamps = 12;
    for (int i = 0; i < kLamps; ++i) {
        // Centres the row on x = 0: lamp 0 stands at -16.5, lamp 11 at 16.5, with 3 units between
        // neighbours.
        const float x = (i - (kLamps - 1) * 0.5f) * 3.0f;
        DrawItem d;
        d.mesh = box.get();
        d.material = &grey;
        d.model = Room::Place({x, 0, 20}, {2, 2, 2});
        f.items.push_back(d);
        LightData l;
        l.type = LightType::Point;
        // The lamp is 1.5 in front of its block's face at z = 19, within its range of 2. The
        // nearest edge of the next block is 2 to the side, about 2.5 away, so a block left without
        // its own lamp stays black.
        l.position = {x, 0, 17.5f};
        l.range = 2.0f;
        l.intensity = 3.0f;
        f.lights.push_back(l);
    }
    // A wide view, because the outer blocks reach 17.5 units to each side.
    f.cameras.push_back(MakeCamera({0, 0, 0}, Rotation::Identity(), static_cast<float>(W) / H, 90.0f));
    const auto px = Draw(f);
    const CameraData& cam = f.cameras[0];
    for (int i = 0; i < kLamps; ++i) {
        const float x = (i - (kLamps - 1) * 0.5f) * 3.0f;
        const Vec3 v = CameraMath::WorldToViewportPoint(cam.projection, cam.view, {x, 0, 19});
        EXPECT_GT(Luma(px, static_cast<int>(v.x * W), static_cast<int>((1 - v.y) * H), 1), 8.0f) << "block " << i;
    }
}

TEST_F(GLBackend, ClearModesOfACameraDrawnOverAnother) {
    struct Case {
        CameraClear clear;
        Color expectTop, expectBottom;
    };
    EnvironmentData env;
    // Green above and blue at the horizon, so neither sky colour can be mistaken for the red that
    // the first camera leaves.
    env.skyTop = Color(0, 0.8f, 0);
    env.skyHorizon = Color(0, 0, 0.8f);
    const Color red(1, 0, 0), blue(0, 0, 1);
    const Case cases[] = {{CameraClear::Skybox, env.skyTop, Color(0, 0, 0.4f)},
                          {CameraClear::SolidColor, blue, blue},
                          {CameraClear::Depth, red, red},
                          {CameraClear::Nothing, red, red}};
    for (const Case& c : cases) {
        RenderFrame f;
        f.environment = env;
        const float aspect = static_cast<float>(W) / H;
        f.cameras.push_back(MakeCamera({0, 0, 0}, Rotation::Identity(), aspect));
        // The first camera paints the whole picture red. The frame has no items, so the final
        // colours come from the clears alone, and red remains wherever the second camera does not
        // clear colour.
        f.cameras[0].background = red;
        CameraData over = MakeCamera({0, 0, 0}, Rotation::Euler(-60, 0, 0), aspect);  // looking up
        // The higher depth makes this camera draw after the first one.
        over.depth = 1;
        over.clear = c.clear;
        over.background = blue;
        f.cameras.push_back(over);
        const auto px = Draw(f);
        auto near = [&](int y, const Color& want) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * W + W / 2) * 4];
            return std::abs(p[0] - want.r * 255) < 40 && std::abs(p[1] - want.g * 255) < 60 &&
                   std::abs(p[2] - want.b * 255) < 60;
        };
        EXPECT_TRUE(near(2, c.expectTop)) << "clear mode " << static_cast<int>(c.clear) << " at the top";
        // The sky changes with height, so it is checked at the top row alone; the single-colour
        // modes must also hold at the bottom.
        if (c.clear != CameraClear::Skybox) {
            EXPECT_TRUE(near(H - 3, c.expectBottom)) << static_cast<int>(c.clear);
        }
    }
}

TEST_F(GLBackend, TransparentMaterialsBlendOverWhatIsBehind) {
    RenderFrame f;
    f.environment.ambient = Color::White();
    auto box = MeshPrimitives::Box();
    Material white, glass;
    glass.SetColor(Color(1, 0, 0, 0.5f));
    glass.renderQueue = 3000;
    DrawItem wall, pane;
    wall.mesh = pane.mesh = box.get();
    wall.material = &white;
    wall.model = Room::Place({0, 0, 6}, {20, 20, 0.1f});
    pane.material = &glass;
    pane.model = Room::Place({0, 0, 3}, {1, 1, 0.1f});
    f.items = {pane, wall};  // given front first: the renderer must still draw the glass last
    f.cameras.push_back(MakeCamera({0, 0, 0}, Rotation::Identity(), static_cast<float>(W) / H));
    const auto px = Draw(f);
    const uint8_t* p = &px[(static_cast<size_t>(H / 2) * W + W / 2) * 4];
    // Half red over white keeps red at 255, while green is 0.5 * 0 + 0.5 * 255, about 128. Blended
    // before the wall was there, the pane would have mixed with the clear colour instead.
    EXPECT_GT(p[0], 240);
    EXPECT_NEAR(p[1], 128, 20) << "half the white wall shows through";
}

TEST_F(GLBackend, EffectsStayInsideTheirCamerasPartOfTheScreen) {
    GreyWall wall;
    RenderFrame& f = wall.frame;
    const float aspect = static_cast<float>(W) / H;
    f.cameras.push_back(MakeCamera({0, 0, 0}, Rotation::Identity(), aspect));
    // Half the screen's width at full height, so the aspect is halved too; otherwise the picture
    // would be stretched.
    CameraData right = MakeCamera({0, 0, 0}, Rotation::Identity(), aspect * 0.5f);
    right.depth = 1;
    right.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    f.cameras.push_back(right);
    Material shade(ShaderKind::Effect);
    shade.SetFloat("_Amount", 2.0f);
    ImageEffectData edges;
    edges.kind = ImageEffectKind::Shader;
    edges.shader = EdgeShadeShader();
    edges.material = &shade;
    // An effect goes to the camera added last, so this must come after the right camera is pushed
    // and leaves the left one without any.
    f.AddEffect(edges);
    // Run with and without multisampling, since the effect has to keep to its part of the screen
    // in both.
    for (int samples : {0, 2}) {
        SCOPED_TRACE(samples);
        gl::RenderOptions o;
        o.msaaSamples = samples;
        renderer->SetOptions(o);
        const auto px = Draw(f);
        const float leftCorner = Luma(px, 3, 3, 2), rightCorner = Luma(px, W - 4, 3, 2);
        const float rightMiddle = Luma(px, W * 3 / 4, H / 2, 2);
        // Untouched wall is 0.6 * 255 = 153, so a reading above 140 means practically no shading.
        EXPECT_GT(leftCorner, 140.0f) << "the left camera has no effect";
        EXPECT_LT(rightCorner, 20.0f) << "the right camera's corner is dark";
        EXPECT_GT(rightMiddle, 140.0f) << "the effect is centred on the right camera";
        // Three pixels left of the seam still belongs to the left camera, so shading that spilled
        // across would darken it.
        EXPECT_GT(Luma(px, W / 2 - 3, 3, 1), 140.0f) << "the right camera's corner is its own, not the screen's middle";
    }
}

TEST_F(GLBackend, FogHidesFarWallsInItsColour) {
    Room room;
    RenderFrame f = FlashlightRoom(room);
    f.lights.clear();
    f.environment.ambient = Color::White();
    f.environment.fog.enabled = true;
    f.environment.fog.mode = FogMode::Linear;
    // Linear fog grows from 0 at 0.5 units to full at 2, so at 1.25 it hides half. Under white
    // ambient light an unfogged wall would still show red, which is why red is checked as well as
    // blue.
    f.environment.fog.start = 0.5f;
    f.environment.fog.end = 2.0f;
    f.environment.fog.color = Color(0, 0, 1);
    const auto px = Draw(f);
    const uint8_t* p = &px[(static_cast<size_t>(H / 2) * W + W / 2) * 4];
    EXPECT_LT(p[0], 10);
    EXPECT_GT(p[2], 240) << "the far wall is all fog";
}

TEST_F(GLBackend, EmissionGlowsWithoutAnyLight) {
    Room room;
    RenderFrame f = FlashlightRoom(room);
    f.lights.clear();
    f.environment.ambient = Color::Black();
    Material lamp;
    // With no lamps and black ambient light this colour is all the bulb can show. Its green of 0.5
    // must arrive as 0.5 * 255, about 128, so the narrow tolerance also catches an unwanted change
    // of brightness.
    lamp.SetColor("_EmissionColor", Color(1, 0.5f, 0));
    DrawItem bulb;
    bulb.mesh = room.box.get();
    bulb.material = &lamp;
    // At the eye's height of 1.6 and straight ahead, so the middle pixel falls on the bulb.
    bulb.model = Room::Place({0, 1.6f, 0}, {1, 1, 1});
    f.items.push_back(bulb);
    const auto px = Draw(f);
    const uint8_t* p = &px[(static_cast<size_t>(H / 2) * W + W / 2) * 4];
    EXPECT_GT(p[0], 245);
    EXPECT_NEAR(p[1], 128, 3);
    EXPECT_LT(Luma(px, 8, 8), 2.0f);
}

TEST_F(GLBackend, CullingMaskAndLayersChooseWhatACameraDraws) {
    Room room;
    RenderFrame f;
    f.environment.ambient = Color::White();
    Material red;
    red.SetColor(Color::Red());
    DrawItem d;
    d.mesh = room.box.get();
    d.material = &red;
    d.model = Room::Place({0, 0, 3}, {1, 1, 1});
    d.layerBit = 1u << 9;
    f.items.push_back(d);
    f.cameras.push_back(MakeCamera({0, 0, 0}, Rotation::Identity(), static_cast<float>(W) / H));
    // Everything except layer 9, the object's own layer, so the only item is left out and the
    // middle stays at the dark background.
    f.cameras[0].cullingMask = ~(1u << 9);
    auto px = Draw(f);
    EXPECT_FALSE(f.items[0].visible);
    EXPECT_LT(px[(static_cast<size_t>(H / 2) * W + W / 2) * 4], 5);
    // The same frame is drawn again with the opposite mask, so the visible flag must be worked out
    // anew and not kept from the first draw.
    f.cameras[0].cullingMask = 1u << 9;
    px = Draw(f);
    EXPECT_TRUE(f.items[0].visible);
    EXPECT_GT(px[(static_cast<size_t>(H / 2) * W + W / 2) * 4], 250);
}

TEST_F(GLBackend, ArmsCameraDrawsOverABlurredMainCamera) {
    // The examine view: the scene behind is blurred, the object in front is
    // not; with and without a multisampled frame.
    for (int samples : {0, 4}) {
        SCOPED_TRACE(samples);
        gl::RenderOptions o;
        o.msaaSamples = samples;
        renderer->SetOptions(o);
        RenderFrame f;
        f.environment.ambient = Color::White();
        auto box = MeshPrimitives::Box();
        Material white, green;
        green.SetColor(Color::Green());
        DrawItem stripes[8];
        for (int i = 0; i < 8; ++i) {
            stripes[i].mesh = box.get();
            stripes[i].material = &white;
            // Stripes half a unit wide, one unit apart, from -3.5 to 3.5. The equal gaps give
            // strong light and dark steps for the blur to soften.
            stripes[i].model = Room::Place({-3.5f + i, 0, 10}, {0.5f, 10, 0.1f});
            f.items.push_back(stripes[i]);
        }
        DrawItem held;
        held.mesh = box.get();
        held.material = &green;
        held.model = Room::Place({0, 0, 2}, {0.5f, 0.5f, 0.5f});
        held.layerBit = 1u << 10;
        f.items.push_back(held);
        const float aspect = static_cast<float>(W) / H;
        // The difference between the brightest and darkest pixel along a piece of row 20. The row
        // is near the top, away from the held object in the middle, and single pixels are read so
        // that the measuring itself does not smooth the stripes.
        auto contrast = [&](const std::vector<uint8_t>& px) {
            float lo = 255, hi = 0;
            for (int x = 100; x < 220; ++x) {
                const float l = Luma(px, x, 20, 0);
                lo = std::min(lo, l);
                hi = std::max(hi, l);
            }
            return hi - lo;
        };
        f.cameras.push_back(MakeCamera({0, 0, 0}, Rotation::Identity(), aspect));
        f.cameras[0].cullingMask = ~(1u << 10);
        // Measured before the blur is added, as the reference for the same stripes.
        const float sharp = contrast(Draw(f));
        ImageEffectData blur;
        blur.kind = ImageEffectKind::Blur;
        blur.iterations = 3;
        // Added while the main camera is still the last one, so the blur belongs to it. After the
        // arms camera is pushed it would blur the held object instead.
        f.AddEffect(blur);
        CameraData arms = MakeCamera({0, 0, 0}, Rotation::Identity(), aspect);
        // Clearing depth alone keeps the blurred picture and lets the held object cover it,
        // whatever distances the main camera drew.
        arms.clear = CameraClear::Depth;
        arms.depth = 1;
        arms.cullingMask = 1u << 10;
        f.cameras.push_back(arms);
        const auto px = Draw(f);
        EXPECT_LT(contrast(px), sharp * 0.6f) << "the main camera's picture is blurred";
        // The middle of the picture lies in the gap between the stripes at -0.5 and 0.5, and the
        // held object covers it. Blur on the green would let red in from the white stripes or
        // lower the green.
        const uint8_t* c = &px[(static_cast<size_t>(H / 2) * W + W / 2) * 4];
        EXPECT_GT(c[1], 250);
        EXPECT_LT(c[0], 5) << "the held object is drawn sharp on top";
    }
}

TEST_F(GLBackend, AnEffectShaderDrawsWithItsMaterialsPropertiesOrTheirDefaults) {
    GreyWall wall;
    RenderFrame& f = wall.frame;
    f.cameras.push_back(MakeCamera({0, 0, 0}, Rotation::Identity(), static_cast<float>(W) / H));
    // Drawn before any effect is added; the table's shares are fractions of these two
    // brightnesses.
    const auto plain = Draw(f);
    const float corner = Luma(plain, 4, 4), middle = Luma(plain, W / 2, H / 2);
    // The table's lambda captures this by reference, so it must stay alive until the loop has
    // ended.
    auto black = std::make_shared<Texture>(1, 1, Color::Black());

    struct Case {
        const char* what;
        int shader;
        std::function<void(Material&)> set;  // null: no material at all
        float cornerShare, middleShare;      // of the plain picture's brightness
    } cases[] = {
        {"no material: every property at its default", EdgeShadeShader(), nullptr, 1.0f, 1.0f},
        {"a float darkens the edges", EdgeShadeShader(), [](Material& m) { m.SetFloat("_Amount", 1.5f); }, 0.0f, 1.0f},
        {"a colour tints", EdgeShadeShader(), [](Material& m) { m.SetColor("_Tint", Color(0.5f, 0.5f, 0.5f)); }, 0.5f,
         0.5f},
        {"a texture multiplies", EdgeShadeShader(), [&](Material& m) { m.SetTexture("_Mask", black); }, 0.0f, 0.0f},
        {"an unknown shader copies the picture", 9999, [](Material& m) { m.SetFloat("_Amount", 1.5f); }, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new material for each row, so a property set by one row cannot reach the next.
        Material m(ShaderKind::Effect);
        if (c.set) c.set(m);
        // The frame is reused, so both the list and the camera's count are emptied. A leftover
        // pass would run again and point at the previous row's material, which is already
        // destroyed.
        f.effects.clear();
        f.cameras[0].effectCount = 0;
        ImageEffectData pass;
        pass.kind = ImageEffectKind::Shader;
        pass.shader = c.shader;
        pass.material = c.set ? &m : nullptr;
        f.AddEffect(pass);
        const auto px = Draw(f);
        // For the tint of 0.5, a corner of about 153 must come out near 76; a black mask must
        // bring it to 0.
        EXPECT_NEAR(Luma(px, 4, 4), corner * c.cornerShare, 4.0f);
        EXPECT_NEAR(Luma(px, W / 2, H / 2), middle * c.middleShare, 4.0f);
    }
}

TEST(EffectShaders, ANameIsTakenOnceAndTexturesAreBounded) {
    Log::SetEcho(false);
    LogCapture log;
    const int id = EdgeShadeShader();
    ASSERT_GE(id, 0);
    EXPECT_EQ(EffectShaders::Find("TestEdgeShade"), id);
    // A name is found with or without the "Hidden/" prefix.
    EXPECT_EQ(EffectShaders::Find("Hidden/TestEdgeShade"), id);
    EXPECT_EQ(EffectShaders::Find("NoSuchShader"), -1);
    // The name is already taken, so registering it again is refused and the first shader keeps its
    // id.
    EXPECT_EQ(EffectShaders::Register({"TestEdgeShade", "void main() {}", {}}), -1);
    EffectShader many{"TestManyTextures", "void main() {}", {}};
    // The <= is deliberate: it adds one texture more than the limit, the smallest number that must
    // be refused.
    for (int i = 0; i <= EffectShaders::kMaxTextures; ++i)
        many.properties.push_back(EffectProperty::Texture("_T" + std::to_string(i), "uT" + std::to_string(i),
                                                          EffectFallback::Clear));
    EXPECT_EQ(EffectShaders::Register(many), -1);
    // A refused shader must leave no entry behind under its name.
    EXPECT_EQ(EffectShaders::Find("TestManyTextures"), -1);
    // One error for the repeated name and one for the extra texture; looking up an unknown name
    // logs none.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    Log::SetEcho(true);
}

}  // namespace
}  // namespace eng::test

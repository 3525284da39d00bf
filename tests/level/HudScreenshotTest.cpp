#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "game/player/CameraBloodEffect.h"
#include "game/player/VignetteEffect.h"
#include "platform/core/Time.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/gl/UiOverlay.h"
#include "game/interaction/InteractManager.h"
#include "game/level/ScriptManager.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

// One hidden window of each kind for the process: closing the last GL
// context would unload the driver and its small leaks could no longer be named.
eng::Window* MakeWindow(eng::GraphicsApi api) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    eng::WindowSettings s;
    s.api = api;
    s.title = "level test";
    s.hidden = true;
    s.resizable = false;
    s.vSyncCount = 0;
    return eng::Window::Create(s).release();
}
eng::Window* HudWindow() {
    static eng::Window* window = MakeWindow(eng::GraphicsApi::Auto);
    return window;
}
// The context a phone draws on.
eng::Window* EsWindow() {
    static eng::Window* window = MakeWindow(eng::GraphicsApi::GLES);
    return window;
}

// Mean brightness of a region given in fractions of the picture, from its top left.
float MeanLuma(const std::vector<uint8_t>& px, int w, int h, float x0, float y0, float x1, float y1) {
    double sum = 0;
    int n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
        for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

class HudPictureTest : public LevelTest {
protected:
    // Pictures the hall, then the HUD over it with everything shown at once,
    // into `<name>_hall.png` and `<name>_hud.png`; checks that each part of
    // the HUD stands out, and hands the HUD picture back.
    std::vector<uint8_t> HudPicture(eng::Window* window, const std::string& name, int& w, int& h) {
    StartLevel();
    if (!world().System<eng::Renderer>().AttachWindow(window)) {
        ADD_FAILURE() << "the renderer takes no window";
        return {};
    }
    eng::InstallUiOverlay(world());
    eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
    Frames(5);
    const auto dir = std::filesystem::temp_directory_path() / "level_tests";
    std::filesystem::create_directories(dir);
    const std::string plain = (dir / (name + "_hall.png")).string();
    EXPECT_TRUE(eng::Screenshot::Capture(world(), *window, 1, plain));

    // The interaction ray hides the prompts every frame nothing is aimed at;
    // these are shown by hand.
    gm->scriptManager->interact->SetEnabled(false);
    gm->ShowHint("The door is locked, you need a Key to open!");
    gm->AddPickupMessage("Old Key");
    gm->AddMessage("Something moved upstairs");
    gm->WarningMessage("You have maximum health");
    gm->ShowInteractSprite(1, "Open", "E");
    gm->ShowInteractSprite(2, "Shoot", "Mouse0");
    gm->ShowGrabSprites();
    gm->ValveSlider->SetValue(0.6f);
    gm->ValveSlider->object().SetActive(true);
    const std::string hud = (dir / (name + "_hud.png")).string();
    EXPECT_TRUE(eng::Screenshot::Capture(world(), *window, 3, hud));
    world().System<eng::Renderer>().DetachWindow();

    std::vector<uint8_t> before, after;
    if (!eng::ImageFile::ReadPng(plain, w, h, before) || !eng::ImageFile::ReadPng(hud, w, h, after)) {
        ADD_FAILURE() << "no pictures in " << dir;
        return {};
    }
    struct Region {
        const char* what;
        float x0, y0, x1, y1;
    } regions[] = {
        {"the notices, top right", 0.66f, 0.16f, 0.98f, 0.30f},
        {"the hint line", 0.25f, 0.75f, 0.75f, 0.81f},
        {"the grab bar", 0.30f, 0.84f, 0.70f, 0.92f},
        {"the first prompt", 0.43f, 0.58f, 0.62f, 0.62f},
    };
    for (const auto& r : regions)
        EXPECT_GT(MeanLuma(after, w, h, r.x0, r.y0, r.x1, r.y1), MeanLuma(before, w, h, r.x0, r.y0, r.x1, r.y1) + 3.0f)
            << r.what << " should stand out (" << hud << ")";
    return after;
    }
};

TEST_F(HudPictureTest, TheHudDrawsTheHintNoticesPromptsAndBarsOverTheDarkHall) {
    eng::Window* window = HudWindow();
    if (!window) GTEST_SKIP() << "no GL context can be created here";
    int w = 0, h = 0;
    HudPicture(window, "scene_city", w, h);
}

// A phone draws on OpenGL ES 3.0: the same HUD stands out over the hall there.
TEST_F(HudPictureTest, OnAnEsContextTheHudDrawsAsOnTheDesktop) {
    eng::Window* window = EsWindow();
    if (!window) GTEST_SKIP() << "no GL ES context can be created here";
    ASSERT_TRUE(window->isGLES());
    int w = 0, h = 0;
    HudPicture(window, "scene_city_es", w, h);
}

TEST_F(LevelTest, TheBloodOverlayReddensAndTheVignetteDarkensTheEdgesOfTheView) {
    eng::Window* window = HudWindow();
    if (!window) GTEST_SKIP() << "no GL context can be created here";
    std::ifstream file("tests/level/walkthrough.txt");
    StartLevel(std::string(std::istreambuf_iterator<char>(file), {}));
    Frames(109);                  // down the corridor, its lamps on the walls
    eng::Time::SetTimeScale(0);  // and holding still there
    ASSERT_TRUE(world().System<eng::Renderer>().AttachWindow(window));
    eng::SceneObject* camera = world().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
    auto* blood = camera->GetComponent<game::CameraBloodEffect>();
    ASSERT_NE(blood, nullptr);
    const auto dir = std::filesystem::temp_directory_path() / "level_tests";
    std::filesystem::create_directories(dir);
    auto picture = [&](const char* name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(eng::Screenshot::Capture(world(), *window, 1, path));
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(eng::ImageFile::ReadPng(path, w, h, px));
        return std::make_tuple(px, w, h);
    };
    const auto [plain, w, h] = picture("scene_city_plain.png");
    // Mean of one channel over a region given in fractions of the picture.
    auto channel = [&](const std::vector<uint8_t>& px, int c, float x0, float y0, float x1, float y1) {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n)
                sum += px[(static_cast<size_t>(y) * w + x) * 4 + c];
        return n ? sum / n : 0.0;
    };
    const float edge[] = {0.0f, 0.3f, 0.04f, 0.7f}, middle[] = {0.45f, 0.45f, 0.55f, 0.55f};
    auto red = [&](const std::vector<uint8_t>& px, const float* r) {
        return channel(px, 0, r[0], r[1], r[2], r[3]) - channel(px, 1, r[0], r[1], r[2], r[3]);
    };
    auto luma = [&](const std::vector<uint8_t>& px, const float* r) { return MeanLuma(px, w, h, r[0], r[1], r[2], r[3]); };

    blood->bloodAmount = 1.0f;
    const auto [bloody, w2, h2] = picture("scene_city_blood.png");
    EXPECT_GT(red(bloody, edge), red(plain, edge) + 20.0) << "the edge turns red";
    EXPECT_NEAR(luma(bloody, middle), luma(plain, middle), 3.0f) << "the middle stays clear";
    blood->bloodAmount = 0.0f;

    auto* vignette = camera->AddComponent<game::VignetteEffect>();
    vignette->intensity = 1.5f;
    const auto [dark, w3, h3] = picture("scene_city_vignette.png");
    EXPECT_LT(luma(dark, edge), luma(plain, edge) * 0.5f) << "the edge darkens";
    EXPECT_NEAR(luma(dark, middle), luma(plain, middle), 3.0f) << "the middle keeps its light";
    world().System<eng::Renderer>().DetachWindow();
}

}  // namespace
}  // namespace level_test

// Pictures of Scene City's held items and inventory, drawn in a hidden
// window: the flashlight's cone must light the dark hall, the open
// inventory must name its items in Chinese and in English.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/flow/LocalizationManager.h"
#include "platform/input/TouchControls.h"
#include "platform/overlay/AttachScreenOverlays.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "game/inventory/InventorySlot.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Text.h"
#include "platform/ui/gl/UiOverlay.h"
#include "tests/inventory/HeldItemsFixture.h"

namespace held_test {
namespace {

class PicturesTest : public HeldItemsTest {
protected:
    static eng::Window* Hidden() {
        static eng::Window* window = [] {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            eng::WindowSettings s;
            s.title = "held items";
            s.hidden = true;
            s.resizable = false;
            s.vSyncCount = 0;
            return eng::Window::Create(s).release();
        }();
        return window;
    }
    // Only the frames a picture is taken of are drawn: in software GL under
    // the sanitizers each drawn frame costs most of a second, and the frames
    // the items take to come up are never looked at. Capture attaches the
    // window for its frame; Picture lets it go again.
    bool Attach() {
        window = Hidden();
        if (!window) return false;
        if (!world().System<eng::Renderer>().AttachWindow(window)) return false;
        world().System<eng::Renderer>().DetachWindow();
        eng::InstallUiOverlay(world());
        Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
        return true;
    }
    void TearDown() override {
        if (runtime && window) world().System<eng::Renderer>().DetachWindow();
        HeldItemsTest::TearDown();
    }
    // Writes the picture and answers the mean brightness of its middle.
    float Picture(const std::string& name) {
        const auto dir = std::filesystem::temp_directory_path() / "inventory_tests";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(eng::Screenshot::Capture(world(), *window, 1, path));
        world().System<eng::Renderer>().DetachWindow();
        int& w = shotWidth;
        int& h = shotHeight;
        std::vector<uint8_t>& px = shot;
        EXPECT_TRUE(eng::ImageFile::ReadPng(path, w, h, px));
        double sum = 0;
        int n = 0;
        for (int y = h * 2 / 5; y < h * 3 / 5; ++y)
            for (int x = w * 2 / 5; x < w * 3 / 5; ++x, ++n) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    // Pixels of the last picture's middle fifth that glow green, as night
    // sights do in the dark.
    int GreenGlowInTheMiddle() const {
        int n = 0;
        for (int y = shotHeight * 2 / 5; y < shotHeight * 3 / 5; ++y)
            for (int x = shotWidth * 2 / 5; x < shotWidth * 3 / 5; ++x) {
                const uint8_t* p = &shot[(static_cast<size_t>(y) * shotWidth + x) * 4];
                if (p[1] > 150 && p[1] > p[0] + 60 && p[1] > p[2] + 40) ++n;
            }
        return n;
    }
    eng::Window* window = nullptr;
    std::vector<uint8_t> shot;
    int shotWidth = 0, shotHeight = 0;
};

TEST_F(PicturesTest, TheFlashlightLightsTheDarkHallAndTheCandleAndTheAimedGunShow) {
    Start();
    if (!Attach()) GTEST_SKIP() << "no GL context can be created here";
    Teleport({1.0f, 1.1f, 1.0f});
    Frames(3);
    Look(-120, -12);  // towards the side table and the study door
    const float dark = Picture("hall_dark.png");
    FlashlightInHand();
    Seconds(0.5f);
    const float lit = Picture("held_flashlight.png");
    EXPECT_GT(lit, dark + 8.0f) << "the cone should light the wall";

    switcher->selectItem(kHeldCandle);
    ASSERT_TRUE(RunUntil([&] { return Out(kHeldCandle) && !candle->IsPressed; }, 2.0f));
    Seconds(0.6f);
    Picture("held_candle.png");

    GunInHand(8, 16);
    Input::PressKey(KeyCode::Mouse1);
    Seconds(0.6f);
    EXPECT_TRUE(gun->aiming);
    Picture("held_gun_aimed.png");
    // Aimed in the dark hall, the gun is its sights: three glowing dots.
    EXPECT_GT(GreenGlowInTheMiddle(), 30);
    Input::ReleaseKey(KeyCode::Mouse1);
}

TEST_F(PicturesTest, OnScreenTheGunInHandBringsItsAimAndModeButtons) {
    Start();
    if (!Attach()) GTEST_SKIP() << "no GL context can be created here";
    eng::AttachScreenOverlays(world(), world().System<eng::Renderer>());
    Input::touchControls().SetEnabled(true);
    Teleport({1.0f, 1.1f, 1.0f});
    Frames(3);
    Look(-120, -12);
    GunInHand(8, 16);
    Frames(1);
    Picture("held_gun_touch.png");
    EXPECT_TRUE(Input::touchControls().FindButton("aim")->visible);
}

TEST_F(PicturesTest, AMonsterStandsInTheFlashlightsCone) {
    Start();
    if (!Attach()) GTEST_SKIP() << "no GL context can be created here";
    ASSERT_NE(MonsterAhead(3.2f), nullptr);
    const float dark = Picture("monster_dark.png");
    FlashlightInHand();
    Seconds(0.5f);
    EXPECT_GT(Picture("monster_flashlight.png"), dark + 8.0f) << "the cone should find the monster";
}

TEST_F(PicturesTest, ThroughTheRiflesScopeAMonsterDownTheHall) {
    Start();
    if (!Attach()) GTEST_SKIP() << "no GL context can be created here";
    ASSERT_NE(MonsterAhead(5.0f), nullptr);
    game::WeaponController* rifle = switcher->ItemAt(kHeldRifle)->GetComponent<game::WeaponController>();
    inv->AddItemToSlot(kRifle, 1);
    switcher->selectItem(kHeldRifle);
    ASSERT_TRUE(RunUntil([&] { return rifle->selected; }, 2.0f));
    Picture("held_rifle.png");
    Input::PressKey(KeyCode::Mouse1);
    Seconds(1.0f);
    EXPECT_TRUE(rifle->inScope);
    Picture("held_rifle_scope.png");
    Input::ReleaseKey(KeyCode::Mouse1);
}

TEST_F(PicturesTest, TheInventoryNamesItsItemsInChineseAndInEnglish) {
    Start();
    if (!Attach()) GTEST_SKIP() << "no GL context can be created here";
    for (int id : std::initializer_list<int>{kFlashlight, kBattery, kCandle, kPistol, kBullets, 4, 9}) inv->AddItemToSlot(id, id == kBullets ? 16 : 1);
    Frames(1);
    Press(KeyCode::Tab);
    ASSERT_TRUE(gm->TabButtonPanel->activeSelf());
    for (const char* lang : {"zh", "en"}) {
        SCOPED_TRACE(lang);
        game::LocalizationManager::GetInstance().setLang(lang);
        inv->DeselectSelected();
        eng::PointerEventData tap;
        inv->SlotAt(0)->OnPointerClick(tap);
        Frames(2);
        EXPECT_EQ(inv->ItemLabel->text, std::string(lang) == "zh" ? "手电筒" : "Flashlight");
        Picture(std::string("inventory_") + lang + ".png");
    }
}

TEST_F(PicturesTest, AimedAtTheLockedStudyDoorThePromptSaysItsKey) {
    Start();
    if (!Attach()) GTEST_SKIP() << "no GL context can be created here";
    SceneObject* pivot = world().Find("Study/Study Door/Pivot");
    ASSERT_NE(pivot, nullptr);
    Teleport({-3.0f, 1.1f, 1.2f});
    Frames(3);
    LookAt(pivot->GetComponent<Collider>()->bounds().center());
    FlashlightInHand();  // to see the door by
    Seconds(0.3f);
    SceneObject* prompt = gm->InteractSprite.get();
    ASSERT_TRUE(prompt && prompt->activeSelf());
    EXPECT_EQ(prompt->GetComponent<Text>()->text, "使用");
    Picture("door_prompt.png");
}

}  // namespace
}  // namespace held_test

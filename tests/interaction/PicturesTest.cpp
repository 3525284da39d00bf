// What the player sees of examining and of the keypad, drawn in a real (hidden)
// window: the examined music box sharp over the blurred hall, and the fuse
// box keypad with digits on its display. The pictures stay in the temporary
// folder (interaction_tests/) for a person to look at.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/ImageFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "tests/support/PictureWindow.h"
#include "platform/ui/gl/UiOverlay.h"
#include "tests/interaction/PowerFixture.h"

namespace grab_test {
namespace {

struct Picture {
    std::vector<uint8_t> px;
    int w = 0, h = 0;

    // Mean brightness of a region given in fractions of the picture, from its top left.
    float Luma(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    // How much redder than blue a region is, on average.
    float Redness(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++n) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                sum += p[0] - p[2];
            }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    // How much neighbouring pixels differ over a region: low when it is blurred.
    float Sharpness(float x0, float y0, float x1, float y1) const {
        double sum = 0;
        int n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x + 1 < static_cast<int>(x1 * w); ++x, ++n) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - p[c + 4]);
            }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
};

class PicturesTest : public PowerTest {
protected:
    // Only the frames a picture is taken of are drawn (each costs most of a
    // second in software GL under the sanitizers): Capture attaches the
    // window for its frame and Take lets it go again.
    bool AttachWindow() {
        window = testing_support::PictureWindow();
        if (!window) return false;
        EXPECT_TRUE(world().System<eng::Renderer>().AttachWindow(window));
        world().System<eng::Renderer>().DetachWindow();
        eng::InstallUiOverlay(world());
        eng::Input::SetScreenSize({static_cast<float>(window->width()), static_cast<float>(window->height())});
        return true;
    }
    void TearDown() override {
        if (window) world().System<eng::Renderer>().DetachWindow();
        PowerTest::TearDown();
    }
    Picture Take(const std::string& name) {
        const auto dir = std::filesystem::temp_directory_path() / "interaction_tests";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / name).string();
        Picture p;
        EXPECT_TRUE(eng::Screenshot::Capture(world(), *window, 1, path));
        world().System<eng::Renderer>().DetachWindow();
        EXPECT_TRUE(eng::ImageFile::ReadPng(path, p.w, p.h, p.px)) << path;
        return p;
    }

    eng::Window* window = nullptr;
};

TEST_F(PicturesTest, TheExaminedMusicBoxIsDrawnSharpOverTheBlurredHall) {
    if (!AttachWindow()) GTEST_SKIP() << "no GL context can be created here";
    eng::SceneObject* box = Object("Props/Music Box");
    ASSERT_NE(box, nullptr);
    StandLookingAt({2.0f, 1.1f, 1.9f}, box->transform().position());
    const Picture before = Take("music_box_aimed.png");

    Press(KeyCode::Q);
    ASSERT_TRUE(examine->isObjectHeld);
    Seconds(1.0f);  // drawn up to the eyes
    eng::Input::PressKey(KeyCode::X);  // and its name as a hint
    Frames(2);
    const Picture held = Take("music_box_examined.png");
    eng::Input::ReleaseKey(KeyCode::X);

    // Its wooden sides fill the middle of the view, the hall behind is blurred.
    EXPECT_GT(held.Redness(0.40f, 0.35f, 0.58f, 0.60f), before.Redness(0.40f, 0.35f, 0.58f, 0.60f) + 5.0f);
    EXPECT_LT(held.Sharpness(0.75f, 0.10f, 0.98f, 0.45f), before.Sharpness(0.75f, 0.10f, 0.98f, 0.45f) * 0.8f);
}

TEST_F(PicturesTest, TheKeypadDisplayShowsTheTypedDigits) {
    if (!AttachWindow()) GTEST_SKIP() << "no GL context can be created here";
    eng::SceneObject* display = Object("Power/Fuse Box/Keypad");
    ASSERT_NE(display, nullptr);
    const Vec3 at = display->transform().position();
    StandLookingAt({at.x, 1.1f, at.z + 0.9f}, at);  // in the store room, in front of the fuse box
    const Picture empty = Take("keypad_empty.png");
    Type({4, 7, 1});
    const Picture typed = Take("keypad_typed.png");
    EXPECT_EQ(Display(), "471");
    EXPECT_GT(typed.Sharpness(0.3f, 0.2f, 0.7f, 0.8f), empty.Sharpness(0.3f, 0.2f, 0.7f, 0.8f))
        << "the digits stand out on the display";
}

}  // namespace
}  // namespace grab_test

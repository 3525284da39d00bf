/*
 * Loads the UiSample scene into a world without a window, runs one frame and uses its elements by
 * path. The order matters: real input is switched off and the screen size set before loading, and
 * the frame runs before any element is read or tapped. Object names, start values and the title
 * are those of the scene, so editing it can break the checks here.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {

// The sample screen loads headless, has every kind of element and works
// with the pointer the way it looks in its screenshot.
TEST(UiSampleScene, LoadsAndWorksWithoutAScreen) {
    // Declared before the world so that it catches messages from loading and outlives the world.
    LogCapture log;
    World world;
    auto& ui = world.System<UiSystem>();
    ui.readInput = false;
    ui.SetScreenSize({1280, 720});
    ASSERT_TRUE(world.scenes().LoadSceneNow("UiSample")) << log.Text();
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();

    auto* start = world.Find("Canvas/Panel/StartButton")->GetComponent<Button>();
    auto* locked = world.Find("Canvas/Panel/LockedButton")->GetComponent<Button>();
    auto* slider = world.Find("Canvas/Panel/VolumeSlider")->GetComponent<Slider>();
    auto* toggle = world.Find("Canvas/Panel/FullScreenToggle")->GetComponent<Toggle>();
    auto* dropdown = world.Find("Canvas/Panel/QualityDropdown")->GetComponent<Dropdown>();
    ASSERT_TRUE(start && locked && slider && toggle && dropdown);
    EXPECT_TRUE(world.Find("Canvas/Panel/Icons/Faded")->GetComponent<CanvasGroup>());
    EXPECT_EQ(dropdown->captionText->text, "中 Medium");
    EXPECT_FLOAT_EQ(slider->value, 0.65f);

    int starts = 0, lockedClicks = 0;
    start->onClick.AddListener([&] { ++starts; });
    locked->onClick.AddListener([&] { ++lockedClicks; });
    EXPECT_TRUE(UiTap("Canvas/Panel/StartButton"));
    // True means that something was tapped, not that it reacted: the locked button gets no click.
    EXPECT_TRUE(UiTap("Canvas/Panel/LockedButton"));
    EXPECT_TRUE(UiTap("Canvas/Panel/FullScreenToggle/Box"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(lockedClicks, 0);
    // The tap went to the child Box and still reached the toggle, which starts switched on.
    EXPECT_FALSE(toggle->isOn);

    // Every text is drawn, Chinese characters included.
    ui.BuildDrawList();
    auto* title = world.Find("Canvas/Panel/Title");
    int titleGlyphs = 0;
    for (const UiQuad& q : ui.drawList().quads())
        if (q.source == title) ++titleGlyphs;
    // Two Chinese characters and eight letters; a space adds no quad.
    EXPECT_EQ(titleGlyphs, 10);  // 设置 and Settings
}

}  // namespace
}  // namespace eng

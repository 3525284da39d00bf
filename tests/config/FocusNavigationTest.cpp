// Working the options page with the arrow keys, a controller's pad, Submit
// and Cancel, as the interface reads them each frame.
#include "platform/ui/FocusNavigation.h"
#include "tests/config/OptionsFixture.h"

namespace config_test {
namespace {

using eng::KeyCode;

class FocusTest : public OptionsTest {
protected:
    std::string Selected() {
        eng::SceneObject* s = eng::EventSystem::currentSelectedGameObject();
        return s ? s->name : "";
    }
};

TEST_F(FocusTest, ArrowsMoveThroughThePageAndSubmitAndCancelWorkIt) {
    auto& page = Page();
    Show(page);
    EXPECT_EQ(Selected(), "");
    Tap({KeyCode::DownArrow});
    EXPECT_EQ(Selected(), "VolumeSlider") << "the first move selects the page's first element";
    Tap({KeyCode::DownArrow});
    EXPECT_EQ(Selected(), "SensitivitySlider");
    Tap({KeyCode::JoystickButton11});  // the pad's down
    EXPECT_EQ(Selected(), "BrightnessSlider");

    // Left and right move a selected slider instead of the focus.
    const float before = page.brightnessSlider->value;
    Tap({KeyCode::RightArrow});
    EXPECT_EQ(Selected(), "BrightnessSlider");
    EXPECT_NEAR(page.brightnessSlider->value, before + 0.1f, 1e-4f);

    Tap({KeyCode::UpArrow});
    Tap({KeyCode::UpArrow});
    EXPECT_EQ(Selected(), "VolumeSlider");
    Tap({KeyCode::JoystickButton13});  // the pad's right: off a slider it moves the value
    Tap({KeyCode::DownArrow});
    Tap({KeyCode::DownArrow});
    Tap({KeyCode::DownArrow});
    EXPECT_EQ(Selected(), "Resolution");
    // Right of the resolution is the drop-down on its row in the next column.
    Tap({KeyCode::RightArrow});
    EXPECT_EQ(Selected(), "TextureQuality");
    Tap({KeyCode::UpArrow});
    Tap({KeyCode::JoystickButton10});  // the pad's up
    EXPECT_EQ(Selected(), "Antialiasing");

    // Submit opens the list; down picks the next row, Submit chooses it.
    ASSERT_EQ(page.antialiasing->value, 1);
    Tap({KeyCode::Return});
    ASSERT_TRUE(page.antialiasing->IsExpanded());
    Tap({KeyCode::DownArrow});
    Tap({KeyCode::Return});
    EXPECT_FALSE(page.antialiasing->IsExpanded());
    EXPECT_EQ(page.antialiasing->value, 2);
    EXPECT_EQ(page.antiaLevel, 4);
    Frame();
    EXPECT_EQ(page.quality->value, 3) << "a change by keys counts like one by the pointer";

    // While the list is open the focus stays in it; Cancel closes it unchanged.
    Tap({KeyCode::JoystickButton0});  // the controller's A is Submit
    ASSERT_TRUE(page.antialiasing->IsExpanded());
    Tap({KeyCode::RightArrow});
    Tap({KeyCode::DownArrow});
    Tap({KeyCode::Escape});
    EXPECT_FALSE(page.antialiasing->IsExpanded());
    EXPECT_EQ(page.antialiasing->value, 2);
    EXPECT_EQ(Selected(), "Antialiasing");

    // Cancel with the list closed presses the page's way back.
    Tap({KeyCode::JoystickButton1});
    EXPECT_FALSE(page.OptionsTab->activeSelf());
}

TEST_F(FocusTest, AnOpenPanelKeepsTheFocusAndTheRebindingDialogueKeepsTheKeys) {
    auto& page = Page();
    Show(page);
    auto& nav = world().System<eng::UiSystem>().navigation();
    eng::EventSystem::SetSelectedGameObject(world().Find("Canvas/OptionsMenu/OptionsTab/Controls/List/Forward/ForwardButton"));
    // Submit on a key button starts the dialogue: the arrows are then keys to bind, not moves.
    Tap({KeyCode::Return});
    auto& controller = *world().Find("Canvas/OptionsMenu/OptionsTab/Controls/List")->GetComponent<game::InputController>();
    ASSERT_TRUE(controller.rebind);
    Tap({KeyCode::UpArrow});
    EXPECT_FALSE(controller.rebind);
    EXPECT_EQ(Selected(), "ForwardButton");
    EXPECT_EQ(LabelOfPath("Canvas/OptionsMenu/OptionsTab/Controls/List/Forward/ForwardButton"), "UpArrow");

    // The duplicate-key panel covers the page: only its two buttons can take the focus.
    eng::EventSystem::SetSelectedGameObject(world().Find("Canvas/OptionsMenu/OptionsTab/Controls/List/Backward/BackwardButton"));
    Tap({KeyCode::Return});
    Tap({KeyCode::UpArrow});  // Forward's key now
    ASSERT_TRUE(page.DuplicateControl->activeSelf());
    std::vector<std::string> reachable;
    for (const auto& c : nav.Candidates()) reachable.push_back(c.selectable->object().name);
    EXPECT_EQ(reachable, (std::vector<std::string>{"Rewrite", "Keep"}));
    Tap({KeyCode::Escape});  // Cancel: keep the old key
    EXPECT_FALSE(page.DuplicateControl->activeSelf());
    EXPECT_TRUE(page.OptionsTab->activeSelf()) << "Cancel answered the panel, not the page";
    EXPECT_EQ(LabelOfPath("Canvas/OptionsMenu/OptionsTab/Controls/List/Backward/BackwardButton"), "S");
}

}  // namespace
}  // namespace config_test

#pragma once
// The real options page (HUD/OptionsPage) on a canvas, beside a settings
// owner: "MENUMANAGER" (the main menu) or "GAMEMANAGER" (a level), each
// with its ConfigActionManager. The renderer's quality and the headless
// screen start from their defaults in every test.
#include <string>

#include "game/config/StoredGraphics.h"
#include "game/config/UIOptions.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "tests/config/BindingFixture.h"

namespace config_test {

class OptionsTest : public BindingTest {
protected:
    void SetUp() override {
        BindingTest::SetUp();
        eng::QualitySettings::Reset();
        eng::Screen::SetResolution(1280, 720, false);
    }
    void TearDown() override {
        eng::QualitySettings::Reset();
        BindingTest::TearDown();
    }

    // `owner` is "MENUMANAGER" or "GAMEMANAGER"; the page is the main menu's for the first.
    game::UIOptions& Page(const std::string& owner = "MENUMANAGER", const std::string& ownerComponents = "") {
        const bool menu = owner == "MENUMANAGER";
        eng::SceneLoader::InstantiateJson(world(), R"({"name": ")" + owner +
                                                       R"(", "components": [{"type": "ConfigActionManager"})" +
                                                       ownerComponents + "]}",
                                          nullptr, "owner");
        eng::SceneLoader::InstantiateJson(world(), std::string(R"({"name": "Canvas", "components": [
            {"type": "Canvas", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]},
            {"type": "RectTransform", "stretch": true}],
            "children": [{"template": "HUD/OptionsPage", "overrides": {"OptionsMenu": {"UIOptions": {"isMainMenu": )") +
                                                       (menu ? "true" : "false") + "}}}}]}",
                                          nullptr, "canvas");
        Frame();  // start: the page loads
        return *world().Find("Canvas/OptionsMenu")->GetComponent<game::UIOptions>();
    }
    void Show(game::UIOptions& page) {
        page.OptionsTab->SetActive(true);
        Frame();
    }
    std::string LabelOfPath(const std::string& buttonPath) {
        return game::ControlLabels::LabelText(world().Find(buttonPath));
    }
    // A player's change of a drop-down (the listeners run, as from the open list).
    static void Choose(const eng::Ref<eng::Dropdown>& d, int position) { d->ChooseOption(position); }
};

}  // namespace config_test

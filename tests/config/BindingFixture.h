/*
 * Builds a complete key-binding menu from JSON and lets a test work it as a player would, with
 * clicks, key presses and frames. SetUp prepares the preferences, the input state and an empty
 * world; the test then calls BuildMenu before using the helpers that look up objects by path.
 * Click selects a row's button and fires it, Tap feeds keys to the world over two frames, and
 * LabelOf reads what the row then shows. Input and preferences are global, so TearDown resets and
 * closes them.
 */
#pragma once
// A world with input, interface selection and a private preference store,
// and a key-binding menu built from level data:
//
//   MENUMANAGER (InputController, ConfigActionManager)
//     Controls (ControlsHelper)
//       <action> / Name, <action>Button (Button) / Label (Text)
//     Options (UIOptions)   Duplicate / Question (Text)   Apply   Back
#include <string>
#include <vector>

#include "game/config/ConfigActionManager.h"
#include "game/config/ControlLabels.h"
#include "game/config/InputController.h"
#include "game/config/InputManager.h"
#include "game/config/UIOptions.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "tests/config/ConfigFixture.h"

namespace config_test {

// One row of the menu. The name also becomes part of object names and paths and is put into the
// JSON unescaped, so it must contain no quotes, backslashes or slashes.
struct Action {
    std::string name;
    std::string defaultKey;  // "" leaves the record's default (None)
};

// Leaves the world empty after SetUp, so that each test can choose its actions and the
// controller's extra fields.
class BindingTest : public ConfigTest {
protected:
    void SetUp() override {
        // The base comes first, because root() is used for the preference file on the next line.
        ConfigTest::SetUp();
        eng::Prefs::Open(root() / "prefs.sqlite");
        eng::Input::Reset();
        world_ = std::make_unique<eng::World>();
        world_->System<eng::InputSystem>();
        world_->System<eng::UiSystem>();
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while input and preferences are still
        // there to be used.
        world_.reset();
        eng::Input::Reset();
        eng::Prefs::Close();
        ConfigTest::TearDown();
    }

    eng::World& world() { return *world_; }

    static std::vector<Action> StandardActions() {
        // Four different keys, so the menu starts without a duplicate binding.
        return {{"Forward", "W"}, {"Backward", "S"}, {"Jump", "Space"}, {"Use", "E"}};
    }

    // `controllerFields` are extra JSON members of the InputController record.
    eng::SceneObject* BuildMenu(const std::vector<Action>& actions, const std::string& controllerFields = "",
                                bool withHelper = true) {
        // Both lists are built from the same actions: list holds the records of ControlsHelper,
        // rows the objects they point to. The names have to agree, or a record's path would lead
        // nowhere.
        std::string list, rows;
        for (const Action& a : actions) {
            if (!list.empty()) list += ",";
            // For Jump with Space this gives Input "Jump", InputButton
            // "MENUMANAGER/Controls/Jump/JumpButton" and DefaultKey "Space". With an empty
            // defaultKey the member is left out altogether.
            list += R"({"Input": ")" + a.name + R"(", "InputButton": "MENUMANAGER/Controls/)" + a.name + "/" + a.name +
                    R"(Button")" + (a.defaultKey.empty() ? "" : R"(, "DefaultKey": ")" + a.defaultKey + "\"") + "}";
            if (!rows.empty()) rows += ",";
            // Labels start empty, so any text a test reads later was put there by the code under
            // test.
            rows += RowJson(a.name, "");
        }
        std::string controller = R"({"type": "InputController", "Options": "MENUMANAGER/Options")";
        // Without the helper only this reference is missing; the Controls object and its rows are
        // still built.
        if (withHelper) controller += R"(, "controlsHelper": "MENUMANAGER/Controls")";
        // The comma is added here, so callers pass bare members without a leading one.
        if (!controllerFields.empty()) controller += ", " + controllerFields;
        controller += "}";
        const std::string json = R"({"name": "MENUMANAGER", "components": [)" + controller + R"(,
              {"type": "ConfigActionManager"}],
            "children": [
              {"name": "Controls", "components": [{"type": "ControlsHelper", "InputsList": [)" + list + R"(]}],
               "children": [)" + rows + R"(]},
              {"name": "Options", "components": [{"type": "UIOptions", "InputControl": "MENUMANAGER",
                 "DuplicateControl": "MENUMANAGER/Duplicate", "ApplyButton": "MENUMANAGER/Apply",
                 "BackButton": "MENUMANAGER/Back"}]},
              {"name": "Duplicate", "active": false, "children": [{"name": "Question", "components": [{"type": "Text"}]}]},
              {"name": "Apply", "components": [{"type": "Button"}]},
              {"name": "Back", "components": [{"type": "Button"}]}]})";
        return eng::SceneLoader::InstantiateJson(world(), json, nullptr, "menu");
    }

    static std::string RowJson(const std::string& action, const std::string& label) {
        return R"({"name": ")" + action + R"(", "children": [{"name": "Name"}, {"name": ")" + action +
               R"(Button", "components": [{"type": "Button"}], "children": [{"name": "Label", "components": [{"type": "Text", "text": ")" +
               label + R"("}]}]}]})";
    }

    eng::SceneObject* ButtonOf(const std::string& action) {
        return world().Find("MENUMANAGER/Controls/" + action + "/" + action + "Button");
    }
    std::string LabelOf(const std::string& action) { return game::ControlLabels::LabelText(ButtonOf(action)); }
    // The lookups from here on are dereferenced unchecked, so BuildMenu must have run before.
    game::InputController& Controller() { return *world().Find("MENUMANAGER")->GetComponent<game::InputController>(); }
    game::UIOptions& Options() { return *world().Find("MENUMANAGER/Options")->GetComponent<game::UIOptions>(); }
    eng::Button& ButtonComponent(const std::string& path) { return *world().Find(path)->GetComponent<eng::Button>(); }

    void Frame(float dt = 0.02f) { world().Step(dt); }
    void Seconds(float s) {
        // Steps of 0.1 s, rounded up: Seconds(0.25) runs three frames. The margin keeps rounding
        // in t from adding a frame to whole multiples.
        for (float t = 0; t < s - 1e-4f; t += 0.1f) Frame(0.1f);
    }
    // A click on the action's button: it becomes the selection and fires its click.
    void Click(const std::string& action) {
        // Selected first, so that the click handler already finds this button as the current
        // selection. No frame is run here.
        eng::EventSystem::SetSelectedGameObject(ButtonOf(action));
        world().Find("MENUMANAGER/Controls/" + action + "/" + action + "Button")->GetComponent<eng::Button>()->Press();
    }
    // Keys that go down together in the next frame, and come up in the one after.
    void Tap(std::initializer_list<eng::KeyCode> keys) {
        for (auto k : keys) eng::Input::PressKey(k);
        Frame();
        // The keys are released and a second frame is run, so the same key can be pressed afresh
        // by the next Tap.
        for (auto k : keys) eng::Input::ReleaseKey(k);
        Frame();
    }

private:
    std::unique_ptr<eng::World> world_;
};

}  // namespace config_test

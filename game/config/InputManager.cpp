#include "game/config/InputManager.h"

#include "game/config/ConfigSections.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"

namespace game {
namespace {

// The on-screen buttons that stand for a bound action press that action's key.
struct TouchButtonAction {
    const char* button;
    const char* action;
};
constexpr TouchButtonAction kTouchButtons[] = {
    {"use", "Use"},         {"crouch", "Crouch"}, {"jump", "Jump"},     {"run", "Run"},
    {"inventory", "Inventory"}, {"flashlight", "Flashlight"}, {"fire", "Fire"}, {"reload", "Reload"},
};
}  // namespace

ConfigOwner* InputManager::gameManager() const {
    // The handle reads null once the game manager is gone.
    return ownerComponent_ ? owner_ : nullptr;
}

void InputManager::Start() {
    for (const auto& c : object().components()) {
        if (auto* owner = dynamic_cast<ConfigOwner*>(c.get())) {
            owner_ = owner;
            ownerComponent_ = Ref<Component>(c.get());
            break;
        }
    }
}

void InputManager::Update() {
    if (firstRead) return;
    ConfigOwner* owner = gameManager();
    if (!owner || !owner->ContainsSection(kInputSection)) return;
    BuildTable();
    isRefreshed = true;
    firstRead = true;
}

void InputManager::BuildTable() {
    ConfigOwner* owner = gameManager();
    if (!owner) return;
    // Straight from the section itself, so a file whose "Input" section is
    // not the first one still gives exactly its bindings.
    const auto* section = Kestrune::Configuration::ConfigManager::ConfigDictionary.find(kInputSection);
    if (!section) return;
    for (const auto& [action, keyName] : *section) {
        Inputs[action] = keyName;
        KeyCode key;
        if (!ParseKeyCode(keyName, key))
            Log::Error("The binding \"" + keyName + "\" of the action \"" + action +
                       "\" is not a key name; the action stays unbound");
    }
    ApplyToInputLayer();
}

void InputManager::ApplyToInputLayer() const {
    // Quietly: an action the table lacks leaves its keys as they were.
    const auto bound = [this](const char* action, KeyCode& key) {
        auto it = Inputs.find(action);
        if (it == Inputs.end()) return false;
        if (!ParseKeyCode(it->second, key)) key = KeyCode::None;
        return true;
    };
    // Ground movement reads the platform's movement axes, so their keys follow
    // the bindings; an unbound direction has no key (the sticks still work).
    const auto axis = [&](const char* name, const char* positive, const char* negative) {
        KeyCode plus[1], minus[1];
        if (bound(positive, plus[0]) && bound(negative, minus[0])) Input::SetAxisKeys(name, plus, minus);
    };
    axis("Vertical", "Forward", "Backward");
    axis("Horizontal", "Right", "Left");
    for (const TouchButtonAction& b : kTouchButtons) {
        KeyCode key;
        if (bound(b.action, key) && key != KeyCode::None) Input::touchControls().SetButtonKey(b.button, key);
    }
}

std::string InputManager::GetInput(const std::string& action) const {
    auto it = Inputs.find(action);
    if (it != Inputs.end()) return it->second;
    if (ConfigOwner* owner = gameManager(); owner && owner->ConfigDebug()) Log::Error("No key with this name found");
    return {};
}

KeyCode InputManager::GetKeyCode(const std::string& action) const {
    const std::string name = GetInput(action);
    if (name.empty()) return KeyCode::None;
    try {
        return parser_.ParseType<KeyCode>(name);
    } catch (const Kestrune::Parser::ParseError&) {
        return KeyCode::None;  // reported once when the table was built
    }
}

KeyCode InputManager::GetKeyCodeOr(const std::string& action, KeyCode fallback) const {
    return Inputs.count(action) ? GetKeyCode(action) : fallback;
}

void InputManager::RefreshInputs() {
    Inputs.clear();
    BuildTable();
    isRefreshed = true;
    // The 2 seconds count from the latest refresh.
    if (refreshTimer_) StopRoutine(refreshTimer_);
    refreshTimer_ = StartRoutine(RefreshTimer());
}

Routine InputManager::RefreshTimer() {
    co_await Wait::Seconds(kRefreshSeconds);
    isRefreshed = false;
    refreshTimer_ = 0;
    if (ConfigOwner* owner = gameManager(); owner && owner->ConfigDebug()) Log::Info("Refresh State = False");
}

REGISTER_COMPONENT(InputManager, t) { t.Operation("RefreshInputs", &InputManager::RefreshInputs); }

}  // namespace game

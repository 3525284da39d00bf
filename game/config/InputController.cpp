/*
 * Runs the key bindings of the options menu: it picks the settings file at start, shows each
 * action's key on its button and rebinds a key on request. A click runs RebindSelected, which sets
 * rebind; Update then calls Listen until a key goes down, and RebindKey stores it or, for a key
 * already bound, asks through Options. Until Rewrite or BackRewrite answers, inputName, buttonText
 * and defaultKey keep the pending row, and Forget ends it. InputKeysCache mirrors the stored
 * bindings and has to be refreshed after a rebind.
 */
#include "game/config/InputController.h"

#include <algorithm>

#include "game/config/ConfigPrefs.h"
#include "game/config/ConfigSections.h"
#include "game/config/ControlLabels.h"
#include "game/config/UIOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace game {
namespace {
}

void InputController::Awake() {
    if (!controlsHelper) return;
    Ref<InputController> self(this);
    // The buttons share one listener; RebindSelected works out the row from the selected object.
    for (InputItem& item : controlsHelper->InputsList) {
        Button* b = item.InputButton ? item.InputButton->GetComponent<Button>() : nullptr;
        if (!b) continue;
        // The button may outlive this component: a handle, not a pointer.
        b->onClick.AddListener([self] {
            if (self) self->RebindSelected();
        });
    }
}

void InputController::Start() {
    configName = StoredConfigName(ConfigName);
    if (auto stored = StoredUsePlayerPrefs()) usePP = *stored;
    if (!controlsHelper) {
        Log::Error("InputController script needs ControlsHelper to work!");
        return;
    }
    ChooseConfigFile();
    if (isExist) {
        Deserialize();
    } else {
        UseDefault();
    }
    LoadInputsToList();
}

// Picks one file in this order: SetPlayerPrefs forces ConfigName and stores it as the choice,
// usePP takes the stored name if its file exists, and otherwise ConfigName is used. isExist tells
// Start whether to load bindings or write the defaults.
void InputController::ChooseConfigFile() {
    if (SetPlayerPrefs) {
        isExist = config.ExistFile(ConfigName);
        config.Setup(showDebug, ConfigName);
        if (!isExist) Log::Error(ConfigName + " does not exist in the Data folder (Recreating Config File)");
        StoreConfigChoice(ConfigName, UsePlayerPrefs);
    } else if (usePP) {
        // With nothing stored configName is empty, which ExistFile refuses, so ConfigName is used
        // below.
        if (config.ExistFile(configName)) {
            config.Setup(showDebug, configName);
            isExist = true;
            return;
        }
        isExist = config.ExistFile(ConfigName);
        config.Setup(showDebug, ConfigName);
        if (isExist) {
            Log::Warning(configName + " does not exist in the Data folder (Using default GameConfig)");
        } else {
            Log::Error(ConfigName + " does not exist in the Data folder");
        }
    } else {
        isExist = config.ExistFile(ConfigName);
        config.Setup(showDebug, ConfigName);
    }
}

void InputController::Deserialize() {
    for (InputItem& item : controlsHelper->InputsList) {
        std::string key = config.Deserialize(kInputSection, item.Input);
        if (key.empty()) {
            // No binding stored for this action yet: its default becomes the binding.
            config.Serialize(kInputSection, item.Input, std::string(KeyCodeName(item.DefaultKey)));
            key = config.Deserialize(kInputSection, item.Input);
        }
        ControlLabels::SetLabelText(item.InputButton, key);
    }
}

void InputController::UseDefault() {
    for (InputItem& item : controlsHelper->InputsList) {
        // An action without a default is not written; its label asks for one instead.
        if (item.DefaultKey == KeyCode::None) {
            ControlLabels::SetLabelText(item.InputButton, "Set DefaultKey!");
            continue;
        }
        const std::string name(KeyCodeName(item.DefaultKey));
        ControlLabels::SetLabelText(item.InputButton, name);
        config.Serialize(kInputSection, item.Input, name);
    }
}

// Appends one key per action in the order of InputsList, "" where no binding is stored. The old
// entries stay unless UpdateInputCache has cleared them first.
void InputController::LoadInputsToList() {
    if (!controlsHelper) return;
    for (const InputItem& item : controlsHelper->InputsList)
        InputKeysCache.push_back(config.Deserialize(kInputSection, item.Input));
}

void InputController::UpdateInputCache() {
    InputKeysCache.clear();
    LoadInputsToList();
}

// Opens the dialogue for the first row whose button has the selected object's name, so button
// names must differ. Does nothing while a dialogue is already waiting for a key.
void InputController::RebindSelected() {
    SceneObject* selected = EventSystem::currentSelectedGameObject();
    if (!selected || !controlsHelper || rebind) return;
    for (InputItem& item : controlsHelper->InputsList) {
        if (!item.InputButton || item.InputButton->name != selected->name) continue;
        buttonText = Ref<Text>(ControlLabels::Label(item.InputButton));
        button = Ref<Button>(item.InputButton->GetComponent<Button>());
        inputName = item.Input;
        // Holds the key shown now, not the action's DefaultKey: Listen compares with it and
        // BackRewrite puts it back.
        defaultKey = buttonText ? buttonText->text : std::string();
        if (buttonText) buttonText->text = "Press Button";
        if (button) button->interactable = false;
        rebind = true;
        rebindFrame_ = Time::frameCount();
        HoldNavigation(true);
        return;
    }
}

namespace {
// A mouse click over the open dialogue belongs to the interface, which hides
// it from gameplay; binding a mouse button must still see it.
bool WentDown(KeyCode key) {
    if (Input::GetKeyDown(key)) return true;
    if (key == KeyCode::Mouse0) return Input::GetPointerButtonDown(0);
    if (key == KeyCode::Mouse1) return Input::GetPointerButtonDown(1);
    if (key == KeyCode::Mouse2) return Input::GetPointerButtonDown(2);
    return false;
}
}  // namespace

void InputController::Update() {
    Listen();
    // Comes after Listen so that navigation returns in the same Update that closes the dialogue.
    HoldNavigation(rebind);
}

// Releases navigation even while a dialogue waits; rebind stays set, so the next Update holds it
// again.
void InputController::OnDisable() { HoldNavigation(false); }

void InputController::HoldNavigation(bool hold) {
    // The arrows, Return and Escape are keys to bind while the dialogue waits,
    // not moves of the selection.
    if (hold == navigationHeld_) return;
    navigationHeld_ = hold;
    if (auto* ui = world().FindSystem<UiSystem>()) ui->sendNavigationEvents = !hold;
}

void InputController::Listen() {
    if (!rebind) return;
    // A quick tap presses and releases within one frame, so the click that
    // opened the dialogue can still read as "went down" now: wait for the next frame.
    if (Time::frameCount() == rebindFrame_) return;
    for (KeyCode key : AllKeyCodes()) {
        if (key == KeyCode::None || !WentDown(key)) continue;
        const std::string name(KeyCodeName(key));
        // Tested before RebindKey, whose search of InputKeysCache would find the action's own key
        // and treat it as a duplicate.
        if (name == defaultKey) {
            // The current key again: nothing changes.
            if (buttonText) buttonText->text = defaultKey;
            if (button) button->interactable = true;
            Forget();
            rebind = false;
        } else {
            RebindKey(name);
        }
        // One key per dialogue: a second key in the same frame has nothing left to bind.
        return;
    }
}

// Stores a free key at once, but leaves a key found in InputKeysCache to the player's answer. If
// Forward has W, Back has S and S is pressed for Forward, Rewrite("S") sets Back to "None" and
// Forward to "S", while BackRewrite leaves both bindings as they were.
void InputController::RebindKey(const std::string& keyName) {
    if (std::find(InputKeysCache.begin(), InputKeysCache.end(), keyName) != InputKeysCache.end()) {
        if (button) button->interactable = true;
        rebind = false;
        if (!Options) {
            Log::Error("InputController has no options menu to ask about the key \"" + keyName +
                       "\", which is already bound; the old key stays");
            BackRewrite();
            return;
        }
        // Nothing is forgotten here, because Rewrite and BackRewrite need the pending row. With
        // rebind already false, Listen takes no further key for it.
        Options->AskAboutDuplicate(keyName);
        return;
    }
    if (buttonText) buttonText->text = keyName;
    config.Serialize(kInputSection, inputName, keyName);
    // The duplicate check of the next rebind must see the new key and no longer the old one.
    UpdateInputCache();
    if (button) button->interactable = true;
    Forget();
    rebind = false;
}

void InputController::Rewrite(std::string keyName) {
    if (inputName.empty() || !controlsHelper) return;  // no question is pending
    for (InputItem& item : controlsHelper->InputsList) {
        // The row being rebound still shows "Press Button", so only the other holders of the key
        // match.
        if (ControlLabels::LabelText(item.InputButton) != keyName) continue;
        ControlLabels::SetLabelText(item.InputButton, "None");
        config.Serialize(kInputSection, item.Input, "None");
    }
    if (buttonText) buttonText->text = keyName;
    config.Serialize(kInputSection, inputName, keyName);
    UpdateInputCache();
    Forget();
}

// Only the label is restored, since RebindKey changed neither the table nor the cache before
// asking.
void InputController::BackRewrite() {
    if (buttonText) buttonText->text = defaultKey;
    Forget();
}

// Rewrite takes an empty inputName as no pending question. The rebind flag is left to the callers.
void InputController::Forget() {
    buttonText.Reset();
    button.Reset();
    inputName.clear();
}

REGISTER_COMPONENT(InputController, t) {
    t.Field("ConfigName", &InputController::ConfigName);
    t.Field("showDebug", &InputController::showDebug);
    t.Field("UsePlayerPrefs", &InputController::UsePlayerPrefs);
    t.Field("SetPlayerPrefs", &InputController::SetPlayerPrefs);
    t.Field("controlsHelper", &InputController::controlsHelper);
    t.Field("Options", &InputController::Options);
    t.Operation("RebindSelected", &InputController::RebindSelected);
    t.Operation("Rewrite", &InputController::Rewrite);
    t.Operation("BackRewrite", &InputController::BackRewrite);
}

}  // namespace game

#pragma once
// The key-binding screen. At start it chooses the settings file, shows every
// action's key on its button (writing defaults where the file has none), and
// when the player clicks a button it waits for the next key and binds it,
// asking through the options menu when another action already has that key.
//
// Rebinding: Idle -> Waiting for a key (RebindSelected) -> Idle (the same key
// again: cancelled; a free key: bound) or -> Duplicate pending (the key is in
// use; the label and the action are kept) -> Idle (Rewrite or BackRewrite).
#include <cstdint>
#include <string>
#include <vector>

#include "game/config/ConfigManager.h"
#include "game/config/ControlsHelper.h"
#include "game/config/ParsePrimitives.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class UIOptions;

class InputController : public Component {
public:
    Kestrune::Configuration::ConfigManager config;
    Kestrune::Parser::ParsePrimitives parser;
    std::string ConfigName = "GameConfig";
    bool showDebug = false;
    bool UsePlayerPrefs = false;  // what this component stores under "UsePlayerPrefs"
    bool usePP = false;           // the stored "UsePlayerPrefs"
    bool SetPlayerPrefs = false;  // this component decides the configuration name
    Ref<ControlsHelper> controlsHelper;
    Ref<UIOptions> Options;

    std::vector<std::string> InputKeysCache;  // every action's key name, in list order
    bool rebind = false;                      // waiting for a key
    Ref<Text> buttonText;                     // label of the button being rebound
    Ref<Button> button;                       // the button being rebound
    std::string inputName;                    // the action being rebound
    std::string defaultKey;                   // the label before the dialogue began
    std::string configName;                   // the stored "GameConfig"
    std::string inputConfig;
    std::string configFolder;
    bool isExist = false;                     // the chosen file existed at start

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Bound to every action button's click: rebinds the selected button's action.
    void RebindSelected();
    // The duplicate-key answers: move the key to the action being rebound, or keep the old one.
    void Rewrite(std::string keyName);
    void BackRewrite();

    // Steps of the start, open for the options menu and tests.
    void Deserialize();
    void UseDefault();
    void LoadInputsToList();
    void UpdateInputCache();
    void RebindKey(const std::string& keyName);

private:
    void ChooseConfigFile();
    void Forget();
    void Listen();
    void HoldNavigation(bool hold);
    uint64_t rebindFrame_ = 0;
    bool navigationHeld_ = false;
};

}  // namespace game

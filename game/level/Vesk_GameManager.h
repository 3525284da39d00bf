#pragma once
// The level's hub on the object "GAMEMANAGER": it opens the level's settings
// file, toggles the pause menu and the inventory panel (freezing the player
// while they are open), owns the heads-up display (hint line, notices,
// interaction prompts with key icons, valve bar, save notice) and tells the
// host activity about pauses. The app going to the background pauses play.
#include <memory>
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConfigOwner.h"
#include "game/config/InputManager.h"
#include "game/config/ParsePrimitives.h"
#include "game/host/PanelTemplate.h"
#include "game/level/BlurLevel.h"
#include "game/level/spriteType.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace game {

class HealthManager;
class Inventory;
class MouseLook;
class PlayerController;
class PlayerFunctions;
class ScriptManager;

class Vesk_GameManager : public Component, public ConfigOwner {
public:
    bool mobileActive = false;
    Kestrune::Configuration::ConfigManager config;
    Kestrune::Parser::ParsePrimitives parser;
    std::vector<std::string> inputKeyCache;
    std::string ConfigName = "GameConfig";
    bool showDebug = false;
    std::string configName;
    bool UsePlayerPrefs = false;
    bool refreshStatus = false;

    Ref<SceneObject> Player;
    Ref<InputManager> inputManager;
    Ref<game::Inventory> inventoryScript;  // design-time; the inventory on this object (the field `Inventory` is a key name)
    Ref<ScriptManager> scriptManager;
    Ref<HealthManager> healthManager; // on the root of the main camera
    bool m_ShowCursor = false;

    Ref<SceneObject> PauseGamePanel;
    Ref<SceneObject> MainGamePanel;
    Ref<SceneObject> TabButtonPanel;
    KeyCode ShowPauseMenuKey = KeyCode::Escape;
    bool reallyPause = true;
    bool isPaused = false;

    Ref<SceneObject> PaperTextUI;
    Ref<Text> PaperReadText;
    Ref<SceneObject> BatterySprites;
    Ref<Slider> ValveSlider;
    float slideTime = 0;
    float slideValue = 0;
    Ref<SceneObject> saveNotification;
    Ref<SceneObject> NotificationPanel;
    PanelTemplate NotificationPrefab;
    std::shared_ptr<Sprite> WarningSprite;
    std::vector<Ref<SceneObject>> Notifications;
    Ref<Text> HintText;
    Ref<Image> Crosshair;
    Ref<Text> HealthText;
    bool useSprites = false;
    Ref<SceneObject> InteractSprite;
    Ref<SceneObject> InteractSprite1;
    Ref<SceneObject> DownExamineUI;
    Ref<SceneObject> ExamineButton1;
    Ref<SceneObject> ExamineButton2;
    Ref<SceneObject> ExamineButton3;
    Ref<SceneObject> DownGrabUI;
    Ref<SceneObject> GrabButton1;
    Ref<SceneObject> GrabButton2;
    Ref<SceneObject> GrabButton3;
    Ref<SceneObject> GrabButton4;
    std::shared_ptr<Sprite> DefaultSprite;

    bool isHeld = false;
    bool canGrab = false;
    float fadeHint = 0;
    bool startFadeHint = false;
    std::string GrabKey;
    std::string ThrowKey;
    std::string RotateKey;
    std::string Inventory;
    KeyCode InventoryKey = KeyCode::None;
    bool isOverlapping = false;
    bool isPressed = false;
    bool isSet = false;

    static constexpr float kHintSeconds = 3.0f;
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr int kNotificationCap = 5;

    void Awake() override;
    void Start() override;
    void Update() override;

    // HUD. Hints and notices are given as written (in either language) and
    // shown through ShownText, in the language of the moment.
    void ShowHint(const std::string& text);
    void AddPickupMessage(const std::string& itemName);
    void AddMessage(const std::string& text);
    void WarningMessage(const std::string& text);
    void ShowInteractSprite(int num, const std::string& name, const std::string& key);
    void ShowGrabSprites();
    void ShowExamineSprites(const std::string& useKey, const std::string& examineKey);
    void HideSprites(spriteType type);
    void NewValveSlider(float start, float time);
    void DisableValveSlider();
    void ShowSaveNotification(float seconds);
    // The key-cap picture of the mouse buttons; null for other keys.
    std::shared_ptr<Sprite> GetKeySprite(const std::string& key);

    // Freezing the player.
    void LockStates(bool lock, bool interact, bool controller, bool cursor, BlurLevel blur);
    // The same with the blur level as a number (1 main, 2 arms, 3 both, else none).
    void LockStates(bool lock, bool interact, bool controller, bool cursor, int blur);
    void MouseLookState(bool state);
    void UIPreventOverlap(bool overlap);
    void ShowCursor(bool show);
    bool CheckController() const;
    void Unpause();

    void ChangeScene(const std::string& scene);

    // Settings file (ConfigOwner).
    Kestrune::Configuration::ConfigManager& Config() override { return config; }
    const Kestrune::Configuration::ConfigManager& Config() const override { return config; }
    const std::vector<std::string>& ConfigKeyNames() const override { return inputKeyCache; }
    bool ConfigDebug() const override { return showDebug; }
    void Refresh() override;
    bool GetRefreshStatus() const override { return refreshStatus; }

private:
    void ChooseConfig();
    void SetKeys();
    void ReadVolume();
    void PauseKey();
    // Shows or hides the pause menu and stops or restarts play with it: the
    // pause key, and the app going to the background.
    void TogglePause();
    void OnLifecycle(bool background);
    void InventoryKeyCheck();
    void CapNotifications();
    void AddNotice(const std::string& text, const char* operation, bool warning);
    void SetKeyCodeSprite(SceneObject* button, const std::string& key);
    void SetActive(const Ref<SceneObject>& o, bool active);
    void SetBlur(BlurLevel blur, bool enabled);
    MouseLook* LookComponent() const;
    PlayerFunctions* LeanComponent() const;
    PlayerController* PlayerControllerComponent() const;

    Routine HintWait();
    Routine ValveSlide(float start, float time);
    Routine SaveNotice(float seconds);
    Routine RefreshTimer();

    std::string hintSource_;  // the hint as given; shown through ShownText
    AppLifecycle::Subscription lifecycle_;
    RoutineId hintWait_ = 0;
    RoutineId valveSlide_ = 0;
    RoutineId saveNotice_ = 0;
    RoutineId refreshTimer_ = 0;
    std::shared_ptr<Sprite> mouseSprites_[3];
};

}  // namespace game

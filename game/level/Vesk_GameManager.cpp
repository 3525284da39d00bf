/*
 * Drives a level from one component: Awake finds the script and health managers, Start picks a
 * settings file, puts the player and panels into their unpaused state and subscribes to app
 * lifecycle events, and Update then does the per-frame work. Each frame it draws the hint,
 * refreshes the key names, polls the pause key and then the inventory key, and trims the notice
 * list. Pausing and the inventory both freeze the player through LockStates, and they share the
 * flag isPressed, so the order of those two polls matters. Timed effects run as routines whose ids
 * are kept in members, where 0 means none is running; a new request first stops the running one.
 * References to scene objects and components are tested before use, so a level may leave parts of
 * the display out.
 */
#include "game/level/Vesk_GameManager.h"

#include <algorithm>

#include "game/config/ConfigPrefs.h"
#include "game/config/ConfigSections.h"
#include "game/flow/LocalizationManager.h"
#include "game/host/Constant.h"
#include "game/interaction/InteractManager.h"
#include "game/inventory/Inventory.h"
#include "game/level/ItemPickupNotification.h"
#include "game/level/ScriptManager.h"
#include "game/player/HealthManager.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFunctions.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/AppLifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCodeField.h"
#include "platform/render/BlurEffect.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

// Gives null while no host bridge exists, so callers wrap their host calls in an if and the level
// also runs without one.
Constant* Bridge() { return Constant::instance ? Constant::instance.get() : nullptr; }

// An exact match on three names. GetKeySprite relies on this to keep its array index within 0 to
// 2; a name such as "Mouse3" counts as an ordinary key and is drawn as text.
bool IsMouseKey(const std::string& key) { return key == "Mouse0" || key == "Mouse1" || key == "Mouse2"; }

// Accepts a null parent and returns null when there is no such child, so calls can be nested, as
// CameraHolder does, with one test at the end.
SceneObject* Child(SceneObject* parent, int index) {
    if (!parent) return nullptr;
    Transform* t = parent->transform().GetChild(index);
    return t ? &t->object() : nullptr;
}

// The camera holder: the first child of the first child of the player.
SceneObject* CameraHolder(const Ref<SceneObject>& player) {
    return player ? Child(Child(player.get(), 0), 0) : nullptr;
}
}  // namespace

// Must run before Start: Unpause reaches the blur effects and the lean component through
// scriptManager, and silently skips them while it is null.
void Vesk_GameManager::Awake() {
    if (SceneObject* cam = world().FindWithTag("MainCamera")) {
        // The health manager sits on the topmost ancestor of the tagged camera, so the loop climbs
        // until an object has no parent. A camera without a parent is its own root.
        Transform* root = &cam->transform();
        while (root->parent()) root = root->parent();
        healthManager = root->object().GetComponent<HealthManager>();
    }
    if (SceneObject* holder = CameraHolder(Player)) scriptManager = holder->GetComponent<ScriptManager>();
}

void Vesk_GameManager::Start() {
    if (Constant* bridge = Bridge()) bridge->changeState(5);
    configName = StoredConfigName("");
    // The test asks whether a choice was stored, not what it is: a stored false still overrides
    // the value set in the level.
    if (auto stored = StoredUsePlayerPrefs()) UsePlayerPrefs = *stored;
    // Needs configName and UsePlayerPrefs from the lines above. The key list is copied only
    // afterwards, and ConfigKeyNames hands out that copy rather than the config's own list.
    ChooseConfig();
    inputKeyCache = config.ConfigKeysCache;

    SetActive(TabButtonPanel, false);
    SetActive(InteractSprite, false);
    SetActive(InteractSprite1, false);
    SetActive(DownGrabUI, false);
    SetActive(DownExamineUI, false);
    // Sets a known starting state: pause panel hidden, main panel shown, player free. TogglePause
    // only flips these, so it depends on them starting out opposite.
    Unpause();
    // Has to follow Unpause, which hides and locks the cursor through LockStates; in the other
    // order m_ShowCursor would have no effect.
    ShowCursor(m_ShowCursor);
    if (config.ContainsSection(kGameSection)) ReadVolume();
    lifecycle_ = AppLifecycle::Subscribe([this](bool background) { OnLifecycle(background); });
}

// Sets up the first file that exists. With UsePlayerPrefs on, the stored configName is tried first
// and the level's ConfigName second; with it off, only ConfigName is tried. If none is found,
// Setup is not called and the names that were tried are logged.
void Vesk_GameManager::ChooseConfig() {
    const char* tail = nullptr;
    std::string names;
    if (UsePlayerPrefs) {
        if (!configName.empty() && config.ExistFile(configName)) return config.Setup(showDebug, configName);
        if (config.ExistFile(ConfigName)) return config.Setup(showDebug, ConfigName);
        names = "\"" + configName + "\" and \"" + ConfigName + "\"";
        tail = " does not exist, try launching scene from Main Menu";
    } else {
        if (config.ExistFile(ConfigName)) return config.Setup(showDebug, ConfigName);
        names = "\"" + ConfigName + "\"";
        tail = " does not exist, try launching scene from Main Menu or run scene again";
    }
    Log::Error(names + tail);
    Log::Error("Player will not move if GameConfig does not exist in Data folder");
}

// A missing key or a value that does not parse leaves the master volume as it was. Callers check
// that the game section exists before calling this.
void Vesk_GameManager::ReadVolume() {
    if (!config.ContainsSectionKey(kGameSection, "Volume")) return;
    try {
        AudioListener::SetMasterVolume(parser.ParseType<float>(config.Deserialize(kGameSection, "Volume")));
    } catch (const Kestrune::Parser::ParseError& e) {
        Log::Error(std::string("The setting \"Volume\" is not a number: ") + e.what());
    }
}

// Refreshes the key names that the grab and examine prompts display. The callback gets the input
// manager from ReadBoundKeys; in mobile mode only the rotate key comes from the bindings, the
// others are fixed names.
void Vesk_GameManager::SetKeys() {
    ReadBoundKeys(inputManager.get(), isSet, [this](const InputManager& inputs) {
        if (mobileActive) {
            GrabKey = "E";
            ThrowKey = "I";
            RotateKey = inputs.GetInput("Fire");
            // Inside this class the plain name Inventory means this string member and hides the
            // class of the same name, which is why the header has to write game::Inventory for the
            // type.
            Inventory = "tab";
        } else {
            GrabKey = inputs.GetInput("Pickup");
            ThrowKey = inputs.GetInput("Throw");
            RotateKey = inputs.GetInput("Fire");
            InventoryKey = inputs.GetKeyCode("Inventory");
        }
    });
}

void Vesk_GameManager::Update() {
    if (HintText) {
        // The alpha follows fadeHint, which stays at 1 during the hold and then drops by one per
        // second of delta time. With the three-second wait, a hint is visible for about four
        // seconds.
        HintText->color.a = fadeHint;
        // In the language of the moment: a switch shows on the next frame.
        if (!hintSource_.empty()) HintText->text = ShownText(hintSource_);
    }
    SetKeys();
    // Refresh opens a window of about one second in which the volume is read again every frame, so
    // a change to the setting is picked up without restarting the level.
    if (refreshStatus && config.ContainsSection(kGameSection)) ReadVolume();
    // The fade ends itself: once fadeHint reaches 0 the else branch clears startFadeHint, and the
    // next ShowHint starts from a clean flag.
    if (fadeHint > 0 && startFadeHint)
        fadeHint = std::max(0.0f, fadeHint - Time::deltaTime());
    else
        startFadeHint = false;
    // The pause key comes first. If both keys go down in one frame, PauseKey sets isPressed, and
    // InventoryKeyCheck then finds it set, clears it and leaves the panel alone.
    PauseKey();
    InventoryKeyCheck();
    CapNotifications();
}

// Toggles once per press. isPressed is true only between this call and the inventory check of the
// same frame, because that check clears it when the inventory key is not down.
void Vesk_GameManager::PauseKey() {
    if (Input::GetKeyDown(ShowPauseMenuKey)) {
        if (isPressed) {
            isPressed = false;
        } else {
            isPressed = true;
            TogglePause();
        }
    } else {
        isPressed = false;
    }
}

void Vesk_GameManager::OnLifecycle(bool background) {
    // Leaving the app pauses play as the pause key does; coming back leaves
    // it paused until the player resumes.
    if (background && !isPaused) {
        Log::Info("Paused: the game went to the background");
        TogglePause();
    }
}

// Flips both panels and isPaused together, then freezes or frees the player according to the
// result. Callers that need a definite state must test isPaused first or use Unpause.
void Vesk_GameManager::TogglePause() {
    if (PauseGamePanel) PauseGamePanel->SetActive(!PauseGamePanel->activeSelf());
    if (MainGamePanel) MainGamePanel->SetActive(!MainGamePanel->activeSelf());
    isPaused = !isPaused;

    const bool pauseShown = PauseGamePanel && PauseGamePanel->activeSelf();
    if (pauseShown && isPaused) {
        LockStates(true, true, true, true, BlurLevel::Both);
        if (PlayerFunctions* lean = LeanComponent()) lean->SetEnabled(false);
        // With reallyPause off, the menu still freezes the player, but world time runs on and the
        // host bridge is not told.
        if (reallyPause) {
            Time::SetTimeScale(0);
            Log::Info("pause");
            if (Constant* bridge = Bridge()) {
                bridge->openInsert(3);
                bridge->changeState(4);
                bridge->openInsertVO(2);
            }
        }
    } else {
        LockStates(false, true, true, true, BlurLevel::Both);
        if (PlayerFunctions* lean = LeanComponent()) lean->SetEnabled(true);
        if (reallyPause) {
            // Resuming sets the scale to 1, whatever scale was in force before the pause.
            Time::SetTimeScale(1);
            if (Constant* bridge = Bridge()) {
                bridge->openInsert(1);
                bridge->openInsertVO(2);
            }
        }
    }
}

// Polls the key, then applies the freeze only in the frame in which the panel was toggled. While
// the game is paused or isOverlapping is set, the key neither opens nor closes the panel.
void Vesk_GameManager::InventoryKeyCheck() {
    if (Input::GetKeyDown("tab")) {
        if (isPressed) {
            isPressed = false;
        } else if (!isPaused && !isOverlapping) {
            isPressed = true;
            if (TabButtonPanel) TabButtonPanel->SetActive(!TabButtonPanel->activeSelf());
        }
    } else {
        isPressed = false;
    }

    // At this point isPressed is true only if the panel was switched just above, so the locking
    // below runs once per toggle and not on every frame.
    if (!isPressed || !TabButtonPanel) return;
    if (TabButtonPanel->activeSelf()) {
        if (PlayerFunctions* lean = LeanComponent()) lean->SetEnabled(false);
        // BlurLevel::None leaves both blur effects as they are; it does not switch them off. Only
        // the pause calls change the blur.
        LockStates(true, true, true, true, BlurLevel::None);
        HideSprites(spriteType::Interact);
        HideSprites(spriteType::Grab);
        HideSprites(spriteType::Examine);
        if (Constant* bridge = Bridge()) {
            bridge->openInsert(1);
            bridge->openInsertVO(2);
        }
    } else {
        LockStates(false, true, true, true, BlurLevel::None);
        if (PlayerFunctions* lean = LeanComponent()) lean->SetEnabled(true);
    }
}

// Trims the list to below kNotificationCap. With five live entries, the first frame destroys the
// oldest while the list still holds five; in the next frame that reference is null, nothing more
// is destroyed, and the sweep brings the list down to four. Entries that vanish on their own stay
// as null references until the cap is reached.
void Vesk_GameManager::CapNotifications() {
    if (static_cast<int>(Notifications.size()) < kNotificationCap) return;
    if (SceneObject* first = Notifications.front().get()) world().Destroy(first);
    // A destroy waits for the end of the frame, so the entry destroyed just
    // now still counts until the next frame.
    std::erase_if(Notifications, [](const Ref<SceneObject>& n) { return !n; });
    Log::Info("Destroy");
}

// --- HUD ---------------------------------------------------------------------

void Vesk_GameManager::ShowHint(const std::string& text) {
    // Stops the wait of the previous hint, which would otherwise start the fade of the new one too
    // early.
    if (hintWait_) StopRoutine(hintWait_);
    fadeHint = 1;
    startFadeHint = false;
    // Keeps the text as given, not as translated, so that Update can translate it again after a
    // change of language.
    hintSource_ = text;
    if (HintText) {
        HintText->object().SetActive(true);
        HintText->text = ShownText(text);
        HintText->color = Color(1, 1, 1, 1);
    }
    hintWait_ = StartRoutine(HintWait());
}

// Holds the hint at full strength, then only raises a flag; the fading itself is done in Update.
Routine Vesk_GameManager::HintWait() {
    co_await Wait::Seconds(kHintSeconds);
    startFadeHint = true;
    hintWait_ = 0;
}

// Common path of the three message methods. The operation name serves both as the prefix of the
// error log and as the choice of style: a warning gets the icon, "AddPickupMessage" the pickup
// form, and the rest the plain form.
void Vesk_GameManager::AddNotice(const std::string& text, const char* operation, bool warning) {
    if (!NotificationPanel) {
        Log::Error(std::string(operation) + ": the game manager has no notification panel");
        return;
    }
    SceneObject* entry = NotificationPrefab.Instantiate(world(), &NotificationPanel->transform());
    if (!entry) return;
    // Listed before the component is looked up, so an entry without ItemPickupNotification still
    // counts toward the cap and is removed in its turn.
    Notifications.emplace_back(entry);
    auto* notice = entry->GetComponent<ItemPickupNotification>();
    if (!notice) return;
    if (warning)
        notice->SetNotificationIcon(text, WarningSprite);
    else if (std::string_view(operation) == "AddPickupMessage")
        notice->SetPickupNotification(text);
    else
        notice->SetNotification(text);
}

void Vesk_GameManager::AddPickupMessage(const std::string& itemName) {
    AddNotice(itemName, "AddPickupMessage", false);
}
void Vesk_GameManager::AddMessage(const std::string& text) { AddNotice(text, "AddMessage", false); }
void Vesk_GameManager::WarningMessage(const std::string& text) { AddNotice(text, "WarningMessage", true); }

// The sixth character is the button digit: "Mouse2" gives '2' - '0' = 2, the last slot of the
// cache. A sprite that failed to load stays null and is tried again on the next call.
std::shared_ptr<Sprite> Vesk_GameManager::GetKeySprite(const std::string& key) {
    if (!IsMouseKey(key)) return nullptr;
    auto& cached = mouseSprites_[key[5] - '0'];
    if (!cached) cached = Sprite::Load(key);
    return cached;
}

// Fills prompt 1 or 2; other numbers are ignored. The prompt needs a fixed layout: child 0 is the
// key image and child 1 the key label. Mouse buttons show a picture and hide the label, other keys
// show the default cap with their name on it.
void Vesk_GameManager::ShowInteractSprite(int num, const std::string& name, const std::string& key) {
    // While isHeld is set, prompts are neither shown nor rewritten, but one already on screen
    // stays.
    if (isHeld) return;
    SceneObject* prompt = num == 1 ? InteractSprite.get() : num == 2 ? InteractSprite1.get() : nullptr;
    if (!prompt) return;
    prompt->SetActive(true);
    if (auto* label = prompt->GetComponent<Text>()) label->text = ShownText(name);
    const bool mouse = IsMouseKey(key);
    if (SceneObject* keyImage = Child(prompt, 0))
        if (auto* image = keyImage->GetComponent<Image>()) image->sprite = mouse ? GetKeySprite(key) : DefaultSprite;
    if (SceneObject* keyLabel = Child(prompt, 1)) {
        if (auto* text = keyLabel->GetComponent<Text>()) text->text = key;
        keyLabel->SetActive(!mouse);
    }
}

// Uses the same child order as ShowInteractSprite, and also adapts the image type and size: 25 by
// 25 for a mouse picture, 34 by 34 for the sliced key cap. Both cases set every property, so a
// button can switch back and forth when keys are rebound. An unbound key, "None", reads "NA".
void Vesk_GameManager::SetKeyCodeSprite(SceneObject* button, const std::string& key) {
    if (!button) return;
    SceneObject* keyImage = Child(button, 0);
    SceneObject* keyLabel = Child(button, 1);
    const bool mouse = IsMouseKey(key);
    if (keyImage) {
        if (auto* image = keyImage->GetComponent<Image>()) {
            image->sprite = mouse ? GetKeySprite(key) : DefaultSprite;
            image->type = mouse ? ImageType::Simple : ImageType::Sliced;
        }
        if (auto* rect = keyImage->GetComponent<RectTransform>()) rect->sizeDelta = mouse ? Vec2(25, 25) : Vec2(34, 34);
    }
    if (keyLabel) {
        if (auto* text = keyLabel->GetComponent<Text>()) text->text = key == "None" ? "NA" : key;
        keyLabel->SetActive(!mouse);
    }
}

void Vesk_GameManager::ShowGrabSprites() {
    SetKeyCodeSprite(GrabButton1.get(), GrabKey);
    SetKeyCodeSprite(GrabButton2.get(), RotateKey);
    SetKeyCodeSprite(GrabButton3.get(), ThrowKey);
    SetActive(GrabButton4, true);
    SetActive(DownGrabUI, true);
}

// The caller supplies the use and examine keys; the rotate key is the one SetKeys last stored.
void Vesk_GameManager::ShowExamineSprites(const std::string& useKey, const std::string& examineKey) {
    SetKeyCodeSprite(ExamineButton1.get(), useKey);
    SetKeyCodeSprite(ExamineButton2.get(), RotateKey);
    SetKeyCodeSprite(ExamineButton3.get(), examineKey);
    SetActive(DownExamineUI, true);
}

void Vesk_GameManager::HideSprites(spriteType type) {
    switch (type) {
        case spriteType::Interact:
            SetActive(InteractSprite, false);
            SetActive(InteractSprite1, false);
            break;
        case spriteType::Grab: SetActive(DownGrabUI, false); break;
        case spriteType::Examine: SetActive(DownExamineUI, false); break;
    }
}

// Stops a running slide first, so that two routines do not write different values to the same
// slider.
void Vesk_GameManager::NewValveSlider(float start, float time) {
    if (ValveSlider) ValveSlider->object().SetActive(true);
    if (valveSlide_) StopRoutine(valveSlide_);
    valveSlide_ = StartRoutine(ValveSlide(start, time));
}

Routine Vesk_GameManager::ValveSlide(float start, float time) {
    // The slide lasts ten times `time`; a slider with the range 0..1 is full after `time`.
    const float duration = time * 10.0f;
    float t = 0;
    while (t < 1.0f) {
        // A zero or negative duration jumps straight to the end and avoids a division by zero. For
        // start 0 and time 2 the duration is 20 seconds, and the value is 10 * 2 / 20 = 1 after
        // two seconds.
        t = duration > 0 ? t + Time::deltaTime() / duration : 1.0f;
        if (ValveSlider) ValveSlider->SetValue(start + (10.0f - start) * std::min(t, 1.0f));
        if (t >= 1.0f) break;
        co_await Wait::NextFrame();
    }
    valveSlide_ = 0;
}

void Vesk_GameManager::DisableValveSlider() {
    if (ValveSlider) ValveSlider->object().SetActive(false);
    if (valveSlide_) StopRoutine(valveSlide_);
    valveSlide_ = 0;
}

void Vesk_GameManager::ShowSaveNotification(float seconds) {
    if (!saveNotification) return;
    if (saveNotice_) StopRoutine(saveNotice_);
    saveNotification->SetActive(true);
    // An earlier notice ends at alpha 0.1, or wherever it was stopped, so both alphas are restored
    // before the new one starts.
    if (auto* image = saveNotification->GetComponent<Image>()) image->color.a = 1;
    if (SceneObject* label = Child(saveNotification.get(), 0))
        if (auto* text = label->GetComponent<Text>()) text->color.a = 1;
    saveNotice_ = StartRoutine(SaveNotice(seconds));
}

// Waits, fades image and label from their current alpha to 0.1 in half a second, holds for another
// half second and hides the object. From alpha 1, the halfway point is 1 + (0.1 - 1) * 0.5 = 0.55.
Routine Vesk_GameManager::SaveNotice(float seconds) {
    co_await Wait::Seconds(seconds);
    Image* image = saveNotification ? saveNotification->GetComponent<Image>() : nullptr;
    SceneObject* label = saveNotification ? Child(saveNotification.get(), 0) : nullptr;
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    const float from = image ? image->color.a : 1.0f;
    const float fromText = text ? text->color.a : 1.0f;
    constexpr float kFade = 0.5f, kTo = 0.1f;
    // The fade is on real time: a pause does not hold the notice on screen.
    for (float t = 0; t < 1.0f;) {
        t = std::min(1.0f, t + Time::unscaledDeltaTime() / kFade);
        if (image) image->color.a = from + (kTo - from) * t;
        if (text) text->color.a = fromText + (kTo - fromText) * t;
        if (t >= 1.0f) break;
        co_await Wait::NextFrame();
    }
    co_await Wait::Seconds(0.5f);
    if (saveNotification) saveNotification->SetActive(false);
    saveNotice_ = 0;
}

// --- Freezing the player -------------------------------------------------------

MouseLook* Vesk_GameManager::LookComponent() const {
    SceneObject* holder = CameraHolder(Player);
    return holder ? holder->GetComponent<MouseLook>() : nullptr;
}

PlayerFunctions* Vesk_GameManager::LeanComponent() const {
    return scriptManager ? scriptManager->pFunctions.get() : nullptr;
}

PlayerController* Vesk_GameManager::PlayerControllerComponent() const {
    return Player ? Player->GetComponent<PlayerController>() : nullptr;
}

// Switches only the effects the level names. None matches neither camera, so it changes nothing in
// either direction.
void Vesk_GameManager::SetBlur(BlurLevel blur, bool enabled) {
    if (!scriptManager) return;
    const bool main = blur == BlurLevel::Main || blur == BlurLevel::Both;
    const bool arms = blur == BlurLevel::Arms || blur == BlurLevel::Both;
    if (main && scriptManager->MainCameraBlur) scriptManager->MainCameraBlur->SetEnabled(enabled);
    if (arms && scriptManager->ArmsCameraBlur) scriptManager->ArmsCameraBlur->SetEnabled(enabled);
}

void Vesk_GameManager::LockStates(bool lock, bool interact, bool controller, bool cursor, int blur) {
    LockStates(lock, interact, controller, cursor, BlurLevelFromInt(blur));
}

// Freezes the player when lock is true and frees it when false. The three flags choose which parts
// take part: interaction, movement and cursor. Mouse look follows on every call, and the blur
// according to its level. Locks are not counted, so one unlocking call undoes any number of
// locking ones.
void Vesk_GameManager::LockStates(bool lock, bool interact, bool controller, bool cursor, BlurLevel blur) {
    if (MouseLook* look = LookComponent()) look->SetEnabled(!lock);
    // The sense is reversed here: inUse is set while locked, whereas the look and movement
    // switches are cleared.
    if (interact && scriptManager && scriptManager->interact) scriptManager->interact->inUse = lock;
    if (controller) {
        if (PlayerController* pc = PlayerControllerComponent()) pc->controllable = !lock;
        // Keys held or let go behind a menu must not move the player after it.
        Input::SetMovementLocked(lock);
    }
    SetBlur(blur, lock);
    if (cursor) ShowCursor(lock);
}

void Vesk_GameManager::MouseLookState(bool state) {
    if (MouseLook* look = LookComponent()) look->SetEnabled(state);
}

void Vesk_GameManager::UIPreventOverlap(bool overlap) { isOverlapping = overlap; }

// Visibility and lock mode change together: a visible cursor moves freely, a hidden one is locked.
void Vesk_GameManager::ShowCursor(bool show) {
    Input::SetCursorVisible(show);
    Input::SetCursorLockState(show ? CursorLockMode::None : CursorLockMode::Locked);
}

// Reports the flag LockStates writes; without a player or controller the answer is false.
bool Vesk_GameManager::CheckController() const {
    const PlayerController* pc = PlayerControllerComponent();
    return pc && pc->controllable;
}

// Sets every part outright instead of flipping it, so it can be called in any state, and calling
// it twice gives the same result.
void Vesk_GameManager::Unpause() {
    LockStates(false, true, true, true, BlurLevel::Both);
    if (PlayerFunctions* lean = LeanComponent()) lean->SetEnabled(true);
    SetActive(PauseGamePanel, false);
    SetActive(MainGamePanel, true);
    isPaused = false;
    if (reallyPause) Time::SetTimeScale(1);
}

void Vesk_GameManager::ChangeScene(const std::string& scene) { world().scenes().LoadScene(scene); }

void Vesk_GameManager::Refresh() {
    refreshStatus = true;
    // A repeated call restarts the window: with calls at 0 and 0.6 seconds, refreshStatus drops at
    // 1.6 and not at 1.0.
    if (refreshTimer_) StopRoutine(refreshTimer_);
    refreshTimer_ = StartRoutine(RefreshTimer());
}

Routine Vesk_GameManager::RefreshTimer() {
    co_await Wait::Seconds(kRefreshSeconds);
    refreshStatus = false;
    refreshTimer_ = 0;
}

void Vesk_GameManager::SetActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// The registered names are plain strings, so renaming a member in C++ does not change them.
// scriptManager and healthManager are not listed, since Awake looks them up.
REGISTER_COMPONENT(Vesk_GameManager, t) {
    t.Field("mobileActive", &Vesk_GameManager::mobileActive);
    t.Field("ConfigName", &Vesk_GameManager::ConfigName);
    t.Field("showDebug", &Vesk_GameManager::showDebug);
    t.Field("Player", &Vesk_GameManager::Player);
    t.Field("inputManager", &Vesk_GameManager::inputManager);
    t.Field("inventoryScript", &Vesk_GameManager::inventoryScript);
    t.Field("m_ShowCursor", &Vesk_GameManager::m_ShowCursor);
    t.Field("PauseGamePanel", &Vesk_GameManager::PauseGamePanel);
    t.Field("MainGamePanel", &Vesk_GameManager::MainGamePanel);
    t.Field("TabButtonPanel", &Vesk_GameManager::TabButtonPanel);
    t.Field("ShowPauseMenuKey", &Vesk_GameManager::ShowPauseMenuKey);
    t.Field("reallyPause", &Vesk_GameManager::reallyPause);
    t.Field("PaperTextUI", &Vesk_GameManager::PaperTextUI);
    t.Field("PaperReadText", &Vesk_GameManager::PaperReadText);
    t.Field("BatterySprites", &Vesk_GameManager::BatterySprites);
    t.Field("ValveSlider", &Vesk_GameManager::ValveSlider);
    t.Field("saveNotification", &Vesk_GameManager::saveNotification);
    t.Field("NotificationPanel", &Vesk_GameManager::NotificationPanel);
    t.Field("NotificationPrefab", &Vesk_GameManager::NotificationPrefab);
    t.Field("WarningSprite", &Vesk_GameManager::WarningSprite);
    t.Field("HintText", &Vesk_GameManager::HintText);
    t.Field("Crosshair", &Vesk_GameManager::Crosshair);
    t.Field("HealthText", &Vesk_GameManager::HealthText);
    t.Field("useSprites", &Vesk_GameManager::useSprites);
    t.Field("InteractSprite", &Vesk_GameManager::InteractSprite);
    t.Field("InteractSprite1", &Vesk_GameManager::InteractSprite1);
    t.Field("DownExamineUI", &Vesk_GameManager::DownExamineUI);
    t.Field("ExamineButton1", &Vesk_GameManager::ExamineButton1);
    t.Field("ExamineButton2", &Vesk_GameManager::ExamineButton2);
    t.Field("ExamineButton3", &Vesk_GameManager::ExamineButton3);
    t.Field("DownGrabUI", &Vesk_GameManager::DownGrabUI);
    t.Field("GrabButton1", &Vesk_GameManager::GrabButton1);
    t.Field("GrabButton2", &Vesk_GameManager::GrabButton2);
    t.Field("GrabButton3", &Vesk_GameManager::GrabButton3);
    t.Field("GrabButton4", &Vesk_GameManager::GrabButton4);
    t.Field("DefaultSprite", &Vesk_GameManager::DefaultSprite);

    // Each operation is a void method with at most one argument. Methods that need more, such as
    // LockStates or ShowInteractSprite, are reached only from code.
    t.Operation("ShowHint", &Vesk_GameManager::ShowHint);
    t.Operation("AddPickupMessage", &Vesk_GameManager::AddPickupMessage);
    t.Operation("AddMessage", &Vesk_GameManager::AddMessage);
    t.Operation("WarningMessage", &Vesk_GameManager::WarningMessage);
    t.Operation("ShowGrabSprites", &Vesk_GameManager::ShowGrabSprites);
    // The argument arrives as a number and must match the values of spriteType: 0 interact, 1
    // grab, 2 examine. Others are dropped before the cast, which would otherwise produce a value
    // without an enumerator.
    t.Operation("HideSprites", ArgKind::Int, [](Vesk_GameManager& gm, const Arg& a) {
        const int n = a.AsInt();
        if (n >= 0 && n <= 2) gm.HideSprites(static_cast<spriteType>(n));
    });
    t.Operation("MouseLookState", &Vesk_GameManager::MouseLookState);
    t.Operation("UIPreventOverlap", &Vesk_GameManager::UIPreventOverlap);
    t.Operation("ShowCursor", &Vesk_GameManager::ShowCursor);
    t.Operation("DisableValveSlider", &Vesk_GameManager::DisableValveSlider);
    t.Operation("ShowSaveNotification", &Vesk_GameManager::ShowSaveNotification);
    t.Operation("Unpause", &Vesk_GameManager::Unpause);
    t.Operation("ChangeScene", &Vesk_GameManager::ChangeScene);
    t.Operation("Refresh", &Vesk_GameManager::Refresh);
}

}  // namespace game

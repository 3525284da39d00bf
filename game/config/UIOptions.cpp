/*
 * Runs the options page: it shows the stored or current settings, tracks what the player changes,
 * then applies and stores it. Start fills the resolution list, attaches listeners and loads. The
 * listeners record a level for each setting and raise a change flag; ApplyGraphic hands flagged
 * settings to the engine and StoreGraphic writes the recorded levels through the ConfigOwner. A
 * level of -1 means no value yet, so the first value it receives raises no flag. Moving a
 * drop-down from code runs the same listeners as the player does, which is why the order of
 * loading steps matters.
 */
#include "game/config/UIOptions.h"

#include <algorithm>
#include <cmath>

#include "game/config/ConfigActionManager.h"
#include "game/config/ConfigSections.h"
#include "game/config/ControlLabels.h"
#include "game/config/InputController.h"
#include "game/config/InputManager.h"
#include "game/config/LocalizedOptions.h"
#include "game/config/StoredGraphics.h"
#include "game/level/Vesk_GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"

namespace game {
namespace {

// Indexed by drop-down position: position 2 gives 4 samples. DDAntialiasingLevel is the way back,
// so both must change together.
constexpr int kSamples[] = {0, 2, 4, 8};

// Moves a drop-down to `position`; its listener runs when that is a change,
// and a position past its options ends on the last one.
void Place(const Ref<Dropdown>& d, int position) {
    if (d) d->SetValue(position);
}

// The option's text as the game knows it: a drop-down shown in the
// player's language keeps its original texts as keys.
std::string OptionText(const Ref<Dropdown>& d, int position) {
    // A missing drop-down or a position outside the list gives no text, which ParseResolution then
    // rejects; callers may therefore pass -1.
    if (!d || position < 0 || position >= static_cast<int>(d->options.size())) return {};
    // The displayed text may be translated, but preset names, "Custom" and sizes are compared with
    // the original, so the key is returned.
    if (auto* localized = d->object().GetComponent<LocalizedOptions>()) return localized->KeyAt(position);
    return d->options[static_cast<size_t>(position)].text;
}

}  // namespace

// A count that is not in the list, such as 6, shows as position 0, the disabled option.
int UIOptions::DDAntialiasingLevel(int samples) {
    switch (samples) {
        case 2: return 1;
        case 4: return 2;
        case 8: return 3;
        default: return 0;
    }
}

// Undoes the doubling done when a position is recorded: 4 cascades give position 2, and 2 * 2
// gives 4 again. Other counts show as none.
int UIOptions::DDSCascadesLevel(int count) { return count == 2 ? 1 : count == 4 ? 2 : 0; }

// The level's manager object wins; the menu's is the fallback when no "GAMEMANAGER" exists.
SceneObject* UIOptions::FindOwnerObject(World& world) {
    if (SceneObject* o = world.Find("GAMEMANAGER")) return o;
    return world.Find("MENUMANAGER");
}

// When an object carries both components, the ConfigActionManager is the one used. The result is
// null when it carries neither.
ConfigOwner* UIOptions::OwnerOn(SceneObject& object) {
    if (auto* actions = object.GetComponent<ConfigActionManager>()) return actions;
    return object.GetComponent<Vesk_GameManager>();
}

// Asks in the same order as Start and OwnerOn. Callers have to accept null, which means that
// nothing can be loaded or stored.
ConfigOwner* UIOptions::Owner() const {
    if (configActions) return configActions.get();
    if (gameManager) return gameManager.get();
    return nullptr;
}

// --- Start --------------------------------------------------------------------

void UIOptions::Start() {
    resolutions = eng::Screen::resolutions();
    // The design-time options go first, because FillResolutions adds to the list and does not
    // replace it.
    if (resolution) resolution->ClearOptions();
    if (SceneObject* owner = FindOwnerObject(world())) {
        if (auto* input = owner->GetComponent<InputController>()) InputControl = input;
        if (auto* actions = owner->GetComponent<ConfigActionManager>()) configActions = actions;
        else gameManager = owner->GetComponent<Vesk_GameManager>();
    } else {
        Log::Error("UIOptions: the scene object \"GAMEMANAGER\" cannot be found; the options are neither loaded nor stored");
    }
    FillResolutions();
    // Attached after the resolution list is filled, so that selecting the current size is not
    // taken for a player's change, and before loading, so that loaded positions do reach the
    // handlers.
    InstallListeners();
    LoadSettings();
}

void UIOptions::FillResolutions() {
    if (!resolution) return;
    // A display that reports no usable mode still offers the window's own size.
    std::erase_if(resolutions, [](const eng::Resolution& r) { return r.width < 1 || r.height < 1; });
    const eng::Resolution window{eng::Screen::width(), eng::Screen::height(), 0};
    // The window may have a size that no display mode has. Adding it guarantees at least one
    // entry, and being last in this list it becomes the first option below.
    if (std::none_of(resolutions.begin(), resolutions.end(), [&](const eng::Resolution& r) {
            return r.width == window.width && r.height == window.height;
        }))
        resolutions.push_back(window);
    std::vector<std::string> texts;
    // Walks the modes backwards and keeps each size once. Modes 1280x720, 1920x1080 and a second
    // 1920x1080 give the options "1920x1080" and "1280x720".
    for (auto it = resolutions.rbegin(); it != resolutions.rend(); ++it) {
        std::string text = StoredGraphics::ResolutionText(it->width, it->height);
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(std::move(text));
    }
    resolution->AddOptions(texts);
    const std::string current = StoredGraphics::ResolutionText(eng::Screen::width(), eng::Screen::height());
    const auto it = std::find(texts.begin(), texts.end(), current);
    const int position = it == texts.end() ? 0 : static_cast<int>(it - texts.begin());
    resolution->SetValue(position);
    // Set directly because no listener is attached yet. With a level other than -1, the next move
    // of this drop-down already counts as a change.
    resolutionLevel = resolution->value;
}

void UIOptions::InstallListeners() {
    // The callbacks hold a Ref and not a bare this, and test it on each call, so one that fires
    // after the page is gone does nothing.
    Ref<UIOptions> self(this);
    const auto listen = [&](const Ref<Dropdown>& d, void (UIOptions::*handler)(int)) {
        if (!d) return;
        const int id = d->AddListener([self, handler](int position) {
            if (UIOptions* o = self.get()) (o->*handler)(position);
        });
        // The id is kept with its drop-down, since RemoveListener in OnDestroy needs both.
        dropdownListeners_.emplace_back(d, id);
    };
    listen(quality, &UIOptions::OnQualityChange);
    listen(resolution, &UIOptions::OnResolutionChange);
    listen(antialiasing, &UIOptions::OnAntialiasingChange);
    listen(anisotropic, &UIOptions::OnAnisotropicChange);
    listen(textureQuality, &UIOptions::OnTextureQualityChange);
    listen(blendWeight, &UIOptions::OnBlendWeightChange);
    listen(vSync, &UIOptions::OnVSyncChange);
    listen(shadowResolution, &UIOptions::OnShadowResolutionChange);
    listen(shadowCascades, &UIOptions::OnShadowCascadesChange);
    listen(shadowProjecion, &UIOptions::OnShadowProjectionChange);
    if (fullscreen) {
        // Remembers the toggle that was listened to, so the removal goes to the same one even if
        // the fullscreen field is changed later.
        toggleListenerOwner_ = fullscreen;
        toggleListener_ = fullscreen->AddValueListener([self](bool on) {
            if (UIOptions* o = self.get()) o->OnFullscreenChange(on);
        });
    }
}

void UIOptions::OnDestroy() {
    // A drop-down may be destroyed before this page, so each reference is tested before its
    // listener is removed.
    for (auto& [d, id] : dropdownListeners_)
        if (d) d->RemoveListener(id);
    dropdownListeners_.clear();
    if (toggleListenerOwner_) toggleListenerOwner_->RemoveValueListener(toggleListener_);
}

// --- Loading ------------------------------------------------------------------

void UIOptions::LoadSettings() {
    // In the menu the stored section is loaded if there is one and updateByConfig asks for it. A
    // menu without the section, and any level, clears updateByConfig and so falls through to the
    // engine's values.
    ConfigOwner* owner = Owner();
    if (isMainMenu && owner) {
        if (configActions) Log::Info(owner->ContainsSection(StoredGraphics::kSection) ? "Contains" : "Contains false");
        if (owner->ContainsSection(StoredGraphics::kSection) && updateByConfig) LoadGraphic();
        else updateByConfig = false;
    } else if (!isMainMenu) {
        // In a level the renderer carries what the menu loaded: show that,
        // not the page's design-time values, so an apply here stores the
        // player's settings and not the page's.
        updateByConfig = false;
    }
    // After LoadGraphic the flag is still true, so the engine's values are not laid over the
    // stored ones.
    if (!updateByConfig) ShowEngineSettings();

    if (owner) {
        const auto volume = StoredGraphics::ReadNumber(*owner, kGameSection, "Volume");
        const auto sensitivity = StoredGraphics::ReadNumber(*owner, kGameSection, "Sensitivity");
        // Volume and sensitivity are read apart from the graphics section, so they load in a level
        // as well as in the menu. A value that is absent leaves its slider as it is.
        if (volume && volumeSlider) volumeSlider->SetValue(*volume);
        if (sensitivity && sensitivitySlider) sensitivitySlider->SetValue(*sensitivity);
        // The menu has no game manager to put the volume on the mixer.
        if (volume) eng::AudioListener::SetMasterVolume(*volume);
    }
    StartRoutine(ClearFlagsWhenShown());
}

// Waits until the page is really visible, then drops the marks that loading left, so that they are
// not taken for choices of the player.
Routine UIOptions::ClearFlagsWhenShown() {
    co_await Wait::Until([this] { return OptionsTab && OptionsTab->activeInHierarchy(); });
    m_quality = m_fullscreen = firstLoad = false;
}

void UIOptions::LoadGraphic() {
    ConfigOwner* owner = Owner();
    if (!owner) return;
    // Taken as a copy before anything moves. The ApplyGraphic call below writes to the settings,
    // but ApplyToEngine at the end still uses what was stored at first.
    const StoredGraphics stored = StoredGraphics::Read(*owner);
    if (stored.brightness && brightnessSlider) brightnessSlider->SetValue(*stored.brightness);
    // Set without notifying, so loading does not raise m_fullscreen.
    if (stored.fullScreen && fullscreen) fullscreen->SetIsOnWithoutNotify(*stored.fullScreen);
    if (stored.width && stored.height && resolution) {
        const std::string text = StoredGraphics::ResolutionText(*stored.width, *stored.height);
        // A stored size that the list does not offer leaves the drop-down where it is.
        for (size_t i = 0; i < resolution->options.size(); ++i)
            if (resolution->options[i].text == text) resolution->SetValue(static_cast<int>(i));
    }
    if (!stored.quality) {
        // Nothing says which quality the player chose: show the renderer's.
        ShowEngineSettings();
    } else {
        // The stored number is held within the options there are: with four options, 9 becomes 3
        // and -2 becomes 0. Without a drop-down, the custom position is the upper limit.
        const int last = quality && !quality->options.empty() ? static_cast<int>(quality->options.size()) - 1
                                                              : kCustomQuality;
        const int q = std::clamp(*stored.quality, 0, last);
        if (q == kCustomQuality) {
            // Must come before ShowEngineSettings, which leaves the quality alone only when the
            // drop-down already shows custom; otherwise it would put the engine's preset there.
            Place(quality, kCustomQuality);
            ShowEngineSettings();  // for the values the file lacks
            // The file holds counts for these two, so they are converted to positions; the
            // settings below are stored as positions already.
            if (stored.antialiasing) Place(antialiasing, DDAntialiasingLevel(*stored.antialiasing));
            if (stored.shadowCascades) Place(shadowCascades, DDSCascadesLevel(*stored.shadowCascades));
            if (stored.anisotropic) Place(anisotropic, *stored.anisotropic);
            if (stored.textureQuality) Place(textureQuality, *stored.textureQuality);
            if (stored.blendWeight) Place(blendWeight, *stored.blendWeight);
            if (stored.vSync) Place(vSync, *stored.vSync);
            if (stored.shadowResolution) Place(shadowResolution, *stored.shadowResolution);
            if (stored.shadowProjection) Place(shadowProjecion, *stored.shadowProjection);
            if (stored.shadowDistance && shadowDistance) shadowDistance->SetValue(*stored.shadowDistance);
            // Levels have to be up to date before ApplyGraphic, which also stores them.
            RecordShown();
            ApplyGraphic();
            if (configActions) Log::Info("Set Values Quality");
        } else {
            Place(quality, q);
            defaultQuality = q;
            // Moving the drop-down runs the preset through its listener, but not when it already
            // stood at q. Calling it here covers that case, and a second run places the same
            // positions.
            ApplyPreset(q);
            RecordShown();
            if (configActions) Log::Info("Set Graphic Quality");
        }
    }
    // The renderer and the window keep none of this across a restart: put
    // the stored settings on them now.
    stored.ApplyToEngine();
    // Loading is over; from now on Update may turn a single changed setting into custom quality.
    firstLoad = false;
}

void UIOptions::ShowEngineSettings() {
    using eng::QualitySettings;
    // Custom has no engine level of its own to show, so a drop-down standing on it is left there.
    if (!quality || quality->value != kCustomQuality) {
        defaultQuality = QualitySettings::GetQualityLevel();
        // Placed before the single settings: its listener moves all of them to the preset's
        // positions, and the lines below then correct them to what the renderer really uses.
        Place(quality, defaultQuality);
    }
    if (resolution) {
        const std::string current = StoredGraphics::ResolutionText(eng::Screen::width(), eng::Screen::height());
        for (size_t i = 0; i < resolution->options.size(); ++i)
            if (resolution->options[i].text == current) resolution->SetValue(static_cast<int>(i));
    }
    // The engine reports samples and cascades as counts, so both are converted to positions; the
    // other settings pass through as they are.
    Place(antialiasing, DDAntialiasingLevel(QualitySettings::antiAliasing()));
    Place(shadowCascades, DDSCascadesLevel(QualitySettings::shadowCascades()));
    Place(anisotropic, static_cast<int>(QualitySettings::anisotropicFiltering()));
    Place(textureQuality, QualitySettings::masterTextureLimit());
    Place(blendWeight, static_cast<int>(QualitySettings::skinWeights()));
    Place(vSync, QualitySettings::vSyncCount());
    Place(shadowResolution, static_cast<int>(QualitySettings::shadowResolution()));
    Place(shadowProjecion, static_cast<int>(QualitySettings::shadowProjection()));
    if (shadowDistance) shadowDistance->SetValue(QualitySettings::shadowDistance());
    if (fullscreen) fullscreen->SetIsOnWithoutNotify(eng::Screen::fullScreen());
    if (brightnessSlider) brightnessSlider->SetValue(QualitySettings::brightness());
    RecordShown();
}

// Copies levels straight from the drop-downs and raises no change flag. Settings without a
// drop-down keep the level they had.
void UIOptions::RecordShown() {
    // A drop-down that already showed the loaded position fired no change,
    // so each setting is taken from what its drop-down shows.
    const auto shown = [](const Ref<Dropdown>& d, int& level) {
        if (d) level = d->value;
    };
    shown(quality, qualityLevel);
    shown(resolution, resolutionLevel);
    shown(anisotropic, anisoLevel);
    shown(textureQuality, textureQualityLevel);
    shown(blendWeight, blendWeightLevel);
    shown(vSync, vSyncLevel);
    shown(shadowResolution, shadowResLevel);
    shown(shadowProjecion, shadowProjLevel);
    // These two levels hold counts: position 3 is recorded as 8 samples, and cascade position 2 as
    // 4. The clamp also keeps the table index within its four entries.
    if (antialiasing) antiaLevel = kSamples[std::clamp(antialiasing->value, 0, 3)];
    if (shadowCascades) shadowCasLevel = 2 * std::clamp(shadowCascades->value, 0, 2);
}

// --- Every frame --------------------------------------------------------------

void UIOptions::Update() {
    // In a level the page is opened from the pause menu: when the game is
    // resumed (Escape) the page goes with the pause menu.
    if (gameManager && OptionsTab && OptionsTab->activeSelf() && gameManager->PauseGamePanel &&
        !gameManager->PauseGamePanel->activeSelf())
        OptionsTab->SetActive(false);
    // Compared with the previous frame, so OnOptionsEnabled runs once per opening. The page may
    // have been hidden just above, so this is read afterwards.
    const bool shown = OptionsTab && OptionsTab->activeInHierarchy();
    if (shown && !tabShown_) OnOptionsEnabled();
    tabShown_ = shown;
    // The label shows whole units, 149.6 as "150", while the slider keeps its exact value.
    if (shadowDistanceText && shadowDistance) shadowDistanceText->text = StoredGraphics::NumberText(std::round(shadowDistance->value));
    // While m_quality is set, the flags may come from a preset moving the drop-downs. Without it,
    // a raised flag means that a single setting was changed, and the quality no longer matches a
    // preset.
    if (!m_quality && !firstLoad &&
        (m_anisotropic || m_antialiasing || m_blendWeight || m_shadowCascades || m_shadowProjecion || m_textureQuality ||
         m_vSync)) {
        Place(quality, kCustomQuality);
        // Set here as well, because no listener runs when the drop-down is missing or already
        // shows custom.
        qualityLevel = kCustomQuality;
    }
}

// --- Change listeners ---------------------------------------------------------

void UIOptions::OnOptionsEnabled() {
    // Each opening starts with a clean slate, so that moves made while the page was hidden are not
    // applied as the player's.
    m_quality = m_fullscreen = firstLoad = false;
    ClearChangeFlags();
}

// Clears the flags of single settings and leaves their recorded levels. The flags for quality,
// resolution and full screen are handled by the callers.
void UIOptions::ClearChangeFlags() {
    m_antialiasing = m_anisotropic = m_textureQuality = m_blendWeight = false;
    m_vSync = m_shadowResolution = m_shadowCascades = m_shadowProjecion = false;
}

// Marks that the quality was picked by a click. ApplyGraphic sets an engine level only when this
// and m_quality are both set.
void UIOptions::OnQualityClick() { setQuality = true; }

void UIOptions::OnQualityChange(int position) {
    // The first value is no change, and custom names no preset, so neither raises the flag.
    if (qualityLevel != -1 && position != kCustomQuality) m_quality = true;
    if (OptionText(quality, position) != "Custom") defaultQuality = position;
    // This raises the flags of the settings it moves. m_quality has been set before it, which
    // keeps Update from switching straight to custom.
    ApplyPreset(position);
    qualityLevel = position;
}

// Moves the controls only; the engine is not touched until the settings are applied. An option
// without a preset of its name changes nothing.
void UIOptions::ApplyPreset(int position) {
    const std::string name = OptionText(quality, position);
    for (const QualityLevels& preset : qualityLevels) {
        // The search goes on after a match, so of two presets with the same name the later one
        // decides the final positions.
        if (preset.QualityName != name) continue;
        Place(antialiasing, static_cast<int>(preset.Antialiasing));
        Place(anisotropic, static_cast<int>(preset.Anisotropic));
        Place(textureQuality, static_cast<int>(preset.TextureQuality));
        Place(blendWeight, static_cast<int>(preset.BlendWeight));
        Place(vSync, static_cast<int>(preset.VSync));
        Place(shadowResolution, static_cast<int>(preset.ShadowResolution));
        Place(shadowCascades, static_cast<int>(preset.ShadowCascades));
        Place(shadowProjecion, static_cast<int>(preset.ShadowProjecion));
        if (shadowDistance) shadowDistance->SetValue(static_cast<float>(preset.ShadowDistance));
    }
}

namespace {
// The first value a setting receives is not a change.
void Record(int& level, bool& changed, int value) {
    if (level != -1) changed = true;
    level = value;
}
}  // namespace

void UIOptions::OnResolutionChange(int p) { Record(resolutionLevel, m_resolution, p); }
// No level is kept for the toggle; ApplyGraphic and Recorded read its state directly.
void UIOptions::OnFullscreenChange(bool) { m_fullscreen = true; }
void UIOptions::OnAntialiasingChange(int p) {
    if (antiaLevel != -1) m_antialiasing = true;
    // Records samples and not the position, so 3 becomes 8. A position outside the table leaves
    // the last count in place.
    if (p >= 0 && p <= 3) antiaLevel = kSamples[p];
}
void UIOptions::OnShadowCascadesChange(int p) {
    if (shadowCasLevel != -1) m_shadowCascades = true;
    // Position 0, 1 or 2 is recorded as 0, 2 or 4 cascades.
    if (p >= 0 && p <= 2) shadowCasLevel = 2 * p;
}
void UIOptions::OnAnisotropicChange(int p) { Record(anisoLevel, m_anisotropic, p); }
void UIOptions::OnTextureQualityChange(int p) { Record(textureQualityLevel, m_textureQuality, p); }
void UIOptions::OnBlendWeightChange(int p) { Record(blendWeightLevel, m_blendWeight, p); }
void UIOptions::OnVSyncChange(int p) { Record(vSyncLevel, m_vSync, p); }
void UIOptions::OnShadowResolutionChange(int p) { Record(shadowResLevel, m_shadowResolution, p); }
void UIOptions::OnShadowProjectionChange(int p) { Record(shadowProjLevel, m_shadowProjecion, p); }

// --- Applying -----------------------------------------------------------------

void UIOptions::ApplyAllSettings() {
    // The three parts do not depend on each other's success: each one checks for itself whether it
    // has the objects it needs.
    ApplyGeneral();
    ApplyGraphic();
    ApplyControls();
}

void UIOptions::ApplyGeneral() {
    ConfigOwner* owner = Owner();
    // Without settings access the volume is not put on the mixer either.
    if (!owner) return;
    if (volumeSlider) {
        owner->Serialize(kGameSection, "Volume", StoredGraphics::NumberText(volumeSlider->value));
        eng::AudioListener::SetMasterVolume(volumeSlider->value);
    }
    if (sensitivitySlider)
        owner->Serialize(kGameSection, "Sensitivity", StoredGraphics::NumberText(sensitivitySlider->value));
    // Called once, after both values have been handed over.
    owner->Refresh();
}

void UIOptions::ApplyGraphic() {
    using eng::QualitySettings;
    const bool full = fullscreen && fullscreen->isOn;
    // A change of full screen alone is applied here; together with a new resolution it is left to
    // the next step, so the window changes once.
    if (m_fullscreen && !m_resolution) {
        Log::Info("fullscreen Set");
        eng::Screen::SetFullScreen(full);
        m_fullscreen = false;
    }
    if (m_resolution) {
        Log::Info("resolution Set");
        int w = 0, h = 0;
        // The size and the full-screen state go in one call, which is why both flags are cleared
        // below. Text that is not a size leaves the window alone.
        if (StoredGraphics::ParseResolution(OptionText(resolution, resolution ? resolution->value : -1), w, h))
            eng::Screen::SetResolution(w, h, full);
        m_resolution = false;
        m_fullscreen = false;
    }
    bool individual = true;
    // Three cases follow. A clicked preset is set as a whole engine level, and the single flags it
    // raised are dropped. A preset change without a click sets neither the level nor the single
    // settings, and its flags stay raised. With no preset change, the flagged settings are set one
    // by one.
    if (setQuality && m_quality) {
        QualitySettings::SetQualityLevel(qualityLevel);
        setQuality = m_quality = false;
        ClearChangeFlags();
        individual = false;
    } else if (m_quality) {
        individual = false;
    }
    if (individual) {
        // Runs the setter only for a raised flag and lowers it afterwards, so a second apply
        // without new changes does not set the same value again.
        const auto apply = [](bool& flag, auto&& set) {
            if (!flag) return;
            set();
            flag = false;
        };
        apply(m_anisotropic, [&] { QualitySettings::SetAnisotropicFiltering(static_cast<eng::AnisotropicFiltering>(anisoLevel)); });
        apply(m_blendWeight, [&] { QualitySettings::SetSkinWeights(static_cast<eng::SkinWeights>(blendWeightLevel)); });
        apply(m_shadowResolution, [&] { QualitySettings::SetShadowResolution(static_cast<eng::ShadowResolution>(shadowResLevel)); });
        apply(m_shadowProjecion, [&] { QualitySettings::SetShadowProjection(static_cast<eng::ShadowProjection>(shadowProjLevel)); });
        apply(m_antialiasing, [&] { QualitySettings::SetAntiAliasing(antiaLevel); });
        apply(m_textureQuality, [&] { QualitySettings::SetMasterTextureLimit(textureQualityLevel); });
        apply(m_vSync, [&] { QualitySettings::SetVSyncCount(vSyncLevel); });
        apply(m_shadowCascades, [&] { QualitySettings::SetShadowCascades(shadowCasLevel); });
        // The distance has no change flag, so it is set on each pass through this branch; 0
        // switches shadows off.
        if (shadowDistance) {
            QualitySettings::SetShadowDistance(shadowDistance->value);
            QualitySettings::SetShadows(shadowDistance->value > 0);
        }
    }
    // Brightness belongs to no preset, so it is set in all three cases.
    if (brightnessSlider) QualitySettings::SetBrightness(brightnessSlider->value);
    // Stores all recorded values, not just the changed ones, so the file matches the page after
    // each apply.
    StoreGraphic();
}

StoredGraphics UIOptions::Recorded() const {
    // Only what holds a value: a setting still at -1 was never shown and is
    // not the player's choice.
    const auto held = [](int level) { return level == -1 ? std::optional<int>() : std::optional<int>(level); };
    StoredGraphics g;
    g.quality = held(qualityLevel);
    g.antialiasing = held(antiaLevel);
    g.anisotropic = held(anisoLevel);
    g.textureQuality = held(textureQualityLevel);
    g.blendWeight = held(blendWeightLevel);
    g.vSync = held(vSyncLevel);
    g.shadowResolution = held(shadowResLevel);
    g.shadowCascades = held(shadowCasLevel);
    g.shadowProjection = held(shadowProjLevel);
    // Sliders have no recorded level; their present value is taken, and it is left out when the
    // control is missing.
    if (shadowDistance) g.shadowDistance = shadowDistance->value;
    if (brightnessSlider) g.brightness = brightnessSlider->value;
    int w = 0, h = 0;
    // The recorded position is turned back into its text and parsed. If that fails, both sides
    // stay unset and Write stores no resolution.
    if (resolutionLevel != -1 && StoredGraphics::ParseResolution(OptionText(resolution, resolutionLevel), w, h)) {
        g.width = w;
        g.height = h;
    }
    if (fullscreen) g.fullScreen = fullscreen->isOn;
    return g;
}

void UIOptions::StoreGraphic() {
    // Without settings access the values have reached the engine but are not stored.
    if (ConfigOwner* owner = Owner()) Recorded().Write(*owner);
}

void UIOptions::ApplyControls() {
    // The input refresh goes through the level's game manager; where there is none, as with a
    // ConfigActionManager owner, there is nothing to do.
    if (!gameManager) return;
    if (auto* inputs = gameManager->object().GetComponent<InputManager>()) inputs->RefreshInputs();
}

// --- The duplicate-key panel --------------------------------------------------

void UIOptions::AskAboutDuplicate(const std::string& keyName) {
    if (DuplicateControl) {
        DuplicateControl->SetActive(true);
        ControlLabels::SetLabelText(DuplicateControl, "Input key \"" + keyName + "\" is already defined");
    }
    // Kept until the player answers, because Rewrite takes no argument and reads the key from
    // here.
    RewriteKeycode = keyName;
    // Apply and Back are locked while the question is open; ClosePanel releases them, so each
    // answer has to end there.
    if (ApplyButton) ApplyButton->interactable = false;
    if (BackButton) BackButton->interactable = false;
}

void UIOptions::ClosePanel() {
    if (DuplicateControl) DuplicateControl->SetActive(false);
    if (ApplyButton) ApplyButton->interactable = true;
    if (BackButton) BackButton->interactable = true;
}

void UIOptions::Rewrite() {
    // Hands the remembered key to the input controller. The panel closes even without a
    // controller, so the buttons do not stay locked.
    if (InputControl) InputControl->Rewrite(RewriteKeycode);
    ClosePanel();
}

void UIOptions::BackRewrite() {
    // The other answer: the controller is told to go back, and RewriteKeycode is not passed on.
    if (InputControl) InputControl->BackRewrite();
    ClosePanel();
}

// Entries are found by these texts, which are separate from the member names, so renaming a member
// alone does not rename its entry. Recorded levels, change flags and listener ids are not listed;
// they are built up while the page runs.
REGISTER_COMPONENT(UIOptions, t) {
    t.Field("configActions", &UIOptions::configActions);
    t.Field("gameManager", &UIOptions::gameManager);
    t.Field("InputControl", &UIOptions::InputControl);
    t.Field("qualityLevels", &UIOptions::qualityLevels);
    t.Field("isMainMenu", &UIOptions::isMainMenu);
    t.Field("OptionsTab", &UIOptions::OptionsTab);
    t.Field("DuplicateControl", &UIOptions::DuplicateControl);
    t.Field("ApplyButton", &UIOptions::ApplyButton);
    t.Field("BackButton", &UIOptions::BackButton);
    t.Field("volumeSlider", &UIOptions::volumeSlider);
    t.Field("sensitivitySlider", &UIOptions::sensitivitySlider);
    t.Field("brightnessSlider", &UIOptions::brightnessSlider);
    t.Field("resolution", &UIOptions::resolution);
    t.Field("quality", &UIOptions::quality);
    t.Field("antialiasing", &UIOptions::antialiasing);
    t.Field("anisotropic", &UIOptions::anisotropic);
    t.Field("textureQuality", &UIOptions::textureQuality);
    t.Field("blendWeight", &UIOptions::blendWeight);
    t.Field("vSync", &UIOptions::vSync);
    t.Field("shadowResolution", &UIOptions::shadowResolution);
    t.Field("shadowCascades", &UIOptions::shadowCascades);
    t.Field("shadowProjecion", &UIOptions::shadowProjecion);
    t.Field("shadowDistance", &UIOptions::shadowDistance);
    t.Field("fullscreen", &UIOptions::fullscreen);
    t.Field("shadowDistanceText", &UIOptions::shadowDistanceText);
    t.Field("RewriteKeycode", &UIOptions::RewriteKeycode);
    // The methods that can be run by name. OnQualityClick is reached this way, since
    // InstallListeners attaches only the change handlers.
    t.Operation("ApplyAllSettings", &UIOptions::ApplyAllSettings);
    t.Operation("ApplyGeneral", &UIOptions::ApplyGeneral);
    t.Operation("ApplyGraphic", &UIOptions::ApplyGraphic);
    t.Operation("ApplyControls", &UIOptions::ApplyControls);
    t.Operation("Rewrite", &UIOptions::Rewrite);
    t.Operation("BackRewrite", &UIOptions::BackRewrite);
    t.Operation("OnOptionsEnabled", &UIOptions::OnOptionsEnabled);
    t.Operation("OnQualityClick", &UIOptions::OnQualityClick);
}

}  // namespace game

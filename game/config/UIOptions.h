#pragma once
// The options menu: master volume and look sensitivity (section "Game"),
// resolution, full screen, a quality preset, the individual graphics
// settings, the shadow distance and the brightness (section "Graphic"), and
// the key-binding screen's duplicate-key question.
//
// It shows the stored values when it opens and changes nothing until the
// apply button is pressed; then the changes go to the renderer, the window
// and the mixer, and into the settings file. In the main menu the stored
// graphics are read from the file (and put on the renderer at once); in a
// level the page shows what the renderer has, which the menu set.
//
// A drop-down's level stays -1 until it first holds a value; that first
// value is not a change. A change of any individual setting but the shadow
// resolution, after the page has been shown, switches the quality drop-down
// to its custom option (position 3, "Custom").
#include <string>
#include <vector>

#include "game/GameNamespace.h"
#include "game/config/QualityLevels.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Resolution.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game {

class ConfigActionManager;
class ConfigOwner;
class InputController;
class Vesk_GameManager;
struct StoredGraphics;

class UIOptions : public Component {
public:
    static constexpr int kCustomQuality = 3;

    Ref<ConfigActionManager> configActions;  // the settings access in the main menu (found at start)
    Ref<Vesk_GameManager> gameManager;       // the settings access in a level (found at start)
    Ref<InputController> InputControl;       // the key-binding component
    std::vector<QualityLevels> qualityLevels;
    bool isMainMenu = false;

    Ref<SceneObject> OptionsTab;        // the options page
    Ref<SceneObject> DuplicateControl;  // the duplicate-key panel; its first child's text asks the question
    Ref<Button> ApplyButton;
    Ref<Button> BackButton;

    Ref<Slider> volumeSlider;
    Ref<Slider> sensitivitySlider;
    Ref<Slider> brightnessSlider;  // the gamma of the finished frame
    Ref<Dropdown> resolution;
    Ref<Dropdown> quality;
    Ref<Dropdown> antialiasing;
    Ref<Dropdown> anisotropic;
    Ref<Dropdown> textureQuality;
    Ref<Dropdown> blendWeight;
    Ref<Dropdown> vSync;
    Ref<Dropdown> shadowResolution;
    Ref<Dropdown> shadowCascades;
    Ref<Dropdown> shadowProjecion;
    Ref<Slider> shadowDistance;
    Ref<Toggle> fullscreen;
    Ref<Text> shadowDistanceText;

    int qualityLevel = -1;
    int defaultQuality = 0;  // the last non-custom quality option
    int resolutionLevel = -1;
    int antiaLevel = -1;  // a sample count: 0, 2, 4, 8
    int anisoLevel = -1;
    int textureQualityLevel = -1;
    int blendWeightLevel = -1;
    int vSyncLevel = -1;
    int shadowResLevel = -1;
    int shadowCasLevel = -1;  // a cascade count: 0, 2, 4
    int shadowProjLevel = -1;

    bool setQuality = false;  // the quality drop-down was clicked
    bool m_quality = false;
    bool m_resolution = false;
    bool m_fullscreen = false;
    bool m_antialiasing = false;
    bool m_anisotropic = false;
    bool m_textureQuality = false;
    bool m_blendWeight = false;
    bool m_vSync = false;
    bool m_shadowResolution = false;
    bool m_shadowCascades = false;
    bool m_shadowProjecion = false;
    bool updateByConfig = true;  // stored graphics values are to be loaded
    bool firstLoad = true;       // the page has not been shown yet

    std::string RewriteKeycode;  // the key name waiting for the duplicate-key answer
    std::vector<eng::Resolution> resolutions;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ApplyAllSettings();
    void ApplyGeneral();
    void ApplyGraphic();
    void ApplyControls();

    // The duplicate-key panel's answers.
    void Rewrite();
    void BackRewrite();
    // Opens the panel for `keyName`, which another action already uses.
    void AskAboutDuplicate(const std::string& keyName);

    void OnOptionsEnabled();
    void OnQualityClick();
    void OnQualityChange(int position);
    void OnResolutionChange(int position);
    void OnFullscreenChange(bool on);
    void OnAntialiasingChange(int position);
    void OnAnisotropicChange(int position);
    void OnTextureQualityChange(int position);
    void OnBlendWeightChange(int position);
    void OnVSyncChange(int position);
    void OnShadowResolutionChange(int position);
    void OnShadowCascadesChange(int position);
    void OnShadowProjectionChange(int position);

    // Drop-down position of a sample count (0, 2, 4, 8 -> 0..3; else 0) and
    // of a cascade count (2 -> 1, 4 -> 2; else 0).
    static int DDAntialiasingLevel(int samples);
    static int DDSCascadesLevel(int count);

    // The settings owner this menu found at start (null without one).
    ConfigOwner* Owner() const;
    // "GAMEMANAGER", else "MENUMANAGER"; null when the scene has neither.
    static SceneObject* FindOwnerObject(World& world);
    static ConfigOwner* OwnerOn(SceneObject& object);

private:
    void FillResolutions();
    void InstallListeners();
    void LoadSettings();
    void LoadGraphic();
    void ShowEngineSettings();
    void RecordShown();
    void ApplyPreset(int position);
    void ClosePanel();
    void StoreGraphic();
    StoredGraphics Recorded() const;
    Routine ClearFlagsWhenShown();
    void ClearChangeFlags();

    std::vector<std::pair<Ref<Dropdown>, int>> dropdownListeners_;
    Ref<Toggle> toggleListenerOwner_;
    int toggleListener_ = 0;
    bool tabShown_ = false;
};

}  // namespace game

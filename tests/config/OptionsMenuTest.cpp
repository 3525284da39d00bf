// The options page: presets and custom settings, what apply writes, what a
// start reads back and puts on the renderer, and bad stored values.
#include "game/config/StoredSettings.h"
#include "platform/audio/AudioListener.h"
#include "tests/config/OptionsFixture.h"

namespace config_test {
namespace {

using eng::QualitySettings;
using Kestrune::Configuration::ConfigManager;

// Builds an options page beside a settings owner, changes its controls as a player would, applies
// them, and checks the drop-downs, the file and the renderer against each other. Choosing an
// option alters the page; an apply call carries it to the file and the renderer. Renderer
// settings, screen and settings table are static and outlive the scene, so tests that load more
// than once reset them and destroy the old page and owner first. Drop-downs hold positions while
// the page's level fields hold stored values, and the two can differ. Quality 3 stands for custom,
// below it lie the presets.
TEST_F(OptionsTest, APresetThenOneIndividualChangeShowsCustom) {
    struct Case {
        const char* what;
        bool shadowResolutionOnly;
        int expectedQuality;
    } cases[] = {{"texture quality", false, 3}, {"shadow resolution alone", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the settings left in memory by the previous round, so that the page loads the file
        // written next.
        ConfigManager::ResetShared();
        WriteConfig("GameConfig", "[Graphic]\nGraphicQuality \"1\"\n");
        auto& page = Page();
        Show(page);
        ASSERT_EQ(page.quality->value, 1);
        EXPECT_EQ(page.textureQuality->value, 0) << "Medium's preset is on the drop-downs";
        // Moving shadow resolution leaves the quality at preset 1, whereas moving the texture
        // quality switches it to 3.
        if (c.shadowResolutionOnly) Choose(page.shadowResolution, 3);
        else Choose(page.textureQuality, 2);
        Frame();
        EXPECT_EQ(page.quality->value, c.expectedQuality);
        EXPECT_EQ(page.qualityLevel, c.expectedQuality);
        // The page and its owner go together, followed by a frame, so that the next round's
        // lookups by name meet new objects.
        world().Destroy(world().Find("Canvas"));
        world().Destroy(world().Find("MENUMANAGER"));
        Frame();
    }
}

TEST_F(OptionsTest, SettingsAreWrittenReadBackAndOnTheRendererAfterARestart) {
    {
        auto& page = Page();
        Show(page);
        // Anti-aliasing and cascades are stored as amounts, not positions: position 3 becomes 8
        // and position 2 becomes 4. Texture quality and anisotropic filtering store the position
        // itself.
        Choose(page.antialiasing, 3);     // 8 samples
        Choose(page.shadowCascades, 2);   // 4 cascades
        Choose(page.textureQuality, 1);
        Choose(page.anisotropic, 2);
        page.shadowDistance->SetValue(55);
        page.brightnessSlider->SetValue(1.5f);
        page.volumeSlider->SetValue(0.25f);
        Frame();
        ASSERT_EQ(page.quality->value, 3) << "individual changes make the quality custom";
        // The renderer checks that follow come after this call because applying is the step that
        // hands over the values.
        page.ApplyAllSettings();
        EXPECT_EQ(QualitySettings::antiAliasing(), 8);
        EXPECT_EQ(QualitySettings::masterTextureLimit(), 1);
        EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 55);
        EXPECT_FLOAT_EQ(QualitySettings::brightness(), 1.5f);
    }
    const std::string file = ReadConfig("GameConfig");
    // Looks for each line separately, so the order of the settings and sections in the file does
    // not matter here.
    for (const char* line : {"GraphicQuality \"3\"", "Antialiasing \"8\"", "ShadowCascades \"4\"", "TextureQuality \"1\"",
                             "Anisotropic \"2\"", "ShadowDistance \"55\"", "Brightness \"1.5\"", "Volume \"0.25\"",
                             "Resolution \"1280x720\"", "FullScreen \"False\""})
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;

    // A restart: the process's renderer settings and table are fresh, the file is not.
    world().Destroy(world().Find("Canvas"));
    world().Destroy(world().Find("MENUMANAGER"));
    Frame();
    ConfigManager::ResetShared();
    QualitySettings::Reset();
    // Differs on purpose from the stored 1280x720. If the size were left at that, the checks below
    // would pass even if nothing had been restored.
    eng::Screen::SetResolution(800, 600, false);
    // No options page exists in this scene: StoredSettings beside the owner has to bring the
    // file's values to the renderer by itself.
    eng::SceneLoader::InstantiateJson(world(), R"({"name": "MENUMANAGER", "components": [
        {"type": "ConfigActionManager"}, {"type": "StoredSettings"}]})", nullptr, "menu");
    Frame();
    EXPECT_EQ(QualitySettings::antiAliasing(), 8);
    EXPECT_EQ(QualitySettings::shadowCascades(), 4);
    EXPECT_EQ(QualitySettings::masterTextureLimit(), 1);
    EXPECT_EQ(QualitySettings::anisotropicFiltering(), eng::AnisotropicFiltering::ForceEnable);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 55);
    EXPECT_FLOAT_EQ(QualitySettings::brightness(), 1.5f);
    EXPECT_EQ(eng::Screen::width(), 1280);
    EXPECT_EQ(eng::Screen::height(), 720);

    // The page, opened now, shows what is stored.
    world().Destroy(world().Find("MENUMANAGER"));
    Frame();
    auto& page = Page();
    EXPECT_EQ(page.quality->value, 3);
    EXPECT_EQ(page.antialiasing->value, 3) << "8 samples are the fourth option";
    // The level field holds the stored sample count, 8, while the drop-down holds its position, 3.
    EXPECT_EQ(page.antiaLevel, 8);
    EXPECT_EQ(page.shadowCascades->value, 2);
    EXPECT_EQ(page.shadowCasLevel, 4);
    EXPECT_FLOAT_EQ(page.shadowDistance->value, 55);
    EXPECT_FLOAT_EQ(page.volumeSlider->value, 0.25f);
    EXPECT_FLOAT_EQ(page.brightnessSlider->value, 1.5f);
}

// A preset chosen by hand fills the other drop-downs too. Those changes come from the preset, so
// they must neither turn the quality to custom nor stay flagged as individual changes.
TEST_F(OptionsTest, ChoosingAPresetAndApplyingSetsTheRenderersLevelAndNoneOfTheIndividualFlags) {
    auto& page = Page();
    Show(page);
    Choose(page.quality, 0);  // Low, by hand
    Frame();
    EXPECT_TRUE(page.setQuality);
    EXPECT_TRUE(page.m_quality);
    EXPECT_EQ(page.textureQuality->value, 1) << "Low's preset is on the drop-downs";
    page.ApplyGraphic();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // Applying uses up the change flags; one left set would make a later apply treat an old choice
    // as a new one.
    EXPECT_FALSE(page.m_quality || page.setQuality || page.m_textureQuality || page.m_antialiasing);
    EXPECT_NE(ReadConfig("GameConfig").find("GraphicQuality \"0\""), std::string::npos);
}

// Nothing is changed on the page, so what gets written must come from the renderer: level 1 with 4
// samples, an amount set separately after the level.
TEST_F(OptionsTest, ApplyingInALevelWritesTheRenderersSettingsAndNeverMinusOne) {
    QualitySettings::SetQualityLevel(1);
    QualitySettings::SetAntiAliasing(4);
    auto& page = Page("GAMEMANAGER");
    Show(page);
    page.ApplyGraphic();
    const std::string file = ReadConfig("GameConfig");
    // Searches the whole file, so a -1 written for any setting at all fails the test.
    EXPECT_EQ(file.find("-1"), std::string::npos) << file;
    EXPECT_NE(file.find("GraphicQuality \"1\""), std::string::npos) << file;
    EXPECT_NE(file.find("Antialiasing \"4\""), std::string::npos) << file;
}

// The component stands alone, without the template's controls, so applying also has to cope with
// references that were not filled in. No GraphicQuality line may appear, since there is no
// drop-down to take it from.
TEST_F(OptionsTest, ASettingThatHoldsNoValueIsNotWritten) {
    // A page with no drop-downs at all: only the sliders and the toggle have something to say.
    eng::SceneLoader::InstantiateJson(world(), R"({"name": "GAMEMANAGER", "components": [{"type": "ConfigActionManager"}]})",
                                      nullptr, "owner");
    auto* o = eng::SceneLoader::InstantiateJson(world(), R"({"name": "Bare", "components": [{"type": "UIOptions"}]})",
                                                nullptr, "bare");
    Frame();
    o->GetComponent<game::UIOptions>()->ApplyGraphic();
    const std::string file = ReadConfig("GameConfig");
    EXPECT_EQ(file.find("-1"), std::string::npos) << file;
    EXPECT_EQ(file.find("GraphicQuality"), std::string::npos) << file;
}

TEST_F(OptionsTest, StoredValuesThatCannotBeUsedAreClampedOrLeftOut) {
    struct Case {
        const char* graphic;
        int quality;        // the quality drop-down after loading
        int antialiasing;   // the anti-aliasing drop-down after loading
        // A warning is expected for text that cannot be read as a number. Numbers out of range,
        // such as -1 or 12, are brought into the list silently.
        bool warned;
    } cases[] = {
        {"GraphicQuality \"-1\"\n", 0, 0, false},                         // an old file's -1: the first preset
        {"GraphicQuality \"12\"\n", 3, 1, false},                         // past the list: the last option (custom)
        {"GraphicQuality \"high\"\n", 2, 1, true},                        // unreadable: as if missing (the renderer's)
        {"GraphicQuality \"3\"\nAntialiasing \"many\"\n", 3, 1, true},    // custom, one unreadable: the renderer's value
        {"GraphicQuality \"3\"\nAntialiasing \"8\"\n", 3, 3, false},
        {"GraphicQuality \"3\"\nAnisotropic \"9\"\n", 3, 1, false},       // clamped by its drop-down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.graphic);
        ConfigManager::ResetShared();
        QualitySettings::Reset();  // High: 2 samples
        // Clears the log as well, or a warning from an earlier round would count for this one.
        log.Clear();
        WriteConfig("GameConfig", std::string("[Graphic]\n") + c.graphic);
        auto& page = Page();
        // With "12" stored the list ends at 3, so custom is shown; with "high" stored the value
        // counts as missing and the renderer's level 2 is shown.
        EXPECT_EQ(page.quality->value, c.quality);
        EXPECT_EQ(page.antialiasing->value, c.antialiasing);
        EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "is not a value it can take"), c.warned);
        for (int level : {page.qualityLevel, page.antiaLevel, page.anisoLevel, page.textureQualityLevel,
                          page.blendWeightLevel, page.vSyncLevel, page.shadowResLevel, page.shadowCasLevel,
                          page.shadowProjLevel, page.resolutionLevel})
            EXPECT_NE(level, -1) << "every setting is recorded on loading";
        // The last position is 2. Taking the minimum allows for a recorded level beyond the list,
        // as with a stored 9, where the drop-down must stand at 2.
        EXPECT_EQ(page.anisotropic->value, std::min(page.anisoLevel, 2));
        world().Destroy(world().Find("Canvas"));
        world().Destroy(world().Find("MENUMANAGER"));
        Frame();
    }
}

// Setting a drop-down to the position it already has is no change, so recording that relies on a
// change alone would miss it. Quality 3 is stored so that the individual values count and not a
// preset's.
TEST_F(OptionsTest, LoadingAPositionTheDropDownAlreadyShowsStillRecordsIt) {
    // The template's shadow projection shows "Stable fit" (1) before anything loads.
    WriteConfig("GameConfig", "[Graphic]\nGraphicQuality \"3\"\nShadowProjecion \"1\"\nShadowResolution \"2\"\n");
    auto& page = Page();
    EXPECT_EQ(page.shadowProjLevel, 1);
    EXPECT_EQ(page.shadowResLevel, 2);
    EXPECT_EQ(QualitySettings::shadowProjection(), eng::ShadowProjection::StableFit);
}

// Loading alone already brings the stored volume, 0.4, to the mixer. Moving the slider to 0.8 is
// then followed by ApplyGeneral, which updates the mixer and the file and starts the owner's
// refresh.
TEST_F(OptionsTest, GeneralSettingsGoToTheMixerAndTheFile) {
    WriteConfig("GameConfig", "[Game]\nVolume \"0.4\"\nSensitivity \"7\"\n");
    auto& page = Page();
    EXPECT_FLOAT_EQ(page.volumeSlider->value, 0.4f);
    EXPECT_FLOAT_EQ(page.sensitivitySlider->value, 7.0f);
    EXPECT_FLOAT_EQ(eng::AudioListener::GetMasterVolume(), 0.4f) << "the menu has no game manager to do it";
    page.volumeSlider->SetValue(0.8f);
    page.ApplyGeneral();
    EXPECT_FLOAT_EQ(eng::AudioListener::GetMasterVolume(), 0.8f);
    EXPECT_NE(ReadConfig("GameConfig").find("Volume \"0.8\""), std::string::npos);
    EXPECT_TRUE(world().Find("MENUMANAGER")->GetComponent<game::ConfigActionManager>()->GetRefreshStatus());
    // The master volume is static and would outlast this test, so it is put back to full.
    eng::AudioListener::SetMasterVolume(1);
}

TEST_F(OptionsTest, ResolutionsAreListedOnceEachLargestFirstWithTheCurrentOneChosen) {
    auto& page = Page();
    ASSERT_EQ(page.resolution->options.size(), 3u);  // the headless screen's three modes
    EXPECT_EQ(page.resolution->options[0].text, "1920x1080");
    EXPECT_EQ(page.resolution->options[2].text, "800x600");
    // The fixture sets the screen to 1280x720 before each test, which is the middle one of the
    // three modes sorted by size.
    EXPECT_EQ(page.resolution->value, 1);  // 1280x720
    Show(page);
    Choose(page.resolution, 0);
    page.fullscreen->SetIsOn(true);
    // The choice and the full-screen toggle reach the screen together with this call; position 0
    // is the largest mode, hence a width of 1920.
    page.ApplyGraphic();
    EXPECT_EQ(eng::Screen::width(), 1920);
    EXPECT_TRUE(eng::Screen::fullScreen());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "resolution Set"));
}

}  // namespace
}  // namespace config_test

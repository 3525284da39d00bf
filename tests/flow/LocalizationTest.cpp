// The language tables in use: first use, lookups, the switch, and the text
// and image elements that follow it.
#include <memory>
#include <string>

#include "game/flow/ButtonClick.h"
#include "game/flow/LocalizationImage.h"
#include "game/flow/LocalizationManager.h"
#include "game/flow/LocalizationText.h"
#include "game/flow/ProgressKeys.h"
#include "platform/core/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/host_game/GameTestEnvironment.h"

using game::Constant;
using game::LocalizationManager;
using game::ProgressKeys;

namespace {

// Replaces the shipped language tables with small ones held in the resource cache and checks what
// the shared LocalizationManager answers from them. Lookups follow a language change at once,
// while text and image elements pick it up when the next frame runs, so the element tests check
// both before and after Frame. The tables have to be in place before the manager's first use,
// because it loads them once.
class LocalizationTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // "onlyzh" and "split" each stand in one table only, so a lookup of either shows which
        // table answered.
        SetTable("zh", "gameover=游戏结束\nyoudie=你被怪物抓住了\nonlyzh=中文");
        SetTable("en", "gameover=GAME OVER\nyoudie=The monster got you\nsplit=first=second");
    }
    static void SetTable(const std::string& name, const std::string& text) {
        auto asset = std::make_shared<eng::TextAsset>();
        asset->text = text;
        // Added under the type and name the manager asks for, so the lookup is answered without
        // reading a file.
        eng::Resources::Add(typeid(eng::TextAsset), name, asset);
    }
    // Text turns an absent key into an empty string; tests that must tell absent from empty call
    // GetValue instead.
    static std::string Lookup(const std::string& key) { return LocalizationManager::GetInstance().Text(key); }

    eng::Text* MakeText(const std::string& key) {
        auto* o = world.CreateObject("label " + key);
        auto* text = o->AddComponent<eng::Text>();
        // The key is set before the first frame, when the component looks it up.
        o->AddComponent<game::LocalizationText>()->key = key;
        return text;
    }
};

TEST_F(LocalizationTest, FirstUseStoresTheBridgesInitialLanguageWhenNoneIsStored) {
    struct Case {
        const char* initial;  // Constant::Language
        const char* stored;   // "lang" before first use; null: absent
        const char* expectedLang;
        const char* gameover;
    };
    // A stored language wins over the bridge's: "zh" with "en" stored gives English. With nothing
    // stored, "fr" has no table and is stored as "en".
    for (const Case& c : {Case{"zh", nullptr, "zh", "游戏结束"}, Case{"en", nullptr, "en", "GAME OVER"},
                          Case{"fr", nullptr, "en", "GAME OVER"}, Case{"zh", "en", "en", "GAME OVER"},
                          Case{"en", "zh", "zh", "游戏结束"}}) {
        SCOPED_TRACE(std::string(c.initial) + " / " + (c.stored ? c.stored : "absent"));
        ProgressKeys::ClearAll();
        // Without a new manager the later cases would not be a first use and would keep the
        // language of the case before.
        LocalizationManager::ResetInstance();
        Constant::Language = c.initial;
        if (c.stored) ProgressKeys::SetLanguage(c.stored);
        // This lookup is the first use, so it has to come before the checks of what was stored.
        EXPECT_EQ(Lookup("gameover"), c.gameover);
        EXPECT_EQ(ProgressKeys::Language(), c.expectedLang);
        EXPECT_EQ(LocalizationManager::GetInstance().language, c.expectedLang);
    }
}

TEST_F(LocalizationTest, LookupsAnswerInTheCurrentLanguageAndNothingForAnAbsentKey) {
    auto& manager = LocalizationManager::GetInstance();
    EXPECT_EQ(manager.GetValue("youdie"), "你被怪物抓住了");
    // An absent key gives nullopt and does not fall back to the other language's table.
    EXPECT_EQ(manager.GetValue("split"), std::nullopt);  // only in English
    EXPECT_EQ(manager.GetValue("missing"), std::nullopt);
    manager.setLang("en");
    EXPECT_EQ(ProgressKeys::Language(), "en");
    // The entry is "split=first=second", and the second equals sign ends the text.
    EXPECT_EQ(manager.GetValue("split"), "first");
    EXPECT_EQ(manager.GetValue("onlyzh"), std::nullopt);
    // Any other language reads the English table.
    manager.setLang("fr");
    EXPECT_EQ(manager.GetValue("gameover"), "GAME OVER");
}

TEST_F(LocalizationTest, TheSwitchTogglesAndTurnsAnyOtherStoredLanguageIntoChinese) {
    auto& manager = LocalizationManager::GetInstance();
    ASSERT_EQ(manager.language, "zh");
    auto* button = world.CreateObject("LANG")->AddComponent<game::ButtonClick>();
    // Sent by name as well as called directly, to check that the handler can be reached through a
    // message; 1 is the number of components that took it.
    EXPECT_EQ(button->object().SendMessage("onChangeLangClick"), 1);
    EXPECT_EQ(manager.language, "en");
    EXPECT_EQ(ProgressKeys::Language(), "en");
    button->onChangeLangClick();
    EXPECT_EQ(manager.language, "zh");
    EXPECT_EQ(ProgressKeys::Language(), "zh");

    // Changes the stored value alone; the manager still says "zh". The toggle goes by the stored
    // one: from "zh" it would have turned to English.
    ProgressKeys::SetLanguage("fr");
    button->onChangeLangClick();
    EXPECT_EQ(manager.language, "zh");
    EXPECT_EQ(ProgressKeys::Language(), "zh");
}

TEST_F(LocalizationTest, ATextElementShowsItsTrimmedKeyAndFollowsASwitchOnTheNextFrame) {
    eng::Text* padded = MakeText(" gameover ");
    eng::Text* plain = MakeText("gameover");
    eng::Text* absent = MakeText("not-in-any-table");
    eng::Text* unset = world.CreateObject("unset")->AddComponent<eng::Text>();
    unset->text = "placeholder";
    // The default key is trimmed to an empty one that no table holds, so the placeholder is
    // replaced by an empty text.
    unset->object().AddComponent<game::LocalizationText>();  // key left at its default " "
    Frame();
    EXPECT_EQ(padded->text, "游戏结束");
    EXPECT_EQ(plain->text, padded->text);
    EXPECT_EQ(absent->text, "");
    EXPECT_EQ(unset->text, "");

    // This switcher belongs to no object: the change goes through the shared manager and needs
    // nothing from the scene.
    game::ButtonClick switcher;
    switcher.onChangeLangClick();
    EXPECT_EQ(padded->text, "游戏结束");  // not yet
    Frame();
    EXPECT_EQ(padded->text, "GAME OVER");
    EXPECT_EQ(absent->text, "");
}

TEST_F(LocalizationTest, ATextComponentWithoutATextElementWarnsAndStaysInert) {
    world.CreateObject("bare")->AddComponent<game::LocalizationText>()->key = "gameover";
    Frame();
    // The second frame would repeat the warning if the component kept trying.
    Frame();
    EXPECT_EQ(log.CountContaining("has no text element"), 1);
}

TEST_F(LocalizationTest, AnImageFollowsASwitchOnTheNextFrame) {
    auto zh = std::make_shared<eng::Sprite>();
    auto en = std::make_shared<eng::Sprite>();
    auto* o = world.CreateObject("logo");
    auto* image = o->AddComponent<eng::Image>();
    auto* loc = o->AddComponent<game::LocalizationImage>();
    loc->zh = zh;
    loc->en = en;
    Frame();
    EXPECT_EQ(image->sprite, zh);
    // The key records the language last applied to the image.
    EXPECT_EQ(loc->key, "zh");

    LocalizationManager::SwitchLanguage();
    EXPECT_EQ(image->sprite, zh);
    Frame();
    EXPECT_EQ(image->sprite, en);
    EXPECT_EQ(loc->key, "en");

    // A language with no picture of its own leaves the image as it is.
    LocalizationManager::GetInstance().setLang("fr");
    Frame();
    EXPECT_EQ(image->sprite, en);
    // The new language is recorded even though the picture did not change.
    EXPECT_EQ(loc->key, "fr");
}

TEST_F(LocalizationTest, MissingOrDamagedTablesGiveOneConsoleLineEachAndLoadWhatIsSound) {
    // "zh" is looked up under an empty assets folder.
    testing_support::TempDir emptyAssets;
    auto saved = eng::Resources::AssetsRoot();
    // Must come before SetTable, as emptying the cache would throw the new English table away. It
    // also drops the Chinese table from SetUp, so "zh" is really looked for in the empty folder.
    eng::Resources::SetAssetsRoot(emptyAssets.path());  // also empties the resource cache
    SetTable("en", "gameover=GAME OVER\nbroken\n\n");
    // This one lookup loads both tables, so the error for "zh" and the warning for "en" are both
    // written before the language is changed.
    EXPECT_EQ(Lookup("gameover"), "");  // Chinese, and its table is missing
    // The root is shared by the whole process, so it is put back for the tests that follow.
    eng::Resources::SetAssetsRoot(saved);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "'zh' not found"));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    LocalizationManager::GetInstance().setLang("en");
    EXPECT_EQ(Lookup("gameover"), "GAME OVER");
    // Loaded once: later lookups write nothing more.
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace

namespace {

TEST_F(LocalizationTest, TextAndImageElementsAreSetUpFromLevelData) {
    auto* o = eng::SceneLoader::InstantiateJson(world, R"({"name": "Title", "components": [
        {"type": "Text"}, {"type": "Image"},
        {"type": "LocalizationText", "key": "youdie"},
        {"type": "LocalizationImage", "zh": "White", "en": "Knob"},
        {"type": "ButtonClick"}]})", nullptr);
    ASSERT_NE(o, nullptr) << log.Text();
    Frame();
    EXPECT_EQ(o->GetComponent<eng::Text>()->text, "你被怪物抓住了");
    auto* image = o->GetComponent<eng::Image>();
    // Guards the comparison below, which would also hold if both pictures were null.
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite, o->GetComponent<game::LocalizationImage>()->zh);
    // Sent to the object, where the ButtonClick from the same data takes it; a single frame then
    // updates both elements.
    o->SendMessage("onChangeLangClick");
    Frame();
    EXPECT_EQ(o->GetComponent<eng::Text>()->text, "The monster got you");
    EXPECT_EQ(image->sprite, o->GetComponent<game::LocalizationImage>()->en);
}

}  // namespace

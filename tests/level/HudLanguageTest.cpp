#include <string>
#include <vector>

#include "game/flow/LocalizationText.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Text.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

using game::LocalizationManager;

// Whether `text` holds a Chinese character (or CJK punctuation).
bool HasCjk(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Every CJK code point from U+2E80 on is three bytes or more, led by E2 BA.. and up.
        if (b >= 0xE3 || (b == 0xE2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xBA))
            return true;
    }
    return false;
}

// Every text element a player sees on the level's canvas.
std::vector<const eng::Text*> VisibleTexts(eng::World& world) {
    std::vector<const eng::Text*> out;
    for (const eng::Text* t : world.FindObjectsOfType<eng::Text>())
        if (t->enabled() && !t->text.empty()) out.push_back(t);
    return out;
}

std::string Entry(const std::string& language, const std::string& key) {
    auto& texts = LocalizationManager::GetInstance();
    const std::string before = texts.language;
    texts.language = language;
    const auto value = texts.GetValue(key);
    texts.language = before;
    return value.value_or("");
}

class HudLanguageTest : public LevelTest {
protected:
    // The HUD with everything on it that can carry words: a hint, a notice
    // with and without a table entry, a pickup, the pause panel and the
    // inventory panel over the main panel.
    void FillTheHud() {
        gm->ShowHint(kHint);
        gm->WarningMessage("You have maximum health");
        gm->AddMessage(kNoEntry);
        gm->AddPickupMessage("Flashlight");
        gm->PauseGamePanel->SetActive(true);
        gm->TabButtonPanel->SetActive(true);
        gm->saveNotification->SetActive(true);
    }
    std::string Notice(size_t i) const {
        return gm->Notifications.at(i)->GetComponent<game::ItemPickupNotification>()->ItemText->text;
    }
    static constexpr const char* kHint = "停电了。保险丝盒应该在储藏室里。";
    static constexpr const char* kNoEntry = "a notice without an entry";
};

// Every label of the HUD has its entry in both tables, so neither language
// shows an empty label.
TEST_F(HudLanguageTest, EveryHudLabelHasAnEntryInBothTables) {
    StartLevel();
    Frames(1);
    const auto labels = world().FindObjectsOfType<game::LocalizationText>(true);
    ASSERT_FALSE(labels.empty());
    for (const game::LocalizationText* label : labels)
        for (const char* language : {LocalizationManager::chinese, LocalizationManager::english})
            EXPECT_NE(Entry(language, label->key), "") << label->object().name << " in " << language;
}

// In English no Chinese is left on the HUD; a switch changes every visible
// text on the next frame, and in Chinese the hint reads exactly as given; a
// text without an entry shows itself in both.
TEST_F(HudLanguageTest, TheLanguageSwitchChangesEveryVisibleTextWithinAFrame) {
    StartLevel();
    LocalizationManager::GetInstance().setLang(LocalizationManager::english);
    Frames(2);
    FillTheHud();
    Frames(1);

    struct Step {
        const char* language;
        const char* health;  // the label left of the health read-out
        const char* jump;    // the on-screen jump button's caption
        std::string hint, warning, noEntry, pickup;
    } steps[] = {
        {"en", "HEALTH", "Jump", Entry("en", kHint), "YOU HAVE MAXIMUM HEALTH", "A NOTICE WITHOUT AN ENTRY",
         "PICKED UP FLASHLIGHT"},
        {"zh", "生命", "跳跃", kHint, "生命值已满", "A NOTICE WITHOUT AN ENTRY", "已拾取 " + Entry("zh", "Flashlight")},
        {"en", "HEALTH", "Jump", Entry("en", kHint), "YOU HAVE MAXIMUM HEALTH", "A NOTICE WITHOUT AN ENTRY",
         "PICKED UP FLASHLIGHT"},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(s.language);
        if (i > 0) {
            LocalizationManager::SwitchLanguage();
            Frames(1);
        }
        ASSERT_EQ(LocalizationManager::GetInstance().language, s.language);
        EXPECT_EQ(gm->HintText->text, s.hint);
        EXPECT_EQ(Notice(0), s.warning);
        EXPECT_EQ(Notice(1), s.noEntry);
        EXPECT_EQ(Notice(2), s.pickup);
        EXPECT_EQ(world().Find("GAMEMANAGER/Canvas/HUD/Health/HealthLabel")->GetComponent<eng::Text>()->text,
                  s.health);
        for (const game::LocalizationText* label : world().FindObjectsOfType<game::LocalizationText>())
            EXPECT_EQ(label->GetComponent<eng::Text>()->text, Entry(s.language, label->key)) << label->object().name;
        EXPECT_EQ(eng::Input::touchControls().FindButton("jump")->label, s.jump);
        for (const eng::TouchControls::Button& b : eng::Input::touchControls().buttons())
            EXPECT_EQ(HasCjk(b.label), std::string(s.language) == "zh") << b.id << ": " << b.label;
        if (std::string(s.language) == "en") {
            for (const eng::Text* t : VisibleTexts(world()))
                EXPECT_FALSE(HasCjk(t->text)) << t->object().name << ": " << t->text;
        }
    }
}

}  // namespace
}  // namespace level_test

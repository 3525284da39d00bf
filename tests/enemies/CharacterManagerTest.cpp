// The level shows only the monster of the character chosen in the menu.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "game/enemies/CharacterManager.h"
#include "game/flow/ProgressKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "tests/prefs/TempDir.h"

namespace enemies_test {
namespace {

using namespace eng;

// One stored choice, the index of the monster that must show and the number of warnings it may
// cost.
struct ChoiceCase {
    const char* name;
    std::optional<int> stored;  // "chacater", or absent
    int shown;
    int warnings;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// With nothing stored the first monster shows without a warning. A number outside 0 to 3 also
// falls back to the first but warns once, so the two ways to index 0 can be told apart.
const ChoiceCase kChoices[] = {
    {"FirstLaunchShowsPogrin", std::nullopt, 0, 0},
    {"Quillo", 1, 1, 0},
    {"Vantor", 2, 2, 0},
    {"Morrik", 3, 3, 0},
    {"PastTheListShowsPogrin", 7, 0, 1},
    {"NegativeShowsPogrin", -1, 0, 1},
};

// A level with fewer monsters than characters shows its first for the rest.
TEST(CharacterManagerTest, AChoiceTheLevelHasNoMonsterForShowsItsFirst) {
    Log::SetEcho(false);
    testing_support::TempDir data;
    ASSERT_TRUE(Prefs::Open(data / "prefs.sqlite"));
    // Index 3 is a proper character, yet this level has just the indexes 0 and 1.
    game::ProgressKeys::SetCharacter(3);
    {
        // The inner scope ends the World before Prefs closes, so its components never outlive the
        // open store.
        World world;
        auto* manager = world.CreateObject("CharacterManager")->AddComponent<game::CharacterManager>();
        SceneObject* a = world.CreateObject("Only");
        SceneObject* b = world.CreateObject("Second");
        manager->enemy = {a, b};
        LogCapture log;
        world.Step(1.0f / 60.0f);
        EXPECT_TRUE(a->activeSelf());
        EXPECT_FALSE(b->activeSelf());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << log.Text();
    }
    Prefs::Close();
}

// Opens a fresh store for each case. The destructor body closes Prefs before the member data is
// destroyed, so the database is no longer open when its directory object goes.
class ChosenCharacter : public ::testing::TestWithParam<ChoiceCase> {
protected:
    ChosenCharacter() {
        Log::SetEcho(false);
        // An ASSERT can't be used here, because it returns from the function and a constructor
        // doesn't allow that.
        EXPECT_TRUE(Prefs::Open(data / "prefs.sqlite"));
    }
    ~ChosenCharacter() override { Prefs::Close(); }
    testing_support::TempDir data;
};

TEST_P(ChosenCharacter, OnlyTheChosenMonsterIsSwitchedOn) {
    const ChoiceCase& c = GetParam();
    // Without a stored value nothing is written, which leaves the store as on a first launch.
    if (c.stored) game::ProgressKeys::SetCharacter(*c.stored);
    World world;
    auto* manager = world.CreateObject("CharacterManager")->AddComponent<game::CharacterManager>();
    std::vector<SceneObject*> monsters;
    // The order of these names fixes the indexes that the cases use.
    for (const char* name : {"Pogrin", "Quillo", "Vantor", "Morrik"}) {
        monsters.push_back(world.CreateObject(name));
        manager->enemy.emplace_back(monsters.back());
    }
    // Starts Vantor switched off, so its own case passes only if the manager also switches
    // monsters on and doesn't merely hide the others.
    monsters[2]->SetActive(false);  // as a level may leave them
    LogCapture log;
    // The manager makes its choice during this step, so the list has to be filled before it.
    world.Step(1.0f / 60.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(monsters[static_cast<size_t>(i)]->activeSelf(), i == c.shown) << i;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << log.Text();
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Text();
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenCharacter, ::testing::ValuesIn(kChoices),
                         [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace enemies_test

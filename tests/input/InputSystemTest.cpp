/*
 * Runs input inside a whole world: key codes come from scene JSON, scripts from a file, and a
 * component counts what it reads in Update. One world step moves the script on by a frame and runs
 * that Update, so the counts show how the two line up. The input state is process-wide and is
 * reset by the fixture, not by the world.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/input/InputFixture.h"

namespace eng::test {
namespace {

// Reads its key the way gameplay components do, once per frame step.
class KeyWatcher : public Component {
public:
    KeyCode key = KeyCode::None;
    int downs = 0;
    int framesHeld = 0;
    void Update() override {
        if (Input::GetKeyDown(key)) ++downs;
        if (Input::GetKey(key)) ++framesHeld;
    }
};

// Ties the type name and the "key" field used in the JSON below to the class.
REGISTER_COMPONENT(KeyWatcher, t) { t.Field("key", &KeyWatcher::key); }

class InputSystemTest : public InputTest {
protected:
    // The key is pasted in as raw JSON, so a name has to bring its own quotes. A value that cannot
    // be read gives null instead of a watcher.
    KeyWatcher* Watcher(World& world, const std::string& keyJson) {
        SceneObject* o = SceneLoader::InstantiateJson(
            world, R"({"name": "Watcher", "components": [{"type": "KeyWatcher", "key": )" + keyJson + "}]}", nullptr);
        return o ? o->GetComponent<KeyWatcher>() : nullptr;
    }
};

TEST_F(InputSystemTest, KeyCodeFieldsReadANameOrANumber) {
    World world;
    KeyWatcher* byName = Watcher(world, "\"LeftShift\"");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->key, KeyCode::LeftShift);
    KeyWatcher* byNumber = Watcher(world, "323");
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->key, KeyCode::Mouse0);

    struct Bad {
        const char* json;
        const char* error;
    };
    // Names in scene data must match exactly: "left shift" is refused here, though scripts accept
    // loose spellings such as "left ctrl".
    for (const Bad& bad : {Bad{"\"left shift\"", "unknown key code \"left shift\""},
                           Bad{"200", "no key code numbered 200"},
                           Bad{"true", "expected a key code name or number"}}) {
        // Otherwise an error from an earlier case could satisfy the check.
        log.Clear();
        EXPECT_FALSE(Watcher(world, bad.json)) << bad.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, bad.error)) << log.Text();
    }
}

TEST_F(InputSystemTest, ScriptDrivesTheFrameAndKeepsGoingWhilePaused) {
    const std::string path = testing::TempDir() + "input_system_script.txt";
    std::ofstream(path) << "press E\nwait 0.1\nhold E for 0.1\n";
    World world;
    auto& input = world.System<InputSystem>();
    KeyWatcher* watcher = Watcher(world, "\"E\"");
    ASSERT_TRUE(watcher);
    ASSERT_TRUE(input.PlayScript(path));
    // The script was read in full by PlayScript, so the file can go before the first step.
    std::remove(path.c_str());
    // Scripts run on unscaled time; on scaled time this one would never get past its wait.
    world.timeMutable().timeScale = 0;  // the pause menu is open
    for (int i = 0; i < 20 && !input.scriptFinished(); ++i) world.Step(0.02f);
    EXPECT_TRUE(input.scriptFinished());
    EXPECT_EQ(watcher->downs, 2);
    // One frame for the press, then 0.1 / 0.02 = 5 for the hold.
    EXPECT_EQ(watcher->framesHeld, 1 + 5);
    EXPECT_EQ(Input::frameCount(), static_cast<long long>(world.time().frameCount));

    EXPECT_FALSE(input.PlayScript("/nonexistent/script.txt"));
    EXPECT_TRUE(input.scriptFinished());
}

}  // namespace
}  // namespace eng::test

// The way out of "Scene City": the back door to the yard takes the key from
// behind the back room's grate, and the yard gate's electric lock holds until
// the fuse box has the power back. Walking straight to the exit wins nothing.
#include "game/flow/LocalizationManager.h"
#include "game/flow/MyGameover.h"
#include "game/interaction/DynamicObject.h"
#include "game/interaction/Keypad.h"
#include "game/inventory/Inventory.h"
#include "platform/ui/Text.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

class SceneCityExit : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        StartLevel();
        // The locks are the subject here; the yard's monster has tests of its own.
        world().Find("Monsters")->SetActive(false);
        Frames(1);
    }
    void Hold(eng::KeyCode key, float seconds) {
        eng::Input::PressKey(key);
        Seconds(seconds);
        eng::Input::ReleaseKey(key);
        Frames(1);
    }
    void Face(float yaw) {
        world().Find("Player/CameraRoot/CameraHolder")->SendMessage("SetRotation", yaw);
        Frames(1);
    }
    std::string Localized(const std::string& text) {
        return game::LocalizationManager::GetInstance().GetValue(text).value_or(text);
    }
    bool Won() { return world().Find("GAMEMANAGER/Canvas/mygameover") != nullptr; }
    game::DynamicObject* Door(const char* path) { return world().Find(path)->GetComponent<game::DynamicObject>(); }
};

TEST_F(SceneCityExit, WalkingStraightToTheExitWinsNothingUntilTheKeyAndThePowerOpenTheWay) {
    // From the hall, straight for the back door: it is locked.
    Teleport({1.7f, 1.1f, -2.6f});
    Face(180);
    Hold(eng::KeyCode::W, 1.0f);
    PressUse();
    EXPECT_EQ(gm->HintText->text, Localized(game::DynamicObject::kDoorLocked));
    Hold(eng::KeyCode::W, 1.0f);
    EXPECT_GT(playerTransform().position().z, -4.1f) << "through the locked back door";

    // Over the wall, as it were, to the gate: its lock has no power.
    Teleport({9.6f, 1.1f, -13.5f});
    Face(90);
    Frames(10);
    PressUse();
    EXPECT_EQ(gm->HintText->text, Localized("铁门的电子锁没有电，打不开。"));
    Hold(eng::KeyCode::W, 1.5f);
    EXPECT_LT(playerTransform().position().x, 11.0f) << "through the locked gate";
    Seconds(1);
    EXPECT_FALSE(Won());

    // The fuse box code brings the power back and releases the gate.
    auto* keypad = world().Find("Power/Fuse Box/Keypad")->GetComponent<game::Keypad>();
    for (int n : {4, 7, 1, 9, game::Keypad::kEnter}) keypad->InsertCode(n);
    Frames(2);
    game::DynamicObject* gate = Door("Exit/Gate/Pivot");
    EXPECT_TRUE(gate->isUnlocked);
    EXPECT_TRUE(world().Find("Exit/Lock Lamp Green"));
    EXPECT_FALSE(world().Find("Exit/Lock Lamp"));
    EXPECT_FALSE(Door("Back Yard/Back Door/Pivot")->isUnlocked) << "the back door still wants its key";

    PressUse();
    Seconds(1.2f);
    EXPECT_TRUE(gate->isOpen);
    Hold(eng::KeyCode::W, 1.0f);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 2));
    EXPECT_EQ(world().Find("GAMEMANAGER/Canvas/mygameover")->GetComponent<game::MyGameover>()->state, 1);
}

TEST_F(SceneCityExit, TheBackDoorKeyLiesBehindTheGrateAndOpensTheBackDoor) {
    eng::SceneObject* key = world().Find("Back Room/Back Door Key");
    ASSERT_NE(key, nullptr);
    // Behind the bars until the valve raises them.
    const eng::Vec3 bars = world().Find("Back Room/Grate/Bars")->transform().position();
    EXPECT_GT(key->transform().position().x, bars.x);
    EXPECT_NEAR(key->transform().position().z, bars.z, 0.65f);

    Teleport({1.7f, 1.1f, -3.2f});
    Face(180);
    // As if taken through the raised grate.
    world().Find("GAMEMANAGER")->GetComponent<game::Inventory>()->AddItemToSlot(16, 1);
    Frames(2);
    PressUse();
    Seconds(1.5f);
    game::DynamicObject* door = Door("Back Yard/Back Door/Pivot");
    EXPECT_TRUE(door->isUnlocked);
    PressUse();
    Seconds(1.2f);
    EXPECT_TRUE(door->isOpen);
    Hold(eng::KeyCode::W, 1.0f);
    EXPECT_LT(playerTransform().position().z, -4.8f) << "out in the yard";
}

}  // namespace
}  // namespace level_test

// "Scene City" played with the use key: keys picked up and used on their
// doors, the hinged door dragged, prompts, the locked hint, one use per press.
#include "game/level/ItemPickupNotification.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/ui/Text.h"
#include "tests/interaction/SceneCityFixture.h"

namespace interaction_test {
namespace {

constexpr int kStudyKey = 9;
constexpr int kBackRoomKey = 10;

std::string PromptText(game::Vesk_GameManager* gm, int row) {
    SceneObject* p = row == 1 ? gm->InteractSprite.get() : gm->InteractSprite1.get();
    return p && p->activeSelf() ? p->GetComponent<Text>()->text : "";
}

TEST_F(SceneCityTest, TheCisternKeyUnlocksTheStudyDoorOnOnePressAndTheDoorThenSwingsWhenDragged) {
    Start();
    Ref<SceneObject> key(Find("Bathroom/Study Key"));
    ASSERT_TRUE(key);
    StandAndLook(6.4f, -3.0f, CentreOf(key.get()));
    ASSERT_EQ(ray->RaycastObject.get(), key.get());
    EXPECT_EQ(PromptText(gm, 1), "使用");  // "Use" in the player's language
    PressUse();
    EXPECT_TRUE(inv->CheckItemIDInventory(kStudyKey));
    EXPECT_FALSE(key);
    EXPECT_EQ(AudioLog::Count("gen:pickup"), 1);
    ASSERT_FALSE(gm->Notifications.empty());
    EXPECT_EQ(gm->Notifications.back()->GetComponent<game::ItemPickupNotification>()->ItemText->text,
              "已拾取 书房钥匙");

    SceneObject* pivot = Find("Study/Study Door/Pivot");
    game::DynamicObject* door = pivot->GetComponent<game::DynamicObject>();
    StandAndLook(-3.0f, 1.2f, CentreOf(pivot));
    ASSERT_EQ(ray->RaycastObject.get(), pivot);
    EXPECT_EQ(PromptText(gm, 1), "解锁");  // the key is carried
    AudioLog::Clear();
    PressUse();
    EXPECT_FALSE(inv->CheckItemIDInventory(kStudyKey));
    EXPECT_EQ(AudioLog::Count("gen:door_unlock"), 1);
    EXPECT_EQ(AudioLog::Count("gen:door_locked"), 0);
    EXPECT_FALSE(door->isUnlocked);  // the unlock wait runs first
    Seconds(1.5f);
    EXPECT_TRUE(door->isUnlocked);
    EXPECT_EQ(PromptText(gm, 1), "使用");

    // Held and swiped, the door swings open and plays its sound once as it
    // passes two degrees. Let go, it coasts to rest: its motor stops with the
    // drag instead of swinging it on to its stop.
    const float closedYaw = pivot->transform().eulerAngles().y;
    auto openedBy = [&] { return Mathf::DeltaAngle(closedYaw, pivot->transform().eulerAngles().y); };
    Input::PressKey(KeyCode::E);
    for (int i = 0; i < 30; ++i) {
        Input::AddLook({-2.0f, 0});
        Frames(1);
    }
    Input::ReleaseKey(KeyCode::E);
    Frames(1);
    const float released = openedBy();
    EXPECT_LT(released, -20.0f);
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(AudioLog::Count("gen:door_open"), 1);
    EXPECT_FALSE(door->joint->useMotor);
    Seconds(2.0f);
    const float rest = openedBy();
    EXPECT_NEAR(rest, released, 30.0f);
    EXPECT_GT(rest, -90.0f);  // well short of its stop at -100
    Seconds(1.0f);
    EXPECT_NEAR(openedBy(), rest, 0.5f);

    // Swiped back shut: the close sound plays once it is within half a degree.
    LookAt(CentreOf(pivot));
    Input::PressKey(KeyCode::E);
    for (int i = 0; i < 120 && door->isOpen; ++i) {
        Input::AddLook({3.0f, 0});
        Frames(1);
    }
    Input::ReleaseKey(KeyCode::E);
    Frames(1);
    EXPECT_FALSE(door->isOpen);
    EXPECT_EQ(AudioLog::Count("gen:door_close"), 1);
}

TEST_F(SceneCityTest, TheBackRoomDoorOpensOnlyOnAPressAfterTheOneThatUnlockedIt) {
    Start();
    inv->AddItemToSlot(kBackRoomKey, 1);
    SceneObject* pivot = Find("Back Room/Back Room Door/Pivot");
    game::DynamicObject* door = pivot->GetComponent<game::DynamicObject>();
    StandAndLook(5.0f, 23.0f, CentreOf(pivot));
    ASSERT_EQ(ray->dynamic.get(), door);

    PressUse();
    EXPECT_FALSE(inv->CheckItemIDInventory(kBackRoomKey));
    EXPECT_FALSE(door->isOpen);
    PressUse();  // still unlocking: nothing
    EXPECT_FALSE(door->isOpen);
    Seconds(1.5f);
    PressUse();
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(AudioLog::Count("gen:door_open"), 1);
}

TEST_F(SceneCityTest, AUsePressOnALockedDoorWithoutItsKeySaysWhy) {
    Start();
    for (const char* path : {"Back Room/Back Room Door/Pivot", "Study/Study Door/Pivot"}) {
        SceneObject* pivot = Find(path);
        const Vec3 at = CentreOf(pivot);
        StandAndLook(at.x < 0 ? -3.0f : 5.0f, at.z, at);
        ASSERT_EQ(ray->RaycastObject.get(), pivot) << path;
        EXPECT_EQ(PromptText(gm, 1), "使用") << path;  // no key carried
        gm->HintText->text.clear();
        AudioLog::Clear();
        PressUse();
        EXPECT_EQ(Hint(), "门锁住了，你需要一把钥匙才能打开！") << path;  // the locked hint in Chinese
        EXPECT_EQ(AudioLog::Count("gen:door_locked"), 1) << path;
        EXPECT_FALSE(pivot->GetComponent<game::DynamicObject>()->isUnlocked);
    }
}

TEST_F(SceneCityTest, HoldingTheUseKeyUsesOncePerPress) {
    Start(R"(
wait 0.5
hold E for 1.5
)");
    SceneObject* pivot = Find("Bathroom/Bathroom Door/Pivot");
    game::DynamicObject* door = pivot->GetComponent<game::DynamicObject>();
    StandAndLook(3.0f, -1.5f, CentreOf(pivot));
    Seconds(1.2f);
    EXPECT_TRUE(door->isOpen);
    Seconds(1.2f);  // held on for as long again, then let go
    EXPECT_TRUE(door->isOpen);
    EXPECT_EQ(AudioLog::Count("gen:door_open"), 1);
    LookAt(CentreOf(pivot));  // where the open door is now
    PressUse();
    EXPECT_FALSE(door->isOpen);  // the next press closes it
    EXPECT_EQ(AudioLog::Count("gen:door_close"), 1);
}

}  // namespace
}  // namespace interaction_test

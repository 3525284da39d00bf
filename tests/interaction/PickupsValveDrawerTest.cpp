// "Scene City": what a full inventory and a carry limit refuse, the valve
// turned in two goes, and the drawer that carries what lies in it.
#include "game/interaction/DynamicObjectManager.h"
#include "platform/physics/Collider.h"
#include "tests/interaction/SceneCityFixture.h"

namespace interaction_test {
namespace {

constexpr int kBanana = 4;
constexpr int kBackpack = 8;
constexpr int kSedative = 12;

TEST_F(SceneCityTest, AFullInventoryOrACarryLimitLeavesTheBananaOnTheTableWithAHint) {
    Start();
    // A Ref turns false once its object is destroyed, so it tells later whether the banana is
    // still in the level.
    Ref<SceneObject> banana(Find("Study/Banana"));
    ASSERT_TRUE(banana);
    StandAndLook(-6.6f, 2.6f, CentreOf(banana.get()));
    ASSERT_EQ(ray->RaycastObject.get(), banana.get());

    // Twelve backpacks fill the inventory; the assert after the loop stops the test if there were
    // still room, since the press would then take the banana.
    for (int i = 0; i < 12; ++i) inv->AddItemToSlot(kBackpack, 1);
    ASSERT_FALSE(inv->CheckInventorySpace());
    PressUse();
    EXPECT_EQ(Hint(), "没有库存空间!");
    EXPECT_TRUE(banana);
    EXPECT_EQ(AudioLog::Count("gen:pickup"), 0);

    for (int i = 0; i < 12; ++i) inv->RemoveItem(kBackpack);
    Frames(1);
    // With a limit of 2 and 2 carried, one more would make 3, so this refusal comes from the limit
    // and no longer from lack of space.
    inv->GetItem(kBanana)->MaxItemCount = 2;
    inv->AddItemToSlot(kBanana, 2);
    PressUse();
    EXPECT_EQ(Hint(), "你不能再多带了 香蕉");
    EXPECT_TRUE(banana);
    EXPECT_EQ(inv->GetItemAmount(kBanana), 2);

    game::LocalizationManager::GetInstance().setLang("en");
    PressUse();
    EXPECT_EQ(Hint(), "You cannot carry any more: Banana");

    inv->GetItem(kBanana)->MaxItemCount = 0;  // no limit
    PressUse();
    // The same press now goes through: 2 carried plus the one on the table.
    EXPECT_EQ(inv->GetItemAmount(kBanana), 3);
    EXPECT_FALSE(banana);
}

TEST_F(SceneCityTest, AValveTurnedHalfWayKeepsItsProgressAndFiresItsEventOnceWhenFull) {
    Start();
    SceneObject* wheel = Find("Back Room/Valve/Wheel");
    game::DynamicObject* valve = wheel->GetComponent<game::DynamicObject>();
    int fired = 0;
    valve->InteractEvent.AddListener([&] { ++fired; });
    SceneObject* grate = Find("Back Room/Grate");
    const float grateY = grate->transform().position().y;
    StandAndLook(8.0f, 22.6f, CentreOf(wheel));

    Input::PressKey(KeyCode::E);
    // Progress runs at about a quarter a second, so two seconds give roughly 0.5; the bounds below
    // leave room around that.
    Seconds(2.0f);
    EXPECT_TRUE(gm->ValveSlider->object().activeSelf());
    Input::ReleaseKey(KeyCode::E);
    Frames(2);
    const float half = valve->rotateValue;
    EXPECT_GT(half, 0.35f);
    EXPECT_LT(half, 0.65f);
    EXPECT_FALSE(gm->ValveSlider->object().activeSelf());
    Seconds(1.0f);  // let go, it stays where it was
    EXPECT_FLOAT_EQ(valve->rotateValue, half);
    EXPECT_EQ(fired, 0);

    LookAt(CentreOf(wheel));
    Input::PressKey(KeyCode::E);
    // From about 0.5 the rest needs some two seconds; holding for three shows that the value stops
    // at 1 and the event does not repeat.
    Seconds(3.0f);
    Input::ReleaseKey(KeyCode::E);
    EXPECT_FLOAT_EQ(valve->rotateValue, 1.0f);
    EXPECT_EQ(fired, 1);
    Seconds(2.0f);
    EXPECT_GT(grate->transform().position().y, grateY + 1.5f);  // its event raised the grate

    LookAt(CentreOf(wheel));
    Input::PressKey(KeyCode::E);
    Seconds(1.0f);
    Input::ReleaseKey(KeyCode::E);
    Frames(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(SceneCityTest, TheDrawerCarriesTheSedativeOutAndLetsItGoWhenTaken) {
    Start();
    SceneObject* drawer = Find("Study/Drawers/Drawer Slot/Drawer");
    // It may already have come to rest in the drawer, which then holds it.
    Ref<SceneObject> vial(Find("Study/Sedative"));
    // The lookup is by path, and coming to rest in the drawer makes the vial its child, which
    // changes that path.
    if (!vial) vial = Find("Study/Drawers/Drawer Slot/Drawer/Sedative");
    ASSERT_TRUE(drawer);
    ASSERT_TRUE(vial);
    Seconds(0.5f);  // it settles into the drawer
    EXPECT_EQ(vial->transform().parent(), &drawer->transform());
    const Vec3 before = vial->transform().position();

    StandAndLook(-5.2f, 2.5f, CentreOf(drawer));
    ASSERT_EQ(ray->RaycastObject.get(), drawer);
    PressUse();
    Seconds(1.0f);
    const Vec3 after = vial->transform().position();
    // Nothing touches the vial itself: as a child it moves with the drawer, by 0.33 to 0.43 in
    // all.
    EXPECT_NEAR(glm::length(after - before), 0.38f, 0.05f);  // out with the drawer

    // The aim is taken afresh from the collider, as the drawer has carried the vial away from
    // where it lay.
    LookAt(CentreOf(vial.get()));
    ASSERT_EQ(ray->RaycastObject.get(), vial.get());
    PressUse();
    EXPECT_TRUE(inv->CheckItemIDInventory(kSedative));
    Frames(1);
    EXPECT_FALSE(vial);
}

}  // namespace
}  // namespace interaction_test

// Doors, levers and drawers from their templates, set up in "Scene City":
// the lever's event in step with its clip, the up-locked lever, door sounds
// around 0/360 degrees, objects leaving a drawer to their own parents, the
// look lock, and damaged level data.
#include "game/interaction/DynamicObjectManager.h"
#include "game/interaction/ItemID.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "tests/interaction/SceneCityFixture.h"

namespace interaction_test {
namespace {

class DynamicObjectTest : public SceneCityTest {
protected:
    // A template set up in the hall, away from the walkthrough's path.
    SceneObject* Place(const std::string& name, const Vec3& at, float yaw = 0) {
        SceneObject* o = world().Instantiate(name);
        if (o) o->transform().SetPositionAndRotation(at, Rotation::Euler({0, yaw, 0}));
        Frames(2);
        return o;
    }
    SceneObject* FromJson(const std::string& json) {
        SceneObject* o = SceneLoader::InstantiateJson(world(), json, nullptr, "test.json");
        Frames(2);
        return o;
    }
    struct Counts {
        int on = 0, off = 0;
    };
    void Count(game::DynamicObject* d, Counts& c) {
        d->InteractEvent.AddListener([&c] { ++c.on; });
        d->DisabledEvent.AddListener([&c] { ++c.off; });
    }
};

// A second press while the clip plays starts nothing: otherwise its event
// routine would fire the opposite event after the first, a lever up with
// its "down" event last.
TEST_F(DynamicObjectTest, ALeverPressedDuringItsClipFiresOnlyTheEventOfTheClipThatPlayed) {
    Start();
    SceneObject* lever = Place("Dynamic/Lever", {-2.0f, 1.2f, 3.9f});
    auto* d = lever->transform().Find("Handle Pivot")->object().GetComponent<game::DynamicObject>();
    Counts c;
    Count(d, c);
    d->UseObject();
    Frames(6);
    d->UseObject();
    Seconds(1.5f);
    EXPECT_EQ(c.on, 1);
    EXPECT_EQ(c.off, 0);
    EXPECT_TRUE(d->isOpen);
    EXPECT_EQ(AudioLog::Count("gen:lever"), 1);
    d->UseObject();  // and down again
    Seconds(1.0f);
    EXPECT_EQ(c.off, 1);
    EXPECT_FALSE(d->isOpen);
}

TEST_F(SceneCityTest, TheUpLockedLeverInTheBackRoomGoesUpOnceAndStays) {
    Start(R"(
wait 0.3
press E
wait 1.5
press E
wait 1.0
)");
    SceneObject* pivot = Find("Back Room/Light Lever/Handle Pivot");
    auto* d = pivot->GetComponent<game::DynamicObject>();
    int on = 0;
    d->InteractEvent.AddListener([&on] { ++on; });
    ASSERT_FALSE(Find("Back Room/Work Lamp"));  // off: a lookup by name finds active objects only
    StandAndLook(7.0f, 23.6f, CentreOf(pivot));
    const Vec3 up = pivot->transform().localEulerAngles();
    Seconds(1.3f);
    EXPECT_EQ(on, 1);
    EXPECT_TRUE(d->hold);
    EXPECT_TRUE(Find("Back Room/Work Lamp"));  // its event lit the work lamp
    const Vec3 raised = pivot->transform().localEulerAngles();
    EXPECT_GT(glm::length(raised - up), 10.0f);
    Seconds(1.5f);  // the second press does nothing
    EXPECT_EQ(on, 1);
    EXPECT_NEAR(glm::length(pivot->transform().localEulerAngles() - raised), 0.0f, 0.01f);
}

// A door whose closed yaw is 0 opens to 359 degrees and below; its sounds
// follow the angle from closed, not the raw yaw.
TEST_F(DynamicObjectTest, ADoorClosedAtYawZeroPlaysItsOpenAndCloseSounds) {
    Start();
    SceneObject* door = Place("Dynamic/Hinged Door", {-1.5f, 0.05f, -3.0f}, 0);
    auto* d = door->transform().Find("Pivot")->object().GetComponent<game::DynamicObject>();
    ASSERT_NEAR(d->defaultAngle, 0.0f, 0.01f);
    d->PushDoor(-60);
    d->joint->motor.force = 40;
    for (int i = 0; i < 120 && !d->isOpen; ++i) Frames(1);
    EXPECT_TRUE(d->isOpen);
    EXPECT_GT(d->angle, 300.0f);
    EXPECT_EQ(AudioLog::Count("gen:door_open"), 1);
    d->PushDoor(60);
    for (int i = 0; i < 240 && d->isOpen; ++i) Frames(1);
    EXPECT_FALSE(d->isOpen);
    EXPECT_EQ(AudioLog::Count("gen:door_close"), 1);
}

// Two things lying in one drawer: each goes back to its own parent when it leaves.
TEST_F(DynamicObjectTest, EachObjectLeavingADrawerReturnsToItsOwnParent) {
    Start();
    SceneObject* chest = Place("Dynamic/Drawer", {2.0f, 0.05f, -3.0f});
    SceneObject* drawer = &chest->transform().Find("Drawer Slot/Drawer")->object();
    auto* d = drawer->GetComponent<game::DynamicObject>();
    SceneObject* shelfA = world().CreateObject("Shelf A");
    SceneObject* shelfB = world().CreateObject("Shelf B");
    auto book = [&](const char* name, SceneObject* shelf, float x) {
        SceneObject* o = FromJson(std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
                                  R"(, 0.75, -3.0], "components": [{"type": "BoxCollider", "size": [0.08, 0.08, 0.08]},
                                   {"type": "RigidBody", "mass": 0.2}]})");
        o->transform().SetParent(&shelf->transform(), true);
        return o;
    };
    SceneObject* a = book("Book A", shelfA, 1.85f);
    SceneObject* b = book("Book B", shelfB, 2.15f);
    Seconds(0.6f);
    ASSERT_EQ(d->resting.size(), 2u);
    EXPECT_EQ(a->transform().parent(), &drawer->transform());
    EXPECT_EQ(b->transform().parent(), &drawer->transform());

    a->transform().SetPosition({1.0f, 2.0f, -3.0f});  // lifted out
    Seconds(0.2f);
    EXPECT_EQ(a->transform().parent(), &shelfA->transform());
    EXPECT_EQ(b->transform().parent(), &drawer->transform());
    b->transform().SetPosition({3.0f, 2.0f, -3.0f});
    Seconds(0.2f);
    EXPECT_EQ(b->transform().parent(), &shelfB->transform());
    EXPECT_TRUE(d->resting.empty());
}

// The drag hands give the look back in the frame a drag ends, and only
// then: a look lock of someone else's (examining) stays.
TEST_F(SceneCityTest, TheDragHandsLeaveOtherLookLocksAloneAndFreeTheLookWhenADragEnds) {
    Start();
    auto* mouseLook = look;
    SceneObject* wheel = Find("Back Room/Valve/Wheel");
    StandAndLook(8.0f, 22.6f, CentreOf(wheel));
    gm->MouseLookState(false);
    Frames(10);
    EXPECT_FALSE(mouseLook->enabled());

    Input::PressKey(KeyCode::E);
    Frames(10);
    EXPECT_FALSE(mouseLook->enabled());
    Input::ReleaseKey(KeyCode::E);
    Frames(1);
    EXPECT_TRUE(mouseLook->enabled());
}

TEST_F(DynamicObjectTest, DamagedInteractablesEachSayOnceWhatIsWrongAndDoNothing) {
    LogCapture log;
    Start();
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"name": "Deaf", "layer": "Interact", "position": [-2, 1.2, 2],
             "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}]})",
         "'Deaf' is on the layer \"Interact\" but nothing on it answers \"UseObject\""},
        {R"({"name": "No Key", "layer": "Interact", "position": [-2, 1.2, 2], "components": [
             {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
             {"type": "DynamicObject", "dynamicType": "Drawer", "interactType": "Mouse", "useType": "Locked",
              "keyID": 99, "LockedTry": "gen:door_locked"}]})",
         "keyID 99 names no item"},
        {R"({"name": "No Clip", "layer": "Interact", "position": [-2, 1.2, 2], "components": [
             {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}, {"type": "ClipPlayer", "clips": ["DoorOpen"]},
             {"type": "DynamicObject", "dynamicType": "Door", "interactType": "Animation", "m_animationObj": "No Clip",
              "useAnim": "DoorOpen", "backUseAnim": "Slam", "Open": "gen:door_open"}]})",
         "its clip player has no clip 'Slam'"},
        {R"({"name": "No Body", "layer": "Interact", "position": [-2, 1.2, 2], "components": [
             {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}, {"type": "HingeJoint", "axis": [0, 1, 0]},
             {"type": "DynamicObject", "dynamicType": "Door", "interactType": "Mouse"}]})",
         "its hinge has no rigid body"},
        {R"({"name": "No Record", "layer": "Interact", "position": [-2, 1.2, 2], "components": [
             {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
             {"type": "ItemID", "InventoryID": 99, "PickupSound": "gen:pickup", "DestroyOnPickup": true}]})",
         "InventoryID 99 names no item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        AudioLog::Clear();
        Ref<SceneObject> o(FromJson(c.json));
        ASSERT_TRUE(o);
        StandAndLook(-2.0f, 0.8f, o->transform().position());
        ASSERT_EQ(ray->RaycastObject.get(), o.get());
        PressUse();
        PressUse();
        Frames(1);
        EXPECT_EQ(log.CountContaining(c.error), 1) << log.Text();
        EXPECT_EQ(AudioLog::Entries().size(), 0u);  // no sound: it did nothing
        EXPECT_TRUE(o);
        world().DestroyImmediate(o.get());
    }
    // The level goes on: the bathroom door still opens.
    SceneObject* door = Find("Bathroom/Bathroom Door/Pivot");
    StandAndLook(3.0f, -1.5f, CentreOf(door));
    PressUse();
    EXPECT_TRUE(door->GetComponent<game::DynamicObject>()->isOpen);
}

}  // namespace
}  // namespace interaction_test

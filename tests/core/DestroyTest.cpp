#include <gtest/gtest.h>

#include "tests/core/TestComponents.h"

using namespace eng;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

TEST(DestroyTest, DestroyWaitsForTheEndOfTheFrameThenReferencesReadAsMissing) {
    World world;
    Journal().clear();
    auto* parent = world.CreateObject("parent");
    auto* child = world.CreateObject("child", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    Ref<SceneObject> parentRef(parent);
    Ref<Recorder> recRef(r);
    world.Step(0.02f);
    Journal().clear();

    world.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there until the frame ends
    EXPECT_TRUE(recRef);
    world.Step(0.02f);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef);
    EXPECT_TRUE(parentRef.IsMissing());
    EXPECT_EQ(world.Find("parent"), nullptr);
    // It still ran its update in the frame it was destroyed in, then went.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Update", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(DestroyTest, DestroyingAComponentLeavesTheObjectAndDelayedDestroyWaitsScaledTime) {
    World world;
    auto* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    world.Destroy(r);
    world.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    Ref<SceneObject> obj(o);
    world.Destroy(o, 0.1f);
    world.Step(0.05f);
    EXPECT_TRUE(obj);
    world.Step(0.06f);
    EXPECT_FALSE(obj);
}

TEST(DestroyTest, DestroyImmediateAndDestroyDuringUpdateOfAnother) {
    World world;
    auto* a = world.CreateObject("a")->AddComponent<Recorder>();
    auto* b = world.CreateObject("b")->AddComponent<Recorder>();
    Ref<Recorder> bRef(b);
    a->onUpdate = [&](Recorder&) {
        if (bRef) world.DestroyImmediate(&bRef->object());
    };
    world.Step(0.02f);  // b may be visited after a in the same loop: must be skipped safely
    world.Step(0.02f);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(world.objectCount(), 1u);
}

}  // namespace

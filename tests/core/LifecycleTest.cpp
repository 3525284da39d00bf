/*
 * Checks the order and number of the hooks a component receives as the world steps. Recorder
 * writes each hook to the shared Journal, where order matters, and Counter just counts calls,
 * where only numbers matter. The Journal outlives a test, so the fixture empties it before each
 * one.
 */
#include <gtest/gtest.h>

#include "tests/core/TestComponents.h"

using namespace eng;
using testing_support::Counter;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    World world;

    // Awake runs inside AddComponent, before the label is set, so it is recorded under the default
    // "r"; tests that compare entries clear the Journal after calling this.
    Recorder* Make(const std::string& label, Transform* parent = nullptr) {
        auto* o = world.CreateObject(label, parent);
        auto* r = o->AddComponent<Recorder>();
        r->label = label;
        return r;
    }
};

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndObjectsMadeDuringAFrameWaitForTheNext) {
    auto* a = Make("a");
    // The label is set after Awake ran under the default name; only later hooks matter here.
    Journal().clear();
    a->onUpdate = [this](Recorder& self) {
        // Limits the creation to the first step; otherwise each further update would make another
        // object.
        if (Time::frameCount() == 1) {
            auto* o = world.CreateObject("b");
            auto* b = o->AddComponent<Recorder>();
            b->label = "b";
        }
        (void)self;
    };
    world.Step(0.016f);
    world.Step(0.016f);
    // b wakes at once under the default label (renamed after), starts at the
    // next frame and is not stepped in the frame it was made in.
    std::vector<std::string> expected = {"a.Start", "a.Update", "r.Awake", "r.OnEnable",
                                         "b.Start", "a.Update", "b.Update"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnFirstActivationAndDisableStopsUpdates) {
    auto* parent = world.CreateObject("p");
    // The child stays active itself and is held back only by its parent, so activating the parent
    // is enough to wake it.
    parent->SetActive(false);
    auto* child = world.CreateObject("c", &parent->transform());
    auto* counter = child->AddComponent<Counter>();
    world.Step(0.02f);
    EXPECT_EQ(counter->updates, 0);
    parent->SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(counter->updates, 1);
    counter->SetEnabled(false);
    world.Step(0.02f);
    EXPECT_EQ(counter->updates, 1);
    EXPECT_FALSE(counter->isActiveAndEnabled());
    counter->SetEnabled(true);
    world.Step(0.02f);
    EXPECT_EQ(counter->updates, 2);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    auto* counter = world.CreateObject("c")->AddComponent<Counter>();
    // A fixed step takes 0.02 s, so one falls due in every second frame of 0.01 s.
    for (int i = 0; i < 10; ++i) world.Step(0.01f);  // 0.1 s → five fixed steps
    EXPECT_EQ(counter->fixedUpdates, 5);
    EXPECT_EQ(counter->updates, 10);
    EXPECT_EQ(counter->lateUpdates, 10);
    // At scale 0 the frames go on, taking updates from 10 to 20, but scaled time stands still and
    // no fixed step falls due. Hence time() stays at 0.1 while unscaledTime() reaches 0.2.
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i) world.Step(0.01f);
    EXPECT_EQ(counter->fixedUpdates, 5);
    EXPECT_EQ(counter->updates, 20);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.01f);
    EXPECT_NEAR(Time::time(), 0.1f, 1e-5f);
    EXPECT_NEAR(Time::unscaledTime(), 0.2f, 1e-5f);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesEveryComponentBelowItOnce) {
    auto* p = Make("p");
    auto* c = Make("c", &p->transform());
    (void)c;
    Journal().clear();
    p->object().SetActive(false);
    // The repeat changes nothing and so must not send OnDisable a second time.
    p->object().SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    Journal().clear();
    p->object().SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

}  // namespace

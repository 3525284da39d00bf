/*
 * Drives coroutines by hand through a World and compares the strings they leave behind in a
 * component. Starting a routine runs its body inside StartRoutine up to its first wait; from there
 * world.Step carries it on, in steps of 0.02 s. The order of the strings therefore shows which
 * wait let go in which frame. Delayed calls by name are set beside the routines to show that the
 * two are stopped separately.
 */
#include <gtest/gtest.h>

#include "tests/core/TestComponents.h"

using namespace eng;

namespace {

class Sequencer : public Component {
public:
    std::vector<std::string> steps;
    bool flag = false;

    Routine Child() {
        steps.push_back("child begins");
        co_await Wait::NextFrame();
        steps.push_back("child ends");
    }
    Routine Scaled(float s) {
        steps.push_back("wait");
        co_await Wait::Seconds(s);
        steps.push_back("done");
    }
    Routine Real(float s) {
        co_await Wait::RealSeconds(s);
        steps.push_back("real done");
    }
    Routine Nested() {
        steps.push_back("parent begins");
        co_await Child();
        steps.push_back("parent ends");
    }
    Routine UntilFlag() {
        // The condition reads the member through this at later frames, so the component has to
        // outlive the wait.
        co_await Wait::Until([this] { return flag; });
        steps.push_back("flag seen");
        co_await Wait::EndOfFrame();
        steps.push_back("end of frame");
    }
    Routine SelfStop() {
        steps.push_back("before stop");
        // This ends the very routine that is calling it, so control first comes back into the
        // body, and the wait below is where it must stay for good.
        StopAllRoutines();
        co_await Wait::NextFrame();
        steps.push_back("after stop");  // never reached
    }
    void Ping() { steps.push_back("ping"); }
};

// Invoke and InvokeRepeating take the method as a string, so Ping needs a registered name.
REGISTER_COMPONENT(Sequencer, t) { t.Operation("Ping", &Sequencer::Ping); }

using Steps = std::vector<std::string>;

TEST(RoutineTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealWaitsGoOn) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Sequencer>();
    s->StartRoutine(s->Scaled(0.1f));
    s->StartRoutine(s->Real(0.1f));
    EXPECT_EQ(s->steps, Steps{"wait"});  // runs at once up to its first wait
    Time::SetTimeScale(0);
    // Twenty steps make 0.4 s of real time, well past 0.1 s, but add nothing to scaled time.
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_EQ(s->steps, (Steps{"wait", "real done"}));
    Time::SetTimeScale(1);
    // Four steps give 0.08 s of scaled time, short of 0.1 s; the fifth reaches it.
    for (int i = 0; i < 4; ++i) world.Step(0.02f);
    EXPECT_EQ(s->steps.size(), 2u);
    world.Step(0.02f);
    EXPECT_EQ(s->steps, (Steps{"wait", "real done", "done"}));
}

TEST(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Sequencer>();
    s->StartRoutine(s->Nested());
    EXPECT_EQ(s->steps, (Steps{"parent begins", "child begins"}));
    // One frame is enough for both: the child ends and its parent goes on within the same step.
    world.Step(0.02f);
    EXPECT_EQ(s->steps, (Steps{"parent begins", "child begins", "child ends", "parent ends"}));
    EXPECT_EQ(world.routines().ActiveCount(), 0);
}

TEST(RoutineTest, DeactivationEndsRoutinesButDisablingTheComponentDoesNot) {
    World world;
    auto* o = world.CreateObject("o");
    auto* s = o->AddComponent<Sequencer>();
    s->StartRoutine(s->Scaled(0.05f));
    s->SetEnabled(false);
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_EQ(s->steps, (Steps{"wait", "done"}));

    s->steps.clear();
    s->SetEnabled(true);
    s->StartRoutine(s->Scaled(0.05f));
    o->SetActive(false);
    // Switching the object back on must not revive the routine: 0.1 s passes for a 0.05 s wait and
    // no "done" follows.
    o->SetActive(true);
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_EQ(s->steps, Steps{"wait"});
    EXPECT_EQ(world.routines().ActiveCount(), 0);
}

TEST(RoutineTest, DestroyingTheComponentEndsItsRoutinesAndAStopInsideARoutineIsSafe) {
    World world;
    auto* o = world.CreateObject("o");
    auto* s = o->AddComponent<Sequencer>();
    s->StartRoutine(s->Scaled(1.0f));
    s->StartRoutine(s->SelfStop());
    EXPECT_EQ(world.routines().ActiveCount(), 0);
    s->StartRoutine(s->Scaled(1.0f));
    world.Destroy(o);
    world.Step(0.02f);
    EXPECT_EQ(world.routines().ActiveCount(), 0);
}

TEST(RoutineTest, WaitUntilEndOfFrameAndDelayedCalls) {
    World world;
    auto* s = world.CreateObject("s")->AddComponent<Sequencer>();
    s->StartRoutine(s->UntilFlag());
    s->Invoke("Ping", 0.05f);
    EXPECT_TRUE(s->IsInvoking("Ping"));
    world.Step(0.02f);
    s->flag = true;
    // Both waits let go in this step. The clock stands at 0.04 s, so the call due at 0.05 s comes
    // one step later.
    world.Step(0.02f);
    EXPECT_EQ(s->steps, (Steps{"flag seen", "end of frame"}));
    world.Step(0.02f);
    EXPECT_EQ(s->steps.back(), "ping");
    EXPECT_FALSE(s->IsInvoking("Ping"));
    s->InvokeRepeating("Ping", 0.02f, 0.02f);
    s->StopAllRoutines();  // delayed calls are not routines
    // Three steps bring three more pings, which with the earlier one make four.
    for (int i = 0; i < 3; ++i) world.Step(0.02f);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "ping"), 4);
    s->CancelInvoke();
    world.Step(0.02f);
    EXPECT_EQ(std::count(s->steps.begin(), s->steps.end(), "ping"), 4);
}

}  // namespace

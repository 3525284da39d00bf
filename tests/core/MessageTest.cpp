/*
 * Checks calls made by method name, through SendMessage on an object and through the actions of an
 * event hook. Both pass an Arg, which is converted to what the receiving method takes. The
 * receivers are recorders that write to the Journal, so the tests can compare who was called, in
 * which order and with what value.
 */
#include <gtest/gtest.h>

#include "tests/core/TestComponents.h"

using namespace eng;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

TEST(MessageTest, MessagesReachEveryReceiverAndClimbUpwards) {
    World world;
    auto* top = world.CreateObject("top");
    auto* mid = world.CreateObject("mid", &top->transform());
    auto* leaf = world.CreateObject("leaf", &mid->transform());
    top->AddComponent<Recorder>()->label = "top";
    auto* m1 = mid->AddComponent<Recorder>();
    m1->label = "m1";
    mid->AddComponent<Recorder>()->label = "m2";
    Journal().clear();

    EXPECT_EQ(leaf->SendMessage("Add", 5), 0);  // nobody there: not an error
    // Leaf has no recorder, so the three receivers are the two on mid and the one on top, nearest
    // first.
    EXPECT_EQ(leaf->SendMessageUpwards("Add", 5), 3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"m1.Add 5", "m2.Add 5", "top.Add 5"}));
    EXPECT_EQ(m1->count, 5);
}

TEST(MessageTest, ArgumentsConvertBetweenNumbersAndWrongKindsAreRefused) {
    World world;
    auto* o = world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    r->label = "x";
    LogCapture log;
    // Keeps the expected error out of the test output; the capture still receives it.
    Log::SetEcho(false);
    o->SendMessage("Add", 2.9f);  // float to int
    o->SendMessage("Say", std::string("hi"));
    o->SendMessage("Add", std::string("no"));
    o->SendMessage("Add");  // no argument: the parameter's empty value
    Log::SetEcho(true);
    // 2.9 is cut to 2, the refused text adds nothing and the missing argument adds 0.
    EXPECT_EQ(r->count, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot take string \"no\""));
    EXPECT_EQ(Journal().back(), "x.Add 0");
}

TEST(MessageTest, EventHookActionsAndListenersFireInOrder) {
    World world;
    auto* a = world.CreateObject("a");
    auto* b = world.CreateObject("b");
    auto* ra = a->AddComponent<Recorder>();
    ra->label = "a";
    b->AddComponent<Recorder>()->label = "b";
    Journal().clear();
    ra->onPoke.actions.push_back({Ref<SceneObject>(b), "Recorder", "Add", Arg(3)});
    ra->onPoke.actions.push_back({Ref<SceneObject>(b), "", "Say", Arg("all")});
    // Names the object itself instead of a component. Switching b off disables its recorder, which
    // gives the "b.OnDisable" entry before the listener, as listeners come after all actions.
    ra->onPoke.actions.push_back({Ref<SceneObject>(b), "SceneObject", "SetActive", Arg(false)});
    int id = ra->onPoke.AddListener([] { Journal().push_back("listener"); });
    ra->Poke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Poke", "b.Add 3", "b.Say all", "b.OnDisable", "listener"}));
    EXPECT_FALSE(b->activeSelf());
    ra->onPoke.RemoveListener(id);
    EXPECT_EQ(ra->onPoke.listenerCount(), 0);
}

}  // namespace

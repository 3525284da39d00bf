/*
 * Checks when destroyed objects and components really go, and what references to them read
 * afterwards. Destroy only marks its target, which leaves at the end of a Step or after a delay,
 * while DestroyImmediate acts at once, even in the middle of an update. The tests hold a Ref
 * beside the raw pointer, since only the Ref may still be asked once the target is gone. The last
 * test fills component memory with known bytes to catch overlaps and stale references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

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
    // The first step brought the waking and starting entries; clearing them leaves only what
    // happens in the frame of the destruction.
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
    // The delay of 0.1 s has not passed after the first step of 0.05 s, but has after the second,
    // at 0.11 s.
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
        // This runs in both steps. In the second, b is already gone, and the test of the reference
        // keeps it from being dereferenced and destroyed again.
        if (bRef) world.DestroyImmediate(&bRef->object());
    };
    world.Step(0.02f);  // b may be visited after a in the same loop: must be skipped safely
    world.Step(0.02f);
    EXPECT_FALSE(bRef);
    EXPECT_EQ(world.objectCount(), 1u);
}

// Components of every size and alignment, packed by the world's allocator:
// each keeps its own bytes, lands aligned, and a component made where a
// destroyed one lay is a new one to every reference.
struct Tiny : Component {
    char bytes[1];
};
struct Middling : Component {
    char bytes[200];
};
struct Huge : Component {
    char bytes[4000];
};
// 64 is stricter than max_align_t on common platforms, where that is 16 or less, so the default
// alignment of an allocation would not be enough.
struct alignas(64) Aligned : Component {
    char bytes[40];
};

// Fills the array to its last byte, so that a neighbour overlapping even its edge shows up in
// Holds.
template <class T>
T* Filled(SceneObject* o, char value) {
    T* c = o->AddComponent<T>();
    std::fill(std::begin(c->bytes), std::end(c->bytes), value);
    return c;
}

template <class T>
bool Holds(const T* c, char value) {
    return std::all_of(std::begin(c->bytes), std::end(c->bytes), [&](char b) { return b == value; });
}

TEST(DestroyTest, ComponentsOfAnySizeKeepTheirOwnMemoryAndReusedMemoryIsANewComponent) {
    World world;
    std::vector<Ref<Component>> destroyed;
    for (int round = 0; round < 2; ++round) {
        struct Made {
            Tiny* tiny;
            Middling* mid;
            Huge* huge;
            Aligned* aligned;
            char value;
        };
        std::vector<Made> made;
        for (int i = 0; i < 300; ++i) {
            auto* o = world.CreateObject("o");
            // The cast keeps the low eight bits, so i = 37 in round 0 gives 259 and is stored as
            // 3. Neighbouring objects differ by 7, and a value comes back only after 256 objects;
            // adding the round gives the same i another value the second time.
            const char value = static_cast<char>(i * 7 + round);
            made.push_back({Filled<Tiny>(o, value), Filled<Middling>(o, value), Filled<Huge>(o, value),
                            Filled<Aligned>(o, value), value});
        }
        world.Step(0.02f);
        for (const Made& m : made) {
            EXPECT_TRUE(Holds(m.tiny, m.value) && Holds(m.mid, m.value) && Holds(m.huge, m.value) &&
                        Holds(m.aligned, m.value))
                << "one component's bytes were written by another";
            EXPECT_EQ(reinterpret_cast<uintptr_t>(m.aligned) % 64, 0u);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(m.tiny) % alignof(std::max_align_t), 0u);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(m.mid) % alignof(std::max_align_t), 0u);
        }
        // Empty in round 0. In round 1 it holds 1200 references, four for each of the 300 objects
        // destroyed before, and none may take a new component at the same address for its old one.
        for (const auto& ref : destroyed) EXPECT_FALSE(ref) << "gone, whatever now lives in its memory";
        if (round == 0) {
            // The references have to be taken while the components still live; after the Step
            // below, the raw pointers in made dangle.
            for (const Made& m : made) destroyed.insert(destroyed.end(), {m.tiny, m.mid, m.huge, m.aligned});
            for (SceneObject* o : world.AllObjects()) world.Destroy(o);
            world.Step(0.02f);
        }
    }
}

}  // namespace

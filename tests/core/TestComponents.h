/*
 * Recorder turns each lifecycle call and operation into a line "label.Event" in one process-wide
 * list, so distinct labels let a test read the order across several objects. Counter keeps plain
 * totals on itself instead.
 */
#pragma once
// Small components whose hooks write to a shared journal, so tests can check order.
#include <string>
#include <vector>

#include "platform/core/EventHook.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace testing_support {

// Returned by reference so that tests can clear it; it outlives every World.
std::vector<std::string>& Journal();

class Recorder : public eng::Component {
public:
    std::string label = "r";
    int count = 0;
    float speed = 1.0f;
    eng::Ref<eng::SceneObject> other;
    eng::Ref<Recorder> peer;
    eng::EventHook onPoke;
    // Lets a test act in the middle of an update. It is set from code and may stay empty.
    std::function<void(Recorder&)> onUpdate;

    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override {
        Journal().push_back(label + ".Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }

    // The line is written before the hook fires, so it precedes those of the actions it sets off.
    void Poke() { Journal().push_back(label + ".Poke"); onPoke.Fire(); }
    void Add(int n) { count += n; Journal().push_back(label + ".Add " + std::to_string(n)); }
    void Say(std::string text) { Journal().push_back(label + ".Say " + text); }
};

// Counts frames without writing to the journal.
class Counter : public eng::Component {
public:
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
};

}  // namespace testing_support

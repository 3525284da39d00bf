/*
 * Builds small physics scenes and records what happens in them. PhysicsFixture owns a fresh World
 * for each test; its helpers create objects, attach colliders and bodies, and hand back pointers
 * to components that belong to the world. Steps then advances time, and a HookRecorder on an
 * object turns the hooks it receives into a list of events that tests count and inspect.
 */
#pragma once
// A world with helpers for building small physics scenes.
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::testing {

// Writes down every physics hook its object receives.
class HookRecorder : public Component {
public:
    // Names are copied as strings, so an event can be read after the other object is gone. The two
    // vectors are filled in for CollisionEnter and stay zero for the other kinds.
    struct Event {
        std::string kind;
        std::string other;
        Vec3 normal{0};
        Vec3 relativeVelocity{0};
    };
    std::vector<Event> events;

    void OnTriggerEnter(Collider& c) override { events.push_back({"TriggerEnter", c.object().name}); }
    void OnTriggerStay(Collider& c) override { events.push_back({"TriggerStay", c.object().name}); }
    void OnTriggerExit(Collider& c) override { events.push_back({"TriggerExit", c.object().name}); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back({"CollisionEnter", c.gameObject()->name, c.normal, c.relativeVelocity});
    }
    void OnCollisionExit(const Collision& c) override { events.push_back({"CollisionExit", c.gameObject()->name}); }

    // Counts over everything recorded since the list was last cleared, not just the latest step.
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind ? 1 : 0;
        return n;
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    World world;

    PhysicsFixture() { Log::SetEcho(false); }

    SceneObject* Object(const std::string& name, const Vec3& pos, int layer = 0) {
        SceneObject* o = world.CreateObject(name);
        o->layer = layer;
        o->transform().SetPosition(pos);
        return o;
    }

    // The size is in full edge lengths, centred on the position.
    BoxCollider* Box(const std::string& name, const Vec3& pos, const Vec3& size, int layer = 0, bool trigger = false) {
        SceneObject* o = Object(name, pos, layer);
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        // Must come after the fields are set, so that a query made before any step sees this size
        // and trigger flag.
        RefreshShape(*b);
        return b;
    }

    // Field edits reach the simulation on the next fixed step; tests that
    // query straight away re-register.
    void RefreshShape(Collider& c) {
        c.SetEnabled(false);
        c.SetEnabled(true);
    }

    // Returns the body, not the collider; tests reach the collider through mainCollider.
    RigidBody* Ball(const std::string& name, const Vec3& pos, float radius = 0.5f) {
        SceneObject* o = Object(name, pos);
        auto* s = o->AddComponent<SphereCollider>();
        s->radius = radius;
        RefreshShape(*s);
        return o->AddComponent<RigidBody>();
    }

    // The centre is at -0.5 and the thickness is 1, which puts the walking surface at y = 0.
    BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {50, 1, 50}); }

    // Each step is 0.02 seconds, so 50 steps make one second.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }

    PhysicsWorld& physics() { return world.System<PhysicsWorld>(); }
};

}  // namespace eng::testing

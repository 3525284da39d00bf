#include "platform/physics/Ragdoll.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterCapsule.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace eng {

void Ragdoll::Collect() {
    if (collected_) return;
    collected_ = true;
    SceneObject* bone = root.get();
    if (!bone) {
        Transform* hips = transform().Find("Hips");
        bone = hips ? &hips->object() : &object();
    }
    for (RigidBody* rb : bone->GetComponentsInChildren<RigidBody>(true)) {
        bodies_.emplace_back(rb);
        for (Collider* c : rb->object().GetComponents<Collider>())
            if (!dynamic_cast<CharacterCapsule*>(c)) colliders_.emplace_back(c);
    }
    if (bodies_.empty()) {
        Log::Warning("Ragdoll on '" + object().name + "' finds no rigid body under '" + bone->name +
                     "'; it does nothing.");
        return;
    }
    // Neighbouring bones overlap at their joints; a ragdoll keeps its own parts apart only by its joints.
    PhysicsWorld& physics = world().System<PhysicsWorld>();
    for (size_t i = 0; i < colliders_.size(); ++i)
        for (size_t k = i + 1; k < colliders_.size(); ++k) physics.IgnoreCollision(*colliders_[i], *colliders_[k], true);
}

void Ragdoll::Apply() {
    for (const Ref<RigidBody>& r : bodies_) {
        RigidBody* rb = r.get();
        if (!rb) continue;
        rb->isKinematic = !limp;
        rb->useGravity = limp;
        if (limp) rb->WakeUp();
    }
    // Animated bones only need to be found by rays and by what moves on its
    // own; working out their contacts with the level and with other figures'
    // bones cost most of a crowded frame and fed no one.
    PhysicsWorld& physics = world().System<PhysicsWorld>();
    for (const Ref<Collider>& r : colliders_)
        if (Collider* c = r.get()) physics.SetQueryOnly(*c, !limp);
}

void Ragdoll::SetLimp(bool on) {
    limp = on;
    Collect();
    Apply();
}

std::vector<RigidBody*> Ragdoll::bodies() const {
    std::vector<RigidBody*> out;
    for (const Ref<RigidBody>& r : bodies_)
        if (RigidBody* rb = r.get()) out.push_back(rb);
    return out;
}

std::vector<Collider*> Ragdoll::colliders() const {
    std::vector<Collider*> out;
    for (const Ref<Collider>& r : colliders_)
        if (Collider* c = r.get()) out.push_back(c);
    return out;
}

void Ragdoll::Start() { SetLimp(limp); }

REGISTER_COMPONENT(Ragdoll, t) {
    t.Field("root", &Ragdoll::root);
    t.Field("limp", &Ragdoll::limp);
    t.Operation("SetLimp", &Ragdoll::SetLimp);
}

}  // namespace eng

#pragma once
// A figure of rigid bodies under one root bone ("Hips" and its children),
// either animated or limp. Animated, every bone's body is kinematic without
// gravity and follows its transform, so transform clips move the figure;
// limp, every body is dynamic under gravity and the joints between the bones
// hold it together as it falls. The bones never collide with each other.
// Animated, the bones meet only dynamic bodies and capsules: no contacts or
// trigger hooks with still colliders or other animated bones; rays hit them.
// Switching takes effect on the next fixed step.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace eng {

class Collider;
class RigidBody;
class SceneObject;

class Ragdoll : public Component {
public:
    // Design-time fields.
    Ref<SceneObject> root;  // the root bone; none: this object's child "Hips", else this object
    bool limp = false;      // the state it starts in

    void SetLimp(bool on);
    bool IsLimp() const { return limp; }
    // The bones' bodies, the root's first; taken when the ragdoll starts.
    std::vector<RigidBody*> bodies() const;
    std::vector<Collider*> colliders() const;

    void Start() override;

private:
    void Collect();
    void Apply();

    bool collected_ = false;
    std::vector<Ref<RigidBody>> bodies_;
    std::vector<Ref<Collider>> colliders_;
};

}  // namespace eng

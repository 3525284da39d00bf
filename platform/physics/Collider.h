#pragma once
// The base of every collider: a shape on a scene object that rays, triggers
// and bodies meet. Without a rigid body it stays where its transform puts it.
#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class RigidBody;
class PhysicsWorld;

namespace detail {
struct PhysObject;
struct ShapeSpec;
}  // namespace detail

class Collider : public Component {
public:
    // Design-time fields; changes at run time take effect on the next fixed step.
    bool isTrigger = false;
    Vec3 center{0, 0, 0};

    // Whether the simulation holds this collider (false when disabled or refused as bad input).
    bool InSimulation() const;
    Bounds bounds() const;
    // The body that moves this collider: on its own object or an ancestor.
    RigidBody* attachedRigidbody() const;
    // Its object's tag and layer, as hooks and hits most often ask.
    const std::string& tag() const;
    int layer() const;
    bool CompareTag(std::string_view t) const { return tag() == t; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend class PhysicsWorld;
    // Fills the shape without its mesh data when `withMesh` is false.
    virtual void DescribeShape(detail::ShapeSpec& spec, bool withMesh) const = 0;
    // Numbers that change whenever the shape does (polled every fixed step).
    virtual Vec4 SizeKey() const = 0;
    virtual bool IsCharacter() const { return false; }

    detail::PhysObject* phys_ = nullptr;  // the world's record while enabled
};

}  // namespace eng

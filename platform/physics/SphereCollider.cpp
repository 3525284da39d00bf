/*
 * Describes a sphere to the simulation and registers its radius beside Collider's own fields.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/detail/SimTypes.h"

namespace eng {

// The flag is unused: a sphere needs no mesh.
void SphereCollider::DescribeShape(detail::ShapeSpec& spec, bool) const {
    spec.kind = detail::ShapeKind::Sphere;
    spec.radius = radius;
    spec.centre = center;
}

REGISTER_COMPONENT(SphereCollider, t) {
    t.Base<Collider>();
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace eng

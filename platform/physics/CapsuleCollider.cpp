/*
 * Describes a capsule to the simulation by radius, height, axis and centre. The first three are
 * registered as fields here, the centre by Collider, which Base brings in.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/detail/SimTypes.h"

namespace eng {

void CapsuleCollider::DescribeShape(detail::ShapeSpec& spec, bool) const {
    spec.kind = detail::ShapeKind::Capsule;
    spec.radius = radius;
    spec.height = height;
    spec.direction = direction;
    spec.centre = center;
}

REGISTER_COMPONENT(CapsuleCollider, t) {
    t.Base<Collider>();
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

}  // namespace eng

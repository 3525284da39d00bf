/*
 * Gives the simulation a box from size and center; having no mesh, it ignores the flag. Collider
 * registers center.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/detail/SimTypes.h"

namespace eng {

void BoxCollider::DescribeShape(detail::ShapeSpec& spec, bool) const {
    spec.kind = detail::ShapeKind::Box;
    spec.size = size;
    spec.centre = center;
}

REGISTER_COMPONENT(BoxCollider, t) {
    t.Base<Collider>();
    t.Field("size", &BoxCollider::size);
}

}  // namespace eng

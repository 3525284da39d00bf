/*
 * A collider sized by one radius, which also serves as its whole size key.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

protected:
    void DescribeShape(detail::ShapeSpec& spec, bool withMesh) const override;
    Vec4 SizeKey() const override { return Vec4(radius, 0, 0, 0); }
};

}  // namespace eng

#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end
    int direction = 1;    // axis: 0 X, 1 Y, 2 Z

protected:
    void DescribeShape(detail::ShapeSpec& spec, bool withMesh) const override;
    Vec4 SizeKey() const override { return Vec4(radius, height, static_cast<float>(direction), 0); }
};

}  // namespace eng

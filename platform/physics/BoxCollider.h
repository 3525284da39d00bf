/*
 * A box collider whose size doubles as the key polled for shape changes.
 */
#pragma once
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

protected:
    void DescribeShape(detail::ShapeSpec& spec, bool withMesh) const override;
    Vec4 SizeKey() const override { return Vec4(size, 0); }
};

}  // namespace eng

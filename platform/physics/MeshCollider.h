#pragma once
// A collider of triangles in the object's local space. Still meshes collide
// exactly; on a moving body the mesh's convex hull stands in.
#include "platform/physics/Collider.h"

#include <vector>

namespace eng {

class MeshCollider : public Collider {
public:
    std::vector<Vec3> vertices;
    std::vector<int> triangles;  // three indices per triangle

    // Replaces the mesh; the simulation picks it up on the next fixed step.
    void SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles);
    // Call after editing `vertices` or `triangles` in place.
    void MarkMeshChanged() { ++revision_; }

protected:
    void DescribeShape(detail::ShapeSpec& spec, bool withMesh) const override;
    Vec4 SizeKey() const override {
        return Vec4(static_cast<float>(revision_), static_cast<float>(vertices.size()),
                    static_cast<float>(triangles.size()), 0);
    }

private:
    int revision_ = 0;
};

}  // namespace eng

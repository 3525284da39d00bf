/*
 * Hands the collider's triangles to the simulation and counts replacements in revision_, so that
 * SizeKey changes and PhysicsWorld's next Sync asks DescribeShape for the data again.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/detail/SimTypes.h"

namespace eng {

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ++revision_;
}

void MeshCollider::DescribeShape(detail::ShapeSpec& spec, bool withMesh) const {
    spec.kind = detail::ShapeKind::Mesh;
    spec.centre = Vec3(0);
    if (!withMesh) return;
    spec.vertices = vertices;
    spec.indices.clear();
    spec.indices.reserve(triangles.size());
    // Negative indices all become the largest uint32_t, so -1 and -7 both give 0xffffffff; zero
    // and above pass unchanged.
    for (int i : triangles) spec.indices.push_back(i < 0 ? 0xffffffffu : static_cast<uint32_t>(i));
}

REGISTER_COMPONENT(MeshCollider, t) {
    t.Base<Collider>();
    t.Field("vertices", &MeshCollider::vertices);
    t.Field("triangles", &MeshCollider::triangles);
}

}  // namespace eng

#pragma once
// Turns a collider description into a Bullet shape, refusing sizes that the
// simulation cannot use.
#include "platform/physics/detail/SimTypes.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

namespace eng::detail {

struct BuiltShape {
    std::unique_ptr<btTriangleMesh> mesh;  // the triangles of a triangle-mesh shape
    std::unique_ptr<btCollisionShape> shape;
    Vec3 centreOffset{0, 0, 0};
    std::vector<Vec3> meshVertices;
    std::vector<uint32_t> meshIndices;
};

// On failure returns false and sets `error` to the reason ("has a size that is
// not a number", ...). Dynamic meshes become convex hulls.
bool BuildShape(const ShapeSpec& spec, bool dynamic, BuiltShape& out, std::string& error);

}  // namespace eng::detail

#pragma once
// Turns a collider description into a Bullet shape, refusing sizes that the
// simulation cannot use.
#include "platform/physics/detail/PhysicsScene.h"

#include <string>

class btCollisionShape;
class btTriangleMesh;

namespace eng::detail {

struct BuiltShape {
    btCollisionShape* shape = nullptr;
    btTriangleMesh* mesh = nullptr;  // owned alongside the shape for triangle meshes
    Vec3 centreOffset{0, 0, 0};
    std::vector<Vec3> meshVertices;
    std::vector<uint32_t> meshIndices;
};

// On failure returns false and sets `error` to the reason ("has a size that is
// not a number", ...). Dynamic meshes become convex hulls.
bool BuildShape(const ShapeSpec& spec, bool dynamic, BuiltShape& out, std::string& error);
void FreeShape(btCollisionShape* shape, btTriangleMesh* mesh);

}  // namespace eng::detail

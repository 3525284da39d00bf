#pragma once
// The built-in shapes, sized like the usual editor primitives: a unit box,
// a 10 x 10 floor plane facing up, a unit quad facing -Z, a unit-diameter
// sphere, and a cylinder and capsule 2 high with radius 0.5.
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace eng {

namespace MeshPrimitives {
std::shared_ptr<Mesh> Box();
std::shared_ptr<Mesh> Plane(int subdivisions = 10);
std::shared_ptr<Mesh> Quad();
std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Cylinder(int segments = 24);
std::shared_ptr<Mesh> Capsule(int segments = 24, int rings = 8);

// "Cube"/"Box", "Plane", "Quad", "Sphere", "Cylinder", "Capsule" (any case);
// null for another name.
std::shared_ptr<Mesh> ByName(const std::string& name);
}  // namespace MeshPrimitives

}  // namespace eng

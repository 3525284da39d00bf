#pragma once
// Holds the mesh that the object's MeshRenderer draws.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
public:
    // A design-time name: "Cube", "Plane", "Quad", "Sphere", "Cylinder",
    // "Capsule", or a glTF file under the assets folder.
    std::shared_ptr<Mesh> mesh;
};

}  // namespace eng

#pragma once
// glTF 2.0 models (.gltf with its buffers, or .glb) as one mesh: every
// triangle primitive of the default scene, with node transforms baked in,
// turned from glTF's right-handed space into ours (X mirrored).
#include <memory>
#include <string>

#include "platform/render/Mesh.h"

namespace eng {

namespace GltfLoader {
// Null, with one console error naming the file, when it cannot be read.
std::shared_ptr<Mesh> LoadFile(const std::string& path);
}  // namespace GltfLoader

}  // namespace eng

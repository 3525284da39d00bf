/*
 * Reads a glTF file into one mesh, flattening its node tree. LoadFile walks the scene from its
 * root nodes, multiplying each node's matrix onto its parent's, and appends the triangles it meets
 * to shared vertex and index lists, converted to left-handed space. The readers check the position
 * against the buffer's size and report failure by returning false; LoadFile collects failures in
 * one flag, logs once and carries on. An unreadable file or one without triangles gives null.
 */
#include "platform/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <functional>

#include "platform/core/Log.h"

namespace eng::GltfLoader {
namespace {

// Reads accessor element i as up to 4 floats; false when out of range.
bool ReadFloats(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, int n, float* out) {
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const auto& view = m.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& buf = m.buffers[view.buffer].data;
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return false;
    // A byteStride of 0 means tightly packed elements; otherwise the stride steps over whatever is
    // interleaved with them.
    const size_t stride = view.byteStride ? view.byteStride : sizeof(float) * n;
    const size_t at = view.byteOffset + a.byteOffset + i * stride;
    if (at + sizeof(float) * n > buf.size()) return false;
    std::memcpy(out, buf.data() + at, sizeof(float) * n);
    return true;
}

// Widens 8, 16 or 32 bit indices to 32 bits and leaves out untouched on failure, so the caller's
// default stands.
bool ReadIndex(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, uint32_t& out) {
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return false;
    const auto& view = m.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size())) return false;
    const auto& buf = m.buffers[view.buffer].data;
    size_t size = 0;
    switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: size = 1; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: size = 2; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: size = 4; break;
        default: return false;
    }
    const size_t stride = view.byteStride ? view.byteStride : size;
    const size_t at = view.byteOffset + a.byteOffset + i * stride;
    if (at + size > buf.size()) return false;
    // Starts at zero because a short index fills only the low bytes: bytes 34 12 read as 0x1234.
    uint32_t v = 0;
    std::memcpy(&v, buf.data() + at, size);  // little-endian files on little-endian machines
    out = v;
    return true;
}

Mat4 NodeMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        // Both glTF and glm store columns first, so entries 12 to 14 land in column 3, the
        // translation.
        for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[i]);
        return m;
    }
    Mat4 t(1.0f), r(1.0f), s(1.0f);
    if (n.translation.size() == 3)
        t = glm::translate(Mat4(1.0f), Vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF orders a quaternion x, y, z, w, while this constructor takes w first.
    if (n.rotation.size() == 4)
        r = glm::mat4_cast(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3) s = glm::scale(Mat4(1.0f), Vec3(n.scale[0], n.scale[1], n.scale[2]));
    return t * r * s;
}

}  // namespace

std::shared_ptr<Mesh> LoadFile(const std::string& path) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string err, warn;
    // The length test keeps the subtraction from wrapping on short paths. Any other ending is read
    // as JSON text.
    const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path)
                           : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) {
        Log::Error("Model '" + path + "' cannot be read: " + (err.empty() ? warn : err));
        return nullptr;
    }
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    bool damaged = false;
    // glTF is right-handed; negating x makes it left-handed and keeps y up.
    const Mat4 mirror = glm::scale(Mat4(1.0f), Vec3(-1, 1, 1));

    // A std::function so that the lambda can call itself. The depth limit ends the walk if nodes
    // refer back to an ancestor.
    std::function<void(int, const Mat4&, int)> visit = [&](int nodeIndex, const Mat4& parent, int depth) {
        if (nodeIndex < 0 || nodeIndex >= static_cast<int>(model.nodes.size()) || depth > 64) return;
        const tinygltf::Node& node = model.nodes[nodeIndex];
        const Mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size())) {
            // The mirror goes on last and is left out of the matrix handed to children, so it
            // applies once per vertex rather than once per level.
            const Mat4 toOurs = mirror * world;
            // The inverse transpose keeps normals perpendicular to their surface when a node
            // scales its axes unequally.
            const glm::mat3 normalM = glm::transpose(glm::inverse(glm::mat3(toOurs)));
            for (const auto& prim : model.meshes[node.mesh].primitives) {
                // Other modes, such as lines and strips, are passed over without counting as
                // damage; an unset mode of -1 is read as triangles.
                if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;
                auto pos = prim.attributes.find("POSITION");
                if (pos == prim.attributes.end() || pos->second < 0 ||
                    pos->second >= static_cast<int>(model.accessors.size())) {
                    damaged = true;
                    continue;
                }
                const auto& pa = model.accessors[pos->second];
                const tinygltf::Accessor* na = nullptr;
                const tinygltf::Accessor* ta = nullptr;
                if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end() && it->second >= 0 &&
                                                              it->second < static_cast<int>(model.accessors.size()))
                    na = &model.accessors[it->second];
                if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end() && it->second >= 0 &&
                                                                  it->second < static_cast<int>(model.accessors.size()))
                    ta = &model.accessors[it->second];
                const uint32_t base = static_cast<uint32_t>(verts.size());
                for (size_t i = 0; i < pa.count; ++i) {
                    // These values stand when a read fails or the normal or uv is absent. The
                    // vertex is still added, so later ones keep their numbers.
                    float p[3] = {0, 0, 0}, n[3] = {0, 1, 0}, t[2] = {0, 0};
                    if (!ReadFloats(model, pa, i, 3, p)) damaged = true;
                    if (na && !ReadFloats(model, *na, i, 3, n)) damaged = true;
                    if (ta && !ReadFloats(model, *ta, i, 2, t)) damaged = true;
                    Vertex v;
                    v.position = Vec3(toOurs * Vec4(p[0], p[1], p[2], 1.0f));
                    v.normal = Vector3::Normalized(normalM * Vec3(n[0], n[1], n[2]));
                    // glTF measures v from the top of the image; this flips it to count from the
                    // bottom.
                    v.uv = Vec2(t[0], 1.0f - t[1]);
                    verts.push_back(v);
                }
                // Indices count from the primitive's own first vertex, hence base. With base 24,
                // indices 0 1 2 become 24 25 26 and are stored as 24 26 25; one or two left over
                // at the end are dropped.
                std::vector<uint32_t> local;
                if (prim.indices >= 0 && prim.indices < static_cast<int>(model.accessors.size())) {
                    const auto& ia = model.accessors[prim.indices];
                    for (size_t i = 0; i < ia.count; ++i) {
                        uint32_t v = 0;
                        if (!ReadIndex(model, ia, i, v)) damaged = true;
                        local.push_back(base + v);
                    }
                } else {
                    for (size_t i = 0; i < pa.count; ++i) local.push_back(base + static_cast<uint32_t>(i));
                }
                // Mirroring turned every triangle over; turn it back.
                for (size_t i = 0; i + 2 < local.size(); i += 3) idx.insert(idx.end(), {local[i], local[i + 2], local[i + 1]});
                if (!na) damaged = damaged || false;
            }
        }
        for (int child : node.children) visit(child, world, depth + 1);
    };
    // defaultScene is negative when the file names none; the first scene is used then.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (sceneIndex < static_cast<int>(model.scenes.size())) {
        for (int n : model.scenes[sceneIndex].nodes) visit(n, Mat4(1.0f), 0);
    } else {
        for (size_t n = 0; n < model.nodes.size(); ++n) visit(static_cast<int>(n), Mat4(1.0f), 0);
    }
    if (damaged) Log::Error("Model '" + path + "': some of its data is missing or out of range; that part is skipped");
    if (idx.empty()) {
        Log::Error("Model '" + path + "' has no triangles");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = path;
    mesh->SetGeometry(std::move(verts), std::move(idx));
    return mesh;
}

}  // namespace eng::GltfLoader

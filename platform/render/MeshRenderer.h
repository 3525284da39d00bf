#pragma once
// Draws the object's mesh (its own `mesh`, else the MeshFilter's, else the
// TextMesh's) with a material. `sharedMaterial` is the asset every user of
// it sees; `material()` makes this renderer its own copy on first use, so
// that changing it (a lamp's emission, a keypad display's colour) touches
// this object alone.
//
// The drawn mesh and the world box are kept between frames and made again
// only when the transform, the mesh or the object's components change, so a
// still renderer costs the renderer almost nothing per frame.
#include <cstddef>
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

class MeshFilter;
class TextMesh;

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;  // optional; see above
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

    // This renderer's own instance, copied from the shared one the first time.
    Material* material();
    void SetMaterial(std::shared_ptr<Material> m);  // becomes the instance
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The material drawn: the instance if any, else the shared one.
    const Material* drawnMaterial() const;
    // The drawn material, else the text's own, else null (the renderer's default).
    const Material* materialOrTextDefault() const;

    const Mesh* ResolveMesh() const;
    // The world box around the drawn mesh (empty box at the object's position without one).
    Bounds bounds() const { return worldBounds(); }
    const Bounds& worldBounds() const;
    // Drawn (passed a camera's mask and view volume) in the last rendered frame.
    bool isVisible() const { return visible_; }
    void SetVisibleFromRenderer(bool v) { visible_ = v; }

private:
    friend class Renderer;
    void FindMeshSources() const;

    std::shared_ptr<Material> instance_;
    bool visible_ = false;

    // Where the mesh comes from, found again when the object's components change.
    mutable Ref<MeshFilter> filter_;
    mutable Ref<TextMesh> text_;
    mutable size_t componentCount_ = static_cast<size_t>(-1);
    // The world box and what it was made from.
    mutable Bounds worldBounds_;
    mutable const Mesh* boundsMesh_ = nullptr;
    mutable uint64_t boundsMeshVersion_ = 0;
    mutable uint64_t boundsStamp_ = 0;
    mutable bool boundsValid_ = false;
    // The renderer's bookkeeping: this renderer's place in its list.
    int slot_ = -1;
};

}  // namespace eng

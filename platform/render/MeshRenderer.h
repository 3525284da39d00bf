#pragma once
// Draws the object's mesh (its own `mesh`, else the MeshFilter's, else the
// TextMesh's) with a material. `sharedMaterial` is the asset every user of
// it sees; `material()` makes this renderer its own copy on first use, so
// that changing it (a lamp's emission, a keypad display's colour) touches
// this object alone.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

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

    const Mesh* ResolveMesh() const;
    // The world box around the drawn mesh (empty box at the object's position without one).
    Bounds bounds() const;
    // Drawn (passed a camera's mask and view volume) in the last rendered frame.
    bool isVisible() const { return visible_; }
    void SetVisibleFromRenderer(bool v) { visible_ = v; }

private:
    std::shared_ptr<Material> instance_;
    bool visible_ = false;
};

}  // namespace eng

#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

namespace eng {

void MeshRenderer::OnEnable() { world().System<Renderer>().Add(this); }
void MeshRenderer::OnDisable() {
    visible_ = false;
    if (Renderer* r = world().FindSystem<Renderer>()) r->Remove(this);
}

Material* MeshRenderer::material() {
    if (!instance_) {
        instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        if (!sharedMaterial) instance_->name = "Default (Instance)";
    }
    return instance_.get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) { instance_ = std::move(m); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    instance_.reset();
}

const Material* MeshRenderer::drawnMaterial() const {
    if (instance_) return instance_.get();
    return sharedMaterial.get();
}

const Mesh* MeshRenderer::ResolveMesh() const {
    if (mesh) return mesh.get();
    if (auto* f = GetComponent<MeshFilter>(); f && f->mesh) return f->mesh.get();
    if (auto* t = GetComponent<TextMesh>()) return t->mesh();
    return nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = ResolveMesh();
    if (!m) return {transform().position(), transform().position()};
    return m->bounds().Transformed(transform().LocalToWorld());
}

REGISTER_COMPONENT(MeshRenderer, t) {
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("material", &MeshRenderer::sharedMaterial);
    t.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace eng

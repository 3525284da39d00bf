/*
 * Decides which mesh and material an object is drawn with and keeps the world box for them. The
 * material comes from the private instance, then the shared asset, then the text's default; the
 * mesh from the own field, then the filter, then the text. Const queries refresh the mutable
 * caches as they go, so even a read can write to this object.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"

namespace eng {

void MeshRenderer::OnEnable() { world().System<Renderer>().Add(this); }
void MeshRenderer::OnDisable() {
    // Keeps isVisible from repeating the last frame's answer after removal.
    visible_ = false;
    if (Renderer* r = world().FindSystem<Renderer>()) r->Remove(this);
}

Material* MeshRenderer::material() {
    // Once the copy exists, later edits to the shared material no longer reach this renderer.
    if (!instance_) {
        instance_ = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        if (!sharedMaterial) instance_->name = "Default (Instance)";
    }
    return instance_.get();
}

// Passing null drops the instance, and the shared material is drawn again.
void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) { instance_ = std::move(m); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    // Without this the old instance would still win in drawnMaterial. Pointers handed out by
    // material() may dangle afterwards.
    instance_.reset();
}

const Material* MeshRenderer::drawnMaterial() const {
    if (instance_) return instance_.get();
    return sharedMaterial.get();
}

const Material* MeshRenderer::materialOrTextDefault() const {
    if (const Material* m = drawnMaterial()) return m;
    ResolveMesh();  // keeps the text source current
    if (TextMesh* t = text_.get()) return &t->defaultMaterial();
    return nullptr;
}

void MeshRenderer::FindMeshSources() const {
    // The count starts at the largest size_t, so the first lookup always comes here.
    componentCount_ = object().components().size();
    filter_ = GetComponent<MeshFilter>();
    text_ = GetComponent<TextMesh>();
}

const Mesh* MeshRenderer::ResolveMesh() const {
    if (mesh) return mesh.get();
    // Components come and go rarely; a count that moved or a source that
    // was destroyed sends us looking again.
    if (componentCount_ != object().components().size() || filter_.IsMissing() || text_.IsMissing())
        FindMeshSources();
    // A filter without a mesh falls through to the text.
    if (MeshFilter* f = filter_.get(); f && f->mesh) return f->mesh.get();
    if (TextMesh* t = text_.get()) return t->mesh();
    return nullptr;
}

const Bounds& MeshRenderer::worldBounds() const {
    const Mesh* m = ResolveMesh();
    const uint64_t stamp = transform().changeStamp();
    const uint64_t version = m ? m->version() : 0;
    // The pointer catches a swapped mesh even if both are at version 1, and the version catches a
    // mesh edited in place.
    if (!boundsValid_ || m != boundsMesh_ || version != boundsMeshVersion_ || stamp != boundsStamp_) {
        const Mat4& world = transform().LocalToWorld();
        // The fourth column of the matrix is the translation, used as a box of zero size when
        // there is no mesh.
        const Vec3 at(world[3]);
        worldBounds_ = m ? m->bounds().Transformed(world) : Bounds{at, at};
        boundsMesh_ = m;
        boundsMeshVersion_ = version;
        boundsStamp_ = stamp;
        boundsValid_ = true;
    }
    return worldBounds_;
}

REGISTER_COMPONENT(MeshRenderer, t) {
    t.Field("mesh", &MeshRenderer::mesh);
    // Both names fill the same field, so neither creates an instance.
    t.Field("material", &MeshRenderer::sharedMaterial);
    t.Field("sharedMaterial", &MeshRenderer::sharedMaterial);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

}  // namespace eng

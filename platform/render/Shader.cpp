/*
 * Resolves a name to a built-in kind first and to a registered effect second, so a built-in name
 * wins over an effect of the same name.
 */
#include "platform/render/Shader.h"

#include "platform/render/EffectShaders.h"

namespace eng {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    // Editor-style paths ("Hidden/Overlay", "Custom/Standard") name the same shaders.
    const size_t slash = name.rfind('/');
    // "Hidden/Overlay" is looked up as "Overlay", while the asset keeps the full name.
    const std::string bare = slash == std::string::npos ? name : name.substr(slash + 1);
    auto s = std::make_shared<Shader>();
    s->name = name;
    if (ShaderKindFromName(bare, s->kind)) return s;
    s->effect = EffectShaders::Find(bare);
    if (s->effect < 0) return nullptr;
    s->kind = ShaderKind::Effect;
    return s;
}

std::shared_ptr<Material> Shader::CreateMaterial() const {
    auto m = std::make_shared<Material>(kind);
    m->effectShader = effect;
    return m;
}

}  // namespace eng

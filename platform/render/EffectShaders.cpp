/*
 * Keeps a process-wide table of full-screen shaders in which a shader's id is its index. Register
 * checks the name and texture count before adding an entry, Find turns a name into an id, and Get
 * turns the id into the shader. Entries are never removed or reordered, so ids stay valid.
 */
#include "platform/render/EffectShaders.h"

#include <memory>

#include "platform/core/Log.h"

namespace eng {
namespace {
// Shaders live as long as the process: renderers keep their ids.
std::vector<std::unique_ptr<EffectShader>>& Table() {
    // Created on first use, so registering from another file's static initialiser works whatever
    // the order. The unique_ptr entries keep a pointer from Get good while the vector grows.
    static std::vector<std::unique_ptr<EffectShader>> table;
    return table;
}
}  // namespace

namespace {
// Fields that do not belong to the kind keep their struct defaults.
EffectProperty Named(EffectProperty::Kind kind, std::string name, std::string uniform) {
    EffectProperty p;
    p.kind = kind;
    p.name = std::move(name);
    p.uniform = std::move(uniform);
    return p;
}
}  // namespace

EffectProperty EffectProperty::Float(std::string name, std::string uniform, float byDefault) {
    EffectProperty p = Named(Kind::Float, std::move(name), std::move(uniform));
    p.defaultFloat = byDefault;
    return p;
}

EffectProperty EffectProperty::ColorValue(std::string name, std::string uniform, Color byDefault) {
    EffectProperty p = Named(Kind::Color, std::move(name), std::move(uniform));
    p.defaultColor = byDefault;
    return p;
}

EffectProperty EffectProperty::Texture(std::string name, std::string uniform, EffectFallback fallback) {
    EffectProperty p = Named(Kind::Texture, std::move(name), std::move(uniform));
    p.fallback = fallback;
    return p;
}

int EffectShaders::Register(EffectShader shader) {
    if (shader.name.empty() || Find(shader.name) >= 0) {
        Log::Error("Effect shader '" + shader.name + "': the name is empty or already taken");
        return -1;
    }
    int textures = 0;
    for (const auto& p : shader.properties) textures += p.kind == EffectProperty::Kind::Texture ? 1 : 0;
    if (textures > kMaxTextures) {
        Log::Error("Effect shader '" + shader.name + "': more than " + std::to_string(kMaxTextures) + " textures");
        return -1;
    }
    Table().push_back(std::make_unique<EffectShader>(std::move(shader)));
    return static_cast<int>(Table().size()) - 1;
}

int EffectShaders::Find(std::string_view name) {
    const size_t slash = name.rfind('/');
    // "A/B/Name" looks for "Name", and "A/" finds nothing because Register refuses empty names.
    if (slash != std::string_view::npos) name = name.substr(slash + 1);
    const auto& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i]->name == name) return static_cast<int>(i);
    return -1;
}

const EffectShader* EffectShaders::Get(int id) {
    const auto& table = Table();
    // The sign is tested before the cast, so the -1 from a failed Find gives null.
    return id >= 0 && static_cast<size_t>(id) < table.size() ? table[static_cast<size_t>(id)].get() : nullptr;
}

}  // namespace eng

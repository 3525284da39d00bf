/*
 * Stores surface properties by name and maps shader kinds to and from their names. The setters and
 * getters send the well-known names to their own fields and the rest to small tables searched by
 * Find and filled by Put. Each change that is accepted raises the version, by which a user of the
 * material can tell that its copy is stale.
 */
#include "platform/render/Material.h"

#include "platform/core/Log.h"

namespace eng {

namespace {
struct KindName {
    ShaderKind kind;
    const char* name;
};
constexpr KindName kShaderKinds[] = {{ShaderKind::Standard, "Standard"},
                               {ShaderKind::Unlit, "Unlit"},
                               {ShaderKind::Text, "Text"}};
}  // namespace

// The match is case-sensitive, and `out` keeps its old value when the name is unknown.
bool ShaderKindFromName(const std::string& name, ShaderKind& out) {
    for (const auto& k : kShaderKinds)
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    return false;
}

const char* ShaderKindName(ShaderKind kind) {
    for (const auto& k : kShaderKinds)
        if (k.kind == kind) return k.name;
    return "Standard";
}

// Tables are copied, but textures are shared pointers, so both materials use the same Texture
// objects. The version starts again at 1 because the copy counts its own changes.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    copy->version_ = 1;
    return copy;
}

template <typename T>
const T* Material::Find(const Table<T>& table, const std::string& key) {
    // The pointer returned leads into the vector, so a later Put that adds an entry can invalidate
    // it.
    for (const auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}

template <typename T>
void Material::Put(Table<T>& table, const std::string& key, T value) {
    // Overwriting in place keeps each key unique, which lets Find stop at its first match.
    for (auto& [k, v] : table)
        if (k == key) {
            v = std::move(value);
            return;
        }
    table.emplace_back(key, std::move(value));
}

void Material::SetColor(const std::string& property, const Color& c) {
    if (property == "_Color") {
        color_ = c;
    } else if (property == "_EmissionColor") {
        emission_ = c;
        // Lets HasProperty report emission on kinds other than Standard once it has been set.
        emissionSet_ = true;
    } else {
        Put(colors_, property, c);
    }
    ++version_;
}

Color Material::GetColor(const std::string& property) const {
    if (property == "_Color") return color_;
    if (property == "_EmissionColor") return emission_;
    const Color* c = Find(colors_, property);
    return c ? *c : Color::White();
}

void Material::SetFloat(const std::string& property, float v) {
    // Leaves before Put, so the version does not move for a rejected value.
    if (!std::isfinite(v)) {
        Log::Error("Material '" + name + "': " + property + " is not a finite number; kept the old value");
        return;
    }
    Put(floats_, property, v);
    ++version_;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    const float* v = Find(floats_, property);
    return v ? *v : fallback;
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> t) {
    if (property == "_MainTex")
        mainTex_ = std::move(t);
    else
        Put(textures_, property, std::move(t));
    ++version_;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    if (property == "_MainTex") return mainTex_;
    const auto* t = Find(textures_, property);
    // A stored null and an absent entry look the same here, though HasProperty tells them apart.
    return t ? *t : nullptr;
}

void Material::SetTextureScale(const std::string& property, const Vec2& s) {
    if (property == "_MainTex") {
        mainScale_ = s;
    } else {
        // Scale and offset share one entry, scale in x and y, offset in z and w, so the other half
        // must be read back first. With offset (0.5, 0) stored, a scale of (2, 2) gives (2, 2,
        // 0.5, 0).
        Vec4 st = {s, GetTextureOffset(property)};
        Put(textureST_, property, st);
    }
    ++version_;
}

void Material::SetTextureOffset(const std::string& property, const Vec2& o) {
    if (property == "_MainTex") {
        mainOffset_ = o;
    } else {
        // A property without an entry gets scale 1 here: offset (0.25, 0) is stored as (1, 1,
        // 0.25, 0).
        Vec4 st = {GetTextureScale(property), o};
        Put(textureST_, property, st);
    }
    ++version_;
}

Vec2 Material::GetTextureScale(const std::string& property) const {
    if (property == "_MainTex") return mainScale_;
    const Vec4* st = Find(textureST_, property);
    return st ? Vec2(st->x, st->y) : Vec2(1.0f);
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
    if (property == "_MainTex") return mainOffset_;
    const Vec4* st = Find(textureST_, property);
    return st ? Vec2(st->z, st->w) : Vec2(0.0f);
}

bool Material::HasProperty(const std::string& property) const {
    if (property == "_Color" || property == "_MainTex") return true;
    if (property == "_EmissionColor") return emissionSet_ || shader == ShaderKind::Standard;
    // A scale or offset alone does not make a property exist, as textureST_ is not searched.
    return Find(colors_, property) || Find(floats_, property) || Find(textures_, property);
}

}  // namespace eng

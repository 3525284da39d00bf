/*
 * Turns asset names into meshes, textures, materials and shaders, through loader functions handed
 * to Resources during static initialisation. Apart from shaders, a loader first tries the names
 * that are made in code and then looks for a file under the assets folder. Materials come from a
 * generated name carrying tiling and tint, or from JSON; both ask Resources for their textures,
 * which leads back to the texture loader here. A null result means the asset could not be made,
 * while a bad detail inside a material is logged and the rest kept.
 */
#include "platform/core/FieldCodec.h"
#include "platform/render/RenderAssets.h"

#include <stb_image.h>

#include <nlohmann/json.hpp>

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/GltfLoader.h"
#include "platform/render/JsonColor.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Shader.h"
#include "platform/render/TextureGenerator.h"

namespace eng::RenderAssets {
namespace {

// The length test comes first because s.size() - n would wrap round for a name shorter than the
// suffix. Case counts, so "A.GLB" does not match ".glb".
bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::shared_ptr<Mesh> LoadMesh(const std::string& name) {
    if (auto p = MeshPrimitives::ByName(name)) return p;
    if (EndsWith(name, ".gltf") || EndsWith(name, ".glb")) {
        auto path = Resources::AssetPath(name);
        if (!path) {
            Log::Error("Model '" + name + "' is not a file under the assets folder");
            return nullptr;
        }
        return GltfLoader::LoadFile(path->string());
    }
    return nullptr;
}

std::shared_ptr<Texture> LoadTexture(const std::string& name) {
    if (TextureGenerator::IsGeneratedName(name)) return TextureGenerator::FromName(name);
    auto path = Resources::AssetPath(name);
    if (!path) return nullptr;
    int w = 0, h = 0, ch = 0;
    // The last argument asks for four channels whatever the file holds, so the buffer is w * h * 4
    // bytes; ch only reports what the file had.
    stbi_uc* data = stbi_load(path->string().c_str(), &w, &h, &ch, 4);
    if (!data) {
        Log::Error("Texture '" + name + "' cannot be read");
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->name = name;
    // The pixels are copied into a vector because stb_image's buffer is freed just below. The cast
    // comes first so that the product is worked out in size_t, not int.
    t->SetPixels(w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4));
    stbi_image_free(data);
    return t;
}

bool ReadVec2(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    // out is already written when this test fails, so callers may use it only after a true result.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// "gen:wood@4x2#c0b0a0": a generated texture, tiled 4 by 2, tinted.
std::shared_ptr<Material> GeneratedMaterial(const std::string& name) {
    std::string texName = name, tiling, tint;
    // The tint is cut off before the tiling: "gen:wood@4x2#c0b0a0" first gives tint "#c0b0a0",
    // then tiling "4x2" and texture "gen:wood". In the other order the tiling would swallow the
    // tint.
    if (size_t hash = texName.find('#'); hash != std::string::npos) {
        tint = texName.substr(hash);
        texName.resize(hash);
    }
    if (size_t at = texName.find('@'); at != std::string::npos) {
        tiling = texName.substr(at + 1);
        texName.resize(at);
    }
    auto tex = Resources::Load<Texture>(texName);
    if (!tex) return nullptr;
    auto m = std::make_shared<Material>();
    m->name = name;
    m->SetMainTexture(tex);
    if (!tiling.empty()) {
        float x = 0, y = 0;
        char sep = 0, extra = 0;
        // extra catches trailing text: "4x2" fills three values and passes, while "4x2m" fills
        // four and "4x" two, and both are refused.
        if (std::sscanf(tiling.c_str(), "%f%c%f%c", &x, &sep, &y, &extra) == 3 && sep == 'x' && std::isfinite(x) &&
            std::isfinite(y))
            m->SetMainTextureScale({x, y});
        else
            Log::Error("Material '" + name + "': tiling '" + tiling + "' is not WxH; left at 1x1");
    }
    if (!tint.empty()) {
        Color c;
        if (ParseHtmlColor(tint, c)) m->SetColor(c);
        else Log::Error("Material '" + name + "': '" + tint + "' is not a colour; left white");
    }
    return m;
}

std::shared_ptr<Material> LoadMaterial(const std::string& name) {
    if (TextureGenerator::IsGeneratedName(name)) return GeneratedMaterial(name);
    if (name == "Default") {
        auto m = std::make_shared<Material>();
        m->name = name;
        return m;
    }
    if (!IsSafeRelativePath(name)) {
        Log::Error("Material '" + name + "': not a name under the assets folder");
        return nullptr;
    }
    // "crate" and "crate.json" both lead to materials/crate.json; the material keeps whichever
    // name it was asked for by.
    const std::string file = "materials/" + name + (EndsWith(name, ".json") ? "" : ".json");
    auto text = Resources::ReadFile(file);
    if (!text) return nullptr;
    return MaterialFromJson(*text, name);
}

}  // namespace

std::shared_ptr<Material> MaterialFromJson(const std::string& text, const std::string& name) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests for.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Material '" + name + "': not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = name;
    // Gathers the names of unreadable fields so that one message at the end covers them all. A key
    // that is absent is no error and leaves the material's default.
    std::string bad;
    auto note = [&](const char* field) { bad += (bad.empty() ? "" : ", ") + std::string(field); };
    if (auto it = j.find("shader"); it != j.end()) {
        auto shader = it->is_string() ? Shader::Find(it->get<std::string>()) : nullptr;
        if (shader) {
            m->shader = shader->kind;
            m->effectShader = shader->effect;
        } else {
            note("shader");
        }
    }
    Color c;
    if (auto it = j.find("color"); it != j.end()) {
        if (ReadJsonColor(*it, c)) m->SetColor(c); else note("color");
    }
    if (auto it = j.find("emission"); it != j.end()) {
        if (ReadJsonColor(*it, c)) m->SetColor("_EmissionColor", c); else note("emission");
    }
    if (auto it = j.find("mainTexture"); it != j.end()) {
        auto t = it->is_string() ? Resources::Load<Texture>(it->get<std::string>()) : nullptr;
        if (t) m->SetMainTexture(t); else note("mainTexture");
    }
    Vec2 v;
    if (auto it = j.find("scale"); it != j.end()) {
        if (ReadVec2(*it, v)) m->SetMainTextureScale(v); else note("scale");
    }
    if (auto it = j.find("offset"); it != j.end()) {
        if (ReadVec2(*it, v)) m->SetMainTextureOffset(v); else note("offset");
    }
    if (auto it = j.find("renderQueue"); it != j.end()) {
        if (it->is_number_integer()) m->renderQueue = it->get<int>(); else note("renderQueue");
    }
    if (auto it = j.find("floats"); it != j.end() && it->is_object()) {
        for (auto f = it->begin(); f != it->end(); ++f) {
            if (f->is_number()) m->SetFloat(f.key(), f->get<float>()); else note("floats");
        }
    }
    if (auto it = j.find("textures"); it != j.end() && it->is_object()) {
        for (auto f = it->begin(); f != it->end(); ++f) {
            auto t = f->is_string() ? Resources::Load<Texture>(f->get<std::string>()) : nullptr;
            if (t) m->SetTexture(f.key(), t); else note("textures");
        }
    }
    if (!bad.empty()) Log::Error("Material '" + name + "': could not read " + bad + "; those keep their defaults");
    return m;
}

void RegisterLoaders() {
    Resources::RegisterLoader<Mesh>(LoadMesh);
    Resources::RegisterLoader<Texture>(LoadTexture);
    Resources::RegisterLoader<Material>(LoadMaterial);
    Resources::RegisterLoader<Shader>([](const std::string& n) { return Shader::Find(n); });
}

namespace {
// The comma expression runs RegisterLoaders during static initialisation and then yields true; the
// variable exists only to give that call a place to run.
[[maybe_unused]] const bool g_registered = (RegisterLoaders(), true);
}

}  // namespace eng::RenderAssets

#pragma once
// Surface settings shared by every renderer that uses the same material.
// The well-known properties ("_Color", "_EmissionColor", "_MainTex" with its
// scale and offset) have fields of their own so that drawing needs no lookup
// by name; any other property (those of an effect shader) is kept by name.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace eng {

// The shading models the renderer knows.
enum class ShaderKind {
    Standard,      // lit by the scene's lights, ambient and fog
    Unlit,         // colour times texture, fogged
    Text,          // unlit, no depth write; 3D text
    Effect,        // a full-screen pass: one of the registered effect shaders (EffectShaders)
};

bool ShaderKindFromName(const std::string& name, ShaderKind& out);
const char* ShaderKindName(ShaderKind kind);

class Material : public Asset {
public:
    ShaderKind shader = ShaderKind::Standard;
    int effectShader = -1;  // with ShaderKind::Effect: its EffectShaders id
    // Queues from 3000 up are drawn after the opaque ones, back to front, blended.
    int renderQueue = 2000;

    Material() = default;
    explicit Material(ShaderKind kind) : shader(kind) {}

    // Copies every property; the copy has its own identity (a per-object instance).
    std::shared_ptr<Material> Clone() const;

    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; ++version_; }
    Color emissionColor() const { return emission_; }

    std::shared_ptr<Texture> mainTexture() const { return mainTex_; }
    void SetMainTexture(std::shared_ptr<Texture> t) { mainTex_ = std::move(t); ++version_; }
    Vec2 mainTextureScale() const { return mainScale_; }
    Vec2 mainTextureOffset() const { return mainOffset_; }
    void SetMainTextureScale(const Vec2& s) { mainScale_ = s; ++version_; }
    void SetMainTextureOffset(const Vec2& o) { mainOffset_ = o; ++version_; }

    // By property name. Colours: "_Color", "_EmissionColor" and any other.
    void SetColor(const std::string& property, const Color& c);
    Color GetColor(const std::string& property) const;  // white when unset
    void SetFloat(const std::string& property, float v);
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> t);  // "_MainTex" or any other
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTextureScale(const std::string& property, const Vec2& s);
    void SetTextureOffset(const std::string& property, const Vec2& o);
    Vec2 GetTextureScale(const std::string& property) const;
    Vec2 GetTextureOffset(const std::string& property) const;
    bool HasProperty(const std::string& property) const;

    bool transparent() const { return renderQueue >= 3000; }
    uint64_t version() const { return version_; }

private:
    template <typename T>
    using Table = std::vector<std::pair<std::string, T>>;
    template <typename T>
    static const T* Find(const Table<T>& table, const std::string& key);
    template <typename T>
    static void Put(Table<T>& table, const std::string& key, T value);

    Color color_ = Color::White();
    Color emission_ = Color::Black();
    bool emissionSet_ = false;
    std::shared_ptr<Texture> mainTex_;
    Vec2 mainScale_{1.0f};
    Vec2 mainOffset_{0.0f};
    Table<Color> colors_;
    Table<float> floats_;
    Table<std::shared_ptr<Texture>> textures_;
    Table<Vec4> textureST_;
    uint64_t version_ = 1;
};

}  // namespace eng

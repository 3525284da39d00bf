#pragma once
// A named shading model as an asset, so that a design-time field can name
// one ("Standard", "Unlit", "Text", or a registered effect shader) and a
// material be made from it.
#include <memory>
#include <string>

#include "platform/core/Asset.h"
#include "platform/render/Material.h"

namespace eng {

class Shader : public Asset {
public:
    ShaderKind kind = ShaderKind::Standard;
    int effect = -1;  // with ShaderKind::Effect: its EffectShaders id

    // Null for a name that is no shader we have.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // A new material drawn with this shader.
    std::shared_ptr<Material> CreateMaterial() const;
};

}  // namespace eng

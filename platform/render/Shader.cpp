#include "platform/render/Shader.h"

namespace eng {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    ShaderKind kind;
    // Editor-style paths ("Hidden/BloodOverlay", "Custom/Standard") name the same shaders.
    const size_t slash = name.rfind('/');
    if (!ShaderKindFromName(slash == std::string::npos ? name : name.substr(slash + 1), kind)) return nullptr;
    auto s = std::make_shared<Shader>();
    s->name = name;
    s->kind = kind;
    return s;
}

}  // namespace eng

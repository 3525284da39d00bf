#pragma once
// Text as a flat mesh in the world (a keypad display, a sign): a simple
// segment font, unlit, facing -Z like a quad. Draws through the object's
// MeshRenderer, whose material colour tints it; without a material the
// text's own colour is used.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/TextAnchor.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };
ENUM_NAMES(TextAlignment, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
           {"Right", TextAlignment::Right})

class TextMesh : public Component {
public:
    std::string text;
    float characterSize = 1.0f;
    int fontSize = 0;  // 0: the default of 13
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::White();

    void Awake() override;
    // The mesh for the current text, rebuilt when a setting changed.
    const Mesh* mesh();
    const Material& defaultMaterial();
    // Height of one line in local units.
    float lineHeight() const;

private:
    void Rebuild();
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::string builtText_;
    float builtSize_ = -1.0f, builtSpacing_ = -1.0f;
    int builtFont_ = -1;
    TextAnchor builtAnchor_{};
    TextAlignment builtAlign_{};
};

}  // namespace eng

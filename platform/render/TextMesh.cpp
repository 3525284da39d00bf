#include "platform/render/TextMesh.h"

#include <stb/stb_easy_font.h>

#include <cstring>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace eng {
namespace {
// The segment font's own units: a line advances 12, capitals stand 7 high.
constexpr float kFontLine = 12.0f;
}  // namespace

void TextMesh::Awake() { mesh(); }

float TextMesh::lineHeight() const {
    const float size = fontSize > 0 ? static_cast<float>(fontSize) : 13.0f;
    const float cs = std::isfinite(characterSize) ? characterSize : 1.0f;
    return cs * size / 13.0f * 0.1f;
}

const Material& TextMesh::defaultMaterial() {
    if (!material_) {
        material_ = std::make_shared<Material>(ShaderKind::Text);
        material_->name = "Text";
    }
    material_->SetColor(color);
    return *material_;
}

const Mesh* TextMesh::mesh() {
    if (!mesh_ || text != builtText_ || characterSize != builtSize_ || fontSize != builtFont_ ||
        lineSpacing != builtSpacing_ || anchor != builtAnchor_ || alignment != builtAlign_)
        Rebuild();
    return mesh_.get();
}

void TextMesh::Rebuild() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = "Text";
    }
    builtText_ = text;
    builtSize_ = characterSize;
    builtFont_ = fontSize;
    builtSpacing_ = lineSpacing;
    builtAnchor_ = anchor;
    builtAlign_ = alignment;

    // Split into lines so each can be aligned on its own.
    // The segment font knows printable ASCII only; anything else (a
    // multi-byte character, a control code) shows as '?' rather than being
    // looked up past the end of the font's table.
    std::vector<std::string> lines(1);
    bool inMultiByte = false;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            lines.emplace_back();
            inMultiByte = false;
        } else if (c >= 0x80) {
            if (c >= 0xC0 || !inMultiByte) lines.back() += '?';  // one mark per character
            inMultiByte = true;
        } else {
            inMultiByte = false;
            lines.back() += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
        }
    }
    const float scale = lineHeight() / kFontLine;
    const float spacing = kFontLine * (std::isfinite(lineSpacing) ? lineSpacing : 1.0f);
    float widest = 0.0f;
    for (auto& l : lines) widest = std::max(widest, static_cast<float>(stb_easy_font_width(l.data())));
    const float blockH = spacing * static_cast<float>(lines.size() - 1) + 7.0f;

    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    std::vector<char> buffer;
    for (size_t li = 0; li < lines.size(); ++li) {
        std::string& line = lines[li];
        const float w = static_cast<float>(stb_easy_font_width(line.data()));
        float x0 = 0.0f;
        if (alignment == TextAlignment::Center) x0 = (widest - w) * 0.5f;
        if (alignment == TextAlignment::Right) x0 = widest - w;
        buffer.resize(line.size() * 1024 + 64);  // the widest glyph needs well under 1 KiB of quads
        const int quads = stb_easy_font_print(x0, spacing * li, line.data(), nullptr, buffer.data(),
                                              static_cast<int>(buffer.size()));
        for (int q = 0; q < quads; ++q) {
            const uint32_t base = static_cast<uint32_t>(verts.size());
            for (int k = 0; k < 4; ++k) {
                float p[3];
                std::memcpy(p, buffer.data() + (q * 4 + k) * 16, sizeof p);
                verts.push_back({{p[0], -p[1], 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 0.0f}});
            }
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    // The anchor picks which point of the text block sits at the object's origin.
    const int a = static_cast<int>(anchor);
    const float ax = (a % 3) * 0.5f * widest, ay = -(a / 3) * 0.5f * blockH;
    for (auto& v : verts) v.position = (v.position - Vec3(ax, ay, 0.0f)) * scale;
    mesh_->SetGeometry(std::move(verts), std::move(idx));
    mesh_->OrientToNormals();
}

REGISTER_COMPONENT(TextMesh, t) {
    t.Field("text", &TextMesh::text);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("lineSpacing", &TextMesh::lineSpacing);
    t.Field("anchor", &TextMesh::anchor);
    t.Field("alignment", &TextMesh::alignment);
    t.Field("color", &TextMesh::color);
}

}  // namespace eng

#pragma once
// A dark closed room drawn straight through the GL backend: floor, ceiling
// and four walls of generated textures, lit only by what a test adds.
#include <memory>
#include <vector>

#include "platform/render/CameraMath.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextureGenerator.h"

namespace eng::test {

struct Room {
    std::shared_ptr<Mesh> box = MeshPrimitives::Box();
    std::shared_ptr<Material> wall = std::make_shared<Material>();
    std::shared_ptr<Material> floor = std::make_shared<Material>();

    Room() {
        wall->SetMainTexture(TextureGenerator::Generate("plaster", 3, 64));
        floor->SetMainTexture(TextureGenerator::Generate("wood", 5, 64));
        floor->SetMainTextureScale({4, 4});
    }

    static Mat4 Place(const Vec3& centre, const Vec3& size) {
        return glm::scale(glm::translate(Mat4(1.0f), centre), size);
    }

    // An 8 x 3 x 8 room with its floor at y = 0.
    void AddTo(RenderFrame& f) const {
        auto add = [&](const Material& m, const Vec3& c, const Vec3& s) {
            DrawItem d;
            d.mesh = box.get();
            d.material = &m;
            d.model = Place(c, s);
            f.items.push_back(d);
        };
        add(*floor, {0, -0.05f, 0}, {8, 0.1f, 8});
        add(*wall, {0, 3.05f, 0}, {8, 0.1f, 8});
        add(*wall, {0, 1.5f, 4.05f}, {8, 3, 0.1f});
        add(*wall, {0, 1.5f, -4.05f}, {8, 3, 0.1f});
        add(*wall, {4.05f, 1.5f, 0}, {0.1f, 3, 8});
        add(*wall, {-4.05f, 1.5f, 0}, {0.1f, 3, 8});
    }
};

inline CameraData MakeCamera(const Vec3& pos, const Quat& rot, float aspect, float fov = 60.0f) {
    CameraData c;
    c.position = pos;
    c.view = CameraMath::View(pos, rot);
    c.projection = CameraMath::Perspective(fov, aspect, 0.1f, 100.0f);
    c.clear = CameraClear::SolidColor;
    c.background = Color::Black();
    return c;
}

// Mean brightness (0..255) of a square of pixels around (x, y), top-down rows.
inline float MeanLuma(const std::vector<uint8_t>& px, int width, int height, int cx, int cy, int half) {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, cy - half); y <= std::min(height - 1, cy + half); ++y)
        for (int x = std::max(0, cx - half); x <= std::min(width - 1, cx + half); ++x) {
            const uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
            sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            ++n;
        }
    return n ? static_cast<float>(sum / n) : 0.0f;
}

}  // namespace eng::test

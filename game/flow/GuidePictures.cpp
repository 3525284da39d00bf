/*
 * Load looks in a map of sprites first, then tries Baked, and falls back to StandIn when that
 * gives null. The map and the folder share one static State; SetFolder empties the map because its
 * entries came from the old folder. In a headless run both routes end in SizeOnly, so callers get
 * a sprite with the right rect and no picture.
 */
#include "game/flow/GuidePictures.h"

#include <cstdint>
#include <fstream>
#include <map>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/ImageFile.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTexture.h"

#ifndef GAME_BAKED_DIR
#define GAME_BAKED_DIR ""
#endif

namespace game {
namespace {

struct State {
    std::filesystem::path folder = GAME_BAKED_DIR;
    std::map<std::string, std::shared_ptr<eng::Sprite>> loaded;
};

// Built at the first call, so it is ready even when another file's static initialisation asks for
// it.
State& S() {
    static State state;
    return state;
}

// Width and height from a PNG's header, without decoding it.
bool PngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    // The 24 bytes are the signature (8), the first chunk's length and type (8), the width (4) and
    // the height (4). A shorter file fails here.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (header[i] != kSignature[i]) return false;
    // PNG stores numbers with the high byte first: 0, 0, 1, 224 gives 256 + 224 = 480.
    auto be32 = [&](int at) {
        return static_cast<int>((uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
                                (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]});
    };
    width = be32(16);
    height = be32(20);
    // A value with its top bit set has become negative and is turned down here along with zero.
    return width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

// A sprite of the given size that is never drawn (headless runs).
std::shared_ptr<eng::Sprite> SizeOnly(const std::string& name, int width, int height) {
    auto sprite = eng::Sprite::FromTexture(eng::UiTexture::White());
    sprite->name = name;
    sprite->rect = {0, 0, width, height};
    return sprite;
}

std::shared_ptr<eng::Sprite> StandIn(const std::string& name) {
    if (eng::Application::platform() == eng::RuntimePlatform::Headless)
        return SizeOnly(name, GuidePictures::kWidth, GuidePictures::kHeight);
    // Four bytes a pixel: 480 * 270 * 4 = 518400.
    std::vector<uint8_t> pixels(static_cast<size_t>(GuidePictures::kWidth) * GuidePictures::kHeight * 4);
    for (int y = 0; y < GuidePictures::kHeight; ++y) {
        for (int x = 0; x < GuidePictures::kWidth; ++x) {
            // A dark vignette with a thin frame, where the shot will go.
            bool frame = x < 3 || y < 3 || x >= GuidePictures::kWidth - 3 || y >= GuidePictures::kHeight - 3;
            float dx = (x - GuidePictures::kWidth * 0.5f) / GuidePictures::kWidth;
            float dy = (y - GuidePictures::kHeight * 0.5f) / GuidePictures::kHeight;
            // dx and dy stay within -0.5 and 0.5, so the shade runs from 34 in the middle to about
            // 14 in the corners and never goes below zero before the cast.
            auto v = static_cast<uint8_t>(frame ? 90 : 34 - 40 * (dx * dx + dy * dy));
            uint8_t* p = &pixels[(static_cast<size_t>(y) * GuidePictures::kWidth + x) * 4];
            // Green and blue are a little below red, which warms the grey; alpha is full.
            p[0] = v, p[1] = static_cast<uint8_t>(v * 0.9f), p[2] = static_cast<uint8_t>(v * 0.85f), p[3] = 255;
        }
    }
    auto sprite = eng::Sprite::FromTexture(
        eng::UiTexture::FromRgba(name, GuidePictures::kWidth, GuidePictures::kHeight, std::move(pixels)));
    sprite->name = name;
    return sprite;
}

std::shared_ptr<eng::Sprite> Baked(const std::string& name) {
    if (!eng::IsSafeRelativePath(name) || S().folder.empty()) return nullptr;
    std::filesystem::path file = S().folder / (name + ".png");
    // With an error code the check reports a file system error as "not a file" instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    int width = 0, height = 0;
    if (eng::Application::platform() == eng::RuntimePlatform::Headless) {
        if (!PngSize(file, width, height)) return nullptr;
        return SizeOnly(name, width, height);
    }
    std::vector<uint8_t> rgba;
    if (!eng::ImageFile::ReadPng(file.string(), width, height, rgba)) return nullptr;
    auto sprite = eng::Sprite::FromTexture(eng::UiTexture::FromRgba(name, width, height, std::move(rgba)));
    sprite->name = name;
    return sprite;
}

}  // namespace

void GuidePictures::SetFolder(const std::filesystem::path& folder) {
    S().folder = folder;
    Clear();
}

std::filesystem::path GuidePictures::Folder() { return S().folder; }

std::shared_ptr<eng::Sprite> GuidePictures::Load(const std::string& name) {
    auto& slot = S().loaded[name];
    if (slot) return slot;
    slot = Baked(name);
    if (!slot) slot = StandIn(name);
    return slot;
}

// Sprites still held elsewhere live on through their shared pointers.
void GuidePictures::Clear() { S().loaded.clear(); }

}  // namespace game

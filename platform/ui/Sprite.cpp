/*
 * Builds sprites from textures and loads them by name. Load tries sprites made in code first, then
 * an image file, then an optional JSON file for the border, and hands the result to FromTexture. A
 * loader registered during static initialisation lets the resource system reach Load.
 */
#include "platform/ui/Sprite.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiSprites.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<UiTexture> texture, Vec4 border) {
    auto s = std::make_shared<Sprite>();
    // A null texture becomes the white one, so the reads below have something to work on.
    if (!texture) texture = UiTexture::White();
    s->name = texture->name();
    s->rect = {0, 0, texture->width(), texture->height()};
    s->border = border;
    // Moved last, because the name and size above are still read through this pointer.
    s->texture = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
    // Comes first, so a generated sprite hides a picture file of the same name.
    if (auto generated = GeneratedSprite(name)) return generated;
    if (!IsSafeRelativePath(name)) {
        Log::Error("Sprite name '" + name + "' is not a plain path under the assets folder");
        return nullptr;
    }
    std::optional<std::filesystem::path> file;
    // With both files present, the .png wins.
    for (const char* ext : {".png", ".jpg"}) {
        auto candidate = Resources::AssetPath("textures/" + name + ext);
        if (candidate && std::filesystem::exists(*candidate)) {
            file = candidate;
            break;
        }
    }
    if (!file) {
        Log::Error("Sprite '" + name + "' not found under assets/textures");
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the buffer RGBA whatever the file holds; n receives the file's
    // own count and is not used.
    unsigned char* data = stbi_load(file->string().c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Sprite '" + name + "' could not be read (" + file->string() + ")");
        return nullptr;
    }
    // Copied so that the decoder's buffer can be freed at once. The cast comes first so the
    // product is computed as size_t, not int.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    Vec4 border{0, 0, 0, 0};
    if (auto meta = Resources::ReadFile("textures/" + name + ".json")) {
        // Exceptions are off: malformed text gives a value that is not an object and ends in the
        // error below, and the sprite still loads with no border.
        const auto doc = nlohmann::json::parse(*meta, nullptr, false);
        const auto b = doc.is_object() ? doc.find("border") : doc.end();
        if (doc.is_object() && b != doc.end() && b->is_array() && b->size() == 4 && (*b)[0].is_number()) {
            // Only the first entry must be a number; a later one that is not becomes 0, so [4,
            // "x", 4, 4] reads as 4, 0, 4, 4.
            for (int i = 0; i < 4; ++i) border[i] = (*b)[i].is_number() ? (*b)[i].get<float>() : 0.0f;
        } else {
            Log::Error("Sprite '" + name + "': its .json needs \"border\": [left, bottom, right, top]");
        }
    }
    auto sprite = FromTexture(UiTexture::FromRgba(name, w, h, std::move(pixels)), border);
    sprite->name = name;
    return sprite;
}

namespace {
// The variable exists only so that its initialiser runs the registration.
[[maybe_unused]] const bool kSpriteLoader = [] {
    Resources::RegisterLoader<Sprite>([](const std::string& name) { return Sprite::Load(name); });
    return true;
}();
}  // namespace

}  // namespace eng

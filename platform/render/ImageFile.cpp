/*
 * Moves 8-bit RGBA pixels between a vector and a PNG file through stb. Each direction reports
 * failure as one console error and a false result.
 */
#include "platform/render/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "platform/core/Log.h"

namespace eng::ImageFile {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // stb gets only a pointer and trusts the dimensions, so a short vector would be read past its
    // end; 2 x 2 needs exactly 16 bytes.
    if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Log::Error("Screenshot: pixel data does not match " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("Image: cannot read '" + path + "' (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")");
        return false;
    }
    // Four channels were requested, so this size holds whatever the file stored.
    rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace eng::ImageFile

#pragma once
// A picture the canvas draws from, kept in memory so that layout, hit tests
// and headless runs never need a graphics device. The drawer uploads it and
// uploads again whenever `version` grows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class UiTexture {
public:
    // channels: 1 = coverage only (glyphs, tinted by the vertex colour), 4 = RGBA.
    UiTexture(std::string name, int width, int height, int channels);

    // RGBA pixels, rows from the top. Wrong sizes give an empty 1x1 white picture.
    static std::shared_ptr<UiTexture> FromRgba(std::string name, int width, int height,
                                               std::vector<uint8_t> pixels);
    // A 1x1 opaque white picture: what an image without a sprite draws with.
    static const std::shared_ptr<UiTexture>& White();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int channels() const { return channels_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& EditPixels() {
        ++version_;
        return pixels_;
    }
    void MarkChanged() { ++version_; }

private:
    std::string name_;
    int width_, height_, channels_;
    uint64_t id_;
    uint64_t version_ = 1;
    std::vector<uint8_t> pixels_;
};

}  // namespace eng

#pragma once
// PNG files through stb. The path is used as given; callers that take a
// path from outside decide where it may go.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

namespace ImageFile {
// RGBA pixels, top row first. Writes one console error on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// Reads any PNG as RGBA.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);
}  // namespace ImageFile

}  // namespace eng

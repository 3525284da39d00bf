#pragma once
// Deterministic, seeded, tileable textures made by code, so that rooms get
// surfaces without shipping images. The same name always gives the same pixels.
//
// Names: "gen:KIND", "gen:KIND:SEED" or "gen:KIND:SEED:SIZE" with KIND one of
// wood, plaster, concrete, metal, rust, tiles, noise, checker, white, black,
// grey, bump (a flat normal map), blood and bloodbump (the screen overlay).
//
// A generated texture knows its size at once and makes its pixels when they
// are first read (the renderer's workers may start earlier), so a headless
// run makes none. Costly kinds are kept in the data folder under
// cache/textures, keyed by kind, seed and size; a damaged file is made again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace eng {

namespace TextureGenerator {
constexpr int kDefaultSize = 256;

// Null (and one console error) for an unknown kind or a malformed name.
std::shared_ptr<Texture> Generate(const std::string& kind, uint32_t seed = 1, int size = kDefaultSize);
std::shared_ptr<Texture> FromName(const std::string& name);
bool IsGeneratedName(const std::string& name);
const std::vector<std::string>& Kinds();
}  // namespace TextureGenerator

}  // namespace eng

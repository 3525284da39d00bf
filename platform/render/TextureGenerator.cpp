/*
 * Makes tileable and overlay pictures from a kind, a seed and a size, so the same three values
 * give the same pixels. FromName parses a "gen:" name and passes the parts to Generate, which
 * checks them and returns a texture at once with a job attached. When the job runs it tries the
 * cache file, if the kind uses one, and otherwise paints the pixels and stores them. The recipes
 * share a hash, a periodic noise and its fractal sum, and they vary the seed by small offsets so
 * that their layers do not line up.
 */
#include "platform/render/TextureGenerator.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/core/CacheFile.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Unsigned arithmetic wraps by definition, so the hash is repeatable. The shifts fold high bits
// into the low ones, which matters because Rand01 keeps only the low 24 bits.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Both ends can occur: 0xffffff divided by 16777215 is exactly 1.
float Rand01(uint32_t x, uint32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / 16777215.0f; }

// Value noise on a lattice that repeats every `period` cells, so textures tile.
float PeriodicNoise(float x, float y, int period, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    // Lattice corners wrap, so the last cell blends into the first. With period 4 and x = 3.6 the
    // corners are 3 and 4, and 4 becomes 0. Adding the period before the second remainder keeps
    // negative cells in range too, as when a recipe samples just left of 0.
    auto at = [&](int cx, int cy) {
        const uint32_t wx = static_cast<uint32_t>(((cx % period) + period) % period);
        const uint32_t wy = static_cast<uint32_t>(((cy % period) + period) % period);
        return Rand01(wx, wy, seed);
    };
    // The smooth curve has zero slope at 0 and 1, so neighbouring cells join without a visible
    // crease.
    const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Fractal sum in [0, 1]; u, v in [0, 1) over the texture.
float Fbm(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        // The coordinates are scaled by the same period that wraps the lattice, which keeps each
        // octave tileable when u and v span the whole texture. From a base of 4, five octaves use
        // periods 4, 8, 16, 32 and 64, each at half the weight of the one before.
        sum += amp * PeriodicNoise(u * period, v * period, period, seed + 101u * o);
        norm += amp;
        amp *= 0.5f;
        period *= 2;
    }
    // Dividing by the summed weights keeps the range at 0 to 1 whatever the octave count; five
    // octaves sum to 0.96875. At least one octave is needed, or this divides zero by zero.
    return sum / norm;
}

Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, Mathf::Clamp01(t)); }
// Alpha is left alone, so shading cannot make a surface transparent. Results above 1 are cut off
// later by Byte.
Color Scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

uint8_t Byte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

// shade(u, v) gives the colour at a pixel's centre, u and v in [0, 1).
template <class Shade>
std::vector<uint8_t> Paint(int n, const Shade& shade) {
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    uint8_t* p = px.data();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x, p += 4) {
            // Sampling at centres keeps u and v strictly inside 0 to 1: a size of 4 gives 0.125,
            // 0.375, 0.625 and 0.875. Recipes rely on this when they floor v * 4 to a plank number
            // from 0 to 3.
            const Color c = shade((x + 0.5f) / n, (y + 0.5f) / n);
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = Byte(c.a);
        }
    return px;
}

std::vector<uint8_t> Solid(int n, const Color& c) {
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    const uint8_t one[4] = {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], one, 4);
    return px;
}

// Blood splatter height: blobs that gather towards the screen's edges.
float BloodHeight(float u, float v, uint32_t seed) {
    const float du = u - 0.5f, dv = v - 0.5f;
    // The edge term is 0 within 0.22 of the centre and reaches 1 at about 0.53, just beyond the
    // middle of each side.
    const float edge = Mathf::Clamp01((std::sqrt(du * du + dv * dv) - 0.22f) * 3.2f);
    const float n = Fbm(u, v, 4, 5, seed);
    // At the centre the noise must exceed about 0.89 to leave any blood. Where the edge term is 1,
    // even zero noise gives (0.75 - 0.62) * 4 = 0.52, so the corners are always covered.
    return Mathf::Clamp01((n * 0.7f + edge * 0.75f - 0.62f) * 4.0f);
}

// Generate accepts only names in this list, so a new kind needs an entry here as well as a branch
// in MakePixels. An entry without a branch yields no pixels, and the texture turns grey with an
// error.
const std::vector<std::string> kTextureKinds = {"wood",  "plaster", "concrete", "metal", "rust", "tiles", "noise",
                                         "checker", "white", "black", "grey", "bump", "blood", "bloodbump"};

// The pixels of a known kind; empty for an unknown one.
std::vector<uint8_t> MakePixels(const std::string& kind, uint32_t seed, int size) {
    const uint32_t s = seed;
    if (kind == "wood") {
        const Color dark(0.24f, 0.14f, 0.07f), light(0.46f, 0.29f, 0.15f);
        return Paint(size, [&](float u, float v) {
            // Planks along U; rings warped by noise; a dark seam between planks.
            const float plank = std::floor(v * 4.0f);
            const float warp = Fbm(u, v, 3, 4, s) * 2.5f;
            // The plank's own random offset shifts the ring phase, so the grain does not run on
            // from one plank to the next.
            const float rings = 0.5f + 0.5f * std::sin((v * 4.0f - plank + warp + Rand01(plank, 0, s)) * 18.0f);
            const float grain = Fbm(u * 1.0f, v, 32, 2, s + 7);
            // The distance is measured from the plank's middle, so the seam covers the outer 0.03
            // on either side. A position of 0.98 across the plank gives 0.48 and is darkened; 0.2
            // gives 0.3 and is not.
            const float seam = std::fabs(v * 4.0f - plank - 0.5f) > 0.47f ? 0.45f : 1.0f;
            const float shade = 0.85f + 0.3f * Rand01(static_cast<uint32_t>(plank), 1, s);
            return Scale(Mix(dark, light, rings * 0.6f + grain * 0.4f), shade * seam);
        });
    } else if (kind == "plaster") {
        const Color base(0.68f, 0.65f, 0.58f), stain(0.42f, 0.38f, 0.30f);
        return Paint(size, [&](float u, float v) {
            const float blot = Fbm(u, v, 3, 5, s);
            // Multiplying back by the size recovers the pixel's column and row, since (x + 0.5)
            // truncates to x. Each pixel thus gets its own random value, with no smoothing.
            const float fine = Rand01(static_cast<uint32_t>(u * size), static_cast<uint32_t>(v * size), s + 3);
            const float streak = Fbm(u * 0.5f, v, 8, 3, s + 11);
            // Stains begin where the noise passes 0.55 and are full from about 0.88. The streaks
            // can push the sum over 1, which Mix clamps.
            Color c = Mix(base, stain, Mathf::Clamp01((blot - 0.55f) * 3.0f) + streak * 0.15f);
            return Scale(c, 0.92f + fine * 0.08f);
        });
    } else if (kind == "concrete") {
        const Color base(0.45f, 0.45f, 0.44f);
        return Paint(size, [&](float u, float v) {
            const float n = Fbm(u, v, 4, 6, s);
            const float speck = Rand01(static_cast<uint32_t>(u * size), static_cast<uint32_t>(v * size), s + 5);
            // About 3 pixels in 100 become dark pits.
            const float pit = speck > 0.97f ? 0.6f : 1.0f;
            return Scale(base, (0.7f + n * 0.55f) * pit);
        });
    } else if (kind == "metal") {
        const Color base(0.55f, 0.57f, 0.60f);
        return Paint(size, [&](float u, float v) {
            // Brushed: noise stretched along U.
            const float brush = Fbm(u, v, 1, 1, s) * 0.3f + PeriodicNoise(u * 2.0f, v * 128.0f, 128, s + 1) * 0.3f;
            const float dent = Fbm(u, v, 4, 3, s + 9);
            return Scale(base, 0.75f + brush + (dent - 0.5f) * 0.2f);
        });
    } else if (kind == "rust") {
        const Color metal(0.38f, 0.38f, 0.40f), rust(0.45f, 0.22f, 0.09f), deep(0.26f, 0.11f, 0.05f);
        return Paint(size, [&](float u, float v) {
            const float patch = Fbm(u, v, 4, 5, s);
            const float fine = Fbm(u, v, 32, 2, s + 2);
            // Bare metal shows where the noise is below 0.4, and rust is complete from 0.65. The
            // finer noise then darkens spots within both.
            Color c = Mix(metal, rust, Mathf::Clamp01((patch - 0.4f) * 4.0f));
            return Mix(c, deep, Mathf::Clamp01((fine - 0.55f) * 3.0f));
        });
    } else if (kind == "tiles") {
        const Color tile(0.72f, 0.72f, 0.68f), grout(0.22f, 0.21f, 0.19f);
        return Paint(size, [&](float u, float v) {
            const float gu = u * 4.0f, gv = v * 4.0f;
            const float fu = gu - std::floor(gu), fv = gv - std::floor(gv);
            // Grout lies on the low side of each cell only, so neighbouring tiles share one line.
            // At size 256 a cell is 64 pixels wide and the line takes 3 of them.
            if (fu < 0.04f || fv < 0.04f) return grout;
            const float tint = Rand01(static_cast<uint32_t>(gu), static_cast<uint32_t>(gv), s);
            const float dirt = Fbm(u, v, 4, 4, s + 13);
            return Scale(tile, 0.8f + tint * 0.15f - dirt * 0.15f);
        });
    } else if (kind == "noise") {
        return Paint(size, [&](float u, float v) {
            const float n = Fbm(u, v, 4, 5, s);
            return Color(n, n, n, 1.0f);
        });
    } else if (kind == "checker") {
        return Paint(size, [&](float u, float v) {
            // There are 8 squares each way, an even number, so the colours still alternate across
            // the seam when the texture repeats.
            const bool odd = (static_cast<int>(u * 8.0f) + static_cast<int>(v * 8.0f)) % 2 != 0;
            return odd ? Color(0.8f, 0.8f, 0.8f) : Color(0.2f, 0.2f, 0.2f);
        });
    } else if (kind == "white" || kind == "black" || kind == "grey") {
        const float g = kind == "white" ? 1.0f : kind == "black" ? 0.0f : 0.5f;
        return Solid(size, Color(g, g, g, 1.0f));
    } else if (kind == "bump") {
        // This is a normal pointing straight out, stored as 128, 128, 255: the flat result
        // "bloodbump" also gives where the height does not change.
        return Solid(size, Color(0.5f, 0.5f, 1.0f, 1.0f));
    } else if (kind == "blood") {
        return Paint(size, [&](float u, float v) {
            const float h = BloodHeight(u, v, s);
            const float dark = Fbm(u, v, 8, 3, s + 4);
            // The height goes into alpha, so bare areas are fully transparent while the red stays
            // nearly constant.
            return Color(0.45f - dark * 0.2f, 0.02f, 0.02f, h);
        });
    } else if (kind == "bloodbump") {
        const float e = 1.0f / size;
        return Paint(size, [&](float u, float v) {
            // The slope is the difference between the two neighbours one pixel away. It uses the
            // same height function and seed as "blood", so the two textures match when made with
            // equal seeds.
            const float dx = BloodHeight(u + e, v, s) - BloodHeight(u - e, v, s);
            const float dy = BloodHeight(u, v + e, s) - BloodHeight(u, v - e, s);
            const Vec3 n = glm::normalize(Vec3(-dx * 4.0f, -dy * 4.0f, 1.0f));
            // Normal components run from -1 to 1 and must be moved into 0 to 1 to be stored as
            // bytes.
            return Color(n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1.0f);
        });
    }
    return {};
}

// Kinds quicker to make than to read from a file.
bool Cheap(const std::string& kind) {
    // These kinds get no cache file, so their jobs go straight to MakePixels.
    return kind == "white" || kind == "black" || kind == "grey" || kind == "bump" || kind == "checker";
}

// Moves on whenever a recipe above changes its pixels, so older cache files are made again.
constexpr uint32_t kRecipeVersion = 1;
constexpr uint32_t kCacheKind = 0x58455447;  // "GTEX"

}  // namespace

namespace TextureGenerator {

const std::vector<std::string>& Kinds() { return kTextureKinds; }

std::shared_ptr<Texture> Generate(const std::string& kind, uint32_t seed, int size) {
    // Checked before anything is allocated; the upper limit already means 4096 * 4096 * 4 bytes,
    // or 64 MiB.
    if (size < 1 || size > 4096) {
        Log::Error("Generated texture '" + kind + "': size " + std::to_string(size) + " is outside 1..4096");
        return nullptr;
    }
    if (std::find(kTextureKinds.begin(), kTextureKinds.end(), kind) == kTextureKinds.end()) {
        Log::Error("Generated texture: unknown kind '" + kind + "'");
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->name = "gen:" + kind + ":" + std::to_string(seed) + ":" + std::to_string(size);
    // Splatter is placed by its distance from the centre, so it is clamped at the borders instead
    // of repeated.
    if (kind == "blood" || kind == "bloodbump") tex->wrapMode = TextureWrap::Clamp;
    std::optional<std::filesystem::path> file;
    if (!Cheap(kind))
        file = CacheFile::Path("textures", kind + "-" + std::to_string(seed) + "-" + std::to_string(size) + ".rgba");
    // The job captures copies because it can run long after this call has returned. It returns its
    // warning as text, which the texture logs when it takes the pixels.
    auto job = std::make_shared<TextureJob>([kind, seed, size, file] {
        TexturePixels out;
        const size_t bytes = static_cast<size_t>(size) * size * 4;
        if (file) {
            const auto read = CacheFile::Read(*file, kCacheKind, kRecipeVersion, out.rgba);
            // A readable file of the wrong length is refused as well and reported as damaged. A
            // missing file is the normal first run and gives no warning.
            if (read == CacheFile::ReadResult::Ok && out.rgba.size() == bytes) return out;
            if (read != CacheFile::ReadResult::Missing)
                out.warning = "Texture cache: '" + file->filename().string() + "' was damaged; made it again";
        }
        // This replaces whatever a failed read left in the buffer, and the write below then renews
        // the file.
        out.rgba = MakePixels(kind, seed, size);
        if (file) CacheFile::Write(*file, kCacheKind, kRecipeVersion, out.rgba);
        return out;
    });
    tex->SetPixelsLater(size, size, job);
    TextureJob::Announce(job);
    return tex;
}

bool IsGeneratedName(const std::string& name) { return name.rfind("gen:", 0) == 0; }

std::shared_ptr<Texture> FromName(const std::string& name) {
    if (!IsGeneratedName(name)) {
        Log::Error("Generated texture: '" + name + "' does not start with gen:");
        return nullptr;
    }
    std::vector<std::string> parts;
    // Starts just past "gen:". "gen:wood:7:256" splits into wood, 7 and 256, while "gen:" alone
    // gives one empty part and is refused below.
    size_t start = 4;
    while (true) {
        const size_t colon = name.find(':', start);
        parts.push_back(name.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    if (parts.empty() || parts.size() > 3 || parts[0].empty()) {
        Log::Error("Generated texture: malformed name '" + name + "'");
        return nullptr;
    }
    auto number = [&](const std::string& text, long long& out) {
        // Ten digits hold the largest 32-bit seed, 4294967295, and always fit a long long, so
        // stoll cannot throw. Signs, spaces and empty parts such as the one in "gen:wood::256"
        // fail.
        if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoll(text);
        return true;
    };
    // Parts left out keep these values, so "gen:wood" means seed 1 at the default size.
    long long seed = 1, size = kDefaultSize;
    if ((parts.size() > 1 && !number(parts[1], seed)) || (parts.size() > 2 && !number(parts[2], size)) ||
        seed > 0xffffffffLL) {
        Log::Error("Generated texture: malformed seed or size in '" + name + "'");
        return nullptr;
    }
    // The size is capped before narrowing so that it cannot wrap into the valid range: 4294967552
    // would turn into 256. Capped at 1048576, it still exceeds 4096 and Generate refuses it.
    auto tex = Generate(parts[0], static_cast<uint32_t>(seed), static_cast<int>(std::min(size, 1LL << 20)));
    // The texture keeps the name as written, so a short form is not replaced by the full one
    // Generate built.
    if (tex) tex->name = name;
    return tex;
}

}  // namespace TextureGenerator
}  // namespace eng

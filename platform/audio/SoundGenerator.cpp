#include "platform/audio/SoundGenerator.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/CacheFile.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// The long looping beds under a level take a good part of a second to make:
// what was made once is kept in the data folder, as textures are. A recipe
// lives in the game's code, so a kept sound is trusted only while the file
// that holds its recipe's code is the one that made it (the same size and
// time of change); a new build makes its sounds again.
constexpr uint32_t kCacheKind = 0x444e5347;  // "GSND"
constexpr uint32_t kCacheFormat = 1;

// Size and time of change of the file (library or program) that holds
// `recipe`, folded into one number; nothing when it cannot be told.
std::optional<uint64_t> CodeStamp(synth::Recipe recipe) {
    static std::mutex lock;
    static std::map<std::string, std::optional<uint64_t>> known;
    void* address = nullptr;
    static_assert(sizeof address == sizeof recipe);
    std::memcpy(&address, &recipe, sizeof address);
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname || !*info.dli_fname) return std::nullopt;
    std::lock_guard<std::mutex> hold(lock);
    auto [it, added] = known.try_emplace(info.dli_fname);
    if (added) {
        struct stat st{};
        if (::stat(info.dli_fname, &st) == 0) {
            const uint64_t parts[] = {static_cast<uint64_t>(st.st_size), static_cast<uint64_t>(st.st_mtim.tv_sec),
                                      static_cast<uint64_t>(st.st_mtim.tv_nsec), static_cast<uint64_t>(st.st_ino)};
            it->second = CacheFile::Checksum(parts, sizeof parts);
        }
    }
    return it->second;
}

// What a kept sound carries before its samples.
struct CachedHeader {
    uint64_t stamp;
    float loudness;
    uint32_t channels;
};

// "gen:footstep_wood:2" is kept as "footstep_wood-2.pcm".
std::optional<std::filesystem::path> CachePath(std::string_view rest) {
    std::string file(rest);
    for (char& c : file)
        if (c == ':') c = '-';
    return CacheFile::Path("sounds", file + ".pcm");
}

std::optional<AudioClip::Samples> ReadKept(const std::filesystem::path& file, uint64_t stamp, float loudness) {
    std::vector<uint8_t> payload;
    const auto read = CacheFile::Read(file, kCacheKind, kCacheFormat, payload);
    if (read == CacheFile::ReadResult::Missing) return std::nullopt;
    CachedHeader h{};
    const size_t body = payload.size() >= sizeof h ? payload.size() - sizeof h : 0;
    if (read == CacheFile::ReadResult::Ok && payload.size() >= sizeof h) std::memcpy(&h, payload.data(), sizeof h);
    if (read != CacheFile::ReadResult::Ok || payload.size() < sizeof h || body % sizeof(float) != 0 ||
        (h.channels != 1 && h.channels != 2)) {
        Log::Warning("Sound cache: '" + file.filename().string() + "' was damaged; made it again");
        return std::nullopt;
    }
    // Made by another build, or at another loudness: made again, quietly.
    if (h.stamp != stamp || h.loudness != loudness) return std::nullopt;
    AudioClip::Samples kept;
    kept.channels = static_cast<int>(h.channels);
    kept.interleaved.resize(body / sizeof(float));
    if (body) std::memcpy(kept.interleaved.data(), payload.data() + sizeof h, body);
    return kept;
}

void Keep(const std::filesystem::path& file, uint64_t stamp, float loudness, const AudioClip::Samples& made) {
    // A layout the clip refuses is refused again on the next start, not kept.
    if (made.channels < 1 || made.channels > 2 || made.interleaved.size() % static_cast<size_t>(made.channels) != 0)
        return;
    const CachedHeader h{stamp, loudness, static_cast<uint32_t>(made.channels)};
    std::vector<uint8_t> payload(sizeof h + made.interleaved.size() * sizeof(float));
    std::memcpy(payload.data(), &h, sizeof h);
    if (!made.interleaved.empty())
        std::memcpy(payload.data() + sizeof h, made.interleaved.data(), made.interleaved.size() * sizeof(float));
    CacheFile::Write(file, kCacheKind, kCacheFormat, payload);
}

}  // namespace

namespace synth {
namespace {
std::vector<RecipeEntry>& Table() {
    static std::vector<RecipeEntry> table;
    return table;
}
}  // namespace

bool SoundRecipes::Register(std::initializer_list<RecipeEntry> entries) {
    bool all = true;
    for (const RecipeEntry& e : entries) {
        if (e.name.empty() || !e.recipe || Find(e.name)) {
            Log::Error("Audio: the generated sound '" + e.name + "' is already registered or has no recipe");
            all = false;
            continue;
        }
        Table().push_back(e);
    }
    return all;
}

const RecipeEntry* SoundRecipes::Find(std::string_view name) {
    for (const RecipeEntry& e : Table())
        if (e.name == name) return &e;
    return nullptr;
}

const std::vector<RecipeEntry>& SoundRecipes::All() { return Table(); }
}  // namespace synth

bool SoundGenerator::IsGeneratedName(std::string_view name) { return name.substr(0, kPrefix.size()) == kPrefix; }

std::shared_ptr<AudioClip> SoundGenerator::Generate(const std::string& name) {
    if (!IsGeneratedName(name)) {
        Log::Error("Audio: '" + name + "' is not a generated sound name");
        return nullptr;
    }
    std::string_view rest = std::string_view(name).substr(kPrefix.size());
    std::string_view base = rest;
    auto colon = rest.find(':');
    if (colon != std::string_view::npos) {
        base = rest.substr(0, colon);
        std::string_view variant = rest.substr(colon + 1);
        unsigned value = 0;
        auto [end, err] = std::from_chars(variant.data(), variant.data() + variant.size(), value);
        if (variant.empty() || err != std::errc() || end != variant.data() + variant.size()) {
            Log::Error("Audio: generated sound '" + name + "' has a variant that is not a number");
            return nullptr;
        }
    }
    if (const synth::RecipeEntry* entry = synth::SoundRecipes::Find(base)) {
        // Made when first played or measured: a level names far more sounds
        // than a short run plays, and a silent headless run plays them into
        // its log by length alone. The seed covers the variant, so "x" and
        // "x:2" differ and each is stable.
        const auto seed = synth::Hash(rest.data(), rest.size());
        // Resolved here, on the caller's thread: the data folder is the main
        // thread's to ask, the samples may be made on another.
        std::optional<std::filesystem::path> file;
        const auto stamp = CodeStamp(entry->recipe);
        if (stamp) file = CachePath(rest);
        return AudioClip::Later(name, synth::kRate,
                                [recipe = entry->recipe, loudness = entry->loudness, seed, file, stamp] {
                                    if (file)
                                        if (auto kept = ReadKept(*file, *stamp, loudness)) return std::move(*kept);
                                    synth::Rng rng(seed);
                                    synth::Generated g = recipe(rng);
                                    synth::SetLoudness(g.samples, g.channels, loudness);
                                    AudioClip::Samples made{g.channels, std::move(g.samples)};
                                    if (file) Keep(*file, *stamp, loudness, made);
                                    return made;
                                });
    }
    Log::Error("Audio: there is no generated sound called '" + name + "'");
    return nullptr;
}

std::vector<std::string> SoundGenerator::Names() {
    std::vector<std::string> names;
    for (const auto& entry : synth::SoundRecipes::All()) names.push_back(std::string(kPrefix) + entry.name);
    return names;
}

}  // namespace eng

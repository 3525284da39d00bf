#include "platform/audio/SoundGenerator.h"

#include <charconv>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Log.h"

namespace eng {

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
        return AudioClip::Later(name, synth::kRate, [recipe = entry->recipe, loudness = entry->loudness, seed] {
            synth::Rng rng(seed);
            synth::Generated g = recipe(rng);
            synth::SetLoudness(g.samples, g.channels, loudness);
            return AudioClip::Samples{g.channels, std::move(g.samples)};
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

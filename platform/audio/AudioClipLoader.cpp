/*
 * Turns a sound name into a shared clip, or null when nothing usable is found. Generated names
 * branch off before the path check; other names must pass it and are then matched against files
 * under sounds/. A static initializer hands this lookup to Resources, so loading by type ends up
 * in the same function.
 */
#include "platform/audio/AudioClipLoader.h"

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundGenerator.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {

std::shared_ptr<AudioClip> AudioClipLoader::Load(const std::string& name) {
    if (SoundGenerator::IsGeneratedName(name)) return SoundGenerator::Generate(name);
    if (name.empty() || !IsSafeRelativePath(name)) {
        Log::Error("Audio: refused the sound name '" + name + "': it must stay inside assets/sounds");
        return nullptr;
    }
    bool hasExtension = std::filesystem::path(name).has_extension();
    for (const char* ext : {"", ".wav", ".ogg", ".flac"}) {
        // A bare name skips the exact path: "door" starts at door.wav, while "door.wav" is tried
        // as written first.
        if (*ext == '\0' && !hasExtension) continue;
        auto path = Resources::AssetPath("sounds/" + name + ext);
        std::error_code ec;
        if (!path || !std::filesystem::is_regular_file(*path, ec)) continue;
        auto clip = AudioClip::LoadFile(path->string(), name);
        // The first file that exists decides the result, so a damaged .wav does not fall through
        // to an .ogg of the same name.
        return clip;  // a damaged file was reported by LoadFile
    }
    Log::Error("Audio: no sound called '" + name + "' in assets/sounds");
    return nullptr;
}

void AudioClipLoader::Register() {
    Resources::RegisterLoader<AudioClip>([](const std::string& name) { return Load(name); });
}

namespace {
const bool registered = (AudioClipLoader::Register(), true);
}  // namespace

}  // namespace eng

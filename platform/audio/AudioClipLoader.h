#pragma once
// How clip names become clips for Resources::Load<AudioClip> and for "clip"
// fields in level data: "gen:..." names are generated, anything else is a
// file under assets/sounds/ (the extension may be left out: .wav, .ogg, .flac).
#include <memory>
#include <string>

namespace eng {

class AudioClip;

class AudioClipLoader {
public:
    static std::shared_ptr<AudioClip> Load(const std::string& name);
    // Registers Load with Resources; done once when the audio library loads.
    static void Register();
};

}  // namespace eng

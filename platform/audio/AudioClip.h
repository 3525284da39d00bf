#pragma once
// A sound in memory: interleaved float samples in [-1, 1], mono or stereo.
// Clips come from WAV / OGG files (libsndfile) or are generated from a name
// such as "gen:footstep_wood" so that the game ships no binary sounds.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace eng {

class AudioClip : public Asset {
public:
    // Takes interleaved samples; returns null (one console error) when the
    // layout makes no sense.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> interleaved);

    // Decodes a file with libsndfile. A missing or damaged file writes one
    // console error and gives null.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string name = {});

    // Writes the clip as a 16-bit WAV file; false (and a console error) on failure.
    bool SaveWav(const std::string& path) const;

    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Sample frames per channel, as the length in samples.
    int samples() const { return channels_ > 0 ? static_cast<int>(data_.size() / channels_) : 0; }
    const std::vector<float>& data() const { return data_; }

    // Process-unique number; the sound device keys its uploaded buffers on it.
    std::uint64_t serial() const { return serial_; }

private:
    AudioClip(std::string clipName, int frequency, int channels, std::vector<float> data);

    int frequency_;
    int channels_;
    std::vector<float> data_;
    std::uint64_t serial_;
};

}  // namespace eng

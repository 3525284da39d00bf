#pragma once
// A sound in memory: interleaved float samples in [-1, 1], mono or stereo.
// Clips come from WAV / OGG files (libsndfile) or are generated from a name
// such as "gen:footstep_wood" so that the game ships no binary sounds.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

    // A clip whose samples are made on first use: the first question about
    // its length, layout or samples runs `make` (once, whichever thread asks
    // first), so a sound a run never plays costs nothing. Samples that come
    // out in an unusable layout leave the clip silent and empty, with one
    // console error.
    struct Samples {
        int channels = 1;
        std::vector<float> interleaved;
    };
    static std::shared_ptr<AudioClip> Later(std::string name, int frequency, std::function<Samples()> make);
    // False until a clip made later has made its samples.
    bool samplesMade() const;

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
    int channels() const {
        Make();
        return channels_;
    }
    // Sample frames per channel, as the length in samples.
    int samples() const {
        Make();
        return channels_ > 0 ? static_cast<int>(data_.size() / channels_) : 0;
    }
    const std::vector<float>& data() const {
        Make();
        return data_;
    }

    // Process-unique number; the sound device keys its uploaded buffers on it.
    std::uint64_t serial() const { return serial_; }

private:
    AudioClip(std::string clipName, int frequency, int channels, std::vector<float> data);
    AudioClip(std::string clipName, int frequency, std::function<Samples()> make);
    void Make() const {
        if (later_) MakeNow();
    }
    void MakeNow() const;

    int frequency_;
    // Written once, by the first reader of a clip made later.
    mutable int channels_;
    mutable std::vector<float> data_;
    // Set at construction and never changed, so testing it needs no lock.
    const bool later_ = false;
    mutable std::function<Samples()> make_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> samplesMade_{false};
    std::uint64_t serial_;
};

}  // namespace eng

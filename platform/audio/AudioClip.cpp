/*
 * Builds sound clips from samples, from sound files or from a function run on first use, and
 * writes them out as WAV. LoadFile decodes and folds the channels, then ends in FromSamples, which
 * checks the layout and clamps the samples. Clips made by Later get the same check and clamping in
 * MakeNow, when a reader first needs them. Each clip takes a serial number, which its destructor
 * passes to the AudioDevice.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <atomic>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 192000;
// Anything longer than this is a mistake in the data, not a game sound.
constexpr sf_count_t kMaxSeconds = 20 * 60;

// Atomic so that clips created on different threads still get different numbers.
std::atomic<std::uint64_t> g_nextSerial{1};

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = base.find_last_of('.');
    // "sounds/step.wav" gives "step" and "a.b.ogg" gives "a.b". A name whose only dot comes first,
    // such as ".wav", is kept whole.
    return dot == std::string::npos || dot == 0 ? base : base.substr(0, dot);
}

// OpenAL only takes mono or stereo: wider files are folded down to stereo
// (odd channels left, even channels right).
std::vector<float> FoldToStereo(const std::vector<float>& in, int channels, sf_count_t frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    // Each side sums half of the channels, so the scale averages them: with six channels, each
    // side adds three samples times 1/3, and full scale stays at 1.
    float scale = 2.0f / static_cast<float>(channels);
    for (sf_count_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            out[static_cast<size_t>(f) * 2 + (c % 2)] += in[static_cast<size_t>(f) * channels + c] * scale;
        }
    }
    return out;
}

bool UsableLayout(const std::string& name, int frequency, int channels, size_t samples) {
    // The channel range is tested before the remainder is taken, which keeps a count of zero from
    // dividing. Zero samples pass, and Later relies on that.
    if (channels >= 1 && channels <= 2 && frequency >= kMinFrequency && frequency <= kMaxFrequency &&
        samples % static_cast<size_t>(channels) == 0)
        return true;
    Log::Error("Audio: clip '" + name + "' has an unusable layout (" + std::to_string(channels) + " channels at " +
               std::to_string(frequency) + " Hz, " + std::to_string(samples) + " samples)");
    return false;
}

void ClampSamples(std::vector<float>& samples) {
    for (float& s : samples) {
        // NaN or infinite samples would poison the whole mix.
        s = std::isfinite(s) ? std::fmax(-1.0f, std::fmin(1.0f, s)) : 0.0f;
    }
}

}  // namespace

AudioClip::AudioClip(std::string clipName, int frequency, int channels, std::vector<float> data)
    : frequency_(frequency),
      channels_(channels),
      data_(std::move(data)),
      serial_(g_nextSerial.fetch_add(1)) {
    name = std::move(clipName);
}

// One channel and no data are only the starting values; MakeNow replaces them when the function
// delivers a usable layout.
AudioClip::AudioClip(std::string clipName, int frequency, std::function<Samples()> make)
    : frequency_(frequency), channels_(1), later_(true), make_(std::move(make)), serial_(g_nextSerial.fetch_add(1)) {
    name = std::move(clipName);
}

std::shared_ptr<AudioClip> AudioClip::Later(std::string name, int frequency, std::function<Samples()> make) {
    // The real layout isn't known yet, so one channel and zero samples are passed to test the
    // frequency alone. MakeNow checks again with the real values.
    if (!make || !UsableLayout(name, frequency, 1, 0)) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, std::move(make)));
}

void AudioClip::MakeNow() const {
    // Threads that arrive while the samples are being made wait here until they are ready. If
    // make_ throws, call_once does not count the call as done and the next reader tries again;
    // make_ is therefore cleared only after it has returned.
    std::call_once(made_, [this] {
        Samples made = make_();
        make_ = nullptr;
        if (UsableLayout(name, frequency_, made.channels, made.interleaved.size())) {
            ClampSamples(made.interleaved);
            channels_ = made.channels;
            data_ = std::move(made.interleaved);
        }
        // Set even when the layout was refused, since the function won't run again. The release
        // pairs with the acquire in samplesMade(): a thread that sees true also sees the finished
        // channels_ and data_.
        samplesMade_.store(true, std::memory_order_release);
    });
}

// Reads flags only and never triggers the making, unlike channels(), samples() and data().
bool AudioClip::samplesMade() const { return !later_ || samplesMade_.load(std::memory_order_acquire); }

AudioClip::~AudioClip() { AudioDevice::ForgetClip(serial_); }

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, int channels,
                                                  std::vector<float> interleaved) {
    if (!UsableLayout(name, frequency, channels, interleaved.size())) return nullptr;
    ClampSamples(interleaved);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frequency, channels, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string name) {
    if (name.empty()) name = BaseName(path);
    // libsndfile expects the format field to be zero when a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        Log::Error("Audio: cannot read sound file '" + path + "': " + sf_strerror(nullptr));
        return nullptr;
    }
    std::string problem;
    if (info.channels < 1 || info.channels > 16) {
        problem = "unsupported channel count " + std::to_string(info.channels);
    } else if (info.samplerate < kMinFrequency || info.samplerate > kMaxFrequency) {
        problem = "unsupported sample rate " + std::to_string(info.samplerate);
    } else if (info.frames <= 0) {
        problem = "no samples";
    } else if (info.frames > kMaxSeconds * info.samplerate) {
        problem = "longer than " + std::to_string(kMaxSeconds / 60) + " minutes";
    }
    std::vector<float> data;
    sf_count_t got = 0;
    if (problem.empty()) {
        // The checks above ran first, so the header's frame count can't ask for unlimited memory:
        // at 48000 Hz the limit is 20 * 60 * 48000 = 57,600,000 frames.
        data.resize(static_cast<size_t>(info.frames) * info.channels);
        got = sf_readf_float(file, data.data(), info.frames);
        if (got <= 0) problem = "the sample data is damaged";
    }
    // Closed before the problem is looked at, so the good and the bad path share one close.
    sf_close(file);
    if (!problem.empty()) {
        Log::Error("Audio: cannot use sound file '" + path + "': " + problem);
        return nullptr;
    }
    // A file may decode to fewer frames than its header promises; what was read is kept. If 900 of
    // 1000 stereo frames arrive, the data shrinks from 2000 to 1800 floats.
    data.resize(static_cast<size_t>(got) * info.channels);
    int channels = info.channels;
    if (channels > 2) {
        data = FoldToStereo(data, channels, got);
        channels = 2;
    }
    return FromSamples(std::move(name), info.samplerate, channels, std::move(data));
}

bool AudioClip::SaveWav(const std::string& path) const {
    SF_INFO info{};
    info.samplerate = frequency_;
    // Goes through channels(), not the field, so a clip made later produces its samples before the
    // header is set up.
    info.channels = channels();
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        Log::Error("Audio: cannot write sound file '" + path + "': " + sf_strerror(nullptr));
        return false;
    }
    sf_count_t frames = samples();
    sf_count_t written = sf_writef_float(file, data().data(), frames);
    sf_close(file);
    // A short write counts as failure, but the partly written file stays on disk.
    if (written != frames) {
        Log::Error("Audio: writing sound file '" + path + "' stopped early");
        return false;
    }
    return true;
}

}  // namespace eng

/*
 * Drives OpenAL for the whole process: one device and context, a pool of sources reused as voices,
 * and a cache of uploaded clips. Opening makes the context current, then looks up the filter
 * functions and applies the listener. After that StartVoice uploads the clip if needed, takes a
 * slot and returns a number that the other voice calls look up. Closing frees the OpenAL objects
 * and raises the generation, which tells callers that their voice numbers are dead. Listener pose,
 * master gain and suspension outlive a device and are applied again to the next one.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace eng {
namespace {

// Enough for every sound a level makes at once; OpenAL Soft offers 256.
constexpr size_t kMaxVoices = 128;
constexpr float kMaxVoiceGain = 4.0f;

AudioDevice* g_alive = nullptr;

// The game is left-handed (+Z forward), OpenAL right-handed.
void ToAl(const Vec3& v, ALfloat out[3]) {
    // Flipping one axis changes handedness: game (1, 2, 3) becomes (1, 2, -3). Directions need the
    // same flip as positions, or left and right would disagree between the listener and the
    // sounds.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}


}  // namespace

// Holds what belongs to one opened device. Slots are added but not removed until Release, so the
// indices stored in voices stay valid while the vector grows; a pointer from Find may dangle after
// a push_back.
struct AudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    struct Slot {
        ALuint source = 0;
        ALuint filter = 0;  // the distance low-pass, when the device has EFX
        Voice voice = 0;    // 0 while free
    };
    // EFX filters, looked up at run time (not every OpenAL has them).
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;

    // Needs a current context, because alGetProcAddress works through it. genFilters doubles as
    // the "filters work" flag: it is cleared first and again if a companion function is missing,
    // so the other code tests just this one pointer.
    void LoadEfx() {
        genFilters = nullptr;
        if (!device || !alcIsExtensionPresent(device, "ALC_EXT_EFX")) return;
        genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        if (!deleteFilters || !filteri || !filterf) genFilters = nullptr;
    }

    // Returns 0 when there is no usable low-pass. Apply then leaves the filter out and the voice
    // plays with its highs untouched.
    ALuint MakeFilter() {
        if (!genFilters) return 0;
        alGetError();
        ALuint filter = 0;
        genFilters(1, &filter);
        if (alGetError() != AL_NO_ERROR) return 0;
        filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        if (alGetError() != AL_NO_ERROR) {
            deleteFilters(1, &filter);
            return 0;
        }
        return filter;
    }
    std::vector<Slot> slots;
    std::unordered_map<Voice, size_t> voices;
    // Keyed by clip serial; the value 0 marks a clip the device refused.
    std::unordered_map<std::uint64_t, ALuint> buffers;
    Voice nextVoice = 1;
    bool warnedFull = false;

    Vec3 listenerPos{0, 0, 0}, listenerForward{0, 0, 1}, listenerUp{0, 1, 0};

    Slot* Find(Voice voice) {
        if (voice == 0) return nullptr;
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &slots[it->second];
    }

    // Uploads a clip once per device and shares the buffer between its voices. A refusal is cached
    // as 0 too, so a bad clip costs one attempt and one error message, not one for each play.
    ALuint BufferFor(const AudioClip& clip) {
        auto it = buffers.find(clip.serial());
        if (it != buffers.end()) return it->second;
        const auto& data = clip.data();
        std::vector<ALshort> pcm(data.size());
        for (size_t i = 0; i < data.size(); ++i) {
            // Clamping comes first because a sample beyond full scale would not fit 16 bits: 1.2
            // becomes 32767 and 0.5 becomes 16384, since lround rounds 16383.5 away from zero.
            pcm[i] = static_cast<ALshort>(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
        }
        // OpenAL keeps an error until it is read. Reading it here makes the check below report on
        // this upload and not on some earlier call.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.frequency());
        if (alGetError() != AL_NO_ERROR) {
            if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
            Log::Error("Audio: the sound device refused clip '" + clip.name + "'");
            buffers[clip.serial()] = 0;
            return 0;
        }
        buffers[clip.serial()] = buffer;
        return buffer;
    }

    void ApplyListener(float gain) {
        ALfloat pos[3], orient[6];
        ToAl(listenerPos, pos);
        // AL_ORIENTATION takes six floats, the facing direction followed by the up direction.
        ToAl(listenerForward, orient);
        ToAl(listenerUp, orient + 3);
        alListenerfv(AL_POSITION, pos);
        alListenerfv(AL_ORIENTATION, orient);
        alListenerf(AL_GAIN, gain);
    }

    // Writes the complete state of a voice each time, so a reused slot keeps nothing from its
    // previous sound. Values are forced into range here, whatever the caller passes.
    void Apply(const Slot& slot, const VoiceParams& p) {
        ALuint source = slot.source;
        // One-shots may be asked for louder than the source (a scale above 1).
        alSourcef(source, AL_MAX_GAIN, kMaxVoiceGain);
        alSourcef(source, AL_GAIN, std::clamp(FiniteOr(p.gain, 0.0f), 0.0f, kMaxVoiceGain));
        // The same limits as SafePitch in the mixer. They must match, or the mixer's clock would
        // drift from what the source is really playing.
        alSourcef(source, AL_PITCH, std::clamp(FiniteOr(p.pitch, 1.0f), 0.05f, 4.0f));
        alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
        alSourcei(source, AL_SOURCE_RELATIVE, p.positional ? AL_FALSE : AL_TRUE);
        // A head-relative source at zero sits at the listener, which is how flat sounds stay
        // unpanned.
        ALfloat pos[3] = {0, 0, 0};
        if (p.positional && std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
            std::isfinite(p.position.z)) {
            ToAl(p.position, pos);
        }
        alSourcefv(source, AL_POSITION, pos);
        if (slot.filter) {
            // A filter's settings are copied when it is attached: attach again.
            filterf(slot.filter, AL_LOWPASS_GAIN, 1.0f);
            filterf(slot.filter, AL_LOWPASS_GAINHF, std::clamp(FiniteOr(p.highs, 1.0f), 0.0f, 1.0f));
            alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(slot.filter));
        }
    }

    // The order matters: sources must let go of their buffers before the buffers can be deleted,
    // and both must go while the context is still current. Also handles a half-opened device,
    // where the context or the lists may be empty. nextVoice is left alone, so numbering continues
    // on the next device.
    void Release() {
        for (auto& slot : slots) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
            alSourcei(slot.source, AL_DIRECT_FILTER, 0);
            alDeleteSources(1, &slot.source);
            if (slot.filter) deleteFilters(1, &slot.filter);
        }
        slots.clear();
        voices.clear();
        for (auto& [serial, buffer] : buffers) {
            if (buffer) alDeleteBuffers(1, &buffer);
        }
        buffers.clear();
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        context = nullptr;
        device = nullptr;
        renderSamples = nullptr;
        genFilters = nullptr;
        warnedFull = false;
    }
};

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::AudioDevice() : impl_(new Impl) {
    g_alive = this;
    lifecycle_ = AppLifecycle::Subscribe([this](bool background) { SetSuspended(background); });
}

void AudioDevice::SetSuspended(bool suspended) {
    if (suspended_ == suspended) return;
    // Remembered even when nothing is audible, so a device opened later starts with gain 0 while
    // still suspended.
    suspended_ = suspended;
    if (!audible()) return;
    // Silent at once whatever the device; a real output device also stops
    // its stream, so a phone's audio system knows the game is not playing.
    alListenerf(AL_GAIN, AudibleGain());
    // A loopback device has no output stream to halt; for it the zero gain is the whole effect.
    if (mode_ != Mode::Live || !alcIsExtensionPresent(impl_->device, "ALC_SOFT_pause_device")) return;
    const char* name = suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    auto toggle = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(impl_->device, name));
    if (toggle) toggle(impl_->device);
}

AudioDevice::~AudioDevice() {
    // Close needs impl_, so it runs before the delete. Clearing g_alive turns a later ForgetClip,
    // from a clip that outlives the device, into a no-op.
    Close();
    g_alive = nullptr;
    delete impl_;
}

// Keeps a live device as it is, but replaces a loopback device and tries again from Silent.
bool AudioDevice::Open() {
    if (mode_ == Mode::Live) return true;
    Close();
    impl_->device = alcOpenDevice(nullptr);
    if (impl_->device) {
        impl_->context = alcCreateContext(impl_->device, nullptr);
        // Release also nulls the device, so a context failure falls into the same Silent path
        // below as a missing device.
        if (!impl_->context || !alcMakeContextCurrent(impl_->context)) impl_->Release();
    }
    if (!impl_->device) {
        mode_ = Mode::Silent;
        ++generation_;
        if (!warnedNoDevice_) {
            warnedNoDevice_ = true;
            Log::Warning("Audio: no sound device could be opened; the game runs without sound");
        }
        return false;
    }
    const ALCchar* name = alcGetString(impl_->device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "default";
    ALCint freq = 0;
    alcGetIntegerv(impl_->device, ALC_FREQUENCY, 1, &freq);
    frequency_ = freq;
    alDistanceModel(AL_NONE);  // the mixer attenuates, OpenAL only pans
    impl_->LoadEfx();
    impl_->ApplyListener(AudibleGain());
    mode_ = Mode::Live;
    ++generation_;
    return true;
}

bool AudioDevice::OpenLoopback(int frequency) {
    Close();
    // Cleans up whatever was opened so far and leaves the mode Silent, not Closed, so EnsureOpen
    // will not replace a failed loopback with the default output.
    auto fail = [&](const std::string& why) {
        impl_->Release();
        mode_ = Mode::Silent;
        ++generation_;
        Log::Error("Audio: cannot open a loopback device: " + why);
        return false;
    };
    // A null device asks about the library itself, which is needed because the loopback device is
    // yet to be opened.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return fail("ALC_SOFT_loopback is missing");
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    impl_->renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !impl_->renderSamples) return fail("its functions are missing");
    impl_->device = openLoopback(nullptr);
    if (!impl_->device) return fail("the device did not open");
    if (!isSupported(impl_->device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        return fail("stereo float at " + std::to_string(frequency) + " Hz is not supported");
    }
    // Plain stereo panning (no HRTF) keeps left / right levels measurable.
    ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                      ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
    impl_->context = alcCreateContext(impl_->device, attrs);
    if (!impl_->context || !alcMakeContextCurrent(impl_->context)) return fail("no context");
    deviceName_ = "loopback";
    frequency_ = frequency;
    alDistanceModel(AL_NONE);
    impl_->LoadEfx();
    impl_->ApplyListener(AudibleGain());
    mode_ = Mode::Loopback;
    ++generation_;
    return true;
}

void AudioDevice::OpenSilent() {
    Close();
    mode_ = Mode::Silent;
    ++generation_;
}

void AudioDevice::Close() {
    if (mode_ == Mode::Closed) return;
    impl_->Release();
    mode_ = Mode::Closed;
    deviceName_.clear();
    frequency_ = 0;
    ++generation_;
}

void AudioDevice::EnsureOpen() {
    // Only Closed triggers an attempt. A Silent device stays silent, so a machine without sound
    // does not retry the open for each voice.
    if (mode_ == Mode::Closed) Open();
}

std::vector<float> AudioDevice::Render(int frames) {
    if (mode_ != Mode::Loopback || frames <= 0) return {};
    // Two floats for each frame: 480 frames give 960 values.
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    impl_->renderSamples(impl_->device, out.data(), frames);
    return out;
}

// Takes the first free slot, or creates a source while the pool is below kMaxVoices. A voice keeps
// its slot even after its sound has run out; it is freed by StopVoice or Release, so the caller
// must end what it starts.
AudioDevice::Voice AudioDevice::StartVoice(const AudioClip& clip, const VoiceParams& params, float offsetSeconds) {
    if (!audible() || clip.samples() == 0) return 0;
    ALuint buffer = impl_->BufferFor(clip);
    if (!buffer) return 0;
    size_t index = impl_->slots.size();
    for (size_t i = 0; i < impl_->slots.size(); ++i) {
        if (impl_->slots[i].voice == 0) {
            index = i;
            break;
        }
    }
    if (index == impl_->slots.size()) {
        if (impl_->slots.size() >= kMaxVoices) {
            if (!impl_->warnedFull) {
                impl_->warnedFull = true;
                Log::Warning("Audio: more than " + std::to_string(kMaxVoices) +
                             " sounds at once; the extra ones are not heard");
            }
            return 0;
        }
        ALuint source = 0;
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return 0;
        impl_->slots.push_back({source, impl_->MakeFilter(), 0});
    }
    auto& slot = impl_->slots[index];
    slot.voice = impl_->nextVoice++;
    // The counter skips 0 when it wraps, because 0 marks both a free slot and a failed start.
    if (impl_->nextVoice == 0) impl_->nextVoice = 1;
    impl_->voices[slot.voice] = index;
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
    impl_->Apply(slot, params);
    float offset = std::clamp(FiniteOr(offsetSeconds, 0.0f), 0.0f, clip.length());
    // Set before playing, so the sound begins at the offset instead of jumping there after a
    // moment of its start.
    if (offset > 0) alSourcef(slot.source, AL_SEC_OFFSET, offset);
    alSourcePlay(slot.source);
    return slot.voice;
}

void AudioDevice::UpdateVoice(Voice voice, const VoiceParams& params) {
    if (auto* slot = impl_->Find(voice)) impl_->Apply(*slot, params);
}

void AudioDevice::SetVoiceOffset(Voice voice, float offsetSeconds) {
    if (auto* slot = impl_->Find(voice)) alSourcef(slot->source, AL_SEC_OFFSET, std::max(0.0f, FiniteOr(offsetSeconds, 0)));
}

void AudioDevice::PauseVoice(Voice voice) {
    if (auto* slot = impl_->Find(voice)) alSourcePause(slot->source);
}

void AudioDevice::ResumeVoice(Voice voice) {
    // alSourcePlay continues a paused source from where it stopped, but rewinds one that is
    // already playing or has finished.
    if (auto* slot = impl_->Find(voice)) alSourcePlay(slot->source);
}

void AudioDevice::StopVoice(Voice voice) {
    auto* slot = impl_->Find(voice);
    if (!slot) return;
    alSourceStop(slot->source);
    // Detaching the buffer matters as much as stopping: OpenAL refuses to delete a buffer that is
    // still attached to a source, and ForgetClip may follow at once.
    alSourcei(slot->source, AL_BUFFER, 0);
    impl_->voices.erase(voice);
    slot->voice = 0;
}

void AudioDevice::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    auto finite = [](const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // One bad vector rejects the whole update, so position and facing stay from the same call.
    if (!finite(position) || !finite(forward) || !finite(up)) return;
    impl_->listenerPos = position;
    impl_->listenerForward = forward;
    impl_->listenerUp = up;
    if (audible()) impl_->ApplyListener(AudibleGain());
}

void AudioDevice::SetMasterGain(float gain) {
    // A gain that is not finite keeps the current one.
    masterGain_ = std::clamp(FiniteOr(gain, masterGain_), 0.0f, 1.0f);
    if (audible()) alListenerf(AL_GAIN, AudibleGain());
}

void AudioDevice::ForgetClip(std::uint64_t serial) {
    // Static, and it tests g_alive instead of calling Instance(), so a dying clip neither creates
    // the device nor touches one already destroyed.
    if (!g_alive || !g_alive->audible()) return;
    auto& buffers = g_alive->impl_->buffers;
    auto it = buffers.find(serial);
    if (it == buffers.end()) return;
    if (it->second) alDeleteBuffers(1, &it->second);
    buffers.erase(it);
}

}  // namespace eng

/*
 * Keeps the game's own account of its sounds, whether or not a device can play them. A source
 * holds settings; each sound started becomes an entry in voices_ with its clip, its place in time
 * and a device handle that may be 0. Advance moves those clocks, ends finished sounds and, through
 * Refresh, updates or restarts the rest on the device. A handle counts only while the voice's
 * generation equals the device's. The play methods log the request whatever the device answered.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace eng {
namespace {
float SafePitch(float pitch) { return std::clamp(FiniteOr(pitch, 1.0f), 0.05f, 4.0f); }
}  // namespace

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

// Inverse-distance level: full up to minDistance, then minDistance / distance, and constant beyond
// maxDistance instead of falling to zero. The blend mixes this with a flat 1. With blend 0.5,
// minimum 1, maximum 500 and distance 4 the result is 0.5 + 0.5 * 0.25 = 0.625.
float AudioMixer::Attenuation(float spatialBlend, float distance, float minDistance, float maxDistance) {
    float blend = Mathf::Clamp01(FiniteOr(spatialBlend, 0.0f));
    float lo = std::max(FiniteOr(minDistance, 1.0f), 0.001f);
    float hi = std::max(FiniteOr(maxDistance, 500.0f), lo);
    float placed = 0.0f;
    if (std::isfinite(distance)) placed = distance <= lo ? 1.0f : lo / std::min(distance, hi);
    return (1.0f - blend) + blend * placed;
}

float AudioMixer::AirAbsorption(float spatialBlend, float distance, float minDistance) {
    float blend = Mathf::Clamp01(FiniteOr(spatialBlend, 0.0f));
    float lo = std::max(FiniteOr(minDistance, 1.0f), 0.001f);
    if (!std::isfinite(distance)) return 1.0f;
    // Half the highs 25 units past the full-volume distance.
    float beyond = std::max(0.0f, distance - lo);
    // The blend weakens the effect: 25 units beyond the minimum gives 0.5 at blend 1, about 0.67
    // at blend 0.5, and 1 for a flat sound.
    return 1.0f / (1.0f + blend * beyond / 25.0f);
}

AudioMixer::SourceId AudioMixer::CreateSource() {
    SourceId id = nextSource_++;
    // Id 0 is reserved for sounds at a point, which have no source.
    if (nextSource_ == 0) nextSource_ = 1;
    sources_[id] = Source{};
    return id;
}

void AudioMixer::DestroySource(SourceId id) {
    // Walks backwards because EndVoice erases from voices_; only entries already visited shift
    // down. The other loops that end voices do the same.
    for (size_t i = voices_.size(); i-- > 0;) {
        if (voices_[i].owner == id) EndVoice(i);
    }
    sources_.erase(id);
}

void AudioMixer::Configure(SourceId id, const AudioSourceSettings& settings) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    it->second.settings = settings;
    for (auto& v : voices_) {
        if (v.owner == id) Refresh(v);
    }
}

const AudioSourceSettings* AudioMixer::Settings(SourceId id) const {
    auto it = sources_.find(id);
    return it == sources_.end() ? nullptr : &it->second.settings;
}

// Owned voices read their source's settings live, so a change reaches sounds already playing.
// Point sounds carry their own copy.
const AudioSourceSettings& AudioMixer::SettingsOf(const Voice& v) const {
    if (v.owner != 0) {
        auto it = sources_.find(v.owner);
        if (it != sources_.end()) return it->second.settings;
    }
    return v.pointSettings;
}

VoiceParams AudioMixer::ParamsOf(const Voice& v) const {
    const auto& s = SettingsOf(v);
    VoiceParams p;
    float distance = glm::length(s.position - listenerPos_);
    // Volume stops at 1 but the scale may go above it: volume 0.5 with scale 3 gives 1.5 before
    // attenuation.
    float volume = Mathf::Clamp01(FiniteOr(s.volume, 0.0f)) * std::max(FiniteOr(v.volumeScale, 0.0f), 0.0f);
    p.gain = s.mute ? 0.0f : volume * Attenuation(s.spatialBlend, distance, s.minDistance, s.maxDistance);
    p.highs = AirAbsorption(s.spatialBlend, distance, s.minDistance);
    p.pitch = SafePitch(s.pitch);
    // One-shots never loop, even on a looping source, or nothing would end them.
    p.loop = v.main && s.loop;
    // OpenAL cannot blend flat and placed sound; the level blends, the side
    // the sound comes from follows whichever half dominates.
    p.positional = FiniteOr(s.spatialBlend, 0.0f) >= 0.5f;
    p.position = s.position;
    return p;
}

void AudioMixer::StartOnDevice(Voice& v) {
    auto& device = AudioDevice::Instance();
    device.EnsureOpen();
    // Read after EnsureOpen, since opening raises the generation; an earlier value would make the
    // new handle look stale at once.
    v.generation = device.generation();
    v.handle = v.paused ? 0 : device.StartVoice(*v.clip, ParamsOf(v), v.time);
}

// Pushes the current settings to the device, and brings the voice back after
// the device was reopened (or after it once ran out of voices).
void AudioMixer::Refresh(Voice& v) {
    auto& device = AudioDevice::Instance();
    // A reopened device knows nothing of old handles. Dropping the handle leads to a restart from
    // v.time below, so the sound goes on where the mixer's clock stands.
    if (v.generation != device.generation()) v.handle = 0;
    if (v.handle == 0) {
        if (!v.paused && device.audible()) StartOnDevice(v);
        return;
    }
    device.UpdateVoice(v.handle, ParamsOf(v));
}

void AudioMixer::EndVoice(size_t index) {
    auto& v = voices_[index];
    if (v.generation == AudioDevice::Instance().generation()) AudioDevice::Instance().StopVoice(v.handle);
    // The clip (and with it the device's buffer) is released only after the
    // device let go of it.
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Stores the volume as requested, before mute and distance. Call it once the voice is in place,
// with its clip set.
void AudioMixer::Record(const Voice& v, AudioPlayKind kind) {
    const auto& s = SettingsOf(v);
    AudioLogEntry e;
    e.clip = v.clip->name;
    e.volume = Mathf::Clamp01(FiniteOr(s.volume, 0.0f)) * v.volumeScale;
    e.position = s.position;
    e.time = now_;
    e.kind = kind;
    e.spatialBlend = Mathf::Clamp01(FiniteOr(s.spatialBlend, 0.0f));
    e.source = v.owner != 0 ? s.name : std::string();
    AudioLog::Record(std::move(e));
}

AudioMixer::Voice* AudioMixer::MainVoice(SourceId id) {
    for (auto& v : voices_) {
        if (v.owner == id && v.main) return &v;
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::MainVoice(SourceId id) const {
    for (const auto& v : voices_) {
        if (v.owner == id && v.main) return &v;
    }
    return nullptr;
}

// Replaces the source's main sound but leaves its one-shots running. A null clip or unknown id
// changes nothing, not even the sound now playing.
void AudioMixer::Play(SourceId id, std::shared_ptr<const AudioClip> clip) {
    auto it = sources_.find(id);
    if (it == sources_.end() || !clip) return;
    for (size_t i = voices_.size(); i-- > 0;) {
        if (voices_[i].owner == id && voices_[i].main) EndVoice(i);
    }
    Source& source = it->second;
    // Playing lifts a pause for the whole source, so one-shots that were held along with it
    // continue too.
    if (source.paused) {
        source.paused = false;
        for (auto& v : voices_) {
            if (v.owner == id) {
                v.paused = false;
                if (v.generation == AudioDevice::Instance().generation()) AudioDevice::Instance().ResumeVoice(v.handle);
            }
        }
    }
    Voice v;
    v.owner = id;
    v.main = true;
    v.clip = std::move(clip);
    // Uses up the start time left by SetTime, limited to the clip; it is then cleared so that the
    // next Play begins at 0.
    v.time = std::clamp(source.startTime, 0.0f, v.clip->length());
    source.startTime = 0.0f;
    StartOnDevice(v);
    voices_.push_back(std::move(v));
    Record(voices_.back(), AudioPlayKind::Play);
}

void AudioMixer::PlayOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (sources_.find(id) == sources_.end()) return;
    if (!clip) {
        Log::Error("Audio: a one-shot sound was asked for without a clip");
        return;
    }
    Voice v;
    v.owner = id;
    v.clip = std::move(clip);
    v.volumeScale = std::max(FiniteOr(volumeScale, 0.0f), 0.0f);
    StartOnDevice(v);
    voices_.push_back(std::move(v));
    Record(voices_.back(), AudioPlayKind::OneShot);
}

void AudioMixer::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& position, float volume) {
    if (!clip) {
        Log::Error("Audio: a sound at a point was asked for without a clip");
        return;
    }
    Voice v;
    v.clip = std::move(clip);
    v.pointSettings.volume = Mathf::Clamp01(FiniteOr(volume, 0.0f));
    v.pointSettings.spatialBlend = 1.0f;
    v.pointSettings.position = position;
    v.pointSettings.name = "One shot audio";
    StartOnDevice(v);
    voices_.push_back(std::move(v));
    Record(voices_.back(), AudioPlayKind::AtPoint);
}

void AudioMixer::Stop(SourceId id) {
    for (size_t i = voices_.size(); i-- > 0;) {
        if (voices_[i].owner == id) EndVoice(i);
    }
    auto it = sources_.find(id);
    if (it != sources_.end()) it->second.paused = false;
}

void AudioMixer::Pause(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    // Set even when no voice is running, so IsPaused reports it; Play, Stop or UnPause clears it.
    it->second.paused = true;
    auto& device = AudioDevice::Instance();
    for (auto& v : voices_) {
        if (v.owner != id || v.paused) continue;
        v.paused = true;
        if (v.generation == device.generation()) device.PauseVoice(v.handle);
    }
}

void AudioMixer::UnPause(SourceId id) {
    auto it = sources_.find(id);
    if (it == sources_.end() || !it->second.paused) return;
    it->second.paused = false;
    auto& device = AudioDevice::Instance();
    for (auto& v : voices_) {
        if (v.owner != id || !v.paused) continue;
        v.paused = false;
        if (v.handle != 0 && v.generation == device.generation()) {
            device.ResumeVoice(v.handle);
        } else {
            // The voice has no handle on the current device, for example because the device was
            // reopened during the pause, so it is started anew at its stored time.
            Refresh(v);
        }
    }
}

bool AudioMixer::IsPlaying(SourceId id) const {
    for (const auto& v : voices_) {
        if (v.owner == id && !v.paused) return true;
    }
    return false;
}

bool AudioMixer::IsPaused(SourceId id) const {
    auto it = sources_.find(id);
    return it != sources_.end() && it->second.paused;
}

// Reports the mixer's clock, not the device's, so it works without sound too. With no main voice
// it returns the time waiting for the next Play.
float AudioMixer::Time(SourceId id) const {
    if (const Voice* v = MainVoice(id)) return v->time;
    auto it = sources_.find(id);
    return it == sources_.end() ? 0.0f : it->second.startTime;
}

void AudioMixer::SetTime(SourceId id, float seconds) {
    auto it = sources_.find(id);
    if (it == sources_.end()) return;
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error("Audio: cannot move '" + it->second.settings.name + "' to time " + std::to_string(seconds));
        return;
    }
    Voice* v = MainVoice(id);
    if (!v) {
        // The clip is not known yet, so the upper limit is applied later, in Play.
        it->second.startTime = seconds;
        return;
    }
    v->time = std::min(seconds, v->clip->length());
    if (v->generation == AudioDevice::Instance().generation()) AudioDevice::Instance().SetVoiceOffset(v->handle, v->time);
}

void AudioMixer::SetListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
    listenerPos_ = position;
    AudioDevice::Instance().SetListener(position, forward, up);
}

void AudioMixer::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) {
        Log::Error("Audio: the master volume must be a number");
        return;
    }
    masterVolume_ = Mathf::Clamp01(volume);
    AudioDevice::Instance().SetMasterGain(masterVolume_);
}

// Moves time on by dt * pitch, so a sound ends on schedule even if it is not heard. Paused voices
// stand still. EndVoice invalidates v, hence the continue right after it.
void AudioMixer::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0) return;
    for (size_t i = voices_.size(); i-- > 0;) {
        Voice& v = voices_[i];
        if (v.paused) continue;
        float length = v.clip->length();
        v.time += dt * SafePitch(SettingsOf(v).pitch);
        if (v.time >= length) {
            if (v.main && SettingsOf(v).loop && length > 0) {
                // Keeps the overshoot: a 2 second loop at 1.9 with dt 0.1 and pitch 2 reaches 2.1
                // and wraps to 0.1. The length check above keeps fmod from dividing by zero.
                v.time = std::fmod(v.time, length);
            } else {
                EndVoice(i);
                continue;
            }
        }
        Refresh(v);
    }
}

void AudioMixer::StopPointSounds() {
    for (size_t i = voices_.size(); i-- > 0;) {
        if (voices_[i].owner == 0) EndVoice(i);
    }
}

// Voices end before the sources they refer to are cleared. The id counter is not rewound, so an id
// from before the reset does not soon name a new source.
void AudioMixer::Reset() {
    while (!voices_.empty()) EndVoice(voices_.size() - 1);
    sources_.clear();
    masterVolume_ = 1.0f;
    AudioDevice::Instance().SetMasterGain(1.0f);
    now_ = 0.0f;
}

}  // namespace eng

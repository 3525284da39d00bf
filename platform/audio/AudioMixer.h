#pragma once
// The game-side half of the sound: every source and every playing voice, with
// its own clock, so that "is it playing", "how far in" and "what was heard"
// answer the same with a sound card, with OpenAL's null driver and with no
// device at all. The sound device only mirrors what the mixer decides.
//
// Time runs in unscaled seconds, handed in by Advance(): pausing the game
// (time scale 0) does not stop sounds, pausing a source does.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Math.h"

namespace eng {

class AudioClip;

struct AudioSourceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0: flat (2D), 1: placed in the world (3D)
    float minDistance = 1.0f;   // full volume up to here
    float maxDistance = 500.0f; // no further fall-off beyond here
    Vec3 position{0, 0, 0};
    std::string name;           // the owning object, for the play log
};

class AudioMixer {
public:
    using SourceId = std::uint32_t;  // 0 means "no source"

    static AudioMixer& Instance();

    SourceId CreateSource();
    // Stops everything the source plays, one-shots too.
    void DestroySource(SourceId id);
    // New settings apply at once to everything the source plays.
    void Configure(SourceId id, const AudioSourceSettings& settings);
    const AudioSourceSettings* Settings(SourceId id) const;

    // Starts `clip` from the start (or from the time set while stopped);
    // replaces what the source was playing with Play, keeps its one-shots.
    void Play(SourceId id, std::shared_ptr<const AudioClip> clip);
    // Plays `clip` once on top of whatever the source plays, at the source's
    // volume times `volumeScale`.
    void PlayOneShot(SourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Stop(SourceId id);
    void Pause(SourceId id);
    void UnPause(SourceId id);
    // True while the source plays its clip or any one-shot, and is not paused.
    bool IsPlaying(SourceId id) const;
    bool IsPaused(SourceId id) const;
    // Position in the clip started with Play, in seconds.
    float Time(SourceId id) const;
    void SetTime(SourceId id, float seconds);

    // A sound that plays once in the world, owned by nobody.
    void PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& position, float volume = 1.0f);

    void SetListener(const Vec3& position, const Vec3& forward, const Vec3& up);
    const Vec3& ListenerPosition() const { return listenerPos_; }
    // Clamped to [0, 1]; a non-number is refused with a console error.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }

    // Moves every voice on by `dt` unscaled seconds and retires finished ones.
    void Advance(float dt);
    // Game time stamped on the play log.
    void SetClock(float now) { now_ = now; }
    float Clock() const { return now_; }

    // Ends the sounds played at a point (a scene is going away).
    void StopPointSounds();
    // Ends every voice and forgets every source; for tests and shutdown.
    void Reset();
    size_t VoiceCount() const { return voices_.size(); }

    // How loud a sound at `distance` is, 0..1: full inside minDistance, then
    // minDistance / distance up to maxDistance, blended with flat by spatialBlend.
    static float Attenuation(float spatialBlend, float distance, float minDistance, float maxDistance);
    // How much of the highs survive the air, 0..1: far sounds are duller, so
    // a growl two rooms away reads as distant before it reads as quiet.
    static float AirAbsorption(float spatialBlend, float distance, float minDistance);

private:
    AudioMixer() = default;

    struct Source {
        AudioSourceSettings settings;
        float startTime = 0.0f;
        bool paused = false;
    };
    struct Voice {
        SourceId owner = 0;
        bool main = false;
        std::shared_ptr<const AudioClip> clip;
        float volumeScale = 1.0f;
        float time = 0.0f;
        bool paused = false;
        AudioSourceSettings pointSettings;  // for sounds with no owner
        AudioDevice::Voice handle = 0;
        std::uint32_t generation = 0;
    };

    const AudioSourceSettings& SettingsOf(const Voice& v) const;
    VoiceParams ParamsOf(const Voice& v) const;
    void StartOnDevice(Voice& v);
    void Refresh(Voice& v);
    void EndVoice(size_t index);
    void Record(const Voice& v, AudioPlayKind kind);
    Voice* MainVoice(SourceId id);
    const Voice* MainVoice(SourceId id) const;

    std::unordered_map<SourceId, Source> sources_;
    std::vector<Voice> voices_;
    SourceId nextSource_ = 1;
    Vec3 listenerPos_{0, 0, 0};
    float masterVolume_ = 1.0f;
    float now_ = 0.0f;
};

}  // namespace eng

#pragma once
// A sound source on a scene object: plays its clip, loops, or fires
// one-shots on top, placed at the object (spatialBlend 1) or flat (0). The
// audio system moves it with its transform once a frame.
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class AudioSource : public Component {
public:
    // Design-time settings; game code may change them at any time, the
    // change is heard from the next frame on (or at once on Play).
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    AudioSource();
    ~AudioSource() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the clip started with Play.
    float time() const;
    void SetTime(float seconds);

    // A sound played once at a place in the world, owned by no object.
    static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume = 1.0f);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Pushes the fields and the transform's position to the mixer.
    void Sync();
    static const std::vector<AudioSource*>& All();

private:
    AudioMixer::SourceId Id();
    bool CanPlay(const char* what);
    AudioMixer::SourceId id_ = 0;
};

}  // namespace eng

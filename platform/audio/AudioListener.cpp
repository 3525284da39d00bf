/*
 * Tracks the enabled listeners in one shared list and hands a listener's pose to the mixer.
 * Enabling puts a listener at the back, which makes it the active one; disabling or destroying
 * removes it. The master volume is passed through to the mixer, not stored here.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {
namespace {
// Enabled listeners, newest last. Never destroyed (see AudioSource).
std::vector<AudioListener*>& Enabled() {
    static auto* listeners = new std::vector<AudioListener*>;
    return *listeners;
}
void Forget(AudioListener* l) {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), l), v.end());
}
}  // namespace

AudioListener::~AudioListener() { Forget(this); }

void AudioListener::SetMasterVolume(float volume) { AudioMixer::Instance().SetMasterVolume(volume); }

float AudioListener::GetMasterVolume() { return AudioMixer::Instance().MasterVolume(); }

// When the newest listener goes away, the one enabled before it takes over.
AudioListener* AudioListener::Active() { return Enabled().empty() ? nullptr : Enabled().back(); }

void AudioListener::Awake() { world().System<AudioSystem>(); }

void AudioListener::OnEnable() {
    // Removing first keeps a listener from being listed twice and moves it to the end.
    Forget(this);
    Enabled().push_back(this);
    Sync();
}

void AudioListener::OnDisable() { Forget(this); }

void AudioListener::Sync() {
    const Transform& t = transform();
    AudioMixer::Instance().SetListener(t.position(), t.forward(), t.up());
}

REGISTER_COMPONENT(AudioListener, t) { (void)t; }

}  // namespace eng

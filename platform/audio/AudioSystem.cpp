#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace eng {

AudioSystem::AudioSystem() { AudioDevice::Instance().EnsureOpen(); }

void AudioSystem::BeginFrame(World& world) {
    auto& mixer = AudioMixer::Instance();
    // Sound runs on real time: a paused game (time scale 0) still plays its
    // menu sounds; sources are paused one by one.
    mixer.Advance(world.time().unscaledDeltaTime);
    mixer.SetClock(static_cast<float>(world.time().time));
}

void AudioSystem::Render(World& world) {
    AudioListener* listener = AudioListener::Active();
    if (listener && &listener->world() == &world) listener->Sync();
    for (AudioSource* source : AudioSource::All()) {
        if (&source->world() == &world && source->isPlaying()) source->Sync();
    }
}

void AudioSystem::OnSceneUnloading(World&) { AudioMixer::Instance().StopPointSounds(); }

}  // namespace eng

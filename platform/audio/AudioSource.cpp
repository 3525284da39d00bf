/*
 * Each source is the scene side of a sound: the fields are plain data here, while what plays and
 * how far in it is lives in the AudioMixer under id_. That id is made on first use and 0 means
 * there is none yet, so most calls do nothing without one. Play and PlayOneShot push the fields
 * through Sync before they start a sound; after that AudioSystem finds playing sources through
 * All() and syncs them once a frame.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace eng {
namespace {
// Never destroyed: a world kept in a static may outlive any other static here.
std::vector<AudioSource*>& Registry() {
    static auto* sources = new std::vector<AudioSource*>;
    return *sources;
}
}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

// OnDestroy sets id_ back to 0, so the mixer source is given up here only when OnDestroy did not
// do it first.
AudioSource::~AudioSource() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (id_) AudioMixer::Instance().DestroySource(id_);
}

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

AudioMixer::SourceId AudioSource::Id() {
    if (!id_) id_ = AudioMixer::Instance().CreateSource();
    return id_;
}

// Goes through Id(), so a mixer source exists afterwards; Play and PlayOneShot rely on that when
// they use id_ directly.
void AudioSource::Sync() {
    AudioSourceSettings s;
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    s.mute = mute;
    s.spatialBlend = spatialBlend;
    s.minDistance = minDistance;
    s.maxDistance = maxDistance;
    s.position = transform().position();
    s.name = object().name;
    AudioMixer::Instance().Configure(Id(), s);
}

bool AudioSource::CanPlay(const char* what) {
    if (isActiveAndEnabled()) return true;
    Log::Warning(std::string("Audio: cannot ") + what + " on the disabled sound source of '" + object().name + "'");
    return false;
}

// The result is dropped: the call is there so that the world has the system that moves the mixer's
// clock on.
void AudioSource::Awake() { world().System<AudioSystem>(); }

// Runs at every enabling, not just the first: with playOnAwake set, a source that OnDisable
// stopped starts its clip again.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// Keeps the id, unlike OnDestroy, so the same mixer source serves the next Play.
void AudioSource::OnDisable() {
    if (id_) AudioMixer::Instance().Stop(id_);
}

void AudioSource::OnDestroy() {
    if (id_) AudioMixer::Instance().DestroySource(id_);
    id_ = 0;
}

void AudioSource::Play() {
    // A missing clip is passed over in silence; a disabled source with a clip logs a warning.
    if (!clip || !CanPlay("play")) return;
    Sync();
    AudioMixer::Instance().Play(id_, clip);
}

void AudioSource::Stop() {
    if (id_) AudioMixer::Instance().Stop(id_);
}

void AudioSource::Pause() {
    if (id_) AudioMixer::Instance().Pause(id_);
}

void AudioSource::UnPause() {
    if (id_) AudioMixer::Instance().UnPause(id_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    Sync();
    AudioMixer::Instance().PlayOneShot(id_, std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const { return id_ && AudioMixer::Instance().IsPlaying(id_); }

float AudioSource::time() const { return id_ ? AudioMixer::Instance().Time(id_) : 0.0f; }

// Uses Id() rather than id_, so a position set before the first Play has a mixer source to be kept
// in.
void AudioSource::SetTime(float seconds) { AudioMixer::Instance().SetTime(Id(), seconds); }

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, const Vec3& position, float volume) {
    // Someone has to retire the sound when it ends.
    if (World* w = World::CurrentOrNull()) w->System<AudioSystem>();
    AudioMixer::Instance().PlayClipAtPoint(std::move(clip), position, volume);
}

REGISTER_COMPONENT(AudioSource, t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("spatialBlend", &AudioSource::spatialBlend);
    t.Field("minDistance", &AudioSource::minDistance);
    t.Field("maxDistance", &AudioSource::maxDistance);
    t.Operation("Play", &AudioSource::Play);
    t.Operation("Stop", &AudioSource::Stop);
    t.Operation("Pause", &AudioSource::Pause);
    t.Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace eng

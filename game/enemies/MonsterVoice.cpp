/*
 * Counts down to the next growl frame by frame and takes the clips in list order, drawing each
 * wait from one of two ranges according to whether the AI is chasing. Footfalls and swings come in
 * through the registered operations and share the growls' source and silence test.
 */
#include "game/enemies/MonsterVoice.h"

#include "game/enemies/EnemyRandom.h"
#include "game/enemies/ZombieAI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void MonsterVoice::Start() {
    if (!ai) ai = GetComponent<ZombieAI>();
    if (!voice) voice = GetComponent<AudioSource>();
    // The first growl comes soon, so a level announces its monster early.
    untilGrowl_ = EnemyRandom::Range(0.5f, 2.0f);
}

bool MonsterVoice::Silent() const { return !voice || (ai && ai->isDead); }

void MonsterVoice::Update() {
    if (Silent()) {
        if (voice && !hushed_) {
            // Cuts off a growl still sounding at death; hushed_ keeps the call from being repeated
            // on later frames.
            voice->Stop();
            hushed_ = true;
        }
        return;
    }
    untilGrowl_ -= Time::deltaTime();
    // An empty list must leave here, since the modulo below would divide by zero.
    if (untilGrowl_ > 0 || growls.empty()) return;
    // With three clips a count of 4 picks index 1. A null clip makes no sound but still uses up
    // its turn and a full wait.
    if (const auto& clip = growls[nextGrowl_ % growls.size()]) voice->PlayOneShot(clip);
    ++nextGrowl_;
    const Vec2 every = ai && ai->playerChased ? huntEvery : growlEvery;
    untilGrowl_ = EnemyRandom::Range(every.x, every.y);
}

void MonsterVoice::Step() {
    if (!Silent() && footstep) voice->PlayOneShot(footstep, stepVolume);
}

void MonsterVoice::Swing() {
    if (!Silent() && swing) voice->PlayOneShot(swing);
}

REGISTER_COMPONENT(MonsterVoice, t) {
    t.Field("ai", &MonsterVoice::ai);
    t.Field("voice", &MonsterVoice::voice);
    t.Field("growls", &MonsterVoice::growls);
    t.Field("footstep", &MonsterVoice::footstep);
    t.Field("swing", &MonsterVoice::swing);
    t.Field("growlEvery", &MonsterVoice::growlEvery);
    t.Field("huntEvery", &MonsterVoice::huntEvery);
    t.Field("stepVolume", &MonsterVoice::stepVolume);
    t.Operation("Step", &MonsterVoice::Step);
    t.Operation("Swing", &MonsterVoice::Swing);
}

}  // namespace game

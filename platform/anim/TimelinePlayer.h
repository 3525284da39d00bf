#pragma once
// Plays a timeline (the intro cut-scenes' "director"): play, pause, stop,
// the current time and the duration. It runs on scaled game time by default,
// so a time scale of 0 holds it where it is.
#include <memory>

#include "platform/anim/TimelineAsset.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace eng {

enum class DirectorWrapMode { Hold, Loop, None };
ENUM_NAMES(DirectorWrapMode, {"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop},
           {"None", DirectorWrapMode::None})
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };
ENUM_NAMES(DirectorUpdateMode, {"GameTime", DirectorUpdateMode::GameTime},
           {"UnscaledGameTime", DirectorUpdateMode::UnscaledGameTime})
enum class PlayState { Stopped, Playing, Paused };

class TimelinePlayer : public Component {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;  // at the end: hold the last moment, loop, or stop
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

    void Play();    // from the current time; from the start when stopped
    void Pause();
    void Resume();
    void Stop();    // back to the start, not playing
    // Puts every track where it is at the current time.
    void Evaluate();

    double time() const { return time_; }
    void SetTime(double t);
    double duration() const { return playableAsset ? playableAsset->duration : 0.0; }
    PlayState state() const { return state_; }

    void Advance(float dt);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    SceneObject* Target(const std::string& path) const;
    void FireMarkers(double from, double to);
    void FireClipEvents(double from, double to);

    double time_ = 0;
    PlayState state_ = PlayState::Stopped;
    bool startedOnce_ = false;
};

}  // namespace eng

#pragma once
// Plays named clips on its object (the "animation" component of doors,
// drawers, held items and cameras): play one, cross-fade between them, stop,
// ask whether any or a named one plays, and read or set a clip's time,
// speed and wrap mode through its state.
//
// Level data: "clip" (the default clip, played on start when
// "playAutomatically"), "clips" (every clip it knows by name), "wrapMode".
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ClipState.h"
#include "platform/core/Component.h"

namespace eng {

class ClipPlayer : public Component {
public:
    std::shared_ptr<AnimationClip> clip;
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Plays the default clip / a named clip and stops the others. A clip that
    // is already playing goes on from where it is. False for an unknown name.
    bool Play();
    bool Play(const std::string& name);
    // Fades the named clip in and every other out over `fadeLength` seconds.
    void CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // The state of a named clip (time, speed, length, wrap mode); null when unknown.
    ClipState* State(const std::string& name);
    const ClipState* State(const std::string& name) const;
    ClipState* operator[](const std::string& name) { return State(name); }
    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Moves every playing clip on by dt seconds (the animation system calls
    // this once a frame), fires their events and poses the object.
    void Advance(float dt);
    // Poses the object for the current times without moving them.
    void Sample();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    WrapMode ModeOf(const ClipState& s) const;
    void StopState(ClipState& s);
    void Pose(const std::vector<std::pair<ClipState*, float>>& extra);

    std::vector<std::unique_ptr<ClipState>> states_;
};

}  // namespace eng

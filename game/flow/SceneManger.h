#pragma once
// A level's intro: the cut-scene plays while the player, the level's
// interface and its playable objects are hidden; at 30 seconds of timeline
// time (or when the timeline ends earlier) it hands over once: the player
// and the chosen character's monster appear. In "exterior" the hand-over also
// shows the rewarded-tip button and opens the first exterior tip.
#include <vector>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class TimelinePlayer;
}

namespace game {

class SceneManger : public Component {
public:
    bool start = false;  // handed over
    Ref<TimelinePlayer> playableDirector;
    Ref<SceneObject> timelineobject;
    Ref<SceneObject> sceneobject;
    Ref<SceneObject> Player;
    std::vector<Ref<SceneObject>> enemy;  // by character index
    Ref<SceneObject> ui;
    Ref<SceneObject> myrewardtip;

    static constexpr double kHandOverSeconds = 30.0;

    void Start() override;
    void Update() override;
    void StartTimeline();

private:
    bool TimelineDone() const;
    void HandOver();
    bool InExterior() const;
};

}  // namespace game

#pragma once
// A level's exit. The player walking in (or the skip button, after a
// rewarded video) wins the level: the win panel opens, and a first win
// raises "level" and unlocks the next level. Once a result panel is up (a
// win, a death, the time running out) the exit takes nothing more, so no win
// is ever recorded after a loss.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class LevelLoader;

class Enter : public Component {
public:
    int sceneValue = 0;  // the level a win unlocks
    int levelValue = 0;  // what a win writes to "level"
    int level = 0;       // "level" when the level started
    Ref<LevelLoader> levelLoader;  // not used

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void Clearance();

private:
    void Win(const char* consoleLine);
};

}  // namespace game

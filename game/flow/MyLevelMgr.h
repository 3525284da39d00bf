#pragma once
// A level's own manager: the feature introduction at its start, the 210 s
// limit on scaled game time (a guide or the pause menu stops it), and the
// tips a rewarded video buys, cycling through the scene's own list.
#include <string>

#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Vesk_GameManager;

class MyLevelMgr : public Component {
public:
    float curtime = 0;  // game seconds since the level started
    std::string scenename;
    float deadTime = 210;  // the limit, not a design-time setting
    float curtime2 = 0;    // not used
    Ref<Vesk_GameManager> gameManager;
    int guideIndex = 0;  // the scene's next tip

    void Start() override;
    void Update() override;

    void onRewardTip();
    void showMyTip();
    // The time-limit check, run every frame.
    void showGameOver();
};

}  // namespace game

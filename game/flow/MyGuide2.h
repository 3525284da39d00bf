#pragma once
// The timed guide of OPPO builds: every 20 seconds of unpaused play, when the
// host asked for it, a two-page guide stops the game until it is dismissed.
#include "game/GameNamespace.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MyGuide2 : public Component {
public:
    Ref<SceneObject> myguide1;
    Ref<SceneObject> myguide2;
    float mytime = 0;  // seconds since the last timed guide

    void Update() override;
    void showGuide1();
    void showGuide2();
    void hideGuide2();
};

}  // namespace game
